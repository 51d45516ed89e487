// The quarter or month typed as the start of the data: only quarterly and monthly data read
// the text, and a refused text leaves the start as it was.
#include <gtest/gtest.h>

#include <string>

#include "steps/dates.h"

using namespace sa::steps;

TEST(StartPeriodTest, ReadsOnlyThePeriodOfItsFrequency) {
  struct Case {
    Frequency frequency;
    std::string text;
    bool ok;
    LongInt quarter, month;  // the start afterwards, from quarter 3 and month 7
  };
  const Case cases[] = {
      {Quarterly, "q2", true, 2, 7},   {Quarterly, "", true, 0, 7},
      {Quarterly, "Q5", false, 3, 7},  {Quarterly, "March", false, 3, 7},
      {Monthly, "feb", true, 3, 2},    {Monthly, "", true, 3, 0},
      {Monthly, "Q1", false, 3, 7},    {Annual, "nonsense", true, 3, 7},
      {Other, "Q1", true, 3, 7},
  };
  for (const Case& c : cases) {
    DateRecord start;
    start.QuartInt = 3;
    start.MonthInt = 7;
    const Status status = StartPeriodFromText(c.frequency, c.text, start);
    SCOPED_TRACE(std::to_string(Code(c.frequency)) + " '" + c.text + "'");
    EXPECT_EQ(status.ok(), c.ok);
    EXPECT_EQ(start.QuartInt, c.quarter);
    EXPECT_EQ(start.MonthInt, c.month);
  }
}

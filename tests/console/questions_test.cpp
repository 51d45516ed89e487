// A question of several lines is asked again whole after an answer that is neither yes nor
// no: the user must not be left with its last line alone.
#include "console/filterdialogs.h"
#include "console/reader.h"
#include "console_support.h"

using namespace sa::console;

namespace {

// Members are set up in the order they are declared. The streams come before the console built on
// them, and the console comes before the state built on it; reordering them would hand a
// constructor an unbuilt member.
struct Asked {
  explicit Asked(const std::string& answers)
      : in(answers), console(in, out, PipedOptions()), s(console) {
    StartConsoleState(s);
  }
  std::istringstream in;
  std::ostringstream out;
  Console console;
  ConsoleState s;
};

}  // namespace

TEST(WholeQuestions, EveryQuestionOfSeveralLinesIsRepeatedWhole) {
  {
    SCOPED_TRACE("the seasonal-adjustment frequency");
    // "x" and the empty line are refused, so the two-line question is asked three times before "y"
    // is taken.
    Asked a(Typed({"x", "", "y"}));
    a.s.wb.ThereIsData = true;
    a.s.wb.DataBox.DataFrequency = Monthly;
    SeasonalFrequencyDialog(a.s);
    const std::string question =
        "    Do you wish to equate the seasonal-adjustment frequency\n"
        "    with the data frequency? Y/N?\n";
    EXPECT_EQ(Occurrences(a.out.str(), question), 3u) << a.out.str();
    EXPECT_EQ(a.s.wb.FilterSpec.Seasonality, Monthly);
  }
  {
    SCOPED_TRACE("joining the lines of a table");
    // "maybe" is refused and "y" joins two lines of 3 numbers, giving 6 points.
    Asked a(Typed({"maybe", "y"}));
    EXPECT_EQ(ReadNamedDataFile(a.s, Fixture("question_table.txt", "1 2 3\n4 5 6\n"), 520), 6);
    const std::string question =
        "    The line which has been read contains 3 numbers. The requirement\n"
        "    is for a univariate series  which may be accompanied by a serial\n"
        "    or index  number which must preceed the observation. Do you wish\n"
        "    to construct a univariate series by joining the lines. Y/N?\n";
    EXPECT_EQ(Occurrences(a.out.str(), question), 2u) << a.out.str();
  }
  {
    SCOPED_TRACE("a question the numerical code asks through the host");
    Asked a(Typed({"?", "n"}));
    // Both "\r" and "\n" in the host's text start a new indented line. "?" is refused, and "n"
    // gives false.
    EXPECT_FALSE(a.s.host.Confirm("ALERT!\rFirst line\nsecond line?"));
    EXPECT_EQ(Occurrences(a.out.str(), "    ALERT!\n    First line\n    second line? Y/N?\n"), 2u)
        << a.out.str();
  }
}

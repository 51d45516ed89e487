// Dated files through kestran's real pages: the get-data menu reads them, the data-parameters
// page opens filled with the frequency and start the dates show, and the save page writes
// them back as CSV with their dates.
#include <QLineEdit>
#include <QRadioButton>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/databox.h"
#include "core/datafile.h"
#include "page_support.h"
#include "pages/getdata.h"
#include "pages/readdata.h"
#include "pages/saveandexit.h"
#include "pages/widgets.h"

using namespace sa::core;
using namespace sa::pages;

namespace {

// Every file these tests write, and each one they read back, goes under the test output folder
// given at build time.
const std::string Out = WB_TEST_OUTPUT;

// Writes the text in binary mode so line endings stay exactly as given, and returns the full path
// for the host to hand out as the chosen file.
std::string WriteText(const std::string& name, const std::string& text) {
  const std::string path = Out + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Reads a whole file back byte for byte, so the CSV's line endings can be checked as written.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Page parameters are switched on so that reading a file opens the data-parameters page, which
// each test answers through a queued step.
class DatedReadTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    wb.NoPageParameters = false;
  }
};

TEST_F(DatedReadTest, TheDataParametersPageOpensFilledAndReturnConfirmsIt) {
  struct Case {
    const char* name;
    std::string text;
    // Answers queued for the host's column choice; the quarterly case answers 1, taking Imports,
    // so its first point is 10.5 from "1,5;10,5" with comma decimals.
    std::deque<std::optional<std::size_t>> choices;
    // Pointer to the radio-button member the dates should leave checked, read through
    // page.*button.
    QRadioButton* TFreaddata::*button;
    const char* year;
    const char* period;
    Frequency frequency;
    LongInt points;
    Real first;
  } cases[] = {
      {"monthly.csv", "DATE,CPIAUCSL\n1947-01-01,21.48\n1947-02-01,21.62\n1947-03-01,22.0\n", {},
       &TFreaddata::RadioBtnMonthly, "1947", "January", Monthly, 3, 21.48},
      {"quarterly.csv", "Quarter;Exports;Imports\n2000-Q3;1,5;10,5\n2000-Q4;2,5;20,5\n", {1},
       &TFreaddata::RadioBtnQuarter, "2000", "Q3", Quarterly, 2, 10.5},
      {"annual.csv", "Year,GDP\n2023,1\n2024,2\n", {}, &TFreaddata::RadioBtnAnnual, "2023", "",
       Annual, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The host's records are cleared per case, and offered after its check, so each case counts
    // only its own calls and choices.
    host.calls.clear();
    host.fileNames.push_back(WriteText(c.name, c.text));
    host.choices = c.choices;
    bool seen = false;
    // Runs when the menu opens the data-parameters page; seen shows it was reached, since a step
    // never run would check nothing.
    steps.push_back(On<TFreaddata>([&](TFreaddata& page) {
      seen = true;
      EXPECT_TRUE((page.*c.button)->isChecked());
      EXPECT_EQ(page.EditNOPUNCT->text().toStdString(), std::to_string(c.points));
      EXPECT_EQ(page.EditYear->text().toStdString(), c.year);
      EXPECT_EQ(page.EditMonthOrQuarter->text().toStdString(), c.period);
      SaveShot(page, std::string("dated_read_") + c.name);
      page.BtnRETURNClick();  // 2023 stands: the file gave it
      EXPECT_TRUE(page.Closed());
    }));
    TFgetdata menu(wb, nav);
    menu.ListDataClick(0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(host.offered.size(), c.choices.size());
    host.offered.clear();
    EXPECT_EQ(wb.DataBox.NoPunct, c.points);
    EXPECT_EQ(wb.DataVector[0], c.first);
    EXPECT_EQ(wb.DataBox.DataFrequency, c.frequency);
    EXPECT_EQ(wb.StartDate.YearInt, std::stoi(c.year));
    EXPECT_TRUE(HasStartDate(wb));
  }
  // An undated file afterwards opens the page at Other, with empty boxes.
  host.fileNames.push_back(WriteText("undated.txt", "5\n6\n7\n"));
  // Coming after the dated cases, this read checks that no earlier frequency or start date is
  // carried over.
  steps.push_back(On<TFreaddata>([](TFreaddata& page) {
    EXPECT_TRUE(page.RadioBtnOther->isChecked());
    EXPECT_TRUE(page.EditYear->text().isEmpty());
    page.BtnRETURNClick();
  }));
  TFgetdata menu(wb, nav);
  menu.ListDataClick(0);
  EXPECT_FALSE(HasStartDate(wb));
}

TEST_F(DatedReadTest, ARefusedDatedFileKeepsTheDataAndNamesTheLine) {
  host.fileNames.push_back(WriteText("keep.txt", "1\n2\n3\n4\n"));
  steps.push_back(On<TFreaddata>([](TFreaddata& page) { page.BtnRETURNClick(); }));
  TFgetdata menu(wb, nav);
  menu.ListDataClick(0);
  // Set after the first read so the refused read can be shown to leave derived results in place as
  // well.
  wb.WeHavePolyResiduals = true;
  const LongVector before = wb.DataVector;

  const std::string path = WriteText("gap.csv", "DATE,V\n2000-01,1\n2000-02,2\n2000-04,3\n");
  host.calls.clear();
  host.fileNames.push_back(path);
  // A refused file opens no data-parameters page, so no step is queued for this read.
  menu.ListDataClick(0);  // no data-parameters page
  EXPECT_EQ(host.Texts(HostCall::ReportError),
            std::vector<std::string>{"The data file " + path +
                                     " could not be read at line 4: there is a gap in the dates: "
                                     "2000-04 follows 2000-02 (line 3), so 2000-03 is missing. "
                                     "The data are as they were before."});
  EXPECT_TRUE(wb.DataVector == before);
  EXPECT_EQ(wb.DataBox.NoPunct, 4);
  EXPECT_TRUE(wb.WeHavePolyResiduals);
}

TEST_F(DatedReadTest, SavedAsCsvTheSeriesReadsBackWithItsDatesBitForBit) {
  host.fileNames.push_back(std::string(WB_EXAMPLES) + "/us_real_gdp_quarterly_semicolon.csv");
  steps.push_back(On<TFreaddata>([](TFreaddata& page) { page.BtnRETURNClick(); }));
  TFgetdata menu(wb, nav);
  menu.ListDataClick(0);
  ASSERT_EQ(wb.DataBox.NoPunct, 203);
  // Dividing by 3 leaves values needing full double precision, such as 903.44966..., so the CSV
  // must carry enough digits to read back exactly.
  for (LongInt t = 0; t < 203; ++t) wb.DataVector[t] = wb.DataVector[t] / 3;  // full doubles
  const LongVector saved = wb.DataVector;

  const std::string csv = Out + "/gdp_saved.csv";
  // Removed first so the checks read this run's file, not one left from before.
  std::filesystem::remove(csv);
  host.fileNames.push_back(csv);
  TFsaveandexit page(wb, nav);
  page.FormActivate();
  page.ListBoxClick(0);
  EXPECT_EQ(host.Texts(HostCall::SaveFile),
            std::vector<std::string>{"Text files|*.txt|CSV with dates|*.csv"});
  const std::string text = ReadText(csv);
  // The .csv name picks the dated layout: a header, CRLF line ends and quarter dates from 1959-Q1.
  EXPECT_TRUE(text.starts_with("date,value\r\n1959-Q1,903.44966666666"));
  EXPECT_NE(text.find("\r\n2009-Q3,"), std::string::npos);

  wb.DataVector = LongVector{};
  host.fileNames.push_back(csv);
  steps.push_back(On<TFreaddata>([](TFreaddata& page) {
    EXPECT_TRUE(page.RadioBtnQuarter->isChecked());
    EXPECT_EQ(page.EditYear->text(), "1959");
    EXPECT_EQ(page.EditMonthOrQuarter->text(), "Q1");
    page.BtnRETURNClick();
  }));
  menu.ListDataClick(0);
  ASSERT_EQ(wb.DataBox.NoPunct, 203);
  // memcmp compares the bits of all 203 values, so any rounding in the written text would show.
  EXPECT_EQ(std::memcmp(wb.DataVector.Data(), saved.Data(), 203 * sizeof(Real)), 0);

  // A name that does not end in .csv keeps the system's own layout.
  const std::string txt = Out + "/gdp_saved.txt";
  host.fileNames.push_back(txt);
  page.ListBoxClick(0);
  // The plain layout rounds to four decimals, so 903.44966... is written as 903.4497.
  EXPECT_TRUE(ReadText(txt).starts_with("903.4497\r\n"));
}

// The save-and-exit page.
#include "pages/saveandexit.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "page_support.h"
#include "pages/mainpage.h"
#include "pages/titlepage.h"
#include "pages/widgets.h"

using namespace sa::pages;

namespace {

// Directory that receives the files these tests write; each test builds its paths by appending a
// file name to it.
const std::string Out = WB_TEST_OUTPUT;

// Collects the list's rows in order, blank spacer rows included, so the expectations below also
// check where the empty lines fall.
std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> out;
  for (int r = 0; r < list->count(); ++r) out.push_back(list->item(r)->text().toStdString());
  return out;
}

// The file is read in binary mode and getline splits only on '\n', so a "\r" written before each
// newline stays at the end of each line. A file that does not exist gives an empty vector.
std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Sets the box's length to n and writes start + step * t into the first n slots; no other field of
// the box is touched. For example, n 4, start -1, step 0.5 gives -1, -0.5, 0, 0.5, which are the
// residual lines expected below.
void Fill(LongVector& v, RBox& box, int n, double start, double step) {
  box.NoPunct = n;
  for (int t = 0; t < n; ++t) v[t] = start + step * t;
}

}  // namespace

// Every series gets four points. The adjusted data (10.25, 11.25, …) less the trend (9, 10, …) is
// 1.25 at every point, which the adjusted-trend-residuals test relies on.
class SaveTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    Fill(wb.DataVector, wb.DataBox, 4, 10, 1);
    Fill(wb.ResidueVec, wb.ResidueBox, 4, -1, 0.5);
    Fill(wb.TrendVector, wb.TrendBox, 4, 9, 1);
    Fill(wb.AdjustedVec, wb.AdjustedBox, 4, 10.25, 1);
    Fill(wb.CycleVec, wb.CycleBox, 4, 0.1, 0);
    Fill(wb.SeasonVec, wb.SeasonBox, 4, -0.25, 0);
  }
};

// Each case sets all six flags and then builds and activates a fresh page. Every offered item is
// followed by a blank row. When every flag is off the list is empty. The residuals row reads
// "Polynomial" when the polynomial flag is set and "Trend-cycle" when only the trend-cycle flag
// is.
TEST_F(SaveTest, ListFollowsTheFlags) {
  struct Case {
    bool data, trend, cycle, season, poly, adjusted;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {true,
       false,
       false,
       false,
       true,
       false,
       {"d. Save the Data", "", "r. Save the Polynomial Residuals", ""}},
      {false, false, false, false, false, false, {}},
      {true,
       true,
       true,
       true,
       false,
       true,
       {"d. Save the Data", "", "t. Save the Trend-Cycle", "", "c. Save the Cycle", "",
        "s. Save the Seasonal Component", "", "r. Save the Trend-cycle Residuals", "",
        "a. Save the Seasonally-Adjusted Data", "",
        "e. Save the Seasonally-Adjusted Trend Residuals", ""}},
      {true,
       false,
       false,
       true,
       true,
       true,
       {"d. Save the Data", "", "s. Save the Seasonal Component", "",
        "r. Save the Polynomial Residuals", "", "a. Save the Seasonally-Adjusted Data", ""}},
  };
  for (const auto& c : cases) {
    wb.ThereIsData = c.data;
    wb.WeHaveATrendCycle = c.trend;
    wb.WeHaveACycle = c.cycle;
    wb.WeHaveSeasonalComponent = c.season;
    wb.WeHavePolyResiduals = c.poly;
    wb.WeHaveSeasonallyAdjustedData = c.adjusted;
    TFsaveandexit page(wb, nav);
    page.FormActivate();
    EXPECT_EQ(Lines(page.ListBox), c.lines);
    // Only the case with every flag set yields 14 rows, so only one screenshot is saved.
    if (c.lines.size() == 14) SaveShot(page, "save_page_full");
  }
}

TEST_F(SaveTest, SavesTheClickedComponentOnly) {
  wb.ThereIsData = true;
  wb.WeHavePolyResiduals = true;
  TFsaveandexit page(wb, nav);
  page.FormActivate();
  page.show();
  const std::string dataFile = Out + "/save_data.txt";
  const std::string residFile = Out + "/save_residuals.txt";
  const std::string nothing = Out + "/save_nothing.txt";
  for (const auto& f : {dataFile, residFile, nothing}) std::filesystem::remove(f);

  // The save dialogs take these answers in order: the D key saves the data, the R key saves the
  // residuals, and the click on row 0 gets no name. That click must produce the "opted not to
  // save" message and leave no file.
  host.fileNames = {dataFile, residFile, std::nullopt};
  QTest::keyClick(page.ListBox, Qt::Key_D);
  QTest::keyClick(page.ListBox, Qt::Key_R);
  page.ListBoxClick(1);  // an empty line: no dialog, nothing written
  page.ListBoxClick(0);  // cancelled
  EXPECT_EQ(FileLines(dataFile),
            (std::vector<std::string>{"10.0000\r", "11.0000\r", "12.0000\r", "13.0000\r"}));
  EXPECT_EQ(FileLines(residFile),
            (std::vector<std::string>{"-1.0000\r", "-0.5000\r", "0.0000\r", "0.5000\r"}));
  EXPECT_FALSE(std::filesystem::exists(nothing));
  // Three dialogs in all: the click on the blank row opened none.
  EXPECT_EQ(host.Texts(HostCall::SaveFile).size(), 3u);
  EXPECT_EQ(Messages(), std::vector<std::string>{"You have opted not to save the file"});
  EXPECT_FALSE(page.Closed());
}

TEST_F(SaveTest, AdjustedTrendResidualsAreTheAdjustedDataLessTheTrend) {
  wb.ThereIsData = wb.WeHaveATrendCycle = wb.WeHaveSeasonallyAdjustedData = true;
  // The other series hold four points, but only three lines are expected. Each line is 10.25 + t -
  // (9 + t) = 1.25.
  wb.ResidueBox.NoPunct = 3;  // the length saved is that of the residuals
  TFsaveandexit page(wb, nav);
  page.FormActivate();
  const std::string file = Out + "/save_adjusted_trend_residuals.txt";
  host.fileNames = {file};
  ASSERT_TRUE(page.ListBox->ChooseByKey('e'));
  EXPECT_EQ(FileLines(file), (std::vector<std::string>{"1.2500\r", "1.2500\r", "1.2500\r"}));
  EXPECT_DOUBLE_EQ(wb.PlotVector[0], 0);  // the figure's series is left alone
}

// Both names fail when written. Writes to /dev/full fail on Linux, and Out is a directory. Each
// failure goes to ReportError rather than to a message box.
TEST_F(SaveTest, AFileThatCannotBeWrittenIsReported) {
  wb.ThereIsData = true;
  TFsaveandexit page(wb, nav);
  page.FormActivate();
  host.fileNames = {std::string("/dev/full"), Out};
  page.ListBoxClick(0);
  page.ListBoxClick(0);
  EXPECT_EQ(host.Texts(HostCall::ReportError).size(), 2u);
  EXPECT_TRUE(Messages().empty());
}

// The queued steps run as each page opens. The title page's PROCEED opens the main page, and row
// 14 there opens the save page, whose CLOSE sets the navigator ending. Control then returns into
// the main page's handler, and afterClose shows that ListMainClick returned. Only two pages are
// recorded as opened, so the page opened after CLOSE never appeared.
TEST_F(SaveTest, CloseEndsTheProgramFromAnyDepth) {
  TFtitlepage title(wb, nav);
  nav.StartRoot(title);
  bool afterClose = false;
  steps.push_back(On<TFmainpage>([&](TFmainpage& main) {
    main.ListMainClick(14);
    afterClose = true;
    EXPECT_TRUE(main.Closed());
  }));
  steps.push_back(On<TFsaveandexit>([&](TFsaveandexit& save) {
    EXPECT_EQ(save.BtnCLOSE->text(), "&CLOSE");
    save.BtnCLOSE->click();
    EXPECT_TRUE(nav.Ending());
    EXPECT_TRUE(save.Closed());
    // Nothing opens any more once the program is ending.
    TFmainpage another(wb, nav);
    nav.Open(another);
  }));
  title.BtnPROCEEDClick();
  EXPECT_TRUE(afterClose);
  EXPECT_TRUE(title.Closed());
  EXPECT_EQ(opened.size(), 2u);
}

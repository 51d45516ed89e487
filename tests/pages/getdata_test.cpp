// The get-data menu: reading, and the plots of the data and of its periodogram.
#include "pages/getdata.h"

#include <sys/stat.h>

#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>

#include "core/legends.h"
#include "page_support.h"
#include "pages/plotscreen.h"
#include "pages/readdata.h"
#include "pages/widgets.h"

using namespace sa::pages;
using namespace sa::core;

namespace {

// Directory for every file these tests write, taken from the WB_TEST_OUTPUT build definition.
const std::string Out = WB_TEST_OUTPUT;

// Writes one value per line and returns the path. An existing file of the same name is
// overwritten, so a reused name such as getdata_tiny.txt holds only the latest series.
std::string WriteSeries(const std::string& name, const std::vector<double>& values) {
  const std::string path = Out + "/" + name;
  std::ofstream out(path);
  for (double v : values) out << v << "\n";
  return path;
}

// Binary mode writes the bytes exactly, with no newline translation. The temporary stream is
// flushed and closed at the end of this statement, before the path is returned.
std::string WriteText(const std::string& name, const std::string& text) {
  const std::string path = Out + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace

class GetDataTest : public PageTest {
 protected:
  // Each test starts with page parameters present and fixed box sizes.
  void SetUp() override {
    PageTest::SetUp();
    wb.NoPageParameters = false;
    wb.BoxWidth = 12;
    wb.BoxHeight = 8;
  }
  // Reads a file through the menu, leaving the data-parameters page at once.
  void Read(TFgetdata& page, const std::string& file) {
    // The file name is queued for the host's file choice, and a step is queued that leaves the
    // data-parameters page at once. Menu row 0 then reads the file.
    host.fileNames.push_back(file);
    steps.push_back(On<TFreaddata>([](TFreaddata& read) { read.BtnRETURNClick(); }));
    page.ListDataClick(0);
  }
};

// The first read succeeds with 12 points. The second names a missing file, so it must report one
// error and leave all 12 values in place.
TEST_F(GetDataTest, AFileThatCannotBeReadIsReportedAndTheDataStay) {
  TFgetdata page(wb, nav);
  Read(page, WriteSeries("getdata_twelve.txt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  ASSERT_TRUE(wb.ThereIsData);
  ASSERT_EQ(wb.DataBox.NoPunct, 12);

  host.fileNames.push_back(Out + "/no-such-file.txt");
  page.ListDataClick(0);  // no data-parameters page this time
  EXPECT_EQ(host.Texts(HostCall::ReportError).size(), 1u);
  EXPECT_EQ(wb.DataBox.NoPunct, 12);
  EXPECT_DOUBLE_EQ(wb.DataVector[11], 12);
  // Only the first, successful read opened the data-parameters page.
  EXPECT_EQ(opened, std::vector<std::string>{"Read the Data"});
}

// With polynomial residuals present, row 2 plots the data and then the residuals, and row 12 plots
// both periodograms in the same order, giving four plots.
TEST_F(GetDataTest, ResidualsArePlottedAfterTheData) {
  TFgetdata page(wb, nav);
  Read(page, WriteSeries("getdata_sixteen.txt",
                         {5, 7, 6, 8, 7, 9, 8, 10, 9, 11, 10, 12, 11, 13, 12, 14}));
  wb.DataName = "a test series";
  wb.WeHavePolyResiduals = true;
  wb.PolyParas.PolyDegree = 1;
  wb.ResidueBox = wb.DataBox;
  wb.ResidueBox.NoPunct = 16;
  // Residuals alternate -1, +1, -1, and so on; t = 0 gives -1.
  for (int t = 0; t < 16; ++t) wb.ResidueVec[t] = (t % 2 == 0) ? -1 : 1;

  page.ListDataClick(2);
  page.ListDataClick(12);
  const auto plots = host.Plots();
  ASSERT_EQ(plots.size(), 4u);
  EXPECT_EQ(plots[0].legend, DataLegend(wb.DataBox, wb.DataName));
  EXPECT_EQ(plots[1].legend, PolynomialResiduals(wb.PolyParas, wb.DataBox, wb.DataName));
  EXPECT_EQ(plots[1].plotBox.NoPunct, 16);
  EXPECT_EQ(plots[2].legend, "The periodogram of a test series");
  EXPECT_EQ(plots[3].legend,
            "The periodogram of the residual deviations from a polynomial trend interpolated "
            "into a test series");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(plots[i].graphType, i < 2 ? DataGraph : PeriodoGraph);
  // Plotting leaves the filter seasonality at Other.
  EXPECT_EQ(wb.FilterSpec.Seasonality, Other);
}

// Each plot opens a real plot page at 800 by 600.
TEST_F(GetDataTest, TinySeriesPlotOnTheRealPlotPage) {
  // One point and two points: the figures must draw without failing.
  host.onPlot = [this] {
    TFplotScreen plot(wb, nav);
    plot.resize(800, 600);
    nav.Open(plot);
  };
  // Shared across both series, so the shots are numbered 0 to 3.
  int shot = 0;
  // The first series has one point and the second has two. Without residuals, rows 2 and 12 give
  // one plot each, so there are two plots per series and four in all.
  for (const auto& values : {std::vector<double>{42}, std::vector<double>{3, -3}}) {
    TFgetdata page(wb, nav);
    Read(page, WriteSeries("getdata_tiny.txt", values));
    // One queued step for each of the two plot pages. Each step saves a shot and closes the page.
    for (int i = 0; i < 2; ++i)
      steps.push_back(On<TFplotScreen>([&](TFplotScreen& plot) {
        SaveShot(plot, "getdata_tiny_" + std::to_string(shot++));
        plot.BtnRETURNClick();
      }));
    page.ListDataClick(2);
    page.ListDataClick(12);
  }
  EXPECT_EQ(host.Plots().size(), 4u);
}

// A read that fails or yields nothing, chosen through the menu as a user would, keeps the
// series, its boxes, flags, frequency and name; the data can still be plotted.
TEST_F(GetDataTest, AFailedOrEmptyReadKeepsTheSeriesAlreadyRead) {
  TFgetdata page(wb, nav);
  std::vector<double> passengers;
  // 144 monthly values with a sine of period 12 (t·π/6). For example, t = 3 gives 100 + 3 + 20 =
  // 123.
  for (int t = 0; t < 144; ++t) passengers.push_back(100 + t + 20 * std::sin(t * M_PI / 6));
  host.fileNames.push_back(WriteSeries("getdata_144.txt", passengers));
  steps.push_back(On<TFreaddata>([](TFreaddata& read) {
    read.RadioBtnMonthly->setChecked(true);
    read.EditYear->setText("1949");
    read.EditMonthOrQuarter->setText("January");
    read.EditDataName->setText("airline passengers");
    read.BtnRETURNClick();
  }));
  page.ListDataClick(0);
  ASSERT_EQ(wb.DataBox.NoPunct, 144);
  ASSERT_EQ(wb.DataName, "airline passengers");
  // Without residuals, row 2 later plots only the data, so exactly one plot is expected.
  wb.WeHavePolyResiduals = false;
  // Snapshots that every failed read is compared against.
  const LongVector series = wb.DataVector;
  const RBox box = wb.DataBox;
  const bool trended = wb.DataAreTrended;

  // 64 NUL bytes followed by 2000 generated bytes.
  std::string binary(64, '\0');
  for (int k = 0; k < 2000; ++k) binary += static_cast<char>((k * 131) % 256);
  std::string table;
  // Four rows of twelve columns. The single queued answer, false, refuses joining them.
  for (int row = 0; row < 4; ++row) table += "1 2 3 4 5 6 7 8 9 10 11 12\n";
  const std::string fifo = Out + "/getdata.fifo";
  // mkfifo fails if the path exists, so any named pipe left from an earlier run is removed first.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Each case pairs a path with the answers queued for the host's confirmations.
  const struct {
    std::string path;
    std::deque<bool> answers;
  } cases[] = {
      {WriteText("getdata_binary.bin", binary), {}},
      {WriteText("getdata_empty.txt", ""), {}},
      {WriteText("getdata_table.txt", table), {false}},  // joining refused
      {WriteText("getdata_huge.txt", "1\n2\n15" + std::string(307, '0') + "\n"), {}},
      {fifo, {}},
      {"/dev/zero", {}},
  };
  // Every case must give exactly one error report, and it must state that the data are unchanged.
  // The series, its box, frequency, name, flags and start year are all checked against the
  // snapshot.
  for (const auto& c : cases) {
    host.calls.clear();
    host.answers = c.answers;
    host.fileNames.push_back(c.path);
    page.ListDataClick(0);  // no data-parameters page: nothing new was read
    const auto errors = host.Texts(HostCall::ReportError);
    ASSERT_EQ(errors.size(), 1u) << c.path;
    EXPECT_NE(errors[0].find("The data are as they were before."), std::string::npos)
        << errors[0];
    EXPECT_TRUE(wb.DataVector == series) << c.path;
    EXPECT_EQ(wb.DataBox.NoPunct, box.NoPunct) << c.path;
    EXPECT_EQ(wb.DataBox.YMean, box.YMean) << c.path;
    EXPECT_EQ(wb.DataBox.DataFrequency, Monthly) << c.path;
    EXPECT_EQ(wb.DataName, "airline passengers") << c.path;
    EXPECT_TRUE(wb.ThereIsData && wb.EnoughData) << c.path;
    EXPECT_EQ(wb.DataAreTrended, trended) << c.path;
    EXPECT_EQ(wb.StartDate.YearInt, 1949) << c.path;

    host.calls.clear();
    // Row 2 must still plot the 144 kept points.
    page.ListDataClick(2);  // the data are still there to plot
    ASSERT_EQ(host.Plots().size(), 1u) << c.path;
    EXPECT_EQ(host.Plots()[0].plotBox.NoPunct, 144);
  }
  // Across the whole test, only the first read opened the data-parameters page.
  EXPECT_EQ(opened, std::vector<std::string>{"Read the Data"});
}

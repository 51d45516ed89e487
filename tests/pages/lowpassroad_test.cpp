// The roads through the lowpass trend pages: from the title page, through reading a real
// series and the detrend menu, to the save page; the written trend and residuals are
// compared with the filters written out as dense matrices.
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <tuple>

#include "core/datafile.h"
#include "page_support.h"
#include "pages/detrend.h"
#include "pages/getdata.h"
#include "pages/mainpage.h"
#include "pages/pageparams.h"
#include "pages/plotscreen.h"
#include "pages/readdata.h"
#include "pages/saveandexit.h"
#include "pages/titlepage.h"
#include "pages/varismoooth.h"
#include "pages/widgets.h"
#include "pages/wienerfilts.h"
#include "support/dense.h"

using namespace sa::core;
using namespace sa::pages;

namespace {

const std::string Out = WB_TEST_OUTPUT;
using dense::Mat;
using dense::Vec;

long double Binomial(int n, int k) {
  long double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

// The T by (T - 2) second-difference matrix.
Mat SecondDifferences(int T) {
  Mat Q = dense::Zero(T, T - 2);
  for (int c = 0; c < T - 2; ++c) {
    Q[c][c] = 1;
    Q[c + 1][c] = -2;
    Q[c + 2][c] = 1;
  }
  return Q;
}

// The symmetric Toeplitz matrix of size n with g[0 .. q] on its diagonals.
Mat Toeplitz(int n, const Vec& g) {
  Mat m = dense::Zero(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (std::size_t d = static_cast<std::size_t>(std::abs(i - j)); d < g.size()) m[i][j] = g[d];
  return m;
}

// Trend = y - Q (L^-1 + Q'Q)^-1 Q'y, with lambda[t] the smoothing of second difference t.
Vec SmoothedTrend(const Vec& y, const Vec& lambda) {
  const int T = static_cast<int>(y.size());
  const Mat Q = SecondDifferences(T);
  const Mat Qt = dense::Transpose(Q);
  Mat A = dense::Mul(Qt, Q);
  for (int t = 0; t < T - 2; ++t) A[t][t] += 1 / lambda[t];
  const Vec r = dense::Mul(Q, dense::Solve(A, dense::Mul(Qt, y)));
  Vec trend(y);
  for (int t = 0; t < T; ++t) trend[t] -= r[t];
  return trend;
}

// The Butterworth trend of order n (at least 2) and cut-off omega: the residual is
// LamOne G Q W^-1 Q'y, W the Toeplitz matrix of LamTwo (1 + z)^n (1 + 1/z)^n +
// LamOne (1 - z)^n (1 - 1/z)^n and G that of (1 - z)^(n-2) (1 - 1/z)^(n-2).
Vec ButterworthTrend(const Vec& y, int n, long double omega) {
  const int T = static_cast<int>(y.size());
  const long double L = std::pow(1 / std::tan(omega / 2), 2 * n);
  const long double lamOne = L > 1 ? 1 : L, lamTwo = L > 1 ? 1 / L : 1;
  Vec w(n + 1), s(n - 1);
  for (int j = 0; j <= n; ++j)
    w[j] = lamTwo * Binomial(2 * n, n + j) + lamOne * (j % 2 ? -1 : 1) * Binomial(2 * n, n + j);
  for (int j = 0; j <= n - 2; ++j) s[j] = (j % 2 ? -1 : 1) * Binomial(2 * n - 4, n - 2 + j);
  const Mat Q = SecondDifferences(T);
  const Vec b = dense::Solve(Toeplitz(T - 2, w), dense::Mul(dense::Transpose(Q), y));
  const Vec r = dense::Mul(Toeplitz(T, s), dense::Mul(Q, b));
  Vec trend(y);
  for (int t = 0; t < T; ++t) trend[t] -= lamOne * r[t];
  return trend;
}

Vec ReadBack(const std::string& file) {
  Bench check;
  ReadDataSafely(check.wb, file, check.wb.DataBox, check.wb.DataVector, MaxArray);
  Vec values;
  for (LongInt t = 0; t < check.wb.DataBox.NoPunct; ++t) values.push_back(check.wb.DataVector[t]);
  return values;
}

}  // namespace

class LowpassRoadTest : public PageTest {
 protected:
  Vec data;                        // the series as read
  std::vector<std::string> shots;  // names for the pictures of the next figures

  void SetUp() override {
    PageTest::SetUp();
    wb.ValidWdt = wb.ValidHgt = false;
    // Every figure is put on a real plot page and left at once.
    host.onPlot = [this] {
      steps.push_front(On<TFplotScreen>([this](TFplotScreen& plot) {
        if (!shots.empty()) {
          if (!shots.front().empty()) SaveShot(plot, shots.front());
          shots.erase(shots.begin());
        }
        plot.ClosePage();
      }));
      TFplotScreen plot(wb, nav);
      plot.resize(1024, 768);
      nav.Open(plot);
    };
  }

  // From the title page: page parameters, the GDP series read as quarterly, the detrend
  // menu driven by detrend, then the save page saving the rows given to the files given.
  void Road(std::function<void(TFdetrend&)> detrend,
            std::vector<std::pair<int, std::string>> saves) {
    const std::string example = std::string(WB_EXAMPLES) + "/us_real_gdp_quarterly.txt";
    TFtitlepage title(wb, nav);
    nav.StartRoot(title);
    steps.push_back(On<TFmainpage>([this](TFmainpage& main) {
      main.ListMainClick(0);
      main.ListMainClick(2);
      for (LongInt t = 0; t < wb.DataBox.NoPunct; ++t) data.push_back(wb.DataVector[t]);
      main.ListMainClick(4);
      main.ListMainClick(14);
      host.answers.push_back(true);  // leave the main directory, data and all
      main.BtnRETURNClick();
    }));
    steps.push_back(On<TFpageparams>([](TFpageparams& params) {
      params.edWidth->setText("99");
      params.edWidthExit();
      params.edHeight->setText("99");
      params.edHeightExit();
      params.BtnRETURNClick();
    }));
    steps.push_back(On<TFgetdata>([&](TFgetdata& get) {
      host.fileNames.push_back(example);
      get.ListDataClick(0);
      get.BtnRETURNClick();
    }));
    steps.push_back(On<TFreaddata>([](TFreaddata& read) {
      read.RadioBtnQuarter->setChecked(true);
      read.EditMonthOrQuarter->setText("q1");
      read.EditYear->setText("1959");
      read.EditDataName->setText("US real GDP");
      read.BtnRETURNClick();
    }));
    steps.push_back(On<TFdetrend>([detrend](TFdetrend& page) {
      detrend(page);
      page.BtnRETURNClick();
    }));
    steps.push_back(On<TFsaveandexit>([this, saves](TFsaveandexit& save) {
      for (const auto& [row, file] : saves) {
        std::filesystem::remove(file);
        host.fileNames.push_back(file);
        save.ListBoxClick(row);
      }
      save.BtnRETURNClick();
    }));
    title.BtnPROCEEDClick();
    EXPECT_TRUE(host.Texts(HostCall::ReportError).empty());
    ASSERT_EQ(data.size(), 203u);
  }

  // Only the reader's warning about the heading line is said on a road without refusals.
  void ExpectNoRefusals() {
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("ALERT!", 0), 0u);
  }

  static void ExpectSeries(const Vec& file, const Vec& expected, long double tolerance) {
    ASSERT_EQ(file.size(), expected.size());
    for (std::size_t t = 0; t < file.size(); ++t)
      ASSERT_NEAR(static_cast<double>(file[t]), static_cast<double>(expected[t]),
                  static_cast<double>(tolerance))
          << "point " << t;
  }
};

TEST_F(LowpassRoadTest, ButterworthTrend) {
  const std::string trend = Out + "/road_butterworth_trend.txt";
  Road(
      [this](TFdetrend& detrend) {
        shots = {"butterworth_gain", "butterworth_trend", "butterworth_residuals"};
        steps.push_front(On<TFwienerfilts>([](TFwienerfilts& page) {
          page.RadioBtnButterClick();
          page.EditCutOff->setText("20");
          page.EditOrder->setText("6");
          page.ListBoxClick(1);
          page.ListBoxClick(3);  // the values are kept after the plot
          page.BtnRETURNClick();
        }));
        detrend.ListDetrendClick(3);
      },
      {{2, trend}});
  ExpectNoRefusals();
  EXPECT_EQ(opened.back(), "SAVE AND EXIT");
  const auto plots = host.Plots();
  ASSERT_EQ(plots.size(), 3u);
  EXPECT_EQ(plots[0].graphType, SpectraGraph);
  EXPECT_EQ(plots[1].graphType, DataOverplotGraph);
  EXPECT_EQ(plots[2].graphType, DataGraph);
  ExpectSeries(ReadBack(trend), ButterworthTrend(data, 6, 3.141592653589793L / 9), 1e-4L);
}

TEST_F(LowpassRoadTest, HodrickPrescottTrend) {
  const std::string trend = Out + "/road_hp_trend.txt";
  Road(
      [this](TFdetrend& detrend) {
        steps.push_front(On<TFwienerfilts>([](TFwienerfilts& page) {
          page.RadioBtnLeserClick();
          page.EditLambda->setText("1600");
          page.ListBoxClick(3);
          page.BtnRETURNClick();
        }));
        detrend.ListDetrendClick(3);
        // A frequency-domain filter still wants the residuals of a regression.
        detrend.ListDetrendClick(7);
      },
      {{2, trend}});
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "To proceed, you must first detend the data by a polynomial regression");
  ExpectSeries(ReadBack(trend), SmoothedTrend(data, Vec(data.size() - 2, 1600)), 1e-4L);
}

TEST_F(LowpassRoadTest, VariableSmoothingWithThreeBreaks) {
  const std::string trend = Out + "/road_varismooth_trend.txt";
  const std::string residuals = Out + "/road_varismooth_residuals.txt";
  Road(
      [this](TFdetrend& detrend) {
        shots = {"varismooth_bands", "varismooth_trend", "varismooth_residuals"};
        steps.push_front(On<TFvarismoooth>([](TFvarismoooth& page) {
          page.RadioBtnSquare->setChecked(true);
          const char* const values[10] = {"40", "6",   "2", "100", "10",
                                          "5",  "160", "4", "0",   "14400"};
          auto fill = [&] {
            NumberField* boxes[10] = {page.EdtFirstC,  page.EdtFirstL,  page.EdtFirstLamb,
                                      page.EdtSecondC, page.EdtSecondL, page.EdtSecondLamb,
                                      page.EdtThirdC,  page.EdtThirdL,  page.EdtThirdLamb,
                                      page.EdtReguLamb};
            for (int i = 0; i < 10; ++i) boxes[i]->setText(values[i]);
          };
          fill();
          // The view shades the three intervals; the boxes must be filled again after it.
          page.ListBoxClick(0);
          fill();
          page.ListBoxClick(2);
          page.BtnCLOSEClick();
        }));
        detrend.ListDetrendClick(5);
      },
      {{2, trend}, {4, residuals}});
  ExpectNoRefusals();
  const auto plots = host.Plots();
  ASSERT_EQ(plots.size(), 3u);
  EXPECT_EQ(plots[0].graphType, DataGraph);
  EXPECT_EQ(plots[1].graphType, DataOverplotGraph);
  EXPECT_EQ(plots[2].graphType, DataGraph);

  // Square profile: the break value on the points centre - width .. centre + width.
  Vec lambda(data.size() - 2, 14400);
  const std::tuple<int, int, long double> breaks[] = {{40, 6, 2}, {100, 10, 5}, {160, 4, 0.001L}};
  for (const auto& [centre, width, value] : breaks)
    for (int t = centre - width; t <= centre + width; ++t) lambda[t] = value;
  const Vec expected = SmoothedTrend(data, lambda);
  ExpectSeries(ReadBack(trend), expected, 1e-4L);
  Vec expectedResiduals(data);
  for (std::size_t t = 0; t < data.size(); ++t) expectedResiduals[t] -= expected[t];
  ExpectSeries(ReadBack(residuals), expectedResiduals, 1e-4L);
}

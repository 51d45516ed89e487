// The road of the frequency-domain seasonal filter: a monthly series read through the
// pages, a polynomial trend and a tapered extrapolation, then the stop-band filter with each
// of the four transition profiles, and the save page. Each seasonal component is compared
// with one made by a plain discrete Fourier transform, and the saved files with both.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>

#include "core/datafile.h"
#include "page_support.h"
#include "pages/freqfiltsettings.h"
#include "pages/getdata.h"
#include "pages/mainpage.h"
#include "pages/pageparams.h"
#include "pages/plotscreen.h"
#include "pages/readdata.h"
#include "pages/saveandexit.h"
#include "pages/stopbands.h"
#include "pages/titlepage.h"
#include "pages/widgets.h"
#include "prep/polyfit.h"
#include "steps/extrapolate.h"

using namespace sa::core;
using namespace sa::pages;
using namespace sa::prep;
using namespace sa::steps;

namespace {

const std::string Out = WB_TEST_OUTPUT;
constexpr double Pi = 3.141592653589793;

// Values are saved with four decimals.
constexpr double kSavedTol = 0.5e-4 + 1e-9;
// The filter's own synthesis against a complex transform, over a few hundred points.
constexpr double kFourierTol = 1e-9;

// A stop-band design: profile, power n, truncation q, and the widths (LT, LS, US, UT) of the
// bands round each harmonic of 30 degrees.
struct Design {
  TransitionProfile profile;
  LongInt n;
  double q;
  std::array<LongInt, 4> widths;
  std::array<LongInt, 4> firstWidths;  // the harmonic at 30 degrees, if edited
};

// The gain of one band at w radians (1 outside its transition and stop bands), written from
// the definitions of the profiles.
double BandGain(const Design& d, double h, const std::array<LongInt, 4>& widths, double w) {
  const double deg = Pi / 180;
  const double MA = (h - widths[1] - widths[0]) * deg, MB = (h - widths[1]) * deg;
  const double MC = (h + widths[2]) * deg, MD = (h + widths[2] + widths[3]) * deg;
  if (w < MA || w > MD) return 1;
  if (w >= MB && w <= MC) return 0;
  const auto P = [&](double x) { return std::pow(std::abs(x), static_cast<double>(d.n)); };
  const double R = std::cos(std::pow(d.q, d.n) * Pi / 2);
  switch (d.profile) {
    case NoTransition:
      return 1;
    case UpperHalfCosine:
      if (w < MB) return (std::cos(P((w - MA) * d.q / (MB - MA)) * Pi / 2) - R) / (1 - R);
      if (w < MD) return (std::cos(P((w - MD) * d.q / (MD - MC)) * Pi / 2) - R) / (1 - R);
      return 1;
    case LowerHalfCosine:
      if (w < MB) return (1 - std::cos(P((w - MB) * d.q / (MB - MA)) * Pi / 2)) / (1 - R);
      if (w < MD) return (1 - std::cos(P((w - MC) * d.q / (MD - MC)) * Pi / 2)) / (1 - R);
      return 1;
    default: {  // the composite sigmoid
      const double z = w < MB ? 2 * (w - MA) / (MB - MA) : 2 * (MD - w) / (MD - MC);
      return z <= 1 ? (1 + std::cos(P(z) * Pi / 2)) / 2 : (1 - std::cos(P(2 - z) * Pi / 2)) / 2;
    }
  }
}

// The seasonal component of x: what the stop bands round 30, 60, .. 180 degrees take away,
// by a complex discrete Fourier transform whose ordinates k and T - k share a gain.
std::vector<double> SeasonalReference(const std::vector<double>& x, const Design& d) {
  const std::size_t T = x.size();
  std::vector<std::complex<double>> X(T);
  for (std::size_t k = 0; k < T; ++k)
    for (std::size_t t = 0; t < T; ++t)
      X[k] += x[t] * std::polar(1.0, -2 * Pi * static_cast<double>(k * t % T) / T);
  for (std::size_t k = 1; k < T; ++k) {
    const double w = 2 * Pi * static_cast<double>(std::min(k, T - k)) / T;
    double gain = 1;
    for (int J = 1; J <= 6; ++J)
      gain *= BandGain(d, 30.0 * J, J == 1 ? d.firstWidths : d.widths, w);
    X[k] *= 1 - gain;  // the part taken away
  }
  X[0] = 0;
  std::vector<double> seasonal(T);
  for (std::size_t t = 0; t < T; ++t) {
    std::complex<double> sum = 0;
    for (std::size_t k = 0; k < T; ++k)
      sum += X[k] * std::polar(1.0, 2 * Pi * static_cast<double>(k * t % T) / T);
    seasonal[t] = sum.real() / static_cast<double>(T);
  }
  return seasonal;
}

std::vector<double> ReadBack(const std::string& file) {
  Bench check;
  ReadDataSafely(check.wb, file, check.wb.DataBox, check.wb.DataVector, MaxArray);
  std::vector<double> values;
  for (LongInt t = 0; t < check.wb.DataBox.NoPunct; ++t) values.push_back(check.wb.DataVector[t]);
  return values;
}

}  // namespace

class StopBandRoadTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    wb.ValidWdt = wb.ValidHgt = false;
    host.onPlot = [this] {
      TFplotScreen page(wb, nav);
      page.resize(1024, 768);
      nav.Open(page);
    };
  }
  // A figure on its plot page, looked at when named, then closed.
  Step Plot(const std::string& shot = "") {
    return On<TFplotScreen>([shot](TFplotScreen& plot) {
      if (!shot.empty()) SaveShot(plot, shot);
      plot.BtnRETURNClick();
    });
  }
  // The polynomial regression and the tapered extrapolation, as their pages would make
  // them: a cubic by ordinary least squares, left by RETURN, then ten percent at each end.
  void DetrendAndExtrapolate() {
    wb.PolyParas.PolyDegree = 3;
    LongVector weights;
    UniformWgts(weights, wb.DataBox);
    wb.TrendBox = wb.DataBox;
    wb.ResidueBox = wb.DataBox;
    ASSERT_TRUE(MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                              wb.DataVector, wb.TrendVector, wb.ResidueVec, weights)
                    .ok());
    wb.WeHavePolyResiduals = true;
    wb.DataAreTrended = false;
    wb.DataExtrapolated = false;
    LongInt extra = static_cast<LongInt>(std::lround(0.10 * wb.DataBox.NoPunct));
    steps.push_back(Plot("road5_extension"));
    ASSERT_TRUE(ExtendTheResiduals(wb, {ExtensionSettings::Tapered, extra}).ok());
    for (LongInt t = 0; t < wb.ResidueBox.NoPunct; ++t) residuals.push_back(wb.ResidueVec[t]);
  }

  std::vector<double> residuals;  // extended
  std::vector<double> lastSeasonal;
};

TEST_F(StopBandRoadTest, PolynomialExtrapolationThenEachProfileToTheSavePage) {
  const std::string example = std::string(WB_EXAMPLES) + "/eu_electrical_equipment_monthly.txt";
  const std::map<char, std::string> saved = {{'d', Out + "/road5_data.txt"},
                                             {'s', Out + "/road5_seasonal.txt"},
                                             {'r', Out + "/road5_residuals.txt"},
                                             {'a', Out + "/road5_adjusted.txt"}};
  for (const auto& [key, file] : saved) std::filesystem::remove(file);

  const Design designs[] = {
      {NoTransition, 3, 0.5, {0, 3, 3, 0}, {0, 3, 3, 0}},
      {Sigmoid, 2, 0.5, {12, 2, 2, 12}, {12, 2, 4, 12}},  // one cell edited
      {UpperHalfCosine, 1, 1.0, {12, 3, 3, 12}, {12, 3, 3, 12}},
      {LowerHalfCosine, 3, 0.5, {6, 2, 2, 6}, {6, 2, 2, 6}},
  };

  TFtitlepage title(wb, nav);
  nav.StartRoot(title);
  // Each step is queued just before the click that opens its page.
  const Step readData = On<TFreaddata>([&](TFreaddata& read) {
    read.RadioBtnMonthly->setChecked(true);
    read.EditMonthOrQuarter->setText("January");
    read.EditYear->setText("1995");
    read.EditDataName->setText("EU electrical equipment");
    read.BtnRETURNClick();
  });
  const Step pageParams = On<TFpageparams>([&](TFpageparams& params) {
    params.edWidth->setText("99");
    params.edWidthExit();
    params.edHeight->setText("99");
    params.edHeightExit();
    params.BtnRETURNClick();
  });
  const Step getData = On<TFgetdata>([&](TFgetdata& get) {
    steps.push_back(readData);
    host.fileNames.push_back(example);
    get.ListDataClick(0);
    get.BtnRETURNClick();
  });

  // The settings page chooses each profile in turn and opens the monthly band page.
  const Step filterSettings = On<TFfreqfiltspec>([&](TFfreqfiltspec& settings) {
    EXPECT_TRUE(settings.BtnMonthly->isChecked());
    const std::pair<QRadioButton*, const char*> buttons[] = {{settings.BtnNoTrans, nullptr},
                                                             {settings.BtnSigmoid, "sigmoid"},
                                                             {settings.BtnUpperCos, "uppercos"},
                                                             {settings.BtnLowerCos, "lowercos"}};
    for (std::size_t i = 0; i < 4; ++i) {
      const Design& d = designs[i];
      buttons[i].first->setChecked(true);
      if (d.profile != NoTransition) {
        QTest::keyClicks(settings.EditPower, QString::number(d.n));
        settings.EditTrunc->setText(QString::number(d.q));
      }
      steps.push_back(On<TFstopbands>([&, i](TFstopbands& bands) {
        EXPECT_EQ(bands.EdtLt60->text().toLong(), d.widths[0]) << i;
        EXPECT_EQ(bands.EdtUs60->text().toLong(), d.widths[2]) << i;
        if (d.firstWidths != d.widths) {
          bands.EdtUs30->clear();
          QTest::keyClicks(bands.EdtUs30, QString::number(d.firstWidths[2]));
        }
        const std::string name = buttons[i].second ? buttons[i].second : "notrans";
        if (i == 1) SaveShot(bands, "road5_bands");
        steps.push_back(Plot("road5_gain_" + name));
        steps.push_back(Plot(i == 3 ? "road5_seasonal" : ""));
        steps.push_back(Plot(i == 3 ? "road5_adjusted" : ""));
        bands.BtnPROCEEDClick();

        const std::vector<double> reference = SeasonalReference(residuals, d);
        ASSERT_EQ(wb.SeasonBox.NoPunct, static_cast<LongInt>(reference.size()));
        double largest = 0;
        for (std::size_t t = 0; t < reference.size(); ++t)
          largest = std::max(largest, std::abs(wb.SeasonVec[t] - reference[t]));
        EXPECT_LT(largest, kFourierTol) << name;
        lastSeasonal = reference;
        bands.BtnRETURNClick();
      }));
      settings.BtnPROCEEDClick();
      // Back on the settings page its boxes keep what was typed.
      settings.EditPower->clear();
    }
    settings.BtnCLOSEClick();
  });
  const Step saveAndExit = On<TFsaveandexit>([&](TFsaveandexit& save) {
    SaveShot(save, "road5_save");
    std::vector<std::string> rows;
    for (int r = 0; r < save.ListBox->count(); ++r)
      rows.push_back(save.ListBox->item(r)->text().toStdString());
    EXPECT_EQ(rows,
              (std::vector<std::string>{"d. Save the Data", "", "s. Save the Seasonal Component",
                                        "", "r. Save the Polynomial Residuals", "",
                                        "a. Save the Seasonally-Adjusted Data", "",
                                        "g. Save the Diagnostics", "", "k. Save the Recipe",
                                        ""}));
    for (const auto& [key, file] : saved) {
      host.fileNames.push_back(file);
      QTest::keyClick(save.ListBox, key);
    }
    save.BtnRETURNClick();
  });
  steps.push_back(On<TFmainpage>([&](TFmainpage& main) {
    steps.push_back(pageParams);
    main.ListMainClick(0);
    steps.push_back(getData);
    main.ListMainClick(2);
    DetrendAndExtrapolate();
    host.answers.push_back(true);  // 257 months: go on without discarding 5 points
    steps.push_back(filterSettings);
    main.ListMainClick(12);
    steps.push_back(saveAndExit);
    main.ListMainClick(14);
    host.answers.push_back(true);  // leave the main directory, data and all
    main.BtnRETURNClick();
  }));

  title.BtnPROCEEDClick();
  EXPECT_TRUE(steps.empty());

  std::vector<std::string> expectedPages = {"MAIN PAGE",    "Page Parameters",
                                            "Get the Data", "Read the Data",
                                            "FplotScreen",  "FREQUENCY FILTER SPEC"};
  for (int i = 0; i < 4; ++i)
    for (const char* page :
         {"STPOP BANDS AND TRANSITION BANDSS", "FplotScreen", "FplotScreen", "FplotScreen"})
      expectedPages.push_back(page);
  expectedPages.push_back("SAVE AND EXIT");
  EXPECT_EQ(opened, expectedPages);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{" The index which accompanies the series is linear (i.e. it "
                                     "has a constant increment). "});
  EXPECT_TRUE(host.Texts(HostCall::ReportError).empty());
  EXPECT_EQ(host.Texts(HostCall::Warn),
            std::vector<std::string>{
                " The number of monthly observations is 257, which is not divisible by 12. It "
                "is advised that, before seasonally adjusting the data, you should discard 5 "
                "points.\r Do you wish to proceed?"});

  // The figures of the last profile, with their captions.
  const auto plots = host.Plots();
  ASSERT_EQ(plots.size(), 13u);
  EXPECT_EQ(plots[0].graphType, ExtensionsGraph);
  EXPECT_EQ(plots[10].graphType, BackgroundPlot);
  EXPECT_EQ(plots[11].graphType, DataGraph);
  EXPECT_NE(plots[11].legend.find("EU electrical equipment"), std::string::npos);
  EXPECT_EQ(plots[12].graphType, SeasonsGraph);

  // The files hold the data, the residuals with their extensions, the seasonal component
  // over the extended range and the data less that component over the data's own span.
  const LongInt n = 257;
  ASSERT_EQ(residuals.size(), 257u + 51u);
  const auto data = ReadBack(saved.at('d'));
  const auto seasonal = ReadBack(saved.at('s'));
  const auto residualFile = ReadBack(saved.at('r'));
  const auto adjusted = ReadBack(saved.at('a'));
  ASSERT_EQ(data.size(), static_cast<std::size_t>(n));
  ASSERT_EQ(seasonal.size(), residuals.size());
  ASSERT_EQ(residualFile.size(), residuals.size());
  ASSERT_EQ(adjusted.size(), static_cast<std::size_t>(n));
  EXPECT_DOUBLE_EQ(data[0], 66.19);
  for (std::size_t t = 0; t < residuals.size(); ++t) {
    EXPECT_NEAR(seasonal[t], lastSeasonal[t], kSavedTol) << t;
    EXPECT_NEAR(residualFile[t], residuals[t], kSavedTol) << t;
  }
  for (LongInt t = 0; t < n; ++t)
    EXPECT_NEAR(adjusted[t], data[t] - lastSeasonal[t], 2 * kSavedTol) << t;
}

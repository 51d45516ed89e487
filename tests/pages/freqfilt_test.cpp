// The frequency-domain seasonal filter pages: the filter settings page with its checks, the
// monthly and quarterly band pages with their cells, and the filter they run.
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "freqdomain/stopband.h"
#include "page_support.h"
#include "room_check.h"
#include "pages/freqfiltsettings.h"
#include "pages/lowfreqfilts.h"
#include "pages/plotscreen.h"
#include "pages/quadstop.h"
#include "pages/stopbands.h"
#include "pages/widgets.h"

using namespace sa::freqdomain;
using namespace sa::pages;

namespace {

const char* const NoProfile = "A filter profile must be chosen";
const char* const NoPower = "The power parameter has not been specified";
const char* const BadPower = "The power parameter must be an integer in the inte;rval [1, 6]";
const char* const NoTrunc = "The truncation parameter has not been specified";
const char* const BadTrunc =
    "The truncation parameter must be an number in the interval [0.25, 1.0]";
const char* const NoSeasonality = "Either a monthly or quarterly seasonality must be specified";
const char* const BadWidth = "The width of a band must be a whole number of degrees from 0 to 180";

}  // namespace

class FreqFilterTest : public PageTest {
 protected:
  // Data with polynomial residuals: a sine at the seasonal frequency on a slow wave of three
  // whole cycles, so that each lies on a Fourier ordinate.
  void Ready(Frequency frequency = Monthly, LongInt points = 120) {
    wb.NoPageParameters = false;
    wb.ThereIsData = true;
    wb.DataBox.DataFrequency = frequency;
    wb.DataBox.NoPunct = points;
    for (LongInt t = 0; t < points; ++t) {
      wb.ResidueVec[t] =
          3 * std::sin(2 * M_PI * t / Code(frequency)) + std::cos(2 * M_PI * 3 * t / points);
      wb.DataVector[t] = 100 + 0.5 * t + wb.ResidueVec[t];
    }
    wb.ResidueBox = wb.DataBox;
    wb.WeHavePolyResiduals = true;
    wb.DataAreTrended = false;
    wb.DoSeasonalAdjustment = true;
    wb.ScreenBox.BoxWdt = 400;
  }

  // Opens the filter settings page as the main directory does and lets drive work on it.
  void OnSettingsPage(std::function<void(TFfreqfiltspec&)> drive) {
    TFfreqfiltspec page(wb, nav);
    steps.push_front(On<TFfreqfiltspec>(std::move(drive)));
    nav.Open(page);
  }
};

// Every check is made on a press (what passes is stored), and the first failure says so: one
// box for the press.
TEST_F(FreqFilterTest, SettingsChecksSayTheFirstFailure) {
  struct Case {
    QRadioButton* TFfreqfiltspec::*profile;  // nullptr: none chosen
    const char *trunc, *power;
    Frequency frequency;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {nullptr, "0.5", "3", Monthly, {NoProfile}},
      {&TFfreqfiltspec::BtnSigmoid, "2", "", Monthly, {NoPower}},
      {&TFfreqfiltspec::BtnUpperCos, "0.2", "0", Quarterly, {BadPower}},
      // A number beyond 32 bits is out of range, not wrapped into range.
      {&TFfreqfiltspec::BtnLowerCos, "1", "4294967299", Monthly, {BadPower}},
      // A filled box is refused for what it holds.
      {&TFfreqfiltspec::BtnSigmoid, ".", "2", Monthly, {BadTrunc}},
      {&TFfreqfiltspec::BtnSigmoid, "1..", "2", Monthly, {BadTrunc}},
      {&TFfreqfiltspec::BtnSigmoid, "0.5", "3", Annual, {NoSeasonality}},
      {&TFfreqfiltspec::BtnSigmoid, "", "3", Monthly, {NoTrunc}},
      {nullptr, "", "", Other, {NoProfile}},
  };
  for (const Case& c : cases) {
    host.calls.clear();
    Ready(c.frequency);
    wb.FilterSpec = FilterRecord{};
    wb.FilterSpec.NPower = 5;
    wb.FilterSpec.TruncParam = 0.75;
    OnSettingsPage([&](TFfreqfiltspec& page) {
      if (c.profile) (page.*c.profile)->setChecked(true);
      page.EditTrunc->setText(c.trunc);
      page.EditPower->setText(c.power);
      page.BtnPROCEED->click();
      EXPECT_FALSE(page.Proceed);
    });
    EXPECT_EQ(Messages(), c.messages) << c.trunc << " " << c.power;
    EXPECT_EQ(opened.size(), 1u) << "no band page opens";
    opened.clear();
    // A refused value is not stored.
    if (c.power != std::string("2") && c.power != std::string("3")) {
      EXPECT_EQ(wb.FilterSpec.NPower, 5) << c.power;
    }
    if (c.trunc != std::string("0.5") && c.trunc != std::string("1")) {
      EXPECT_EQ(wb.FilterSpec.TruncParam, 0.75) << c.trunc;
    }
  }
}

TEST_F(FreqFilterTest, ProfilesSetTheirBoxesAndMarkAChange) {
  Ready(Quarterly);
  wb.FilterSpec.Profile = LowerHalfCosine;
  wb.FilterSpec.OldProfile = LowerHalfCosine;
  OnSettingsPage([&](TFfreqfiltspec& page) {
    SaveShot(page, "freqfilt_settings_page");
    // Activation selects the seasonality of the data and the profile last chosen.
    EXPECT_TRUE(page.BtnQuarterly->isChecked());
    EXPECT_EQ(wb.FilterSpec.Seasonality, Quarterly);
    EXPECT_TRUE(page.BtnLowerCos->isChecked());
    EXPECT_FALSE(wb.SeasChange) << "the same profile again changes nothing";
    EXPECT_EQ(page.EditTrunc->text(), "0.5");
    EXPECT_EQ(page.EditPower->text(), "3");

    page.BtnNoTrans->setChecked(true);
    EXPECT_EQ(wb.FilterSpec.Profile, NoTransition);
    EXPECT_TRUE(wb.SeasChange);
    EXPECT_EQ(wb.FilterSpec.OldProfile, NoTransition);
    for (NumberField* box : {page.EditTrunc, page.EditPower}) {
      EXPECT_FALSE(box->isEnabled());
      EXPECT_TRUE(box->text().isEmpty());
    }
    // Without transitions the parameters are not asked for.
    steps.push_back(On<TFquadstop>([](TFquadstop& bands) { bands.BtnRETURNClick(); }));
    page.BtnPROCEEDClick();
    EXPECT_TRUE(page.Proceed);

    page.BtnSigmoid->setChecked(true);
    EXPECT_TRUE(page.EditTrunc->isEnabled());
    EXPECT_TRUE(page.EditPower->text().isEmpty()) << "the texts stay as they were";
    page.BtnMonthly->setChecked(true);
    EXPECT_EQ(wb.FilterSpec.Seasonality, Monthly);
    page.BtnCLOSE->click();
    EXPECT_TRUE(page.Closed());
  });
  EXPECT_EQ(opened, (std::vector<std::string>{"FREQUENCY FILTER SPEC", "Fquadstop"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(FreqFilterTest, KeyFiltersRefuseAtOnceButAPartNumberPassesQuietly) {
  Ready();
  TFfreqfiltspec settings(wb, nav);
  settings.EditTrunc->clear();
  QTest::keyClicks(settings.EditTrunc, ".5x");
  QTest::keyClicks(settings.EditPower, ".");
  EXPECT_EQ(settings.EditTrunc->text(), ".5");
  EXPECT_EQ(settings.EditPower->text(), "3");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Enter an real value in [0.25, 1.0]",
                                                  "Enter an integer value in [0, 6]"}));

  host.calls.clear();
  wb.SeasChange = false;
  TFstopbands bands(wb, nav);
  bands.FormActivate();
  bands.EdtLs60->clear();
  QTest::keyClicks(bands.EdtLs60, "4a");
  EXPECT_EQ(bands.EdtLs60->text(), "4");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Enter integer values only"});
  EXPECT_EQ(wb.SeaCleft[2].LS, 4);
  EXPECT_TRUE(wb.SeasChange);
}

TEST_F(FreqFilterTest, MonthlyPageLoadsTheProfileDefaultsAndShutsWhatDoesNotApply) {
  Ready();
  wb.FilterSpec.Seasonality = Monthly;
  wb.FilterSpec.Profile = Sigmoid;
  wb.SeasChange = true;
  TFstopbands page(wb, nav);
  page.FormActivate();
  SaveShot(page, "stopbands_page");
  EXPECT_TRUE(wb.MonthStopVisit);
  EXPECT_FALSE(wb.SeasChange);
  EXPECT_EQ(page.EdtUt30->text(), "12");
  EXPECT_EQ(page.EdtUs90->text(), "2");
  EXPECT_EQ(page.EdtLt150->text(), "12");
  EXPECT_EQ(page.EdtUs180->text(), "2");
  EXPECT_FALSE(page.EdtUt180->isEnabled());
  EXPECT_FALSE(page.EdtUs180->isEnabled());
  EXPECT_TRUE(page.EdtLt180->isEnabled());

  wb.FilterSpec.Profile = NoTransition;
  wb.SeasChange = true;
  TFstopbands plain(wb, nav);
  plain.FormActivate();
  for (NumberField* box : {plain.EdtUt30, plain.EdtUt120, plain.EdtLt30, plain.EdtLt180}) {
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->text().isEmpty());
  }
  EXPECT_EQ(plain.EdtLs30->text(), "3");
  EXPECT_TRUE(plain.EdtLs30->isEnabled());
}

TEST_F(FreqFilterTest, QuarterlyPageShowsZeroInItsShutTransitionCells) {
  Ready(Quarterly);
  wb.FilterSpec.Seasonality = Monthly;  // the page takes its own seasonality
  wb.FilterSpec.Profile = NoTransition;
  wb.SeasChange = true;
  TFquadstop page(wb, nav);
  page.FormActivate();
  SaveShot(page, "quadstop_page");
  EXPECT_EQ(wb.FilterSpec.Seasonality, Quarterly);
  for (NumberField* box : {page.EdtUt90, page.EdtLt90, page.EdtLt180}) {
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->text(), "0");
  }
  for (NumberField* box : {page.EdtUt180, page.EdtUs180}) {
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->text().isEmpty());
  }
  EXPECT_EQ(page.EdtUs90->text(), "3");
  EXPECT_EQ(page.EdtLs180->text(), "3");
  EXPECT_EQ(wb.SeaCleft[1].MB, 87);
  EXPECT_EQ(wb.SeaCleft[2].MC, 183);
}

// Each figure is put on a real plot page, as in kestran, so that the band page becomes
// active again when it closes.
class BandFilterTest : public FreqFilterTest {
 protected:
  void SetUp() override {
    FreqFilterTest::SetUp();
    host.onPlot = [this] {
      TFplotScreen page(wb, nav);
      nav.Open(page);
    };
  }
  Step ClosePlot() {
    return On<TFplotScreen>([](TFplotScreen& plot) { plot.BtnRETURNClick(); });
  }
  void ExpectPlots(int n) {
    for (int i = 0; i < n; ++i) steps.push_back(ClosePlot());
  }
};

TEST_F(BandFilterTest, EditedWidthsHoldThroughTheFiguresAndGiveWayToDefaultsOnReopening) {
  Ready();
  wb.FilterSpec.Seasonality = Monthly;
  wb.FilterSpec.Profile = NoTransition;
  wb.SeasChange = true;
  {
    TFstopbands page(wb, nav);
    steps.push_back(On<TFstopbands>([&](TFstopbands& bands) {
      // A wider stop band round 30 degrees, and an emptied cell that keeps its width.
      bands.EdtUs30->clear();
      QTest::keyClicks(bands.EdtUs30, "5");
      bands.EdtLs60->clear();
      QTest::keyClicks(bands.EdtLs60, "x");  // the cell is emptied; the width stays 3
      EXPECT_TRUE(wb.SeasChange);
      ExpectPlots(3);  // the periodogram with the gain, the seasonal component, the overlay
      bands.BtnPROCEEDClick();
      // Coming back from the figures reloads nothing.
      EXPECT_EQ(bands.EdtUs30->text(), "5");
      EXPECT_EQ(bands.EdtLs60->text(), "3");
      EXPECT_EQ(wb.SeaCleft[1].MC, 35);
      EXPECT_EQ(wb.SeaCleft[2].MB, 57);
      bands.BtnRETURNClick();
    }));
    nav.Open(page);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"Enter integer values only"});
  EXPECT_TRUE(wb.WeHaveSeasonalComponent);
  EXPECT_TRUE(wb.WeHaveSeasonallyAdjustedData);
  const auto plots = host.Plots();
  ASSERT_EQ(plots.size(), 3u);
  EXPECT_EQ(plots[0].graphType, BackgroundPlot);
  EXPECT_EQ(plots[1].graphType, DataGraph);
  EXPECT_EQ(plots[2].graphType, SeasonsGraph);

  // Reopened after widths were edited, the page shows the profile's defaults again.
  TFstopbands again(wb, nav);
  again.FormActivate();
  EXPECT_EQ(again.EdtUs30->text(), "3");
  EXPECT_FALSE(wb.SeasChange);
}

TEST_F(BandFilterTest, RefusalsDrawNothingAndFlagNothing) {
  struct Case {
    const char* width;  // typed into the upper half of the stop band at 60 degrees
    LongInt residuals;
    const char* message;
  };
  const Case cases[] = {
      {"181", 120, BadWidth},
      {"99999999999", 120, BadWidth},  // beyond 32 bits: refused, never wrapped
      {"4", 0, "There are no detrended data to filter."},
      {"4", 522, "The detrended data are longer than 521 points."},
  };
  for (const Case& c : cases) {
    host.calls.clear();
    Ready();
    wb.ResidueBox.NoPunct = c.residuals;
    wb.WeHaveSeasonalComponent = wb.WeHaveSeasonallyAdjustedData = false;
    wb.FilterSpec.Seasonality = Monthly;
    wb.FilterSpec.Profile = NoTransition;
    wb.SeasChange = true;
    TFstopbands page(wb, nav);
    page.FormActivate();
    page.EdtUs60->clear();
    QTest::keyClicks(page.EdtUs60, c.width);
    page.BtnPROCEEDClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.width;
    EXPECT_TRUE(host.Plots().empty());
    EXPECT_FALSE(wb.WeHaveSeasonalComponent);
    EXPECT_FALSE(wb.WeHaveSeasonallyAdjustedData);
    EXPECT_LE(wb.SeaCleft[2].US, 180) << "an out-of-range width is not stored";
  }
}

TEST_F(BandFilterTest, AClickOnTheMonthlyPageBackgroundFilters) {
  Ready();
  wb.FilterSpec.Seasonality = Monthly;
  wb.FilterSpec.Profile = UpperHalfCosine;
  wb.FilterSpec.NPower = 2;
  wb.FilterSpec.TruncParam = 0.5;
  wb.SeasChange = true;
  TFstopbands page(wb, nav);
  page.FormActivate();
  QTest::mouseClick(page.EdtUs30, Qt::LeftButton);  // a cell is no background
  EXPECT_TRUE(host.Plots().empty());
  ExpectPlots(3);
  page.show();
  // Between the two buttons of the foot there is nothing but the page.
  const QPoint between((page.BtnRETURN->geometry().right() + page.BtnPROCEED->x()) / 2,
                       page.BtnPROCEED->geometry().center().y());
  ASSERT_EQ(page.childAt(between), nullptr);
  QTest::mouseClick(&page, Qt::LeftButton, {}, between);
  EXPECT_EQ(host.Plots().size(), 3u);
  EXPECT_TRUE(wb.WeHaveSeasonalComponent);
}

// Bands made for monthly data would lie round 30 and 60 degrees; the quarterly page must
// put them round 90 and 180 even when the profile has not changed.
TEST_F(BandFilterTest, QuarterlyBandsNeverKeepMonthlyEdges) {
  Ready(Quarterly, 100);
  wb.FilterSpec.Seasonality = Monthly;
  wb.FilterSpec.Profile = Sigmoid;
  wb.FilterSpec.NPower = 2;
  MakeCleftArray(wb.SeaCleft, wb.SeaFreq, wb.FilterSpec);
  wb.SeasChange = false;
  TFquadstop page(wb, nav);
  page.FormActivate();
  EXPECT_EQ(page.EdtLt90->text(), "15");
  EXPECT_EQ(wb.SeaCleft[1].MA, 72);
  EXPECT_EQ(wb.SeaCleft[2].MB, 177);
  ExpectPlots(3);
  page.BtnCONTINUEClick();
  // The quarterly seasonal sine is taken out whole.
  Real largest = 0;
  for (LongInt t = 0; t < 100; ++t)
    largest = std::max(largest, std::abs(wb.SeasonVec[t] - 3 * std::sin(2 * M_PI * t / 4)));
  EXPECT_LT(largest, 1e-9);
}

// The heads of the columns are in the page's own font, and every page of the filter keeps its
// controls whole when the font grows by half.
TEST_F(FreqFilterTest, BandHeadsInThePageFontAndRoomForALargerFont) {
  Ready();
  wb.FilterSpec.Seasonality = Monthly;
  wb.FilterSpec.Profile = Sigmoid;
  wb.SeasChange = true;
  TFstopbands monthly(wb, nav);
  monthly.FormActivate();
  TFquadstop quarterly(wb, nav);
  quarterly.FormActivate();
  for (QWidget* page : {static_cast<QWidget*>(&monthly), static_cast<QWidget*>(&quarterly)}) {
    int heads = 0;
    for (QLabel* label : page->findChildren<QLabel*>()) {
      bool number = false;
      label->text().toInt(&number);
      if (!number) continue;
      ++heads;
      EXPECT_EQ(QFontInfo(label->font()).pixelSize(), QFontInfo(page->font()).pixelSize())
          << label->text().toStdString();
      EXPECT_FALSE(label->font().bold()) << label->text().toStdString();
    }
    EXPECT_EQ(heads, page == &monthly ? 6 : 2);
  }
  ExpectRoomAtALargerFont(monthly, "stopbands_page_large");
  ExpectRoomAtALargerFont(quarterly, "quadstop_page_large");
  TFfreqfiltspec settings(wb, nav);
  ExpectRoomAtALargerFont(settings, "freqfilt_settings_page_large");
  TFlowfreqfilts low(wb, nav);
  ExpectRoomAtALargerFont(low, "lowpass_page_large");
}

// The lowpass page keeps what was typed through each figure: the bounds shown with the
// response are the ones the filter is applied with.
TEST_F(BandFilterTest, LowpassBoxesHoldThroughTheFigures) {
  Ready();
  TFlowfreqfilts low(wb, nav);
  steps.push_back(On<TFlowfreqfilts>([&](TFlowfreqfilts& page) {
    EXPECT_FALSE(page.EdtLowerBnd->isEnabled());
    page.RadioBtnSigmoid->click();
    QTest::keyClicks(page.EdtLowerBnd, "20");
    QTest::keyClicks(page.EdtUpperBnd, "40");
    page.EdtPower->setText("4");
    SaveShot(page, "lowpass_page");
    ExpectPlots(1);
    page.ListBoxClick(1);
    EXPECT_EQ(page.EdtLowerBnd->text(), "20");
    EXPECT_EQ(page.EdtUpperBnd->text(), "40");
    EXPECT_EQ(page.EdtPower->text(), "4");
    EXPECT_TRUE(page.EdtLowerBnd->isEnabled());
    ExpectPlots(2);
    page.ListBoxClick(3);
    page.BtnRETURN->click();
  }));
  nav.Open(low);
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(host.Plots().size(), 3u);
  EXPECT_EQ(wb.FilterSpec.MB, 20);
  EXPECT_EQ(wb.FilterSpec.MC, 40);
  EXPECT_EQ(wb.FilterSpec.NPower, 4);
  EXPECT_TRUE(wb.WeHaveACycle);
}

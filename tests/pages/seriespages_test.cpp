// The plot-series and periodogram pages, opened from the main directory.
#include <QListWidget>
#include <QPushButton>

#include "core/legends.h"
#include "data_pages.h"
#include "pages/mainpage.h"
#include "pages/periodgram.h"
#include "pages/plotdata.h"

using namespace sa::core;
using namespace sa::pages;

namespace {

// Collects the list's rows in order, blank spacer rows included.
std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> out;
  for (int r = 0; r < list->count(); ++r) out.push_back(list->item(r)->text().toStdString());
  return out;
}

// Sets the box's length, fills the first n slots from f, and then has MakeDataBox derive the rest
// of the box from those values. The plotted YMax checks depend on that.
void Fill(LongVector& v, RBox& box, int n, const std::function<double(int)>& f) {
  box.NoPunct = n;
  for (int t = 0; t < n; ++t) v[t] = f(t);
  MakeDataBox(box, v);
}

}  // namespace

class SeriesPagesTest : public DataPageTest {
 protected:
  // A monthly series of 96 points with every derived series in place.
  void Everything() {
    // The data are the trend plus the seasonal wave, and the residuals and the seasonal component
    // are that same wave. The adjusted data exceed the trend by 0.1 * (t % 3), that is 0, 0.1 or
    // 0.2, so the adjusted trend residuals peak at 0.2.
    Series(96, [](int t) { return 100 + 0.5 * t + 3 * std::cos(t * 0.5236); }, Monthly, "sales");
    Fill(wb.TrendVector, wb.TrendBox, 96, [](int t) { return 100 + 0.5 * t; });
    Fill(wb.ResidueVec, wb.ResidueBox, 96, [](int t) { return 3 * std::cos(t * 0.5236); });
    Fill(wb.SeasonVec, wb.SeasonBox, 96, [](int t) { return 3 * std::cos(t * 0.5236); });
    Fill(wb.AdjustedVec, wb.AdjustedBox, 96, [](int t) { return 100 + 0.5 * t + 0.1 * (t % 3); });
    Fill(wb.CycleVec, wb.CycleBox, 96, [](int t) { return std::sin(t * 0.1); });
    // Each derived box is marked monthly like the data.
    for (auto* box : {&wb.TrendBox, &wb.ResidueBox, &wb.SeasonBox, &wb.AdjustedBox, &wb.CycleBox})
      box->DataFrequency = Monthly;
    wb.PolyParas.PolyDegree = 1;
    wb.WeHaveATrendCycle = wb.WeHaveTrendCycleResiduals = wb.WeHaveACycle = true;
    wb.WeHaveSeasonalComponent = wb.WeHaveSeasonallyAdjustedData = true;
    // With a lowpass source, an ideal family and a cutoff of 22.5, the cycle's caption comes from
    // IdealLowpassCycle(wb.FilterSpec).
    wb.CycleSource = Workbench::CycleMaker::Lowpass;
    wb.FilterSpec.FilterFamily = IdealLowpass;
    wb.FilterSpec.Cutoff = 22.5;
  }
  // Opens a page from the main directory by its item's key and drives it.
  template <class P>
  void FromMain(Qt::Key key, std::function<void(P&)> drive) {
    TFmainpage main(wb, nav);
    main.show();
    steps.push_back(On<P>(std::move(drive)));
    QTest::keyClick(main.ListMain, key);
  }
};

// Each case starts from fresh 24-point data with the global flags reset, then sets its own flags.
// The two lists order their items differently: the plot list puts the residuals second, while the
// periodogram list puts them after the seasonal component. The adjusted data are offered even
// without a trend-cycle.
TEST_F(SeriesPagesTest, TheListsOfferTheSeriesThereAre) {
  struct Case {
    const char* what;
    std::function<void(Workbench&)> state;
    std::vector<std::string> plots, periodograms;
  };
  const Case cases[] = {
      {"data", [](Workbench&) {},
       {"d. Plot the data", ""},
       {"d. Plot the Periodogram of the Data", ""}},
      {"polynomial residuals", [](Workbench& wb) { wb.WeHavePolyResiduals = true; },
       {"d. Plot the data", "", "r. Plot the Polynomial Residuals", ""},
       {"d. Plot the Periodogram of the Data", "",
        "r. Plot the Periodogram of the Polynomial Residuals", ""}},
      {"everything",
       [](Workbench& wb) {
         wb.WeHaveATrendCycle = wb.WeHaveTrendCycleResiduals = wb.WeHaveACycle = true;
         wb.WeHaveSeasonalComponent = wb.WeHaveSeasonallyAdjustedData = true;
       },
       {"d. Plot the data", "", "r. Plot the Trend-cycle Residuals", "", "c. Plot the Cycle", "",
        "t. Plot the Trend Cycle", "", "s. Plot the Seasonal Component", "",
        "a. Plot the Seasonally Adjusted Data", "", "e. Plot the Adjusted Trend Residuals", ""},
       {"d. Plot the Periodogram of the Data", "", "t. Plot the Periodogram of the Trend-Cycle", "",
        "c. Plot the Periodogram of the Cycle", "",
        "s. Plot the Periodogram of the Seasonal Component", "",
        "r. Plot the Periodogram of the Trend-cycle Residuals", "",
        "a. Plot the Periodogram of the Seasonally-Adjusted Data", "",
        "e. Plot the Periodogram of the Seasonally-Adjusted Trend Residuals", ""}},
      {"adjusted data without a trend-cycle",
       [](Workbench& wb) { wb.WeHaveSeasonallyAdjustedData = true; },
       {"d. Plot the data", "", "a. Plot the Seasonally Adjusted Data", ""},
       {"d. Plot the Periodogram of the Data", "",
        "a. Plot the Periodogram of the Seasonally-Adjusted Data", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series(24, [](int t) { return t; });
    ResetGlobalFlags(wb);
    c.state(wb);
    TFplotdata plots(wb, nav);
    plots.FormActivate();
    EXPECT_EQ(Lines(plots.LstSeriesPlot), c.plots);
    TFperiodgram periodograms(wb, nav);
    periodograms.FormActivate();
    EXPECT_EQ(Lines(periodograms.ListBox), c.periodograms);
  }
}

TEST_F(SeriesPagesTest, EverySeriesIsPlottedWithItsCaption) {
  Everything();
  FromMain<TFplotdata>(Qt::Key_4, [](TFplotdata& page) {
    EXPECT_EQ(page.windowTitle(), "PLOT THE SERIES");
    EXPECT_EQ(page.BtnCLOSE->text(), "&CLOSE");
    // The captions are expected in the order of these keys. The click on row 1 hits an empty row
    // and adds no plot.
    for (char key : std::string("drctsae")) page.List->ChooseByKey(QChar(key));
    page.LstSeriesPlotClick(1);  // an empty row
    page.BtnCLOSE->click();
    EXPECT_TRUE(page.Closed());
  });
  EXPECT_EQ(Legends(),
            (std::vector<std::string>{
                DataLegend(wb.DataBox, "sales"), TrendCycleResidue(wb.DataBox, "sales"),
                IdealLowpassCycle(wb.FilterSpec), TrendAndCycle(wb.DataBox, "sales"),
                SeasonalComponent(wb.DataBox, "sales"), SeasonallyAdjustedData(wb.DataBox, "sales"),
                AdjustedTrendResiduals()}));
  const auto plots = host.Plots();
  for (const auto& p : plots) {
    EXPECT_EQ(p.graphType, DataGraph);
    // Every plot is a data graph over all 96 points.
    EXPECT_EQ(p.plotBox.NoPunct, 96);
  }
  // The adjusted trend residuals are the adjusted data less the trend.
  EXPECT_NEAR(plots[6].plotBox.YMax, 0.2, 1e-9);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SeriesPagesTest, PolynomialResidualsAreCaptionedAsSuch) {
  Everything();
  // With the trend-cycle flags off and polynomial residuals present, the 'r' item plots polynomial
  // residuals, captioned from the degree-1 parameters.
  wb.WeHaveATrendCycle = wb.WeHaveTrendCycleResiduals = false;
  wb.WeHavePolyResiduals = true;
  TFplotdata page(wb, nav);
  page.FormActivate();
  page.List->ChooseByKey('r');
  EXPECT_EQ(Legends(), std::vector<std::string>{PolynomialResiduals(wb.PolyParas, wb.DataBox,
                                                                    "sales")});
}

// The residual box may cover an extension made for the lowpass filter: the residuals are
// plotted over the data's length from a box of their own, and the extension stays.
TEST_F(SeriesPagesTest, PlottingTheResidualsKeepsTheirExtension) {
  Everything();
  wb.WeHavePolyResiduals = wb.DataExtrapolated = true;
  // The residual box covers 119 points, 23 of them extra. The plot must cover 96, and the box's
  // length and extra count must come back unchanged.
  wb.ResidueBox.NoPunct = 96 + 23;
  wb.ResidueBox.Extra = 23;
  const RBox before = wb.ResidueBox;
  TFplotdata page(wb, nav);
  page.FormActivate();
  page.List->ChooseByKey('r');
  ASSERT_EQ(host.Plots().size(), 1u);
  EXPECT_EQ(host.Plots()[0].plotBox.NoPunct, 96);
  EXPECT_EQ(wb.ResidueBox.NoPunct, before.NoPunct);
  EXPECT_EQ(wb.ResidueBox.Extra, 23);
}

// The cycle is captioned by the step that made it: a lowpass cycle names its filter, and
// a cycle of the smoothing seasonal filter is not said to come from a lowpass filter.
TEST_F(SeriesPagesTest, TheCycleIsCaptionedByWhatMadeIt) {
  Everything();
  struct Case {
    Workbench::CycleMaker source;
    Family family;
    std::string caption;
  };
  // Its cutoff matches wb.FilterSpec.Cutoff, so the expected lowpass captions equal the ones the
  // page builds.
  FilterRecord filter;
  filter.Cutoff = 22.5;
  const Case cases[] = {
      {Workbench::CycleMaker::Lowpass, IdealLowpass, IdealLowpassCycle(filter)},
      {Workbench::CycleMaker::Lowpass, LowSigmoid, SigmoidLowpassCycle(filter)},
      {Workbench::CycleMaker::SmoothingFilter, IdealLowpass,
       "A low-frequency cyclical component extracted from detrended data by the smoothing filter "
       "for trend-cycle estimation"},
  };
  TFplotdata page(wb, nav);
  page.FormActivate();
  for (const Case& c : cases) {
    // Clearing the calls leaves only this case's caption in Legends().
    host.calls.clear();
    wb.CycleSource = c.source;
    wb.FilterSpec.FilterFamily = c.family;
    page.List->ChooseByKey('c');
    EXPECT_EQ(Legends(), std::vector<std::string>{c.caption});
  }
}

TEST_F(SeriesPagesTest, EveryPeriodogramIsPlottedWithItsCaption) {
  Everything();
  RealPlotPages("periodogram");
  FromMain<TFperiodgram>(Qt::Key_5, [&](TFperiodgram& page) {
    EXPECT_EQ(page.windowTitle(), "PERIODOGRAM ANALYSIS");
    EXPECT_EQ(wb.FilterSpec.Seasonality, Monthly);
    // Captions follow this key order. The seasonal caption's missing space before "sales" is
    // expected as written.
    for (char key : std::string("dtcsrae")) page.List->ChooseByKey(QChar(key));
    page.BtnCLOSEClick();
  });
  const std::string opening = "The periodogram of ";
  EXPECT_EQ(Legends(),
            (std::vector<std::string>{
                opening + "sales", opening + "a trend extracted from sales",
                opening + "a cyclical component extracted from a detrended version of sales",
                opening + "a seasonal component extracted from the detrended version ofsales",
                opening + "the residual deviations from the trend-cycle function of sales",
                opening + "a seasonally-adjusted version of sales",
                opening +
                    "the seasonally-adjusted residual deviations from the trend-cycle function of "
                    "sales"}));
  for (const auto& p : host.Plots()) EXPECT_EQ(p.graphType, PeriodoGraph);
  // The last periodogram, 'e', covers 96 points and gives 96 / 2 + 1 = 49 ordinates.
  EXPECT_EQ(wb.SpectraBox.NoPunct, 49);
  EXPECT_TRUE(Messages().empty());
}

// The adjusted data are as long as the data, even when the seasonal component covers an
// extension of the residuals.
TEST_F(SeriesPagesTest, ThePeriodogramOfTheAdjustedDataHasTheDataLength) {
  Everything();
  // Only the seasonal box is lengthened to 119. The adjusted data still give 96 / 2 + 1 = 49
  // ordinates, while the seasonal component gives 119 / 2 + 1 = 60.
  wb.SeasonBox.NoPunct = 96 + 23;
  TFperiodgram page(wb, nav);
  page.FormActivate();
  page.List->ChooseByKey('a');
  EXPECT_EQ(wb.SpectraBox.NoPunct, 96 / 2 + 1);
  // The seasonal component itself is analysed over its own length.
  page.List->ChooseByKey('s');
  EXPECT_EQ(wb.SpectraBox.NoPunct, 119 / 2 + 1);
}

TEST_F(SeriesPagesTest, TooFewPointsReadGiveNoPeriodogram) {
  TFgetdata get(wb, nav);
  Read(get, WriteSeries("periodogram_eight.txt", {1, 3, 2, 5, 4, 6, 5, 8}), "eight points");
  // The calls from reading are dropped, so Messages() holds only the periodogram page's answer.
  host.calls.clear();
  FromMain<TFperiodgram>(Qt::Key_5, [](TFperiodgram& page) { page.ListBoxClick(0); });
  EXPECT_EQ(Messages(), std::vector<std::string>{"There are 8 data points. More points are "
                                                 "needed for calculating the periodogram"});
  EXPECT_TRUE(host.Plots().empty());
}

// A page opened from the main directory answers on the data state: neither item opens
// anything before the data are read.
TEST_F(SeriesPagesTest, MainItemsNeedPageParametersAndData) {
  // Rows 6 and 8 each answer with the no-data message, and no page opens.
  wb.ThereIsData = false;
  TFmainpage main(wb, nav);
  main.ListMainClick(6);
  main.ListMainClick(8);
  EXPECT_EQ(Messages(), std::vector<std::string>(2, "No data have yet been read"));
  EXPECT_TRUE(opened.empty());
}

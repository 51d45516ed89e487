// brixold's seasonal filter dialogs and seasonal adjustment, driven by typed lines, with the
// figures recorded and the adjusted series checked against dense references.
#include <cmath>
#include <numbers>

#include "console/captions.h"
#include "console/figures.h"
#include "console/filterdialogs.h"
#include "console_support.h"
#include "core/databox.h"
#include "core/legends.h"
#include "core/text.h"
#include "prep/polyfit.h"
#include "seasonal/design.h"
#include "tests/seasonal/filters.h"

using namespace sa::console;
using namespace sa::core;
using namespace sa::prep;
using namespace sa::seasonal;

namespace {

// A display that keeps the caption and kind of every figure and waits for Enter as a window
// does.
class RecordingDisplay : public FigureDisplay {
 public:
  void Show(const FigurePlan& plan, Console& console) override {
    captions.push_back(plan.Caption);
    types.push_back(plan.GraphType);
    (void)console.ReadLine();
  }
  std::vector<std::string> captions;
  std::vector<Graph> types;
};

// A monthly series without a trend: two seasonal waves and an irregular wiggle, less their
// least-squares line, so that the slope is nil.
std::vector<double> FlatMonthly(int T) {
  std::vector<double> y;
  double sumT = 0, sumY = 0, sumTT = 0, sumTY = 0;
  for (int t = 0; t < T; ++t) {
    y.push_back(5 * std::sin(2 * std::numbers::pi * t / 12) +
                2 * std::cos(2 * std::numbers::pi * t / 6) + 0.3 * std::sin(t * 1.7));
    sumT += t;
    sumY += y.back();
    sumTT += static_cast<double>(t) * t;
    sumTY += t * y.back();
  }
  const double slope = (T * sumTY - sumT * sumY) / (T * sumTT - sumT * sumT);
  const double intercept = (sumY - slope * sumT) / T;
  for (int t = 0; t < T; ++t) y[static_cast<std::size_t>(t)] += 10 - intercept - slope * t;
  return y;
}

RBox Observed(LongInt n, Frequency frequency) {
  RBox box;
  box.NoPunct = n;
  box.DataFrequency = frequency;
  return box;
}

std::string DataFile(const std::string& name, const std::vector<double>& y) {
  std::string text;
  for (double v : y) text += FormatFixed(v, 12, 6) + "\n";
  return Fixture(name, text);
}

// The values of a saved file, one a line.
std::vector<double> SavedValues(const std::string& path) {
  std::istringstream file(FileText(path));
  std::vector<double> values;
  for (double v; file >> v;) values.push_back(v);
  return values;
}

// Reading a file of one number a line, monthly, without renaming; then the page parameters
// without PostScript at the largest frame.
std::vector<std::string_view> ReadAndPage(const std::string& file) {
  return {"", "2", "1", file, "", "", "m", "", "n", "6", "1", "n", "99", "99"};
}

ProgramRun RunScript(const std::vector<std::string_view>& head, std::initializer_list<std::string_view> tail,
               FigureDisplay* display) {
  std::string script;
  for (std::string_view line : head) (script += line) += '\n';
  script += Typed(tail);
  std::istringstream in(script);
  std::ostringstream out;
  Console console(in, out, PipedOptions());
  const int code = RunBrixold(console, display);
  return {out.str(), code};
}

}  // namespace

// Data without a trend are adjusted without a detrending: the basic filter, its gain alone
// (there are no residuals), the two figures of the adjustment, and the adjusted series saved
// as the dense reference gives it.
TEST(BrixoldFilters, BasicFilterAdjustsUntrendedDataAndSavesTheResult) {
  const std::vector<double> y = FlatMonthly(72);
  const std::string saved = OutputFile("flat_adjusted.txt");
  RecordingDisplay display;
  const ProgramRun run = RunScript(ReadAndPage(DataFile("flat.txt", y)),
                             {"5", "", "y", "1", "", "0.5", "0.9", "",  // specify, gain figure
                              "6", "2", "", "",                         // adjust: two figures
                              "3", "7", "1", "3", "n", saved, "4", "7", "3"},
                             &display);
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(InOrder(run.transcript,
                      {"    The data is observed with a Monthly frequency.\n",
                       "    with the data frequency? Y/N?\ny\n",
                       "    THE ORDINARY SEASONAL-ADJUSTMENT FILTER FILTER\n",
                       "    Specify value of the lambda (0.5 works well)\n0.5\n",
                       "    Specify value of the  rho (0.9 works well)\n0.9\n", "DO SEASONAL ADJUSTMENT",
                       "         2. Save the Seasonal Component\n"
                       "         3. Save the Seasonally Adjusted Data\n"}));
  EXPECT_EQ(display.captions,
            (std::vector<std::string>{
                BasicFilterGainCaption(Monthly, BehindGain::Nothing),
                ResidualsWithAdjustedCaption(Observed(72, Monthly), "an unidentified data series", false),
                SeasonalComponentCaption(Observed(72, Monthly), "an unidentified data series", false)}));
  EXPECT_EQ(display.types, (std::vector<Graph>{SpectraGraph, DataOverplotGraph, DataGraph}));

  // The deviations from the mean are filtered, and the mean stays to the ends.
  const seastest::Design d = seastest::Basic(seastest::Params(Monthly, 0.9, 0.5));
  double mean = 0;
  for (double v : y) mean += v / static_cast<double>(y.size());
  std::vector<double> deviations;
  for (double v : y) deviations.push_back(v - mean);
  const seastest::Dense x = seastest::DensePass(seastest::ToDense(deviations), d.SigmaVec, 11, &d.Phi);
  const std::vector<double> values = SavedValues(saved);
  ASSERT_EQ(values.size(), y.size());
  for (std::size_t t = 0; t < y.size(); ++t)
    EXPECT_NEAR(values[t], mean + static_cast<double>(x[t]), 6e-6) << t;
}

// The offsets dialog asks below and above each seasonal frequency short of pi, and below
// alone at pi, up to 180 div S degrees.
// A filter specified for quarterly data does not outlive the quarterly series: once a
// monthly series is read, the adjustment asks for a filter again.
TEST(BrixoldFilters, ASeriesOfAnotherFrequencyAsksForANewFilter) {
  const std::string file = DataFile("flat_for_both.txt", FlatMonthly(72));
  std::vector<std::string_view> head = ReadAndPage(file);
  head[6] = "q";
  RecordingDisplay display;
  const ProgramRun run = RunScript(head,
                                   {"5", "", "y", "1", "", "0.5", "0.9", "",  // quarterly filter
                                    "2", "1", file, "", "", "m", "", "n", "6",  // monthly series
                                    "6", "2", "", "3", "7", "3"},
                                   &display);
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(InOrder(run.transcript, {"    The data is observed with a Quarterly frequency.\n",
                                       "READ A DATA FILE", "DO SEASONAL ADJUSTMENT",
                                       "    First, you must specify the filter\n"}));
}

TEST(BrixoldFilters, TripleFilterAsksItsOffsets) {
  struct Case {
    const char* frequency;
    std::vector<std::string_view> offsets;
    std::size_t below, above;
    std::string refusal;
  } cases[] = {
      {"m", {"15", "16", "15", "0", "3", "3", "3", "3", "3", "3", "3", "3"}, 6, 5,
       "    This integer exceeds 15! (Try again).\n"},
      {"q", {"46", "45", "45", "45"}, 2, 1, "    This integer exceeds 45! (Try again).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    RecordingDisplay display;
    std::vector<std::string_view> script = {"", "1", "n", "99", "99", "5", "", c.frequency, "4", "",
                                            "0.5", "0.8"};
    script.insert(script.end(), c.offsets.begin(), c.offsets.end());
    const ProgramRun run = RunScript(script, {"", "6", "3", "7", "3"}, &display);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(InOrder(run.transcript, {"Type Q or M\n", "    THE TRIPLE FILTER WITH OFFSETS\n",
                                         "    frequency at " + std::string(c.frequency[0] == 'm' ? "30" : "90") +
                                             " degrees\n",
                                         c.refusal, "    frequency at 180 degrees\n"}));
    EXPECT_EQ(Occurrences(run.transcript, "Specify the number of degrees below the seasonal frequency"), c.below);
    EXPECT_EQ(Occurrences(run.transcript, "Specify the number of degrees above the seasonal frequency"), c.above);
    // Without residuals the gain is drawn alone.
    ASSERT_EQ(display.captions.size(), 1u);
    EXPECT_EQ(display.types[0], SpectraGraph);
    EXPECT_EQ(display.captions[0],
              TripleFilterGainCaption(c.frequency[0] == 'm' ? Monthly : Quarterly, BehindGain::Nothing));
  }
}

// A series too short for the filter: the refusal is shown and nothing is formed or drawn.
TEST(BrixoldFilters, ARefusedApplicationFormsNothing) {
  RecordingDisplay display;
  const ProgramRun run = RunScript(ReadAndPage(DataFile("short.txt", FlatMonthly(10))),
                             {"5", "", "y", "3", "", "0.5", "0.8", "3", "", "6", "2", "", "3", "7",
                              "1", "2", "7", "3"},
                             &display);
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(InOrder(run.transcript, {"    THE DOUBLE OFFSET FILTER\n",
                                       "    They are the same value, at most 4 degrees, for all the frequencies.\n",
                                       "    Specify value of the  offset zeta  in degrees\n3\n",
                                       "The series is too short for this filter",
                                       "    SAVE THE DATA COMPONENTS\n\n         1. Save the Data Sequence\n"
                                       "         2. Return to the Main Menu\n"}));
  EXPECT_EQ(display.captions.size(), 1u);  // the gain alone
}

namespace {

// A state with trended monthly data detrended by a straight line, as the polynomial dialog
// leaves it; the filter with smoothing is specified by typed lines.
struct Trended {
  std::istringstream in;
  std::ostringstream out;
  Console console{in, out, PipedOptions()};
  RecordingDisplay display;
  ConsoleState s{console, &display};
  std::vector<double> y;

  explicit Trended(const std::string& typed) : in(typed) {
    StartConsoleState(s);
    Workbench& wb = s.wb;
    y = FlatMonthly(96);
    for (std::size_t t = 0; t < y.size(); ++t) y[t] += 0.8 * static_cast<double>(t);
    for (std::size_t t = 0; t < y.size(); ++t) wb.DataVector[static_cast<long>(t)] = y[t];
    wb.DataBox.NoPunct = 96;
    wb.DataBox.DataFrequency = Monthly;
    MakeDataBox(wb.DataBox, wb.DataVector);
    wb.ThereIsData = true;
    wb.EnoughData = true;  // as a read of 96 points leaves it
    SetConsoleFrames(wb, 99, 99);
    wb.NoPageParameters = false;
    LongVector weights;
    for (long t = 0; t < 96; ++t) weights[t] = 1;
    wb.PolyParas.PolyDegree = 1;
    EXPECT_TRUE(MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.DataVector,
                              wb.TrendVector, wb.ResidueVec, weights)
                    .ok());
    s.WeHaveTrendResiduals = true;
    wb.WeHavePolyResiduals = true;
    wb.FilterSpec.Seasonality = Monthly;
  }
};

}  // namespace

// The smoothing filter with mu on polynomial residuals: both gains, the cycle, and the
// trended step. Yes to the trend-cycle gives the polynomial plus the dense reference's
// cycle; No gives the polynomial plus the residuals adjusted by the basic filter.
TEST(BrixoldFilters, SmoothingFilterFormsTheTrendCycleOrTheAdjustedData) {
  for (const auto& [span, answer] : {std::pair{"a", "y"}, std::pair{"b", "n"}}) {
    SCOPED_TRACE(std::string(span) + answer);
    Trended run(Typed({"", "0.5", "0.8", "x", span, "0.7", "", "",  // dialog and two gains
                       "", "", answer, "", ""}));                   // figures, trended step
    SmoothingFilterDialog(run.s);
    ASSERT_FALSE(run.s.NoFilterSpec);
    ASSERT_EQ(run.s.FilterKind, SmoothingKind);
    ASSERT_TRUE(SeasonalAdjustment(run.s));
    const Workbench& wb = run.s.wb;
    EXPECT_TRUE(wb.WeHaveSeasonalComponent);

    const std::string text = run.out.str();
    EXPECT_TRUE(InOrder(text, {"    THE SMOOTHING FILTER (FOR THE TREND-CYCLE FUNCTION)\n", "    Choose  \n",
                               "    (A) The bi-directional filter M(z^-1)N(z) or \n",
                               "    Specify the value of mu (0.7 works well)\n0.7\n",
                               "    THE TREND-CYCLE COMPONENT\n",
                               "    Do you wish to overwrite cyclical component? Y/N?\n"}));
    const bool trendCycle = answer[0] == 'y';
    EXPECT_EQ(text.find("SEASONALLY ADJUSTED TRENDED DATA") == std::string::npos, trendCycle);
    std::vector<std::string> captions = {
        std::string(SmoothingFunctionGainCaption), std::string(TaperedFilterGainCaption),
        SmoothCycleOverlay(wb.DataBox, wb.DataName), TrendCycleResidue(wb.DataBox, wb.DataName),
        trendCycle ? TrendAndCycle(wb.DataBox, wb.DataName) : DeseasonalisedOverlay(wb.DataBox, wb.DataName)};
    EXPECT_EQ(run.display.captions, captions);
    EXPECT_EQ(run.display.types[1], BackgroundPlot);  // over the periodogram of the residuals

    seastest::Design d = seastest::Basic(seastest::Params(Monthly, 0.8, 0.5));
    LongInt Q = 0;
    ASSERT_TRUE(MuSmoothingWeights(0.7, span[0] == 'a' ? 2 : 4, d.FirVec, Q).ok());
    std::vector<double> residuals;
    for (long t = 0; t < 96; ++t) residuals.push_back(wb.ResidueVec[t]);
    seastest::Dense x = seastest::DensePass(seastest::ToDense(residuals), d.SigmaVec, 11, &d.Phi);
    if (trendCycle) x = seastest::DensePass(x, d.FirVec, Q, nullptr);
    for (long t = 0; t < 96; ++t)
      ASSERT_NEAR(wb.AdjustedVec[t], wb.TrendVector[t] + static_cast<double>(x[static_cast<std::size_t>(t)]), 1e-10)
          << t;
    // On the scale of the data: the adjusted series stays within the seasonal swing of it.
    for (long t = 0; t < 96; ++t) ASSERT_LT(std::fabs(wb.AdjustedVec[t] - run.y[static_cast<std::size_t>(t)]), 10) << t;
    const std::vector<SeriesItem> items = ExistingSeries(run.s, SeriesMenu::Save);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].Vector, &wb.AdjustedVec);
  }
}

// Trended data: the adjustment leads into the polynomial trend first and ends with the
// seasonally adjusted data on the polynomial, saved as the dense reference gives them. A
// Butterworth detrending then asks for a new filter, and its adjustment is the threefold
// decomposition, whose residue is saved.
TEST(BrixoldFilters, TrendedDataThroughPolynomialAndButterworthDetrending) {
  std::vector<double> y = FlatMonthly(72);
  for (std::size_t t = 0; t < y.size(); ++t) y[t] += 50 + 0.8 * static_cast<double>(t);
  const std::string adjustedFile = OutputFile("trended_adjusted.txt");
  const std::string residueFile = OutputFile("threefold_residue.txt");
  std::filesystem::remove(adjustedFile);
  std::filesystem::remove(residueFile);
  RecordingDisplay display;
  const ProgramRun run = RunScript(
      {"", "2", "1", DataFile("trended.txt", y), "", "m", "", "n", "6",  // read
       "1", "n", "99", "99",                                              // page parameters
       "5", "", "y", "1", "", "0.5", "0.9", ""},                          // the basic filter
      {"6", "2", "1", "1", "", "",                // the polynomial trend of degree 1 first
       "", "", "", "", "3",                        // two figures, the trended step and its figure
       "7", "1", "4", "n", adjustedFile, "6",      // save the adjusted data (5: the trend)
       "4", "2", "", "30", "2", "", "3", "", "", "4",  // a Butterworth trend
       "6", "2", "", "1", "", "y", "3", "", "0.5", "0.8", "3", "",  // a new filter is needed
       "2", "", "", "", "3",                       // the threefold decomposition
       "7", "1", "4", "n", residueFile, "6", "7", "3"},  // (5: the Butterworth residuals)
      &display);
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(InOrder(run.transcript,
                      {"    FIT A POLYNOMIAL TREND\n", "    SEASONALLY ADJUSTED TRENDED DATA\n",
                       "         4. Save the Seasonally Adjusted Data\n",
                       "         5. Save the Polynomial Trend\n", "    SPECIFY THE LOWPASS BUTTERWORTH FILTER\n",
                       "    First, you must specify the filter\n", "    THE DOUBLE OFFSET FILTER\n",
                       "         4. Save the Residue of the Threefold Decomposition\n",
                       "         5. Save the Butterworth Residuals\n"}));
  std::vector<std::string> captions = display.captions;
  const RBox box = Observed(72, Monthly);
  const std::string name = "an unidentified data series";
  ASSERT_EQ(captions.size(), 13u);
  EXPECT_EQ(captions[0], BasicFilterGainCaption(Monthly, BehindGain::Nothing));
  EXPECT_EQ(captions[3], ResidualsWithAdjustedCaption(box, name, false));
  EXPECT_EQ(captions[4], SeasonalComponentCaption(box, name, false));
  EXPECT_EQ(captions[5], DeseasonalisedOverlay(box, name));
  EXPECT_EQ(captions[9], DoubleFilterGainCaption(Monthly, BehindGain::ButterworthResiduals));
  EXPECT_EQ(display.types[9], BackgroundPlot);
  EXPECT_EQ(captions[10], ButterworthResidualsWithAdjustedCaption());
  EXPECT_EQ(captions[11], std::string(ThreefoldResidueCaption));
  EXPECT_EQ(captions[12], SeasonalComponentCaption(box, name, true));

  // The least-squares line and the basic filter applied to the deviations from it.
  double sumT = 0, sumY = 0, sumTT = 0, sumTY = 0;
  for (int t = 0; t < 72; ++t) {
    sumT += t;
    sumY += y[static_cast<std::size_t>(t)];
    sumTT += static_cast<double>(t) * t;
    sumTY += t * y[static_cast<std::size_t>(t)];
  }
  const double slope = (72 * sumTY - sumT * sumY) / (72 * sumTT - sumT * sumT);
  const double intercept = (sumY - slope * sumT) / 72;
  std::vector<double> residuals;
  for (int t = 0; t < 72; ++t) residuals.push_back(y[static_cast<std::size_t>(t)] - intercept - slope * t);
  const seastest::Design d = seastest::Basic(seastest::Params(Monthly, 0.9, 0.5));
  const seastest::Dense x = seastest::DensePass(seastest::ToDense(residuals), d.SigmaVec, 11, &d.Phi);
  const std::vector<double> adjusted = SavedValues(adjustedFile);
  ASSERT_EQ(adjusted.size(), 72u);
  for (int t = 0; t < 72; ++t)
    EXPECT_NEAR(adjusted[static_cast<std::size_t>(t)], intercept + slope * t + static_cast<double>(x[static_cast<std::size_t>(t)]),
                1e-5)
        << t;
  const std::vector<double> residue = SavedValues(residueFile);
  ASSERT_EQ(residue.size(), 72u);
  for (double v : residue) EXPECT_LT(std::fabs(v), 10);
}

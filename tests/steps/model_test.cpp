// The model of what depends on what: what each operation sets and clears, the series the
// save list offers after each road, and refusals that leave the whole state as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/databox.h"
#include "steps/data.h"
#include "steps/extrapolate.h"
#include "steps/freqfilter.h"
#include "steps/lowpasstrend.h"
#include "steps/model.h"
#include "steps/save.h"
#include "steps/timefilter.h"
#include "steps/transform.h"
#include "steps/trend.h"
#include "support/scripted_host.h"

using namespace sa::core;
using namespace sa::steps;

namespace {

// A trended monthly series with a seasonal pattern.
SeriesValue MonthlySeries(LongInt n, Frequency frequency = Monthly) {
  SeriesValue s;
  for (LongInt t = 0; t < n; ++t)
    s.Vector[t] = 100 + 0.8 * t + 5 * std::sin(2 * std::numbers::pi * t / 12) + (t % 3);
  s.Box.NoPunct = n;
  s.Box.DataFrequency = frequency;
  MakeDataBox(s.Box, s.Vector);
  s.Box.SlopeDegrees = 30;
  return s;
}

void Read(Workbench& wb, LongInt n = 120, Frequency frequency = Monthly) {
  CommitReadData(wb, MonthlySeries(n, frequency));
  CommitDataFrequency(wb, frequency);
}

// A fit with equal weights.
Status Polynomial(Workbench& wb, LongInt degree = 2) {
  PolynomialSettings settings;
  settings.Degree = degree;
  return FitPolynomialTrend(wb, settings);
}

Status LowpassTrend(Workbench& wb, Family family) {
  return family == Butterworth ? FitButterworthTrend(wb, {6, 20})
                               : FitHodrickPrescottTrend(wb, {1600});
}

// Variable smoothing with one break interval and a monthly regular value.
SmoothingSettings Smoothing() {
  SmoothingSettings s = UnsetSmoothing(Bell);
  s.Centre[1] = 60;
  s.Width[1] = 8;
  s.Lambda[1] = 0;
  s.Lambda[0] = 14400;
  return s;
}

SeasonalFilterSettings FilterOf(const Workbench& wb, SeasonalKind kind) {
  SeasonalFilterSettings settings;
  settings.Kind = kind;
  settings.Seasonality = wb.DataBox.DataFrequency;
  settings.Rho = 0.9;
  settings.Lambda = 0.5;
  settings.Zeta = 2;
  settings.OffsetsAbove.fill(3);
  settings.OffsetsBelow.fill(3);
  return settings;
}

Status Adjust(Workbench& wb, SeasonalKind kind = SeasonalKind::Basic,
              const SeasonalAdjustmentSettings& adjustment = {}) {
  wb.ScreenBox.X1 = 0;
  wb.ScreenBox.X2 = 400;
  if (Status s = DesignSeasonalFilter(wb, FilterOf(wb, kind)); !s) return s;
  return AdjustSeasonally(wb, adjustment);
}

// The stop bands of the profile's own widths round the data's seasonal frequencies.
StopBandSettings StopBands(const Workbench& wb) {
  StopBandSettings settings;
  settings.Seasonality = wb.DataBox.DataFrequency;
  settings.Profile = Sigmoid;
  settings.ShowFigures = false;
  return settings;
}

LowpassSettings IdealLowpass20() {
  LowpassSettings settings;
  settings.Cutoff = 20;
  settings.ShowFigures = false;
  return settings;
}

// The series offered; the diagnostics of an adjustment and the recipe that the operations
// recorded are offered after them.
std::vector<std::string> SaveItems(Workbench& wb) {
  std::vector<std::string> items;
  for (const MenuEntry& e : SaveMenu(wb).entries)
    if (!e.label.empty() && e.label != "k. Save the Recipe" &&
        e.label != "g. Save the Diagnostics")
      items.push_back(e.label);
  return items;
}

struct Flags {
  bool data, poly, trendCycle, cycle, seasonal, adjusted;
  Workbench::TrendMaker trend;
};
Flags FlagsOf(const Workbench& wb) {
  return {wb.ThereIsData,   wb.WeHavePolyResiduals,     wb.WeHaveATrendCycle,
          wb.WeHaveACycle,  wb.WeHaveSeasonalComponent, wb.WeHaveSeasonallyAdjustedData,
          wb.TrendSource};
}

using TM = Workbench::TrendMaker;

TEST(Model, EachOperationSetsItsStageAndClearsWhatDependedOnTheOneItReplaces) {
  struct Case {
    const char* what;
    std::function<Status(Workbench&)> operation;
    Flags after;
  };
  const Case cases[] = {
      {"a new read", [](Workbench& wb) { Read(wb, 60); return Status::Ok(); },
       {true, false, false, false, false, false, TM::None}},
      {"a transform", [](Workbench& wb) { return SubtractTheMean(wb); },
       {true, false, false, false, false, false, TM::None}},
      {"a deletion", [](Workbench& wb) { return DeleteData(wb, {2, 1}); },
       {true, false, false, false, false, false, TM::None}},
      {"a polynomial trend", [](Workbench& wb) { return Polynomial(wb, 1); },
       {true, true, false, false, false, false, TM::Polynomial}},
      {"a Butterworth trend", [](Workbench& wb) { return LowpassTrend(wb, Butterworth); },
       {true, false, true, false, false, false, TM::Butterworth}},
      {"a Hodrick-Prescott trend",
       [](Workbench& wb) { return LowpassTrend(wb, HodrickPrescott); },
       {true, false, true, false, false, false, TM::HodrickPrescott}},
      {"a smoothed trend", [](Workbench& wb) { return FitSmoothedTrend(wb, Smoothing()); },
       {true, true, true, false, false, false, TM::VariableSmoothing}},
      {"differences", [](Workbench& wb) { return TransformData(wb, {TransformSettings::Differences}); },
       {true, false, false, false, false, false, TM::None}},
      {"an extension", [](Workbench& wb) { return ExtendTheResiduals(wb, {ExtensionSettings::Tapered, 6}); },
       {true, true, false, false, false, false, TM::Polynomial}},
      // Showing segments records them with the data, and no result depends on them.
      {"segments shown", [](Workbench& wb) { return PlotSegments(wb, {false, 2, true}); },
       {true, true, false, false, true, true, TM::Polynomial}},
      {"a seasonal filter designed anew",
       [](Workbench& wb) { return DesignSeasonalFilter(wb, FilterOf(wb, SeasonalKind::TwoPass)); },
       {true, true, false, false, false, false, TM::Polynomial}},
      {"a seasonal adjustment", [](Workbench& wb) { return Adjust(wb); },
       {true, true, false, false, true, true, TM::Polynomial}},
      {"an adjustment with the two-pass filter",
       [](Workbench& wb) { return Adjust(wb, SeasonalKind::TwoPass); },
       {true, true, false, false, true, true, TM::Polynomial}},
      {"an adjustment with the triple filter",
       [](Workbench& wb) { return Adjust(wb, SeasonalKind::Triple); },
       {true, true, false, false, true, true, TM::Polynomial}},
      {"an adjustment with the smoothing filter (a cycle)",
       [](Workbench& wb) { return Adjust(wb, SeasonalKind::Smoothing); },
       {true, true, false, true, true, true, TM::Polynomial}},
      {"brixold's adjustment of the data about their mean",
       [](Workbench& wb) { return Adjust(wb, SeasonalKind::Basic, {.AboutTheMean = true}); },
       {true, true, false, false, true, true, TM::Polynomial}},
      {"a stop-band filter", [](Workbench& wb) { return ApplyStopBandFilter(wb, StopBands(wb)); },
       {true, true, false, false, true, true, TM::Polynomial}},
      {"the gain of a stop-band filter alone",
       [](Workbench& wb) {
         StopBandSettings gain = StopBands(wb);
         gain.Adjust = false;
         return ApplyStopBandFilter(wb, gain);
       },
       {true, true, false, false, true, true, TM::Polynomial}},
      {"a lowpass cycle", [](Workbench& wb) { return ApplyLowpassFilter(wb, IdealLowpass20()); },
       {true, false, true, true, false, false, TM::Lowpass}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    Read(b.wb);
    ASSERT_TRUE(Polynomial(b.wb));
    ASSERT_TRUE(Adjust(b.wb));
    b.wb.FilterSpec.Zeta = 2;
    ASSERT_TRUE(c.operation(b.wb));
    const Flags f = FlagsOf(b.wb);
    EXPECT_EQ(f.data, c.after.data);
    EXPECT_EQ(f.poly, c.after.poly);
    EXPECT_EQ(f.trendCycle, c.after.trendCycle);
    EXPECT_EQ(f.cycle, c.after.cycle);
    EXPECT_EQ(f.seasonal, c.after.seasonal);
    EXPECT_EQ(f.adjusted, c.after.adjusted);
    EXPECT_EQ(f.trend, c.after.trend);
  }
}

TEST(Model, TheSaveListOffersWhatIsCurrentAfterEachRoad) {
  Bench b;
  Workbench& wb = b.wb;
  Read(wb);
  EXPECT_EQ(SaveItems(wb), (std::vector<std::string>{"d. Save the Data"}));

  ASSERT_TRUE(Polynomial(wb));
  ASSERT_TRUE(Adjust(wb));
  EXPECT_EQ(SaveItems(wb), (std::vector<std::string>{
                               "d. Save the Data", "s. Save the Seasonal Component",
                               "r. Save the Polynomial Residuals",
                               "a. Save the Seasonally-Adjusted Data",
                               "p. Save the Polynomial Trend"}));

  // Detrended again: the components of the earlier residuals are stale.
  ASSERT_TRUE(LowpassTrend(wb, HodrickPrescott));
  EXPECT_EQ(SaveItems(wb), (std::vector<std::string>{
                               "d. Save the Data", "t. Save the Trend-Cycle",
                               "w. Save the Hodrick-Prescott Residuals"}));

  // Adjusted: the trend kept through the adjustment and its residuals stay on offer.
  ASSERT_TRUE(Adjust(wb));
  const std::vector<std::string> adjusted = {
      "d. Save the Data", "s. Save the Seasonal Component",
      "a. Save the Seasonally-Adjusted Data", "h. Save the Hodrick-Prescott Trend",
      "w. Save the Hodrick-Prescott Residuals"};
  EXPECT_EQ(SaveItems(wb), adjusted);

  // A refusal in the middle changes nothing at all.
  const WorkbenchState before = wb;
  SeasonalFilterSettings refused = FilterOf(wb, SeasonalKind::Basic);
  refused.Rho = 2;
  EXPECT_FALSE(DesignSeasonalFilter(wb, refused));
  EXPECT_TRUE(wb == before);
  EXPECT_EQ(SaveItems(wb), adjusted);

  ASSERT_TRUE(LowpassTrend(wb, Butterworth));
  ASSERT_TRUE(Adjust(wb));
  EXPECT_EQ(SaveItems(wb).back(), "w. Save the Butterworth Residuals");

  // A quarterly series read: nothing of the monthly one is offered, and the monthly filter goes.
  Read(wb, 40, Quarterly);
  EXPECT_EQ(SaveItems(wb), (std::vector<std::string>{"d. Save the Data"}));
  EXPECT_EQ(wb.FilterSpec.Seasonality, Frequency{});
}

TEST(Model, AReadCommitsItsFlagsAndAFailedReadKeepsTheWholeState) {
  Bench b;
  b.host.fileNames.push_back(std::string(WB_TEST_DATA) + "/heading_univariate.txt");
  ASSERT_TRUE(ReadDataFile(b.wb));
  EXPECT_TRUE(b.wb.ThereIsData && b.wb.EnoughData && b.wb.DataAreTrended);
  ASSERT_TRUE(Polynomial(b.wb, 1));
  const WorkbenchState before = b.wb;
  b.host.fileNames.push_back(std::string(WB_TEST_DATA) + "/bad_token.txt");
  EXPECT_FALSE(ReadDataFile(b.wb));
  EXPECT_EQ(b.host.Texts(HostCall::ReportError).size(), 1u);
  EXPECT_TRUE(b.wb == before);
}

TEST(Model, AReadOfAnotherFrequencyMakesBrixoldAskForANewFilter) {
  struct Case {
    Frequency frequency;
    bool filterKept;
  } cases[] = {{Monthly, true}, {Quarterly, false}};
  for (const Case& c : cases) {
    Bench b;
    ConsoleProgress console;
    CommitReadData(console, b.wb, MonthlySeries(120));
    CommitDataFrequency(console, b.wb, Monthly);
    CommitSeasonality(console, b.wb, Monthly);
    CommitFilterDesign(console, b.wb);
    ASSERT_FALSE(console.NoFilterSpec);
    CommitReadData(console, b.wb, MonthlySeries(48, c.frequency));
    CommitDataFrequency(console, b.wb, c.frequency);
    EXPECT_EQ(console.NoFilterSpec, !c.filterKept) << c.frequency;
  }
}

// brixold asks for the seasonality before the filter: another seasonality than the one of
// the filter designed drops the filter, which would otherwise run with the wrong period.
TEST(Model, AnotherSeasonalityInBrixoldDropsTheFilter) {
  for (Frequency seasonality : {Monthly, Quarterly}) {
    Bench b;
    ConsoleProgress console;
    CommitReadData(console, b.wb, MonthlySeries(120));
    CommitDataFrequency(console, b.wb, Monthly);
    ASSERT_TRUE(Polynomial(b.wb));
    CommitSeasonality(console, b.wb, Monthly);
    b.wb.ScreenBox.X2 = 400;
    ASSERT_TRUE(DesignSeasonalFilter(b.wb, FilterOf(b.wb, SeasonalKind::Basic)));
    CommitFilterDesign(console, b.wb);
    CommitSeasonality(console, b.wb, seasonality);
    const bool kept = seasonality == Monthly;
    EXPECT_EQ(console.NoFilterSpec, !kept);
    const Status adjusted = AdjustSeasonally(b.wb, {.AddToTheTrend = true});
    EXPECT_EQ(adjusted.ok(), kept);
    if (!kept) {
      EXPECT_EQ(adjusted.Refusal(), "First, you must specify the filter");
    }
  }
}

TEST(Model, ARefusedOperationLeavesTheWholeStateAsItWas) {
  struct Case {
    const char* what;
    std::function<void(Workbench&)> spoil;
    std::function<Status(Workbench&)> operation;
    const char* sentence = nullptr;  // the refusal's own words, where they matter here
  };
  // A design with one setting spoiled.
  const auto design = [](SeasonalKind kind, auto spoil) {
    return [kind, spoil](Workbench& wb) {
      SeasonalFilterSettings settings = FilterOf(wb, kind);
      spoil(settings);
      return DesignSeasonalFilter(wb, settings);
    };
  };
  const auto stopBand = [](auto spoil) {
    return [spoil](Workbench& wb) {
      StopBandSettings settings = StopBands(wb);
      spoil(settings);
      return ApplyStopBandFilter(wb, settings);
    };
  };
  const auto lowpass = [](auto spoil) {
    return [spoil](Workbench& wb) {
      LowpassSettings settings = IdealLowpass20();
      spoil(settings);
      return ApplyLowpassFilter(wb, settings);
    };
  };
  using SFS = SeasonalFilterSettings;
  const Case cases[] = {
      {"differences of one point", [](Workbench& wb) { Read(wb, 1); },
       [](Workbench& wb) { return TakeDifferences(wb); }},
      {"anti-logarithms that overflow", [](Workbench& wb) { wb.DataVector[3] = 1000; },
       [](Workbench& wb) { return TakeAntilogarithms(wb); }},
      {"deleting every point", [](Workbench&) {},
       [](Workbench& wb) { return DeleteData(wb, {100, 20}); }},
      {"a polynomial of too high a degree", [](Workbench& wb) { Read(wb, 5); },
       [](Workbench& wb) { return Polynomial(wb, 12); }},
      {"a Butterworth filter of order 0", [](Workbench&) {},
       [](Workbench& wb) { return FitButterworthTrend(wb, {0, 17}); }},
      {"a seasonal filter for annual data", [](Workbench&) {},
       design(SeasonalKind::Basic, [](SFS& s) { s.Seasonality = Annual; }),
       "The seasonal filters are designed for monthly or quarterly data only."},
      {"a pole parameter beyond 1", [](Workbench&) {},
       design(SeasonalKind::Basic, [](SFS& s) { s.Rho = 1.01; }),
       "The pole parameter must lie in the interval (0.0, 1.0)"},
      {"a smoothing parameter below 0", [](Workbench&) {},
       design(SeasonalKind::TwoPass, [](SFS& s) { s.Lambda = -0.1; }),
       "The smoothing parameter must lie in the interval (0.0, 1.0)"},
      {"a triple filter's pole parameter", [](Workbench&) {},
       design(SeasonalKind::Triple, [](SFS& s) { s.Rho = NAN; }),
       "The pole parameter must be in the interval (0.0, 1.0)"},
      {"a two-pass offset of 4.5 degrees", [](Workbench&) {},
       design(SeasonalKind::TwoPass, [](SFS& s) { s.Zeta = 4.5; }),
       "The offset must be no more that 4 degrees"},
      {"a triple offset past the next seasonal frequency", [](Workbench&) {},
       design(SeasonalKind::Triple, [](SFS& s) { s.OffsetsBelow[5] = 16; }),
       "An offset must lie from 0 to 15 degrees, short of the next seasonal frequency."},
      {"a binomial span of 2", [](Workbench&) {},
       design(SeasonalKind::Smoothing, [](SFS& s) { s.Span = 2; }),
       "The span of the Binomial filter, which must be an odd number from 3 to 23"},
      {"a mu average of span 3", [](Workbench&) {},
       design(SeasonalKind::Smoothing,
              [](SFS& s) {
                s.Average = SmoothingAverage::Mu;
                s.Span = 3;
              }),
       "The span of the smoothing filter must be 2 or 4."},
      {"a design with no room for its gain", [](Workbench& wb) { wb.ScreenBox.X2 = wb.ScreenBox.X1; },
       design(SeasonalKind::Basic, [](SFS&) {})},
      {"an adjustment with no filter designed",
       [](Workbench& wb) { Read(wb, 120, Quarterly); },
       [](Workbench& wb) { return AdjustSeasonally(wb, {}); }, "First, you must specify the filter"},
      {"an adjustment of too short a series", [](Workbench& wb) { wb.DataBox.NoPunct = 3; },
       [](Workbench& wb) { return AdjustSeasonally(wb, {.AddToTheTrend = true}); }},
      {"an extension of no points", [](Workbench&) {},
       [](Workbench& wb) { return ExtendTheResiduals(wb, {ExtensionSettings::Tapered, 0}); }},
      {"an ideal lowpass cut-off of 0", [](Workbench&) {},
       lowpass([](LowpassSettings& s) { s.Cutoff = 0; }),
       "The cut-off point must lie in the interval (0, 180]"},
      {"a sigmoid lowpass band upside down", [](Workbench&) {},
       lowpass([](LowpassSettings& s) {
         s.Family = LowpassFamily::Sigmoid;
         s.LowerBound = 40;
         s.UpperBound = 20;
       }),
       "The lower bound must lie below the upperbound"},
      {"a sigmoid lowpass power of 7", [](Workbench&) {},
       lowpass([](LowpassSettings& s) {
         s.Family = LowpassFamily::Sigmoid;
         s.LowerBound = 20;
         s.UpperBound = 40;
         s.Power = 7;
       }),
       "The power parameter must be an integer in the inte;rval [1, 6]"},
      {"a second lowpass cycle",
       [](Workbench& wb) { ASSERT_TRUE(ApplyLowpassFilter(wb, IdealLowpass20())); },
       lowpass([](LowpassSettings&) {}), "You have already extracted the cycle"},
      {"a stop-band filter without a profile", [](Workbench&) {},
       stopBand([](StopBandSettings& s) { s.Profile = {}; }), "A filter profile must be chosen"},
      {"a stop band 200 degrees wide", [](Workbench&) {},
       stopBand([](StopBandSettings& s) {
         s.DefaultWidths = false;
         s.Widths[2].UpperStop = 200;
       }),
       "The width of a band must be a whole number of degrees from 0 to 180"},
      {"a cosine profile truncated to nothing", [](Workbench&) {},
       stopBand([](StopBandSettings& s) {
         s.Profile = UpperHalfCosine;
         s.Truncation = 0;
       }),
       "The truncation parameter must be an number in the interval [0.25, 1.0]"},
      {"a stop-band filter of residuals shorter than the data",
       [](Workbench& wb) { wb.ResidueBox.NoPunct = 100; },
       stopBand([](StopBandSettings&) {}),
       "The detrended data are shorter than the data: detrend them again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    Read(b.wb);
    ASSERT_TRUE(Polynomial(b.wb));
    ASSERT_TRUE(Adjust(b.wb));
    c.spoil(b.wb);
    const WorkbenchState before = b.wb;
    const Status refused = c.operation(b.wb);
    EXPECT_FALSE(refused);
    if (c.sentence) {
      EXPECT_EQ(refused.Refusal(), c.sentence);
    }
    EXPECT_TRUE(b.wb == before);
  }
}

// One table for each operation's checks: each refusal gives its sentence and leaves the whole
// state as it was. The sentences are the ones both programs show.
struct Refusal {
  const char* what;
  std::function<Status(Workbench&)> operation;
  std::string sentence;  // a sentence ending in "..." is matched by its start
  std::function<void(Workbench&)> spoil = [](Workbench&) {};  // the state refused
};

void ExpectRefusals(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    Read(b.wb);
    ASSERT_TRUE(Polynomial(b.wb));
    ASSERT_TRUE(Adjust(b.wb));
    c.spoil(b.wb);
    b.host.calls.clear();
    const WorkbenchState before = b.wb;
    const Status s = c.operation(b.wb);
    EXPECT_FALSE(s);
    if (c.sentence.ends_with("..."))
      EXPECT_TRUE(s.Refusal().starts_with(c.sentence.substr(0, c.sentence.size() - 3)))
          << s.Refusal();
    else
      EXPECT_EQ(s.Refusal(), c.sentence);
    EXPECT_TRUE(b.wb == before);
    EXPECT_TRUE(b.host.calls.empty());  // an operation shows nothing of its own
  }
}

// A series of n points in place of the one read.
std::function<void(Workbench&)> Points(LongInt n) {
  return [n](Workbench& wb) {
    const SeriesValue series = MonthlySeries(n);
    wb.DataBox = series.Box;
    wb.DataVector = series.Vector;
  };
}

PolynomialSettings Weighted(WeightFunction f, Real min, Real max, Real middle, LongInt degree = 1) {
  PolynomialSettings s;
  s.Degree = degree;
  s.Weights = f;
  s.MinWeight = min;
  s.MaxWeight = max;
  s.MiddlePercent = middle;
  return s;
}

TEST(Refusals, PolynomialTrend) {
  using WF = WeightFunction;
  ExpectRefusals({
      {"degree 1000", [](Workbench& wb) { return Polynomial(wb, 1000); },
       "The degree of the polynomial must lie between 0 and ..."},
      {"as many coefficients as points", [](Workbench& wb) { return Polynomial(wb, 5); },
       "The degree of the polynomial must be less than the number of data points.", Points(5)},
      {"minimum above maximum",
       [](Workbench& wb) { return FitPolynomialTrend(wb, Weighted(WF::Quadratic, 3, 2, 0)); },
       "The maximum weight cannot be less than the minimum!"},
      {"a middle of 100 percent",
       [](Workbench& wb) { return FitPolynomialTrend(wb, Weighted(WF::CosineBell, 1, 5, 100)); },
       "The middle range of minimum weights must be less than 100 percent of the sample."},
      {"a quadratic profile on one point",
       [](Workbench& wb) { return FitPolynomialTrend(wb, Weighted(WF::Quadratic, 1, 5, 0, 0)); },
       "The sample is too short for this weighting function.", Points(1)},
      {"weights that are all zero",
       [](Workbench& wb) { return FitPolynomialTrend(wb, Weighted(WF::Quadratic, 0, 0, 0)); },
       "All of the weights are zero, so no polynomial can be fitted."},
  });
}

TEST(Refusals, ButterworthTrend) {
  ExpectRefusals({
      {"order 0", [](Workbench& wb) { return FitButterworthTrend(wb, {0, 30}); },
       "The order of a Butterworth filter must be a whole number from 1 to 15; order 0 gives no "
       "filter."},
      {"order 16", [](Workbench& wb) { return FitButterworthTrend(wb, {16, 30}); },
       "The order of a Butterworth filter must be a whole number from 1 to 15; order 16 gives "
       "no filter."},
      {"cut-off 0", [](Workbench& wb) { return FitButterworthTrend(wb, {4, 0}); },
       "The cut-off frequency of a Butterworth filter must lie above 0 and at most 180 degrees."},
      {"cut-off 181", [](Workbench& wb) { return FitButterworthTrend(wb, {4, 181}); },
       "The cut-off frequency of a Butterworth filter must lie above 0 and at most 180 degrees."},
      {"too sharp for order 8", [](Workbench& wb) { return FitButterworthTrend(wb, {8, 2}); },
       "For a Butterworth filter of order 8 the cut-off value must be at least ..."},
      {"two points", [](Workbench& wb) { return FitButterworthTrend(wb, {4, 30}); },
       "A trend filter needs a series of at least 3 ...", Points(2)},
      {"its gain over a frame of no width",
       [](Workbench& wb) { return PlotButterworthGain(wb, {4, 30}); }, "...",
       [](Workbench& wb) { wb.ScreenBox.X2 = wb.ScreenBox.X1; }},
  });
}

TEST(Refusals, HodrickPrescottTrend) {
  const std::string range = "The value must be greater than 0 and no greater than 20,000";
  ExpectRefusals({
      {"0", [](Workbench& wb) { return FitHodrickPrescottTrend(wb, {0}); }, range},
      {"20001", [](Workbench& wb) { return FitHodrickPrescottTrend(wb, {20001}); }, range},
      {"not a number",
       [](Workbench& wb) { return FitHodrickPrescottTrend(wb, {std::nan("")}); }, range},
      {"two points", [](Workbench& wb) { return FitHodrickPrescottTrend(wb, {1600}); },
       "A trend filter needs a series of at least 3 ...", Points(2)},
  });
}

TEST(Refusals, VariableSmoothing) {
  auto with = [](std::function<void(SmoothingSettings&)> change) {
    return [change](Workbench& wb) {
      SmoothingSettings s = Smoothing();
      change(s);
      return FitSmoothedTrend(wb, s);
    };
  };
  ExpectRefusals({
      {"no regular value", with([](SmoothingSettings& s) { s.Lambda[0] = -10; }),
       "You must select a value for the regular smoothing parameter."},
      {"no profile", with([](SmoothingSettings& s) { s.Profile = {}; }),
       "You must select a Smoothing Profile"},
      {"a width beyond a quarter of the data", with([](SmoothingSettings& s) { s.Width[1] = 31; }),
       "The width of the first band is excessive. It exceeds half the span of the data."},
      {"overlapping bands",
       with([](SmoothingSettings& s) {
         s.Centre[2] = 66;
         s.Width[2] = 4;
         s.Lambda[2] = 1;
       }),
       " The first band overlaps with the second band"},
      {"every sentence at once, one a line",
       with([](SmoothingSettings& s) {
         s.Centre[3] = 200;
         s.Width[3] = 2;
         s.Profile = {};
       }),
       "The centre of the third band is beyond the limit of the data.\r"
       "The lower bound of the third interval falls beyond the limits of the data\r"
       "The upper bound of the third interval falls beyond the limits of the data\r"
       "You must select a Smoothing Profile"},
      {"a regular value of 0 taken with a yes",
       with([](SmoothingSettings& s) {
         s.Lambda[0] = 0;
         s.ProceedWithDoubtfulValues = true;
       }),
       "The regular smoothing parameter must be greater than zero."},
      // A doubtful value without the user's yes: the step declines with nothing to say.
      {"a break value of 20 unanswered", with([](SmoothingSettings& s) { s.Lambda[1] = 20; }), ""},
  });
}

TEST(Refusals, Transforms) {
  using TS = TransformSettings;
  ExpectRefusals({
      {"a second mean adjustment", [](Workbench& wb) { return TransformData(wb, {TS::SubtractMean}); },
       "you have already mean-adjusted the data", [](Workbench& wb) { wb.MeanAdjustedData = true; }},
      {"third differences", [](Workbench& wb) { return TransformData(wb, {TS::Differences, true}); },
       "You have already taken second differences of the data",
       [](Workbench& wb) { wb.DataBox.DiffOrder = 2; }},
      {"second differences without a yes",
       [](Workbench& wb) { return TransformData(wb, {TS::Differences, false}); }, "",
       [](Workbench& wb) { wb.DataBox.DiffOrder = 1; }},
      {"differences of one point", [](Workbench& wb) { return TransformData(wb, {TS::Differences}); },
       "There are too few data points to take differences.", Points(1)},
      {"a second set of logarithms", [](Workbench& wb) { return TransformData(wb, {TS::Logarithms}); },
       "You have already taken logarithms of the data", [](Workbench& wb) { wb.LogsTaken = true; }},
      {"anti-logarithms that overflow",
       [](Workbench& wb) { return TransformData(wb, {TS::Antilogarithms}); },
       "The data are too large for their anti-logarithms to be taken. The data are unchanged.",
       [](Workbench& wb) { wb.DataVector[3] = 1000; }},
  });
}

TEST(Refusals, SegmentsDeletionAndExtension) {
  const std::string tooShort =
      "The minimum length of a data segment is 50 points. Please respecify the length.";
  ExpectRefusals({
      {"no segments", [](Workbench& wb) { return PlotSegments(wb, {false, 0, false}); }, tooShort},
      {"three segments of 40", [](Workbench& wb) { return PlotSegments(wb, {false, 3, false}); },
       tooShort},
      {"a length of 49", [](Workbench& wb) { return PlotSegments(wb, {true, 49, false}); }, tooShort},
      {"residuals that are not there", [](Workbench& wb) { return PlotSegments(wb, {false, 2, true}); },
       "There are no residual deviations to segment.",
       [](Workbench& wb) { wb.WeHavePolyResiduals = false; }},
      {"a negative count", [](Workbench& wb) { return DeleteData(wb, {-1, 0}); },
       "The number of points to delete cannot be negative."},
      {"every point", [](Workbench& wb) { return DeleteData(wb, {60, 60}); },
       "You are proposing to delete more than the available number of points. Please respecify"},
      {"an extension of no points",
       [](Workbench& wb) { return ExtendTheResiduals(wb, {ExtensionSettings::Tapered, 0}); },
       "..."},
      {"tapered extensions beyond a quarter of the data",
       [](Workbench& wb) { return ExtendTheResiduals(wb, {ExtensionSettings::Tapered, 31}); },
       "The length of each extension should not exceed a quarter of the length of the original "
       "data"},
      {"a morph beyond half the data",
       [](Workbench& wb) { return ExtendTheResiduals(wb, {ExtensionSettings::Morphed, 61}); },
       "The length of the extension should not exceed half the length of the original data"},
  });
}

// The length of an extension as the user gives it: a percentage of the data at each end, or
// for the morph of monthly and quarterly data a number of years.
TEST(Refusals, ExtensionLengths) {
  const std::string quarter =
      "The length of each extension should not exceed a quarter of the length of the original "
      "data";
  const std::string half =
      "The length of the extension should not exceed half the length of the original data";
  struct Case {
    Frequency frequency;
    ExtensionSettings::Kind kind;
    LongInt length;
    LongInt points;  // -1: refused
    std::string sentence;
  };
  const Case cases[] = {
      {Monthly, ExtensionSettings::Tapered, 25, 30, ""},
      {Monthly, ExtensionSettings::Tapered, 26, -1, quarter},
      {Monthly, ExtensionSettings::Morphed, 5, 60, ""},   // years
      {Monthly, ExtensionSettings::Morphed, 6, -1, half},
      {Quarterly, ExtensionSettings::Morphed, 15, 60, ""},
      {Annual, ExtensionSettings::Morphed, 50, 60, ""},   // percent
      {Annual, ExtensionSettings::Morphed, 51, -1, half},
      {Annual, ExtensionSettings::Tapered, 2147483647, -1, quarter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frequency << " " << c.kind << " " << c.length);
    Bench b;
    Read(b.wb, 120, c.frequency);
    ExtensionSettings settings{ExtensionSettings::Tapered, -5};
    const Status s = ExtensionOfLength(b.wb, c.kind, c.length, settings);
    EXPECT_EQ(s.ok(), c.points >= 0);
    EXPECT_EQ(s.Refusal(), c.sentence);
    if (c.points >= 0) {
      EXPECT_EQ(settings.kind, c.kind);
      EXPECT_EQ(settings.ExtraPoints, c.points);
    } else {
      EXPECT_EQ(settings.ExtraPoints, -5);
    }
  }
}

// kestran's boxes word the same rules by their ranges.
TEST(Refusals, TheEntriesOfKestransBoxes) {
  struct Case {
    Status status;
    bool ok;
    const char* sentence;
  };
  const char* degree = "You must enter an integer number from 1 to 15";
  const char* cutoff = "The cut-off value must be between 0 and 180";
  const char* order = "The order must be between 1 and 15";
  const Case cases[] = {
      {CheckPolynomialDegree(0), false, degree},   {CheckPolynomialDegree(1), true, ""},
      {CheckPolynomialDegree(15), true, ""},       {CheckPolynomialDegree(16), false, degree},
      {CheckButterworthCutoff(0), false, cutoff},  {CheckButterworthCutoff(0.01), true, ""},
      {CheckButterworthCutoff(180), true, ""},     {CheckButterworthCutoff(180.5), false, cutoff},
      {CheckButterworthOrder(0), false, order},    {CheckButterworthOrder(15), true, ""},
      {CheckButterworthOrder(16), false, order},
      {CheckMinimumWeight(0.99), false, "The minumum weight must be no less than unity"},
      {CheckMaximumWeight(0.5), false, "The maximum weight must be no less than unity"},
      {CheckMaximumWeight(1), true, ""},
      {CheckMiddleSegment(80), true, ""},
      {CheckMiddleSegment(80.5), false, "The percentage of the segment must be  the range (0, 80)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status.ok(), c.ok) << c.sentence;
    EXPECT_EQ(c.status.Refusal(), c.sentence);
  }
}

// What an operation records beside its results, for the figures and the later steps.
TEST(Model, OperationsRecordTheirSettings) {
  Bench b;
  Workbench& wb = b.wb;
  Read(wb);
  ASSERT_TRUE(FitButterworthTrend(wb, {6, 25}));
  EXPECT_EQ(wb.FilterSpec.FilterFamily, Butterworth);
  EXPECT_EQ(wb.FilterSpec.FilterOrder, 6);
  EXPECT_EQ(wb.FilterSpec.Cutoff, 25);
  ASSERT_TRUE(FitHodrickPrescottTrend(wb, {14400}));
  EXPECT_EQ(wb.FilterSpec.FilterFamily, HodrickPrescott);
  EXPECT_EQ(wb.FilterSpec.SmoothingParameter, 14400);

  // The break value 0 is taken as 0.001; the questions are asked of doubtful values only, and
  // a yes lets the step go on.
  SmoothingSettings s = Smoothing();
  EXPECT_TRUE(SmoothingQuestionsFor(wb, s).empty());
  ASSERT_TRUE(FitSmoothedTrend(wb, s));
  EXPECT_EQ(wb.SmoothLambda[1], 0.001);
  EXPECT_EQ(wb.SBandCentre[1], 60);
  EXPECT_EQ(wb.SProfile, Bell);
  s.Lambda[0] = 100;
  EXPECT_EQ(SmoothingQuestionsFor(wb, s),
            std::vector<std::string>{"For Monthly data, the regular smoothing parameter should be "
                                     "no less than 1600. Do you wish to  proceed?"});
  s.ProceedWithDoubtfulValues = true;
  ASSERT_TRUE(FitSmoothedTrend(wb, s));
  EXPECT_EQ(wb.SmoothLambda[0], 100);

  // The transforms rename the data after themselves.
  wb.DataName = wb.NameStore = "sales";
  ASSERT_TRUE(TransformData(wb, {TransformSettings::Differences}));
  EXPECT_EQ(wb.DataName, "the first differences of sales");
  EXPECT_FALSE(SecondDifferencesQuestion(wb).empty());
  ASSERT_TRUE(TransformData(wb, {TransformSettings::Differences, true}));
  EXPECT_EQ(wb.DataName, "the second differences of sales");
  EXPECT_EQ(wb.DataBox.DiffOrder, 2);

  // Segments are recorded with the data.
  ASSERT_TRUE(PlotSegments(wb, {true, 50, false}));
  EXPECT_EQ(wb.DataBox.SegLength, 50);
  EXPECT_EQ(wb.DataBox.NumbOfSegs, 2);
}

}  // namespace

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

namespace {

// A trended monthly series with a seasonal pattern.
SeriesValue MonthlySeries(LongInt n, LongInt frequency = Monthly) {
  SeriesValue s;
  for (LongInt t = 0; t < n; ++t)
    s.Vector[t] = 100 + 0.8 * t + 5 * std::sin(2 * std::numbers::pi * t / 12) + (t % 3);
  s.Box.NoPunct = n;
  s.Box.DataFrequency = frequency;
  MakeDataBox(s.Box, s.Vector);
  s.Box.SlopeDegrees = 30;
  return s;
}

void Read(Workbench& wb, LongInt n = 120, LongInt frequency = Monthly) {
  CommitReadData(wb, MonthlySeries(n, frequency));
  CommitDataFrequency(wb, frequency);
}

// A fit of the degree in PolyParas with equal weights.
Status Fit(Workbench& wb) {
  LongVector weights;
  for (LongInt t = 0; t < wb.DataBox.NoPunct; ++t) weights[t] = 1;
  return MakePolynomialTrend(wb, weights);
}

Status Polynomial(Workbench& wb, LongInt degree = 2) {
  wb.PolyParas.PolyDegree = degree;
  return Fit(wb);
}

Status LowpassTrend(Workbench& wb, LongInt family) {
  FilterRecord spec = wb.FilterSpec;
  spec.FilterFamily = family;
  spec.FilterType = Lowpass;
  spec.FilterOrder = 6;
  spec.Cutoff = 20;  // degrees
  spec.SmoothingParameter = 1600;
  return MakeTrendFilterTrend(wb, spec);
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

std::vector<std::string> SaveItems(Workbench& wb) {
  std::vector<std::string> items;
  for (const MenuEntry& e : SaveMenu(wb).entries)
    if (!e.label.empty()) items.push_back(e.label);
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
  EXPECT_EQ(wb.FilterSpec.Seasonality, 0);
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
    LongInt frequency;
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
  for (LongInt seasonality : {Monthly, Quarterly}) {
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
      {"a polynomial of too high a degree",
       [](Workbench& wb) {
         Read(wb, 5);
         wb.PolyParas.PolyDegree = 12;
       },
       [](Workbench& wb) { return Fit(wb); }},
      {"a Butterworth filter of order 0", [](Workbench&) {},
       [](Workbench& wb) {
         FilterRecord spec = wb.FilterSpec;
         spec.FilterFamily = Butterworth;
         spec.FilterOrder = 0;
         spec.Cutoff = 0.3;
         return MakeTrendFilterTrend(wb, spec);
       }},
      {"a seasonal filter for annual data", [](Workbench&) {},
       design(SeasonalKind::Basic, [](SFS& s) { s.Seasonality = 1; }),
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
       stopBand([](StopBandSettings& s) { s.Profile = 0; }), "A filter profile must be chosen"},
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

}  // namespace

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

Status Adjust(Workbench& wb) {
  wb.FilterSpec.Seasonality = wb.DataBox.DataFrequency;
  wb.FilterSpec.Rho = 0.9;
  wb.FilterSpec.Lambda = 0.5;
  wb.ScreenBox.X1 = 0;
  wb.ScreenBox.X2 = 400;
  if (Status s = DesignSeasonalFilter(wb, SeasonalKind::Basic); !s) return s;
  return ApplySeasonalFilter(wb, SeasonalKind::Basic, wb.FilterSpec.Seasonality,
                             wb.DataBox.NoPunct);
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
       [](Workbench& wb) { return DesignSeasonalFilter(wb, SeasonalKind::TwoPass); },
       {true, true, false, false, false, false, TM::Polynomial}},
      {"a seasonal adjustment", [](Workbench& wb) { return Adjust(wb); },
       {true, true, false, false, true, true, TM::Polynomial}},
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
  EXPECT_FALSE(ApplySeasonalFilter(wb, SeasonalKind::Basic, 12, 600));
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

TEST(Model, ARefusedOperationLeavesTheWholeStateAsItWas) {
  struct Case {
    const char* what;
    std::function<void(Workbench&)> spoil;
    std::function<Status(Workbench&)> operation;
  };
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
      {"a seasonal filter for annual data", [](Workbench& wb) { wb.FilterSpec.Seasonality = 1; },
       [](Workbench& wb) { return DesignSeasonalFilter(wb, SeasonalKind::Basic); }},
      {"a seasonal filter over too many points", [](Workbench&) {},
       [](Workbench& wb) { return ApplySeasonalFilter(wb, SeasonalKind::Triple, 12, 600); }},
      {"an extension of no points", [](Workbench&) {},
       [](Workbench& wb) { return ExtendTheResiduals(wb, {ExtensionSettings::Tapered, 0}); }},
      {"a lowpass filter not chosen", [](Workbench& wb) { wb.FilterSpec.FilterFamily = 0; },
       [](Workbench& wb) { return ApplyLowpassFilter(wb); }},
      {"a stop-band filter without a profile", [](Workbench& wb) { wb.FilterSpec.Profile = 0; },
       [](Workbench& wb) { return ApplyStopBandFilter(wb); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    Read(b.wb);
    ASSERT_TRUE(Polynomial(b.wb));
    ASSERT_TRUE(Adjust(b.wb));
    c.spoil(b.wb);
    const WorkbenchState before = b.wb;
    EXPECT_FALSE(c.operation(b.wb));
    EXPECT_TRUE(b.wb == before);
  }
}

}  // namespace

// The time-domain seasonal operations: the design from its settings, and the adjustments of
// brixold's roads. Their refusals are in the model's table (model_test).
#include <gtest/gtest.h>

#include <cmath>

#include "graphs/screen.h"
#include "seasonal/design.h"
#include "steps/timefilter.h"
#include "support/scripted_host.h"
#include "tests/seasonal/filters.h"

using namespace sa::graphs;
using namespace sa::seasonal;
using namespace sa::steps;

namespace {

// Data = a line + residuals, quarterly, with the frame of the default page.
void Ready(Workbench& wb, LongInt T) {
  wb.BoxWidth = 18;
  wb.BoxHeight = 12;
  PageParameters(wb);
  const auto y = seastest::Series(T, Quarterly);
  wb.DataBox.NoPunct = wb.ResidueBox.NoPunct = T;
  wb.DataBox.DataFrequency = Quarterly;
  for (LongInt t = 0; t < T; ++t) {
    wb.ResidueVec[t] = y[static_cast<std::size_t>(t)];
    wb.DataVector[t] = 100 + 0.5 * t + wb.ResidueVec[t];
  }
  wb.FilterSpec = seastest::Params(Quarterly, 0.85, 0.3);
}

}  // namespace

namespace {

// The settings of the quarterly filters of Ready.
SeasonalFilterSettings Quarterly085(SeasonalKind kind) {
  SeasonalFilterSettings settings;
  settings.Kind = kind;
  settings.Seasonality = Quarterly;
  settings.Rho = 0.85;
  settings.Lambda = 0.3;
  return settings;
}

}  // namespace

// brixold's mu average (not binomial) goes through the smoothing kind as its settings give
// it: the basic filter, then the average forwards and backwards.
TEST(SeasonalSequence, SmoothingKindTakesItsOwnMovingAverage) {
  Bench b;
  const LongInt T = 61;
  Ready(b.wb, T);
  SeasonalFilterSettings settings = Quarterly085(SeasonalKind::Smoothing);
  settings.Average = SmoothingAverage::Mu;
  settings.Mu = 0.7;
  settings.Span = 4;
  ASSERT_TRUE(DesignSeasonalFilter(b.wb, settings).ok());
  EXPECT_EQ(b.wb.SmoothingDegree, 4);
  ASSERT_TRUE(AdjustSeasonally(b.wb, {}).ok());

  SeasVector mu;
  LongInt Q = 0;
  ASSERT_TRUE(MuSmoothingWeights(0.7, 4, mu, Q).ok());
  const auto d = seastest::Basic(b.wb.FilterSpec);
  seastest::Dense y(static_cast<std::size_t>(T));
  for (LongInt t = 0; t < T; ++t) y[t] = b.wb.ResidueVec[t];
  const auto x = seastest::DensePass(seastest::DensePass(y, d.SigmaVec, 3, &d.Phi), mu, Q, nullptr);
  for (LongInt t = 0; t < T; ++t) {
    ASSERT_NEAR(b.wb.CycleVec[t], x[t], 1e-9 * 20) << t;
    ASSERT_NEAR(b.wb.SeasonVec[t], y[t] - x[t], 1e-9 * 20) << t;
    ASSERT_NEAR(b.wb.AdjustedVec[t], b.wb.DataVector[t] - (y[t] - x[t]), 1e-9 * 100) << t;
  }
  EXPECT_EQ(b.wb.CycleBox.NoPunct, T);
  EXPECT_TRUE(b.wb.WeHaveACycle && b.wb.WeHaveSeasonalComponent &&
              b.wb.WeHaveSeasonallyAdjustedData);
}

// The settings are what the design records: its parameters in FilterSpec and the triple
// offsets in ZetaSup/ZetaSub (below as negatives), whatever the Workbench held before.
TEST(SeasonalSequence, TheDesignRecordsItsSettings) {
  Bench b;
  Ready(b.wb, 40);
  b.wb.FilterSpec.Rho = 0.1;
  SeasonalFilterSettings settings = Quarterly085(SeasonalKind::Triple);
  settings.OffsetsAbove = {2, 5};
  settings.OffsetsBelow = {4, 0};
  ASSERT_FALSE(b.wb.Offset);
  ASSERT_TRUE(DesignSeasonalFilter(b.wb, settings).ok());
  EXPECT_EQ(b.wb.FilterSpec.Rho, 0.85);
  EXPECT_EQ(b.wb.FilterSpec.Lambda, 0.3);
  EXPECT_EQ(b.wb.FilterSpec.FilterType, TripleFilter);
  EXPECT_EQ(b.wb.SeasonalDesign, TripleFilter);
  EXPECT_TRUE(b.wb.Offset);
  EXPECT_EQ(b.wb.ZetaSup[1], 2);
  EXPECT_EQ(b.wb.ZetaSup[2], 5);
  EXPECT_EQ(b.wb.ZetaSub[1], -4);
  EXPECT_EQ(b.wb.ZetaSub[2], 0);

  // The two-pass design is an offset one too.
  Bench two;
  Ready(two.wb, 40);
  ASSERT_TRUE(DesignSeasonalFilter(two.wb, Quarterly085(SeasonalKind::TwoPass)).ok());
  EXPECT_EQ(two.wb.FilterSpec.FilterType, DoubleFilter);
  EXPECT_TRUE(two.wb.Offset);

  // The binomial span: an even span stands for the odd one above it.
  settings = Quarterly085(SeasonalKind::Smoothing);
  settings.Span = 6;
  ASSERT_TRUE(DesignSeasonalFilter(b.wb, settings).ok());
  EXPECT_EQ(b.wb.FilterSpec.FilterSpan, 7);
  EXPECT_EQ(b.wb.FilterSpec.FilterOrder, 6);
  EXPECT_EQ(b.wb.SmoothingDegree, 3);
}

// brixold's roads with polynomial residuals add the adjusted residuals back to the trend;
// with the smoothing kind, the trend-cycle overwrites them, or (declined) the basic filter's
// decomposition is formed and the cycle stays.
TEST(SeasonalSequence, AdjustedDataAddedBackToTheTrend) {
  const LongInt T = 48;
  for (bool overwrite : {true, false}) {
    SCOPED_TRACE(overwrite);
    Bench b;
    Ready(b.wb, T);
    for (LongInt t = 0; t < T; ++t) b.wb.TrendVector[t] = 100 + 0.5 * t;
    ASSERT_TRUE(DesignSeasonalFilter(b.wb, Quarterly085(SeasonalKind::Smoothing)).ok());
    ASSERT_TRUE(AdjustSeasonally(b.wb, {.AddToTheTrend = true, .OverwriteCycle = overwrite}).ok());
    const LongVector cycle = b.wb.CycleVec;

    Bench basic;
    Ready(basic.wb, T);
    ASSERT_TRUE(DesignSeasonalFilter(basic.wb, Quarterly085(SeasonalKind::Basic)).ok());
    ASSERT_TRUE(AdjustSeasonally(basic.wb, {}).ok());
    for (LongInt t = 0; t < T; ++t) {
      const Real expected = overwrite ? b.wb.TrendVector[t] + cycle[t]
                                      : b.wb.TrendVector[t] + b.wb.ResidueVec[t] - basic.wb.SeasonVec[t];
      ASSERT_NEAR(b.wb.AdjustedVec[t], expected, 1e-9) << t;
      if (!overwrite) {
        ASSERT_EQ(b.wb.SeasonVec[t], basic.wb.SeasonVec[t]) << t;
      }
    }
    EXPECT_TRUE(b.wb.WeHaveACycle);
  }
}

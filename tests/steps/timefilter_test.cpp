// The time-domain seasonal sequence as the console will call it: its own moving average for
// the smoothing kind, and refusals that leave the earlier results in place.
#include <gtest/gtest.h>

#include <cmath>

#include "graphs/screen.h"
#include "steps/timefilter.h"
#include "support/scripted_host.h"
#include "tests/seasonal/filters.h"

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

// A moving average that is not binomial (three equal weights, applied forwards and backwards)
// goes through the smoothing kind as given.
TEST(SeasonalSequence, SmoothingKindTakesItsOwnMovingAverage) {
  Bench b;
  const LongInt T = 61;
  Ready(b.wb, T);
  SeasVector mu;
  for (int j = 0; j <= 2; ++j) mu[j] = 1.0L / 3;
  ASSERT_TRUE(DesignSeasonalFilter(b.wb, SeasonalKind::Smoothing).ok());
  ASSERT_TRUE(ApplySmoothingSeasonalFilter(b.wb, Quarterly, 2, T, mu).ok());

  const auto d = seastest::Basic(b.wb.FilterSpec);
  seastest::Dense y(static_cast<std::size_t>(T));
  for (LongInt t = 0; t < T; ++t) y[t] = b.wb.ResidueVec[t];
  const auto x = seastest::DensePass(seastest::DensePass(y, d.SigmaVec, 3, &d.Phi), mu, 2, nullptr);
  for (LongInt t = 0; t < T; ++t) {
    ASSERT_NEAR(b.wb.CycleVec[t], x[t], 1e-9 * 20) << t;
    ASSERT_NEAR(b.wb.SeasonVec[t], y[t] - x[t], 1e-9 * 20) << t;
    ASSERT_NEAR(b.wb.AdjustedVec[t], b.wb.DataVector[t] - (y[t] - x[t]), 1e-9 * 100) << t;
  }
  EXPECT_EQ(b.wb.CycleBox.NoPunct, T);
  EXPECT_TRUE(b.wb.WeHaveACycle && b.wb.WeHaveSeasonalComponent &&
              b.wb.WeHaveSeasonallyAdjustedData);
}

// Refusals: a period that is not 4 or 12 is refused before any design; a degree beyond the
// design vectors and a series too short leave the components and flags as they were.
TEST(SeasonalSequence, RefusalsChangeNothing) {
  Bench b;
  Ready(b.wb, 40);
  b.wb.FilterSpec.Seasonality = Annual;
  EXPECT_FALSE(DesignSeasonalFilter(b.wb, SeasonalKind::Basic).ok());
  b.wb.FilterSpec.Seasonality = Quarterly;
  ASSERT_TRUE(DesignSeasonalFilter(b.wb, SeasonalKind::Basic).ok());
  ASSERT_TRUE(ApplySeasonalFilter(b.wb, SeasonalKind::Basic, Quarterly, 40).ok());
  const LongVector season = b.wb.SeasonVec, adjusted = b.wb.AdjustedVec;
  b.wb.WeHaveSeasonallyAdjustedData = false;

  SeasVector mu;
  mu[0] = 1;
  EXPECT_FALSE(ApplySmoothingSeasonalFilter(b.wb, Quarterly, 40, 40, mu).ok());
  EXPECT_FALSE(ApplySeasonalFilter(b.wb, SeasonalKind::Basic, Quarterly, 3).ok());
  EXPECT_FALSE(ApplySeasonalFilter(b.wb, SeasonalKind::Smoothing, Quarterly, 40).ok());
  EXPECT_FALSE(b.wb.WeHaveSeasonallyAdjustedData);
  EXPECT_FALSE(b.wb.WeHaveACycle);
  for (LongInt t = 0; t < 40; ++t) {
    EXPECT_EQ(b.wb.SeasonVec[t], season[t]);
    EXPECT_EQ(b.wb.AdjustedVec[t], adjusted[t]);
  }
}

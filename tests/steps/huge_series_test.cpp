// Series whose values come near the largest double: every routine whose sums would
// overflow refuses, and then no series, box or coefficient has changed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "core/databox.h"
#include "core/datafile.h"
#include "steps/freqfilter.h"
#include "freqdomain/stopband.h"
#include "prep/fourier.h"
#include "prep/polyfit.h"
#include "steps/transform.h"
#include "support/scripted_host.h"
#include "trend/smoother.h"
#include "trend/wiener.h"

using namespace sa::core;
using namespace sa::steps;
using namespace sa::freqdomain;
using namespace sa::prep;
using namespace sa::trend;

namespace {

// The longest series the arrays hold, 521 points as in the frequency-filter tests. That gives 261
// Fourier ordinates, from 0 to 260.
constexpr LongInt T = 521;

// The values are copied into std::vector so that the snapshots compare by value.
std::vector<Real> Values(const LongVector& v) {
  return std::vector<Real>(v.Data(), v.Data() + v.Size());
}
std::vector<Real> Values(const FourierVec& v) {
  return std::vector<Real>(v.Data(), v.Data() + v.Size());
}
// These box statistics are compared before and after each run.
auto Stats(const RBox& b) { return std::make_tuple(b.NoPunct, b.YMean, b.YMax, b.YMin, b.YRange); }

// The series, boxes and coefficients a routine may write (the gain curve aside, which the
// stop-band filter draws before it looks at the data).
auto State(const Workbench& wb) {
  // This is a snapshot of everything a refused routine must leave as it was. Comparing two
  // snapshots shows whether anything was written. Alpha[0] and Alpha[4] are the polynomial
  // coefficients that the degree-4 and degree-0 cases could touch.
  return std::make_tuple(
      Values(wb.DataVector), Values(wb.ResidueVec), Values(wb.TrendVector),
      Values(wb.AdjustedVec), Values(wb.SeasonVec), Values(wb.CycleVec), Values(wb.PlotVector),
      Stats(wb.DataBox), Stats(wb.ResidueBox), Stats(wb.TrendBox), Stats(wb.AdjustedBox),
      Stats(wb.SeasonBox), Stats(wb.CycleBox), Stats(wb.PlotBox), Values(wb.LowAlpha),
      Values(wb.LowBeta), Values(wb.MonthAlpha), Values(wb.MonthBeta), wb.WeHaveATrendCycle,
      wb.WeHaveACycle, wb.WeHaveSeasonalComponent, wb.WeHavePolyResiduals,
      wb.PolyParas.Alpha[0], wb.PolyParas.Alpha[4]);
}

// Data, residuals and trend of T points of the given size, alternating in sign when asked.
void Fill(Workbench& wb, Real size, bool alternating) {
  for (LongInt t = 0; t < T; ++t) {
    // With alternating set, the odd points carry -size. This puts the series' power at the top
    // ordinate.
    const Real v = alternating && t % 2 ? -size : size;
    wb.DataVector[t] = wb.ResidueVec[t] = v;
    // The trend and cycle hold -v, so a difference such as data less trend is 2v. With v = 1.5e308
    // that is 3e308, beyond the largest double.
    wb.TrendVector[t] = wb.CycleVec[t] = -v;
  }
  // Every box starts from the data box's length and frequency. The trend and cycle boxes then take
  // their own statistics, and the residual box keeps the data's, since the residuals equal the
  // data.
  wb.DataBox = RBox{};
  wb.DataBox.NoPunct = T;
  wb.DataBox.DataFrequency = Monthly;
  MakeDataBox(wb.DataBox, wb.DataVector);
  wb.ResidueBox = wb.CycleBox = wb.TrendBox = wb.DataBox;
  MakeDataBox(wb.TrendBox, wb.TrendVector);
  MakeDataBox(wb.CycleBox, wb.CycleVec);
  wb.WeHavePolyResiduals = true;
  // A 360-point gain curve is used for the stop-band case.
  wb.ScreenBox.BoxWdt = 360;
  wb.PunctStore = T;
}

using Setup = std::function<void(Workbench&)>;

// Each case holds the name to report, the data size and sign pattern that make it overflow, a
// setup step run after Fill, and the call under test.
struct Case {
  const char* routine;
  Real size;  // of the data that overflow this routine
  bool alternating;
  Setup setup;
  std::function<Status(Workbench&)> run;
};

// Every routine that sums or multiplies data, with data (or coefficients) that overflow it.
std::vector<Case> Cases() {
  const Setup nothing = [](Workbench&) {};
  // 261 ordinates of 1e307 in both alpha and beta sum to about 5e309 at a single point, which
  // overflows a double even though the series values are only 1.
  const Setup hugeCoefficients = [](Workbench& wb) {
    for (LongInt j = 0; j <= T / 2; ++j) wb.LowAlpha[j] = wb.LowBeta[j] = 1e307;
  };
  return {
      {"polynomial trend", 1e300, false,
       [](Workbench& wb) {
         // The weights are uniform, and degree 4 makes the fit raise 1e300 to high powers.
         UniformWgts(wb.SpectraVec, wb.DataBox);  // the weights
         wb.PolyParas.PolyDegree = 4;
       },
       [](Workbench& wb) {
         return MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                              wb.DataVector, wb.TrendVector, wb.ResidueVec, wb.SpectraVec);
       }},
      {"periodogram", 1e300, true, nothing,
       [](Workbench& wb) {
         FourierVec alpha, beta;
         // A refusal from the Fourier step itself is passed on unchanged.
         if (Status s = SlowFourier(wb.DataBox, wb.DataVector, alpha, beta); !s) return s;
         return MakeThePeriodogram(wb.DataBox, wb.PlotBox, wb.PlotVector, alpha, beta);
       }},
      {"Fourier synthesis", 1, false, hugeCoefficients,
       [](Workbench& wb) {
         return FourierSynthesis(wb.CycleBox, wb.CycleVec, wb.LowAlpha, wb.LowBeta);
       }},
      {"band synthesis", 1, false, hugeCoefficients,
       [](Workbench& wb) {
         // The band covers every ordinate from 0 to T / 2 at the base frequency 2π / T.
         return BandpassSynthesis(wb.CycleBox, wb.CycleVec, 2 * std::numbers::pi / T, 0, T / 2,
                                  wb.LowAlpha, wb.LowBeta);
       }},
      {"mean adjustment", 1.5e308, true, [](Workbench& wb) { wb.DataBox.YMean = -1.5e308; },
       [](Workbench& wb) { return SubtractTheMean(wb); }},
      {"differences", 1.5e308, true, nothing, [](Workbench& wb) { return TakeDifferences(wb); }},
      {"difference of series", 1.5e308, false, nothing,
       [](Workbench& wb) {
         // 1.5e308 less -1.5e308 is 3e308, which overflows.
         return SubtractComponent(wb.DataBox, wb.AdjustedBox, wb.DataVector, wb.TrendVector,
                                  wb.AdjustedVec);
       }},
      {"trend-cycle", 1.5e308, false,
       [](Workbench& wb) {
         // A constant polynomial of 1.5e308 plus a cycle of 1.5e308 gives 3e308 at every point.
         wb.PolyParas.PolyDegree = 0;
         wb.PolyParas.Alpha[0] = 1.5e308;
         for (LongInt t = 0; t < T; ++t) wb.CycleVec[t] = 1.5e308;
       },
       [](Workbench& wb) {
         return TrendCycleComponent(wb.DataVector, wb.PolyParas, wb.TrendBox, wb.CycleBox,
                                    wb.ResidueBox, wb.TrendVector, wb.CycleVec, wb.ResidueVec);
       }},
      {"Hodrick-Prescott trend", 1e308, true,
       [](Workbench& wb) { wb.FilterSpec.SmoothingParameter = 1600; },
       [](Workbench& wb) {
         // Alternating 1e308 values have differences of 2e308, which overflows.
         return MakeHPTrend(wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.FilterSpec,
                            wb.DataVector, wb.TrendVector, wb.ResidueVec);
       }},
      {"Butterworth trend", 1e308, true,
       [](Workbench& wb) {
         wb.FilterSpec.FilterOrder = 4;
         wb.FilterSpec.Cutoff = 30;
       },
       [](Workbench& wb) {
         return MakeButterTrend(wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.FilterSpec,
                                wb.DataVector, wb.TrendVector, wb.ResidueVec);
       }},
      {"smoothed trend", 1e308, true, [](Workbench& wb) { wb.SmoothLambda[0] = 1600; },
       [](Workbench& wb) {
         return MakeSmoothVector(wb.SProfile, wb.FilterBand, wb.SmoothLambda, wb.SBandWidth,
                                 wb.SBandCentre, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                                 wb.DataVector, wb.TrendVector, wb.ResidueVec);
       }},
      {"lowpass periodogram", 1e300, true, nothing,
       [](Workbench& wb) { return LowpassPeriodogram(wb); }},
      {"sigmoid lowpass cycle", 1.5e308, false,
       [](Workbench& wb) {
         wb.FilterSpec.FilterFamily = LowSigmoid;
         // Bounds from 170 to 175 degrees pass nearly the whole band.
         wb.FilterSpec.MB = 170;
         wb.FilterSpec.MC = 175;
         wb.FilterSpec.NPower = 3;
       },
       [](Workbench& wb) {
         LowpassSettings settings;
         settings.Family = LowpassFamily::Sigmoid;
         settings.LowerBound = wb.FilterSpec.MB;
         settings.UpperBound = wb.FilterSpec.MC;
         return ApplyLowpassFilter(wb, settings);
       }},
      {"stop-band filter", 1e300, true,
       [](Workbench& wb) {
         wb.FilterSpec.Seasonality = Monthly;
         wb.FilterSpec.Profile = NoTransition;
         // The cleft array is built for monthly NoTransition bands before the filter runs.
         MakeCleftArray(wb.SeaCleft, wb.SeaFreq, wb.FilterSpec);
         wb.MonthStopVisit = true;
         wb.DoSeasonalAdjustment = true;
       },
       [](Workbench& wb) { return ApplyStopBandFilter(wb, StopBandSettingsOf(wb)); }},
  };
}

bool Finite(const LongVector& v) {
  // The loop checks every element up to High(), not just the series' length.
  for (LongInt t = 0; t <= v.High(); ++t)
    if (!std::isfinite(v[t])) return false;
  return true;
}
bool Finite(const RBox& b) {
  // All the box statistics are checked, the bounds included.
  for (const Real x : {b.YMean, b.YMax, b.YMin, b.YRange, b.YUB, b.YLB})
    if (!std::isfinite(x)) return false;
  return true;
}

}  // namespace

TEST(HugeSeries, RoutinesRefuseResultsThatAreNotFinite) {
  for (const Case& c : Cases()) {
    Bench b;
    // Each case runs on a fresh Bench, with the data filled before its setup.
    Fill(b.wb, c.size, c.alternating);
    c.setup(b.wb);
    const auto before = State(b.wb);
    const Status s = c.run(b.wb);
    EXPECT_FALSE(s.ok()) << c.routine;
    // The refusal must say that the result could not be computed.
    EXPECT_NE(s.Refusal().find("could not be computed"), std::string::npos)
        << c.routine << ": " << s.Refusal();
    // A refusal must leave every series, box, coefficient and flag in the snapshot exactly as
    // before.
    EXPECT_TRUE(State(b.wb) == before) << c.routine;
  }
}

// Data as large as the reader takes, and flat or empty data: whatever a routine accepts
// leaves finite numbers only, in every series and box.
TEST(HugeSeries, DataTheReaderTakesGiveFiniteResultsOrARefusal) {
  // Fourteen cases x 3 sizes x 2 sign patterns make 84 runs. A refusal is accepted. A result must
  // be finite in all eight series and boxes, the gain curve included.
  for (const Case& c : Cases())
    for (const Real size : {LargestDataValue, -LargestDataValue, 0.0})
      for (const bool alternating : {false, true}) {
        Bench b;
        Fill(b.wb, size, alternating);
        c.setup(b.wb);
        const Status s = c.run(b.wb);
        if (!s.ok()) continue;
        const Workbench& wb = b.wb;
        for (const LongVector* v : {&wb.DataVector, &wb.ResidueVec, &wb.TrendVector,
                                    &wb.AdjustedVec, &wb.SeasonVec, &wb.CycleVec,
                                    &wb.PlotVector, &wb.SpectraVec})
          EXPECT_TRUE(Finite(*v)) << c.routine << " " << size << " " << alternating;
        for (const RBox* box : {&wb.DataBox, &wb.ResidueBox, &wb.TrendBox, &wb.AdjustedBox,
                                &wb.SeasonBox, &wb.CycleBox, &wb.PlotBox, &wb.SpectraBox})
          EXPECT_TRUE(Finite(*box)) << c.routine << " " << size << " " << alternating;
      }
}

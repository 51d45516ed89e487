// Time per call of the trend filters on a series of 521 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string_view>

#include "bench/silent_host.h"
#include "core/host.h"
#include "core/workbench.h"
#include "trend/smoother.h"
#include "trend/wiener.h"

using namespace sa::core;
using namespace sa::trend;

namespace {

// Builds a monthly series of MaxArray + 1 points that every trend benchmark uses: a level of 100,
// a slope of 0.2 per point, a sine whose step 0.5236 is close to pi/6 so that it repeats about
// every 12 points, and a faster cosine.
struct Fixture {
  SilentHost host;
  Workbench wb{host};
  Fixture() {
    for (int t = 0; t <= MaxArray; ++t)
      wb.DataVector[t] = 100 + 0.2 * t + 5 * std::sin(t * 0.5236) + 2 * std::cos(t * 1.7);
    // NoPunct holds the number of points, so the trend routines read the whole vector.
    wb.DataBox.NoPunct = MaxArray + 1;
    wb.DataBox.DataFrequency = Monthly;
  }
};

// Times a single trend-and-residue call at the smoothing parameter passed as the argument; the
// data are the same on every pass, and the results go to TrendBox, ResidueBox, TrendVector and
// ResidueVec.
void BM_MakeHPTrend(benchmark::State& state) {
  Fixture f;
  f.wb.FilterSpec.SmoothingParameter = static_cast<Real>(state.range(0));
  for (auto _ : state) {
    const Status s = MakeHPTrend(f.wb.DataBox, f.wb.TrendBox, f.wb.ResidueBox,
                                 f.wb.FilterSpec, f.wb.DataVector, f.wb.TrendVector,
                                 f.wb.ResidueVec);
    benchmark::DoNotOptimize(s.ok());
    benchmark::DoNotOptimize(f.wb.TrendVector.Data());
  }
}
// The smoothing parameter: 1600 (quarterly) and 14400 (monthly).
BENCHMARK(BM_MakeHPTrend)->Arg(1600)->Arg(14400)->Unit(benchmark::kMicrosecond);

// Arguments: the order and the cut-off in degrees. Order 8 at 60 degrees is solved in
// double precision, order 15 at 60 and order 8 at 30 in extended, order 8 at 15 and
// order 15 at 25 in quadruple precision.
void BM_MakeButterTrend(benchmark::State& state) {
  Fixture f;
  f.wb.FilterSpec.FilterOrder = static_cast<LongInt>(state.range(0));
  // The second argument is the cut-off in degrees, converted to Real.
  f.wb.FilterSpec.Cutoff = static_cast<Real>(state.range(1));
  for (auto _ : state) {
    const Status s = MakeButterTrend(f.wb.DataBox, f.wb.TrendBox, f.wb.ResidueBox,
                                     f.wb.FilterSpec, f.wb.DataVector, f.wb.TrendVector,
                                     f.wb.ResidueVec);
    benchmark::DoNotOptimize(s.ok());
    benchmark::DoNotOptimize(f.wb.TrendVector.Data());
  }
}
// Each pair is (order, cut-off in degrees); {2, 60} adds a low order to the cases named above.
BENCHMARK(BM_MakeButterTrend)
    ->Args({2, 60})
    ->Args({8, 60})
    ->Args({8, 30})
    ->Args({15, 60})
    ->Args({8, 15})
    ->Args({15, 25})
    ->Unit(benchmark::kMicrosecond);

void BM_MakeSmoothVector(benchmark::State& state) {
  Fixture f;
  auto& wb = f.wb;
  wb.SProfile = Bell;
  wb.FilterBand.Fill(true);
  // Entry 0 is never read: bands 1 to 3 are centred at 100, 260 and 420, each 20 wide.
  const LongInt centres[4] = {0, 100, 260, 420};
  for (LongInt k = 1; k <= 3; ++k) {
    wb.SBandCentre[k] = centres[k];
    wb.SBandWidth[k] = 20;
  }
  for (auto _ : state) {
    // The lambdas are set again on every pass so that each call sees the same values, 14400 at
    // index 0 and 1 at indices 1 to 3; those assignments are counted in the measured time.
    wb.SmoothLambda[0] = 14400;
    wb.SmoothLambda[1] = wb.SmoothLambda[2] = wb.SmoothLambda[3] = 1;
    const Status s = MakeSmoothVector(wb.SProfile, wb.FilterBand, wb.SmoothLambda, wb.SBandWidth,
                                      wb.SBandCentre, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                                      wb.DataVector, wb.TrendVector, wb.ResidueVec);
    benchmark::DoNotOptimize(s.ok());
    benchmark::DoNotOptimize(wb.TrendVector.Data());
  }
}
BENCHMARK(BM_MakeSmoothVector)->Unit(benchmark::kMicrosecond);

}  // namespace

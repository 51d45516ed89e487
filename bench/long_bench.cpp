// Long series: the operations at T = 10,000 and T = 100,000 points of a monthly series (a
// rising co2-like curve with a yearly cycle), each reported in microseconds, and the memory
// one Workbench holds for a series of that length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "bench/silent_host.h"
#include "core/databox.h"
#include "core/workbench.h"
#include "freqdomain/stopband.h"
#include "prep/fourier.h"
#include "prep/polyfit.h"
#include "seasonal/apply.h"
#include "seasonal/design.h"
#include "steps/freqfilter.h"
#include "steps/model.h"
#include "trend/wiener.h"

using namespace sa::core;
using namespace sa::freqdomain;
using namespace sa::prep;
using namespace sa::seasonal;
using namespace sa::steps;
using namespace sa::trend;

namespace {

// The series, stored as a read stores it, with a quadratic trend taken out for the filters
// that work on residuals.
struct LongSeries {
  SilentHost host;
  Workbench wb{host};
  explicit LongSeries(LongInt T) {
    SeriesValue data;
    data.Vector.Resize(T);
    for (LongInt t = 0; t < T; ++t)
      data.Vector[t] = 315 + 0.12 * t / 12 + 0.00001 * t * t / 144 +
                       3 * std::sin(std::numbers::pi * t / 6) +
                       std::cos(std::numbers::pi * t / 3) + 0.3 * std::sin(0.7 * t * t);
    data.Box.NoPunct = T;
    data.Box.DataFrequency = Monthly;
    MakeDataBox(data.Box, data.Vector);
    CommitReadData(wb, data);
    wb.DataBox.DataFrequency = Monthly;
    wb.FilterSpec.Seasonality = Monthly;
    wb.ScreenBox.BoxWdt = 510;
    wb.ScreenBox.X1 = 50;
    wb.ScreenBox.X2 = 560;
  }
  // A polynomial trend of the given degree, its residuals in the Workbench.
  void Detrend(LongInt degree) {
    UniformWgts(wb.SpectraVec, wb.DataBox);
    wb.PolyParas.PolyDegree = degree;
    if (!MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.DataVector,
                       wb.TrendVector, wb.ResidueVec, wb.SpectraVec)
             .ok())
      throw std::runtime_error("no polynomial trend");
    wb.WeHavePolyResiduals = true;
  }
};

void Lengths(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

void BM_LongHodrickPrescott(benchmark::State& state) {
  LongSeries s(static_cast<LongInt>(state.range(0)));
  s.wb.FilterSpec.SmoothingParameter = 14400;
  for (auto _ : state) {
    const Status ok = MakeHPTrend(s.wb.DataBox, s.wb.TrendBox, s.wb.ResidueBox, s.wb.FilterSpec,
                                  s.wb.DataVector, s.wb.TrendVector, s.wb.ResidueVec);
    if (!ok) state.SkipWithError(ok.Refusal().c_str());
    benchmark::DoNotOptimize(s.wb.TrendVector.Data());
  }
}
BENCHMARK(BM_LongHodrickPrescott)->Apply(Lengths);

void BM_LongButterworth(benchmark::State& state) {
  LongSeries s(static_cast<LongInt>(state.range(0)));
  s.wb.FilterSpec.FilterOrder = 8;
  s.wb.FilterSpec.Cutoff = 60;
  for (auto _ : state) {
    const Status ok = MakeButterTrend(s.wb.DataBox, s.wb.TrendBox, s.wb.ResidueBox,
                                      s.wb.FilterSpec, s.wb.DataVector, s.wb.TrendVector,
                                      s.wb.ResidueVec);
    if (!ok) state.SkipWithError(ok.Refusal().c_str());
    benchmark::DoNotOptimize(s.wb.TrendVector.Data());
  }
}
BENCHMARK(BM_LongButterworth)->Apply(Lengths);

void BM_LongPolynomial15(benchmark::State& state) {
  LongSeries s(static_cast<LongInt>(state.range(0)));
  for (auto _ : state) {
    s.Detrend(15);
    benchmark::DoNotOptimize(s.wb.TrendVector.Data());
  }
}
BENCHMARK(BM_LongPolynomial15)->Apply(Lengths);

void BM_LongPeriodogram(benchmark::State& state) {
  LongSeries s(static_cast<LongInt>(state.range(0)));
  FourierVec alpha, beta;
  for (auto _ : state) {
    Status ok = SlowFourier(s.wb.Plans, s.wb.DataBox, s.wb.DataVector, alpha, beta);
    if (ok) ok = MakeThePeriodogram(s.wb.DataBox, s.wb.SpectraBox, s.wb.SpectraVec, alpha, beta);
    if (!ok) state.SkipWithError(ok.Refusal().c_str());
    benchmark::DoNotOptimize(s.wb.SpectraVec.Data());
  }
}
BENCHMARK(BM_LongPeriodogram)->Apply(Lengths);

// The basic filter (one pass) and the triple filter (three passes) applied to the residuals
// of a quadratic trend; the designs are made once.
void BM_LongTimeDomain(benchmark::State& state, bool triple) {
  LongSeries s(static_cast<LongInt>(state.range(0)));
  s.Detrend(2);
  Workbench& wb = s.wb;
  const LongInt T = wb.DataBox.NoPunct;
  wb.FilterSpec.Rho = 0.8;
  wb.FilterSpec.Lambda = 0.5;
  for (LongInt k = 1; k <= 6; ++k) {
    wb.ZetaSup[k] = 3;
    wb.ZetaSub[k] = -2.5;
  }
  CentralFilterVec(wb.FilterSpec, wb.RhoVec, wb.SigmaVec, wb.Phi, wb.Theta);
  OffsetFilterVecs(wb.FilterSpec, wb.ZetaSup, wb.ZetaSub, wb.RhoVec, wb.SigmaVec1, wb.SigmaVec2,
                   wb.Phi1, wb.Theta1, wb.Phi2, wb.Theta2);
  for (auto _ : state) {
    wb.SeasonVec = wb.ResidueVec;
    wb.AdjustedVec = wb.ResidueVec;
    const Status ok =
        triple ? ApplyTripleSeasonalFilter(Code(Monthly), T, wb.Phi, wb.Phi1, wb.Phi2, wb.SigmaVec,
                                           wb.SigmaVec1, wb.SigmaVec2, wb.SeasonVec,
                                           wb.AdjustedVec)
               : ApplySingleSeasonalFilter(Code(Monthly), T, wb.Phi, wb.SigmaVec, wb.SeasonVec,
                                           wb.AdjustedVec);
    if (!ok) state.SkipWithError(ok.Refusal().c_str());
    benchmark::DoNotOptimize(wb.AdjustedVec.Data());
  }
}
BENCHMARK_CAPTURE(BM_LongTimeDomain, basic, false)->Apply(Lengths);
BENCHMARK_CAPTURE(BM_LongTimeDomain, triple, true)->Apply(Lengths);

// The whole stop-band sequence on the residuals of a quadratic trend: coefficients, gains,
// synthesis, the seasonal component and the adjusted data.
void BM_LongStopBand(benchmark::State& state) {
  LongSeries s(static_cast<LongInt>(state.range(0)));
  s.Detrend(2);
  Workbench& wb = s.wb;
  wb.FilterSpec.Profile = Sigmoid;
  wb.FilterSpec.NPower = 3;
  wb.FilterSpec.TruncParam = 0.5;
  MakeCleftArray(wb.SeaCleft, wb.SeaFreq, wb.FilterSpec);
  wb.MonthStopVisit = true;
  wb.DoSeasonalAdjustment = true;
  const LongInt last = wb.DataBox.NoPunct - 1;
  for (auto _ : state) {
    if (!ApplyStopBandFilter(wb, StopBandSettingsOf(wb)).ok()) state.SkipWithError("refused");
    benchmark::DoNotOptimize(wb.AdjustedVec[last]);
  }
}
BENCHMARK(BM_LongStopBand)->Apply(Lengths);

// The memory of one Workbench holding a series and its derived series, in MB: the counter
// "MB" of this benchmark.
void BM_LongWorkbenchMemory(benchmark::State& state) {
  for (auto _ : state) {
    LongSeries s(static_cast<LongInt>(state.range(0)));
    s.Detrend(2);
    double bytes = sizeof(Workbench);
    for (const LongVector* v : {&s.wb.DataVector, &s.wb.ResidueVec, &s.wb.TrendVector,
                                &s.wb.AdjustedVec, &s.wb.SeasonVec, &s.wb.SpectraVec,
                                &s.wb.CycleVec, &s.wb.PlotVector})
      bytes += v->Size() * sizeof(Real);
    for (const FourierVec* v : {&s.wb.MonthAlpha, &s.wb.MonthBeta, &s.wb.QuartAlpha,
                                &s.wb.QuartBeta, &s.wb.LowAlpha, &s.wb.LowBeta})
      bytes += v->Size() * sizeof(Real);
    bytes += s.wb.Plans.Capacity() * (sizeof(Real) + sizeof(Real));
    state.counters["MB"] = bytes / (1024 * 1024);
  }
}
BENCHMARK(BM_LongWorkbenchMemory)->Apply(Lengths)->Iterations(1);

}  // namespace

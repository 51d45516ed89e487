// Timing of the data-preparation routines on series of the largest usual size.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/silent_host.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "prep/fourier.h"
#include "prep/polyfit.h"
#include "prep/taper.h"

using namespace sa::core;
using namespace sa::prep;

namespace {

void Fill(LongVector& x, RBox& box, LongInt n) {
  for (LongInt t = 0; t < n; ++t)
    x[t] = 100 + 0.3 * t + 5 * std::sin(0.5236 * t) + 2 * std::cos(0.07 * t);
  box.NoPunct = n;
  box.DataFrequency = Monthly;
  MakeDataBox(box, x);
}

void BM_PeriodogramOf521Points(benchmark::State& state) {
  LongVector x, spectra;
  RBox box, spectraBox;
  Fill(x, box, 521);
  FourierVec alpha, beta;
  FourierPlans plans;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SlowFourier(plans, box, x, alpha, beta).ok());
    if (!MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok()) state.SkipWithError("refused");
    benchmark::DoNotOptimize(spectra.Data());
  }
}
BENCHMARK(BM_PeriodogramOf521Points)->Unit(benchmark::kMicrosecond);

// The real transform alone, the floor under every Fourier operation: a prime length, the
// length of the benchmarks above, and a composite one.
void BM_RealTransform(benchmark::State& state) {
  const auto T = static_cast<LongInt>(state.range(0));
  FourierPlans plans;
  for (LongInt t = 0; t < T; ++t) plans.Series()[t] = 100 + 0.3 * t + 5 * std::sin(0.5236 * t);
  plans.Analyse(T);  // the plan is made once, before the timing
  for (auto _ : state) {
    plans.Analyse(T);
    benchmark::DoNotOptimize(plans.Spectrum());
  }
}
BENCHMARK(BM_RealTransform)->Arg(521)->Arg(520)->Unit(benchmark::kMicrosecond);

void BM_PolyTrendDegree15QuadraticWeights(benchmark::State& state) {
  SilentHost host;
  Workbench wb(host);
  Fill(wb.DataVector, wb.DataBox, 521);
  LongVector wgts;
  RBox wbox = wb.DataBox;
  Real minW = 1, maxW = 10, mid = 40;
  if (!QuadraticWgts(wgts, minW, maxW, mid, wbox).ok()) state.SkipWithError("weights refused");
  wb.PolyParas.PolyDegree = 15;
  for (auto _ : state) {
    Status s = MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                             wb.DataVector, wb.TrendVector, wb.ResidueVec, wgts);
    benchmark::DoNotOptimize(s.ok());
  }
}
BENCHMARK(BM_PolyTrendDegree15QuadraticWeights)->Unit(benchmark::kMicrosecond);

// Extends the same 500 residuals on every pass; a refused extension stops the run, so that
// the time of a refusal is never reported as the time of the work.
template <class Extend>
void TimeExtension(benchmark::State& state, Frequency frequency, Extend extend) {
  SilentHost host;
  Workbench wb(host);
  LongVector residuals;
  RBox residueBox;
  Fill(residuals, residueBox, 500);
  wb.DataBox.DataFrequency = frequency;
  for (auto _ : state) {
    state.PauseTiming();
    wb.ResidueVec = residuals;
    wb.ResidueBox = residueBox;
    state.ResumeTiming();
    if (!extend(wb).ok()) {
      state.SkipWithError("the extension was refused");
      break;
    }
  }
}

void BM_ExtrapolateAndTaper500Points(benchmark::State& state) {
  TimeExtension(state, Monthly, [](Workbench& wb) {
    LongInt m = 10;  // 500 + 2 * 10 points in the picture
    return ExtrapolateAndTaper(m, wb.ResidueBox, wb.CycleBox, wb.ResidueVec, wb.CycleVec, wb.TVert,
                               wb.TVert2);
  });
}
BENCHMARK(BM_ExtrapolateAndTaper500Points)->Unit(benchmark::kMicrosecond);

void BM_CircularMorphing500Points(benchmark::State& state) {
  // Quarterly, 16 extra points: four whole cycles, 516 points in all. A monthly morph
  // appends at least 24 points, more than 500 points leave room for.
  TimeExtension(state, Quarterly, [](Workbench& wb) {
    LongInt m = 16;
    return CircularMorphing(wb.DataBox.DataFrequency, m, wb.ResidueBox, wb.CycleBox, wb.ResidueVec,
                            wb.CycleVec, wb.TVert, wb.TVert2);
  });
}
BENCHMARK(BM_CircularMorphing500Points)->Unit(benchmark::kMicrosecond);

}  // namespace

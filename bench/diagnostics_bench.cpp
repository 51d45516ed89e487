// The diagnostics of residual seasonality of a 240-point monthly series (the target is 20
// microseconds), and the card of a file in the batch's report.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "bench/silent_host.h"
#include "core/fourierplans.h"
#include "core/workbench.h"
#include "freqdomain/diagnostics.h"
#include "steps/diagnostics.h"
#include "steps/report.h"

using namespace sa::core;
using namespace sa::freqdomain;
using namespace sa::steps;

namespace {

constexpr LongInt Points = 240;

Real Monthly240(LongInt t) {
  const Real pattern[12] = {5, -3, 2, 7, -1, -4, 0, 3, -6, 1, -2, -2};
  return 100 + 0.3 * t + pattern[t % 12] + std::sin(0.7 * t * t);
}

void BM_DiagnoseSeasonality240(benchmark::State& state) {
  std::vector<Real> x(Points);
  for (LongInt t = 0; t < Points; ++t) x[t] = Monthly240(t);
  FourierPlans plans;
  SeasonalityDiagnostics d;
  for (auto _ : state) {
    if (!DiagnoseSeasonality(x, 12, 1, plans, d).ok()) state.SkipWithError("refused");
    benchmark::DoNotOptimize(d.QS.PValue);
  }
}
BENCHMARK(BM_DiagnoseSeasonality240)->Unit(benchmark::kMicrosecond);

// A file's card in the report: two series and two periodograms drawn as SVG, and its row.
void BM_ReportCard240(benchmark::State& state) {
  SilentHost host;
  Workbench wb(host);
  for (LongInt t = 0; t < Points; ++t) {
    wb.DataVector[t] = Monthly240(t);
    wb.AdjustedVec[t] = 100 + 0.3 * t + std::sin(0.7 * t * t);
  }
  wb.DataBox.NoPunct = wb.AdjustedBox.NoPunct = Points;
  wb.DataBox.DataFrequency = Monthly;
  wb.WeHaveSeasonallyAdjustedData = true;
  FileSummary f;
  f.File = "series00001.csv";
  f.Points = Points;
  f.Frequency = "monthly";
  AdjustmentDiagnostics d;
  if (!DiagnoseAdjustment(wb, d).ok()) state.SkipWithError("refused");
  f.Diagnostics = d;
  for (auto _ : state) {
    const std::string card = FileCard(wb, f, 1);
    benchmark::DoNotOptimize(card.data());
  }
}
BENCHMARK(BM_ReportCard240)->Unit(benchmark::kMicrosecond);

}  // namespace

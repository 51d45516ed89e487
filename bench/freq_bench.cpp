// The frequency-domain filters on 521 points: the whole monthly stop-band sequence and the
// lowpass extraction, figures going to a host that draws nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "bench/silent_host.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "core/host.h"
#include "core/workbench.h"
#include "steps/freqfilter.h"
#include "freqdomain/stopband.h"

using namespace sa::core;
using namespace sa::steps;
using namespace sa::freqdomain;

namespace {

// Every series here has 521 points, and the loops read the last one through AdjustedVec[Points -
// 1] and CycleVec[Points - 1].
constexpr LongInt Points = 521;

// Monthly data: a line, a seasonal pattern, a slow cycle and some irregular wiggle.
void MonthlySeries(Workbench& wb) {
  const Real pattern[12] = {5, -3, 2, 7, -1, -4, 0, 3, -6, 1, -2, -2};
  // The line goes to TrendVector and the rest to ResidueVec, and DataVector is their sum. The
  // residuals are therefore exactly what the degree-1 trend of PolyParas (100 and 0.3) leaves. At
  // t = 0, the line is 100 and the rest is 5 + 4 + 0 = 9, so the data is 109.
  for (LongInt t = 0; t < Points; ++t) {
    const Real line = 100 + 0.3 * t;
    const Real rest = pattern[t % 12] + 4 * std::cos(2 * std::numbers::pi * t / 170) +
                      std::sin(0.7 * t * t);
    wb.TrendVector[t] = line;
    wb.ResidueVec[t] = rest;
    wb.DataVector[t] = line + rest;
  }
  wb.DataBox.NoPunct = Points;
  wb.DataBox.DataFrequency = Monthly;
  MakeDataBox(wb.DataBox, wb.DataVector);
  // ResidueBox is copied from DataBox first, so it carries the same length and frequency before
  // MakeDataBox is run on the residual values.
  wb.ResidueBox = wb.DataBox;
  MakeDataBox(wb.ResidueBox, wb.ResidueVec);
  wb.ScreenBox.BoxWdt = 510;
  wb.PolyParas.PolyDegree = 1;
  wb.PolyParas.Alpha[0] = 100;
  wb.PolyParas.Alpha[1] = 0.3;
  wb.WeHavePolyResiduals = true;
}

void BM_MonthlyStopBandSequence(benchmark::State& state) {
  SilentHost host;
  Workbench wb(host);
  MonthlySeries(wb);
  wb.FilterSpec.Seasonality = Monthly;
  wb.FilterSpec.Profile = Sigmoid;
  wb.FilterSpec.NPower = 3;
  wb.FilterSpec.TruncParam = 0.5;
  // The cleft array is built once, before timing, from the seasonality, profile, power and
  // truncation set just above, so it must come after them.
  MakeCleftArray(wb.SeaCleft, wb.SeaFreq, wb.FilterSpec);
  wb.MonthStopVisit = true;
  wb.DoSeasonalAdjustment = true;
  for (auto _ : state) {
    // SkipWithError does not leave the loop, so a refusal keeps being timed along with every pass
    // that follows.
    if (!ApplyStopBandFilter(wb, StopBandSettingsOf(wb)).ok()) state.SkipWithError("refused");
    benchmark::DoNotOptimize(wb.AdjustedVec[Points - 1]);
  }
}
BENCHMARK(BM_MonthlyStopBandSequence)->Unit(benchmark::kMicrosecond);

// The activation's Fourier analysis and the extraction, from the same residuals each time.
void BM_LowpassExtraction(benchmark::State& state) {
  SilentHost host;
  Workbench wb(host);
  MonthlySeries(wb);
  // state.range(0) holds Code of a family, as registered below, and is cast back to Family here.
  wb.FilterSpec.FilterFamily = static_cast<Family>(state.range(0));
  wb.FilterSpec.Cutoff = 30;
  wb.FilterSpec.MB = 20;
  wb.FilterSpec.MC = 40;
  wb.FilterSpec.NPower = 3;
  LowpassSettings settings;
  // Only LowSigmoid maps to the sigmoid lowpass; any other family, here IdealLowpass, maps to the
  // ideal one. Cutoff and bounds 30, 20 and 40 repeat FilterSpec's Cutoff, MB and MC.
  settings.Family = wb.FilterSpec.FilterFamily == LowSigmoid ? LowpassFamily::Sigmoid
                                                             : LowpassFamily::Ideal;
  settings.Cutoff = 30;
  settings.LowerBound = 20;
  settings.UpperBound = 40;
  settings.ShowFigures = false;
  // These copies are restored at the top of each pass. WeHaveACycle is also cleared there, so
  // every pass starts from the same residuals and no cycle.
  const LongVector residues = wb.ResidueVec;
  const RBox residueBox = wb.ResidueBox;
  for (auto _ : state) {
    wb.ResidueVec = residues;
    wb.ResidueBox = residueBox;
    wb.WeHaveACycle = false;
    if (!LowpassPeriodogram(wb).ok()) state.SkipWithError("refused");
    if (!ApplyLowpassFilter(wb, settings).ok()) state.SkipWithError("refused");
    benchmark::DoNotOptimize(wb.CycleVec[Points - 1]);
  }
}
BENCHMARK(BM_LowpassExtraction)
    ->ArgName("family")  // 3 the ideal filter, 4 the sigmoid
    ->Arg(Code(IdealLowpass))
    ->Arg(Code(LowSigmoid))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

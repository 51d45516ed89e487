// Time-domain seasonal filters: design, the 511-point gain curve, and the four filters on a
// series of 521 monthly points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "bench/silent_host.h"
#include "core/host.h"
#include "core/workbench.h"
#include "seasonal/apply.h"
#include "seasonal/design.h"

using namespace sa::core;
using namespace sa::seasonal;

namespace {

// Holds one workbench and its host for a whole benchmark, with the monthly filter settings and the
// test series that every seasonal benchmark starts from; the constructor only fills values, and no
// filter is designed until DesignAll or a benchmark loop asks for it.
struct Setup {
  SilentHost host;
  Workbench wb{host};
  LongVector y;
  LongInt width = 510;  // 511 gain values
  Setup() {
    wb.FilterSpec.Seasonality = Monthly;
    wb.FilterSpec.Rho = 0.8;
    wb.FilterSpec.Lambda = 0.5;
    wb.FilterSpec.Zeta = 3;
    wb.FilterSpec.FilterSpan = 13;
    wb.FilterSpec.FilterOrder = 12;
    // ZetaSup and ZetaSub are filled at indices 1 to 6 only, as the pair k and -k.
    for (LongInt k = 1; k <= 6; ++k) {
      wb.ZetaSup[k] = k;
      wb.ZetaSub[k] = -k;
    }
    // t runs from 0 to MaxArray inclusive, so the series has MaxArray + 1 values. sin(pi t / 6)
    // repeats every 12 points to match Monthly (at t = 3 it adds 10), 0.01 t adds a slow drift,
    // and cos(0.37 t) adds an oscillation that does not repeat every 12 points.
    for (LongInt t = 0; t <= MaxArray; ++t)
      y[t] = 10 * std::sin(std::numbers::pi * t / 6) + 0.01 * t + std::cos(0.37 * t);
  }
  // Runs every designer once, so that Phi, Theta, the Sigma vectors and FirVec all hold designs
  // before a gain or apply benchmark reads them. The triple design runs last, so wherever it
  // writes an array that an earlier design also wrote, its values are the ones that remain.
  void DesignAll() {
    CentralFilterVec(wb.FilterSpec, wb.RhoVec, wb.SigmaVec, wb.Phi, wb.Theta);
    SmoothingFilterSpec(wb.FilterSpec, wb.FirVec);
    TwoPassFilterSpec(wb.FilterSpec, wb.RhoVec, wb.SigmaVec1, wb.SigmaVec2, wb.Phi1, wb.Theta1,
                      wb.Phi2, wb.Theta2);
    TripleFilterSpec(wb.FilterSpec, wb.ZetaSup, wb.ZetaSub, wb.RhoVec, wb.SigmaVec, wb.SigmaVec1,
                     wb.SigmaVec2, wb.Phi, wb.Theta, wb.Phi1, wb.Theta1, wb.Phi2, wb.Theta2);
  }
};

// Times one designer per run, chosen by the argument. The tapered case times the smoothing spec
// together with the central design. The default branch covers TripleFilter and any other code.
void BM_SeasonalDesign(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    // The cast reads back the values that Code(...) registered, so Code must give the enum's own
    // underlying value.
    switch (static_cast<FilterKind>(state.range(0))) {
      case SingleFilter:
        CentralFilterVec(s.wb.FilterSpec, s.wb.RhoVec, s.wb.SigmaVec, s.wb.Phi, s.wb.Theta);
        break;
      case TaperedFilter:
        SmoothingFilterSpec(s.wb.FilterSpec, s.wb.FirVec);
        CentralFilterVec(s.wb.FilterSpec, s.wb.RhoVec, s.wb.SigmaVec, s.wb.Phi, s.wb.Theta);
        break;
      case DoubleFilter:
        TwoPassFilterSpec(s.wb.FilterSpec, s.wb.RhoVec, s.wb.SigmaVec1, s.wb.SigmaVec2, s.wb.Phi1,
                          s.wb.Theta1, s.wb.Phi2, s.wb.Theta2);
        break;
      default:
        TripleFilterSpec(s.wb.FilterSpec, s.wb.ZetaSup, s.wb.ZetaSub, s.wb.RhoVec, s.wb.SigmaVec,
                         s.wb.SigmaVec1, s.wb.SigmaVec2, s.wb.Phi, s.wb.Theta, s.wb.Phi1,
                         s.wb.Theta1, s.wb.Phi2, s.wb.Theta2);
    }
    // Without this the compiler could discard the design calls, whose results are not otherwise
    // read.
    benchmark::DoNotOptimize(s.wb.Phi2);
  }
}
BENCHMARK(BM_SeasonalDesign)
    ->Arg(Code(SingleFilter))->Arg(Code(TaperedFilter))->Arg(Code(DoubleFilter))->Arg(Code(TripleFilter))
    ->Unit(benchmark::kMicrosecond);

// Designs every filter outside the timed loop and then times only the gain curve for the kind set
// in FilterType; TaperFunction is measured here and in no other benchmark.
void BM_SeasonalGainCurve(benchmark::State& state) {
  Setup s;
  s.DesignAll();
  s.wb.FilterSpec.FilterType = static_cast<FilterKind>(state.range(0));
  for (auto _ : state) {
    const Status ok =
        GetFilterGainVector(s.wb.FilterSpec, s.width, s.wb.SpectraVec, s.wb.SpectraBox, s.wb.Phi,
                            s.wb.Theta, s.wb.Phi1, s.wb.Theta1, s.wb.Phi2, s.wb.Theta2);
    // A refusal marks the run as an error carrying the refusal's text, instead of reporting a
    // time.
    if (!ok) state.SkipWithError(ok.Refusal().c_str());
    benchmark::DoNotOptimize(s.wb.SpectraVec);
  }
}
BENCHMARK(BM_SeasonalGainCurve)
    ->Arg(Code(SingleFilter))->Arg(Code(TaperFunction))->Arg(Code(TaperedFilter))->Arg(Code(DoubleFilter))
    ->Arg(Code(TripleFilter))->Unit(benchmark::kMicrosecond);

void BM_SeasonalApply(benchmark::State& state) {
  Setup s;
  s.DesignAll();
  // T is the number of points in the series, S the monthly code, and Q the half-span: with
  // FilterSpan 13, Q = (13 - 1) / 2 = 6.
  const LongInt T = MaxArray + 1, S = Code(Monthly), Q = (s.wb.FilterSpec.FilterSpan - 1) / 2;
  Workbench& wb = s.wb;
  for (auto _ : state) {
    // Both vectors are reset from y on every pass, so each call filters the same series; the two
    // copies are counted in the measured time.
    wb.SeasonVec = s.y;
    wb.AdjustedVec = s.y;
    Status ok = Status::Ok();
    switch (static_cast<FilterKind>(state.range(0))) {
      case SingleFilter:
        ok = ApplySingleSeasonalFilter(S, T, wb.Phi, wb.SigmaVec, wb.SeasonVec, wb.AdjustedVec);
        break;
      case TaperedFilter:
        ok = ApplySmoothingFilter(S, Q, T, wb.Phi, wb.SigmaVec, wb.FirVec, wb.SeasonVec,
                                  wb.AdjustedVec);
        break;
      case DoubleFilter:
        ok = ApplyDoubleSeasonalFilter(S, T, wb.Phi1, wb.Phi2, wb.SigmaVec1, wb.SigmaVec2,
                                       wb.SeasonVec, wb.AdjustedVec);
        break;
      default:
        ok = ApplyTripleSeasonalFilter(S, T, wb.Phi, wb.Phi1, wb.Phi2, wb.SigmaVec,
                                       wb.SigmaVec1, wb.SigmaVec2, wb.SeasonVec, wb.AdjustedVec);
    }
    if (!ok) state.SkipWithError(ok.Refusal().c_str());
    benchmark::DoNotOptimize(wb.AdjustedVec);
  }
}
BENCHMARK(BM_SeasonalApply)
    ->Arg(Code(SingleFilter))->Arg(Code(TaperedFilter))->Arg(Code(DoubleFilter))->Arg(Code(TripleFilter))
    ->Unit(benchmark::kMicrosecond);

// The whole triple filter as a page runs it: design, gain curve, application.
void BM_SeasonalTripleWhole(benchmark::State& state) {
  // DesignAll is not called: the triple design is itself part of each timed pass.
  Setup s;
  Workbench& wb = s.wb;
  for (auto _ : state) {
    TripleFilterSpec(wb.FilterSpec, wb.ZetaSup, wb.ZetaSub, wb.RhoVec, wb.SigmaVec, wb.SigmaVec1,
                     wb.SigmaVec2, wb.Phi, wb.Theta, wb.Phi1, wb.Theta1, wb.Phi2, wb.Theta2);
    Status ok = GetFilterGainVector(wb.FilterSpec, s.width, wb.SpectraVec, wb.SpectraBox, wb.Phi,
                                    wb.Theta, wb.Phi1, wb.Theta1, wb.Phi2, wb.Theta2);
    wb.SeasonVec = s.y;
    wb.AdjustedVec = s.y;
    // The filter is applied only when the gain curve succeeded, so the first refusal stops the
    // run.
    if (ok)
      ok = ApplyTripleSeasonalFilter(Code(Monthly), MaxArray + 1, wb.Phi, wb.Phi1, wb.Phi2,
                                     wb.SigmaVec, wb.SigmaVec1, wb.SigmaVec2, wb.SeasonVec,
                                     wb.AdjustedVec);
    if (!ok) state.SkipWithError(ok.Refusal().c_str());
    benchmark::DoNotOptimize(wb.AdjustedVec);
  }
}
BENCHMARK(BM_SeasonalTripleWhole)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "seasonal/apply.h"

#include "core/bandsolve.h"
#include "core/text.h"
#include "core/workbench.h"

namespace {

// Checks the length of the series against the period and the highest degree of the passes.
Status CheckSeries(LongInt S, LongInt TCap, LongInt degree) {
  if (S != Quarterly && S != Monthly)
    return Status::Refuse("The seasonal filters are designed for monthly or quarterly data only.");
  if (TCap > MaxArray + 1)
    return Status::Refuse("The series has more than " + IntegerToString(MaxArray + 1) +
                          " points, which is more than the filter can take.");
  if (TCap <= degree)
    return Status::Refuse("The series is too short for this filter: it needs more than " +
                          IntegerToString(degree) + " points.");
  return Status::Ok();
}

// y becomes A G^-1 A' y for the zero polynomial a and the denominator g, both of degree q.
void SeasonalPass(LongInt T, const SeasVector& a, LongInt q, const SeasVector& g, LongVector& y) {
  SPrimeY2(q, T - 1, a, y);
  Toeplitz(g, y, T - q - 1, q);
  SY2(q, T - 1, a, y);
}

void SubtractFiltered(LongInt T, LongVector& SeasonVec, const LongVector& AdjustedVec) {
  for (LongInt t = 0; t < T; ++t) SeasonVec[t] = SeasonVec[t] - AdjustedVec[t];
}

}  // namespace

void SPrimeY2(LongInt Q, LongInt N, const SeasVector& Alpha, LongVector& Y) {
  for (LongInt t = 0; t <= N - Q; ++t) {
    Real sum = 0;
    for (LongInt j = 0; j <= Q; ++j) sum = static_cast<Real>(sum + Alpha[Q - j] * Y[t + j]);
    Y[t] = sum;
  }
}

void SY2(LongInt Q, LongInt N, const SeasVector& Alpha, LongVector& Y) {
  for (LongInt t = N; t >= 0; --t) {
    const LongInt r = Q - t > 0 ? Q - t : 0;
    const LongInt s = Q < N - t ? Q : N - t;
    Real sum = 0;
    for (LongInt j = r; j <= s; ++j) sum = static_cast<Real>(sum + Alpha[j] * Y[t - Q + j]);
    Y[t] = sum;
  }
}

Status ApplySingleSeasonalFilter(Workbench& wb, LongInt S, LongInt TCap, const SeasVector& Phi,
                                 const SeasVector& SigmaVec, LongVector& SeasonVec,
                                 LongVector& AdjustedVec) {
  if (Status ok = CheckSeries(S, TCap, S - 1); !ok) return ok;
  SeasonalPass(TCap, SigmaVec, S - 1, Phi, AdjustedVec);
  SubtractFiltered(TCap, SeasonVec, AdjustedVec);
  wb.WeHaveSeasonalComponent = true;
  wb.WeHaveATrendCycle = false;
  wb.WeHaveACycle = false;
  return Status::Ok();
}

Status ApplySmoothingFilter(Workbench& wb, LongInt S, LongInt Q, LongInt TCap,
                            const SeasVector& Phi, const SeasVector& SigmaVec,
                            const SeasVector& FirVec, LongVector& SeasonVec,
                            LongVector& AdjustedVec) {
  if (Q < 0 || Q > SeasVector::High)
    return Status::Refuse("The span of the smoothing filter is out of range.");
  if (Status ok = CheckSeries(S, TCap, Q > S - 1 ? Q : S - 1); !ok) return ok;
  SeasonalPass(TCap, SigmaVec, S - 1, Phi, AdjustedVec);
  // The binomial pass has no denominator: y becomes F F' y.
  SPrimeY2(Q, TCap - 1, FirVec, AdjustedVec);
  SY2(Q, TCap - 1, FirVec, AdjustedVec);
  SubtractFiltered(TCap, SeasonVec, AdjustedVec);
  wb.WeHaveSeasonalComponent = false;
  wb.WeHaveSeasonallyAdjustedData = false;
  wb.WeHaveATrendCycle = false;
  wb.WeHaveACycle = true;
  return Status::Ok();
}

Status ApplyDoubleSeasonalFilter(Workbench& wb, LongInt S, LongInt TCap, const SeasVector& Phi1,
                                 const SeasVector& Phi2, const SeasVector& SigmaVec1,
                                 const SeasVector& SigmaVec2, LongVector& SeasonVec,
                                 LongVector& AdjustedVec) {
  if (Status ok = CheckSeries(S, TCap, S); !ok) return ok;
  SeasonalPass(TCap, SigmaVec1, S - 2, Phi1, AdjustedVec);
  SeasonalPass(TCap, SigmaVec2, S, Phi2, AdjustedVec);
  SubtractFiltered(TCap, SeasonVec, AdjustedVec);
  wb.WeHaveSeasonalComponent = true;
  wb.WeHaveSeasonallyAdjustedData = false;
  wb.WeHaveATrendCycle = false;
  wb.WeHaveACycle = false;
  return Status::Ok();
}

Status ApplyTripleSeasonalFilter(Workbench& wb, LongInt S, LongInt TCap, const SeasVector& Phi,
                                 const SeasVector& Phi1, const SeasVector& Phi2,
                                 const SeasVector& SigmaVec, const SeasVector& SigmaVec1,
                                 const SeasVector& SigmaVec2, LongVector& SeasonVec,
                                 LongVector& AdjustedVec) {
  if (Status ok = CheckSeries(S, TCap, S); !ok) return ok;
  SeasonalPass(TCap, SigmaVec, S - 1, Phi, AdjustedVec);
  SeasonalPass(TCap, SigmaVec1, S - 2, Phi1, AdjustedVec);
  SeasonalPass(TCap, SigmaVec2, S, Phi2, AdjustedVec);
  SubtractFiltered(TCap, SeasonVec, AdjustedVec);
  wb.WeHaveSeasonalComponent = true;
  wb.WeHaveATrendCycle = false;
  wb.WeHaveACycle = false;
  return Status::Ok();
}

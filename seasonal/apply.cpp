#include "seasonal/apply.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/bandsolve.h"
#include "core/text.h"
#include "seasonal/namespace.h"

namespace sa::seasonal {

namespace {

// Checks the length of the series against the period and the highest degree of the passes.
Status CheckSeries(LongInt S, LongInt TCap, LongInt degree, const LongVector& SeasonVec,
                   const LongVector& AdjustedVec) {
  if (S != Code(Quarterly) && S != Code(Monthly))
    return Status::Refuse("The seasonal filters are designed for monthly or quarterly data only.");
  if (TCap > MaxSeriesPoints)
    return Status::Refuse("The series has more than " + IntegerToString(MaxSeriesPoints) +
                          " points, which is more than the filter can take.");
  if (Status held = CheckHeld(TCap, std::min(SeasonVec.Size(), AdjustedVec.Size())); !held)
    return held;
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

// Hands the filtered series x over: AdjustedVec = x, SeasonVec = y - x. A denominator that is
// not positive definite (a design skipped or fed values outside its ranges) or a series that
// already holds a non-number would leave non-numbers here; then nothing is handed over.
Status HandOver(LongInt T, const LongVector& x, LongVector& SeasonVec, LongVector& AdjustedVec) {
  for (LongInt t = 0; t < T; ++t)
    if (!std::isfinite(x[t]) || !std::isfinite(SeasonVec[t] - x[t]))
      return Status::Refuse(
          "The filter could not be applied: the result would hold values that are not numbers.");
  for (LongInt t = 0; t < T; ++t) {
    SeasonVec[t] = SeasonVec[t] - x[t];
    AdjustedVec[t] = x[t];
  }
  return Status::Ok();
}

// The raw loops below stay inside both arrays only for these ranges.
void CheckProductRange(LongInt Q, LongInt N, const LongVector& Y) {
  if (Q < 0 || Q > SeasVector::High || N >= Y.Size())
    throw std::out_of_range("polynomial product outside the series arrays");
}

}  // namespace

void SPrimeY2(LongInt Q, LongInt N, const SeasVector& Alpha, LongVector& Y) {
  if (N - Q < 0) return;
  CheckProductRange(Q, N, Y);
  const Extended* alpha = Alpha.Data();
  Real* y = Y.Data();
  // The sum is held in double, each product formed in extended. Point t reads y[t .. t + Q]
  // only, so four points are summed side by side (each in its own order, so the same bits)
  // before they are stored.
  LongInt t = 0;
  for (; t + 3 <= N - Q; t += 4) {
    Real s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (LongInt j = 0; j <= Q; ++j) {
      const Extended a = alpha[Q - j];
      s0 = static_cast<Real>(s0 + a * y[t + j]);
      s1 = static_cast<Real>(s1 + a * y[t + 1 + j]);
      s2 = static_cast<Real>(s2 + a * y[t + 2 + j]);
      s3 = static_cast<Real>(s3 + a * y[t + 3 + j]);
    }
    y[t] = s0;
    y[t + 1] = s1;
    y[t + 2] = s2;
    y[t + 3] = s3;
  }
  for (; t <= N - Q; ++t) {
    Real sum = 0;
    for (LongInt j = 0; j <= Q; ++j) sum = static_cast<Real>(sum + alpha[Q - j] * y[t + j]);
    y[t] = sum;
  }
}

void SY2(LongInt Q, LongInt N, const SeasVector& Alpha, LongVector& Y) {
  if (N < 0) return;
  CheckProductRange(Q, N, Y);
  const Extended* alpha = Alpha.Data();
  Real* y = Y.Data();
  // Point t reads y[t - Q .. t] only: where the whole band lies inside the series, four points
  // going down are summed side by side (each in its own order, so the same bits).
  auto one = [&](LongInt t) {
    const LongInt r = Q - t > 0 ? Q - t : 0;
    const LongInt s = Q < N - t ? Q : N - t;
    Real sum = 0;
    for (LongInt j = r; j <= s; ++j) sum = static_cast<Real>(sum + alpha[j] * y[t - Q + j]);
    y[t] = sum;
  };
  LongInt t = N;
  for (; t >= 0 && t > N - Q; --t) one(t);
  for (; t - 3 >= Q; t -= 4) {
    Real s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (LongInt j = 0; j <= Q; ++j) {
      const Extended a = alpha[j];
      s0 = static_cast<Real>(s0 + a * y[t - Q + j]);
      s1 = static_cast<Real>(s1 + a * y[t - 1 - Q + j]);
      s2 = static_cast<Real>(s2 + a * y[t - 2 - Q + j]);
      s3 = static_cast<Real>(s3 + a * y[t - 3 - Q + j]);
    }
    y[t] = s0;
    y[t - 1] = s1;
    y[t - 2] = s2;
    y[t - 3] = s3;
  }
  for (; t >= 0; --t) one(t);
}


Status ApplySingleSeasonalFilter(LongInt S, LongInt TCap, const SeasVector& Phi,
                                 const SeasVector& SigmaVec, LongVector& SeasonVec,
                                 LongVector& AdjustedVec) {
  if (Status ok = CheckSeries(S, TCap, S - 1, SeasonVec, AdjustedVec); !ok) return ok;
  LongVector x = AdjustedVec;
  SeasonalPass(TCap, SigmaVec, S - 1, Phi, x);
  if (Status ok = HandOver(TCap, x, SeasonVec, AdjustedVec); !ok) return ok;
  return Status::Ok();
}

Status ApplySmoothingFilter(LongInt S, LongInt Q, LongInt TCap,
                            const SeasVector& Phi, const SeasVector& SigmaVec,
                            const SeasVector& FirVec, LongVector& SeasonVec,
                            LongVector& AdjustedVec) {
  if (Q < 0 || Q > SeasVector::High)
    return Status::Refuse("The span of the smoothing filter is out of range.");
  if (Status ok = CheckSeries(S, TCap, Q > S - 1 ? Q : S - 1, SeasonVec, AdjustedVec); !ok) return ok;
  LongVector x = AdjustedVec;
  SeasonalPass(TCap, SigmaVec, S - 1, Phi, x);
  // The binomial pass has no denominator: y becomes F F' y.
  SPrimeY2(Q, TCap - 1, FirVec, x);
  SY2(Q, TCap - 1, FirVec, x);
  if (Status ok = HandOver(TCap, x, SeasonVec, AdjustedVec); !ok) return ok;
  return Status::Ok();
}

Status ApplyDoubleSeasonalFilter(LongInt S, LongInt TCap, const SeasVector& Phi1,
                                 const SeasVector& Phi2, const SeasVector& SigmaVec1,
                                 const SeasVector& SigmaVec2, LongVector& SeasonVec,
                                 LongVector& AdjustedVec) {
  if (Status ok = CheckSeries(S, TCap, S, SeasonVec, AdjustedVec); !ok) return ok;
  LongVector x = AdjustedVec;
  SeasonalPass(TCap, SigmaVec1, S - 2, Phi1, x);
  SeasonalPass(TCap, SigmaVec2, S, Phi2, x);
  if (Status ok = HandOver(TCap, x, SeasonVec, AdjustedVec); !ok) return ok;
  return Status::Ok();
}

Status ApplyTripleSeasonalFilter(LongInt S, LongInt TCap, const SeasVector& Phi,
                                 const SeasVector& Phi1, const SeasVector& Phi2,
                                 const SeasVector& SigmaVec, const SeasVector& SigmaVec1,
                                 const SeasVector& SigmaVec2, LongVector& SeasonVec,
                                 LongVector& AdjustedVec) {
  if (Status ok = CheckSeries(S, TCap, S, SeasonVec, AdjustedVec); !ok) return ok;
  LongVector x = AdjustedVec;
  SeasonalPass(TCap, SigmaVec, S - 1, Phi, x);
  SeasonalPass(TCap, SigmaVec1, S - 2, Phi1, x);
  SeasonalPass(TCap, SigmaVec2, S, Phi2, x);
  if (Status ok = HandOver(TCap, x, SeasonVec, AdjustedVec); !ok) return ok;
  return Status::Ok();
}

}  // namespace sa::seasonal

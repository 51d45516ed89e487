// The shapes the stop-band and lowpass gain curves share.
#pragma once

#include <cmath>

#include "core/angles.h"
#include "core/text.h"
#include "core/types.h"

// |x|^n for the whole powers of the gain profiles, whose bases are fractions: Power's value,
// formed by products instead of a logarithm and an exponential (as close to the exact power
// as Power is, or closer). A value Power would flush to zero is flushed here too; a base
// above 1 or an unusual power goes to Power itself.
inline Real FractionPower(Real x, LongInt n) {
  constexpr Real Flushed = 1.8048513878454153e-35;  // exp(-80), where Power gives 0
  const Real m = std::fabs(x);
  if (m > 1 || n < 1 || n > 8) return Power(x, n);
  if (m < AlmostZero) return 0;
  Real r = m;
  for (LongInt k = 1; k < n; ++k) r *= m;
  return r < Flushed ? 0 : r;
}

// The composite sigmoid of power n: z runs from 0 (gain 1) to 2 (gain 0); below 0 the gain
// is 1 and beyond 2 it is 0.
inline Real CompositeSigmoid(Real z, LongInt n) {
  Real Ordinate = 1;
  if (z >= 0 && z <= 1) Ordinate = (1 + std::cos(FractionPower(z, n) * HalfPi)) / 2;
  if (z >= 1 && z <= 2) Ordinate = (1 - std::cos(FractionPower(2 - z, n) * HalfPi)) / 2;
  if (z > 2) Ordinate = 0;
  return Ordinate;
}

// Step I of the W steps of a gain curve, in degrees from 0 to 180.
inline Real GridDegree(LongInt I, LongInt W) { return static_cast<Real>(I * 180) / W; }

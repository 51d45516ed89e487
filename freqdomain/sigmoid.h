// The shapes the stop-band and lowpass gain curves share.
#pragma once

#include <cmath>

#include "core/angles.h"
#include "core/text.h"
#include "core/types.h"

// The composite sigmoid of power n: z runs from 0 (gain 1) to 2 (gain 0); below 0 the gain
// is 1 and beyond 2 it is 0.
inline Real CompositeSigmoid(Real z, LongInt n) {
  Real Ordinate = 1;
  if (z >= 0 && z <= 1) Ordinate = (1 + std::cos(Power(z, n) * HalfPi)) / 2;
  if (z >= 1 && z <= 2) Ordinate = (1 - std::cos(Power(2 - z, n) * HalfPi)) / 2;
  if (z > 2) Ordinate = 0;
  return Ordinate;
}

// Step I of the W steps of a gain curve, in degrees from 0 to 180.
inline Real GridDegree(LongInt I, LongInt W) { return static_cast<Real>(I * 180) / W; }

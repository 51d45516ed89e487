// The shapes the stop-band and lowpass gain curves share.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/text.h"
#include "core/types.h"
#include "freqdomain/namespace.h"

namespace sa::freqdomain {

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

// cos x on the quarter wave 0 <= x <= pi/2 that the gain profiles take, without the general
// argument reduction and rounding-mode guard of std::cos: below pi/4 the cosine polynomial
// and above it the sine polynomial at pi/2 - x (formed exactly, with the tail of pi/2 carried)
// of the classic fdlibm kernels, each within an ulp of the exact value. Other arguments go to
// std::cos.
inline Real QuarterWaveCos(Real x) {
  if (!(x >= 0 && x <= HalfPi)) return std::cos(x);
  if (x <= 0.78539816339744828) {
    constexpr Real C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const Real z = x * x;
    const Real r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    if (x < 0.3) return 1 - (0.5 * z - z * r);
    // 1 - x^2 / 2 split about a quarter of x cut to 21 bits, so that 1 - qx is exact.
    const Real qx = x > 0.78125 ? 0.28125
                                : std::bit_cast<Real>(std::bit_cast<std::uint64_t>(x / 4) &
                                                      0xffffffff00000000u);
    return (1 - qx) - ((0.5 * z - qx) - z * r);
  }
  constexpr Real S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                 S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                 S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  constexpr Real HalfPiTail = 6.123233995736766e-17;  // pi/2 - HalfPi
  const Real y = HalfPi - x, z = y * y, v = z * y;
  const Real r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return y - ((z * (0.5 * HalfPiTail - v * r) - HalfPiTail) - v * S1);
}

// The composite sigmoid of power n: z runs from 0 (gain 1) to 2 (gain 0); below 0 the gain
// is 1 and beyond 2 it is 0.
inline Real CompositeSigmoid(Real z, LongInt n) {
  Real Ordinate = 1;
  if (z >= 0 && z <= 1) Ordinate = (1 + QuarterWaveCos(FractionPower(z, n) * HalfPi)) / 2;
  if (z >= 1 && z <= 2) Ordinate = (1 - QuarterWaveCos(FractionPower(2 - z, n) * HalfPi)) / 2;
  if (z > 2) Ordinate = 0;
  return Ordinate;
}

// Step I of the W steps of a gain curve, in degrees from 0 to 180.
inline Real GridDegree(LongInt I, LongInt W) { return static_cast<Real>(I * 180) / W; }

}  // namespace sa::freqdomain

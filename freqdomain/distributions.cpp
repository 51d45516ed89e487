#include "freqdomain/distributions.h"

#include <cmath>
#include <limits>

#include "freqdomain/namespace.h"

namespace sa::freqdomain {

namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kEps = std::numeric_limits<Real>::epsilon();
// The smallest number the continued fractions divide by: far below any term, far above 0.
constexpr Real kTiny = 1e-300;
constexpr int kMostTerms = 100000;

// log(x^a e^-x / Gamma(a)), the factor before both the series and the continued fraction.
Real GammaPrefactorLog(Real a, Real x) { return a * std::log(x) - x - std::lgamma(a); }

// P(a, x) by its series, for x < a + 1 where it converges fast.
Real LowerGammaSeries(Real a, Real x) {
  Real term = 1 / a, sum = term;
  for (int n = 1; n < kMostTerms; ++n) {
    term *= x / (a + n);
    sum += term;
    if (std::fabs(term) < std::fabs(sum) * kEps) break;
  }
  return sum * std::exp(GammaPrefactorLog(a, x));
}

// Q(a, x) by its continued fraction (modified Lentz), for x >= a + 1.
Real UpperGammaFraction(Real a, Real x) {
  Real b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
  for (int i = 1; i < kMostTerms; ++i) {
    const Real an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const Real delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1) < kEps) break;
  }
  return std::exp(GammaPrefactorLog(a, x)) * h;
}

// The continued fraction of I_x(a, b) (modified Lentz), which converges fast for
// x < (a + 1) / (a + b + 2).
Real BetaFraction(Real a, Real b, Real x) {
  const Real qab = a + b, qap = a + 1, qam = a - 1;
  Real c = 1, d = 1 - qab * x / qap;
  if (std::fabs(d) < kTiny) d = kTiny;
  d = 1 / d;
  Real h = d;
  for (int m = 1; m < kMostTerms; ++m) {
    const Real m2 = 2.0 * m;
    Real aa = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    h *= d * c;
    aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1 + aa * d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = 1 + aa / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const Real delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1) < kEps) break;
  }
  return h;
}

// x^a y^b / (a B(a, b)) times the continued fraction: I_x(a, b) where the fraction converges.
Real BetaDirect(Real a, Real b, Real x, Real y) {
  const Real logFront =
      std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log(y);
  return std::exp(logFront) * BetaFraction(a, b, x) / a;
}

}  // namespace

Real UpperGammaRatio(Real a, Real x) {
  if (!(a > 0) || !(x >= 0) || std::isinf(a)) return kNaN;
  if (x == 0) return 1;
  if (std::isinf(x)) return 0;
  if (x < a + 1) return 1 - LowerGammaSeries(a, x);
  return UpperGammaFraction(a, x);
}

Real BetaRatio(Real a, Real b, Real x, Real y) {
  if (!(a > 0) || !(b > 0) || !(x >= 0) || !(y >= 0) || !(x <= 1) || !(y <= 1)) return kNaN;
  if (x == 0) return 0;
  if (y == 0) return 1;
  if (x < (a + 1) / (a + b + 2)) return BetaDirect(a, b, x, y);
  return 1 - BetaDirect(b, a, y, x);
}

Real ChiSquareTail(Real x, Real dof) {
  if (std::isnan(x) || !(dof > 0)) return kNaN;
  if (x <= 0) return 1;
  return UpperGammaRatio(dof / 2, x / 2);
}

Real FTail(Real f, Real d1, Real d2) {
  if (std::isnan(f) || !(d1 > 0) || !(d2 > 0)) return kNaN;
  if (f <= 0) return 1;
  if (std::isinf(f)) return 0;
  // P(F > f) = I_x(d2 / 2, d1 / 2) at x = d2 / (d2 + d1 f), whose complement d1 f / (d2 + d1 f)
  // is formed apart.
  const Real denominator = d2 + d1 * f;
  return BetaRatio(d2 / 2, d1 / 2, d2 / denominator, d1 * f / denominator);
}

}  // namespace sa::freqdomain

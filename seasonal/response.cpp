// Gains of the time-domain seasonal filters on the unit circle.
#include <cmath>
#include <limits>

#include "core/gaingrid.h"
#include "core/text.h"
#include "seasonal/design.h"

namespace {

// A value of a Laurent polynomial no larger than this many units of rounding of the sum of
// its term magnitudes cannot be told apart from zero.
constexpr Extended NoiseUlps = 256;
constexpr int HighestDerivative = 8;

struct Evaluated {
  Extended value = 0;
  Extended noise = 0;
};

// cos(j omega) for j = 0 .. top, by rotating (cos omega, sin omega) in extended precision:
// one cosine and one sine per frequency, shared by every polynomial evaluated there.
struct Cosines {
  Extended c[SeasVector::High + 1];
  Cosines(Real omega, LongInt top) {
    const Extended c1 = std::cos(static_cast<Extended>(omega));
    const Extended s1 = std::sin(static_cast<Extended>(omega));
    Extended cj = 1, sj = 0;
    if (top > SeasVector::High) top = SeasVector::High;
    for (LongInt j = 0; j <= top; ++j) {
      c[j] = cj;
      const Extended next = cj * c1 - sj * s1;
      sj = sj * c1 + cj * s1;
      cj = next;
    }
  }
};

// The derivative of even order m of G(omega) = g_0 + 2 sum g_j cos(j omega), j = 1 .. d,
// without its sign (-1)^(m/2), which numerator and denominator share. Order 0 is G itself.
Evaluated EvenDerivative(const SeasVector& g, LongInt d, const Cosines& cosines, int m) {
  const Extended* coef = g.Data();  // d never exceeds the top of a SeasVector
  const LongInt top = d < SeasVector::High ? d : static_cast<LongInt>(SeasVector::High);
  Extended sum = 0, size = 0;
  for (LongInt j = 1; j <= top; ++j) {
    Extended weighted = coef[j];
    for (int i = 0; i < m; ++i) weighted *= j;
    sum += weighted * cosines.c[j];
    size += weighted < 0 ? -weighted : weighted;
  }
  Evaluated out;
  const Extended head = m == 0 ? coef[0] : 0;
  out.value = head + 2 * sum;
  out.noise = ((head < 0 ? -head : head) + 2 * size) * NoiseUlps *
              std::numeric_limits<Extended>::epsilon();
  return out;
}

// Num(omega) / Den(omega). Where the denominator is lost in rounding it vanishes together
// with the numerator (a zero of the design that lambda = 0 or rho = 1 has also made a pole),
// and the ratio takes its limit there: the ratio of the lowest even derivatives that survive.
Extended Ratio(const SeasVector& Num, const SeasVector& Den, LongInt d, const Cosines& cosines) {
  for (int m = 0; m <= HighestDerivative; m += 2) {
    const Evaluated den = EvenDerivative(Den, d, cosines, m);
    if (std::fabs(den.value) > den.noise)
      return EvenDerivative(Num, d, cosines, m).value / den.value;
  }
  return 1;  // nothing of the denominator survives: the two are the same polynomial
}

}  // namespace

Real SeasResponse(const SeasVector& Phi, const SeasVector& Theta, LongInt S, Real Omega) {
  return static_cast<Real>(Ratio(Theta, Phi, S - 1, Cosines(Omega, S - 1)));
}

Real BinomialGain(const FilterRecord& FilterSpec, Real Omega) {
  return RealPower(std::cos(Omega * 0.5), FilterSpec.FilterOrder);
}

Real TrendCycleResponse(const FilterRecord& FilterSpec, const SeasVector& Phi,
                        const SeasVector& Theta, LongInt S, Real Omega) {
  return SeasResponse(Phi, Theta, S, Omega) * BinomialGain(FilterSpec, Omega);
}

Real DualSeaResponse(const SeasVector& Phi1, const SeasVector& Phi2, const SeasVector& Theta1,
                     const SeasVector& Theta2, LongInt S, Real Omega) {
  const Cosines cosines(Omega, S);
  const Extended r1 = Ratio(Theta1, Phi1, S - 2, cosines);
  return static_cast<Real>(r1 * Ratio(Theta2, Phi2, S, cosines));
}

Real TripleSeaResponse(const SeasVector& Phi0, const SeasVector& Phi1, const SeasVector& Phi2,
                       const SeasVector& Theta0, const SeasVector& Theta1,
                       const SeasVector& Theta2, LongInt S, Real Omega) {
  const Cosines cosines(Omega, S);
  const Extended r1 = Ratio(Theta1, Phi1, S - 2, cosines);
  const Extended r2 = r1 * Ratio(Theta2, Phi2, S, cosines);
  return static_cast<Real>(r2 * Ratio(Theta0, Phi0, S - 1, cosines));
}

Status GetFilterGainVector(const FilterRecord& FilterSpec, const IBox& ScreenBox,
                           LongVector& SpectraVec, RBox& SpectraBox, const SeasVector& Phi,
                           const SeasVector& Theta, const SeasVector& Phi1,
                           const SeasVector& Theta1, const SeasVector& Phi2,
                           const SeasVector& Theta2) {
  const LongInt S = FilterSpec.Seasonality;
  const LongInt BoxWdt = ScreenBox.X2 - ScreenBox.X1;
  if (BoxWdt < 1 || BoxWdt > MaxArray)
    return Status::Refuse("The plot frame has no room for a gain curve.");
  if (S != Quarterly && S != Monthly)
    return Status::Refuse("The seasonal filters are designed for monthly or quarterly data only.");
  const LongInt type = FilterSpec.FilterType;
  if (type != SingleFilter && type != TaperFunction && type != TaperedFilter &&
      type != DoubleFilter && type != TripleFilter)
    return Status::Refuse("No seasonal filter of this kind has been designed.");

  auto gain = [&](Real omega) -> Real {
    switch (type) {
      case SingleFilter: return SeasResponse(Phi, Theta, S, omega);
      case TaperFunction: return BinomialGain(FilterSpec, omega);
      case TaperedFilter: return TrendCycleResponse(FilterSpec, Phi, Theta, S, omega);
      case DoubleFilter: return DualSeaResponse(Phi1, Phi2, Theta1, Theta2, S, omega);
      default: return TripleSeaResponse(Phi, Phi1, Phi2, Theta, Theta1, Theta2, S, omega);
    }
  };

  FillGainGrid(BoxWdt, gain, SpectraVec, SpectraBox);
  return Status::Ok();
}

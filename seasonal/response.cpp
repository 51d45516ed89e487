// Gains of the time-domain seasonal filters on the unit circle.
#include <cmath>
#include <limits>

#include "core/gaingrid.h"
#include "core/text.h"
#include "seasonal/design.h"
#include "seasonal/namespace.h"

namespace sa::seasonal {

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

// Whether Den is Num times one factor to within rounding, coefficient by coefficient: the
// design had lambda = 0 or rho = 1, so every zero of the numerator is also one of the
// denominator and the ratio is that factor everywhere.
bool Proportional(const SeasVector& Num, const SeasVector& Den, LongInt d) {
  const Extended* n = Num.Data();
  const Extended* g = Den.Data();
  const LongInt top = d < SeasVector::High ? d : static_cast<LongInt>(SeasVector::High);
  const Extended tolerance = NoiseUlps * std::numeric_limits<Extended>::epsilon();
  for (LongInt j = 0; j <= top; ++j) {
    const Extended a = g[j] * n[0], b = n[j] * g[0];
    if (std::fabs(a - b) > tolerance * (std::fabs(a) + std::fabs(b))) return false;
  }
  return true;
}

// Num(omega) / Den(omega). A numerator lost in rounding is a zero of the gain. Where the
// denominator is lost as well, two cases meet: if the two polynomials are proportional (a
// zero that lambda = 0 or rho = 1 has also made a pole) the ratio takes its limit there, the
// ratio of the lowest even derivatives that survive; otherwise the denominator is merely
// tiny (rho within a hair of 1, or lambda tiny) and the notch is still a notch.
Extended Ratio(const SeasVector& Num, const SeasVector& Den, LongInt d, const Cosines& cosines) {
  for (int m = 0; m <= HighestDerivative; m += 2) {
    const Evaluated den = EvenDerivative(Den, d, cosines, m);
    const bool denLost = std::fabs(den.value) <= den.noise;
    const Evaluated num = EvenDerivative(Num, d, cosines, m);
    if (m == 0 && (denLost ? !Proportional(Num, Den, d) : std::fabs(num.value) <= num.noise))
      return 0;
    if (!denLost) return num.value / den.value;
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

Real MovingAverageGain(const SeasVector& FirVec, LongInt Q, Real Omega) {
  // cos and sin of j omega by rotation, as the cosines of the designs are formed
  const Extended s1 = std::sin(static_cast<Extended>(Omega));
  const Extended c1 = std::cos(static_cast<Extended>(Omega));
  Extended re = 0, im = 0, sj = 0, cj = 1;
  for (LongInt j = 0; j <= Q && j <= SeasVector::High; ++j) {
    re += FirVec[j] * cj;
    im += FirVec[j] * sj;
    const Extended next = sj * c1 + cj * s1;
    cj = cj * c1 - sj * s1;
    sj = next;
  }
  return static_cast<Real>(re * re + im * im);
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

namespace {

// A gain curve of a seasonal filter needs a frame with room for it and a seasonality the
// filters are designed for.
Status CheckGainGrid(LongInt S, LongInt BoxWdt) {
  if (BoxWdt < 1 || BoxWdt > MaxArray)
    return Status::Refuse("The plot frame has no room for a gain curve.");
  if (S != Code(Quarterly) && S != Code(Monthly))
    return Status::Refuse("The seasonal filters are designed for monthly or quarterly data only.");
  return Status::Ok();
}

}  // namespace

Status GetFilterGainVector(const FilterRecord& FilterSpec, LongInt BoxWdt, LongVector& SpectraVec,
                           RBox& SpectraBox, const SeasVector& Phi, const SeasVector& Theta,
                           const SeasVector& Phi1, const SeasVector& Theta1, const SeasVector& Phi2,
                           const SeasVector& Theta2) {
  const LongInt S = Code(FilterSpec.Seasonality);
  if (Status s = CheckGainGrid(S, BoxWdt); !s) return s;
  const FilterKind type = FilterSpec.FilterType;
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

Status GetMovingAverageGainVector(const FilterRecord& FilterSpec, LongInt BoxWdt,
                                  LongVector& SpectraVec, RBox& SpectraBox, const SeasVector& Phi,
                                  const SeasVector& Theta, const SeasVector& FirVec, LongInt Q,
                                  bool Tapered) {
  const LongInt S = Code(FilterSpec.Seasonality);
  if (Status s = CheckGainGrid(S, BoxWdt); !s) return s;
  if (Q < 0 || Q > SeasVector::High)
    return Status::Refuse("The span of the smoothing filter is out of range.");
  auto gain = [&](Real omega) -> Real {
    const Real smoothing = MovingAverageGain(FirVec, Q, omega);
    return Tapered ? SeasResponse(Phi, Theta, S, omega) * smoothing : smoothing;
  };
  FillGainGrid(BoxWdt, gain, SpectraVec, SpectraBox);
  return Status::Ok();
}

}  // namespace sa::seasonal

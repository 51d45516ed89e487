/*
 * Builds the coefficient vectors of the seasonal filter designs. The single, or central, design
 * takes 1 + z + ... + z^(S-1) as its zeros and the powers of rho as its poles. The offset designs
 * multiply zero and pole quadratics, one for each seasonal frequency shifted by an offset. Each
 * design then forms the Laurent squares and turns the pole square into the Wiener-Kolmogorov
 * denominator with WKCoefficients, which must come after both Laurent calls because it rewrites
 * Phi in place. The binomial and mu smoothing weights are separate moving averages that do not go
 * through WKCoefficients.
 */
#include "seasonal/design.h"

#include <cmath>

#include "core/angles.h"
#include "core/text.h"
#include "seasonal/namespace.h"

namespace sa::seasonal {

namespace {

// Multiplying an offset given in degrees by this gives radians.
constexpr Extended Degree = ExtendedPi / 180;

// omega_k = 2 pi k / S for k = 1 .. S/2, formed as the designs have always formed them.
Extended SeasonalFrequency(LongInt S, LongInt k) {
  // k = S/2 is the frequency pi; for S = 12, k = 1 .. 5 gives pi k / 6 and k = 6 gives pi, while
  // for S = 4, k = 1 gives pi/2.
  if (k >= S / 2) return ExtendedPi;
  if (S == 4) return ExtendedPi * 0.5L;
  switch (k) {
    case 1: return ExtendedPi / 6;
    case 2: return ExtendedPi / 3;
    case 3: return ExtendedPi * 0.5L;
    case 4: return ExtendedPi * 2 / 3;
    default: return ExtendedPi * 5 / 6;
  }
}

// Multiplies the zero quadratics (1, -2 cos, 1) and the pole quadratics (1, -2 rho cos, rho^2)
// of rows 1 .. QuadNo into SigmaVec and RhoVec; row k sits at omega_k + ZetaR(k).
template <class OffsetOf>
void MultiplyQuads(LongInt S, SeasVector& SigmaVec, SeasVector& RhoVec, Real Rho,
                   OffsetOf ZetaR, LongInt QuadNo) {
  const Extended rho = Rho;
  auto rows = [&](LongInt k, SeasVector& zeros, SeasVector& poles) {
    const Extended c = std::cos(SeasonalFrequency(S, k) + ZetaR(k));
    zeros[0] = 1;
    zeros[1] = -2 * c;
    zeros[2] = 1;
    poles[0] = 1;
    poles[1] = -2 * rho * c;
    poles[2] = rho * rho;
  };
  // Row 1 is written straight into the outputs, which starts both products at degree 2 and
  // discards whatever they held before; K then tracks the degree, so QuadNo = 5 ends at degree 10.
  rows(1, SigmaVec, RhoVec);
  SeasVector zeros, poles;
  LongInt K = 2;
  for (LongInt J = 2; J <= QuadNo; ++J) {
    rows(J, zeros, poles);
    Convolution(zeros, SigmaVec, 2, K);
    Convolution(poles, RhoVec, 2, K);
    K += 2;
  }
}

void UniformQuads(LongInt S, SeasVector& SigmaVec, SeasVector& RhoVec, Real Rho, Real Zeta,
                  LongInt QuadNo) {
  const Extended zetaR = Zeta * Degree;
  MultiplyQuads(S, SigmaVec, RhoVec, Rho, [zetaR](LongInt) { return zetaR; }, QuadNo);
}

void PerFrequencyQuads(LongInt S, SeasVector& SigmaVec, SeasVector& RhoVec, const Vector& Zeta,
                       Real Rho, LongInt QuadNo) {
  MultiplyQuads(S, SigmaVec, RhoVec, Rho, [&Zeta](LongInt k) { return Zeta[k] * Degree; },
                QuadNo);
}

// One offset pass: the zero and pole products of QuadNo rows, their Laurent squares and the
// Wiener-Kolmogorov denominator. The degree is 2 QuadNo.
void OffsetPass(SeasVector& Sigma, SeasVector& RhoVec, SeasVector& Phi,
                SeasVector& Theta, LongInt QuadNo, Real Lambda) {
  const LongInt degree = 2 * QuadNo;
  // Theta is built from the zeros and Phi from the poles; the WK step below then turns Phi into
  // the denominator.
  Laurent(Sigma, Theta, degree);
  Laurent(RhoVec, Phi, degree);
  WKCoefficients(Phi, Theta, degree, Lambda);
}

}  // namespace

void Convolution(const SeasVector& Alpha, SeasVector& Beta, LongInt P, LongInt K) {
  // j runs downward, so Beta[j - i] still holds its old value when it is read, and i stays within
  // j - K .. j so no read lies above degree K. Example: (1, 1) times (1, 1) gives (1, 2, 1).
  for (LongInt j = P + K; j >= 0; --j) {
    const LongInt r = j - K > 0 ? j - K : 0;
    const LongInt s = P < j ? P : j;
    Real sum = 0;  // the running sum is held in double
    for (LongInt i = r; i <= s; ++i) sum = static_cast<Real>(sum + Alpha[i] * Beta[j - i]);
    Beta[j] = sum;
  }
}

void Laurent(const SeasVector& Mu, SeasVector& Gamma, LongInt Q) {
  // Only the half with i >= 0 is kept; for Mu = (1, 1, 1, 1) and Q = 3, Gamma is (4, 3, 2, 1).
  for (LongInt i = 0; i <= Q; ++i) {
    Gamma[i] = 0;
    for (LongInt j = 0; j <= Q - i; ++j) Gamma[i] += Mu[j] * Mu[i + j];
  }
}

void MakeSigmaVec(SeasVector& SigmaVec, LongInt S) {
  for (LongInt i = 0; i < S; ++i) SigmaVec[i] = 1;
}

void MakeRhoVec(SeasVector& RhoVec, Real Rho, LongInt S) {
  Real power = 1;  // the running product is held in double
  for (LongInt i = 0; i < S; ++i) {
    RhoVec[i] = power;
    power *= Rho;
  }
}

void QuarterlyQuads(SeasVector& SigmaVec, SeasVector& RhoVec, Real Rho, Real Zeta,
                    LongInt QuadNo) {
  UniformQuads(Code(Quarterly), SigmaVec, RhoVec, Rho, Zeta, QuadNo);
}

void CompoundQuads(SeasVector& SigmaVec, SeasVector& RhoVec, Real Rho, Real Zeta,
                   LongInt QuadNo) {
  UniformQuads(Code(Monthly), SigmaVec, RhoVec, Rho, Zeta, QuadNo);
}

void NewQuarterlyQuads(SeasVector& SigmaVec, SeasVector& RhoVec, const Vector& Zeta, Real Rho,
                       LongInt QuadNo) {
  PerFrequencyQuads(Code(Quarterly), SigmaVec, RhoVec, Zeta, Rho, QuadNo);
}

void NewCompoundQuads(SeasVector& SigmaVec, SeasVector& RhoVec, const Vector& Zeta, Real Rho,
                      LongInt QuadNo) {
  PerFrequencyQuads(Code(Monthly), SigmaVec, RhoVec, Zeta, Rho, QuadNo);
}

void WKCoefficients(SeasVector& Phi, const SeasVector& Theta, LongInt Q, Real Lambda) {
  // Phi becomes Lambda times the pole square plus Theta.
  for (LongInt j = 0; j <= Q; ++j) Phi[j] = Lambda * Phi[j] + Theta[j];
  // The values of both Laurent polynomials at z = 1.
  Extended thetaSum = 0, phiSum = 0;
  // j starts at 1 because each off-centre coefficient stands for both g_j and g_-j, hence the
  // factor 2 below; Theta (4, 3, 2, 1) sums to 4 + 2 * 6 = 16.
  for (LongInt j = 1; j <= Q; ++j) {
    thetaSum += Theta[j];
    phiSum += Phi[j];
  }
  thetaSum = Theta[0] + 2 * thetaSum;
  phiSum = Phi[0] + 2 * phiSum;
  // This factor makes Theta / Phi exactly 1 at z = 1, whatever the values of Lambda and rho.
  const Extended factor = thetaSum / phiSum;
  for (LongInt j = 0; j <= Q; ++j) Phi[j] = factor * Phi[j];
}

void CentralFilterVec(const FilterRecord& FilterSpec, SeasVector& RhoVec, SeasVector& SigmaVec,
                      SeasVector& Phi, SeasVector& Theta) {
  const LongInt S = Code(FilterSpec.Seasonality);
  MakeSigmaVec(SigmaVec, S);
  MakeRhoVec(RhoVec, FilterSpec.Rho, S);
  // Both polynomials have degree S - 1, so both halves have S entries.
  Laurent(SigmaVec, Theta, S - 1);
  Laurent(RhoVec, Phi, S - 1);
  WKCoefficients(Phi, Theta, S - 1, FilterSpec.Lambda);
}

void GetBinomialWeights(const FilterRecord& FilterSpec, SeasVector& FirVec, LongInt& Q) {
  // Integer division: FilterSpan 5 and FilterSpan 6 both give Q = 2.
  Q = (FilterSpec.FilterSpan - 1) / 2;
  FirVec[0] = Power(0.5, Q);
  // This recurrence gives C(Q, j) / 2^Q; for Q = 2, 0.25 becomes 0.5 and then 0.25.
  for (LongInt j = 1; j <= Q; ++j) FirVec[j] = FirVec[j - 1] * (Q - j + 1) / j;
}

void SmoothingFilterSpec(const FilterRecord& FilterSpec, SeasVector& FirVec) {
  LongInt Q = 0;
  GetBinomialWeights(FilterSpec, FirVec, Q);
}

Status MuSmoothingWeights(Real Mu, LongInt Span, SeasVector& FirVec, LongInt& Q) {
  if (Span != 2 && Span != 4)
    return Status::Refuse("The span of the smoothing filter must be 2 or 4.");
  // The negated test also refuses a Mu that is NaN, because every comparison with NaN is false.
  if (!(Mu >= 0 && Mu <= 1))
    return Status::Refuse("The smoothing parameter mu must lie in the interval [0, 1].");
  const Extended sum = 2 * (1 + static_cast<Extended>(Mu));
  SeasVector weights;
  weights[0] = 1 / sum;
  weights[1] = (1 + static_cast<Extended>(Mu)) / sum;
  weights[2] = Mu / sum;
  if (Span == 4) {
    // Convolution reads Alpha while it writes Beta, so squaring needs a copy. With Mu = 0.5 the
    // base weights are 1/3, 1/2 and 1/6.
    const SeasVector once = weights;
    Convolution(once, weights, 2, 2);
  }
  for (LongInt j = 0; j <= Span; ++j) FirVec[j] = weights[j];
  Q = Span;
  return Status::Ok();
}

void TwoPassFilterSpec(FilterRecord& FilterSpec, SeasVector& RhoVec, SeasVector& SigmaVec1,
                       SeasVector& SigmaVec2, SeasVector& Phi1, SeasVector& Theta1,
                       SeasVector& Phi2, SeasVector& Theta2) {
  FilterSpec.FilterType = DoubleFilter;
  const LongInt S = Code(FilterSpec.Seasonality);
  const Real Rho = FilterSpec.Rho, Lambda = FilterSpec.Lambda, Zeta = FilterSpec.Zeta;
  auto quads = S == Code(Quarterly) ? QuarterlyQuads : CompoundQuads;

  // First pass: zeros below every seasonal frequency short of pi.
  LongInt QuadNo = (S - 2) / 2;
  // This value is overwritten at the second pass, so SPlus ends at 2 ((S - 2)/2 + 1) = S, which is
  // 12 for monthly data.
  FilterSpec.SPlus = 2 * QuadNo;
  // The first pass shifts its zeros by -Zeta, giving S - 2 degrees: 10 for S = 12 and 2 for S = 4.
  quads(SigmaVec1, RhoVec, Rho, -Zeta, QuadNo);
  OffsetPass(SigmaVec1, RhoVec, Phi1, Theta1, QuadNo, Lambda);

  // Second pass: zeros above every seasonal frequency, and at pi - zeta.
  QuadNo = QuadNo + 1;
  FilterSpec.SPlus = 2 * QuadNo;
  // The last row sits at pi + zeta, and cos(pi + zeta) = cos(pi - zeta) puts that zero at pi -
  // zeta. RhoVec is rebuilt from row 1, so after this call it holds only this pass's poles.
  quads(SigmaVec2, RhoVec, Rho, Zeta, QuadNo);
  OffsetPass(SigmaVec2, RhoVec, Phi2, Theta2, QuadNo, Lambda);
}

void OffsetFilterVecs(const FilterRecord& FilterSpec, const Vector& ZetaSup,
                      const Vector& ZetaSub, SeasVector& RhoVec, SeasVector& SigmaVec1,
                      SeasVector& SigmaVec2, SeasVector& Phi1, SeasVector& Theta1,
                      SeasVector& Phi2, SeasVector& Theta2) {
  const LongInt S = Code(FilterSpec.Seasonality);
  const Real Rho = FilterSpec.Rho, Lambda = FilterSpec.Lambda;
  auto quads = S == Code(Quarterly) ? NewQuarterlyQuads : NewCompoundQuads;

  // First pass: the offsets above; the upper offset of pi does not enter.
  LongInt QuadNo = (S - 2) / 2;
  // Reads ZetaSup[1 .. (S - 2)/2], so pi never takes an upper offset.
  quads(SigmaVec1, RhoVec, ZetaSup, Rho, QuadNo);
  OffsetPass(SigmaVec1, RhoVec, Phi1, Theta1, QuadNo, Lambda);

  // Second pass: the offsets below, pi included.
  QuadNo = S / 2;
  // Reads ZetaSub[1 .. S/2], the last entry being the offset at pi.
  quads(SigmaVec2, RhoVec, ZetaSub, Rho, QuadNo);
  OffsetPass(SigmaVec2, RhoVec, Phi2, Theta2, QuadNo, Lambda);
}

void TripleFilterSpec(FilterRecord& FilterSpec, const Vector& ZetaSup, const Vector& ZetaSub,
                      SeasVector& RhoVec, SeasVector& SigmaVec, SeasVector& SigmaVec1,
                      SeasVector& SigmaVec2, SeasVector& Phi, SeasVector& Theta, SeasVector& Phi1,
                      SeasVector& Theta1, SeasVector& Phi2, SeasVector& Theta2) {
  FilterSpec.FilterType = TripleFilter;
  // The central design goes first: the offset passes overwrite RhoVec afterwards, but Phi and
  // Theta of the central filter are already finished.
  CentralFilterVec(FilterSpec, RhoVec, SigmaVec, Phi, Theta);
  OffsetFilterVecs(FilterSpec, ZetaSup, ZetaSub, RhoVec, SigmaVec1, SigmaVec2, Phi1, Theta1, Phi2,
                   Theta2);
}

}  // namespace sa::seasonal

// Time-domain seasonal filters: the polynomial algebra, the four designs and their gains.
//
// Ordinary polynomials (SigmaVec*, RhoVec, FirVec) are stored p_0 .. p_d; symmetric Laurent
// polynomials (Theta*, Phi*) by their non-negative half g_0 .. g_q. The designs work in
// extended precision; a few running sums and products are held in double on purpose.
#pragma once

#include "core/status.h"
#include "core/types.h"
#include "seasonal/namespace.h"

namespace sa::seasonal {

// Polynomial operations.
// Beta (degree K) becomes Alpha (degree P) times Beta, of degree P + K.
void Convolution(const SeasVector& Alpha, SeasVector& Beta, LongInt P, LongInt K);
// Gamma becomes the symmetric product Mu(z) Mu(1/z) of the degree-Q polynomial Mu.
void Laurent(const SeasVector& Mu, SeasVector& Gamma, LongInt Q);

// Design steps.
void MakeSigmaVec(SeasVector& SigmaVec, LongInt S);
void MakeRhoVec(SeasVector& RhoVec, Real Rho, LongInt S);
// Zero and pole products with one uniform offset Zeta (degrees), for S = 4 and S = 12.
void QuarterlyQuads(SeasVector& SigmaVec, SeasVector& RhoVec, Real Rho, Real Zeta, LongInt QuadNo);
void CompoundQuads(SeasVector& SigmaVec, SeasVector& RhoVec, Real Rho, Real Zeta, LongInt QuadNo);
// The same with an offset per seasonal frequency, Zeta[k] for omega_k (degrees).
void NewQuarterlyQuads(SeasVector& SigmaVec, SeasVector& RhoVec, const Vector& Zeta, Real Rho,
                       LongInt QuadNo);
void NewCompoundQuads(SeasVector& SigmaVec, SeasVector& RhoVec, const Vector& Zeta, Real Rho,
                      LongInt QuadNo);
// Turns the pole product Phi into the Wiener-Kolmogorov denominator, scaled so that
// Theta / Phi is exactly 1 at frequency zero.
void WKCoefficients(SeasVector& Phi, const SeasVector& Theta, LongInt Q, Real Lambda);

void CentralFilterVec(const FilterRecord& FilterSpec, SeasVector& RhoVec, SeasVector& SigmaVec,
                      SeasVector& Phi, SeasVector& Theta);
void GetBinomialWeights(const FilterRecord& FilterSpec, SeasVector& FirVec, LongInt& Q);
void SmoothingFilterSpec(const FilterRecord& FilterSpec, SeasVector& FirVec);
// The smoothing average with parameter Mu: M(z) = 1 + (1 + Mu) z + Mu z^2 divided by its sum
// 2 (1 + Mu), so that it passes frequency zero unchanged, as the binomial weights do; Span 4
// is M(z) convolved with itself. FirVec[0 .. Q] receives the weights, Q = Span. Refuses a
// span other than 2 or 4 and a Mu outside [0, 1] (nothing changed).
Status MuSmoothingWeights(Real Mu, LongInt Span, SeasVector& FirVec, LongInt& Q);
// Sets FilterSpec.FilterType to DoubleFilter and FilterSpec.SPlus to the degree of the
// second pass (S). The design is an offset one: the caller records that.
void TwoPassFilterSpec(FilterRecord& FilterSpec, SeasVector& RhoVec, SeasVector& SigmaVec1,
                       SeasVector& SigmaVec2, SeasVector& Phi1, SeasVector& Theta1,
                       SeasVector& Phi2, SeasVector& Theta2);
// The two offset passes of the triple filter: zeros above each seasonal frequency by
// ZetaSup[k] degrees, then below by ZetaSub[k] (negative) and at pi - |ZetaSub[S/2]|.
void OffsetFilterVecs(const FilterRecord& FilterSpec, const Vector& ZetaSup,
                      const Vector& ZetaSub, SeasVector& RhoVec, SeasVector& SigmaVec1,
                      SeasVector& SigmaVec2, SeasVector& Phi1, SeasVector& Theta1,
                      SeasVector& Phi2, SeasVector& Theta2);
// Sets FilterSpec.FilterType to TripleFilter and designs the central filter and the two
// offset passes of ZetaSup and ZetaSub. The design is an offset one: the caller records that.
void TripleFilterSpec(FilterRecord& FilterSpec, const Vector& ZetaSup, const Vector& ZetaSub,
                      SeasVector& RhoVec, SeasVector& SigmaVec, SeasVector& SigmaVec1,
                      SeasVector& SigmaVec2, SeasVector& Phi, SeasVector& Theta, SeasVector& Phi1,
                      SeasVector& Theta1, SeasVector& Phi2, SeasVector& Theta2);

// Gains at Omega (radians). Where a numerator and its denominator vanish together (a design
// with lambda = 0 or rho = 1 at one of its zeros) the gain is the limit of the ratio there.
Real SeasResponse(const SeasVector& Phi, const SeasVector& Theta, LongInt S, Real Omega);
Real BinomialGain(const FilterRecord& FilterSpec, Real Omega);
// The gain |F(e^(i Omega))|^2 of the weights FirVec[0 .. Q] applied forwards and backwards.
Real MovingAverageGain(const SeasVector& FirVec, LongInt Q, Real Omega);
Real TrendCycleResponse(const FilterRecord& FilterSpec, const SeasVector& Phi,
                        const SeasVector& Theta, LongInt S, Real Omega);
Real DualSeaResponse(const SeasVector& Phi1, const SeasVector& Phi2, const SeasVector& Theta1,
                     const SeasVector& Theta2, LongInt S, Real Omega);
Real TripleSeaResponse(const SeasVector& Phi0, const SeasVector& Phi1, const SeasVector& Phi2,
                       const SeasVector& Theta0, const SeasVector& Theta1,
                       const SeasVector& Theta2, LongInt S, Real Omega);

// Fills SpectraVec[0 .. BoxWdt] with the gain of the design named by FilterSpec.FilterType on
// a grid of BoxWdt + 1 frequencies from 0 to pi (BoxWdt, the width of the plot frame), and
// sets the ranges of SpectraBox. Refuses a width outside 1 .. 520 and an unknown filter type.
Status GetFilterGainVector(const FilterRecord& FilterSpec, LongInt BoxWdt, LongVector& SpectraVec,
                           RBox& SpectraBox, const SeasVector& Phi, const SeasVector& Theta,
                           const SeasVector& Phi1, const SeasVector& Theta1, const SeasVector& Phi2,
                           const SeasVector& Theta2);

// Fills SpectraVec/SpectraBox as GetFilterGainVector does with the gain of the moving average
// FirVec[0 .. Q] applied forwards and backwards: alone, or (Tapered) after the basic filter of
// Phi and Theta. Refuses a width outside 1 .. 520, a seasonality other than 4 or 12 and a
// degree Q outside the design vectors.
Status GetMovingAverageGainVector(const FilterRecord& FilterSpec, LongInt BoxWdt,
                                  LongVector& SpectraVec, RBox& SpectraBox, const SeasVector& Phi,
                                  const SeasVector& Theta, const SeasVector& FirVec, LongInt Q,
                                  bool Tapered);

}  // namespace sa::seasonal

// Lowpass trend filters of the Wiener-Kolmogorov kind: the digital Butterworth filter and
// the Hodrick-Prescott filter, their gains, and the band building blocks they share with
// the variable smoother.
#pragma once

#include "core/bandsolve.h"
#include "core/status.h"
#include "core/types.h"
#include "trend/namespace.h"

namespace sa::trend {

// The fewest points a trend filter takes: second differences need three.
inline constexpr LongInt MinTrendPoints = 3;

// Gains; frequencies in radians.
Real DigitalButterGain(LongInt N, Real Cutoff, Real Omega);
// The Hodrick-Prescott gain; its highpass complement when FilterType is Highpass.
Real HodrickPrescottGain(Real Omega, Real Lambda, FilterKind FilterType);

// Fills DataVector[0 .. BoxWdt] with the gain of the family FilterSpec.FilterFamily over
// 0 .. pi (BoxWdt, the width of the plot frame), and sets the ranges of FilterBox. Refuses
// a width that gives no grid or one that would not fit a series.
Status GetFilterGainVector(const FilterRecord& FilterSpec, RBox& FilterBox, LongInt BoxWdt,
                           LongVector& DataVector);

// Coefficient builders. Symmetric Laurent polynomials are stored by their half, from index 0.
void SumDifference(Vector& Theta, LongInt N, LongInt Sign);  // (1 + Sign z)^N
void FormGamma(Vector& Gamma, Vector Mu, LongInt R);         // half of Mu(z) Mu(1/z)
void FormMVec(Vector& MVec, LongInt N);                      // (1 + z)^N (1 + 1/z)^N
void FormSVec(Vector& SVec, LongInt N);                      // (1 - z)^N (1 - 1/z)^N
void FormWVec(Vector& WVec, LongInt N, Real LamOne, Real LamTwo);
void FormQuinDiag(Vector& WVec, Real Lambda);                // band of I + Lambda Q'Q

// Second differences and their transpose, in place.
void QPrimeY(LongVector& Y, LongInt TCap);  // Y[0 .. TCap - 3] = Q'Y
void FormQY(LongVector& Y, LongInt TCap);   // Y[0 .. TCap - 1] = Q b, b = Y[0 .. TCap - 3]
// Y[0 .. TCap - 1] = G Y for the band Toeplitz matrix G of Gamma[0 .. N].
void GammaY(Vector Gamma, LongVector& Y, LongInt TCap, LongInt N);
// X becomes Y - LamOne X and Y becomes LamOne X.
void FormTrend(LongVector& Y, LongVector& X, Real LamOne, LongInt TCap);

// On entry Y holds the series; on exit X holds the trend and Y the residual. A refusal
// leaves both vectors as they were. The Butterworth filter takes orders 1 to 15 (order 1
// works on first differences) and cut-offs above 0 up to pi, and refuses, from order 3 on,
// a cut-off below the lowest its order can be computed at to 1e-10 (a tenth of a degree
// for order 3, 4.9 degrees for order 8, 21 for order 15; the refusal names it). Sharp
// settings are refined against the exact band in double, or carried in extended or
// quadruple precision.
Status ButterworthFilter(LongInt N, LongInt TCap, Real OmegaCut, LongVector& X, LongVector& Y);
// The settings ButterworthFilter accepts: an order from 1 to MaxBand, a cut-off (radians) above 0
// and at most pi, and from order 3 a cut-off no sharper than the precision carried can solve.
Status CheckButterworthSettings(LongInt N, Real OmegaCut);

// Trend and residual of the data with their boxes (the trend step records them). A refusal changes
// no series, box or flag.
Status MakeButterTrend(const RBox& DataBox, RBox& TrendBox, RBox& ResidueBox,
                       const FilterRecord& FilterSpec, const LongVector& DataVector,
                       LongVector& TrendVector, LongVector& ResidueVec);
Status MakeHPTrend(const RBox& DataBox, RBox& TrendBox, RBox& ResidueBox,
                   const FilterRecord& FilterSpec, const LongVector& DataVector,
                   LongVector& TrendVector, LongVector& ResidueVec);

// Solves the symmetric pentadiagonal system with diagonal D, first off-diagonal S and
// second off-diagonal Q (elements 0 .. N) in place in Y; D, S and Q are overwritten by
// the factors. Y[N + 1] and Y[N + 2] are zeroed where they exist.
void VariQinDiag(LongInt N, LongVector& D, LongVector& S, LongVector& Q, LongVector& Y);

}  // namespace sa::trend

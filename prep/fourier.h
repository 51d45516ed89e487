// Fourier analysis of a series, the periodogram, and the small operations that combine
// components.
//
// Each analysis and synthesis comes twice: with a FourierPlans set (one kept for the run) it
// runs through the fast transform, O(T log T); without, it forms the direct sums, O(T^2),
// which serve callers that hold no plans. Both give the same coefficients to rounding.
#pragma once

#include "core/fourierplans.h"
#include "core/status.h"
#include "core/types.h"
#include "prep/namespace.h"

namespace sa::prep {

// Coefficients at the Fourier frequencies 2 pi j / T, j = 0 .. T div 2, T = DataBox.NoPunct.
// Alpha[0] is the mean; for even T the Nyquist coefficient Alpha[T/2] carries no factor 2,
// so that FourierSynthesis of unaltered coefficients gives the series back. When the box
// has no points, PunctStore (the number of points read) stands for T; when that is 0 too,
// there is nothing to analyse and the coefficients are left alone. Refuses coefficients
// that would not be finite (a mean or a sum that overflowed): nothing changes then.
Status SlowFourier(RBox& DataBox, LongVector& DataVector, FourierVec& Alpha, FourierVec& Beta,
                   LongInt PunctStore = 0);
Status SlowFourier(FourierPlans& Plans, RBox& DataBox, LongVector& DataVector, FourierVec& Alpha,
                   FourierVec& Beta, LongInt PunctStore = 0);

// Overwrites the first DataBox.NoPunct elements with the synthesis from j = 0 .. T div 2,
// then refreshes the box. Refuses a result that would not be finite (nothing changes).
Status FourierSynthesis(RBox& DataBox, LongVector& DataVector, FourierVec& Alpha,
                        FourierVec& Beta);
Status FourierSynthesis(FourierPlans& Plans, RBox& DataBox, LongVector& DataVector,
                        FourierVec& Alpha, FourierVec& Beta);

// Coefficients of ordinates LowerCutInt .. UpperCutInt only, at frequencies j * FourierInc;
// ordinates 0 .. UpperCutInt are cleared first. Refuses an empty series and cuts outside
// 0 .. MaxFourier (nothing is changed then).
Status BandpassCoefficients(RBox& DataBox, LongVector& DataVector, Real FourierInc,
                            LongInt LowerCutInt, LongInt UpperCutInt, FourierVec& Alpha,
                            FourierVec& Beta);
Status BandpassCoefficients(FourierPlans& Plans, RBox& DataBox, LongVector& DataVector,
                            Real FourierInc, LongInt LowerCutInt, LongInt UpperCutInt,
                            FourierVec& Alpha, FourierVec& Beta);

// Synthesis from ordinates LowerCutInt .. UpperCutInt. The box gets its extremes (taken
// together with 0) and its horizontal range; its other fields stay. Refuses as above, and
// a result that would not be finite.
Status BandpassSynthesis(RBox& DataBox, LongVector& DataVector, Real FourierInc,
                         LongInt LowerCutInt, LongInt UpperCutInt, FourierVec& Alpha,
                         FourierVec& Beta);
Status BandpassSynthesis(FourierPlans& Plans, RBox& DataBox, LongVector& DataVector,
                         Real FourierInc, LongInt LowerCutInt, LongInt UpperCutInt,
                         FourierVec& Alpha, FourierVec& Beta);

// The periodogram (Alpha^2 + Beta^2) * T / 2 over j = 0 .. T div 2, with ordinate 0 (the
// mean) shown as 0. Only NoPunct, YMax and YMin of SpectraBox are set. Refuses ordinates
// that would not be finite (nothing changes).
Status MakeThePeriodogram(RBox& DataBox, RBox& SpectraBox, LongVector& SpectraVec,
                          FourierVec& Alpha, FourierVec& Beta);

// Trend-cycle := polynomial trend + cycle over CycleBox.NoPunct points; the residuals are
// the data (DataVector) less the trend-cycle. The caller sets the NoPunct of TrendBox and
// ResidueBox. Refuses a result that would not be finite (nothing changes).
Status TrendCycleComponent(const LongVector& DataVector, PolyParameters& PolyParas, RBox& TrendBox,
                           RBox& CycleBox, RBox& ResidueBox, LongVector& TrendVector,
                           LongVector& CycleVec, LongVector& ResidueVec);

// AdjustedVec := DataVector - ComponentVec over DataBox.NoPunct points; AdjustedBox is
// DataBox refreshed from the difference. AdjustedVec may be DataVector or ComponentVec.
// Refuses a difference that would not be finite (nothing changes).
Status SubtractComponent(RBox& DataBox, RBox& AdjustedBox, LongVector& DataVector,
                         LongVector& ComponentVec, LongVector& AdjustedVec);
// The complement: SumVec := DataVector + ComponentVec over DataBox.NoPunct points; SumBox is
// DataBox refreshed from the sum. SumVec may be either operand. Refuses a sum that would not
// be finite (nothing changes).
Status AddComponent(const RBox& DataBox, RBox& SumBox, const LongVector& DataVector,
                    const LongVector& ComponentVec, LongVector& SumVec);

}  // namespace sa::prep

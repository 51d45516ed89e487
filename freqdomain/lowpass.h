// The ideal and sigmoid lowpass filters that extract a smooth cycle from the polynomial
// residuals in the frequency domain.
#pragma once

#include "core/types.h"
#include "freqdomain/namespace.h"

namespace sa::freqdomain {

// The sigmoid lowpass gain at Degree (in the unit of MB and MC): 1 up to MB, 0.5 midway,
// 0 from MC on. Equal bounds make an ideal cut-off: 1 up to and including MB, 0 beyond.
void DoLowSigmoidTransition(Real MB, Real MC, LongInt NPower, Real Degree, Real& Ordinate);

// The sigmoid gain curve over 0 .. 180 degrees at BoxWdt + 1 points (BoxWdt kept within
// 1 .. MaxArray, see GainCurveSteps) into SpectraVec and SpectraBox. Sets the family to
// LowSigmoid and the seasonality to 4 (the frequency axis of the plot).
void LowpassSigmoidSpec(FilterRecord& FilterSpec, RBox& SpectraBox, LongVector& SpectraVec,
                        LongInt BoxWdt);

// The ideal gain curve (1 up to and including Cutoff, 0 beyond) on the same grid; sets the
// family to IdealLowpass and the seasonality to 4.
void IdealFilterSpec(FilterRecord& FilterSpec, RBox& SpectraBox, LongVector& SpectraVec,
                     LongInt BoxWdt);

// Multiplies the coefficients of the ordinates 1 .. T div 2 by the sigmoid gain of
// FilterSpec.MB .. FilterSpec.MC (degrees); Alpha[0] stays, so the mean stays in the cycle.
void ScaleLowpassOrdinates(const FilterRecord& FilterSpec, const RBox& ResidueBox,
                           FourierVec& Alpha, FourierVec& Beta);

// The ordinate range of the ideal filter for the residuals of ResidueBox: 0 up to the
// ordinate nearest to Cutoff, never above T div 2.
void PrepareForIdealFilter(const RBox& ResidueBox, const FilterRecord& FilterSpec, Real& FourierInc,
                           LongInt& LowerCutInt, LongInt& UpperCutInt);

// Drops the points appended by extrapolation from the records of the residuals and the
// cycle, and refreshes the residuals' statistics and range from ResidueVec.
void DiscardExtrapolations(RBox& ResidueBox, RBox& CycleBox, const LongVector& ResidueVec);

}  // namespace sa::freqdomain

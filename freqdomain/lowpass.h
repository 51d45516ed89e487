// The ideal and sigmoid lowpass filters that extract a smooth cycle from the polynomial
// residuals in the frequency domain.
#pragma once

#include "core/types.h"
#include "core/workbench.h"

// The sigmoid lowpass gain at Degree (in the unit of MB and MC): 1 up to MB, 0.5 midway,
// 0 from MC on. Equal bounds make an ideal cut-off: 1 up to and including MB, 0 beyond.
void DoLowSigmoidTransition(Real MB, Real MC, LongInt NPower, Real Degree, Real& Ordinate);

// The sigmoid gain curve over 0 .. 180 degrees into SpectraVec and SpectraBox. Sets the
// family to LowSigmoid and the seasonality to 4 (the frequency axis of the plot). No
// caption is set. PostBox is not used.
void LowpassSigmoidSpec(FilterRecord& FilterSpec, RBox& SpectraBox, LongVector& SpectraVec,
                        const IBox& ScreenBox, const IBox& PostBox);

// The ideal gain curve (1 up to and including Cutoff, 0 beyond); sets the family to
// IdealLowpass, the seasonality to 4 and Legend := IdealLowpassGain.
void IdealFilterSpec(Workbench& wb, FilterRecord& FilterSpec, RBox& SpectraBox,
                     LongVector& SpectraVec, const IBox& ScreenBox, const IBox& PostBox);

// Multiplies the coefficients of the ordinates 1 .. T div 2 by the sigmoid gain of
// FilterSpec.MB .. FilterSpec.MC (degrees); Alpha[0] stays, so the mean stays in the cycle.
void ScaleLowpassOrdinates(const FilterRecord& FilterSpec, const RBox& ResidueBox,
                           FourierVec& Alpha, FourierVec& Beta);

// The ordinate range of the ideal filter for the residuals in wb.ResidueBox: 0 up to the
// ordinate nearest to Cutoff, never above T div 2.
void PrepareForIdealFilter(const Workbench& wb, const FilterRecord& FilterSpec, Real& FourierInc,
                           LongInt& LowerCutInt, LongInt& UpperCutInt);

// Drops the points appended by extrapolation from the residuals and the cycle, refreshes
// the residuals' statistics and clears DataExtrapolated.
void DiscardExtrapolations(Workbench& wb, RBox& ResidueBox, RBox& CycleBox);

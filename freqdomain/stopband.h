// The seasonal stop-band filter: the bands round the seasonal frequency and its harmonics,
// the four transition profiles, the gain curve shown to the user and the scaling of the
// Fourier coefficients.
#pragma once

#include "core/types.h"
#include "core/workbench.h"

// Number of harmonics of a seasonality: 6 for 12, 2 for 4, none otherwise.
LongInt HarmonicCount(LongInt Seasonality);

// Loads the default widths of FilterSpec.Profile for FilterSpec.Seasonality into the
// entries 1 .. K of SeaCleft (an unknown profile keeps the widths), then computes the
// edges in degrees (SeaCleft) and radians (SeaFreq).
void MakeCleftArray(CleftArray& SeaCleft, CleftArray& SeaFreq, const FilterRecord& FilterSpec);

// Recomputes the edges from the widths already in SeaCleft. Seasonality 12 serves the
// monthly band page (harmonics at 30 J degrees), 4 the quarterly one (90 J degrees).
void BandConversions(LongInt Seasonality, CleftArray& SeaCleft, CleftArray& SeaFreq);
inline void MonthlyBandConversions(CleftArray& SeaCleft, CleftArray& SeaFreq) {
  BandConversions(Monthly, SeaCleft, SeaFreq);
}
inline void QuarterlyBandConversions(CleftArray& SeaCleft, CleftArray& SeaFreq) {
  BandConversions(Quarterly, SeaCleft, SeaFreq);
}

// Profile evaluators for harmonic J. Degree is in the unit of the array passed (degrees
// with SeaCleft, radians with SeaFreq). DoNoTransitionCleft always writes Ordinate; the
// other three write it only inside their transition or stop bands.
void DoNoTransitionCleft(LongInt J, const CleftArray& Cleft, Real Degree, Real& Ordinate);
void DoSigmoidCleft(LongInt J, const CleftArray& Cleft, const FilterRecord& FilterSpec,
                    Real Degree, Real& Ordinate);
void DoUpperCosineCleft(LongInt J, const CleftArray& Cleft, const FilterRecord& FilterSpec,
                        Real Degree, Real& Ordinate);
void DoLowerCosineCleft(LongInt J, const CleftArray& Cleft, const FilterRecord& FilterSpec,
                        Real Degree, Real& Ordinate);

// Number of frequency steps of a gain curve: the width of the screen frame, kept within
// 1 .. MaxArray so that the curve neither divides by zero nor leaves SpectraVec.
LongInt GainCurveSteps(const IBox& ScreenBox);

// Gain-curve builders: the gain over 0 .. 180 degrees at ScreenBox.BoxWdt + 1 points into
// SpectraVec and SpectraBox, and Legend := SeasFreqFiltGain. Before the monthly band page
// has been seen they load the monthly defaults themselves. PostBox is not used.
void NoTransitionsResponse(Workbench& wb, CleftArray& SeaCleft, const FilterRecord& FilterSpec,
                           RBox& SpectraBox, LongVector& SpectraVec, const IBox& ScreenBox,
                           const IBox& PostBox);
void SigmoidResponse(Workbench& wb, CleftArray& SeaCleft, const FilterRecord& FilterSpec,
                     RBox& SpectraBox, LongVector& SpectraVec, const IBox& ScreenBox,
                     const IBox& PostBox);
void UpperCosineResponse(Workbench& wb, CleftArray& SeaCleft, const FilterRecord& FilterSpec,
                         RBox& SpectraBox, LongVector& SpectraVec, const IBox& ScreenBox,
                         const IBox& PostBox);
void LowerCosineResponse(Workbench& wb, CleftArray& SeaCleft, const FilterRecord& FilterSpec,
                         RBox& SpectraBox, LongVector& SpectraVec, const IBox& ScreenBox,
                         const IBox& PostBox);

// Multiplies the coefficients of the ordinates 1 .. T div 2 (T = ResidueBox.NoPunct) by the
// gain of every band that contains them, using the radian edges of wb.SeaFreq. Alpha[0],
// the mean, is never touched; where bands overlap the gains multiply.
void ScaleTheFourierOrdinates(const Workbench& wb, const FilterRecord& FilterSpec,
                              const RBox& ResidueBox, FourierVec& Alpha, FourierVec& Beta);

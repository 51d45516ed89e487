// The seasonal stop-band filter: the bands round the seasonal frequency and its harmonics,
// the four transition profiles, the gain curve shown to the user and the scaling of the
// Fourier coefficients.
#pragma once

#include "core/gaincache.h"
#include "core/types.h"
#include "freqdomain/namespace.h"

namespace sa::freqdomain {

// Number of harmonics of a seasonality: 6 for 12, 2 for 4, none otherwise.
LongInt HarmonicCount(Frequency Seasonality);

// Loads the default widths of FilterSpec.Profile for FilterSpec.Seasonality into the
// entries 1 .. K of SeaCleft (an unknown profile keeps the widths), then computes the
// edges in degrees (SeaCleft) and radians (SeaFreq).
void MakeCleftArray(CleftArray& SeaCleft, CleftArray& SeaFreq, const FilterRecord& FilterSpec);

// Recomputes the edges from the widths already in SeaCleft. Seasonality 12 serves the
// monthly band page (harmonics at 30 J degrees), 4 the quarterly one (90 J degrees).
void BandConversions(Frequency Seasonality, CleftArray& SeaCleft, CleftArray& SeaFreq);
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

// Number of frequency steps of a gain curve: BoxWdt, the width of the plot frame, kept
// within 1 .. MaxArray so that the curve neither divides by zero nor leaves SpectraVec.
LongInt GainCurveSteps(LongInt BoxWdt);

// Gain-curve builders: the gain of the transition profile Profile over 0 .. 180 degrees at
// GainCurveSteps(BoxWdt) + 1 points into SpectraVec and SpectraBox. A monthly curve drawn
// before the monthly band page has been seen (MonthStopVisit false) loads the monthly
// defaults of the profile into SeaCleft and SeaFreq first. Cache keeps the last curve with
// what it was formed from; using it changes no result. The four named builders are the
// same for their own profile.
void StopBandGainCurve(TransitionProfile Profile, bool MonthStopVisit, CleftArray& SeaCleft,
                       CleftArray& SeaFreq, const FilterRecord& FilterSpec, LongInt BoxWdt,
                       RBox& SpectraBox, LongVector& SpectraVec, StopBandGainCache& Cache);
void NoTransitionsResponse(bool MonthStopVisit, CleftArray& SeaCleft, CleftArray& SeaFreq,
                           const FilterRecord& FilterSpec, LongInt BoxWdt, RBox& SpectraBox,
                           LongVector& SpectraVec, StopBandGainCache& Cache);
void SigmoidResponse(bool MonthStopVisit, CleftArray& SeaCleft, CleftArray& SeaFreq,
                     const FilterRecord& FilterSpec, LongInt BoxWdt, RBox& SpectraBox,
                     LongVector& SpectraVec, StopBandGainCache& Cache);
void UpperCosineResponse(bool MonthStopVisit, CleftArray& SeaCleft, CleftArray& SeaFreq,
                         const FilterRecord& FilterSpec, LongInt BoxWdt, RBox& SpectraBox,
                         LongVector& SpectraVec, StopBandGainCache& Cache);
void LowerCosineResponse(bool MonthStopVisit, CleftArray& SeaCleft, CleftArray& SeaFreq,
                         const FilterRecord& FilterSpec, LongInt BoxWdt, RBox& SpectraBox,
                         LongVector& SpectraVec, StopBandGainCache& Cache);

// Multiplies the coefficients of the ordinates 1 .. T div 2 (T = ResidueBox.NoPunct) by the
// gain of every band that contains them, using the radian edges SeaFreq. Alpha[0], the
// mean, is never touched; where bands overlap the gains multiply. Cache keeps the gains of
// the last call with what they were formed from; using it changes no result.
void ScaleTheFourierOrdinates(const CleftArray& SeaFreq, const FilterRecord& FilterSpec,
                              const RBox& ResidueBox, FourierVec& Alpha, FourierVec& Beta,
                              StopBandGainCache& Cache);

}  // namespace sa::freqdomain

// Applying the time-domain seasonal filters to a finite series.
//
// A pass with zero polynomial a of degree q and denominator g maps the series y of T points
// to A G^-1 A' y, where A is the T by (T - q) banded matrix of a and G the band Toeplitz
// matrix of g. No values are invented beyond the ends of the series.
#pragma once

#include "core/status.h"
#include "core/types.h"
#include "seasonal/namespace.h"

namespace sa::seasonal {

// Y[0 .. N - Q] = A' Y[0 .. N] for the polynomial Alpha of degree Q; sums held in double.
void SPrimeY2(LongInt Q, LongInt N, const SeasVector& Alpha, LongVector& Y);
// Y[0 .. N] = A Y[0 .. N - Q]; sums held in double.
void SY2(LongInt Q, LongInt N, const SeasVector& Alpha, LongVector& Y);

// On entry SeasonVec and AdjustedVec both hold the series, points 0 .. TCap - 1. On success
// AdjustedVec holds the filtered series and SeasonVec the input less it. A series too short for a pass, more than 521 points, a period other than 4 or 12,
// or a result that would hold non-numbers is refused, and then nothing changes.
Status ApplySingleSeasonalFilter(LongInt S, LongInt TCap, const SeasVector& Phi,
                                 const SeasVector& SigmaVec, LongVector& SeasonVec,
                                 LongVector& AdjustedVec);
// Q is the degree of FirVec, (FilterSpan - 1) div 2.
Status ApplySmoothingFilter(LongInt S, LongInt Q, LongInt TCap,
                            const SeasVector& Phi, const SeasVector& SigmaVec,
                            const SeasVector& FirVec, LongVector& SeasonVec,
                            LongVector& AdjustedVec);
Status ApplyDoubleSeasonalFilter(LongInt S, LongInt TCap, const SeasVector& Phi1,
                                 const SeasVector& Phi2, const SeasVector& SigmaVec1,
                                 const SeasVector& SigmaVec2, LongVector& SeasonVec,
                                 LongVector& AdjustedVec);
Status ApplyTripleSeasonalFilter(LongInt S, LongInt TCap, const SeasVector& Phi,
                                 const SeasVector& Phi1, const SeasVector& Phi2,
                                 const SeasVector& SigmaVec, const SeasVector& SigmaVec1,
                                 const SeasVector& SigmaVec2, LongVector& SeasonVec,
                                 LongVector& AdjustedVec);

}  // namespace sa::seasonal

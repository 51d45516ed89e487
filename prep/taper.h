// Extending the residuals for circular filtering: tapered reflections at both ends, or a
// morphing of the last seasonal cycle into the first.
#pragma once

#include "core/status.h"
#include "core/types.h"
#include "prep/namespace.h"

namespace sa::prep {

// Makes the picture of the residuals mirrored and faded to zero at both ends (in
// CycleVec/CycleBox, for an ExtensionsGraph), then appends the circular extension to the
// residuals. ExtraPoints is the extension at each end. TVert and TVert2 receive the ends of
// the sample in the picture, where its division lines go. Refuses, before changing
// anything, an extension below 1 point, one reaching past the first or last observation,
// or one that would take the picture past 521 points.
Status ExtrapolateAndTaper(LongInt& ExtraPoints, RBox& ResidueBox, RBox& CycleBox,
                           LongVector& ResidueVec, LongVector& CycleVec, LongInt& TVert,
                           LongInt& TVert2);

// Appends 2 * TAdd - 1 points after the sample: its end mirrored and faded to a zero in the
// middle, then its beginning mirrored and rising again, so that the circle closes smoothly
// on x[0]. Sets NoPunct and Extra; the statistics are not recomputed. Refuses, changing
// nothing, an extension below 1 point, one longer than the sample, or one past 521 points.
Status AddExtensions(LongInt& TAdd, RBox& ResidueBox, LongVector& ResidueVec);

// Appends a whole, even number of seasonal cycles that blend the last cycle of the sample
// into the first, and makes the picture of the residuals rotated so that the blend sits in
// the middle (in CycleVec/CycleBox); TVert and TVert2 receive the ends of the blend in the
// picture. The season length comes from the frequency of the data, DataFrequency (12, 4, or
// ExtraPoints div 6 for annual and other data). Refuses, before changing anything, an
// unknown season length, an extension of no whole cycle, a sample shorter than a cycle and
// an extension past 521 points.
Status CircularMorphing(Frequency DataFrequency, LongInt& ExtraPoints, RBox& ResidueBox,
                        RBox& CycleBox, LongVector& ResidueVec, LongVector& CycleVec,
                        LongInt& TVert, LongInt& TVert2);

// Rotates the first ResidueBox.NoPunct elements right by RotENo places, the last ones
// coming first, in steps of at most 50. A count of 0 or less does nothing.
void RotateData(LongInt RotENo, RBox& ResidueBox, LongVector& ResidueVec);

}  // namespace sa::prep

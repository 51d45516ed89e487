// Variable smoothing for structural breaks: a Hodrick-Prescott filter whose smoothing
// parameter dips inside up to three break intervals, with the checks of the intervals.
#pragma once

#include <string>
#include <vector>

#include "core/status.h"
#include "core/types.h"
#include "trend/namespace.h"

namespace sa::trend {

// Unsets every interval and every smoothing value; LowerBound and UpperBound stay.
void FillTheVariCells(TriIntVec& SBandCentre, TriIntVec& SBandWidth, const TriIntVec& LowerBound,
                      const TriIntVec& UpperBound, TriRealVec& SmoothLambda);

// The checks of the intervals against the DataBox.NoPunct points of the data. Each refuses
// with every sentence that applies, one a line.
Status CheckForViewing(const RBox& DataBox, const TriIntVec& SBandCentre,
                       const TriIntVec& SBandWidth);
Status CheckForOverlap(const RBox& DataBox, const TriIntVec& SBandCentre,
                       const TriIntVec& SBandWidth);
// Checks the smoothing values and the profile SProfile, and marks in FilterBand the regular
// value and the intervals that take part.
Status CheckForFiltering(DipProfile SProfile, const TriIntVec& SBandCentre,
                         const TriIntVec& SBandWidth, const TriRealVec& SmoothLambda,
                         TriBooleanVec& FilterBand);
// The questions about doubtful smoothing values of usable settings (FilterBand as
// CheckForFiltering marked it) for data of DataFrequency, in the order they are asked; the
// smoothing step asks them.
std::vector<std::string> SmoothingQuestions(Frequency DataFrequency, const TriRealVec& SmoothLambda,
                                            const TriBooleanVec& FilterBand);

// On entry ResidueVec[0 .. T - 3] holds the second differences of the data; on exit the
// solution b of (L^-1 + Q'Q) b = Q'y. A break value of 0 becomes 0.001 in SmoothLambda.
// Refuses a regular value that is not positive and a series too short or too long, and
// then changes nothing.
Status AdaptiveSmoothing(const TriIntVec& SBandCentre, const TriIntVec& SBandWidth,
                         DipProfile SProfile, TriRealVec& SmoothLambda,
                         const TriBooleanVec& FilterBand, const RBox& DataBox,
                         LongVector& ResidueVec);

// The whole smoother with the profile SProfile and the intervals taking part (FilterBand):
// trend, residual and their boxes.
Status MakeSmoothVector(DipProfile SProfile, const TriBooleanVec& FilterBand,
                        TriRealVec& SmoothLambda, const TriIntVec& SBandWidth,
                        const TriIntVec& SBandCentre, const RBox& DataBox, RBox& TrendBox,
                        RBox& ResidueBox, const LongVector& DataVector, LongVector& TrendVector,
                        LongVector& ResidueVec);

bool InIntegerRange(LongInt X, LongInt A, LongInt B);

}  // namespace sa::trend

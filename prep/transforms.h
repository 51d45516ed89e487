// Transforms of the data series in place, deletions from its ends, and segments for display.
#pragma once

#include <string>

#include "core/status.h"
#include "core/types.h"
#include "prep/namespace.h"

namespace sa::prep {

// The transforms change the series and its box only; the transform steps record them.
// Each refusal leaves the series as it was.

// Subtracts the mean held in DataBox.YMean (not a fresh one) and refreshes the box. Refuses
// a result that would not be finite.
Status MeanAdjustment(RBox& DataBox, LongVector& DataVector);

// x[t] := x[t+1] - x[t]: one point fewer and DiffOrder one more. Refuses a series of fewer
// than two points and differences that would not be finite.
Status DiffOfVector(RBox& DataBox, LongVector& DataVector);

// Natural logarithms. Refuses a zero or negative element.
Status LogOfVector(RBox& DataBox, LongVector& DataVector);

// exp of every element; only YMax, YMin and YMean of the box are recomputed. Refuses an
// empty series and values whose anti-logarithm overflows.
Status AntilogOfVector(RBox& DataBox, LongVector& DataVector);

// Deleting points from either end. The delete-data page keeps these counts.
struct DeletionCounts {
  LongInt PointsFromStart = 0, PointsFromEnd = 0;
  LongInt PercentFromStart = 0, PercentFromEnd = 0;
};

// round(100 / n * Points) and round(Percent / 100 * n), halves to even; 0 without data.
LongInt PercentOfPoints(LongInt Points, LongInt n);
LongInt PointsOfPercent(LongInt Percent, LongInt n);

// A count of points, or a percentage, typed for one end (Left is the start, Right the
// end): fills in the other figure for that end from n = DataBox.NoPunct. An end is to be
// marked for deletion when its count of points is above zero.
void EnterPointsToDelete(const RBox& DataBox, DeletionCounts& Counts, LongInt Side, LongInt Points);
void EnterPercentToDelete(const RBox& DataBox, DeletionCounts& Counts, LongInt Side,
                          LongInt Percent);

// The cut points drawn on the data before deleting: TVert at the first point kept when the
// start is marked (DiscardFromStart), TVert2 at the last when the end is (DiscardFromEnd).
// The line of an end that is not marked stays as it was.
void MarkTheDeletions(const RBox& DataBox, const DeletionCounts& Counts, bool DiscardFromStart,
                      bool DiscardFromEnd, LongInt& TVert, LongInt& TVert2);

// Refuses deletions that would leave no point of the DataBox.NoPunct there are.
Status CheckTheDeletions(const RBox& DataBox, LongInt PointsFromStart, LongInt PointsFromEnd);

// Drops the points from the two ends and refreshes the box. Refuses negative counts and
// counts that would leave no point.
Status ShortenTheData(LongInt& PointsFromStart, LongInt& PointsFromEnd, RBox& DataBox,
                      LongVector& DataVector);

// How the segments were specified: by their number or by their length.
struct SegmentSwitches {
  bool LengthSpec = false, SegmentSpec = false;
};

// k segments: SegLength := n div k, SegResidue := n mod k, the residue shared amongst the
// first segments. Refuses k <= 0.
Status SegmentsByCount(RBox& DataBox, LongInt NumberOfSegments, SegmentSwitches& Switches);
// Segments of length L: NumbOfSegs := n div L, SegResidue := n mod L, the residue appended
// to the final segment. Refuses L <= 0.
Status SegmentsByLength(RBox& DataBox, LongInt SegmentLength, SegmentSwitches& Switches);

// "The first segment of the data", ..., "The 4th segment ...", "The final segment ...".
std::string SegmentCaption(LongInt PlotNumber, LongInt NumbOfSegs);

}  // namespace sa::prep

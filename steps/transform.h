// The steps that change the data themselves: the transforms, the deletion of points from the
// ends, and the segmented display. Each computes on copies and commits through the model:
// a refusal changes nothing (the logarithms' refusal records only that it met a value at or
// below zero).
#pragma once

#include <string>

#include "core/status.h"
#include "core/workbench.h"
#include "prep/transforms.h"
#include "steps/model.h"
#include "steps/namespace.h"

namespace sa::steps {

Status SubtractTheMean(Workbench& wb);
Status TakeDifferences(Workbench& wb);
Status TakeLogarithms(Workbench& wb);
Status TakeAntilogarithms(Workbench& wb);

// A transform of the data as the user chooses it. Differences of differences are taken only
// with a yes to SecondDifferencesQuestion, which is part of the settings.
struct TransformSettings {
  enum Kind { SubtractMean, Differences, Logarithms, Antilogarithms };
  Kind kind = SubtractMean;
  bool SecondDifferences = false;
};
// Refuses what has been done already: a second mean adjustment, third differences, a second
// set of logarithms. First differences taken already decline without a yes to second ones.
Status CheckTransform(const Workbench& wb, const TransformSettings& settings);
// The question asked before differences are taken again; empty when there is none.
std::string SecondDifferencesQuestion(const Workbench& wb);
// The transform, with the data renamed after it ("the first differences of ...", "the
// logarithms of ..."). A refusal changes nothing but what TakeLogarithms records.
Status TransformData(Workbench& wb, const TransformSettings& settings);

// The points to delete from either end.
struct DeletionSettings {
  LongInt FromStart = 0, FromEnd = 0;
};
// Refuses deletions that would leave no point, and negative counts.
Status CheckDeletion(const Workbench& wb, const DeletionSettings& settings);
// Deletes the points; the marks and everything derived from the data go.
Status DeleteData(Workbench& wb, const DeletionSettings& settings);
// The ends whose counts are above zero are marked for deletion on the data figures.
void MarkDeletions(Workbench& wb, const DeletionCounts& counts);
void ClearDeletionMarks(Workbench& wb);
// The cut points of the marked ends, where the data figure draws its dotted lines.
void MarkTheCutPoints(Workbench& wb, const DeletionCounts& counts);

// The segments of the data (or of the residuals) to show one after another: a number of
// segments, or a length for each.
struct SegmentSettings {
  bool ByLength = false;
  LongInt Count = 0;  // the number of segments, or their length
  bool Residuals = false;
};
// Refuses segments shorter than the 50 points a figure needs (no segmentation at all among
// them), and residuals where there are none.
Status CheckSegments(const Workbench& wb, const SegmentSettings& settings);
// The segmentation the settings give of a series described by box: NumbOfSegs, SegLength and
// SegResidue of the result, and how the residue is shared. Refuses a count or length below 1.
Status SegmentationOf(const RBox& box, const SegmentSettings& settings, RBox& segmented,
                      SegmentSwitches& switches);
// The operation: checks, records the segmentation in DataBox and shows the segments.
Status PlotSegments(Workbench& wb, const SegmentSettings& settings);

// Shows the segments of DataVector (the data or the residuals, as the page selected) one
// after the other, each plotted from index 0, through wb.host.ShowPlot. Refuses a
// segmentation that has no segment, an empty segment, or runs past the series.
Status SegmentedPlot(Workbench& wb, RBox& DataBox, RBox& PlotBox, const LongVector& DataVector,
                     LongVector& PlotVector, const SegmentSwitches& Switches);

}  // namespace sa::steps

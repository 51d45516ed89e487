// The steps that change the data themselves: the transforms, the deletion of points from the
// ends, and the segmented display. Each computes on copies and commits through the model:
// a refusal changes nothing (the logarithms' refusal records only that it met a value at or
// below zero).
#pragma once

#include "core/status.h"
#include "core/workbench.h"
#include "prep/transforms.h"
#include "steps/model.h"

Status SubtractTheMean(Workbench& wb);
Status TakeDifferences(Workbench& wb);
Status TakeLogarithms(Workbench& wb);
Status TakeAntilogarithms(Workbench& wb);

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

// Shows the segments of DataVector (the data or the residuals, as the page selected) one
// after the other, each plotted from index 0, through wb.host.ShowPlot. Refuses a
// segmentation that has no segment, an empty segment, or runs past the series.
Status SegmentedPlot(Workbench& wb, RBox& DataBox, RBox& PlotBox, const LongVector& DataVector,
                     LongVector& PlotVector, const SegmentSwitches& Switches);

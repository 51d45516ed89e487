#include "steps/transform.h"

#include "core/databox.h"
#include "core/datafile.h"
#include "core/figure.h"
#include "steps/recipesteps.h"

namespace {

// Runs a transform of the data on a copy and commits it.
template <class Transform>
Status Transformed(Workbench& wb, DataChange change, Transform transform) {
  // Each transform is recorded once committed; the deletion records its own counts.
  const char* keyword = change == DataChange::MeanAdjusted     ? "mean"
                        : change == DataChange::Differenced    ? "difference"
                        : change == DataChange::Logarithms     ? "log"
                        : change == DataChange::Antilogarithms ? "antilog"
                                                               : nullptr;
  SeriesValue data{wb.DataBox, wb.DataVector};
  if (Status s = transform(data.Box, data.Vector); !s) return s;
  CommitTransformedData(wb, data, change);
  if (keyword) RecordStep(wb, RecipeStage::Data, TransformStep(keyword));
  return Status::Ok();
}

}  // namespace

Status SubtractTheMean(Workbench& wb) {
  return Transformed(wb, DataChange::MeanAdjusted, MeanAdjustment);
}

Status TakeDifferences(Workbench& wb) {
  return Transformed(wb, DataChange::Differenced, DiffOfVector);
}

Status TakeLogarithms(Workbench& wb) {
  Status s = Transformed(wb, DataChange::Logarithms, LogOfVector);
  if (!s) CommitRefusedLogarithms(wb);
  return s;
}

Status TakeAntilogarithms(Workbench& wb) {
  return Transformed(wb, DataChange::Antilogarithms, AntilogOfVector);
}

Status CheckDeletion(const Workbench& wb, const DeletionSettings& settings) {
  if (settings.FromStart < 0 || settings.FromEnd < 0)
    return Status::Refuse("The number of points to delete cannot be negative.");
  return CheckTheDeletions(wb, settings.FromStart, settings.FromEnd);
}

Status DeleteData(Workbench& wb, const DeletionSettings& settings) {
  if (Status s = CheckDeletion(wb, settings); !s) return s;
  DeletionSettings counts = settings;
  Status s = Transformed(wb, DataChange::Shortened, [&](RBox& box, LongVector& vector) {
    return ShortenTheData(counts.FromStart, counts.FromEnd, box, vector);
  });
  if (!s) return s;
  AdvanceStartDate(wb, settings.FromStart);  // the first point left has a later date
  RecordStep(wb, RecipeStage::Data, DeletionStep(settings));
  return s;
}

void MarkDeletions(Workbench& wb, const DeletionCounts& counts) {
  CommitDeletionMarks(wb, counts.PointsFromStart > 0, counts.PointsFromEnd > 0);
}

void ClearDeletionMarks(Workbench& wb) { CommitDeletionMarks(wb, false, false); }

namespace {

LongInt LengthOfSegment(const RBox& box, const SegmentSwitches& sw, LongInt plotNumber,
                        LongInt& residue) {
  if (sw.LengthSpec)
    return plotNumber == box.NumbOfSegs ? box.SegLength + box.SegResidue : box.SegLength;
  if (sw.SegmentSpec && residue > 0) {
    --residue;
    return box.SegLength + 1;
  }
  return box.SegLength;
}

}  // namespace

Status SegmentedPlot(Workbench& wb, RBox& DataBox, RBox& PlotBox, const LongVector& DataVector,
                     LongVector& PlotVector, const SegmentSwitches& Switches) {
  if (DataBox.NumbOfSegs < 1 || DataBox.SegLength < 1)
    return Status::Refuse(
        "The data do not make up a single segment of this length. Please respecify.");
  // Check the whole segmentation against the series before showing anything: the
  // segment fields may date from before the data were shortened.
  LongInt residue = DataBox.SegResidue, total = 0;
  for (LongInt k = 1; k <= DataBox.NumbOfSegs; ++k)
    total += LengthOfSegment(DataBox, Switches, k, residue);
  if (total > DataBox.NoPunct || DataBox.SegResidue < 0)
    return Status::Refuse(
        "The segments do not fit the present number of data points. Please respecify them.");

  const LongVector source = DataVector;  // PlotVector may be the caller's source
  residue = DataBox.SegResidue;
  LongInt start = 0;
  for (LongInt plotNumber = 1; plotNumber <= DataBox.NumbOfSegs; ++plotNumber) {
    const LongInt length = LengthOfSegment(DataBox, Switches, plotNumber, residue);
    for (LongInt t = 0; t < length; ++t) PlotVector[t] = source[start + t];
    // Each segment is shown whole, its extra points included.
    PlotBox.NoPunct = length;
    MakeDataBox(PlotBox, PlotVector);
    ShowFigure(wb, SegmentCaption(plotNumber, DataBox.NumbOfSegs), DataGraph);
    start += length;
  }
  return Status::Ok();
}

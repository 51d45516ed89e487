/*
 * Applies the changes a user makes to the data (mean adjustment, differences, logarithms,
 * antilogarithms and deletions) and draws the data in segments. Every data change goes through
 * Transformed: the transform works on a copy of DataBox and DataVector, and only a success is
 * committed and, where it has a keyword, recorded. A refused transform therefore leaves the data
 * as they were. TransformData and DeleteData check first, then transform, and only after the
 * commit move the start date or rename the series. A segmentation is computed on copies and
 * measured against the series before any segment is shown.
 */
#include "steps/transform.h"

#include "core/databox.h"
#include "core/datafile.h"
#include "steps/figure.h"
#include "steps/recipesteps.h"
#include "steps/namespace.h"

namespace sa::steps {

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
  // The transform edits this copy, so a refusal returns before anything is committed.
  SeriesValue data{wb.DataBox, wb.DataVector};
  if (Status s = transform(data.Box, data.Vector); !s) return s;
  CommitTransformedData(wb, data, change);
  // A deletion maps to no keyword, so it is not recorded here. DeleteData records it itself.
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
  // The refused logarithms are still committed through their own call; the refusal is then
  // returned.
  if (!s) CommitRefusedLogarithms(wb);
  return s;
}

Status TakeAntilogarithms(Workbench& wb) {
  return Transformed(wb, DataChange::Antilogarithms, AntilogOfVector);
}

Status CheckTransform(const Workbench& wb, const TransformSettings& settings) {
  switch (settings.kind) {
    case TransformSettings::SubtractMean:
      if (wb.MeanAdjustedData) return Status::Refuse("you have already mean-adjusted the data");
      break;
    case TransformSettings::Differences:
      if (wb.DataBox.DiffOrder >= 2)
        return Status::Refuse("You have already taken second differences of the data");
      // Declined differs from a refusal: with first differences already taken, the user must ask
      // for second differences explicitly.
      if (wb.DataBox.DiffOrder == 1 && !settings.SecondDifferences) return Status::Declined();
      break;
    case TransformSettings::Logarithms:
      if (wb.LogsTaken) return Status::Refuse("You have already taken logarithms of the data");
      break;
    case TransformSettings::Antilogarithms:
      break;
  }
  return Status::Ok();
}

std::string SecondDifferencesQuestion(const Workbench& wb) {
  // The question exists only when the order is exactly 1, so a caller can treat an empty string as
  // "do not ask".
  if (wb.DataBox.DiffOrder != 1) return {};
  return std::string("You have already taken first differences of the data,") +
         " Do you wish to take second differences?";
}

Status TransformData(Workbench& wb, const TransformSettings& settings) {
  if (Status s = CheckTransform(wb, settings); !s) return s;
  switch (settings.kind) {
    case TransformSettings::SubtractMean:
      return SubtractTheMean(wb);
    case TransformSettings::Differences: {
      // NameStore keeps the name the series had before it was differenced, so that the
      // second differences are named after the series and not after its first differences.
      const bool first = wb.DataBox.DiffOrder == 0;
      if (Status s = TakeDifferences(wb); !s) return s;
      AdvanceStartDate(wb, 1);  // the first difference belongs to the second period
      wb.DataName = (first ? "the first differences of " : "the second differences of ") +
                    wb.NameStore;
      return Status::Ok();
    }
    case TransformSettings::Logarithms:
      if (Status s = TakeLogarithms(wb); !s) return s;
      // The new name is kept in NameStore as well, so later differences are named after the logged
      // series. Example: "sales" becomes "the logarithms of sales", then "the first differences of
      // the logarithms of sales".
      wb.DataName = "the logarithms of " + wb.DataName;
      wb.NameStore = wb.DataName;
      return Status::Ok();
    case TransformSettings::Antilogarithms:
      return TakeAntilogarithms(wb);
  }
  return Status::Ok();
}

Status CheckDeletion(const Workbench& wb, const DeletionSettings& settings) {
  // Negative counts are refused here, before the data's own deletion rules are checked.
  if (settings.FromStart < 0 || settings.FromEnd < 0)
    return Status::Refuse("The number of points to delete cannot be negative.");
  return CheckTheDeletions(wb.DataBox, settings.FromStart, settings.FromEnd);
}

Status DeleteData(Workbench& wb, const DeletionSettings& settings) {
  if (Status s = CheckDeletion(wb, settings); !s) return s;
  DeletionSettings counts = settings;
  // The lambda captures a local copy of the counts by reference, and only within this call.
  Status s = Transformed(wb, DataChange::Shortened, [&](RBox& box, LongVector& vector) {
    return ShortenTheData(counts.FromStart, counts.FromEnd, box, vector);
  });
  if (!s) return s;
  // Only points deleted from the start move the start date. Deleting from the end leaves it
  // unchanged.
  AdvanceStartDate(wb, settings.FromStart);  // the first point left has a later date
  RecordStep(wb, RecipeStage::Data, DeletionStep(settings));
  return s;
}

void MarkDeletions(Workbench& wb, const DeletionCounts& counts) {
  // Only whether each count is positive is passed on, not the counts themselves.
  CommitDeletionMarks(wb, counts.PointsFromStart > 0, counts.PointsFromEnd > 0);
}

void ClearDeletionMarks(Workbench& wb) { CommitDeletionMarks(wb, false, false); }

void MarkTheCutPoints(Workbench& wb, const DeletionCounts& counts) {
  MarkTheDeletions(wb.DataBox, counts, wb.DiscardFromStart, wb.DiscardFromEnd, wb.TVert, wb.TVert2);
}

namespace {

LongInt LengthOfSegment(const RBox& box, const SegmentSwitches& sw, LongInt plotNumber,
                        LongInt& residue) {
  // The residue is spread in one of two ways. Under LengthSpec the last segment takes it all;
  // under SegmentSpec the early segments take one extra point each until it runs out, and the
  // counter is decremented through the reference. Example: 3 segments of 50 with a residue of 2
  // give 50, 50, 52 under LengthSpec and 51, 51, 50 under SegmentSpec.
  if (sw.LengthSpec)
    return plotNumber == box.NumbOfSegs ? box.SegLength + box.SegResidue : box.SegLength;
  if (sw.SegmentSpec && residue > 0) {
    --residue;
    return box.SegLength + 1;
  }
  return box.SegLength;
}

}  // namespace

Status SegmentationOf(const RBox& box, const SegmentSettings& settings, RBox& segmented,
                      SegmentSwitches& switches) {
  // The segmentation runs on copies, so both outputs change only on success.
  RBox b = box;
  SegmentSwitches sw = switches;
  if (Status s = settings.ByLength ? SegmentsByLength(b, settings.Count, sw)
                                   : SegmentsByCount(b, settings.Count, sw);
      !s)
    return s;
  segmented = b;
  switches = sw;
  return Status::Ok();
}

Status CheckSegments(const Workbench& wb, const SegmentSettings& settings) {
  // No segmentation at all has segments too short as well.
  RBox segmented;
  SegmentSwitches switches;
  // A failed segmentation gets the same sentence as a segment under 50 points.
  if (!SegmentationOf(wb.DataBox, settings, segmented, switches) || segmented.SegLength < 50)
    return Status::Refuse(
        "The minimum length of a data segment is 50 points. Please respecify the length.");
  if (settings.Residuals && !wb.WeHavePolyResiduals)
    return Status::Refuse("There are no residual deviations to segment.");
  return Status::Ok();
}

Status PlotSegments(Workbench& wb, const SegmentSettings& settings) {
  if (Status s = CheckSegments(wb, settings); !s) return s;
  RBox segmented;
  SegmentSwitches switches;
  if (Status s = SegmentationOf(wb.DataBox, settings, segmented, switches); !s) return s;
  // The segmentation is recorded with the data, and each segment is shown in turn.
  wb.DataBox.NumbOfSegs = segmented.NumbOfSegs;
  wb.DataBox.SegLength = segmented.SegLength;
  wb.DataBox.SegResidue = segmented.SegResidue;
  return SegmentedPlot(wb, wb.DataBox, wb.PlotBox,
                       settings.Residuals ? wb.ResidueVec : wb.DataVector, wb.PlotVector,
                       switches);
}

Status SegmentedPlot(Workbench& wb, RBox& DataBox, RBox& PlotBox, const LongVector& DataVector,
                     LongVector& PlotVector, const SegmentSwitches& Switches) {
  if (DataBox.NumbOfSegs < 1 || DataBox.SegLength < 1)
    return Status::Refuse(
        "The data do not make up a single segment of this length. Please respecify.");
  // Check the whole segmentation against the series before showing anything: the
  // segment fields may date from before the data were shortened.
  LongInt residue = DataBox.SegResidue, total = 0;
  // This first pass applies the same length rule to compute the total. Example: 150 points split
  // into 3 segments of 50 with a SegmentSpec residue of 2 total 152, so the plot is refused.
  for (LongInt k = 1; k <= DataBox.NumbOfSegs; ++k)
    total += LengthOfSegment(DataBox, Switches, k, residue);
  if (total > DataBox.NoPunct || DataBox.SegResidue < 0)
    return Status::Refuse(
        "The segments do not fit the present number of data points. Please respecify them.");

  const LongVector source = DataVector;  // PlotVector may be the caller's source
  // The residue is reset because the first pass used it up.
  residue = DataBox.SegResidue;
  LongInt start = 0;
  for (LongInt plotNumber = 1; plotNumber <= DataBox.NumbOfSegs; ++plotNumber) {
    const LongInt length = LengthOfSegment(DataBox, Switches, plotNumber, residue);
    // Each segment is copied to the start of PlotVector, and one figure is shown per segment.
    for (LongInt t = 0; t < length; ++t) PlotVector[t] = source[start + t];
    // Each segment is shown whole, its extra points included.
    PlotBox.NoPunct = length;
    MakeDataBox(PlotBox, PlotVector);
    ShowFigure(wb, SegmentCaption(plotNumber, DataBox.NumbOfSegs), DataGraph);
    start += length;
  }
  return Status::Ok();
}

}  // namespace sa::steps

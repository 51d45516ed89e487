#include "prep/transforms.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/databox.h"
#include "core/figure.h"
#include "core/datafile.h"
#include "core/text.h"

void MeanAdjustment(Workbench& wb, RBox& DataBox, LongVector& DataVector) {
  const Real mean = DataBox.YMean;
  for (LongInt t = 0; t < DataBox.NoPunct; ++t) DataVector[t] -= mean;
  MakeDataBox(DataBox, DataVector);
  wb.MeanAdjustedData = true;
  ResetGlobalFlags(wb);
}

Status DiffOfVector(Workbench& wb, RBox& DataBox, LongVector& DataVector) {
  const LongInt n = DataBox.NoPunct;
  if (n < 2) return Status::Refuse("There are too few data points to take differences.");
  for (LongInt t = 0; t <= n - 2; ++t) DataVector[t] = DataVector[t + 1] - DataVector[t];
  DataBox.NoPunct = n - 1;
  DataBox.DiffOrder += 1;
  MakeDataBox(DataBox, DataVector);
  ResetGlobalFlags(wb);
  return Status::Ok();
}

void LogOfVector(Workbench& wb, RBox& DataBox, LongVector& DataVector) {
  const LongInt n = DataBox.NoPunct;
  LongVector logs;
  bool bad = false;
  for (LongInt t = 0; t < n && !bad; ++t) {
    if (DataVector[t] > 0)
      logs[t] = std::log(DataVector[t]);
    else
      bad = true;
  }
  if (bad) {
    wb.BadElements = true;
    wb.LogsTaken = false;
  }
  ResetGlobalFlags(wb);
  if (!bad) {
    for (LongInt t = 0; t < n; ++t) DataVector[t] = logs[t];
    MakeDataBox(DataBox, DataVector);
    wb.LogsTaken = true;
    wb.BadElements = false;
  }
}

Status AntilogOfVector(Workbench& wb, RBox& DataBox, LongVector& DataVector) {
  const LongInt n = DataBox.NoPunct;
  if (n <= 0) return Status::Refuse("There are no data to transform.");
  // exp overflows a double just above ln(DBL_MAX), about 709.78.
  const Real limit = std::log(DBL_MAX);
  for (LongInt t = 0; t < n; ++t)
    if (!(DataVector[t] <= limit))
      return Status::Refuse(
          "The data are too large for their anti-logarithms to be taken. The data are "
          "unchanged.");
  DataBox.YMax = std::exp(DataVector[0]);
  DataBox.YMin = DataBox.YMax;
  // Each value fits a double, but a sum of several near the limit does not: the sum is
  // carried in extended precision, whose range is far wider, so the mean stays finite.
  Extended sum = 0;
  for (LongInt t = 0; t < n; ++t) {
    DataVector[t] = std::exp(DataVector[t]);
    if (DataVector[t] > DataBox.YMax) DataBox.YMax = DataVector[t];
    if (DataVector[t] < DataBox.YMin) DataBox.YMin = DataVector[t];
    sum += DataVector[t];
  }
  DataBox.YMean = static_cast<Real>(sum / n);
  wb.LogsTaken = false;
  return Status::Ok();
}

LongInt PercentOfPoints(LongInt Points, LongInt n) {
  if (n <= 0) return 0;
  return RoundToLong(100.0 / n * Points);
}

LongInt PointsOfPercent(LongInt Percent, LongInt n) {
  if (n <= 0) return 0;
  return RoundToLong(Percent / 100.0 * n);
}

namespace {

// Stores one end's pair of figures and marks that end when points are to go from it.
void SetOneEnd(Workbench& wb, DeletionCounts& Counts, LongInt Side, LongInt Points,
               LongInt Percent) {
  const bool start = Side == Left;
  (start ? Counts.PointsFromStart : Counts.PointsFromEnd) = Points;
  (start ? Counts.PercentFromStart : Counts.PercentFromEnd) = Percent;
  if (Points > 0) (start ? wb.DiscardFromStart : wb.DiscardFromEnd) = true;
}

}  // namespace

void EnterPointsToDelete(Workbench& wb, DeletionCounts& Counts, LongInt Side, LongInt Points) {
  SetOneEnd(wb, Counts, Side, Points, PercentOfPoints(Points, wb.DataBox.NoPunct));
}

void EnterPercentToDelete(Workbench& wb, DeletionCounts& Counts, LongInt Side, LongInt Percent) {
  SetOneEnd(wb, Counts, Side, PointsOfPercent(Percent, wb.DataBox.NoPunct), Percent);
}

void MarkTheDeletions(Workbench& wb, const DeletionCounts& Counts) {
  if (wb.DiscardFromStart) wb.TVert = Counts.PointsFromStart;
  if (wb.DiscardFromEnd) wb.TVert2 = wb.DataBox.NoPunct - Counts.PointsFromEnd - 1;
}

namespace {

// The two counts are typed by the user: their sum may not fit a LongInt.
std::int64_t PointsToDelete(LongInt PointsFromStart, LongInt PointsFromEnd) {
  return std::int64_t{PointsFromStart} + PointsFromEnd;
}

}  // namespace

Status CheckTheDeletions(const Workbench& wb, LongInt PointsFromStart, LongInt PointsFromEnd) {
  if (PointsToDelete(PointsFromStart, PointsFromEnd) >= wb.DataBox.NoPunct)
    return Status::Refuse(
        "You are proposing to delete more than the available number of points. Please "
        "respecify");
  return Status::Ok();
}

Status ShortenTheData(LongInt& PointsFromStart, LongInt& PointsFromEnd, RBox& DataBox,
                      LongVector& DataVector) {
  const LongInt n = DataBox.NoPunct;
  if (PointsFromStart < 0 || PointsFromEnd < 0)
    return Status::Refuse("The number of points to delete cannot be negative.");
  if (PointsToDelete(PointsFromStart, PointsFromEnd) >= n)
    return Status::Refuse(
        "You are proposing to delete more than the available number of points. Please "
        "respecify");
  const LongInt kept = n - PointsFromStart - PointsFromEnd;
  for (LongInt t = 0; t < kept; ++t) DataVector[t] = DataVector[t + PointsFromStart];
  DataBox.NoPunct = kept;
  MakeDataBox(DataBox, DataVector);
  return Status::Ok();
}

Status SegmentsByCount(RBox& DataBox, LongInt NumberOfSegments, SegmentSwitches& Switches) {
  if (NumberOfSegments <= 0)
    return Status::Refuse("The number of segments must be at least 1. Please respecify.");
  const LongInt n = DataBox.NoPunct;
  DataBox.NumbOfSegs = NumberOfSegments;
  DataBox.SegLength = n / NumberOfSegments;
  DataBox.SegResidue = n % NumberOfSegments;
  Switches.SegmentSpec = true;
  Switches.LengthSpec = false;
  return Status::Ok();
}

Status SegmentsByLength(RBox& DataBox, LongInt SegmentLength, SegmentSwitches& Switches) {
  if (SegmentLength <= 0)
    return Status::Refuse("The segment length must be at least 1. Please respecify.");
  const LongInt n = DataBox.NoPunct;
  DataBox.SegLength = SegmentLength;
  DataBox.NumbOfSegs = n / SegmentLength;
  DataBox.SegResidue = n % SegmentLength;
  Switches.LengthSpec = true;
  Switches.SegmentSpec = false;
  return Status::Ok();
}

std::string SegmentCaption(LongInt PlotNumber, LongInt NumbOfSegs) {
  std::string word;
  if (PlotNumber == NumbOfSegs)
    word = "final ";
  else if (PlotNumber == 1)
    word = "first ";
  else if (PlotNumber == 2)
    word = "second ";
  else if (PlotNumber == 3)
    word = "third ";
  else
    word = IntegerToString(PlotNumber) + "th ";
  return "The " + word + "segment of the data";
}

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

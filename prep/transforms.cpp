/*
 * Whole-series transforms of the data (mean adjustment, differencing, logarithms and their
 * inverse), trimming points from either end, and splitting the series into segments. The
 * transforms keep DataBox in step with DataVector after each change. Most work on copies that are
 * handed over only once the result has been checked. The deletion helpers keep each end's count of
 * points and its percentage consistent, and mark where the kept stretch begins and ends.
 */
#include "prep/transforms.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "core/databox.h"
#include "core/datafile.h"
#include "core/finite.h"
#include "core/text.h"
#include "prep/namespace.h"

namespace sa::prep {

Status MeanAdjustment(RBox& DataBox, LongVector& DataVector) {
  // YMean must already describe the current data, since the box is refreshed only after the
  // subtraction.
  const Real mean = DataBox.YMean;
  LongVector adjusted = DataVector;  // handed over only when finite
  RBox box = DataBox;
  for (LongInt t = 0; t < box.NoPunct; ++t) adjusted[t] -= mean;
  MakeDataBox(box, adjusted);
  if (!FiniteSeries(box, adjusted)) return NotFinite("mean-adjusted data");
  DataVector = adjusted;
  DataBox = box;
  return Status::Ok();
}

Status DiffOfVector(RBox& DataBox, LongVector& DataVector) {
  const LongInt n = DataBox.NoPunct;
  if (n < 2) return Status::Refuse("There are too few data points to take differences.");
  LongVector differences = DataVector;  // handed over only when finite
  RBox box = DataBox;
  // Reading from DataVector rather than the copy keeps each difference independent of the order.
  // For 3, 5, 4 the result is 2, -1, and the stale last element lies beyond the new NoPunct.
  for (LongInt t = 0; t <= n - 2; ++t) differences[t] = DataVector[t + 1] - DataVector[t];
  box.NoPunct = n - 1;
  box.DiffOrder += 1;
  MakeDataBox(box, differences);
  if (!FiniteSeries(box, differences)) return NotFinite("differences of the data");
  DataVector = differences;
  DataBox = box;
  return Status::Ok();
}

Status LogOfVector(RBox& DataBox, LongVector& DataVector) {
  const LongInt n = DataBox.NoPunct;
  LongVector logs(n);
  // Logs go to a separate vector, so a non-positive or NaN value anywhere refuses before any
  // element changes.
  for (LongInt t = 0; t < n; ++t) {
    if (!(DataVector[t] > 0))
      return Status::Refuse(std::string("The data contains elements with values which are zero "
                                        "or negative.") +
                            " The operation of taking logarithms of the data has been aborted");
    logs[t] = std::log(DataVector[t]);
  }
  for (LongInt t = 0; t < n; ++t) DataVector[t] = logs[t];
  MakeDataBox(DataBox, DataVector);
  return Status::Ok();
}

Status AntilogOfVector(RBox& DataBox, LongVector& DataVector) {
  const LongInt n = DataBox.NoPunct;
  if (n <= 0) return Status::Refuse("There are no data to transform.");
  // exp overflows a double just above ln(DBL_MAX), about 709.78.
  const Real limit = std::log(DBL_MAX);
  // The negated comparison also refuses NaN, and every check precedes the first write.
  for (LongInt t = 0; t < n; ++t)
    if (!(DataVector[t] <= limit))
      return Status::Refuse(
          "The data are too large for their anti-logarithms to be taken. The data are "
          "unchanged.");
  // Only YMax, YMin and YMean are set here; the box's other fields stay.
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
  return Status::Ok();
}

LongInt PercentOfPoints(LongInt Points, LongInt n) {
  if (n <= 0) return 0;
  // For n = 80, 20 points give 25 percent; n of 0 or less gives 0 rather than a division by zero.
  return RoundToLong(100.0 / n * Points);
}

LongInt PointsOfPercent(LongInt Percent, LongInt n) {
  if (n <= 0) return 0;
  // For n = 120, 25 percent is 30 points.
  return RoundToLong(Percent / 100.0 * n);
}

namespace {

// Stores one end's pair of figures.
void SetOneEnd(DeletionCounts& Counts, LongInt Side, LongInt Points, LongInt Percent) {
  // Any Side other than Left sets the figures for the end.
  const bool start = Side == Left;
  (start ? Counts.PointsFromStart : Counts.PointsFromEnd) = Points;
  (start ? Counts.PercentFromStart : Counts.PercentFromEnd) = Percent;
}

}  // namespace

void EnterPointsToDelete(const RBox& DataBox, DeletionCounts& Counts, LongInt Side,
                         LongInt Points) {
  // Each entry sets both figures of its end, so points and percent agree.
  SetOneEnd(Counts, Side, Points, PercentOfPoints(Points, DataBox.NoPunct));
}

void EnterPercentToDelete(const RBox& DataBox, DeletionCounts& Counts, LongInt Side,
                          LongInt Percent) {
  SetOneEnd(Counts, Side, PointsOfPercent(Percent, DataBox.NoPunct), Percent);
}

void MarkTheDeletions(const RBox& DataBox, const DeletionCounts& Counts, bool DiscardFromStart,
                      bool DiscardFromEnd, LongInt& TVert, LongInt& TVert2) {
  if (DiscardFromStart) TVert = Counts.PointsFromStart;
  // The marks are the first and last kept indices: for n = 100, deleting 10 and 5 gives 10 and 94.
  // An unflagged end keeps its mark.
  if (DiscardFromEnd) TVert2 = DataBox.NoPunct - Counts.PointsFromEnd - 1;
}

namespace {

// The two counts are typed by the user: their sum may not fit a LongInt.
std::int64_t PointsToDelete(LongInt PointsFromStart, LongInt PointsFromEnd) {
  return std::int64_t{PointsFromStart} + PointsFromEnd;
}

}  // namespace

Status CheckTheDeletions(const RBox& DataBox, LongInt PointsFromStart, LongInt PointsFromEnd) {
  // Keeping the sum below NoPunct leaves at least one point.
  if (PointsToDelete(PointsFromStart, PointsFromEnd) >= DataBox.NoPunct)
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
  // After the checks both counts are non-negative and sum below n, so kept is at least 1. For n =
  // 100, deleting 10 and 5 leaves 85, starting at old element 10.
  const LongInt kept = n - PointsFromStart - PointsFromEnd;
  // Copying forwards works because each source lies at or after its destination.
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
  // For n = 100 and 7 segments, each is 14 long with 2 left over. The switches record which way
  // the segments were set.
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
  // For n = 100 and length 30, there are 3 segments and 10 points left over.
  DataBox.NumbOfSegs = n / SegmentLength;
  DataBox.SegResidue = n % SegmentLength;
  Switches.LengthSpec = true;
  Switches.SegmentSpec = false;
  return Status::Ok();
}

std::string SegmentCaption(LongInt PlotNumber, LongInt NumbOfSegs) {
  std::string word;
  // The final test comes first, so a single segment is captioned final rather than first.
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

}  // namespace sa::prep

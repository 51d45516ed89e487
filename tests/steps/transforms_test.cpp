/*
 * Tests the data transforms on the Workbench: mean subtraction, differencing, logarithms and their
 * inverse, deletion of points from either end, and division into segments for plotting. The
 * helpers load a positive wavy series and raise a fixed set of flags that mark derived results,
 * and each transform that changes the data is expected to lower them. Refused operations are
 * checked to leave data, box and flags as they were. Segmented plots are checked through the plots
 * recorded by the scripted host.
 */
#include "steps/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/databox.h"
#include "core/datafile.h"
#include "support/scripted_host.h"

using namespace sa::steps;
using namespace sa::core;

namespace {

// Puts a positive, wavy series of n points into the Workbench's data.
void LoadData(Workbench& wb, LongInt n) {
  // The values are at least 10 - 1 = 9, so each has a logarithm.
  for (LongInt t = 0; t < n; ++t) wb.DataVector[t] = 10 + t * 0.5 + std::sin(t);
  wb.DataBox.NoPunct = n;
  MakeDataBox(wb.DataBox, wb.DataVector);
  wb.ThereIsData = true;
}

// Raises the five flags that DerivedFlagsCleared reads, so a test can see a transform lower every
// one of them.
void SetDerivedFlags(Workbench& wb) {
  wb.WeHavePolyResiduals = wb.DataExtrapolated = wb.WeHaveATrendCycle = true;
  wb.WeHaveSeasonalComponent = wb.DiscardFromStart = true;
}

bool DerivedFlagsCleared(const Workbench& wb) {
  return !wb.WeHavePolyResiduals && !wb.DataExtrapolated && !wb.WeHaveATrendCycle &&
         !wb.WeHaveSeasonalComponent && !wb.DiscardFromStart;
}

}  // namespace

TEST(MeanAdjustment, SubtractsTheStoredMeanAndClearsDerivedFlags) {
  Bench b;
  Workbench& wb = b.wb;
  LoadData(wb, 20);
  const LongVector before = wb.DataVector;
  // The actual mean of this series is near 14.6, so subtracting exactly 3 from each point shows
  // that the stored value is read.
  wb.DataBox.YMean = 3;  // the stored mean is used, not a fresh one
  SetDerivedFlags(wb);
  ASSERT_TRUE(SubtractTheMean(wb).ok());
  for (LongInt t = 0; t < 20; ++t) EXPECT_EQ(wb.DataVector[t], before[t] - 3);
  // The element past the series is not shifted.
  EXPECT_EQ(wb.DataVector[20], 0);
  EXPECT_TRUE(wb.MeanAdjustedData);
  EXPECT_TRUE(DerivedFlagsCleared(wb));
  EXPECT_TRUE(wb.ThereIsData);
}

TEST(DiffOfVector, EachDifferencingDropsAPointAndCountsTheOrder) {
  Bench b;
  Workbench& wb = b.wb;
  for (LongInt t = 0; t < 6; ++t) wb.DataVector[t] = t * t;  // 0 1 4 9 16 25
  wb.DataBox.NoPunct = 6;
  SetDerivedFlags(wb);
  ASSERT_TRUE(TakeDifferences(wb));
  EXPECT_EQ(wb.DataBox.NoPunct, 5);
  EXPECT_EQ(wb.DataBox.DiffOrder, 1);
  // For 0 1 4 9 16 25 the differences are 1 3 5 7 9, that is 2t + 1.
  for (LongInt t = 0; t < 5; ++t) EXPECT_EQ(wb.DataVector[t], 2 * t + 1);
  EXPECT_TRUE(DerivedFlagsCleared(wb));
  ASSERT_TRUE(TakeDifferences(wb));
  EXPECT_EQ(wb.DataBox.NoPunct, 4);
  EXPECT_EQ(wb.DataBox.DiffOrder, 2);
  for (LongInt t = 0; t < 4; ++t) EXPECT_EQ(wb.DataVector[t], 2);
  // The second differences are all 2. YMean = 2 and XMax = NoPunct - 1 = 3 show the box is
  // recomputed.
  EXPECT_EQ(wb.DataBox.YMean, 2);
  EXPECT_EQ(wb.DataBox.XMax, 3);

  // A single point cannot be differenced: refused, nothing changes.
  wb.DataBox.NoPunct = 1;
  wb.WeHaveATrendCycle = true;
  const RBox box = wb.DataBox;
  Status s = TakeDifferences(wb);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(wb.DataBox.NoPunct, 1);
  EXPECT_EQ(wb.DataBox.DiffOrder, box.DiffOrder);
  // The trend-cycle flag surviving shows that a refused difference clears nothing.
  EXPECT_TRUE(wb.WeHaveATrendCycle);
}

TEST(LogOfVector, ABadElementLeavesTheDataAndStillClearsDerivedFlags) {
  Bench b;
  Workbench& wb = b.wb;
  LoadData(wb, 10);
  // A zero has no logarithm, so the whole transform is refused.
  wb.DataVector[2] = 0;
  const LongVector before = wb.DataVector;
  const RBox boxBefore = wb.DataBox;
  wb.LogsTaken = true;
  SetDerivedFlags(wb);
  (void)TakeLogarithms(wb);
  EXPECT_EQ(wb.DataVector, before);
  EXPECT_EQ(wb.DataBox.YMean, boxBefore.YMean);
  EXPECT_TRUE(wb.BadElements);
  // LogsTaken was set beforehand and is cleared even though no logarithm was taken.
  EXPECT_FALSE(wb.LogsTaken);
  EXPECT_TRUE(DerivedFlagsCleared(wb));
}

TEST(LogOfVector, AntilogRestoresTheDataAndRecomputesOnlyItsExtremesAndMean) {
  Bench b;
  Workbench& wb = b.wb;
  LoadData(wb, 30);
  const LongVector original = wb.DataVector;
  const RBox originalBox = wb.DataBox;
  // Preset so the test can see a successful log transform lower it.
  wb.BadElements = true;
  (void)TakeLogarithms(wb);
  EXPECT_TRUE(wb.LogsTaken);
  EXPECT_FALSE(wb.BadElements);
  EXPECT_NEAR(wb.DataVector[7], std::log(original[7]), 1e-15);
  // The logarithm is increasing, so the new maximum is the log of the old one.
  EXPECT_NEAR(wb.DataBox.YMax, std::log(originalBox.YMax), 1e-15);

  const RBox logBox = wb.DataBox;
  wb.WeHaveATrendCycle = true;
  ASSERT_TRUE(TakeAntilogarithms(wb));
  for (LongInt t = 0; t < 30; ++t) EXPECT_NEAR(wb.DataVector[t], original[t], 1e-12);
  EXPECT_NEAR(wb.DataBox.YMax, originalBox.YMax, 1e-12);
  EXPECT_NEAR(wb.DataBox.YMin, originalBox.YMin, 1e-12);
  EXPECT_NEAR(wb.DataBox.YMean, originalBox.YMean, 1e-12);
  // These two are not recomputed by the inverse and keep their log-scale values.
  EXPECT_EQ(wb.DataBox.YUB, logBox.YUB);  // left for the plot framing
  EXPECT_EQ(wb.DataBox.YRange, logBox.YRange);
  EXPECT_FALSE(wb.LogsTaken);
  EXPECT_FALSE(wb.WeHaveATrendCycle);  // as after every transform, nothing derived stands

  // The stored mean is now that of the anti-logarithms, and mean adjustment uses it.
  ASSERT_TRUE(SubtractTheMean(wb).ok());
  // Mean subtraction reads the mean the inverse recomputed, so the result averages zero.
  EXPECT_NEAR(wb.DataBox.YMean, 0, 1e-12);
}

TEST(AntilogOfVector, RefusesWhatWouldOverflowAndAnEmptySeries) {
  Bench b;
  Workbench& wb = b.wb;
  LoadData(wb, 5);
  // The largest double is about 1.8e308, and exp(709.78) already reaches it.
  wb.DataVector[3] = 800;  // exp(800) is beyond a double
  wb.LogsTaken = true;
  const LongVector before = wb.DataVector;
  const RBox boxBefore = wb.DataBox;
  EXPECT_FALSE(TakeAntilogarithms(wb).ok());
  EXPECT_EQ(wb.DataVector, before);
  EXPECT_EQ(wb.DataBox.YMean, boxBefore.YMean);
  EXPECT_TRUE(wb.LogsTaken);
  RBox empty;
  // An empty series is refused and its box mean stays zero.
  EXPECT_FALSE(AntilogOfVector(empty, wb.DataVector).ok());
  EXPECT_EQ(empty.YMean, 0);

  // Values just within range: each anti-logarithm fits, and so must their mean.
  for (LongInt t = 0; t < 5; ++t) wb.DataVector[t] = 709.5;
  ASSERT_TRUE(TakeAntilogarithms(wb));
  EXPECT_TRUE(std::isfinite(wb.DataBox.YMean));
  EXPECT_DOUBLE_EQ(wb.DataBox.YMean, std::exp(709.5));
}

TEST(Deletions, CountsAndPercentagesConvertWithHalvesToEven) {
  struct Case {
    LongInt value, n, percentOfPoints, pointsOfPercent;
  } cases[] = {
      {3, 97, 3, 3},     // 3.09 % ; 2.91 points
      {20, 97, 21, 19},  // 20.6 % ; 19.4 points
      {1, 200, 0, 2},    // 0.5 % rounds to 0 ; 2 points
      {3, 200, 2, 6},    // 1.5 % rounds to 2
      {10, 0, 0, 0},     // no data
  };
  for (const Case& c : cases) {
    // Both convert by rounding halves to even. For 3 of 200, 1.5 % becomes 2, and 3 % of 200 is 6
    // points; with no data both give 0.
    EXPECT_EQ(PercentOfPoints(c.value, c.n), c.percentOfPoints) << c.value << " of " << c.n;
    EXPECT_EQ(PointsOfPercent(c.value, c.n), c.pointsOfPercent) << c.value << " of " << c.n;
  }
}

TEST(Deletions, EnteringCountsMarksTheEndsAndTheCutPoints) {
  Bench b;
  Workbench& wb = b.wb;
  LoadData(wb, 97);
  DeletionCounts counts;
  // 20 % of 97 is 19.4, which rounds to 19 points from the start.
  EnterPercentToDelete(wb.DataBox, counts, Left, 20);
  MarkDeletions(wb, counts);
  EXPECT_EQ(counts.PointsFromStart, 19);
  EXPECT_TRUE(wb.DiscardFromStart);
  EXPECT_FALSE(wb.DiscardFromEnd);
  EnterPointsToDelete(wb.DataBox, counts, Right, 0);
  MarkDeletions(wb, counts);
  // Zero points from the end leaves the end unmarked.
  EXPECT_FALSE(wb.DiscardFromEnd);
  EnterPointsToDelete(wb.DataBox, counts, Right, 3);
  MarkDeletions(wb, counts);
  EXPECT_EQ(counts.PercentFromEnd, 3);
  EXPECT_TRUE(wb.DiscardFromEnd);
  MarkTheCutPoints(wb, counts);
  EXPECT_EQ(wb.TVert, 19);
  // TVert is the first kept index and TVert2 the last: 97 - 3 - 1 = 93.
  EXPECT_EQ(wb.TVert2, 97 - 3 - 1);
}

TEST(Deletions, ShortenKeepsTheMiddleAndRefusesDeletingEverything) {
  Bench b;
  Workbench& wb = b.wb;
  LoadData(wb, 100);
  const LongVector original = wb.DataVector;
  LongInt fromStart = 10, fromEnd = 5;
  EXPECT_TRUE(CheckTheDeletions(wb.DataBox, fromStart, fromEnd).ok());
  EXPECT_TRUE(b.host.calls.empty());
  ASSERT_TRUE(ShortenTheData(fromStart, fromEnd, wb.DataBox, wb.DataVector));
  // 100 - 10 - 5 leaves 85 points, shifted down so that the old x[10] becomes x[0].
  EXPECT_EQ(wb.DataBox.NoPunct, 85);
  EXPECT_EQ(wb.DataVector[0], original[10]);
  EXPECT_EQ(wb.DataVector[84], original[94]);
  EXPECT_EQ(wb.DataBox.XMax, 84);

  LoadData(wb, 50);
  const LongVector fifty = wb.DataVector;
  // The last pair would overflow a LongInt if added as typed.
  for (auto [s, e] : {std::pair{30, 20}, std::pair{50, 0}, std::pair{0, 60},
                      std::pair{std::numeric_limits<LongInt>::max(), 1}}) {
    LongInt start = s, end = e;
    EXPECT_EQ(CheckTheDeletions(wb.DataBox, start, end).Refusal(),
              "You are proposing to delete more than the available number of points. Please "
              "respecify");
    EXPECT_FALSE(ShortenTheData(start, end, wb.DataBox, wb.DataVector).ok());
  }
  EXPECT_TRUE(b.host.calls.empty());
  LongInt negative = -1, none = 0;
  // A negative count is refused too, and the data are untouched.
  EXPECT_FALSE(ShortenTheData(negative, none, wb.DataBox, wb.DataVector).ok());
  EXPECT_EQ(wb.DataBox.NoPunct, 50);
  EXPECT_EQ(wb.DataVector, fifty);
}

TEST(Segments, CaptionsNameTheOrdinalAndTheFinalSegment) {
  struct Case {
    LongInt number, segments;
    const char* caption;
  } cases[] = {
      {1, 5, "The first segment of the data"},  {2, 5, "The second segment of the data"},
      {3, 5, "The third segment of the data"},  {4, 5, "The 4th segment of the data"},
      {5, 5, "The final segment of the data"},  {21, 30, "The 21th segment of the data"},
      {22, 30, "The 22th segment of the data"}, {1, 1, "The final segment of the data"},
  };
  // The first three ordinals are spelt out, and later ones take a numeral with "th" even for 21
  // and 22. The last segment is always "final", even when it is the only one.
  for (const Case& c : cases) EXPECT_EQ(SegmentCaption(c.number, c.segments), c.caption);
}

TEST(Segments, ByCountSharesTheResidueAndByLengthAppendsIt) {
  struct Case {
    LongInt n;
    bool byCount;
    LongInt value;
    LongInt segLength, segments, residue;
    std::vector<LongInt> lengths;
  } cases[] = {
      {130, true, 4, 32, 4, 2, {33, 33, 32, 32}},
      {130, false, 50, 50, 2, 30, {50, 80}},
      {520, true, 10, 52, 10, 0, std::vector<LongInt>(10, 52)},
      {101, false, 101, 101, 1, 0, {101}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n * 1000 + c.value);
    Bench b;
    Workbench& wb = b.wb;
    LoadData(wb, c.n);
    wb.ResidueVec = wb.DataVector;
    // The residuals are the negated data, so a plot drawn from the wrong vector would not match.
    for (LongInt t = 0; t < c.n; ++t) wb.ResidueVec[t] = -wb.ResidueVec[t];
    SegmentSwitches sw;
    ASSERT_TRUE(c.byCount ? SegmentsByCount(wb.DataBox, c.value, sw)
                          : SegmentsByLength(wb.DataBox, c.value, sw));
    EXPECT_EQ(sw.SegmentSpec, c.byCount);
    EXPECT_EQ(sw.LengthSpec, !c.byCount);
    EXPECT_EQ(wb.DataBox.SegLength, c.segLength);
    EXPECT_EQ(wb.DataBox.NumbOfSegs, c.segments);
    EXPECT_EQ(wb.DataBox.SegResidue, c.residue);

    // The residuals, as the page may select them, are shown segment by segment.
    ASSERT_TRUE(SegmentedPlot(wb, wb.DataBox, wb.PlotBox, wb.ResidueVec, wb.PlotVector, sw));
    const auto plots = b.host.Plots();
    ASSERT_EQ(plots.size(), c.lengths.size());
    LongInt start = 0;
    for (std::size_t k = 0; k < plots.size(); ++k) {
      EXPECT_EQ(plots[k].plotBox.NoPunct, c.lengths[k]);
      EXPECT_EQ(plots[k].graphType, DataGraph);
      EXPECT_EQ(plots[k].legend, SegmentCaption(LongInt(k) + 1, c.segments));
      start += c.lengths[k];
    }
    EXPECT_EQ(start, c.n);
    // The last segment is left in the plot vector, from index 0.
    EXPECT_EQ(wb.PlotVector[0], wb.ResidueVec[c.n - c.lengths.back()]);
    EXPECT_EQ(wb.PlotBox.XMax, c.lengths.back() - 1);
  }
}

TEST(Segments, RefusesNoSegmentsAndSegmentsPastTheData) {
  Bench b;
  Workbench& wb = b.wb;
  LoadData(wb, 100);
  SegmentSwitches sw;
  const RBox before = wb.DataBox;
  EXPECT_FALSE(SegmentsByCount(wb.DataBox, 0, sw).ok());
  EXPECT_FALSE(SegmentsByLength(wb.DataBox, 0, sw).ok());
  EXPECT_FALSE(SegmentsByLength(wb.DataBox, -3, sw).ok());
  // Refused requests leave the switches and the segment length unset.
  EXPECT_FALSE(sw.LengthSpec || sw.SegmentSpec);
  EXPECT_EQ(wb.DataBox.SegLength, before.SegLength);

  // A length beyond the data gives no whole segment: nothing to plot, and no endless loop.
  ASSERT_TRUE(SegmentsByLength(wb.DataBox, 150, sw));
  EXPECT_EQ(wb.DataBox.NumbOfSegs, 0);
  EXPECT_FALSE(SegmentedPlot(wb, wb.DataBox, wb.PlotBox, wb.DataVector, wb.PlotVector, sw).ok());

  // Segments worked out before the data were shortened no longer fit.
  ASSERT_TRUE(SegmentsByLength(wb.DataBox, 50, sw));
  LongInt start = 10, end = 0;
  // The 100 points shrink to 90, fewer than two segments of 50, so the plot is refused and nothing
  // is drawn.
  ASSERT_TRUE(ShortenTheData(start, end, wb.DataBox, wb.DataVector));
  EXPECT_FALSE(SegmentedPlot(wb, wb.DataBox, wb.PlotBox, wb.DataVector, wb.PlotVector, sw).ok());
  EXPECT_TRUE(b.host.Plots().empty());
  EXPECT_EQ(wb.PlotBox.NoPunct, 0);
}

/*
 * Tests the extension of a residual series past its ends: a tapered reflection at both ends, a
 * circular blend that appends whole seasonal cycles, and the rotation used to picture them. Each
 * test loads a synthetic series into the Workbench residuals and runs ExtendTheResiduals through
 * the Taper or Morph wrapper. It then checks the extended residuals, the picture left in CycleVec,
 * the flags and the one plot recorded by the scripted host. Refused requests must leave vectors,
 * boxes, flags and host calls exactly as they were. AddExtensions and RotateData are also driven
 * directly on small vectors.
 */
#include "prep/taper.h"
#include "steps/extrapolate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/databox.h"
#include "core/datafile.h"
#include "support/scripted_host.h"

using namespace sa::prep;
using namespace sa::steps;
using namespace sa::core;

namespace {

// The series is a 12-period sine of amplitude 3 plus a slope and a period-5 ripple, so the two
// ends differ and any reflection can be told apart from its source. MakeDataBox fills the residual
// box statistics that later checks compare against.
void LoadResiduals(Workbench& wb, LongInt T, Frequency frequency = Monthly) {
  for (LongInt t = 0; t < T; ++t)
    wb.ResidueVec[t] = 3 * std::sin(2 * std::numbers::pi * t / 12) + 0.05 * t - 1 + (t % 5) * 0.1;
  wb.ResidueBox.NoPunct = T;
  wb.ResidueBox.DataFrequency = frequency;
  MakeDataBox(wb.ResidueBox, wb.ResidueVec);
  wb.DataBox.NoPunct = T;
  wb.DataBox.DataFrequency = frequency;
  wb.WeHavePolyResiduals = true;
}

// The extension step: the numerical extension on copies, committed, and its figure.
Status Taper(Workbench& wb, LongInt m) {
  return ExtendTheResiduals(wb, {ExtensionSettings::Tapered, m});
}

Status Morph(Workbench& wb, LongInt m) {
  return ExtendTheResiduals(wb, {ExtensionSettings::Morphed, m});
}

}  // namespace

// With T = 100 and m = 12, the picture holds 100 + 2 * 12 = 124 points and the residuals gain 2 *
// 12 - 1 = 23. TVert and TVert2 (12 and 112) mark where the sample starts and ends in the picture.
TEST(ExtrapolateAndTaper, ShowsBothTaperedEndsThenExtendsTheResiduals) {
  Bench b;
  Workbench& wb = b.wb;
  LoadResiduals(wb, 100);
  const LongVector original = wb.ResidueVec;
  const RBox originalBox = wb.ResidueBox;
  ASSERT_TRUE(Taper(wb, 12));

  const auto plots = b.host.Plots();
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(plots[0].graphType, ExtensionsGraph);
  EXPECT_EQ(plots[0].legend,
            "A sequence of 100 points, extended at both ends by 12 points, tapered  to zero by "
            "a cosine decrement to reduce their extremities to zero");
  EXPECT_EQ(wb.TVert, 12);
  EXPECT_EQ(wb.TVert2, 112);
  EXPECT_TRUE(wb.Rotated);

  // The picture: 124 points, the sample in the middle, reflections fading outwards.
  EXPECT_EQ(wb.CycleBox.NoPunct, 124);
  EXPECT_EQ(wb.CycleBox.Extra, 12);
  EXPECT_EQ(wb.CycleBox.XMax, 123);
  for (LongInt t = 0; t < 100; ++t) EXPECT_EQ(wb.CycleVec[t + 12], original[t]);
  // The fade uses pi / (m + 1). At k = 1 it is about 0.985, and at k = 12 about 0.015.
  const Real inc = std::numbers::pi / 13;
  for (LongInt k = 1; k <= 12; ++k) {
    const Real fade = (1 + std::cos(k * inc)) / 2;  // near 1 next to the data, near 0 outside
    // The left reflection skips x[0] itself, so CycleVec[11] is the faded original[1]. The right
    // one skips x[99], so CycleVec[112] is the faded original[98].
    EXPECT_NEAR(wb.CycleVec[12 - k], fade * original[k], 1e-14) << k;
    EXPECT_NEAR(wb.CycleVec[111 + k], fade * original[99 - k], 1e-14) << k;
  }

  // The residuals: 23 points appended, a zero in the middle of them.
  EXPECT_EQ(wb.ResidueBox.NoPunct, 123);
  EXPECT_EQ(wb.ResidueBox.Extra, 23);
  // The appended points occupy indices 100 to 122, and their middle one, index 111, is exactly
  // zero.
  EXPECT_EQ(wb.ResidueVec[99 + 12], 0);
  for (LongInt t = 0; t < 100; ++t) EXPECT_EQ(wb.ResidueVec[t], original[t]);
  EXPECT_EQ(wb.ResidueBox.YMax, originalBox.YMax);  // statistics not recomputed
  EXPECT_TRUE(wb.DataExtrapolated);
}

TEST(AddExtensions, MirrorsTheEndThenTheBeginningThroughAZero) {
  LongVector x;
  const Real data[] = {10, 20, 30, 40, 50};
  for (LongInt t = 0; t < 5; ++t) x[t] = data[t];
  RBox box;
  box.NoPunct = 5;
  box.YMax = 50;
  LongInt m = 2;  // weights over k = 1, 2, 3: 1/2, 0, 1/2
  // Two appended points mirror the end and two mirror the start, around one zero, so 5 points
  // become 8. Here x[5] = 1/2 * x[3], x[6] = 0 and x[7] = 1/2 * x[1].
  ASSERT_TRUE(AddExtensions(m, box, x));
  EXPECT_EQ(box.NoPunct, 8);
  EXPECT_EQ(box.Extra, 3);
  EXPECT_NEAR(x[5], 0.5 * 40, 1e-13);
  EXPECT_EQ(x[6], 0);
  EXPECT_NEAR(x[7], 0.5 * 20, 1e-13);
  // AddExtensions leaves YMax alone, and the index past the new end stays zero.
  EXPECT_EQ(box.YMax, 50);
  EXPECT_EQ(x[8], 0);

  // As long as the sample: the mirror of the beginning runs down to x[1], the end's to x[0].
  box.NoPunct = 3;
  m = 3;  // weights over k = 1 .. 5: 3/4, 1/4, 0, 1/4, 3/4
  ASSERT_TRUE(AddExtensions(m, box, x));
  EXPECT_EQ(box.NoPunct, 8);
  EXPECT_EQ(box.Extra, 5);
  // Traced: x[3] = 3/4 * x[1] = 15, x[4] = 1/4 * x[0] = 2.5, x[5] = 0, x[6] = 1/4 * x[2] = 7.5,
  // x[7] = 3/4 * x[1] = 15.
  const Real expected[] = {10, 20, 30, 0.75 * 20, 0.25 * 10, 0, 0.25 * 30, 0.75 * 20};
  for (LongInt t = 0; t < 8; ++t) EXPECT_NEAR(x[t], expected[t], 1e-13) << t;
}

TEST(ExtrapolateAndTaper, RefusesExtensionsThatDoNotFitAndChangesNothing) {
  struct Case {
    LongInt T, m;
    bool appendFits;  // the appended stretch alone reaches back no further than x[0]
  } cases[] = {{100, 0, false}, {100, -4, false}, {10, 10, true}, {10, 11, false},
               {499, 12, false}, {521, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.T << " + " << c.m);
    Bench b;
    Workbench& wb = b.wb;
    LoadResiduals(wb, c.T);
    const LongVector before = wb.ResidueVec;
    const LongVector cycleBefore = wb.CycleVec;
    Status s = Taper(wb, c.m);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.Refusal().empty());
    EXPECT_EQ(wb.ResidueVec, before);
    EXPECT_EQ(wb.CycleVec, cycleBefore);
    EXPECT_EQ(wb.ResidueBox.NoPunct, c.T);
    EXPECT_EQ(wb.ResidueBox.Extra, 0);
    EXPECT_FALSE(wb.DataExtrapolated || wb.Rotated);
    EXPECT_TRUE(b.host.calls.empty());
    LongInt m = c.m;
    // Taper refuses every case, yet AddExtensions alone accepts T = 10, m = 10, because its 19
    // points mirror back only to x[0]. Where it refuses, the residuals must stay unchanged.
    EXPECT_EQ(AddExtensions(m, wb.ResidueBox, wb.ResidueVec).ok(), c.appendFits);
    if (!c.appendFits) {
      EXPECT_EQ(wb.ResidueVec, before);
    }
  }
  // The largest that fits: 499 + 2 * 11 = 521.
  Bench b;
  LoadResiduals(b.wb, 499);
  EXPECT_TRUE(Taper(b.wb, 11));
  EXPECT_EQ(b.wb.CycleBox.NoPunct, 521);
  // The residuals gain 2 * 11 - 1 = 21 points, one fewer than the picture.
  EXPECT_EQ(b.wb.ResidueBox.NoPunct, 520);
}

TEST(CircularMorphing, AppendsWholeCyclesThatBlendTheLastIntoTheFirst) {
  struct Case {
    Frequency frequency;
    LongInt extraPoints, season, added;
  } cases[] = {
      {Monthly, 30, 12, 24}, {Monthly, 40, 12, 48}, {Annual, 30, 5, 30},
      {Quarterly, 10, 4, 8}, {Other, 13, 2, 12},    {Monthly, 12, 12, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frequency << " " << c.extraPoints);
    Bench b;
    Workbench& wb = b.wb;
    const LongInt T = 97;
    LoadResiduals(wb, T, c.frequency);
    const LongVector original = wb.ResidueVec;
    ASSERT_TRUE(Morph(wb, c.extraPoints));
    const LongInt a = c.added, s = c.season;
    EXPECT_EQ(wb.ResidueBox.NoPunct, T + a);
    EXPECT_EQ(wb.ResidueBox.Extra, a);
    EXPECT_EQ(wb.ResidueBox.XMax, T + a - 1);
    // Starts as the last cycle, ends next to the first, in phase throughout.
    for (LongInt p = 0; p < s; ++p) EXPECT_NEAR(wb.ResidueVec[T + p], original[T - s + p],
                                                0.5 * std::fabs(original[T - s + p] - original[p]) + 1e-12);
    EXPECT_EQ(wb.ResidueVec[T], original[T - s]);
    // For a = 24 this weight is about 0.004, so the last appended point is almost the first
    // cycle's value at phase (a - 1) % s.
    const Real lastLambda = (1 + std::cos(std::numbers::pi * (a - 1) / a)) / 2;
    const LongInt lastPhase = (a - 1) % s;
    EXPECT_NEAR(wb.ResidueVec[T + a - 1],
                (1 - lastLambda) * original[lastPhase] + lastLambda * original[T - s + lastPhase],
                1e-13);
    for (LongInt t = 0; t < T; ++t) EXPECT_EQ(wb.ResidueVec[t], original[t]);

    // The picture: the blend rotated into the middle, between the two division lines.
    const auto plots = b.host.Plots();
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0].graphType, ExtensionsGraph);
    EXPECT_EQ(plots[0].legend,
              "The data rotated to place the interpolated segment in the middle. The segment "
              "assists the transition between the two ends.");
    // With T = 97, the appended block starts at picture index 48 and ends just before 48 + a,
    // where ResidueVec[0] follows.
    EXPECT_EQ(wb.TVert, T / 2);
    EXPECT_EQ(wb.TVert2, T / 2 + a);
    EXPECT_EQ(wb.CycleBox.NoPunct, T + a);
    for (LongInt t = 0; t < a; ++t) EXPECT_EQ(wb.CycleVec[T / 2 + t], wb.ResidueVec[T + t]);
    EXPECT_EQ(wb.CycleVec[0], wb.ResidueVec[T - T / 2]);
    EXPECT_EQ(wb.CycleVec[T / 2 + a], wb.ResidueVec[0]);
    EXPECT_TRUE(wb.Rotated);
    EXPECT_TRUE(wb.DataExtrapolated);
  }
}

TEST(CircularMorphing, RefusesAnUnknownOrEmptySeasonAndTooLongAnExtension) {
  struct Case {
    Frequency frequency;
    LongInt T, extraPoints;
  } cases[] = {
      {Frequency{}, 100, 30},  // frequency never set
      {Annual, 100, 5},      // season length 5 div 6 = 0
      {Other, 100, 0},
      {Monthly, 100, 5},     // no whole cycle
      {Quarterly, 3, 8},     // shorter than one cycle
      {Monthly, 500, 30},    // 500 + 24 > 521
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frequency << " " << c.T << " " << c.extraPoints);
    Bench b;
    Workbench& wb = b.wb;
    LoadResiduals(wb, c.T, c.frequency);
    // Set beforehand to show that a refusal does not clear an existing rotation.
    wb.Rotated = true;
    const LongVector before = wb.ResidueVec;
    const RBox boxBefore = wb.ResidueBox;
    Status s = Morph(wb, c.extraPoints);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.Refusal().empty());
    EXPECT_EQ(wb.ResidueVec, before);
    EXPECT_EQ(wb.ResidueBox.NoPunct, boxBefore.NoPunct);
    EXPECT_EQ(wb.ResidueBox.Extra, 0);
    EXPECT_TRUE(wb.Rotated);
    EXPECT_FALSE(wb.DataExtrapolated);
    EXPECT_TRUE(b.host.calls.empty());
  }
}

TEST(RotateData, StepwiseRotationEqualsOneRotation) {
  const LongInt L = 200;
  for (LongInt by : {0, -5, 1, 50, 120, 199, 200, 203}) {
    SCOPED_TRACE(by);
    LongVector x;
    for (LongInt t = 0; t < L; ++t) x[t] = t;
    x[L] = -1;
    RBox box;
    box.NoPunct = L;
    RotateData(by, box, x);
    // A non-positive count leaves x alone. Otherwise it acts modulo L, so 203 shifts by 3 and 200
    // by nothing; with a shift of 50, x[50] = 0 and x[0] = 150.
    const LongInt shift = by > 0 ? by % L : 0;
    for (LongInt t = 0; t < L; ++t) EXPECT_EQ(x[t], (t - shift + L) % L) << t;
    EXPECT_EQ(x[L], -1);  // nothing past the series is touched
  }
}

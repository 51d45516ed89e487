/*
 * Tests the weighted polynomial trend and the weight profiles that feed it. Each fit test loads a
 * series into a fresh Bench's workbench, builds its data box, makes weights from a copy of that
 * box, sets PolyDegree and calls MakePolyTrend. The fitted values are then checked against the
 * dense long double fit in reference::Fit, against exact polynomials, and against PolyOrdinate's
 * evaluation from Alpha, Gamma and Delta. Refusals must leave the parameters, vectors, boxes and
 * flags as they were. The weight tests check each profile's shape, its cut-off from the middle
 * range, and which inputs it refuses.
 */
#include "prep/polyfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/databox.h"
#include "core/datafile.h"
#include "support/scripted_host.h"
#include "reference.h"

using namespace sa::prep;
using namespace sa::core;

namespace {

using LD = long double;

// A series with a trend, a cycle and some roughness.
void LoadData(Workbench& wb, LongInt n) {
  // The roughness term (t * 7919) % 13 takes the values 0 to 12, scaled here to 0 to 3.6.
  for (LongInt t = 0; t < n; ++t)
    wb.DataVector[t] = 100 + 0.8 * t - 0.002 * t * t + 6 * std::sin(0.05 * t) +
                       2 * std::cos(2.1 * t) + ((t * 7919) % 13) * 0.3;
  // NoPunct is set before MakeDataBox, which fills the range and mean that Scale and the
  // tolerances read.
  wb.DataBox.NoPunct = n;
  wb.DataBox.DataFrequency = Monthly;
  MakeDataBox(wb.DataBox, wb.DataVector);
}

// The largest magnitude in the series, used to turn relative tolerances into absolute ones. For
// YMax 150 and YMin -20 it gives 150.
Real Scale(const Workbench& wb) {
  return std::max(std::fabs(wb.DataBox.YMax), std::fabs(wb.DataBox.YMin));
}

}  // namespace

TEST(MakePolyTrend, MatchesDenseWeightedLeastSquares) {
  struct Case {
    LongInt n, degree;
    // The profile is chosen by the switch below; midRange is passed as the middle range, where 0
    // gives one U over the whole sample.
    int weights;  // 0 uniform, 1 quadratic, 2 cosine bell, 3 crenellated
    Real midRange;
  } cases[] = {
      {12, 0, 0, 0},   {60, 3, 0, 0},    {101, 7, 1, 0},  {200, 9, 2, 40},
      {333, 12, 1, 30}, {521, 15, 1, 0}, {521, 15, 3, 50}, {480, 15, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "n " << c.n << " degree " << c.degree);
    Bench b;
    Workbench& wb = b.wb;
    LoadData(wb, c.n);
    LongVector wgts;
    // The weight functions write maxW and minW into the box they are given as YMax and YMin, so
    // they get a copy and wb.DataBox keeps the range of the data.
    RBox wbox = wb.DataBox;
    Real minW = 1, maxW = 10, mid = c.midRange;
    switch (c.weights) {
      case 0: UniformWgts(wgts, wbox); break;
      case 1: ASSERT_TRUE(QuadraticWgts(wgts, minW, maxW, mid, wbox)); break;
      case 2: ASSERT_TRUE(CosBellWgts(wgts, minW, maxW, mid, wbox)); break;
      default: ASSERT_TRUE(CrenellatedWgts(wgts, minW, maxW, mid, wbox)); break;
    }
    wb.PolyParas.PolyDegree = c.degree;
    wb.WeHaveATrendCycle = true;
    ASSERT_TRUE(MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                              wb.DataVector, wb.TrendVector, wb.ResidueVec, wgts));
    // reference::Fit works in a Chebyshev basis, but fitted values do not depend on the basis, so
    // the trend can be compared point by point.
    const std::vector<LD> ref = reference::Fit(wb.DataVector, wgts, c.n, c.degree);
    const Real tol = 1e-11 * Scale(wb);
    for (LongInt t = 0; t < c.n; ++t) {
      EXPECT_NEAR(wb.TrendVector[t], static_cast<Real>(ref[t]), tol) << t;
      // EXPECT_EQ, not EXPECT_NEAR: the residue must be exactly the data minus the trend as
      // stored.
      EXPECT_EQ(wb.ResidueVec[t], wb.DataVector[t] - wb.TrendVector[t]);
      // The backward recurrence gives the same values as the fit itself.
      EXPECT_NEAR(PolyOrdinate(t, wb.PolyParas.Alpha, wb.PolyParas.Gamma, wb.PolyParas.Delta,
                               c.degree),
                  wb.TrendVector[t], tol);
    }
    // The output boxes take the data's frequency and length, and the fit is anchored at TStart 0.
    EXPECT_EQ(wb.ResidueBox.DataFrequency, Monthly);
    EXPECT_EQ(wb.TrendBox.NoPunct, c.n);
    EXPECT_EQ(wb.PolyParas.TStart, 0);
  }
}

TEST(MakePolyTrend, ReproducesExactPolynomialsAndTheirPowerCoefficients) {
  for (LongInt degree : {0, 1, 2, 5, 9, 12, 15}) {
    SCOPED_TRACE(degree);
    Bench b;
    Workbench& wb = b.wb;
    const LongInt n = 200;
    // A polynomial of the given degree with roots spread over the sample, kept moderate.
    for (LongInt t = 0; t < n; ++t) {
      LD v = 5;
      // The result is 5 times degree factors (t - r_k) / (n / 2), with roots r_k = (k + 0.5) n /
      // degree inside the sample. With degree 2 and n 200 the roots are 50 and 150, and at t = 0
      // the value is 5 * 0.5 * 1.5 = 3.75. Degree 0 leaves the constant 5.
      for (LongInt k = 0; k < degree; ++k) v *= (t - (k + 0.5L) * n / degree) / (n / 2.0L);
      wb.DataVector[t] = static_cast<Real>(v);
    }
    wb.DataBox.NoPunct = n;
    MakeDataBox(wb.DataBox, wb.DataVector);
    LongVector wgts;
    UniformWgts(wgts, wb.DataBox);
    wb.PolyParas.PolyDegree = degree;
    // 77 marks Beta[0], so the test can tell whether the fit wrote a power form.
    wb.PolyParas.Beta[0] = 77;
    ASSERT_TRUE(MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                              wb.DataVector, wb.TrendVector, wb.ResidueVec, wgts));
    // The + 1 keeps the tolerance above zero when the series is close to zero everywhere.
    const Real tol = 1e-9 * (Scale(wb) + 1);
    for (LongInt t = 0; t < n; ++t) EXPECT_NEAR(wb.ResidueVec[t], 0, tol) << t;
    if (degree >= 10) {
      EXPECT_EQ(wb.PolyParas.Beta[0], 77);  // no power form at high degrees
      continue;
    }
    // Below degree 10 the power form evaluates to the same values.
    for (LongInt t = 0; t < n; t += 17) {
      LD v = 0;
      // Horner's rule on Beta in raw t, which is valid because TStart is 0. The tolerance is
      // looser than for the trend itself.
      for (LongInt k = degree; k >= 0; --k) v = v * t + wb.PolyParas.Beta[k];
      EXPECT_NEAR(static_cast<Real>(v), wb.TrendVector[t], 1e-7 * (Scale(wb) + 1)) << t;
    }
  }
}

TEST(MakePolyTrend, LineAndMeanComeOutExactly) {
  Bench b;
  Workbench& wb = b.wb;
  for (LongInt t = 0; t < 30; ++t) wb.DataVector[t] = 3 + 2 * t;
  wb.DataBox.NoPunct = 30;
  MakeDataBox(wb.DataBox, wb.DataVector);
  LongVector wgts;
  UniformWgts(wgts, wb.DataBox);
  wb.PolyParas.PolyDegree = 1;
  ASSERT_TRUE(MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                            wb.DataVector, wb.TrendVector, wb.ResidueVec, wgts));
  EXPECT_NEAR(wb.PolyParas.Beta[0], 3, 1e-12);
  EXPECT_NEAR(wb.PolyParas.Beta[1], 2, 1e-13);
  // PolyOrdinate takes a non-integer time outside 0 .. 29: 3 + 2 * 45.5 = 94.
  EXPECT_NEAR(PolyOrdinate(45.5, wb.PolyParas.Alpha, wb.PolyParas.Gamma, wb.PolyParas.Delta, 1),
              94, 1e-11);  // beyond the sample too

  // The same workbench is reloaded with 50 points and its data box rebuilt, so the earlier fit
  // leaves nothing behind.
  LoadData(wb, 50);
  UniformWgts(wgts, wb.DataBox);
  // With uniform weights, a degree 0 fit is the mean, so every trend point equals YMean and the
  // residues average to zero.
  wb.PolyParas.PolyDegree = 0;
  ASSERT_TRUE(MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                            wb.DataVector, wb.TrendVector, wb.ResidueVec, wgts));
  EXPECT_NEAR(wb.TrendVector[13], wb.DataBox.YMean, 1e-12);
  EXPECT_NEAR(wb.ResidueBox.YMean, 0, 1e-12);
}

TEST(MakePolyTrend, RefusesAnImpossibleFitAndChangesNothing) {
  Bench b;
  Workbench& wb = b.wb;
  LoadData(wb, 8);
  // zero and fewWeighted start as constructed; fewWeighted gets weight at only three points, and
  // zero serves as weights that are zero everywhere.
  LongVector uniform, zero, fewWeighted;
  UniformWgts(uniform, wb.DataBox);
  fewWeighted[0] = fewWeighted[3] = fewWeighted[7] = 1;  // three points carry weight
  struct Case {
    LongVector* weights;
    LongInt degree;
  } cases[] = {{&uniform, 8}, {&uniform, 9}, {&zero, 1}, {&fewWeighted, 3},
               {&uniform, -1}, {&uniform, MaxPolyDegree + 1}};
  // Sentinels in the flag, the trend and Alpha reveal any write made by a refused call.
  wb.WeHaveATrendCycle = true;
  wb.TrendVector[0] = 42;
  wb.PolyParas.Alpha[0] = 17;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degree);
    wb.PolyParas.PolyDegree = c.degree;
    const PolyParameters before = wb.PolyParas;
    Status s = MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                             wb.DataVector, wb.TrendVector, wb.ResidueVec, *c.weights);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.Refusal().empty());
    EXPECT_EQ(wb.PolyParas.Alpha, before.Alpha);
    EXPECT_EQ(wb.PolyParas.Gamma, before.Gamma);
    EXPECT_EQ(wb.TrendVector[0], 42);
    // ResidueBox is still as the Bench made it, so a length of 0 shows that no box was written.
    EXPECT_EQ(wb.ResidueBox.NoPunct, 0);
    EXPECT_TRUE(wb.WeHaveATrendCycle);
    EXPECT_FALSE(wb.WeHavePolyResiduals);
  }
  // Degree 2 on the three weighted points is still a proper fit.
  wb.PolyParas.PolyDegree = 2;
  EXPECT_TRUE(MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                            wb.DataVector, wb.TrendVector, wb.ResidueVec, fewWeighted));
}

TEST(Weights, ProfilesFollowTheirCutOffsAndMirrorFromBothEnds) {
  RBox box;
  box.NoPunct = 100;
  box.YMean = 5;
  LongVector w;
  Real minW = 1, maxW = 10, mid = 40;

  // With a middle range of 40 per cent of 100 points, the flat part at minW runs over t = 30 ..
  // 69. Each end rises as a parabola to maxW over 30 points, so w[15] = 1 + 9 * (15 / 30)^2 =
  // 3.25.
  ASSERT_TRUE(QuadraticWgts(w, minW, maxW, mid, box));
  EXPECT_NEAR(w[0], 10, 1e-12);
  EXPECT_NEAR(w[99], 10, 1e-12);
  EXPECT_NEAR(w[30], 1, 1e-12);
  EXPECT_NEAR(w[15], 1 + 9 * 0.25, 1e-12);  // the parabola halfway down
  for (LongInt t = 31; t <= 68; ++t) EXPECT_EQ(w[t], 1) << t;
  EXPECT_EQ(mid, 40);
  // The profile leaves minW and maxW as the box's range and touches no other field.
  EXPECT_EQ(box.YMax, 10);
  EXPECT_EQ(box.YMin, 1);
  EXPECT_EQ(box.YMean, 5);  // the other fields are left alone
  const LongVector first = w;
  // A second call gives identical weights, so the result does not depend on what w held before.
  ASSERT_TRUE(QuadraticWgts(w, minW, maxW, mid, box));
  EXPECT_EQ(w, first);

  // Default quadratic: one U over the whole sample, lowest in the middle.
  mid = 0;
  ASSERT_TRUE(QuadraticWgts(w, minW, maxW, mid, box));
  EXPECT_NEAR(w[0], 10, 1e-12);
  // With mid 0 the U spans the sample around its centre 49.5: w[49] is 0.5 from the centre out of
  // a half-width of 49.5.
  EXPECT_NEAR(w[49], 1 + 9 * (0.5 / 49.5) * (0.5 / 49.5), 1e-12);
  EXPECT_EQ(w[49], w[50]);  // even n: the two central weights are both w(50)

  mid = -10;
  // The crenellated profile is a step: 26 points at each end get maxW and the 48 between get minW.
  ASSERT_TRUE(CrenellatedWgts(w, minW, maxW, mid, box));
  for (LongInt t = 0; t < 100; ++t)
    EXPECT_EQ(w[t], (t <= 25 || t >= 74) ? 10 : 1) << t;

  mid = 0;
  box.NoPunct = 41;
  // On 41 points with mid 0 the cut-off is the centre, t = 20. The cosine bell falls from 10 to 1
  // and is symmetric, so at the quarter points, t = 10 and 30, it is halfway, (10 + 1) / 2 = 5.5.
  ASSERT_TRUE(CosBellWgts(w, minW, maxW, mid, box));
  EXPECT_NEAR(w[0], 10, 1e-12);
  EXPECT_NEAR(w[10], 5.5, 1e-12);  // halfway to the cut-off at 20
  EXPECT_NEAR(w[20], 1, 1e-12);
  EXPECT_NEAR(w[30], 5.5, 1e-12);
  EXPECT_NEAR(w[40], 10, 1e-12);
  mid = 50;  // cut-off round(0.5 * 41 * 0.5) = round(10.25) = 10
  ASSERT_TRUE(CosBellWgts(w, minW, maxW, mid, box));
  // With the cut-off at 10 the bell is halfway at t = 5 and its mirror t = 35, and everything from
  // 11 to 29 is flat at minW.
  EXPECT_NEAR(w[5], 5.5, 1e-12);
  EXPECT_EQ(w[11], 1);
  EXPECT_EQ(w[29], 1);
  EXPECT_NEAR(w[35], 5.5, 1e-12);

  // UniformWgts sets a weight of 1 on each of the box's points.
  UniformWgts(w, box);
  for (LongInt t = 0; t < 41; ++t) EXPECT_EQ(w[t], 1);
}

TEST(Weights, RefuseAMiddleRangeOfTheWholeSampleOrATooShortOne) {
  using Profile = Status (*)(LongVector&, Real&, Real&, Real&, RBox&);
  // Within each case, p indexes this array, so p == 1 is CrenellatedWgts, the one profile whose
  // refusals differ by case.
  const Profile profiles[] = {QuadraticWgts, CrenellatedWgts, CosBellWgts};
  struct Case {
    LongInt n;
    Real mid;
    bool crenellatedRefuses;
  } cases[] = {{100, 100, true}, {100, 150, true}, {1, 0, false}, {3, 90, false}};
  for (const Case& c : cases)
    for (std::size_t p = 0; p < 3; ++p) {
      SCOPED_TRACE(::testing::Message() << c.n << " " << c.mid << " profile " << p);
      RBox box;
      box.NoPunct = c.n;
      LongVector w;
      // 7 fills w as a sentinel. On refusal w[0] must still hold it, and box.YMax must keep the 0
      // of a fresh RBox.
      w.Fill(7);
      Real minW = 1, maxW = 10, mid = c.mid;
      Status s = profiles[p](w, minW, maxW, mid, box);
      const bool refuses = p == 1 ? c.crenellatedRefuses : true;
      EXPECT_EQ(s.ok(), !refuses);
      if (refuses) {
        EXPECT_EQ(w[0], 7);
        EXPECT_EQ(box.YMax, 0);
      }
      // Weights must be finite on any accepted call, the one-point sample included.
      for (LongInt t = 0; t < c.n; ++t) EXPECT_TRUE(std::isfinite(w[t]));
    }
}

/*
 * Checks the analysis, synthesis, band, periodogram and component routines against long-double
 * direct sums from reference.h and against exact expectations. Most tests build a series with
 * Wiggly and wrap it with BoxOf, whose NoPunct sets how many points the routines read. Each call
 * returns a Status that is asserted before any result is compared. Several tests preset outputs to
 * odd values such as 7 or 99, so they can show which entries a call writes, clears or leaves
 * alone, including after a refusal.
 */
#include "prep/fourier.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A fixed series with level 5, slope 0.03, two sinusoids at 0.7 and 2.9 radians (not Fourier
// frequencies) and a 0.25 step every third point, so that no coefficient is trivially zero. At t =
// 0 it is 5 + 0.4 cos(1) + 0.25, about 5.466.
LongVector Wiggly(LongInt T) {
  LongVector x;
  for (LongInt t = 0; t < T; ++t)
    x[t] = 5 + 0.03 * t + std::sin(0.7 * t) + 0.4 * std::cos(2.9 * t + 1) + (t % 3 == 0 ? 0.25 : 0);
  return x;
}

// NoPunct is set before MakeDataBox so that the statistics cover exactly the first T points; later
// tests compare YMean and YMax taken from this box.
RBox BoxOf(const LongVector& x, LongInt T) {
  RBox box;
  box.NoPunct = T;
  MakeDataBox(box, x);
  return box;
}

}  // namespace

TEST(SlowFourier, MatchesTheDirectSumAndSynthesisGivesTheSeriesBack) {
  // T = 1 has only the mean, T = 2 only the mean and the Nyquist term, and the odd and even pairs
  // differ in whether index T/2 exists as a Nyquist ordinate.
  for (LongInt T : {1, 2, 7, 8, 100, 101, 520, 521}) {
    SCOPED_TRACE(T);
    LongVector x = Wiggly(T);
    RBox box = BoxOf(x, T);
    FourierVec alpha, beta;
    ASSERT_TRUE(SlowFourier(box, x, alpha, beta));
    std::vector<long double> a, b;
    reference::Fourier(x, T, a, b);
    for (LongInt j = 0; j <= T / 2; ++j) {
      EXPECT_NEAR(alpha[j], a[j], 1e-12) << j;
      EXPECT_NEAR(beta[j], b[j], 1e-12) << j;
    }
    LongVector y = x;
    RBox ybox = box;
    // The extremes are cleared first, so the check on YMax below shows that the synthesis
    // recomputes them rather than keeping the copied values.
    ybox.YMax = ybox.YMin = 0;
    ASSERT_TRUE(FourierSynthesis(ybox, y, alpha, beta).ok());
    for (LongInt t = 0; t < T; ++t) EXPECT_NEAR(y[t], x[t], 1e-11) << t;
    EXPECT_NEAR(ybox.YMax, box.YMax, 1e-11);
    EXPECT_NEAR(ybox.YMean, box.YMean, 1e-12);
  }
}

// Every sum read from the table of unit roots agrees with the plain long-double sum to
// 1e-13 of the size of its terms, for odd and even lengths up to the largest series.
TEST(FourierSums, AgreeWithLongDoubleSums) {
  constexpr double kRelTol = 1e-13;
  for (LongInt T : {1, 2, 3, 4, 5, 8, 12, 100, 101, 203, 480, 520, 521}) {
    SCOPED_TRACE(T);
    const LongInt N = T / 2;
    LongVector x;
    // Scaling by 1000 and subtracting 7t makes the values large, so the tolerance is taken
    // relative to scale, the largest absolute value, rather than fixed.
    for (LongInt t = 0; t < T; ++t) x[t] = 1000 * Wiggly(T)[t] - 7 * t;
    RBox box = BoxOf(x, T);
    Real scale = 0;
    for (LongInt t = 0; t < T; ++t) scale = std::max(scale, std::fabs(x[t]));

    FourierVec alpha, beta;
    ASSERT_TRUE(SlowFourier(box, x, alpha, beta));
    std::vector<long double> a, b;
    reference::Fourier(x, T, a, b);
    for (LongInt j = 0; j <= N; ++j) {
      ASSERT_NEAR(alpha[j], a[j], kRelTol * scale) << j;
      ASSERT_NEAR(beta[j], b[j], kRelTol * scale) << j;
    }

    // Synthesis from coefficients of every size, not only those of a series.
    FourierVec ca, cb;
    // The sum of absolute coefficients bounds every synthesised value, which is why it scales the
    // tolerance for the syntheses below.
    Real size = 0;
    for (LongInt j = 0; j <= N; ++j) {
      // Every fifth cosine coefficient is 100 times larger, which mixes sizes; the sine
      // coefficient is zero at j = 0 and at the Nyquist index, where the sine vanishes at every t.
      ca[j] = std::sin(1.3 * j + 0.2) * (j % 5 == 0 ? 100 : 1);
      cb[j] = j == 0 || 2 * j == T ? 0 : std::cos(0.7 * j) - 0.5;
      size += std::fabs(ca[j]) + std::fabs(cb[j]);
    }
    LongVector y;
    RBox ybox = box;
    ASSERT_TRUE(FourierSynthesis(ybox, y, ca, cb).ok());
    const auto want = reference::Synthesis(ca, cb, 0, N, T);
    for (LongInt t = 0; t < T; ++t) ASSERT_NEAR(y[t], want[t], kRelTol * size) << t;

    // A band of ordinates at the Fourier increment, and its synthesis.
    const Real inc = 2 * std::numbers::pi / T;
    // For T = 8: N = 4, lo = 1, hi = 4. For T = 1 or 2 lo is 0.
    const LongInt lo = N / 4, hi = N;
    FourierVec ba, bb;
    ASSERT_TRUE(BandpassCoefficients(box, x, inc, lo, hi, ba, bb));
    // Index 0 is left out of this comparison even when lo is 0.
    for (LongInt j = std::max<LongInt>(lo, 1); j <= hi; ++j) {
      ASSERT_NEAR(ba[j], a[j], kRelTol * scale) << j;
      ASSERT_NEAR(bb[j], b[j], kRelTol * scale) << j;
    }
    LongVector z;
    RBox zbox = box;
    ASSERT_TRUE(BandpassSynthesis(zbox, z, inc, lo, hi, ca, cb));
    const auto band = reference::Synthesis(ca, cb, lo, hi, T);
    for (LongInt t = 0; t < T; ++t) ASSERT_NEAR(z[t], band[t], kRelTol * size) << t;
  }
}

// An increment other than the Fourier increment is summed at its own angles.
TEST(FourierSums, BandsAtAnyOtherIncrementUseTheirOwnAngles) {
  // The increment 0.1 differs from the Fourier increment 2π/90 (about 0.0698), so the angles
  // j·0.1·t are not unit roots of length 90.
  const LongInt T = 90;
  LongVector x = Wiggly(T);
  RBox box = BoxOf(x, T);
  const Real inc = 0.1;
  FourierVec alpha, beta;
  ASSERT_TRUE(BandpassCoefficients(box, x, inc, 2, 6, alpha, beta));
  for (LongInt j = 2; j <= 6; ++j) {
    long double c = 0, s = 0;
    for (LongInt t = 0; t < T; ++t) {
      c += x[t] * std::cos(static_cast<long double>(j * inc) * t);
      s += x[t] * std::sin(static_cast<long double>(j * inc) * t);
    }
    // The expected values use the factor 2/T for each j in the band 2 to 6.
    EXPECT_NEAR(alpha[j], 2 * c / T, 1e-12) << j;
    EXPECT_NEAR(beta[j], 2 * s / T, 1e-12) << j;
  }
  LongVector y;
  ASSERT_TRUE(BandpassSynthesis(box, y, inc, 2, 6, alpha, beta));
  for (LongInt t = 0; t < T; ++t) {
    long double want = 0;
    for (LongInt j = 2; j <= 6; ++j)
      want += alpha[j] * std::cos(static_cast<long double>(j * inc) * t) +
              beta[j] * std::sin(static_cast<long double>(j * inc) * t);
    EXPECT_NEAR(y[t], want, 1e-12) << t;
  }
}

// A series without variation has a periodogram of exact zeros at every scale, while a
// cycle far smaller than the series but above its rounding keeps its ordinate.
TEST(MakeThePeriodogram, ASeriesWithoutVariationIsFlat) {
  for (LongInt T : {48, 100, 203, 521}) {
    // Small and negative levels are included; the ordinates must be exactly zero, not merely
    // small.
    for (Real level : {3.5, 100.0, 0.1, 1e6, -2.5e-3}) {
      SCOPED_TRACE(testing::Message() << "T " << T << " level " << level);
      LongVector x;
      for (LongInt t = 0; t < T; ++t) x[t] = level;
      RBox box = BoxOf(x, T);
      FourierVec alpha, beta;
      ASSERT_TRUE(SlowFourier(box, x, alpha, beta));
      RBox spectraBox;
      LongVector spectra;
      ASSERT_TRUE(MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok());
      for (LongInt j = 0; j <= T / 2; ++j) ASSERT_EQ(spectra[j], 0) << j;
      EXPECT_EQ(spectraBox.YMax, 0);
      EXPECT_EQ(spectraBox.YMin, 0);

      // The same series after its mean is taken away in floating point.
      for (LongInt t = 0; t < T; ++t) x[t] = level - box.YMean;
      // Subtracting the floating-point mean leaves each value at zero or at a rounding residue;
      // the periodogram below still receives the original box, and its largest ordinate is still
      // expected to be exactly zero.
      RBox adjusted = BoxOf(x, T);
      ASSERT_TRUE(SlowFourier(adjusted, x, alpha, beta));
      ASSERT_TRUE(MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok());
      EXPECT_EQ(spectraBox.YMax, 0);

      // A cosine of relative amplitude 1e-9 at ordinate 5, far below the level but above its
      // rounding.
      for (LongInt t = 0; t < T; ++t)
        x[t] = level + 1e-9 * level * std::cos(2 * std::numbers::pi * 5 * t / T);
      box = BoxOf(x, T);
      ASSERT_TRUE(SlowFourier(box, x, alpha, beta));
      ASSERT_TRUE(MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok());
      // For amplitude A = 1e-9·level the ordinate is A²·T/2. With level 100 and T = 48 that is
      // 1e-14 · 24 = 2.4e-13.
      const Real expected = 1e-18 * level * level * T / 2;
      EXPECT_NEAR(spectra[5], expected, 1e-4 * expected);
      EXPECT_EQ(spectraBox.YMax, spectra[5]);
    }
  }
}

TEST(SlowFourier, PureComponentsLandOnTheirOrdinates) {
  const LongInt T = 48;
  FourierVec alpha, beta;
  RBox spectraBox;
  LongVector spectra;

  LongVector constant;
  for (LongInt t = 0; t < T; ++t) constant[t] = 3.5;
  RBox box = BoxOf(constant, T);
  ASSERT_TRUE(SlowFourier(box, constant, alpha, beta));
  EXPECT_DOUBLE_EQ(alpha[0], 3.5);
  ASSERT_TRUE(MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok());
  for (LongInt j = 1; j <= T / 2; ++j) {
    EXPECT_NEAR(alpha[j], 0, 1e-13);
    EXPECT_NEAR(beta[j], 0, 1e-13);
    EXPECT_NEAR(spectra[j], 0, 1e-12);
  }

  LongVector wave;
  // A unit cosine at j = 5 gives alpha[5] = 1 and an ordinate of T/2 = 24.
  for (LongInt t = 0; t < T; ++t) wave[t] = std::cos(2 * std::numbers::pi * 5 * t / T);
  box = BoxOf(wave, T);
  ASSERT_TRUE(SlowFourier(box, wave, alpha, beta));
  ASSERT_TRUE(MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok());
  EXPECT_NEAR(alpha[5], 1, 1e-13);
  EXPECT_NEAR(spectra[5], T / 2.0, 1e-11);
  EXPECT_NEAR(spectraBox.YMax, T / 2.0, 1e-11);

  // Nyquist: (-1)^t has Alpha[N] = 1, not 2, and comes back exactly.
  LongVector alternating;
  for (LongInt t = 0; t < T; ++t) alternating[t] = t % 2 == 0 ? 1 : -1;
  box = BoxOf(alternating, T);
  ASSERT_TRUE(SlowFourier(box, alternating, alpha, beta));
  EXPECT_DOUBLE_EQ(alpha[T / 2], 1);
  EXPECT_EQ(beta[T / 2], 0);
  LongVector back = alternating;
  // The synthesis writes over back, which starts as a copy of the series.
  ASSERT_TRUE(FourierSynthesis(box, back, alpha, beta).ok());
  for (LongInt t = 0; t < T; ++t) EXPECT_NEAR(back[t], alternating[t], 1e-12);
}

// A default RBox gives the routine no length: the call succeeds and writes nothing. The fifth
// argument supplies 30 points, and the result then equals that from a box of 30.
TEST(SlowFourier, EmptyBoxFallsBackOnThePointsReadAndOtherwiseDoesNothing) {
  LongVector x = Wiggly(30);
  RBox empty;
  FourierVec alpha, beta, a2, b2;
  alpha[0] = 99;
  ASSERT_TRUE(SlowFourier(empty, x, alpha, beta));
  EXPECT_EQ(alpha[0], 99);
  ASSERT_TRUE(SlowFourier(empty, x, alpha, beta, 30));
  RBox box = BoxOf(x, 30);
  ASSERT_TRUE(SlowFourier(box, x, a2, b2));
  EXPECT_EQ(alpha, a2);
  EXPECT_EQ(beta, b2);
}

// Twelve values of 1.5e308 sum beyond the largest double: the mean would be +inf. Both
// routines that form coefficients refuse, and leave the coefficients they were given.
TEST(SlowFourier, ASumThatOverflowsIsRefusedAndChangesNothing) {
  // Twelve values of 1.5e308 overflow the sum; the preset 7s show whether any coefficient is
  // written before the refusal.
  const LongInt T = 12;
  LongVector x;
  for (LongInt t = 0; t < T; ++t) x[t] = 1.5e308;
  RBox box = BoxOf(x, T);
  const RBox boxBefore = box;
  const LongVector xBefore = x;
  FourierVec alpha, beta;
  for (LongInt j = 0; j <= T / 2; ++j) alpha[j] = beta[j] = 7;
  const FourierVec alphaBefore = alpha, betaBefore = beta;

  const Status slow = SlowFourier(box, x, alpha, beta);
  EXPECT_FALSE(slow.ok());
  EXPECT_NE(slow.Refusal().find("could not be computed"), std::string::npos) << slow.Refusal();
  // The band routine is asked for every ordinate 0 to T/2 at the Fourier increment and must refuse
  // as well.
  const Status band = BandpassCoefficients(box, x, 2 * std::numbers::pi / T, 0, T / 2, alpha, beta);
  EXPECT_FALSE(band.ok());
  EXPECT_EQ(alpha, alphaBefore);
  EXPECT_EQ(beta, betaBefore);
  EXPECT_EQ(x, xBefore);
  EXPECT_EQ(box.NoPunct, boxBefore.NoPunct);
}

TEST(MakeThePeriodogram, HasTDivTwoPlusOneOrdinatesWithTheMeanHidden) {
  const LongInt T = 100;
  LongVector x = Wiggly(T);
  RBox box = BoxOf(x, T);
  FourierVec alpha, beta;
  ASSERT_TRUE(SlowFourier(box, x, alpha, beta));
  RBox spectraBox;
  spectraBox.XMax = 7;  // left to the plotting side
  LongVector spectra;
  // Preset to 12 to show that the periodogram writes 0 at index 0 instead of the mean's ordinate.
  spectra[0] = 12;
  ASSERT_TRUE(MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok());
  // T/2 + 1 = 51 ordinates, indices 0 to 50.
  EXPECT_EQ(spectraBox.NoPunct, 51);
  EXPECT_EQ(spectra[0], 0);
  EXPECT_EQ(spectraBox.YMin, 0);
  EXPECT_EQ(spectraBox.XMax, 7);
  // The mean contributes T·alpha[0]². At the Nyquist index the ordinate is alpha[50]²·50, half the
  // true contribution T·alpha[50]², hence the doubling below.
  Real largest = 0, sumOfSquares = T * alpha[0] * alpha[0];
  for (LongInt j = 1; j <= 50; ++j) {
    EXPECT_NEAR(spectra[j], (alpha[j] * alpha[j] + beta[j] * beta[j]) * T / 2, 1e-12);
    largest = std::max(largest, spectra[j]);
    sumOfSquares += j == 50 ? 2 * spectra[j] : spectra[j];
  }
  EXPECT_EQ(spectraBox.YMax, largest);
  // Parseval: the ordinates account for the whole sum of squares.
  Real direct = 0;
  for (LongInt t = 0; t < T; ++t) direct += x[t] * x[t];
  EXPECT_NEAR(sumOfSquares, direct, 1e-9 * direct);
}

TEST(Bandpass, FullBandReproducesTheSeriesAndPartBandsAddUp) {
  // Odd and even lengths, so the full band ends either below the Nyquist index or at it.
  for (LongInt T : {9, 10, 121, 520, 521}) {
    SCOPED_TRACE(T);
    const LongInt N = T / 2;
    const Real inc = 2 * std::numbers::pi / T;
    LongVector x = Wiggly(T);
    RBox box = BoxOf(x, T);
    FourierVec alpha, beta, fa, fb;
    // Over the whole band 0 to N at the Fourier increment the band coefficients must equal those
    // of SlowFourier.
    ASSERT_TRUE(BandpassCoefficients(box, x, inc, 0, N, alpha, beta));
    ASSERT_TRUE(SlowFourier(box, x, fa, fb));
    for (LongInt j = 0; j <= N; ++j) {
      EXPECT_NEAR(alpha[j], fa[j], 1e-12);
      EXPECT_NEAR(beta[j], fb[j], 1e-12);
    }
    LongVector y;
    RBox ybox;
    // A fresh box with only the length set, so every statistic checked below was written by the
    // synthesis.
    ybox.NoPunct = T;
    ybox.YMean = -4;  // not touched by the band synthesis
    ASSERT_TRUE(BandpassSynthesis(ybox, y, inc, 0, N, alpha, beta));
    for (LongInt t = 0; t < T; ++t) EXPECT_NEAR(y[t], x[t], 1e-11);
    EXPECT_EQ(ybox.YMean, -4);
    EXPECT_NEAR(ybox.YMax, box.YMax, 1e-11);
    EXPECT_EQ(ybox.YMin, 0);  // the extremes include 0
    // Both XMax and XRB are expected to end at the last index, T - 1.
    EXPECT_EQ(ybox.XMax, T - 1);
    EXPECT_EQ(ybox.XRB, T - 1);

    // The low band and the high band add up to the series.
    const LongInt cut = N / 3;
    // With cut = N/3 the bands 0..cut and cut+1..N split the ordinates. For T = 121: N = 60, cut =
    // 20, so 0..20 and 21..60.
    LongVector low, high;
    RBox lowBox = ybox, highBox = ybox;
    FourierVec la, lb, ha, hb;
    ASSERT_TRUE(BandpassCoefficients(box, x, inc, 0, cut, la, lb));
    ASSERT_TRUE(BandpassSynthesis(lowBox, low, inc, 0, cut, la, lb));
    ASSERT_TRUE(BandpassCoefficients(box, x, inc, cut + 1, N, ha, hb));
    EXPECT_EQ(ha[0], 0);  // below the band nothing is computed, only cleared
    ASSERT_TRUE(BandpassSynthesis(highBox, high, inc, cut + 1, N, ha, hb));
    for (LongInt t = 0; t < T; ++t) EXPECT_NEAR(low[t] + high[t], x[t], 1e-11);
    // As with YMin in the full band, the extremes of the high band include 0.
    EXPECT_LE(highBox.YMin, 0);
    EXPECT_GE(highBox.YMax, 0);
  }
}

TEST(Bandpass, RefusesAnEmptySeriesOrABandPastTheCoefficientsAndChangesNothing) {
  LongVector x = Wiggly(40);
  RBox box = BoxOf(x, 40);
  RBox empty;
  FourierVec alpha, beta;
  alpha.Fill(7);
  const FourierVec before = alpha;
  const LongVector xBefore = x;
  const RBox boxBefore = box;
  // The cases: a box with no points, a negative lower end, an upper end past MaxFourier, and a
  // negative upper end.
  struct Case {
    RBox* box;
    LongInt lower, upper;
  } cases[] = {{&empty, 0, 5}, {&box, -1, 5}, {&box, 0, MaxFourier + 1}, {&box, 0, -2}};
  for (const Case& c : cases) {
    Status s = BandpassCoefficients(*c.box, x, 0.1, c.lower, c.upper, alpha, beta);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.Refusal().empty());
    // The synthesis must refuse the same arguments as well.
    EXPECT_FALSE(BandpassSynthesis(*c.box, x, 0.1, c.lower, c.upper, alpha, beta).ok());
  }
  EXPECT_EQ(alpha, before);
  EXPECT_EQ(x, xBefore);
  EXPECT_EQ(box.YMax, boxBefore.YMax);
}

TEST(TrendCycleComponent, AddsTheCycleToThePolynomial) {
  // Bench supplies a Workbench whose data, trend and residue vectors are written by the call
  // below.
  Bench b;
  Workbench& wb = b.wb;
  const LongInt T = 20;
  wb.DataVector = Wiggly(T);
  PolyParameters poly;  // 2 + 0.5 (t - 3)
  poly.PolyDegree = 1;
  poly.Alpha[0] = 2;
  poly.Alpha[1] = 0.5;
  poly.Gamma[1] = 3;
  LongVector cycle;
  for (LongInt t = 0; t < T; ++t) cycle[t] = std::sin(0.3 * t);
  RBox cycleBox, trendBox, residueBox;
  cycleBox.NoPunct = trendBox.NoPunct = residueBox.NoPunct = T;
  wb.WeHavePolyResiduals = true;
  ASSERT_TRUE(TrendCycleComponent(wb.DataVector, poly, trendBox, cycleBox, residueBox,
                                  wb.TrendVector, cycle, wb.ResidueVec)
                  .ok());
  // The trend is the polynomial plus the cycle, and the residue is the data minus that trend.
  for (LongInt t = 0; t < T; ++t) {
    EXPECT_NEAR(wb.TrendVector[t], 2 + 0.5 * (t - 3) + std::sin(0.3 * t), 1e-14);
    EXPECT_NEAR(wb.ResidueVec[t], wb.DataVector[t] - wb.TrendVector[t], 1e-14);
  }
  EXPECT_EQ(trendBox.XMax, T - 1);
  // Only the magnitude of the residue mean is bounded, loosely.
  EXPECT_NEAR(residueBox.YMean, 0, 10);
}

// The adjusted box inherits DataFrequency and Extra from the data box, while NoPunct and YMean
// describe the difference itself.
TEST(SubtractComponent, CopiesTheDataRecordAndRefreshesItFromTheDifference) {
  const LongInt T = 12;
  LongVector data = Wiggly(T), component;
  for (LongInt t = 0; t < T; ++t) component[t] = t;
  RBox dataBox = BoxOf(data, T);
  dataBox.DataFrequency = Monthly;
  dataBox.Extra = 3;
  RBox adjustedBox;
  LongVector adjusted;
  ASSERT_TRUE(SubtractComponent(dataBox, adjustedBox, data, component, adjusted).ok());
  Real sum = 0;
  for (LongInt t = 0; t < T; ++t) {
    EXPECT_EQ(adjusted[t], data[t] - t);
    sum += adjusted[t];
  }
  EXPECT_EQ(adjustedBox.DataFrequency, Monthly);
  EXPECT_EQ(adjustedBox.Extra, 3);
  EXPECT_EQ(adjustedBox.NoPunct, T);
  EXPECT_NEAR(adjustedBox.YMean, sum / T, 1e-14);
  // The result may overwrite the component, as the pages do.
  ASSERT_TRUE(SubtractComponent(dataBox, adjustedBox, data, component, component).ok());
  EXPECT_EQ(component, adjusted);
}

TEST(AddComponent, UndoesSubtractComponentAndRefusesAnInfiniteSum) {
  const LongInt T = 12;
  LongVector data = Wiggly(T), component;
  for (LongInt t = 0; t < T; ++t) component[t] = 3 * t - 7;
  RBox dataBox = BoxOf(data, T);
  dataBox.DataFrequency = Quarterly;
  RBox box, back;
  LongVector difference, sum;
  ASSERT_TRUE(SubtractComponent(dataBox, box, data, component, difference).ok());
  ASSERT_TRUE(AddComponent(box, back, difference, component, sum).ok());
  for (LongInt t = 0; t < T; ++t) EXPECT_NEAR(sum[t], data[t], 1e-13);
  EXPECT_EQ(back.DataFrequency, Quarterly);
  EXPECT_EQ(back.NoPunct, T);
  EXPECT_NEAR(back.YMean, dataBox.YMean, 1e-13);
  // The result may overwrite an operand.
  ASSERT_TRUE(AddComponent(box, back, difference, component, difference).ok());
  EXPECT_EQ(difference, sum);

  LongVector huge;
  // 1e308 + 1e308 overflows to infinity, so the sum is refused; sum keeps the values of the
  // earlier call and back keeps its YMean.
  for (LongInt t = 0; t < T; ++t) huge[t] = 1e308;
  RBox kept = back;
  EXPECT_FALSE(AddComponent(dataBox, back, huge, huge, sum).ok());
  for (LongInt t = 0; t < T; ++t) EXPECT_NEAR(sum[t], data[t], 1e-13);
  EXPECT_EQ(back.YMean, kept.YMean);
}

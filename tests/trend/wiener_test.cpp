/*
 * Tests the trend filters at three levels against dense matrix formulas from tests/trend/dense.h.
 * The first level is the Butterworth and Hodrick-Prescott gain functions and the gain vector drawn
 * from them. The second is the banded building blocks: Laurent coefficients, second differences
 * and band products. The third is the full filters and the Make steps, which must fill the trend
 * and residual vectors and boxes, or refuse and leave everything untouched. Most cases draw their
 * data from SeasonalSeries, whose fixed seeds make every run see the same numbers.
 */
#include "trend/wiener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "core/text.h"
#include "support/scripted_host.h"
#include "tests/trend/dense.h"

using namespace sa::trend;
using namespace sa::core;

namespace {

constexpr Real Pi = 3.141592653589793;

// A seasonal series with a curved trend and noise, like a quarterly or monthly index.
LongVector SeasonalSeries(int T, int period, unsigned seed = 11) {
  // A fixed seed makes the series reproducible; callers vary it with T or order + T so that
  // different sizes see different noise.
  std::mt19937 rng(seed);
  std::normal_distribution<double> noise(0.0, 1.5);
  LongVector y;
  for (int t = 0; t < T; ++t)
    y[t] = 100 + 0.4 * t + 0.003 * t * t + 6 * std::sin(2 * Pi * t / period) + noise(rng);
  return y;
}

// The Hodrick-Prescott trend of data[0 .. T - 1] into x and its residual into y, as the
// trend step forms them.
Status HPTrendOf(int T, Real lambda, const LongVector& data, LongVector& x, LongVector& y) {
  // Only the point count is set on the data box; the trend and residue boxes start as defaults
  // because only the vectors are checked through this helper.
  RBox dataBox, trendBox, residueBox;
  dataBox.NoPunct = T;
  FilterRecord spec;
  spec.FilterFamily = HodrickPrescott;
  spec.SmoothingParameter = lambda;
  return MakeHPTrend(dataBox, trendBox, residueBox, spec, data, x, y);
}

void ExpectNear(const dense::Vec& want, const LongVector& got, int T, double tol,
                const char* what) {
  // The tolerance is relative to the largest expected magnitude: tol 1e-12 against a trend peaking
  // near 300 allows about 3e-10 per point.
  const double scale = static_cast<double>(dense::MaxAbs(want));
  for (int t = 0; t < T; ++t)
    ASSERT_NEAR(static_cast<double>(want[t]), got[t], tol * scale) << what << " at t = " << t;
}

}  // namespace

// For every order from 1 to 15 and four cut-offs, the gain is one half at the cut-off and 1 at
// frequency 0. Just above the cut it falls as the order rises, and just below it stays above one
// half.
TEST(TrendGains, ButterworthHalvesAtTheCutOffAndSteepensWithTheOrder) {
  for (double cutDegrees : {5.0, 30.0, 90.0, 150.0}) {
    const Real cut = Pi * cutDegrees / 180;
    // Starting at 1 lets order 1 pass as long as its gain above the cut is below 1.
    Real previousAbove = 1;
    for (LongInt n = 1; n <= 15; ++n) {
      EXPECT_NEAR(DigitalButterGain(n, cut, cut), 0.5, 1e-12) << n << " " << cutDegrees;
      EXPECT_DOUBLE_EQ(DigitalButterGain(n, cut, 0), 1.0);
      const Real above = DigitalButterGain(n, cut, cut * 1.1);
      EXPECT_LT(above, previousAbove) << "order " << n;
      EXPECT_GT(DigitalButterGain(n, cut, cut * 0.9), 0.5);
      previousAbove = above;
    }
  }
}

TEST(TrendGains, HodrickPrescottAndItsHighpassComplement) {
  // 1/6401 is 1/(1 + 4·1600), the lowpass value where 1 − cos(π/2) = 1; the highpass value is its
  // complement 6400/6401, and 0 at frequency 0.
  EXPECT_NEAR(HodrickPrescottGain(Pi / 2, 1600, Lowpass), 1.0 / 6401, 1e-15);
  EXPECT_DOUBLE_EQ(HodrickPrescottGain(0, 1600, Lowpass), 1.0);
  EXPECT_NEAR(HodrickPrescottGain(Pi / 2, 1600, Highpass), 6400.0 / 6401, 1e-15);
  EXPECT_DOUBLE_EQ(HodrickPrescottGain(0, 1600, Highpass), 0.0);
}

// The gain vector must hold the gain on 511 points from 0 to π in steps of π/510 and set the box's
// frame to those ranges. DataFrequency and YMean must stay as they were.
TEST(TrendGains, GainVectorFillsTheGridAndTheBox) {
  const LongInt width = 510;  // steps
  FilterRecord spec;
  // The cut-off is given in degrees: 30 here is compared with π/6 below.
  spec.Cutoff = 30;
  spec.FilterOrder = 6;
  spec.SmoothingParameter = 1600;
  for (Family family : {Butterworth, HodrickPrescott}) {
    for (FilterKind type : {Lowpass, Highpass}) {
      spec.FilterFamily = family;
      spec.FilterType = type;
      RBox box;
      box.DataFrequency = Quarterly;
      box.YMean = 7;
      LongVector gain;
      ASSERT_TRUE(GetFilterGainVector(spec, box, width, gain).ok());
      // The Hodrick-Prescott highpass rises towards π, so its top is the last grid value rather
      // than the gain of 1 at frequency 0.
      const bool complement = family == HodrickPrescott && type == Highpass;
      // bottom starts at 0, so the expected YMin is the smaller of 0 and the lowest gain.
      Real omega = 0, top = 0, bottom = 0;
      for (int i = 0; i <= 510; ++i) {
        const Real want = family == Butterworth ? DigitalButterGain(6, Pi / 6, omega)
                                                : HodrickPrescottGain(omega, 1600, type);
        ASSERT_DOUBLE_EQ(gain[i], want) << i;
        top = std::max(top, want);
        bottom = std::min(bottom, want);
        omega += Pi / 510;
      }
      // The entry just past the grid is expected to be 0.
      EXPECT_EQ(gain[511], 0.0);
      EXPECT_EQ(box.NoPunct, 510);
      EXPECT_EQ(box.XMax, Pi);
      EXPECT_EQ(box.XRB, Pi);
      EXPECT_EQ(box.XMin, 0);
      EXPECT_EQ(box.XLB, 0);
      EXPECT_EQ(box.YMax, top);
      EXPECT_EQ(box.YUB, top);
      EXPECT_EQ(box.YMin, bottom);
      EXPECT_EQ(box.YLB, bottom);
      EXPECT_EQ(box.YMax, complement ? gain[510] : 1.0);
      EXPECT_EQ(box.DataFrequency, Quarterly);
      EXPECT_EQ(box.YMean, 7);
    }
  }
}

// Widths of 0, below 0 and above the grid are refused with a message. The sentinels 3 and 2 show
// that neither the box nor the gain vector was written.
TEST(TrendGains, GainVectorRefusesAFrameWithNoWidth) {
  FilterRecord spec;
  spec.FilterFamily = HodrickPrescott;
  spec.SmoothingParameter = 1600;
  for (LongInt width : {0, -3, 521}) {
    RBox box;
    box.YMax = 3;
    LongVector gain;
    gain.Fill(2);
    const Status s = GetFilterGainVector(spec, box, width, gain);
    EXPECT_FALSE(s.ok()) << width;
    EXPECT_FALSE(s.Refusal().empty());
    EXPECT_EQ(box.YMax, 3);
    EXPECT_EQ(gain[0], 2);
  }
}

TEST(TrendBlocks, LaurentCoefficientsAreBinomials) {
  for (LongInt n = 0; n <= 15; ++n) {
    Vector m, s;
    FormMVec(m, n);
    FormSVec(s, n);
    const auto mWant = dense::Laurent(n, 1), sWant = dense::Laurent(n, -1);
    for (LongInt j = 0; j <= n; ++j) {
      EXPECT_DOUBLE_EQ(m[j], static_cast<double>(mWant[j])) << n << " " << j;
      EXPECT_DOUBLE_EQ(s[j], static_cast<double>(sWant[j])) << n << " " << j;
    }
  }
  Vector w;
  // The hand-worked vector in the comment sums to 40 + 10, 30 − 7.5, 12 + 3 and 2 − 0.5, the four
  // values checked.
  FormWVec(w, 3, 0.5, 2);  // 2 (20, 15, 6, 1) + 0.5 (20, -15, 6, -1)
  EXPECT_DOUBLE_EQ(w[0], 50);
  EXPECT_DOUBLE_EQ(w[1], 22.5);
  EXPECT_DOUBLE_EQ(w[2], 15);
  EXPECT_DOUBLE_EQ(w[3], 1.5);
  // With λ = 1600 the five-band diagonals are 1 + 6λ = 9601, −4λ = −6400 and λ = 1600.
  FormQuinDiag(w, 1600);
  EXPECT_DOUBLE_EQ(w[0], 9601);
  EXPECT_DOUBLE_EQ(w[1], -6400);
  EXPECT_DOUBLE_EQ(w[2], 1600);
}

// QPrimeY must give Q'y in the first T − 2 entries, and FormQY must give Q·b over all T entries,
// where Q is the T by T − 2 second-difference matrix.
TEST(TrendBlocks, DifferencingMatchesTheDenseMatrices) {
  for (int T : {3, 4, 9, 521}) {
    const LongVector y = SeasonalSeries(T, 12);
    const dense::Mat Q = dense::Difference(T, 2);
    LongVector x = y;
    QPrimeY(x, T);
    ExpectNear(dense::Mul(dense::Transpose(Q), dense::FromSeries(y, T)), x, T - 2, 1e-12, "Q'y");
    const dense::Vec b = dense::FromSeries(y, T - 2);
    x = y;
    FormQY(x, T);
    ExpectNear(dense::Mul(Q, b), x, T, 1e-14, "Qb");
    // At T = 521 the entry y[T] is not compared.
    if (T < 521) {
      EXPECT_EQ(x[T], y[T]) << "nothing beyond the series";
    }
  }
}

// The cases include bands wider than the series, such as n = 13 with T = 1 or 2. y is filled up to
// MaxArray so that a read past T would show in the result instead of reading unset memory.
TEST(TrendBlocks, GammaYIsTheBandProductEvenForASeriesShorterThanTheBand) {
  std::mt19937 rng(3);
  std::normal_distribution<double> normal;
  for (LongInt n : {0, 1, 3, 13}) {
    Vector gamma;
    dense::Vec g(n + 1);
    for (LongInt j = 0; j <= n; ++j) g[j] = gamma[j] = normal(rng);
    for (int T : {1, 2, 5, 40}) {
      LongVector y;
      for (int t = 0; t <= MaxArray; ++t) y[t] = normal(rng);
      const LongVector before = y;
      GammaY(gamma, y, T, n);
      ExpectNear(dense::Mul(dense::Band(T, g), dense::FromSeries(before, T)), y, T, 1e-14, "Gy");
      // The entry just past the series must be left alone.
      EXPECT_EQ(y[T], before[T]);
    }
  }
}

// The trend must match the dense definition and trend plus residual must rebuild the data for
// every λ. λ = 0 is included and must leave the residual exactly 0.
TEST(TrendFilters, HodrickPrescottAgreesWithItsDefinition) {
  for (int T : {3, 4, 10, 61, 200}) {
    for (double lambda : {0.0, 1.0, 100.0, 1600.0, 14400.0, 20000.0}) {
      const LongVector data = SeasonalSeries(T, 4, T);
      LongVector x, y;
      ASSERT_TRUE(HPTrendOf(T, lambda, data, x, y).ok());
      const auto want = dense::HPTrend(dense::FromSeries(data, T), lambda);
      ExpectNear(want, x, T, 1e-11, "HP trend");
      for (int t = 0; t < T; ++t) ASSERT_NEAR(x[t] + y[t], data[t], 1e-9) << t;
      if (lambda == 0) {
        for (int t = 0; t < T; ++t) EXPECT_EQ(y[t], 0.0) << "no residual without smoothing";
      }
    }
  }
}

TEST(TrendFilters, ButterworthAgreesWithTheDenseMatrixFormula) {
  struct Case {
    LongInt order;
    double cutDegrees;
  };
  // Orders 1 to 15 and cut-offs from 0.5 to 150 degrees; seeds vary with order and length.
  const Case cases[] = {{1, 30}, {1, 120}, {1, 0.5}, {2, 1}, {2, 20}, {3, 2}, {6, 20}, {2, 90}, {3, 45}, {4, 30},
                        {5, 150}, {8, 60}, {8, 40}, {12, 90}, {15, 90}, {15, 60},
                        {4, 0.5}};  // sharp: solved in extended precision
  for (const auto& c : cases) {
    for (int T : {3, 5, 24, 90}) {
      const LongVector data = SeasonalSeries(T, 12, c.order + T);
      LongVector x, y = data;
      const Real omega = Pi * c.cutDegrees / 180;
      ASSERT_TRUE(ButterworthFilter(c.order, T, omega, x, y).ok());
      const auto want = dense::ButterTrend(dense::FromSeries(data, T), c.order, omega);
      SCOPED_TRACE(testing::Message() << "order " << c.order << " cut " << c.cutDegrees << " T "
                                      << T);
      ExpectNear(want, x, T, 1e-9, "Butterworth trend");
      // The residual is left in y, so the two together must rebuild the data.
      for (int t = 0; t < T; ++t) ASSERT_NEAR(x[t] + y[t], data[t], 1e-9);
    }
  }
}

TEST(TrendFilters, SharpButterworthSettingsKeepTheirAccuracy) {
  // Here a solve in double keeps at best three digits of the trend; the wider precisions
  // keep it to 1e-10 of its largest value.
  struct Case {
    LongInt order;
    double cutDegrees;
  };
  // Each case pairs a high order with a low cut-off; the reference is solved by
  // dense::QuadButterTrend.
  const Case cases[] = {{6, 5}, {8, 10}, {10, 18}, {12, 25}, {15, 35}};
  for (const auto& c : cases) {
    for (int T : {90, 521}) {
      const LongVector data = SeasonalSeries(T, 12, c.order + T);
      LongVector x, y = data;
      const Real omega = Pi * c.cutDegrees / 180;
      ASSERT_TRUE(ButterworthFilter(c.order, T, omega, x, y).ok());
      const dense::Vec want =
          dense::QuadButterTrend(data, T, c.order, Power(1 / Tan(omega / 2), 2 * c.order));
      SCOPED_TRACE(testing::Message() << "order " << c.order << " cut " << c.cutDegrees << " T "
                                      << T);
      ExpectNear(want, x, T, 1e-10, "Butterworth trend");
    }
  }
}

// A sharp setting solved by refinement in double, and the same data scaled down so far
// that the refinement's grid would fall below the normal numbers and the solve runs in
// extended precision throughout: the trends agree, scaled.
TEST(TrendFilters, SharpTrendOfTinyDataIsTheScaledTrend) {
  // Scaling by 2^−1000 is exact in binary, so the tiny trend divided by the scale should reproduce
  // the ordinary one.
  const Real scale = std::ldexp(1.0, -1000);
  for (auto [order, degrees] : {std::pair<LongInt, double>{3, 15}, {8, 30}}) {
    const LongVector data = SeasonalSeries(240, 12, 5);
    LongVector x, y = data, tinyX, tinyY;
    for (int t = 0; t < 240; ++t) tinyY[t] = data[t] * scale;
    const Real omega = Pi * degrees / 180;
    ASSERT_TRUE(ButterworthFilter(order, 240, omega, x, y).ok());
    ASSERT_TRUE(ButterworthFilter(order, 240, omega, tinyX, tinyY).ok());
    // The tolerance is 2e-9 absolute on data of a few hundred.
    for (int t = 0; t < 240; ++t) ASSERT_NEAR(tinyX[t] / scale, x[t], 1e-11 * 200) << t;
  }
}

// A cosine at frequency w is run through a 521-point filter with a cut-off of π/6. Points 240 to
// 280 lie far from both ends, so there the output must be the cosine times DigitalButterGain of
// the same order.
TEST(TrendFilters, OrderOneHasTheOrderOneGainAwayFromTheEnds) {
  // A cosine far from the ends comes out scaled by the gain of the filter.
  for (LongInt order : {1, 2, 5}) {
    for (double w : {0.2, 0.6, 1.2}) {
      const int T = 521;
      LongVector x, y;
      for (int t = 0; t < T; ++t) y[t] = std::cos(w * t);
      const Real cut = Pi / 6;
      ASSERT_TRUE(ButterworthFilter(order, T, cut, x, y).ok());
      const Real gain = DigitalButterGain(order, cut, w);
      for (int t = 240; t <= 280; ++t)
        ASSERT_NEAR(x[t], gain * std::cos(w * t), 2e-4) << order << " " << w << " " << t;
    }
  }
}

// A line with slope −1.75 must come back unchanged from Butterworth orders 2 to 15 and from
// Hodrick-Prescott at three λ values, up to the last point at each end.
TEST(TrendFilters, AStraightLinePassesUnchangedEndsIncluded) {
  const int T = 521;
  LongVector line;
  for (int t = 0; t < T; ++t) line[t] = 250 - 1.75 * t;
  for (LongInt order = 2; order <= 15; ++order) {
    for (double cut : {40.0, 120.0}) {
      LongVector x, y = line;
      ASSERT_TRUE(ButterworthFilter(order, T, Pi * cut / 180, x, y).ok());
      for (int t = 0; t < T; ++t) ASSERT_NEAR(x[t], line[t], 1e-7) << order << " " << cut << " " << t;
    }
  }
  for (double lambda : {1.0, 1600.0, 20000.0}) {
    LongVector x, y;
    ASSERT_TRUE(HPTrendOf(T, lambda, line, x, y).ok());
    for (int t = 0; t < T; ++t) ASSERT_NEAR(x[t], line[t], 1e-9) << lambda << " " << t;
  }
}

TEST(TrendFilters, ACutOffAtTheTopLeavesNoResidual) {
  // From order 2 on, cot(pi/2)^2n underflows to 0; order 1 leaves about 1e-33 of it.
  for (LongInt order : {1, 2, 8, 15}) {
    const LongVector data = SeasonalSeries(521, 12);
    LongVector x, y = data;
    ASSERT_TRUE(ButterworthFilter(order, 521, Pi, x, y).ok());
    for (int t = 0; t < 521; ++t) {
      ASSERT_NEAR(y[t], 0.0, order == 1 ? 1e-25 : 0.0) << order << " " << t;
      ASSERT_NEAR(x[t], data[t], order == 1 ? 1e-12 : 0.0);
    }
  }
}

// Constant diagonals 1/λ + 6, −4 and 1 are the Hodrick-Prescott bands divided by λ (9601/1600 = 6
// + 1/1600). Solving them between QPrimeY and FormQY must reproduce the Hodrick-Prescott residual.
TEST(TrendFilters, VariablePentadiagonalSolveMatchesHodrickPrescott) {
  for (int T : {3, 7, 521}) {
    for (double lambda : {0.5, 1600.0, 14400.0}) {
      const LongVector data = SeasonalSeries(T, 4);
      LongVector x, hpResidual;
      ASSERT_TRUE(HPTrendOf(T, lambda, data, x, hpResidual).ok());
      LongVector D, S, Q, y = data;
      for (int t = 0; t <= T - 3; ++t) {
        D[t] = 1 / lambda + 6;
        S[t] = -4;
        Q[t] = 1;
      }
      QPrimeY(y, T);
      VariQinDiag(T - 3, D, S, Q, y);
      FormQY(y, T);
      for (int t = 0; t < T; ++t) ASSERT_NEAR(y[t], hpResidual[t], 1e-9 * 100) << T << " " << t;
    }
  }
}

// Each Make step must leave the data as it was and put a trend that matches the dense formula into
// TrendVector. Trend plus residue must equal the data exactly.
TEST(TrendMake, TrendsFillTheSeriesBoxesAndFlags) {
  for (Family family : {Butterworth, HodrickPrescott}) {
    Bench b;
    auto& wb = b.wb;
    const int T = 120;
    wb.DataVector = SeasonalSeries(T, 12);
    wb.DataBox.NoPunct = T;
    wb.DataBox.DataFrequency = Monthly;
    // A marked upper bound shows whether the residue box keeps the data box's plot bounds.
    wb.DataBox.YUB = 999;
    wb.WeHavePolyResiduals = true;
    const LongVector data = wb.DataVector;
    wb.FilterSpec.FilterFamily = family;
    wb.FilterSpec.FilterOrder = 6;
    wb.FilterSpec.Cutoff = 25;
    wb.FilterSpec.SmoothingParameter = 14400;
    const Status s =
        family == Butterworth
            ? MakeButterTrend(wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.FilterSpec,
                              wb.DataVector, wb.TrendVector, wb.ResidueVec)
            : MakeHPTrend(wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.FilterSpec,
                          wb.DataVector, wb.TrendVector, wb.ResidueVec);
    ASSERT_TRUE(s.ok()) << s.Refusal();
    EXPECT_EQ(wb.DataVector, data);
    const auto want = family == Butterworth
                          ? dense::ButterTrend(dense::FromSeries(data, T), 6, Pi * 25 / 180)
                          : dense::HPTrend(dense::FromSeries(data, T), 14400);
    ExpectNear(want, wb.TrendVector, T, 1e-10, "trend");
    Real trendSum = 0, residueSum = 0, lo = wb.ResidueVec[0], hi = wb.ResidueVec[0];
    for (int t = 0; t < T; ++t) {
      EXPECT_DOUBLE_EQ(wb.TrendVector[t] + wb.ResidueVec[t], data[t]);
      trendSum += wb.TrendVector[t];
      residueSum += wb.ResidueVec[t];
      lo = std::min(lo, wb.ResidueVec[t]);
      hi = std::max(hi, wb.ResidueVec[t]);
    }
    // The residue box carries its own mean, minimum and maximum. The trend box keeps the data
    // box's YMax and frequency, with its own mean.
    EXPECT_DOUBLE_EQ(wb.ResidueBox.YMean, residueSum / T);
    EXPECT_EQ(wb.ResidueBox.YMin, lo);
    EXPECT_EQ(wb.ResidueBox.YMax, hi);
    EXPECT_EQ(wb.ResidueBox.YUB, 999);  // the plot bounds stay those of the data
    EXPECT_EQ(wb.ResidueBox.NoPunct, T);
    EXPECT_DOUBLE_EQ(wb.TrendBox.YMean, trendSum / T);
    EXPECT_EQ(wb.TrendBox.YMax, wb.DataBox.YMax);
    EXPECT_EQ(wb.TrendBox.DataFrequency, Monthly);
  }
}

TEST(TrendMake, RefusalsChangeNothing) {
  struct Case {
    Family family;
    LongInt order;
    double cut, lambda;
    int T;
  };
  // The Butterworth cases ignore λ, and the Hodrick-Prescott cases ignore order and cut-off. The
  // series always holds 100 points, and only the point count in the box changes.
  const Case cases[] = {
      {Butterworth, 0, 30, 0, 100},      // order 0 gives no filter
      {Butterworth, 16, 30, 0, 100},     // beyond the widest band
      {Butterworth, -1, 30, 0, 100},
      {Butterworth, 4, 0, 0, 100},       // a cut-off of 0 degrees
      {Butterworth, 4, -5, 0, 100},
      {Butterworth, 4, 181, 0, 100},
      {Butterworth, 8, 3, 0, 100},       // too sharp: the band loses its smaller part
      {Butterworth, 15, 20, 0, 100},
      {Butterworth, 4, 30, 0, 2},        // too short for differences
      {Butterworth, 4, 30, 0, 0},
      {HodrickPrescott, 0, 0, 1600, 2},
      {HodrickPrescott, 0, 0, 1600, 522},
      {HodrickPrescott, 0, 0, -1, 100},
  };
  for (const auto& c : cases) {
    Bench b;
    auto& wb = b.wb;
    wb.DataVector = SeasonalSeries(100, 4);
    wb.DataBox.NoPunct = c.T;
    wb.FilterSpec.FilterOrder = c.order;
    wb.FilterSpec.Cutoff = c.cut;
    wb.FilterSpec.SmoothingParameter = c.lambda;
    // Sentinel fills and means show that a refusal writes nothing.
    wb.TrendVector.Fill(-1);
    wb.ResidueVec.Fill(-2);
    wb.TrendBox.YMean = 5;
    wb.ResidueBox.YMean = 6;
    wb.WeHavePolyResiduals = true;
    const LongVector data = wb.DataVector;
    const Status s =
        c.family == Butterworth
            ? MakeButterTrend(wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.FilterSpec,
                              wb.DataVector, wb.TrendVector, wb.ResidueVec)
            : MakeHPTrend(wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.FilterSpec,
                          wb.DataVector, wb.TrendVector, wb.ResidueVec);
    SCOPED_TRACE(testing::Message() << "order " << c.order << " cut " << c.cut << " lambda "
                                    << c.lambda << " T " << c.T);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.Refusal().empty());
    EXPECT_EQ(wb.DataVector, data);
    EXPECT_EQ(wb.TrendVector[0], -1);
    EXPECT_EQ(wb.ResidueVec[0], -2);
    EXPECT_EQ(wb.TrendBox.YMean, 5);
    EXPECT_EQ(wb.ResidueBox.YMean, 6);
    EXPECT_FALSE(wb.WeHaveATrendCycle);
    EXPECT_TRUE(wb.WeHavePolyResiduals);
    EXPECT_FALSE(wb.WeHaveTrendCycleResiduals);
    // A refusal must not reach the scripted host.
    EXPECT_TRUE(b.host.calls.empty());
  }
}

// The smallest accepted series, 3 points, with order 1 and a cut-off of 180 degrees gives a trend
// exactly equal to the data.
TEST(TrendMake, OrderOneAndTheSmallestSeriesAreAccepted) {
  Bench b;
  auto& wb = b.wb;
  wb.DataVector = SeasonalSeries(3, 4);
  wb.DataBox.NoPunct = 3;
  wb.FilterSpec.FilterOrder = 1;
  wb.FilterSpec.Cutoff = 180;
  ASSERT_TRUE(MakeButterTrend(wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.FilterSpec,
                              wb.DataVector, wb.TrendVector, wb.ResidueVec)
                  .ok());
  for (int t = 0; t < 3; ++t) EXPECT_EQ(wb.TrendVector[t], wb.DataVector[t]);
}

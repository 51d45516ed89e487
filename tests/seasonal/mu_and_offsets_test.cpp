// The smoothing average with parameter mu, its gains and its trend-cycle, and the triple
// filter with the widest offsets the console admits, against dense references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "seasonal/apply.h"
#include "seasonal/design.h"
#include "support/scripted_host.h"
#include "tests/seasonal/filters.h"

using namespace sa::seasonal;

using namespace seastest;

namespace {

constexpr double kDeg = 3.141592653589793 / 180;

// The weights written out: 1, 1 + mu, mu, convolved with themselves for span 4, over their sum.
std::vector<long double> DirectWeights(long double mu, int span) {
  std::vector<long double> m = {1, 1 + mu, mu};
  if (span == 4) {
    std::vector<long double> sq(5, 0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) sq[static_cast<std::size_t>(i + j)] += m[static_cast<std::size_t>(i)] * m[static_cast<std::size_t>(j)];
    m = sq;
  }
  long double sum = 0;
  for (long double w : m) sum += w;
  for (long double& w : m) w /= sum;
  return m;
}

// |sum f_j exp(-i j omega)|^2 in complex arithmetic.
double DirectGain(const std::vector<long double>& f, double omega) {
  std::complex<long double> z = 0;
  for (std::size_t j = 0; j < f.size(); ++j)
    z += f[j] * std::polar(1.0L, -static_cast<long double>(j) * omega);
  return static_cast<double>(std::norm(z));
}

double Largest(const std::vector<double>& y) {
  double m = 0;
  for (double v : y) m = std::max(m, std::fabs(v));
  return m;
}

}  // namespace

TEST(MuSmoothing, WeightsAndGainAgainstDirectForms) {
  for (int span : {2, 4}) {
    for (double mu : {0.0, 0.7, 1.0}) {
      SCOPED_TRACE("span " + std::to_string(span) + " mu " + std::to_string(mu));
      SeasVector fir;
      LongInt Q = -1;
      ASSERT_TRUE(MuSmoothingWeights(mu, span, fir, Q).ok());
      ASSERT_EQ(Q, span);
      const std::vector<long double> direct = DirectWeights(mu, span);
      long double sum = 0;
      for (int j = 0; j <= Q; ++j) {
        EXPECT_NEAR(static_cast<double>(fir[j]), static_cast<double>(direct[static_cast<std::size_t>(j)]), 1e-16);
        sum += fir[j];
      }
      EXPECT_NEAR(static_cast<double>(sum), 1, 1e-16);  // the cycle keeps the scale of the data
      EXPECT_EQ(fir[Q + 1], 0);
      for (double deg = 0; deg <= 180; deg += 7.5)
        EXPECT_NEAR(MovingAverageGain(fir, Q, deg * kDeg), DirectGain(direct, deg * kDeg), 1e-15) << deg;
      EXPECT_NEAR(MovingAverageGain(fir, Q, 0), 1, 1e-15);
      EXPECT_NEAR(MovingAverageGain(fir, Q, 3.141592653589793), 0, 1e-15);
    }
  }
  // The binomial weights through the same gain agree with the binomial gain.
  const Design b = Smoothing(Params(Code(Monthly), 0.8, 0.5, 0, 9));
  for (double deg : {0.0, 33.0, 90.0, 151.0})
    EXPECT_NEAR(MovingAverageGain(b.FirVec, 4, deg * kDeg), BinomialGain(b.FilterSpec, deg * kDeg), 1e-15);

  SeasVector fir;
  fir[0] = 42;
  LongInt Q = 7;
  for (const auto& [mu, span] : {std::pair{0.5, 3}, std::pair{0.5, 0}, std::pair{1.5, 2},
                                 std::pair{-0.1, 4}, std::pair{std::nan(""), 2}}) {
    EXPECT_FALSE(MuSmoothingWeights(mu, span, fir, Q).ok()) << mu << " " << span;
  }
  EXPECT_EQ(fir[0], 42);
  EXPECT_EQ(Q, 7);
}

// The gain curves of the smoothing average alone and of the tapered filter, on a frame.
TEST(MuSmoothing, GainCurves) {
  Design d = Basic(Params(Code(Monthly), 0.8, 0.5));
  LongInt Q = 0;
  ASSERT_TRUE(MuSmoothingWeights(0.7, 4, d.FirVec, Q).ok());
  LongInt width = 360;  // a point every half degree
  LongVector alone, tapered;
  RBox aloneBox, taperedBox;
  ASSERT_TRUE(GetMovingAverageGainVector(d.FilterSpec, width, alone, aloneBox, d.Phi, d.Theta,
                                         d.FirVec, Q, false).ok());
  ASSERT_TRUE(GetMovingAverageGainVector(d.FilterSpec, width, tapered, taperedBox, d.Phi, d.Theta,
                                         d.FirVec, Q, true).ok());
  EXPECT_EQ(aloneBox.NoPunct, 360);
  EXPECT_NEAR(aloneBox.YMax, 1, 1e-15);
  const std::vector<long double> direct = DirectWeights(0.7, 4);
  for (int i = 0; i <= 360; ++i) {
    const double omega = i * 3.141592653589793 / 360;
    EXPECT_NEAR(alone[i], DirectGain(direct, omega), 1e-13) << i;
    EXPECT_NEAR(tapered[i], alone[i] * SeasResponse(d.Phi, d.Theta, Code(Monthly), omega), 1e-13) << i;
  }
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(tapered[60 * k], 0, 1e-12) << k;
  width = 0;
  EXPECT_FALSE(GetMovingAverageGainVector(d.FilterSpec, width, alone, aloneBox, d.Phi, d.Theta,
                                          d.FirVec, Q, true).ok());
}

// The trend-cycle: the basic filter then the mu average forwards and backwards, against the
// chain of dense passes; in the middle of a constant series it keeps the level.
TEST(MuSmoothing, TrendCycleAgreesWithDenseReference) {
  for (LongInt S : {Code(Quarterly), Code(Monthly)}) {
    for (int span : {2, 4}) {
      SCOPED_TRACE("S " + std::to_string(S) + " span " + std::to_string(span));
      Bench b;
      Design d = Basic(Params(S, 0.8, 0.5));
      LongInt Q = 0;
      ASSERT_TRUE(MuSmoothingWeights(0.7, span, d.FirVec, Q).ok());
      const int T = 150;
      const std::vector<double> y = Series(T, static_cast<int>(S));
      LongVector season = ToLong(y), cycle = ToLong(y);
      ASSERT_TRUE(ApplySmoothingFilter(S, Q, T, d.Phi, d.SigmaVec, d.FirVec, season, cycle).ok());
      const Dense x = DensePass(DensePass(ToDense(y), d.SigmaVec, S - 1, &d.Phi), d.FirVec, Q, nullptr);
      for (int t = 0; t < T; ++t) {
        ASSERT_NEAR(cycle[t], static_cast<double>(x[static_cast<std::size_t>(t)]), 2e-13 * Largest(y)) << t;
        ASSERT_NEAR(season[t], y[static_cast<std::size_t>(t)] - cycle[t], 2e-13 * Largest(y)) << t;
      }
      LongVector flat, flatCycle;
      for (int t = 0; t < 240; ++t) flat[t] = flatCycle[t] = 100;
      ASSERT_TRUE(ApplySmoothingFilter(S, Q, 240, d.Phi, d.SigmaVec, d.FirVec, flat, flatCycle).ok());
      // The finite filter is a little off the ideal one even here; an average that did not
      // sum to one would scale the level by 4 (1 + mu)^2 or its square.
      EXPECT_NEAR(flatCycle[120], 100, 0.05);
    }
  }
}

// Offsets up to 180 div S degrees, where the quarterly zeros above 90 and below 180 meet at
// 135: the gain vanishes where the zeros were asked for, and the application agrees with
// the dense passes.
TEST(WidestOffsets, DesignAndApplicationAgreeWithDenseReference) {
  struct Case {
    LongInt S;
    std::vector<Real> sup, sub;
  };
  const Case cases[] = {
      {Code(Quarterly), {45, 45}, {-45, -45}},
      {Code(Quarterly), {45, 0}, {0, -45}},
      {Code(Monthly), {15, 15, 15, 15, 15, 15}, {-15, -15, -15, -15, -15, -15}},
      {Code(Monthly), {15, 0, 7, 15, 1, 15}, {-15, -15, 0, -3, -15, -15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("S " + std::to_string(c.S) + " first offset " + std::to_string(c.sup[0]));
    const Design d = Triple(Params(c.S, 0.8, 0.5), c.sup, c.sub);
    std::vector<double> zeros;
    for (LongInt k = 1; k <= c.S / 2; ++k) {
      const double w = 360.0 * static_cast<double>(k) / static_cast<double>(c.S);
      zeros.push_back(w);
      zeros.push_back(w + c.sub[static_cast<std::size_t>(k - 1)]);
      if (k < c.S / 2) zeros.push_back(w + c.sup[static_cast<std::size_t>(k - 1)]);
    }
    double top = 0;
    for (double deg = 0; deg <= 180; deg += 0.25) {
      const Real g = TripleSeaResponse(d.Phi, d.Phi1, d.Phi2, d.Theta, d.Theta1, d.Theta2, c.S, deg * kDeg);
      ASSERT_TRUE(std::isfinite(g) && g >= 0) << deg;
      top = std::max(top, g);
    }
    EXPECT_NEAR(TripleSeaResponse(d.Phi, d.Phi1, d.Phi2, d.Theta, d.Theta1, d.Theta2, c.S, 0), 1, 1e-13);
    EXPECT_LE(top, 1 + 1e-12);
    for (double z : zeros)
      EXPECT_NEAR(TripleSeaResponse(d.Phi, d.Phi1, d.Phi2, d.Theta, d.Theta1, d.Theta2, c.S, z * kDeg), 0,
                  1e-12) << z;

    for (int T : {static_cast<int>(c.S) + 1, 97, 300}) {
      const std::vector<double> y = Series(T, static_cast<int>(c.S));
      LongVector season = ToLong(y), adjusted = ToLong(y);
      ASSERT_TRUE(ApplyTripleSeasonalFilter(c.S, T, d.Phi, d.Phi1, d.Phi2, d.SigmaVec,
                                            d.SigmaVec1, d.SigmaVec2, season, adjusted).ok());
      Dense x = DensePass(ToDense(y), d.SigmaVec, c.S - 1, &d.Phi);
      x = DensePass(x, d.SigmaVec1, c.S - 2, &d.Phi1);
      x = DensePass(x, d.SigmaVec2, c.S, &d.Phi2);
      for (int t = 0; t < T; ++t)
        ASSERT_NEAR(adjusted[t], static_cast<double>(x[static_cast<std::size_t>(t)]), 1e-12 * Largest(y))
            << "T " << T << " t " << t;
    }
  }
}

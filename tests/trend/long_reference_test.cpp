// The Hodrick-Prescott and Butterworth trends of a long series (5,000 points) against band
// solves carried in long double, straight from the filters' definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/angles.h"
#include "tests/trend/dense.h"
#include "trend/wiener.h"

using namespace sa::core;
using namespace sa::trend;

namespace {

constexpr int T = 5000;
constexpr double kLongTol = 1e-10;  // relative to the largest value of the series

// A drifting monthly series with a yearly cycle, a slow wave and noise.
LongVector LongSeries() {
  std::mt19937 rng(5);
  std::normal_distribution<double> noise;
  LongVector y(T);
  for (int t = 0; t < T; ++t)
    y[t] = 300 + 0.01 * t + 3 * std::sin(Pi * t / 6) + 5 * std::sin(2 * Pi * t / 700) + noise(rng);
  return y;
}

// The trend through (I + lambda Q Q') x = y, Q the T by (T - 2) second differences, with
// the band of Q Q' formed entry by entry.
dense::Vec HPReference(const dense::Vec& y, long double lambda) {
  const long double q[3] = {1, -2, 1};  // column c of Q holds them in rows c .. c + 2
  auto entry = [&](int i, int j) {
    long double s = 0;
    for (int c = std::max({0, i - 2, j - 2}); c <= std::min({T - 3, i, j}); ++c)
      s += q[i - c] * q[j - c];
    return (i == j ? 1 : 0) + lambda * s;
  };
  return dense::SolveSymmetricBand(T, 2, entry, y);
}

// The Butterworth trend y - LamOne G Q W^-1 Q' y, with every product and the band solve of W
// in long double.
dense::Vec ButterReference(const dense::Vec& y, int n, long double omega) {
  const long double L = std::pow(1 / std::tan(omega / 2), 2.0L * n);
  const long double lamOne = L > 1 ? 1 : L, lamTwo = L > 1 ? 1 / L : 1;
  const int d = n >= 2 ? 2 : 1;
  const dense::Vec m = dense::Laurent(n, 1), s = dense::Laurent(n, -1);
  dense::Vec w(n + 1);
  for (int j = 0; j <= n; ++j) w[j] = lamTwo * m[j] + lamOne * s[j];
  const long double diff[3] = {1, d == 2 ? -2.0L : -1.0L, d == 2 ? 1.0L : 0.0L};
  dense::Vec b(T - d, 0.0L);  // Q'y
  for (int c = 0; c < T - d; ++c)
    for (int k = 0; k <= d; ++k) b[c] += diff[k] * y[c + k];
  auto band = [&](int i, int j) { return w[std::abs(i - j)]; };
  const dense::Vec x = dense::SolveSymmetricBand(T - d, n, band, b);
  dense::Vec r(T, 0.0L);  // Q x
  for (int c = 0; c < T - d; ++c)
    for (int k = 0; k <= d; ++k) r[c + k] += diff[k] * x[c];
  if (n >= 2) {
    const dense::Vec g = dense::Laurent(n - 2, -1);
    dense::Vec gr(T, 0.0L);
    for (int t = 0; t < T; ++t)
      for (int j = -(n - 2); j <= n - 2; ++j)
        if (t + j >= 0 && t + j < T) gr[t] += g[std::abs(j)] * r[t + j];
    r = gr;
  }
  dense::Vec trend(T);
  for (int t = 0; t < T; ++t) trend[t] = y[t] - lamOne * r[t];
  return trend;
}

double WorstRelative(const dense::Vec& want, const LongVector& got, const LongVector& data) {
  double scale = 0, worst = 0;
  for (int t = 0; t < T; ++t) {
    scale = std::max(scale, std::fabs(data[t]));
    worst = std::max(worst, std::fabs(got[t] - static_cast<double>(want[t])));
  }
  return worst / scale;
}

}  // namespace

TEST(LongTrends, HodrickPrescottAgreesWithTheLongDoubleBandSolve) {
  const LongVector data = LongSeries();
  RBox box;
  box.NoPunct = T;
  // The largest value settles its factors only after the first thousand rows.
  for (double lambda : {100.0, 1600.0, 14400.0, 129600.0, 1e7}) {
    FilterRecord spec;
    spec.SmoothingParameter = lambda;
    RBox trendBox, residueBox;
    LongVector trend, residue;
    ASSERT_TRUE(MakeHPTrend(box, trendBox, residueBox, spec, data, trend, residue).ok());
    EXPECT_LE(WorstRelative(HPReference(dense::FromSeries(data, T), lambda), trend, data),
              kLongTol)
        << "lambda " << lambda;
    for (int t = 0; t < T; ++t) ASSERT_NEAR(trend[t] + residue[t], data[t], 1e-9) << t;
  }
}

TEST(LongTrends, ButterworthAgreesWithTheLongDoubleBandSolve) {
  const LongVector data = LongSeries();
  RBox box;
  box.NoPunct = T;
  const std::pair<int, double> settings[] = {{1, 30}, {2, 20}, {4, 30}, {8, 60}, {8, 90}, {12, 90}};
  for (const auto& [order, degrees] : settings) {
    FilterRecord spec;
    spec.FilterOrder = order;
    spec.Cutoff = degrees;
    RBox trendBox, residueBox;
    LongVector trend, residue;
    ASSERT_TRUE(MakeButterTrend(box, trendBox, residueBox, spec, data, trend, residue).ok());
    const long double omega = 3.141592653589793238462643383279502884L * degrees / 180;
    EXPECT_LE(WorstRelative(ButterReference(dense::FromSeries(data, T), order, omega), trend,
                            data),
              kLongTol)
        << "order " << order << " cut-off " << degrees;
  }
}

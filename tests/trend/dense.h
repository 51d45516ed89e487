// Dense references for the trend filters: the matrices written out in full and solved
// plainly, in long double, so that the banded routines can be checked against them.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/types.h"
#include "support/dense.h"

using namespace sa::core;

namespace dense {

// The T by (T - d) difference matrix of order d: column c holds the coefficients of
// (1 - z)^d from row c down.
inline Mat Difference(int T, int d) {
  std::vector<long double> coef{1};
  for (int i = 0; i < d; ++i) {
    std::vector<long double> next(coef.size() + 1, 0.0L);
    for (size_t j = 0; j < coef.size(); ++j) {
      next[j] += coef[j];
      next[j + 1] -= coef[j];
    }
    coef = next;
  }
  Mat q = Zero(T, T - d);
  for (int c = 0; c < T - d; ++c)
    for (int j = 0; j <= d; ++j) q[c + j][c] = coef[j];
  return q;
}

// The n-square symmetric band Toeplitz matrix of g[0 .. q].
inline Mat Band(int n, const Vec& g) {
  Mat a = Zero(n, n);
  const int q = static_cast<int>(g.size()) - 1;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (std::abs(i - j) <= q) a[i][j] = g[std::abs(i - j)];
  return a;
}

inline long double Binomial(int n, int k) {
  long double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

// Half of (1 + sign z)^n (1 + sign / z)^n: C(2n, n + j) with the sign (-1)^j for sign -1.
inline Vec Laurent(int n, int sign) {
  Vec g(n + 1);
  for (int j = 0; j <= n; ++j) g[j] = Binomial(2 * n, n + j) * ((sign < 0 && j % 2) ? -1 : 1);
  return g;
}

inline Vec FromSeries(const LongVector& v, int T) {
  Vec out(T);
  for (int t = 0; t < T; ++t) out[t] = v[t];
  return out;
}

// Hodrick-Prescott trend with one smoothing value per second difference:
// r = Q (L^-1 + Q'Q)^-1 Q' y, trend = y - r.
inline Vec VariableTrend(const Vec& y, const std::vector<long double>& lambda) {
  const int T = static_cast<int>(y.size());
  const Mat Q = Difference(T, 2), Qt = Transpose(Q);
  Mat A = Mul(Qt, Q);
  for (int t = 0; t < T - 2; ++t) A[t][t] += 1 / lambda[t];
  const Vec r = Mul(Q, Solve(A, Mul(Qt, y)));
  Vec trend(T);
  for (int t = 0; t < T; ++t) trend[t] = y[t] - r[t];
  return trend;
}

// Hodrick-Prescott trend straight from its definition: (I + lambda Q Q')^-1 y.
inline Vec HPTrend(const Vec& y, long double lambda) {
  const int T = static_cast<int>(y.size());
  const Mat Q = Difference(T, 2);
  Mat A = Mul(Q, Transpose(Q));
  for (int i = 0; i < T; ++i) {
    for (int j = 0; j < T; ++j) A[i][j] *= lambda;
    A[i][i] += 1;
  }
  return Solve(A, y);
}

// Butterworth trend of order n >= 1 with cut-off omega (radians), the residual being
// LamOne G Q W^-1 Q' y, with differences of order min(n, 2) and G the band of S_(n-2).
inline Vec ButterTrend(const Vec& y, int n, long double omega) {
  const int T = static_cast<int>(y.size());
  const long double L = std::pow(1 / std::tan(omega / 2), 2.0L * n);
  const long double lamOne = L > 1 ? 1 : L, lamTwo = L > 1 ? 1 / L : 1;
  const int d = n >= 2 ? 2 : 1;
  const Vec m = Laurent(n, 1), s = Laurent(n, -1);
  Vec w(n + 1);
  for (int j = 0; j <= n; ++j) w[j] = lamTwo * m[j] + lamOne * s[j];
  const Mat Q = Difference(T, d);
  Vec r = Mul(Q, Solve(Band(T - d, w), Mul(Transpose(Q), y)));
  if (n >= 2) r = Mul(Band(T, Laurent(n - 2, -1)), r);
  Vec trend(T);
  for (int t = 0; t < T; ++t) trend[t] = y[t] - lamOne * r[t];
  return trend;
}

// The Butterworth trend of order n >= 2 for a given L, banded and in quadruple precision,
// for settings too ill-conditioned for a dense solve in long double.
using Quad = __float128;
inline Vec QuadButterTrend(const LongVector& data, int T, int n, double L) {
  const Quad lamTwo = 1 / static_cast<Quad>(L);  // L > 1 here
  const Vec m = Laurent(n, 1), s = Laurent(n, -1);
  std::vector<Quad> w(n + 1), g(n - 1);
  for (int j = 0; j <= n; ++j) w[j] = lamTwo * static_cast<Quad>(m[j]) + static_cast<Quad>(s[j]);
  const Vec s2 = Laurent(n - 2, -1);
  for (int j = 0; j <= n - 2; ++j) g[j] = static_cast<Quad>(s2[j]);
  const int N = T - 2;
  std::vector<std::vector<Quad>> a(N, std::vector<Quad>(N, 0));
  std::vector<Quad> b(N);
  for (int i = 0; i < N; ++i) {
    for (int j = std::max(0, i - n); j <= std::min(N - 1, i + n); ++j) a[i][j] = w[std::abs(i - j)];
    b[i] = static_cast<Quad>(data[i]) - 2 * static_cast<Quad>(data[i + 1]) + data[i + 2];
  }
  // The band is positive definite: elimination without pivoting stays within it.
  for (int c = 0; c < N; ++c)
    for (int r = c + 1; r <= std::min(N - 1, c + n); ++r) {
      const Quad f = a[r][c] / a[c][c];
      for (int k = c; k <= std::min(N - 1, c + n); ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  for (int r = N - 1; r >= 0; --r) {
    for (int k = r + 1; k <= std::min(N - 1, r + n); ++k) b[r] -= a[r][k] * b[k];
    b[r] /= a[r][r];
  }
  std::vector<Quad> r(T, 0);
  for (int c = 0; c < N; ++c) {
    r[c] += b[c];
    r[c + 1] -= 2 * b[c];
    r[c + 2] += b[c];
  }
  Vec trend(T);
  for (int i = 0; i < T; ++i) {
    Quad gr = 0;
    for (int j = std::max(0, i - (n - 2)); j <= std::min(T - 1, i + (n - 2)); ++j)
      gr += g[std::abs(i - j)] * r[j];
    trend[i] = static_cast<long double>(static_cast<Quad>(data[i]) - gr);
  }
  return trend;
}

inline long double MaxAbs(const Vec& v) {
  long double m = 0;
  for (auto x : v) m = std::max(m, std::fabs(x));
  return m;
}

}  // namespace dense

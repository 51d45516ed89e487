// Dense linear algebra for tests: matrices written out in full and solved plainly, in long
// double, so that the banded routines can be checked against them.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace dense {

using Vec = std::vector<long double>;
using Mat = std::vector<Vec>;

inline Mat Zero(int rows, int cols) { return Mat(rows, Vec(cols, 0.0L)); }

inline Mat Transpose(const Mat& a) {
  Mat t = Zero(static_cast<int>(a[0].size()), static_cast<int>(a.size()));
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < a[0].size(); ++j) t[j][i] = a[i][j];
  return t;
}

inline Mat Mul(const Mat& a, const Mat& b) {
  Mat c = Zero(static_cast<int>(a.size()), static_cast<int>(b[0].size()));
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t k = 0; k < b.size(); ++k) {
      if (a[i][k] == 0) continue;
      for (size_t j = 0; j < b[0].size(); ++j) c[i][j] += a[i][k] * b[k][j];
    }
  return c;
}

inline Vec Mul(const Mat& a, const Vec& x) {
  Vec y(a.size(), 0.0L);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < x.size(); ++j) y[i] += a[i][j] * x[j];
  return y;
}

// Gaussian elimination with partial pivoting.
inline Vec Solve(Mat a, Vec y) {
  const int n = static_cast<int>(y.size());
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[p], a[c]);
    std::swap(y[p], y[c]);
    for (int r = c + 1; r < n; ++r) {
      const long double f = a[r][c] / a[c][c];
      if (f == 0) continue;
      for (int k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      y[r] -= f * y[c];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    for (int k = r + 1; k < n; ++k) y[r] -= a[r][k] * y[k];
    y[r] /= a[r][r];
  }
  return y;
}

// Solves A x = y for the symmetric positive definite band matrix A of half-width q whose
// entries a(i, j), |i - j| <= q, are given, by LDL' without pivoting in long double: the
// reference for long series, where a full matrix would not fit. O(n q^2).
template <class Entry>
inline Vec SolveSymmetricBand(int n, int q, const Entry& a, Vec y) {
  std::vector<Vec> l(static_cast<std::size_t>(n), Vec(static_cast<std::size_t>(q) + 1, 0.0L));
  Vec d(static_cast<std::size_t>(n), 0.0L);
  for (int i = 0; i < n; ++i) {
    const int first = std::max(0, i - q);
    for (int j = first; j < i; ++j) {
      long double s = a(i, j);
      for (int k = first; k < j; ++k) s -= l[i][i - k] * d[k] * l[j][j - k];
      l[i][i - j] = s / d[j];
    }
    long double s = a(i, i);
    for (int k = first; k < i; ++k) s -= l[i][i - k] * l[i][i - k] * d[k];
    d[i] = s;
  }
  for (int i = 0; i < n; ++i)
    for (int k = std::max(0, i - q); k < i; ++k) y[i] -= l[i][i - k] * y[k];
  for (int i = 0; i < n; ++i) y[i] /= d[i];
  for (int i = n - 1; i >= 0; --i)
    for (int k = i + 1; k <= std::min(n - 1, i + q); ++k) y[i] -= l[k][k - i] * y[k];
  return y;
}

}  // namespace dense

// Plain references for the Fourier and least-squares tests, in long double.
#pragma once

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "core/types.h"

using namespace sa::core;

namespace reference {

using LD = long double;
constexpr LD Pi = std::numbers::pi_v<LD>;

// cos and sin of 2 pi j t / T in long double, the product j t reduced modulo T first so
// that the angle carries no rounding of its own.
inline LD CosAt(LongInt j, LongInt t, LongInt T) { return std::cos(2 * Pi * ((j * t) % T) / T); }
inline LD SinAt(LongInt j, LongInt t, LongInt T) { return std::sin(2 * Pi * ((j * t) % T) / T); }

// The direct transform, written plainly in long double.
inline void Fourier(const LongVector& x, LongInt T, std::vector<LD>& a, std::vector<LD>& b) {
  const LongInt N = T / 2;
  a.assign(N + 1, 0);
  b.assign(N + 1, 0);
  for (LongInt j = 0; j <= N; ++j) {
    for (LongInt t = 0; t < T; ++t) {
      a[j] += x[t] * CosAt(j, t, T);
      b[j] += x[t] * SinAt(j, t, T);
    }
    const bool single = j == 0 || 2 * j == T;
    a[j] *= (single ? 1.0L : 2.0L) / T;
    b[j] = single ? 0 : b[j] * 2 / T;
  }
}

// x[t] = sum over j = lo .. hi of a[j] cos(2 pi j t / T) + b[j] sin(2 pi j t / T).
inline std::vector<LD> Synthesis(const FourierVec& a, const FourierVec& b, LongInt lo, LongInt hi,
                                 LongInt T) {
  std::vector<LD> x(T, 0);
  for (LongInt t = 0; t < T; ++t)
    for (LongInt j = lo; j <= hi; ++j) x[t] += a[j] * CosAt(j, t, T) + b[j] * SinAt(j, t, T);
  return x;
}

// Weighted least squares written plainly: normal equations in a Chebyshev basis of the
// time scaled to [-1, 1], solved densely with partial pivoting in long double. The fitted
// values do not depend on the basis, and this one keeps the equations well conditioned.
inline std::vector<LD> Fit(const LongVector& y, const LongVector& w, LongInt n, LongInt Q) {
  const LongInt m = Q + 1;
  std::vector<std::vector<LD>> basis(n, std::vector<LD>(m));
  for (LongInt t = 0; t < n; ++t) {
    const LD u = n > 1 ? 2.0L * t / (n - 1) - 1 : 0;
    basis[t][0] = 1;
    if (m > 1) basis[t][1] = u;
    for (LongInt k = 2; k < m; ++k) basis[t][k] = 2 * u * basis[t][k - 1] - basis[t][k - 2];
  }
  std::vector<std::vector<LD>> a(m, std::vector<LD>(m + 1, 0));
  for (LongInt t = 0; t < n; ++t)
    for (LongInt i = 0; i < m; ++i) {
      for (LongInt j = 0; j < m; ++j) a[i][j] += w[t] * basis[t][i] * basis[t][j];
      a[i][m] += w[t] * basis[t][i] * y[t];
    }
  for (LongInt c = 0; c < m; ++c) {
    LongInt p = c;
    for (LongInt r = c + 1; r < m; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    for (LongInt r = 0; r < m; ++r) {
      if (r == c) continue;
      const LD f = a[r][c] / a[c][c];
      for (LongInt k = c; k <= m; ++k) a[r][k] -= f * a[c][k];
    }
  }
  std::vector<LD> fit(n, 0);
  for (LongInt t = 0; t < n; ++t)
    for (LongInt k = 0; k < m; ++k) fit[t] += basis[t][k] * a[k][m] / a[k][k];
  return fit;
}

}  // namespace reference

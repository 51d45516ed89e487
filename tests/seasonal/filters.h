// Designs, series and a dense reference shared by the seasonal filter tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "core/types.h"
#include "seasonal/design.h"
#include "tests/trend/dense.h"

using namespace sa::core;
using namespace sa::seasonal;

namespace seastest {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Every coefficient vector of the designs, as the Workbench holds them.
struct Design {
  FilterRecord FilterSpec;
  Vector zetaSup, zetaSub;
  SeasVector SigmaVec, SigmaVec1, SigmaVec2, RhoVec, FirVec, Theta, Phi, Theta1, Phi1, Theta2,
      Phi2;
};

// The settings of a filter for S periods a year (a period the filters are not designed
// for is kept as its number, to be refused).
inline FilterRecord Params(LongInt S, Real rho, Real lambda, Real zeta = 0, LongInt span = 5) {
  FilterRecord f;
  f.Seasonality = static_cast<Frequency>(S);
  f.Rho = rho;
  f.Lambda = lambda;
  f.Zeta = zeta;
  f.FilterSpan = span;
  f.FilterOrder = span - 1;
  return f;
}
inline FilterRecord Params(Frequency S, Real rho, Real lambda, Real zeta = 0, LongInt span = 5) {
  return Params(Code(S), rho, lambda, zeta, span);
}

inline Design Basic(const FilterRecord& f) {
  Design d;
  d.FilterSpec = f;
  d.FilterSpec.FilterType = SingleFilter;
  CentralFilterVec(d.FilterSpec, d.RhoVec, d.SigmaVec, d.Phi, d.Theta);
  return d;
}

inline Design Smoothing(const FilterRecord& f) {
  Design d = Basic(f);
  SmoothingFilterSpec(d.FilterSpec, d.FirVec);
  d.FilterSpec.FilterType = TaperedFilter;
  return d;
}

inline Design TwoPass(const FilterRecord& f) {
  Design d;
  d.FilterSpec = f;
  TwoPassFilterSpec(d.FilterSpec, d.RhoVec, d.SigmaVec1, d.SigmaVec2, d.Phi1, d.Theta1, d.Phi2,
                    d.Theta2);
  return d;
}

// Offsets in degrees above (sup, 0 .. 7) and below (sub, -7 .. 0) each seasonal frequency.
inline Design Triple(const FilterRecord& f, const std::vector<Real>& sup,
                     const std::vector<Real>& sub) {
  Design d;
  for (std::size_t k = 0; k < sup.size(); ++k) d.zetaSup[static_cast<long>(k) + 1] = sup[k];
  for (std::size_t k = 0; k < sub.size(); ++k) d.zetaSub[static_cast<long>(k) + 1] = sub[k];
  d.FilterSpec = f;
  TripleFilterSpec(d.FilterSpec, d.zetaSup, d.zetaSub, d.RhoVec, d.SigmaVec, d.SigmaVec1,
                   d.SigmaVec2, d.Phi, d.Theta, d.Phi1, d.Theta1, d.Phi2, d.Theta2);
  return d;
}

// A residual-like series: a drifting seasonal pattern, a slow cycle and AR(1) noise from a
// fixed generator, so every run sees the same numbers.
inline std::vector<double> Series(int T, int S, std::uint32_t seed = 12345) {

  std::vector<double> y(static_cast<std::size_t>(T));
  double noise = 0;
  for (int t = 0; t < T; ++t) {
    seed = seed * 1664525u + 1013904223u;
    const double shock = (static_cast<double>(seed >> 8) / 16777216.0 - 0.5) * 4;
    noise = 0.6 * noise + shock;
    const double season = (10 + 0.02 * t) * std::sin(2 * std::numbers::pi * t / S + 0.3) +
                          4 * std::cos(4 * std::numbers::pi * t / S) + (S == 12 ? 2 * std::sin(std::numbers::pi * t / 2) : 0);
    y[static_cast<std::size_t>(t)] = season + 6 * std::sin(2 * std::numbers::pi * t / 50.0) + noise;
  }
  return y;
}
inline std::vector<double> Series(int T, Frequency S, std::uint32_t seed = 12345) {
  return Series(T, static_cast<int>(Code(S)), seed);
}

inline LongVector ToLong(const std::vector<double>& y) {
  LongVector v(static_cast<long>(y.size()));
  for (std::size_t t = 0; t < y.size(); ++t) v[static_cast<long>(t)] = y[t];
  return v;
}

// Dense reference of one pass: builds A (T by T - q) and G ((T - q) square) as full
// matrices, solves G w = A'y plainly (the trend tests' Gaussian elimination with partial
// pivoting, in long double), and returns A w. g == nullptr gives the pass without denominator, A A'y.
using Dense = std::vector<long double>;

inline Dense DensePass(const Dense& y, const SeasVector& a, LongInt q, const SeasVector* g) {
  const long T = static_cast<long>(y.size()), n = T - q;
  if (n <= 0) return Dense(y.size(), 0.0L);
  std::vector<Dense> A(static_cast<std::size_t>(T), Dense(static_cast<std::size_t>(n), 0.0L));
  for (long t = 0; t < T; ++t)
    for (long c = 0; c < n; ++c)
      if (t - c >= 0 && t - c <= q) A[t][c] = a[q - t + c];
  Dense w(static_cast<std::size_t>(n), 0.0L);
  for (long c = 0; c < n; ++c)
    for (long t = 0; t < T; ++t) w[c] += A[t][c] * y[t];
  if (g) {
    // The coefficients enter G rounded to double, as they enter the band solver.
    dense::Mat G = dense::Zero(static_cast<int>(n), static_cast<int>(n));
    for (long i = 0; i < n; ++i)
      for (long j = 0; j < n; ++j)
        if (std::labs(i - j) <= q) G[i][j] = static_cast<double>((*g)[std::labs(i - j)]);
    w = dense::Solve(std::move(G), std::move(w));
  }
  Dense x(y.size(), 0.0L);
  for (long t = 0; t < T; ++t)
    for (long c = 0; c < n; ++c) x[t] += A[t][c] * w[c];
  return x;
}

// The same pass for long series: A'y and A w as band products, and G w = A'y solved as a
// band in long double, the coefficients of G rounded to double as above.
inline Dense BandedPass(const Dense& y, const SeasVector& a, LongInt q, const SeasVector* g) {
  const long T = static_cast<long>(y.size()), n = T - q;
  if (n <= 0) return Dense(y.size(), 0.0L);
  Dense w(static_cast<std::size_t>(n), 0.0L);
  for (long c = 0; c < n; ++c)
    for (long t = c; t <= c + q; ++t) w[c] += static_cast<long double>(a[q - t + c]) * y[t];
  if (g) {
    const auto entry = [&](int i, int j) {
      return static_cast<long double>(static_cast<double>((*g)[std::abs(i - j)]));
    };
    w = dense::SolveSymmetricBand(static_cast<int>(n), static_cast<int>(q), entry, std::move(w));
  }
  Dense x(y.size(), 0.0L);
  for (long t = 0; t < T; ++t)
    for (long c = std::max(0L, t - q); c <= std::min(n - 1, t); ++c)
      x[t] += static_cast<long double>(a[q - t + c]) * w[c];
  return x;
}

inline Dense ToDense(const std::vector<double>& y) { return Dense(y.begin(), y.end()); }

}  // namespace seastest

/*
 * Checks the banded symmetric Toeplitz solver against a dense solve of the same full matrix, over
 * band widths from 0 to 15 and sizes from one equation to 521, using both coefficient vector
 * types. DenseSolve builds the reference answer and BandOf supplies random positive definite
 * bands. It also checks that a BandFactor built once gives the same bits as the one-pass Toeplitz
 * call for repeated right-hand sides. Further cases cover the empty system and the refusal of
 * oversize systems or bands.
 */
#include "core/bandsolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/dense.h"

using namespace sa::core;

namespace {

// The full Toeplitz matrix of g, solved densely.
std::vector<double> DenseSolve(const std::vector<double>& g, const std::vector<double>& y) {
  // q is the band half-width, so g holds the q+1 coefficients g[0..q].
  const int n = static_cast<int>(y.size()), q = static_cast<int>(g.size()) - 1;
  dense::Mat a = dense::Zero(n, n);
  // Entry (i,j) is g[|i-j|] inside the band and zero outside; for q=1 this is tridiagonal, with
  // g[0] on the diagonal and g[1] beside it.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (std::abs(i - j) <= q) a[i][j] = g[std::abs(i - j)];
  const dense::Vec w = dense::Solve(a, dense::Vec(y.begin(), y.end()));
  return std::vector<double>(w.begin(), w.end());
}

// Autocovariances of a random moving average: always a positive definite band matrix.
std::vector<double> BandOf(int q, std::mt19937& rng) {
  std::normal_distribution<double> normal;
  std::vector<double> theta(q + 1);
  for (auto& t : theta) t = normal(rng);
  theta[0] += 3;
  std::vector<double> g(q + 1, 0.0);
  // g[k] sums theta[j]*theta[j+k]; for q=1 and theta={a,b} this gives g[0]=a*a+b*b and g[1]=a*b.
  for (int k = 0; k <= q; ++k)
    for (int j = 0; j + k <= q; ++j) g[k] += theta[j] * theta[j + k];
  // The autocovariance matrix is only positive semidefinite, and adding 0.1 to the diagonal makes
  // it strictly positive definite, so the dense solve has a unique answer.
  g[0] += 0.1;
  return g;
}

}  // namespace

TEST(BandToeplitz, AgreesWithADenseSolveForBothCoefficientTypes) {
  std::mt19937 rng(7);
  std::normal_distribution<double> normal;
  for (int q : {0, 1, 2, 4, 12, 15}) {
    // n=1 is a single equation, n=q+1 is a system exactly as wide as the band, and 521 is the
    // largest size the solver accepts.
    for (int n : {1, q + 1, 40, 521}) {
      const auto g = BandOf(q, rng);
      std::vector<double> y(n);
      for (auto& v : y) v = normal(rng);
      const auto want = DenseSolve(g, y);

      Vector gv;
      SeasVector gs;
      LongVector a, b;
      for (int k = 0; k <= q; ++k) gv[k] = gs[k] = g[k];
      for (int t = 0; t < n; ++t) a[t] = b[t] = y[t];
      // The guard keeps the sentinel index at 520 or below.
      if (n <= 520) a[n] = 99.0;  // beyond the system: must stay untouched
      // The third argument is the last index (n-1), not the count, and the solution overwrites the
      // vector in place.
      Toeplitz(gv, a, n - 1, q);
      Toeplitz(gs, b, n - 1, q);
      // The tolerance scales with the largest solution magnitude, with 1 as its floor.
      double scale = 1;
      for (double w : want) scale = std::max(scale, std::fabs(w));
      for (int t = 0; t < n; ++t) {
        ASSERT_NEAR(a[t], want[t], 1e-10 * scale) << "q=" << q << " n=" << n << " t=" << t;
        ASSERT_NEAR(b[t], want[t], 1e-10 * scale);
      }
      if (n <= 520) {
        EXPECT_EQ(a[n], 99.0);
      }
    }
  }
}

TEST(BandToeplitz, EmptySystemLeavesTheVectorAndOversizeIsRefused) {
  Vector g;
  g[0] = 2;
  LongVector y;
  y[0] = 4;
  // A last index of -1 means zero unknowns.
  Toeplitz(g, y, -1, 0);
  EXPECT_EQ(y[0], 4);
  // One equation, 2x = 4, leaves 2 in place.
  Toeplitz(g, y, 0, 0);
  EXPECT_EQ(y[0], 2);
  // Last index 521 means 522 unknowns, one more than accepted; band width 16 is refused, while 15
  // works in the test above.
  EXPECT_THROW(Toeplitz(g, y, 521, 0), std::out_of_range);
  EXPECT_THROW(Toeplitz(g, y, 10, 16), std::out_of_range);
}

// A kept factor solves each right-hand side as the one-pass solver does, to the bit, and
// solving twice with it gives the same answer: the factor is not used up.
TEST(BandFactor, KeptFactorSolvesEachRightHandSideAsTheOnePassSolver) {
  std::mt19937 rng(11);
  std::normal_distribution<double> normal;
  for (int q : {0, 1, 2, 8, 15}) {
    for (int n : {1, q + 1, 97, 521, 5000}) {
      const auto g = BandOf(q, rng);
      std::array<Real, MaxBand + 1> gamma{};
      Vector gv;
      for (int k = 0; k <= q; ++k) gv[k] = gamma[k] = g[k];
      const BandFactor factor(gamma, n - 1, q);
      for (int rhs = 0; rhs < 2; ++rhs) {
        LongVector want(n);
        std::vector<Real> y(n);
        for (int t = 0; t < n; ++t) want[t] = y[t] = normal(rng);
        Toeplitz(gv, want, n - 1, q);
        factor.Solve(y.data());
        // Exact equality: the kept factor must reproduce the one-pass result bit for bit, not
        // merely within a tolerance.
        for (int t = 0; t < n; ++t) ASSERT_EQ(y[t], want[t]) << "q=" << q << " n=" << n;
      }
    }
  }
  EXPECT_THROW(BandFactor({}, 10, 16), std::out_of_range);
}

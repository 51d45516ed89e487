#include "core/bandsolve.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace sa::core {

namespace {

// LDL' of the band, a column at a time: the pivot of column t scales its multipliers,
// which then update the (Q + 1)-square window of the rows below it. The chain from one
// pivot to the next is a division and two products; the rest of the work in a column is
// independent of it. The width is a constant of each instance, so that the loops over the
// window unroll. The factor of the leading rows of a band matrix is the leading part of
// the factor of a longer one, so the window always runs full width: y must have room for
// Q values past N, which take junk. The forward substitution runs in the same pass.
// Column t of the factor keeps 1 / d(t) and L(t + i, t), i = 1 .. Q.
template <class F, int Q>
void FactorByColumns(const std::array<F, MaxBand + 1>& gamma, F* y, LongInt N, F* factor) {
  constexpr int W = Q + 1;
  F w[W][W];  // w[i][j] = the reduced A(t + i, t + j), j <= i
  for (int i = 0; i <= Q; ++i)
    for (int j = 0; j <= i; ++j) w[i][j] = gamma[i - j];
  for (LongInt t = 0; t <= N; ++t) {
    F* column = factor + t * W;
    const F inverse = 1 / w[0][0];
    column[0] = inverse;
    const F z = y[t];
    F u[W], l[W];
    for (int i = 1; i <= Q; ++i) {
      u[i] = w[i][0];
      l[i] = u[i] * inverse;
      column[i] = l[i];
      y[t + i] -= l[i] * z;
    }
    // The update, and the move of the window one row and column down; its new last row
    // is fresh from the band.
    for (int i = 0; i < Q; ++i)
      for (int j = 0; j <= i; ++j) w[i][j] = w[i + 1][j + 1] - l[i + 1] * u[j + 1];
    for (int j = 0; j <= Q; ++j) w[Q][j] = gamma[Q - j];
  }
}

// The same factor a row at a time, for the wider types, whose values are costly to move
// about: for row t, u[k] = L(t, t - k) d(t - k) is formed column by column from the left
// and divided by the pivot of its column; the row's own pivot and forward step follow.
// Here y needs no room past N. The width is a constant of each instance here too, and
// every row past the first Q has the full width, so that its loops unroll.
template <class F, int Q>
[[gnu::always_inline]] inline void FactorRow(const std::array<F, MaxBand + 1>& gamma, F* y,
                                             LongInt t, LongInt K, F* factor) {
  constexpr LongInt W = Q + 1;
  F u[MaxBand + 1], l[MaxBand + 1];
  F pivot = gamma[0];
  F forward = y[t];
  for (LongInt k = K; k >= 1; --k) {
    const LongInt c = t - k;
    // L(c, t - m) at m = k + 1 .. K lies in the columns to the left of c; two sums keep
    // the products from waiting on one another.
    F sum0 = gamma[k], sum1 = 0;
    LongInt m = k + 1;
    for (; m + 1 <= K; m += 2) {
      sum0 -= u[m] * factor[(t - m) * W + (m - k)];
      sum1 -= u[m + 1] * factor[(t - m - 1) * W + (m + 1 - k)];
    }
    if (m <= K) sum0 -= u[m] * factor[(t - m) * W + (m - k)];
    const F sum = sum0 + sum1;
    u[k] = sum;
    l[k] = sum * factor[c * W];
    pivot -= sum * l[k];
    forward -= l[k] * y[c];
  }
  for (LongInt k = 1; k <= K; ++k) factor[(t - k) * W + k] = l[k];
  factor[t * W] = 1 / pivot;
  y[t] = forward;
}

template <class F, int Q>
void FactorByRows(const std::array<F, MaxBand + 1>& gamma, F* y, LongInt N, F* factor) {
  LongInt t = 0;
  for (; t <= N && t < Q; ++t) FactorRow<F, Q>(gamma, y, t, t, factor);
  for (; t <= N; ++t) FactorRow<F, Q>(gamma, y, t, Q, factor);
}

template <class F, int... Q>
constexpr auto FactorTable(std::integer_sequence<int, Q...>) {
  return std::array{&FactorByColumns<F, Q>...};
}

template <class F, int... Q>
constexpr auto RowFactorTable(std::integer_sequence<int, Q...>) {
  return std::array{&FactorByRows<F, Q>...};
}

// Solves in place in y[0 .. N]; F is the working precision, that of the coefficients and
// of y. Double precision takes the factor by columns, the wider types by rows.
template <class F>
void SolveBand(const std::array<F, MaxBand + 1>& gamma, F* y, LongInt N, LongInt Q) {
  if (N < 0) return;
  if (Q < 0 || Q > MaxBand) throw std::out_of_range("band system too wide");
  const LongInt W = Q + 1;
  // Every entry of the factor is written before it is read: no need to clear it first.
  const std::unique_ptr<F[]> factor(new F[static_cast<size_t>((N + 1) * W)]);
  // The series and Q zeros past it, for the junk the factoring pass leaves there.
  const std::unique_ptr<F[]> work(new F[static_cast<size_t>(N + 1 + Q)]);
  std::copy(y, y + N + 1, work.get());
  std::fill_n(work.get() + N + 1, Q, F(0));
  if constexpr (std::is_same_v<F, Real>) {
    constexpr auto factorBy = FactorTable<F>(std::make_integer_sequence<int, MaxBand + 1>{});
    factorBy[Q](gamma, work.get(), N, factor.get());
  } else {
    constexpr auto factorBy = RowFactorTable<F>(std::make_integer_sequence<int, MaxBand + 1>{});
    factorBy[Q](gamma, work.get(), N, factor.get());
  }
  // Back substitution within the rows 0 .. N; the terms beyond y[t + 1] are summed apart,
  // off the chain that runs from one unknown to the next.
  for (LongInt t = N; t >= 0; --t) {
    const F* column = factor.get() + t * W;
    const LongInt top = Q < N - t ? Q : N - t;
    F far0 = 0, far1 = 0;
    LongInt i = 2;
    for (; i + 1 <= top; i += 2) {
      far0 += column[i] * y[t + i];
      far1 += column[i + 1] * y[t + i + 1];
    }
    if (i <= top) far0 += column[i] * y[t + i];
    F value = work[t] * column[0] - (far0 + far1);
    if (top >= 1) value -= column[1] * y[t + 1];
    y[t] = value;
  }
}

// The factor of a band of width Q, kept; the forward substitution of the factoring pass
// runs on a scratch series.
template <int Q>
void KeepFactor(const std::array<Real, MaxBand + 1>& gamma, LongInt N, Real* factor,
                Real* scratch) {
  std::fill_n(scratch, N + 1 + MaxBand, 0.0);
  FactorByColumns<Real, Q>(gamma, scratch, N, factor);
}

template <int... Q>
constexpr auto KeepFactorTable(std::integer_sequence<int, Q...>) {
  return std::array{&KeepFactor<Q>...};
}

// Both substitutions with a kept factor of width Q. The forward one runs down the columns,
// as the factoring pass does; y needs no room past N here.
template <int Q>
void SolveKept(const Real* factor, Real* y, LongInt N, Real* work) {
  constexpr int W = Q + 1;
  std::copy(y, y + N + 1, work);
  std::fill_n(work + N + 1, Q, 0.0);
  for (LongInt t = 0; t <= N; ++t) {
    const Real* column = factor + t * W;
    const Real z = work[t];
    for (int i = 1; i <= Q; ++i) work[t + i] -= column[i] * z;
  }
  for (LongInt t = N; t >= 0; --t) {
    const Real* column = factor + t * W;
    const LongInt top = Q < N - t ? Q : N - t;
    Real far0 = 0, far1 = 0;
    LongInt i = 2;
    for (; i + 1 <= top; i += 2) {
      far0 += column[i] * y[t + i];
      far1 += column[i + 1] * y[t + i + 1];
    }
    if (i <= top) far0 += column[i] * y[t + i];
    Real value = work[t] * column[0] - (far0 + far1);
    if (top >= 1) value -= column[1] * y[t + 1];
    y[t] = value;
  }
}

template <int... Q>
constexpr auto SolveKeptTable(std::integer_sequence<int, Q...>) {
  return std::array{&SolveKept<Q>...};
}

template <class F, class V>
std::array<F, MaxBand + 1> Coefficients(const V& Gamma, LongInt Q) {
  std::array<F, MaxBand + 1> gamma{};
  for (LongInt k = 0; k <= Q && k <= MaxBand; ++k) gamma[k] = static_cast<F>(Gamma[k]);
  return gamma;
}

}  // namespace

void Toeplitz(const SeasVector& Gamma, LongVector& Y, LongInt N, LongInt Q) {
  if (N >= Y.Size()) throw std::out_of_range("band system larger than its series");
  SolveBand(Coefficients<Real>(Gamma, Q), Y.Data(), N, Q);
}

void Toeplitz(const Vector& Gamma, LongVector& Y, LongInt N, LongInt Q) {
  if (N >= Y.Size()) throw std::out_of_range("band system larger than its series");
  SolveBand(Coefficients<Real>(Gamma, Q), Y.Data(), N, Q);
}

void Toeplitz(const SeasVector& Gamma, ExtendedSeries& Y, LongInt N, LongInt Q) {
  if (N >= static_cast<LongInt>(Y.size())) throw std::out_of_range("band system larger than its series");
  SolveBand(Coefficients<Extended>(Gamma, Q), Y.data(), N, Q);
}

void Toeplitz(const QuadBand& Gamma, QuadSeries& Y, LongInt N, LongInt Q) {
  if (N >= static_cast<LongInt>(Y.size())) throw std::out_of_range("band system larger than its series");
  SolveBand(Gamma, Y.data(), N, Q);
}

BandFactor::BandFactor(const std::array<Real, MaxBand + 1>& Gamma, LongInt N, LongInt Q)
    : n_(N), q_(Q) {
  if (Q < 0 || Q > MaxBand) throw std::out_of_range("band system too wide");
  if (N < 0) return;
  factor_.resize(static_cast<std::size_t>((N + 1) * (Q + 1)));
  work_.resize(static_cast<std::size_t>(N + 1 + MaxBand));
  constexpr auto keep = KeepFactorTable(std::make_integer_sequence<int, MaxBand + 1>{});
  keep[Q](Gamma, N, factor_.data(), work_.data());
}

void BandFactor::Solve(Real* Y) const {
  if (n_ < 0) return;
  constexpr auto solve = SolveKeptTable(std::make_integer_sequence<int, MaxBand + 1>{});
  solve[q_](factor_.data(), Y, n_, work_.data());
}

}  // namespace sa::core

#include "core/bandsolve.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

// LDL' of the band, a column at a time: the pivot of column t scales its multipliers,
// which then update the (Q + 1)-square window of the rows below it. The chain from one
// pivot to the next is a division and two products; the rest of the work in a column is
// independent of it and vectorises. The forward substitution runs in the same pass.
// Column t of the factor keeps 1 / d(t) and L(t + i, t), i = 1 .. min(Q, N - t).
template <class F>
void FactorByColumns(const std::array<F, MaxBand + 1>& gamma, F* y, LongInt N, LongInt Q,
                     F* factor) {
  const LongInt W = Q + 1;
  F w[MaxBand + 1][MaxBand + 1];  // w[i][j] = the reduced A(t + i, t + j), j <= i
  for (LongInt i = 0; i <= Q; ++i)
    for (LongInt j = 0; j <= i; ++j) w[i][j] = gamma[i - j];
  for (LongInt t = 0; t <= N; ++t) {
    F* column = factor + t * W;
    const LongInt top = Q < N - t ? Q : N - t;
    const F inverse = 1 / w[0][0];
    column[0] = inverse;
    const F z = y[t];
    for (LongInt i = 1; i <= top; ++i) {
      const F l = w[i][0] * inverse;
      column[i] = l;
      y[t + i] -= l * z;
    }
    for (LongInt i = 1; i <= top; ++i) {
      const F l = column[i];
      for (LongInt j = 1; j <= i; ++j) w[i][j] -= l * w[j][0];
    }
    // Move the window one row and column down; its new last row is fresh from the band.
    for (LongInt i = 0; i < Q; ++i)
      for (LongInt j = 0; j <= i; ++j) w[i][j] = w[i + 1][j + 1];
    for (LongInt j = 0; j <= Q; ++j) w[Q][j] = gamma[Q - j];
  }
}

// The same factor a row at a time, for the wider types, whose values are costly to move
// about: for row t, u[k] = L(t, t - k) d(t - k) is formed column by column from the left
// and divided by the pivot of its column; the row's own pivot and forward step follow.
template <class F>
void FactorByRows(const std::array<F, MaxBand + 1>& gamma, F* y, LongInt N, LongInt Q,
                  F* factor) {
  const LongInt W = Q + 1;
  for (LongInt t = 0; t <= N; ++t) {
    const LongInt K = t < Q ? t : Q;
    F u[MaxBand + 1], l[MaxBand + 1];
    F pivot = gamma[0];
    F forward = y[t];
    for (LongInt k = K; k >= 1; --k) {
      const LongInt c = t - k;
      const F* columnC = factor + c * W;  // L(c + i, c) at i
      F sum = gamma[k];
      // L(t - m, c) at m = k + 1 .. K lies in the columns to the left of c.
      for (LongInt m = k + 1; m <= K; ++m) sum -= u[m] * factor[(t - m) * W + (m - k)];
      u[k] = sum;
      l[k] = sum * columnC[0];
      pivot -= sum * l[k];
      forward -= l[k] * y[c];
    }
    for (LongInt k = 1; k <= K; ++k) factor[(t - k) * W + k] = l[k];
    factor[t * W] = 1 / pivot;
    y[t] = forward;
  }
}

// Solves with either factor in place in y[0 .. N]; F is the working precision, that of the
// coefficients and of y.
template <class F>
void SolveBand(const std::array<F, MaxBand + 1>& gamma, F* y, LongInt N, LongInt Q) {
  if (N < 0) return;
  if (Q < 0 || Q > MaxBand || N > MaxArray) throw std::out_of_range("band system too large");
  const LongInt W = Q + 1;
  std::vector<F> factor(static_cast<size_t>((N + 1) * W));
  if constexpr (std::is_same_v<F, Real>) {
    FactorByColumns(gamma, y, N, Q, factor.data());
  } else {
    FactorByRows(gamma, y, N, Q, factor.data());
  }
  for (LongInt t = N; t >= 0; --t) {
    const F* column = factor.data() + t * W;
    const LongInt top = Q < N - t ? Q : N - t;
    F value = y[t] * column[0];
    for (LongInt i = 1; i <= top; ++i) value -= column[i] * y[t + i];
    y[t] = value;
  }
}

template <class F, class V>
std::array<F, MaxBand + 1> Coefficients(const V& Gamma, LongInt Q) {
  std::array<F, MaxBand + 1> gamma{};
  for (LongInt k = 0; k <= Q && k <= MaxBand; ++k) gamma[k] = static_cast<F>(Gamma[k]);
  return gamma;
}

}  // namespace

void Toeplitz(const SeasVector& Gamma, LongVector& Y, LongInt N, LongInt Q) {
  SolveBand(Coefficients<Real>(Gamma, Q), Y.Data(), N, Q);
}

void Toeplitz(const Vector& Gamma, LongVector& Y, LongInt N, LongInt Q) {
  SolveBand(Coefficients<Real>(Gamma, Q), Y.Data(), N, Q);
}

void Toeplitz(const SeasVector& Gamma, ExtendedSeries& Y, LongInt N, LongInt Q) {
  SolveBand(Coefficients<Extended>(Gamma, Q), Y.data(), N, Q);
}

void Toeplitz(const QuadBand& Gamma, QuadSeries& Y, LongInt N, LongInt Q) {
  SolveBand(Gamma, Y.data(), N, Q);
}

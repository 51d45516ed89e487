#include "core/bandsolve.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Mu[k][t + MaxBand]: k = 0 holds the pivot d_t, k >= 1 the multiplier l(t, t - k).
// Columns before the start of the matrix stay zero, so terms reaching there vanish.
// F is the working precision, that of the coefficients and of y[0 .. N].
template <class F>
void SolveBand(const std::array<F, MaxBand + 1>& gamma, F* y, LongInt N, LongInt Q) {
  if (N < 0) return;
  if (Q < 0 || Q > MaxBand || N > MaxArray) throw std::out_of_range("band system too large");
  static thread_local std::array<std::array<F, MaxArray + 1 + MaxBand>, MaxBand + 1> Mu;
  // Only the rows and columns this system reaches need clearing.
  for (LongInt k = 0; k <= Q; ++k)
    std::fill(Mu[k].begin() + (MaxBand - Q), Mu[k].begin() + (MaxBand + N + 1), F(0));
  auto mu = [&](LongInt k, LongInt t) -> F& { return Mu[k][t + MaxBand]; };

  for (LongInt t = 0; t <= N; ++t) {
    for (LongInt k = t < Q ? t : Q; k >= 0; --k) {
      F sum = gamma[k];
      for (LongInt j = 1; j <= Q - k; ++j) sum -= mu(j, t - k) * mu(j + k, t) * mu(0, t - k - j);
      mu(k, t) = k > 0 ? sum / mu(0, t - k) : sum;
    }
  }
  for (LongInt t = 0; t <= N; ++t)
    for (LongInt j = 1; j <= (t < Q ? t : Q); ++j) y[t] -= mu(j, t) * y[t - j];
  for (LongInt t = 0; t <= N; ++t) y[t] /= mu(0, t);
  for (LongInt t = N; t >= 0; --t) {
    const LongInt top = Q < N - t ? Q : N - t;
    for (LongInt j = 1; j <= top; ++j) y[t] -= mu(j, t + j) * y[t + j];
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

// The band LDL' solver shared by the seasonal filters and the trend filters.
#pragma once

#include <array>
#include <vector>

#include "core/types.h"

namespace sa::core {

// The most sub-diagonals a band system may have.
inline constexpr LongInt MaxBand = 15;

// Solves G w = Y[0 .. N] in place, where G is the (N + 1)-square symmetric band Toeplitz
// matrix with G[i, j] = Gamma[|i - j|] for |i - j| <= Q. LDL' with no pivoting, in double;
// extended coefficients are rounded to double on entry. N < 0 leaves Y alone.
void Toeplitz(const SeasVector& Gamma, LongVector& Y, LongInt N, LongInt Q);
void Toeplitz(const Vector& Gamma, LongVector& Y, LongInt N, LongInt Q);

// The LDL' factor of such a band matrix in double, kept so that each further right-hand side
// costs only the two substitutions: the refinement of a solution carried in a wider precision
// solves with it again and again. Its storage is made once, with the factor: a solve
// allocates nothing. One factor serves one thread at a time.
class BandFactor {
 public:
  // Factors the (N + 1)-square matrix of Gamma[0 .. Q]; throws for Q outside 0 .. MaxBand.
  // N < 0 gives an empty factor.
  BandFactor(const std::array<Real, MaxBand + 1>& Gamma, LongInt N, LongInt Q);
  // Solves in place in Y[0 .. N].
  void Solve(Real* Y) const;

 private:
  LongInt n_, q_;
  // Column t keeps 1 / d(t) and L(t + i, t), i = 1 .. Q, at t (Q + 1) onwards.
  std::vector<Real> factor_;
  mutable std::vector<Real> work_;  // the forward substitution's scratch series
};

// A series held in extended precision, for systems too ill-conditioned for double.
using ExtendedSeries = std::vector<Extended>;
// The same solver carried out wholly in extended precision.
void Toeplitz(const SeasVector& Gamma, ExtendedSeries& Y, LongInt N, LongInt Q);

// Quadruple precision (113-bit mantissa, GCC's software type: only its arithmetic is used,
// which libgcc provides), for the few systems that even extended precision cannot hold.
using Quad = __float128;
using QuadSeries = std::vector<Quad>;
using QuadBand = std::array<Quad, MaxBand + 1>;
void Toeplitz(const QuadBand& Gamma, QuadSeries& Y, LongInt N, LongInt Q);

}  // namespace sa::core

// The band LDL' solver shared by the seasonal filters and the trend filters.
#pragma once

#include "core/types.h"

// The most sub-diagonals a band system may have.
inline constexpr LongInt MaxBand = 15;

// Solves G w = Y[0 .. N] in place, where G is the (N + 1)-square symmetric band Toeplitz
// matrix with G[i, j] = Gamma[|i - j|] for |i - j| <= Q. LDL' with no pivoting, in double;
// extended coefficients are rounded to double on entry. N < 0 leaves Y alone.
void Toeplitz(const SeasVector& Gamma, LongVector& Y, LongInt N, LongInt Q);
void Toeplitz(const Vector& Gamma, LongVector& Y, LongInt N, LongInt Q);

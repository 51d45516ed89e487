// Diagnostics of residual seasonality: the tests that say whether a series (the data, or the
// seasonally adjusted series) still moves with the seasons. Every test is made on the first
// differences d[i] = x[i + 1] - x[i], i = 0 .. n - 1 (n one fewer than the points), each
// difference belonging to the period (month or quarter) of its later point.
//
//   QS            with r[k] the autocorrelation of the differences at lag k (mean removed,
//                 over the sum of squares), 0 when r[S] <= 0, else
//                 n (n + 2) (r[S]^2 / (n - S) + max(0, r[2S])^2 / (n - 2S)); chi-square, 2 dof.
//   F             one-way analysis of variance of the differences grouped by period;
//                 F with (S - 1, n - S) dof.
//   Kruskal-Wallis on the same groups, with the correction for ties; chi-square, S - 1 dof.
//   Friedman      on the complete years of differences (rows, January or the first quarter
//                 first) by period (columns), ties corrected; the incomplete years at either
//                 end are left out; chi-square, S - 1 dof.
//   peaks         at each seasonal frequency 2 pi j / S (j = 1 .. S / 2), the periodogram
//                 ordinate of the differences at the nearest Fourier frequency 2 pi k / n
//                 (k = j n / S rounded half up, at most n div 2) over the median of the
//                 ordinates k' = 1 .. n div 2 within pi / S of it (|k' - k| <= n / 2S),
//                 itself excluded.
//   verdict       residual seasonality when the QS or the F p-value is below 0.01, doubtful
//                 when either is below 0.05, none otherwise.
//
// A statistic the data leave undefined (differences all alike, a median of 0) is NaN, and so
// is its p-value; a NaN p-value counts as no evidence in the verdict.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "core/fourierplans.h"
#include "core/status.h"
#include "core/types.h"
#include "freqdomain/namespace.h"

namespace sa::freqdomain {

enum class SeasonalityVerdict { NoSeasonalityLeft, DoubtfulSeasonality, ResidualSeasonality };
using enum SeasonalityVerdict;

// "none", "doubtful", "residual seasonality".
const char* VerdictText(SeasonalityVerdict verdict);

struct TestOutcome {
  Real Statistic = 0;
  Real PValue = 1;
};

// The most seasonal frequencies a seasonality has (monthly: six).
inline constexpr LongInt MostHarmonics = 6;

struct SeasonalityDiagnostics {
  LongInt Seasonality = 0;    // S: 4 or 12
  LongInt Differences = 0;    // n
  LongInt CompleteYears = 0;  // the rows of the Friedman test
  TestOutcome QS, F, KruskalWallis, Friedman;
  // The ratio of each seasonal frequency j at [j - 1], j = 1 .. S / 2; the rest 0.
  std::array<Real, MostHarmonics> PeakRatio{};
  // The Fourier ordinate k taken for each seasonal frequency.
  std::array<LongInt, MostHarmonics> PeakOrdinate{};
  SeasonalityVerdict Verdict = NoSeasonalityLeft;
};

// The fewest points the diagnostics take at seasonality S: two years of differences and one
// more (the QS divides by n - 2S).
constexpr LongInt FewestDiagnosedPoints(LongInt seasonality) { return 2 * seasonality + 2; }

// The diagnostics of the series at seasonality 4 or 12; firstPeriod (1 .. S) is the period of
// values[0]. Refuses another seasonality or period, too few points and a value that is not
// finite (out is then left alone). plans supplies the transform of the periodogram.
Status DiagnoseSeasonality(std::span<const Real> values, LongInt seasonality, LongInt firstPeriod,
                           FourierPlans& plans, SeasonalityDiagnostics& out);

// The periodogram of the first differences, |sum of (d[t] - mean) e^(-2 pi i k t / n)|^2 / n at
// k = 0 .. n div 2, into ordinates (resized to n div 2 + 1); ordinate 0 is 0. Refuses as
// DiagnoseSeasonality does for fewer than 3 points or a value that is not finite.
Status DifferencedPeriodogram(std::span<const Real> values, FourierPlans& plans,
                              std::vector<Real>& ordinates);

}  // namespace sa::freqdomain

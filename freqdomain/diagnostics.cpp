/*
 * Measures how much seasonality is left in a series, working on its first differences.
 * DiagnoseSeasonality checks the input, then fills a SeasonalityDiagnostics with the QS
 * autocorrelation test, an F test of period means, Kruskal-Wallis on all ranks, Friedman on
 * complete years, and periodogram peak ratios at the seasonal frequencies. DifferencedPeriodogram
 * reserves the shared FourierPlans buffer, fills Series, calls Analyse and then reads Spectrum.
 * The verdict rests on the QS and F p-values alone.
 */
#include "freqdomain/diagnostics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "freqdomain/distributions.h"
#include "freqdomain/namespace.h"

namespace sa::freqdomain {

namespace {

// Stands for a statistic or ratio that cannot be formed; every comparison with it is false, so it
// never moves the verdict.
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

// Refuses too few values, or any NaN or infinity, before any test sees them.
Status CheckSeries(std::span<const Real> values, std::size_t fewest) {
  if (values.size() < fewest)
    return Status::Refuse("The diagnostics of residual seasonality need at least " +
                          std::to_string(fewest) + " points; the series has " +
                          std::to_string(values.size()) + ".");
  for (Real v : values)
    if (!std::isfinite(v))
      return Status::Refuse("The series holds a value that is not a finite number: no "
                            "diagnostics of residual seasonality can be made.");
  return Status::Ok();
}

TestOutcome Undefined() { return TestOutcome{kNaN, kNaN}; }

// Ranks from 1, ties sharing the mean of their ranks, written to rank[i] for x[i]; returns the
// sum of t^3 - t over the groups of t tied values. sorted is room for count pairs.
Real AverageRanks(const Real* x, std::size_t count, std::pair<Real, std::size_t>* sorted,
                  Real* rank) {
  // Pairs each value with its index so that after sorting a tie group is a run. For {5, 3, 5}: 3
  // gets rank 1, both 5s get (2 + 3) / 2 = 2.5, and the tie sum is 2^3 - 2 = 6.
  for (std::size_t i = 0; i < count; ++i) sorted[i] = {x[i], i};
  std::sort(sorted, sorted + count);
  Real ties = 0;
  for (std::size_t i = 0; i < count;) {
    std::size_t j = i + 1;
    while (j < count && sorted[j].first == sorted[i].first) ++j;
    const Real mean = (static_cast<Real>(i + 1) + static_cast<Real>(j)) / 2;
    for (std::size_t k = i; k < j; ++k) rank[sorted[k].second] = mean;
    const Real t = static_cast<Real>(j - i);
    ties += t * t * t - t;
    i = j;
  }
  return ties;
}

// Weighs the autocorrelations of the differences at lags S and 2S; a lag-S correlation of zero or
// below gives statistic 0 and p-value 1, and a negative lag-2S one counts as 0.
TestOutcome QSTest(const std::vector<Real>& d, Real mean, Real squares, LongInt S) {
  const std::size_t n = d.size();
  if (!(squares > 0)) return Undefined();
  auto autocorrelation = [&](std::size_t lag) {
    Real sum = 0;
    for (std::size_t t = 0; t + lag < n; ++t) sum += (d[t] - mean) * (d[t + lag] - mean);
    return sum / squares;
  };
  const Real rS = autocorrelation(static_cast<std::size_t>(S));
  if (rS <= 0) return TestOutcome{0, 1};
  const Real r2S = std::max<Real>(0, autocorrelation(2 * static_cast<std::size_t>(S)));
  const Real N = static_cast<Real>(n);
  const Real qs = N * (N + 2) * (rS * rS / (N - S) + r2S * r2S / (N - 2 * S));
  return TestOutcome{qs, ChiSquareTail(qs, 2)};
}

}  // namespace

const char* VerdictText(SeasonalityVerdict verdict) {
  switch (verdict) {
    case ResidualSeasonality: return "residual seasonality";
    case DoubtfulSeasonality: return "doubtful";
    case NoSeasonalityLeft: break;
  }
  return "none";
}

// From 11 values: n = 10 differences, their mean removed, and ordinates 0..5, each |X_k|^2 / n;
// ordinate 0 is set to 0 since the mean is gone.
Status DifferencedPeriodogram(std::span<const Real> values, FourierPlans& plans,
                              std::vector<Real>& ordinates) {
  if (Status s = CheckSeries(values, 3); !s) return s;
  const LongInt n = static_cast<LongInt>(values.size()) - 1;
  plans.Reserve(n);
  Real* series = plans.Series();
  Real mean = 0;
  for (LongInt t = 0; t < n; ++t) mean += series[t] = values[t + 1] - values[t];
  mean /= n;
  for (LongInt t = 0; t < n; ++t) series[t] -= mean;
  plans.Analyse(n);
  const std::complex<Real>* spectrum = plans.Spectrum();
  ordinates.resize(static_cast<std::size_t>(n / 2 + 1));
  ordinates[0] = 0;
  for (LongInt k = 1; k <= n / 2; ++k) ordinates[k] = std::norm(spectrum[k]) / n;
  return Status::Ok();
}

Status DiagnoseSeasonality(std::span<const Real> values, LongInt seasonality, LongInt firstPeriod,
                           FourierPlans& plans, SeasonalityDiagnostics& out) {
  const LongInt S = seasonality;
  if (S != 4 && S != 12)
    return Status::Refuse("The diagnostics of residual seasonality need quarterly or monthly "
                          "seasonality.");
  // firstPeriod is the period of values[0], counted from 1 to S.
  if (firstPeriod < 1 || firstPeriod > S)
    return Status::Refuse("The period of the first point is not a period of the year.");
  if (Status s = CheckSeries(values, static_cast<std::size_t>(FewestDiagnosedPoints(S))); !s)
    return s;

  SeasonalityDiagnostics result;
  result.Seasonality = S;
  const std::size_t n = values.size() - 1;
  const auto s = static_cast<std::size_t>(S);
  result.Differences = static_cast<LongInt>(n);
  std::vector<Real> d(n);
  for (std::size_t t = 0; t < n; ++t) d[t] = values[t + 1] - values[t];
  // Difference t belongs to point t + 1, whose period from 0 is (firstPeriod - 1 + t + 1) mod S.
  const std::size_t period0 = static_cast<std::size_t>(firstPeriod) % s;
  // Monthly, a first point in period 12 gives period0 = 0, so the first difference opens the next
  // year; a first point in period 3 gives period0 = 3.
  std::vector<unsigned char> period(n);
  for (std::size_t t = 0, p = period0; t < n; ++t, p = p + 1 == s ? 0 : p + 1)
    period[t] = static_cast<unsigned char>(p);
  auto periodOf = [&](std::size_t t) { return period[t]; };

  Real mean = 0;
  for (Real v : d) mean += v;
  mean /= static_cast<Real>(n);
  Real squares = 0;
  for (Real v : d) squares += (v - mean) * (v - mean);
  result.QS = QSTest(d, mean, squares, S);

  // The groups by period: their sizes and means.
  std::array<Real, 12> count{}, groupMean{};
  for (std::size_t t = 0; t < n; ++t) {
    count[periodOf(t)] += 1;
    groupMean[periodOf(t)] += d[t];
  }
  for (std::size_t g = 0; g < s; ++g) groupMean[g] /= count[g];

  // F: the variance between the period means over the variance within the periods.
  {
    Real between = 0, within = 0;
    for (std::size_t g = 0; g < s; ++g)
      between += count[g] * (groupMean[g] - mean) * (groupMean[g] - mean);
    for (std::size_t t = 0; t < n; ++t) {
      const Real e = d[t] - groupMean[periodOf(t)];
      within += e * e;
    }
    // Degrees of freedom: S - 1 between the periods and n - S within them.
    const Real d1 = static_cast<Real>(S - 1), d2 = static_cast<Real>(n) - static_cast<Real>(S);
    if (within > 0) {
      const Real f = (between / d1) / (within / d2);
      result.F = TestOutcome{f, FTail(f, d1, d2)};
    } else {
      result.F = Undefined();
    }
  }

  // Kruskal-Wallis: the ranks of all differences, summed by period.
  std::vector<std::pair<Real, std::size_t>> sorted(n);
  std::vector<Real> rank(n);
  {
    const Real ties = AverageRanks(d.data(), n, sorted.data(), rank.data());
    std::array<Real, 12> rankSum{};
    for (std::size_t t = 0; t < n; ++t) rankSum[periodOf(t)] += rank[t];
    const Real N = static_cast<Real>(n);
    // The spread of the mean ranks about (n + 1) / 2, formed without cancellation.
    Real spread = 0;
    for (std::size_t g = 0; g < s; ++g) {
      const Real e = rankSum[g] / count[g] - (N + 1) / 2;
      spread += count[g] * e * e;
    }
    // The tie correction falls to 0 when all differences are equal, and H is then undefined.
    const Real correction = 1 - ties / (N * N * N - N);
    if (correction > 0) {
      const Real h = 12 / (N * (N + 1)) * spread / correction;
      result.KruskalWallis = TestOutcome{h, ChiSquareTail(h, static_cast<Real>(S - 1))};
    } else {
      result.KruskalWallis = Undefined();
    }
  }

  // Friedman: the complete years, each ranked within itself.
  {
    // first is the index of the first difference in period 0: with S = 12 and period0 = 3 it is 9;
    // only whole years from there are used.
    const std::size_t first = (s - period0) % s;
    const std::size_t years = (n - first) / s;
    result.CompleteYears = static_cast<LongInt>(years);
    std::array<Real, 12> rankSum{};
    std::array<Real, 12> rowRank{};
    std::array<std::pair<Real, std::size_t>, 12> rowOrder{};
    Real ties = 0;
    for (std::size_t y = 0; y < years; ++y) {
      // Each block starts at period 0, so rowRank[g] is the rank of period g within that year; tie
      // sums add over the years.
      ties += AverageRanks(d.data() + first + y * s, s, rowOrder.data(), rowRank.data());
      for (std::size_t g = 0; g < s; ++g) rankSum[g] += rowRank[g];
    }
    const Real rows = static_cast<Real>(years), k = static_cast<Real>(S);
    Real spread = 0;
    for (std::size_t g = 0; g < s; ++g) {
      const Real e = rankSum[g] - rows * (k + 1) / 2;  // halves: exact
      spread += e * e;
    }
    // With no complete year, or every year all ties, the statistic stays undefined.
    const Real correction = 1 - ties / (k * (k * k - 1) * rows);
    if (years > 0 && correction > 0) {
      const Real q = 12 / (rows * k * (k + 1)) * spread / correction;
      result.Friedman = TestOutcome{q, ChiSquareTail(q, k - 1)};
    } else {
      result.Friedman = Undefined();
    }
  }

  // The spectral peaks, on the periodogram of the differences.
  {
    std::vector<Real>& ordinates = rank;  // its ranks are used up
    // A refused periodogram returns before out is written.
    if (Status made = DifferencedPeriodogram(values, plans, ordinates); !made) return made;
    const std::size_t half = n / 2;
    std::vector<Real> around;
    around.reserve(n / s + 2);
    for (std::size_t j = 1; j <= s / 2; ++j) {
      // k is j n / S rounded to the nearest ordinate, capped at n div 2: with n = 120 and S = 12,
      // j = 1 gives 252 / 24 = 10.
      const std::size_t k = std::min(half, (2 * j * n + s) / (2 * s));
      around.clear();
      // The ordinates m with 2 S |m - k| <= n, from 1 to n div 2.
      const std::size_t reach = n / (2 * s);
      // With n = 120 and S = 12, reach is 5, so ordinates 5..15 without 10 give ten neighbours;
      // near the ends the range is cut at 1 and n div 2.
      const std::size_t from = k > reach + 1 ? k - reach : 1, to = std::min(half, k + reach);
      for (std::size_t m = from; m <= to; ++m)
        if (m != k) around.push_back(ordinates[m]);
      Real median = kNaN;
      if (!around.empty()) {
        const std::size_t mid = around.size() / 2;
        std::nth_element(around.begin(), around.begin() + static_cast<long>(mid), around.end());
        median = around[mid];
        // nth_element leaves the upper middle at mid with smaller values before it; for an even
        // count their largest is the lower middle, and the two are averaged.
        if (around.size() % 2 == 0)
          median = (median + *std::max_element(around.begin(), around.begin() +
                                                                   static_cast<long>(mid))) / 2;
      }
      result.PeakOrdinate[j - 1] = static_cast<LongInt>(k);
      // A median of zero or below, or none at all, leaves the ratio undefined.
      result.PeakRatio[j - 1] = median > 0 ? ordinates[k] / median : kNaN;
    }
  }

  const Real qs = result.QS.PValue, f = result.F.PValue;
  // A QS or F p-value below 0.01 means residual seasonality, below 0.05 doubtful; an undefined
  // p-value counts for nothing.
  result.Verdict = qs < 0.01 || f < 0.01   ? ResidualSeasonality
                   : qs < 0.05 || f < 0.05 ? DoubtfulSeasonality
                                           : NoSeasonalityLeft;
  // out is written only here, after every test, so a refusal leaves it as it was.
  out = result;
  return Status::Ok();
}

}  // namespace sa::freqdomain

// The diagnostics of residual seasonality and the chi-square and F tails against scipy and
// statsmodels (tests/data/diagnostics_reference.py) on the series of examples/ and on
// synthetic ones; and the verdicts on white noise and on a seasonal series before and after
// the stop-band filter's removal of its seasonal frequencies.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/fourierplans.h"
#include "freqdomain/diagnostics.h"
#include "freqdomain/distributions.h"

using namespace sa::freqdomain;

namespace {

// The references are double results of other code: agreement to this much, relative.
constexpr double kReferenceTol = 1e-10;
// The tails by themselves are held to this (both sides are near rounding).
constexpr double kTailTol = 1e-12;

struct Case {
  std::string Name;
  LongInt S = 0, FirstPeriod = 0;
  std::vector<double> Values;
  std::vector<double> Tests;  // QS, p, F, p, KW, p, Friedman, p
  std::vector<double> Peaks;
};

struct Tail {
  std::string Kind;
  double x = 0, d1 = 0, d2 = 0, sf = 0;
};

struct Reference {
  std::vector<Case> Cases;
  std::vector<Tail> Tails;
};

std::vector<double> Numbers(std::istringstream& in) {
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

Reference Read() {
  std::ifstream in(WB_TEST_DATA "/diagnostics_reference.txt");
  Reference ref;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "series") {
      Case c;
      std::size_t count = 0;
      words >> c.Name >> c.S >> c.FirstPeriod >> count;
      for (std::size_t i = 0; i < count && std::getline(in, line); ++i)
        c.Values.push_back(std::stod(line));
      ref.Cases.push_back(std::move(c));
    } else if (word == "tests") {
      ref.Cases.back().Tests = Numbers(words);
    } else if (word == "peaks") {
      ref.Cases.back().Peaks = Numbers(words);
    } else if (word == "chi2") {
      Tail t{word};
      words >> t.x >> t.d1 >> t.sf;
      ref.Tails.push_back(t);
    } else if (word == "f") {
      Tail t{word};
      words >> t.x >> t.d1 >> t.d2 >> t.sf;
      ref.Tails.push_back(t);
    }
  }
  return ref;
}

void ExpectNear(double got, double want, double tol, const std::string& what) {
  EXPECT_LE(std::fabs(got - want), tol * std::fabs(want) + 1e-300)
      << what << ": " << got << " against " << want;
}

TEST(DiagnosticsReferenceTest, EachStatisticAgreesWithScipyAndStatsmodels) {
  const Reference ref = Read();
  ASSERT_GE(ref.Cases.size(), 8u);
  FourierPlans plans;
  for (const Case& c : ref.Cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(c.Tests.size(), 8u);
    SeasonalityDiagnostics d;
    ASSERT_TRUE(DiagnoseSeasonality(c.Values, c.S, c.FirstPeriod, plans, d));
    const TestOutcome* outcomes[] = {&d.QS, &d.F, &d.KruskalWallis, &d.Friedman};
    const char* names[] = {"QS", "F", "Kruskal-Wallis", "Friedman"};
    for (int t = 0; t < 4; ++t) {
      ExpectNear(outcomes[t]->Statistic, c.Tests[2 * t], kReferenceTol, names[t]);
      ExpectNear(outcomes[t]->PValue, c.Tests[2 * t + 1], kReferenceTol,
                 std::string(names[t]) + " p-value");
    }
    ASSERT_EQ(c.Peaks.size(), static_cast<std::size_t>(c.S / 2));
    for (std::size_t j = 0; j < c.Peaks.size(); ++j)
      ExpectNear(d.PeakRatio[j], c.Peaks[j], kReferenceTol, "peak " + std::to_string(j + 1));
  }
}

TEST(DiagnosticsReferenceTest, TailsAgreeWithScipy) {
  const Reference ref = Read();
  ASSERT_FALSE(ref.Tails.empty());
  for (const Tail& t : ref.Tails) {
    const double got = t.Kind == "chi2" ? ChiSquareTail(t.x, t.d1) : FTail(t.x, t.d1, t.d2);
    ExpectNear(got, t.sf, kTailTol,
               t.Kind + " at " + std::to_string(t.x) + " (" + std::to_string(t.d1) + ", " +
                   std::to_string(t.d2) + ")");
  }
}

TEST(DiagnosticsTest, TailsAtTheirEdges) {
  EXPECT_EQ(ChiSquareTail(0, 11), 1);
  EXPECT_EQ(ChiSquareTail(-3, 2), 1);
  EXPECT_EQ(FTail(0, 3, 40), 1);
  EXPECT_EQ(FTail(INFINITY, 3, 40), 0);
  EXPECT_TRUE(std::isnan(ChiSquareTail(NAN, 2)));
  EXPECT_TRUE(std::isnan(FTail(1, 0, 40)));
  // Two degrees of freedom: exp(-x / 2) exactly.
  for (double x : {0.1, 1.0, 20.0, 600.0})
    ExpectNear(ChiSquareTail(x, 2), std::exp(-x / 2), kTailTol, "chi2 with 2 dof");
}

// A monthly series of white noise, and one with a seasonal pattern: the noise shows none; the
// pattern shows residual seasonality until its seasonal frequencies are taken out of it.
std::vector<double> Noise(std::size_t n, unsigned seed) {
  std::vector<double> v(n);
  unsigned state = seed;
  for (double& x : v) {
    state = state * 1103515245u + 12345u;
    x = static_cast<double>((state >> 8) % 10000) / 1000.0;
  }
  return v;
}

// The series less its Fourier components at the seasonal frequencies 2 pi j / 12 and within
// two ordinates of them: a stop band as the frequency-domain filter makes it.
std::vector<double> StopBand(const std::vector<double>& x) {
  const std::size_t T = x.size();
  std::vector<double> out = x;
  for (std::size_t k = 1; k <= T / 2; ++k) {
    bool seasonal = false;
    for (std::size_t j = 1; j <= 6; ++j) {
      const double at = static_cast<double>(j * T) / 12;
      seasonal = seasonal || std::fabs(static_cast<double>(k) - at) <= 2;
    }
    if (!seasonal) continue;
    double a = 0, b = 0;
    for (std::size_t t = 0; t < T; ++t) {
      const double w = 2 * std::numbers::pi * static_cast<double>(k * t) / static_cast<double>(T);
      a += x[t] * std::cos(w);
      b += x[t] * std::sin(w);
    }
    const double scale = 2 * k == T ? 1.0 / static_cast<double>(T) : 2.0 / static_cast<double>(T);
    for (std::size_t t = 0; t < T; ++t) {
      const double w = 2 * std::numbers::pi * static_cast<double>(k * t) / static_cast<double>(T);
      out[t] -= scale * (a * std::cos(w) + b * std::sin(w));
    }
  }
  return out;
}

TEST(DiagnosticsTest, VerdictsOnNoiseAndOnASeasonalSeriesBeforeAndAfterTheStopBand) {
  FourierPlans plans;
  const std::vector<double> noise = Noise(240, 5);
  SeasonalityDiagnostics d;
  ASSERT_TRUE(DiagnoseSeasonality(noise, 12, 1, plans, d));
  EXPECT_EQ(d.Verdict, NoSeasonalityLeft);
  EXPECT_STREQ(VerdictText(d.Verdict), "none");

  std::vector<double> seasonal = Noise(240, 9);
  const double pattern[12] = {-3, -2, 1, 4, 5, 3, 1, -2, -4, -5, -1, 3};
  for (std::size_t t = 0; t < seasonal.size(); ++t) seasonal[t] += 100 + 0.1 * t + pattern[t % 12];
  ASSERT_TRUE(DiagnoseSeasonality(seasonal, 12, 1, plans, d));
  EXPECT_EQ(d.Verdict, ResidualSeasonality);
  EXPECT_STREQ(VerdictText(d.Verdict), "residual seasonality");
  EXPECT_LT(d.QS.PValue, 1e-6);
  EXPECT_LT(d.Friedman.PValue, 1e-6);
  EXPECT_GT(d.PeakRatio[0], 5);

  ASSERT_TRUE(DiagnoseSeasonality(StopBand(seasonal), 12, 1, plans, d));
  EXPECT_EQ(d.Verdict, NoSeasonalityLeft);
  EXPECT_GT(d.F.PValue, 0.05);
}

// The period of the first point says which differences make a complete year: a series that
// starts in March leaves its first nine differences (April to December) out of the Friedman
// test, one that starts in December none.
TEST(DiagnosticsTest, FriedmanTakesTheCompleteYears) {
  FourierPlans plans;
  const std::vector<double> x = Noise(50, 3);
  struct Row {
    LongInt S, first, years;
  } rows[] = {{12, 1, 3}, {12, 12, 4}, {12, 3, 3}, {4, 4, 12}, {4, 1, 11}, {4, 3, 12}};
  for (const Row& r : rows) {
    SeasonalityDiagnostics d;
    ASSERT_TRUE(DiagnoseSeasonality(x, r.S, r.first, plans, d));
    EXPECT_EQ(d.CompleteYears, r.years) << "S " << r.S << " first period " << r.first;
  }
}

TEST(DiagnosticsTest, RefusesWhatItCannotDiagnose) {
  FourierPlans plans;
  SeasonalityDiagnostics d;
  d.Differences = -1;
  const std::vector<double> x = Noise(40, 1);
  EXPECT_FALSE(DiagnoseSeasonality(x, 7, 1, plans, d));
  EXPECT_FALSE(DiagnoseSeasonality(x, 12, 0, plans, d));
  EXPECT_FALSE(DiagnoseSeasonality(x, 12, 13, plans, d));
  const Status shortSeries = DiagnoseSeasonality(std::span(x).first(25), 12, 1, plans, d);
  EXPECT_EQ(shortSeries.Refusal(),
            "The diagnostics of residual seasonality need at least 26 points; the series has 25.");
  std::vector<double> bad = x;
  bad[7] = NAN;
  EXPECT_FALSE(DiagnoseSeasonality(bad, 4, 1, plans, d));
  EXPECT_EQ(d.Differences, -1);  // left alone
  EXPECT_TRUE(DiagnoseSeasonality(std::span(x).first(26), 12, 1, plans, d));
}

// Differences all alike (a straight line) leave the tests undefined: NaN, and no verdict of
// seasonality.
TEST(DiagnosticsTest, AStraightLineHasNoSeasonality) {
  FourierPlans plans;
  std::vector<double> line(48);
  for (std::size_t t = 0; t < line.size(); ++t) line[t] = 2.0 * t;
  SeasonalityDiagnostics d;
  ASSERT_TRUE(DiagnoseSeasonality(line, 12, 1, plans, d));
  EXPECT_TRUE(std::isnan(d.QS.PValue));
  EXPECT_TRUE(std::isnan(d.F.PValue));
  EXPECT_TRUE(std::isnan(d.KruskalWallis.PValue));
  EXPECT_EQ(d.Verdict, NoSeasonalityLeft);
}

}  // namespace

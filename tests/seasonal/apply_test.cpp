// The application of the seasonal filters, pass by pass against dense references.
#include "seasonal/apply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/bandsolve.h"
#include "seasonal/design.h"
#include "support/scripted_host.h"
#include "tests/seasonal/filters.h"

using namespace sa::seasonal;
using namespace sa::core;

using namespace seastest;

namespace {

enum Kind { kSingle, kSmoothing, kDouble, kTriple };

struct Case {
  Kind kind;
  LongInt S;
  int T;
  Real rho, lambda;
  Real zeta = 3;
  double tolerance = 2e-13;  // relative to the largest value of the series
};

std::string Name(const Case& c) {
  static const char* kinds[] = {"single", "smoothing", "double", "triple"};
  return std::string(kinds[c.kind]) + " S=" + std::to_string(c.S) + " T=" + std::to_string(c.T);
}

Design Make(const Case& c) {
  const FilterRecord f = Params(c.S, c.rho, c.lambda, c.zeta, 7);
  switch (c.kind) {
    case kSingle: return Basic(f);
    case kSmoothing: return Smoothing(f);
    case kDouble: return TwoPass(f);
    default:
      return c.S == Code(Monthly) ? Triple(f, {2, 5, 0, 7, 3, 1}, {-4, 0, -6, -1, -7, -3})
                            : Triple(f, {5, 0}, {-3, -6});
  }
}

Status Apply(Workbench&, const Design& d, Kind kind, LongInt S, LongInt T, LongVector& season,
             LongVector& adjusted) {
  switch (kind) {
    case kSingle: return ApplySingleSeasonalFilter(S, T, d.Phi, d.SigmaVec, season, adjusted);
    case kSmoothing:
      return ApplySmoothingFilter(S, (d.FilterSpec.FilterSpan - 1) / 2, T, d.Phi, d.SigmaVec,
                                  d.FirVec, season, adjusted);
    case kDouble:
      return ApplyDoubleSeasonalFilter(S, T, d.Phi1, d.Phi2, d.SigmaVec1, d.SigmaVec2, season,
                                       adjusted);
    default:
      return ApplyTripleSeasonalFilter(S, T, d.Phi, d.Phi1, d.Phi2, d.SigmaVec, d.SigmaVec1,
                                       d.SigmaVec2, season, adjusted);
  }
}

// The chain of passes of each kind, made with the dense pass or, for long series, the banded
// one.
using Pass = Dense (*)(const Dense&, const SeasVector&, LongInt, const SeasVector*);

Dense Reference(const Design& d, Kind kind, LongInt S, Dense y, Pass pass = DensePass) {
  switch (kind) {
    case kSingle: return pass(y, d.SigmaVec, S - 1, &d.Phi);
    case kSmoothing: {
      const LongInt Q = (d.FilterSpec.FilterSpan - 1) / 2;
      return pass(pass(y, d.SigmaVec, S - 1, &d.Phi), d.FirVec, Q, nullptr);
    }
    case kDouble:
      return pass(pass(y, d.SigmaVec1, S - 2, &d.Phi1), d.SigmaVec2, S, &d.Phi2);
    default:
      y = pass(y, d.SigmaVec, S - 1, &d.Phi);
      y = pass(y, d.SigmaVec1, S - 2, &d.Phi1);
      return pass(y, d.SigmaVec2, S, &d.Phi2);
  }
}

}  // namespace

// Every procedure against the chain of dense passes, for both periods and several lengths,
// the shortest series each pass admits and the largest system included.
TEST(SeasonalApplication, AgreesWithDenseReference) {
  const Case cases[] = {
      {kSingle, 4, 5, 0.8, 0.5},      {kSingle, 4, 37, 0.9, 0.1},    {kSingle, 12, 13, 0.8, 0.5},
      {kSingle, 12, 121, 0.95, 0.25}, {kSingle, 12, 521, 0.8, 0.5},  {kSmoothing, 4, 29, 0.8, 0.5},
      {kSmoothing, 12, 240, 0.9, 0.3}, {kDouble, 4, 5, 0.8, 0.5},    {kDouble, 4, 64, 0.9, 0.5},
      {kDouble, 12, 13, 0.8, 0.5},    {kDouble, 12, 150, 0.85, 0.2}, {kTriple, 4, 41, 0.8, 0.5},
      {kTriple, 12, 96, 0.9, 0.5},    {kTriple, 12, 521, 0.8, 0.5},
      // Zeros that meet their poles (rho = 1 or lambda = 0) or pile up at pi (zeta = 0) make
      // the long systems nearly singular; the projection that results is still well defined.
      {kSingle, 12, 521, 1.0, 0.5, 3, 1e-10},  {kDouble, 12, 521, 0.99, 0.01, 0, 1e-10},
      {kDouble, 4, 521, 0.8, 0.0, 4, 1e-10},   {kTriple, 4, 400, 1.0, 0.0, 3, 1e-10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c));
    Bench b;
    const Design d = Make(c);
    const std::vector<double> y = Series(c.T, c.S);
    LongVector season = ToLong(y), adjusted = ToLong(y);
    if (c.T < 521) season[c.T] = adjusted[c.T] = 777;  // past the end: never written
    ASSERT_TRUE(Apply(b.wb, d, c.kind, c.S, c.T, season, adjusted).ok());
    const Dense x = Reference(d, c.kind, c.S, ToDense(y));
    const double scale = *std::max_element(y.begin(), y.end(), [](double p, double q) {
      return std::fabs(p) < std::fabs(q);
    });
    double worst = 0;
    for (int t = 0; t < c.T; ++t) {
      ASSERT_TRUE(std::isfinite(adjusted[t]) && std::isfinite(season[t])) << "t=" << t;
      worst = std::max(worst, std::fabs(adjusted[t] - static_cast<double>(x[t])));
      worst = std::max(worst, std::fabs(season[t] - (y[t] - static_cast<double>(x[t]))));
    }
    EXPECT_LE(worst, c.tolerance * std::fabs(scale));
    if (c.T < 521) {
      EXPECT_EQ(season[c.T], 777);
      EXPECT_EQ(adjusted[c.T], 777);
    }
  }
}

// The largest band system the filters solve: 509 unknowns with twelve sub-diagonals.
// Every kind on 3,000 points of both periods against the banded passes in long double: the
// long series are filtered as exactly as the short ones.
TEST(SeasonalApplication, LongSeriesAgreeWithTheLongDoublePasses) {
  constexpr double kLongTol = 1e-10;  // relative to the largest value of the series
  for (Kind kind : {kSingle, kSmoothing, kDouble, kTriple}) {
    for (LongInt S : {Code(Quarterly), Code(Monthly)}) {
      const Case c{kind, S, 3000, 0.9, 0.3};
      SCOPED_TRACE(Name(c));
      Bench b;
      const Design d = Make(c);
      const std::vector<double> y = Series(c.T, c.S);
      LongVector season = ToLong(y), adjusted = ToLong(y);
      ASSERT_TRUE(Apply(b.wb, d, c.kind, c.S, c.T, season, adjusted).ok());
      const Dense x = Reference(d, c.kind, c.S, ToDense(y), BandedPass);
      double scale = 0, worst = 0;
      for (int t = 0; t < c.T; ++t) {
        scale = std::max(scale, std::fabs(y[t]));
        worst = std::max(worst, std::fabs(adjusted[t] - static_cast<double>(x[t])));
        worst = std::max(worst, std::fabs(season[t] - (y[t] - static_cast<double>(x[t]))));
      }
      EXPECT_LE(worst, kLongTol * scale);
    }
  }
}

TEST(SeasonalApplication, ToeplitzSolvesTheLargestSystem) {
  const Design d = TwoPass(Params(Code(Monthly), 0.8, 0.5, 3));
  const std::vector<double> y = Series(509, 12, 7);
  LongVector w = ToLong(y);
  Toeplitz(d.Phi2, w, 508, 12);
  // G w must give back y.
  for (int i = 0; i < 509; ++i) {
    long double r = 0;
    for (int j = std::max(0, i - 12); j <= std::min(508, i + 12); ++j)
      r += static_cast<double>(d.Phi2[std::abs(i - j)]) * static_cast<long double>(w[j]);
    ASSERT_NEAR(static_cast<double>(r), y[static_cast<std::size_t>(i)], 1e-11) << i;
  }
  // No sub-diagonals: each element is divided by the diagonal.
  SeasVector g;
  g[0] = 4;
  LongVector v = ToLong(y);
  Toeplitz(g, v, 508, 0);
  for (int i = 0; i < 509; ++i) ASSERT_EQ(v[i], y[static_cast<std::size_t>(i)] / 4);
}

TEST(SeasonalApplication, WorkedExamples) {
  for (LongInt S : {Code(Quarterly), Code(Monthly)}) {
    SCOPED_TRACE(S);
    Bench b;
    const Design d = Basic(Params(S, 0.8, 0.5));
    // A periodic pattern that sums to zero over a year is all season, the ends included.
    std::vector<double> y(100);
    for (int t = 0; t < 100; ++t) y[t] = (t % S) - (S - 1) / 2.0 + (t % S == 1 ? 3 : 0) - 3.0 / S;
    LongVector season = ToLong(y), adjusted = ToLong(y);
    ASSERT_TRUE(ApplySingleSeasonalFilter(S, 100, d.Phi, d.SigmaVec, season, adjusted).ok());
    for (int t = 0; t < 100; ++t) {
      EXPECT_NEAR(adjusted[t], 0, 1e-12);
      EXPECT_NEAR(season[t], y[t], 1e-12);
    }
    // A constant passes through the middle of a long series nearly unchanged; the end
    // effects die away geometrically.
    LongVector c1, c2;
    for (int t = 0; t < 521; ++t) c1[t] = c2[t] = 5;
    ASSERT_TRUE(ApplySingleSeasonalFilter(S, 521, d.Phi, d.SigmaVec, c1, c2).ok());
    for (int t = 200; t <= 320; ++t) {
      EXPECT_NEAR(c2[t], 5, 1e-4);
      EXPECT_NEAR(c1[t], 0, 1e-4);
    }
  }
}

TEST(SeasonalApplication, PolynomialProducts) {
  const std::vector<double> y = Series(30, 4, 99);
  // With the unit polynomial A is the identity.
  SeasVector one;
  one[0] = 1;
  LongVector v = ToLong(y);
  SPrimeY2(0, 29, one, v);
  SY2(0, 29, one, v);
  for (int t = 0; t < 30; ++t) EXPECT_EQ(v[t], y[t]);
  // Span 3: F F' bends the first point to y[0] / 4 + y[1] / 4 and the last likewise.
  FilterRecord f = Params(Code(Quarterly), 0.8, 0.5, 0, 3);
  SeasVector fir;
  LongInt Q = 0;
  GetBinomialWeights(f, fir, Q);
  ASSERT_EQ(Q, 1);
  v = ToLong(y);
  SPrimeY2(Q, 29, fir, v);
  SY2(Q, 29, fir, v);
  EXPECT_NEAR(v[0], y[0] / 4 + y[1] / 4, 1e-14);
  EXPECT_NEAR(v[29], y[28] / 4 + y[29] / 4, 1e-14);
  EXPECT_NEAR(v[10], y[9] / 4 + y[10] / 2 + y[11] / 4, 1e-14);
}

// The passes compute on the vectors they are given and leave the rest of the state alone:
// the seasonal step records what they made.
TEST(SeasonalApplication, ThePassesLeaveTheStateAlone) {
  for (Kind kind : {kSingle, kSmoothing, kDouble, kTriple}) {
    SCOPED_TRACE(Name({kind, 12, 60, 0, 0}));
    Bench b;
    const Design d = Make({kind, Code(Monthly), 60, 0.8, 0.5});
    const WorkbenchState before = b.wb;
    LongVector season = ToLong(Series(60, 12)), adjusted = season;
    ASSERT_TRUE(Apply(b.wb, d, kind, Code(Monthly), 60, season, adjusted).ok());
    EXPECT_TRUE(b.wb == before);
  }
}

// A series no longer than the degree of a pass, too long for the arrays, or of another
// period is refused, and neither the vectors nor the flags move.
TEST(SeasonalApplication, RefusesWhatItCannotFilter) {
  struct Row {
    Kind kind;
    LongInt S, T;
  };
  const Row rows[] = {{kSingle, 4, 3},    {kSingle, 12, 11},  {kSingle, 12, 0},
                      {kDouble, 4, 4},    {kDouble, 12, 12},  {kTriple, 12, 12},
                      {kTriple, 4, 522},  {kSmoothing, 4, 3}, {kSingle, 6, 60}};
  for (const Row& r : rows) {
    SCOPED_TRACE(Name({r.kind, r.S, r.T, 0, 0}));
    Bench b;
    const Design d = Make({r.kind, r.S == 4 ? 4 : 12, 60, 0.8, 0.5});
    b.wb.WeHaveSeasonalComponent = false;
    b.wb.WeHaveACycle = false;
    b.wb.WeHaveSeasonallyAdjustedData = true;
    LongVector season = ToLong(Series(521, 12)), adjusted = season;
    const LongVector before = season;
    const Status s = Apply(b.wb, d, r.kind, r.S, r.T, season, adjusted);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.Refusal().empty());
    EXPECT_EQ(season, before);
    EXPECT_EQ(adjusted, before);
    EXPECT_FALSE(b.wb.WeHaveSeasonalComponent);
    EXPECT_FALSE(b.wb.WeHaveACycle);
    EXPECT_TRUE(b.wb.WeHaveSeasonallyAdjustedData);
  }
  // The smoothing span adds its own degree: span 23 needs more than 11 points.
  Bench b;
  {
    // A filter applied without its design would divide by zero pivots.
    const Design none;
    LongVector season = ToLong(Series(60, 12)), adjusted = season;
    const LongVector before = season;
    EXPECT_FALSE(
        ApplySingleSeasonalFilter(12, 60, none.Phi, none.SigmaVec, season, adjusted).ok());
    EXPECT_EQ(season, before);
    EXPECT_EQ(adjusted, before);
    EXPECT_FALSE(b.wb.WeHaveSeasonalComponent);
  }
  const Design d = Smoothing(Params(Code(Quarterly), 0.8, 0.5, 0, 23));
  LongVector season = ToLong(Series(11, 4)), adjusted = season;
  EXPECT_FALSE(ApplySmoothingFilter(4, 11, 11, d.Phi, d.SigmaVec, d.FirVec, season, adjusted)
                   .ok());
  EXPECT_TRUE(ApplySmoothingFilter(4, 11, 12, d.Phi, d.SigmaVec, d.FirVec, season, adjusted)
                  .ok());
}

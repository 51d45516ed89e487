// The Fourier analysis, the periodogram and the syntheses against 50-digit references
// (tests/data/fourier_reference.py), at short and long, odd and even, prime and composite
// lengths, both through the transform (a set of FourierPlans) and by the direct sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/databox.h"
#include "core/fourierplans.h"
#include "prep/fourier.h"

using namespace sa::core;
using namespace sa::prep;

namespace {

// Every result within this much of the largest of its kind (coefficient, ordinate, point).
constexpr double kRelTol = 1e-13;

struct Case {
  LongInt T = 0, lo = 0, hi = 0;
  std::vector<double> x, full, band, a, b, p;
};

std::vector<Case> ReadCases() {
  std::ifstream in(WB_TEST_DATA "/fourier_reference.txt");
  std::vector<Case> cases;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream heading(line);
    std::string word;
    Case c;
    heading >> word >> c.T >> c.lo >> c.hi;
    if (word != "length") break;
    for (LongInt t = 0; t < c.T && std::getline(in, line); ++t) {
      std::istringstream row(line);
      double x, full, band;
      row >> x >> full >> band;
      c.x.push_back(x), c.full.push_back(full), c.band.push_back(band);
    }
    for (LongInt j = 0; j <= c.T / 2 && std::getline(in, line); ++j) {
      std::istringstream row(line);
      double a, b, p;
      row >> a >> b >> p;
      c.a.push_back(a), c.b.push_back(b), c.p.push_back(p);
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = ReadCases();
  return cases;
}

double Largest(const std::vector<double>& v, const std::vector<double>& w = {}) {
  double m = 0;
  for (double e : v) m = std::max(m, std::fabs(e));
  for (double e : w) m = std::max(m, std::fabs(e));
  return m;
}

struct Series {
  LongVector x;
  RBox box;
  explicit Series(const Case& c) {
    for (LongInt t = 0; t < c.T; ++t) x[t] = c.x[t];
    box.NoPunct = c.T;
    MakeDataBox(box, x);
  }
};

// The routines through a set of plans when one is given, by the direct sums otherwise.
struct Routines {
  FourierPlans* plans;
  Status Analyse(RBox& box, LongVector& x, FourierVec& a, FourierVec& b) const {
    return plans ? SlowFourier(*plans, box, x, a, b) : SlowFourier(box, x, a, b);
  }
  Status Synthesise(RBox& box, LongVector& x, FourierVec& a, FourierVec& b) const {
    return plans ? FourierSynthesis(*plans, box, x, a, b) : FourierSynthesis(box, x, a, b);
  }
  Status Band(RBox& box, LongVector& x, LongInt lo, LongInt hi, FourierVec& a,
              FourierVec& b) const {
    const Real inc = 2 * std::numbers::pi / box.NoPunct;
    return plans ? BandpassCoefficients(*plans, box, x, inc, lo, hi, a, b)
                 : BandpassCoefficients(box, x, inc, lo, hi, a, b);
  }
  Status BandSynthesis(RBox& box, LongVector& x, LongInt lo, LongInt hi, FourierVec& a,
                       FourierVec& b) const {
    const Real inc = 2 * std::numbers::pi / box.NoPunct;
    return plans ? BandpassSynthesis(*plans, box, x, inc, lo, hi, a, b)
                 : BandpassSynthesis(box, x, inc, lo, hi, a, b);
  }
};

class FourierReference : public testing::TestWithParam<bool> {
 protected:
  FourierPlans plans_;
  Routines routines_{GetParam() ? &plans_ : nullptr};
};

}  // namespace

TEST_P(FourierReference, EveryResultAtEveryLengthAgreesWithFiftyDigits) {
  ASSERT_EQ(Cases().size(), 24u) << "the reference file is incomplete";
  for (const Case& c : Cases()) {
    SCOPED_TRACE(testing::Message() << "T " << c.T);
    const LongInt T = c.T, N = T / 2;
    const double coefficientScale = Largest(c.a, c.b);

    Series s(c);
    FourierVec alpha, beta;
    ASSERT_TRUE(routines_.Analyse(s.box, s.x, alpha, beta).ok());
    for (LongInt j = 0; j <= N; ++j) {
      ASSERT_NEAR(alpha[j], c.a[j], kRelTol * coefficientScale) << j;
      ASSERT_NEAR(beta[j], c.b[j], kRelTol * coefficientScale) << j;
    }

    RBox spectraBox;
    LongVector spectra;
    ASSERT_TRUE(MakeThePeriodogram(s.box, spectraBox, spectra, alpha, beta).ok());
    const double ordinateScale = Largest(c.p);
    for (LongInt j = 0; j <= N; ++j) ASSERT_NEAR(spectra[j], c.p[j], kRelTol * ordinateScale) << j;

    // The syntheses start from the reference coefficients as doubles.
    FourierVec a, b;
    for (LongInt j = 0; j <= N; ++j) a[j] = c.a[j], b[j] = c.b[j];
    LongVector y;
    RBox ybox = s.box;
    ASSERT_TRUE(routines_.Synthesise(ybox, y, a, b).ok());
    for (LongInt t = 0; t < T; ++t) ASSERT_NEAR(y[t], c.full[t], kRelTol * Largest(c.full)) << t;

    // A band: its coefficients, with those below it cleared, and its synthesis.
    FourierVec ba, bb;
    ba.Fill(99), bb.Fill(99);
    ASSERT_TRUE(routines_.Band(s.box, s.x, c.lo, c.hi, ba, bb).ok());
    for (LongInt j = 0; j <= c.hi; ++j) {
      ASSERT_NEAR(ba[j], j < c.lo ? 0 : c.a[j], kRelTol * coefficientScale) << j;
      ASSERT_NEAR(bb[j], j < c.lo ? 0 : c.b[j], kRelTol * coefficientScale) << j;
    }
    LongVector z;
    RBox zbox = s.box;
    ASSERT_TRUE(routines_.BandSynthesis(zbox, z, c.lo, c.hi, a, b).ok());
    for (LongInt t = 0; t < T; ++t) ASSERT_NEAR(z[t], c.band[t], kRelTol * Largest(c.band)) << t;
  }
}

// Ordinates above T div 2 are the mirror images of those below, and a band that reaches
// past T is read modulo T, as the sums themselves are periodic.
TEST_P(FourierReference, OrdinatesPastTheNyquistFrequencyAreAliases) {
  for (LongInt T : {7, 8}) {
    SCOPED_TRACE(T);
    const Case& c = Cases()[static_cast<size_t>(T - 1)];
    Series s(c);
    FourierVec ba, bb;
    ASSERT_TRUE(routines_.Band(s.box, s.x, 0, 2 * T + 1, ba, bb).ok());
    const double scale = kRelTol * Largest(c.a, c.b);
    for (LongInt j = 1; j <= 2 * T + 1; ++j) {
      const LongInt k = j % T, mirror = 2 * k <= T ? k : T - k;
      const double sign = 2 * k <= T ? 1 : -1;
      // Away from the top of the band, the mean and the Nyquist term take the factor 2.
      const double pair = (k == 0 || 2 * k == T) ? 2 : 1;
      ASSERT_NEAR(ba[j], pair * c.a[mirror], 2 * scale) << j;
      ASSERT_NEAR(bb[j], sign * c.b[mirror], scale) << j;
    }
  }
}

// A series without variation has a periodogram of exact zeros.
TEST_P(FourierReference, ASeriesWithoutVariationHasAFlatPeriodogram) {
  for (LongInt T : {5, 48, 203, 509, 521}) {
    for (Real level : {100.0, -2.5e-3, 1e6}) {
      SCOPED_TRACE(testing::Message() << "T " << T << " level " << level);
      LongVector x;
      for (LongInt t = 0; t < T; ++t) x[t] = level;
      RBox box;
      box.NoPunct = T;
      MakeDataBox(box, x);
      FourierVec alpha, beta;
      ASSERT_TRUE(routines_.Analyse(box, x, alpha, beta).ok());
      EXPECT_NEAR(alpha[0], level, kRelTol * std::fabs(level));
      RBox spectraBox;
      LongVector spectra;
      ASSERT_TRUE(MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok());
      EXPECT_EQ(spectraBox.YMax, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Both, FourierReference, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Transform" : "DirectSums";
                         });

// Jobs on several threads, each with its own plans made at the same time, get exactly the
// results of one job alone.
TEST(FourierPlans, ParallelJobsGetTheResultsOfOneJob) {
  auto run = [](FourierPlans& plans, std::vector<double>& out) {
    for (const Case& c : Cases()) {
      Series s(c);
      FourierVec a, b;
      if (!SlowFourier(plans, s.box, s.x, a, b).ok()) out.push_back(-1);
      for (LongInt j = 0; j <= c.T / 2; ++j) out.push_back(a[j]), out.push_back(b[j]);
      LongVector y;
      RBox ybox = s.box;
      if (!FourierSynthesis(plans, ybox, y, a, b).ok()) out.push_back(-1);
      for (LongInt t = 0; t < c.T; ++t) out.push_back(y[t]);
    }
  };
  FourierPlans alone;
  std::vector<double> expected;
  run(alone, expected);
  constexpr int Jobs = 4;
  std::vector<std::vector<double>> results(Jobs);
  std::vector<std::thread> threads;
  for (int k = 0; k < Jobs; ++k)
    threads.emplace_back([&run, &results, k] {
      FourierPlans plans;
      run(plans, results[static_cast<size_t>(k)]);
    });
  for (std::thread& t : threads) t.join();
  for (int k = 0; k < Jobs; ++k) EXPECT_EQ(results[static_cast<size_t>(k)], expected) << k;
}

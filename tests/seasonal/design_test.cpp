// Filter designs and their gains.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "seasonal/design.h"
#include "support/scripted_host.h"
#include "tests/seasonal/filters.h"

using namespace sa::seasonal;

using namespace seastest;

namespace {

constexpr double kDeg = 3.141592653589793 / 180;

Real Gain(const Design& d, Real omega) {
  const LongInt S = Code(d.FilterSpec.Seasonality);
  switch (d.FilterSpec.FilterType) {
    case SingleFilter: return SeasResponse(d.Phi, d.Theta, S, omega);
    case TaperFunction: return BinomialGain(d.FilterSpec, omega);
    case TaperedFilter: return TrendCycleResponse(d.FilterSpec, d.Phi, d.Theta, S, omega);
    case DoubleFilter: return DualSeaResponse(d.Phi1, d.Phi2, d.Theta1, d.Theta2, S, omega);
    default:
      return TripleSeaResponse(d.Phi, d.Phi1, d.Phi2, d.Theta, d.Theta1, d.Theta2, S, omega);
  }
}

// The gain curve the way the plot asks for it, on a frame of the given width.
LongVector Curve(const Design& d, LongInt width, RBox* box = nullptr) {
  LongVector v;
  RBox b;
  EXPECT_TRUE(GetFilterGainVector(d.FilterSpec, width, v, box ? *box : b, d.Phi, d.Theta, d.Phi1,
                                  d.Theta1, d.Phi2, d.Theta2)
                  .ok());
  return v;
}

// Every design with the frequencies (degrees) where its gain must vanish.
struct Named {
  std::string name;
  Design design;
  std::vector<double> zeros;
};

std::vector<double> Seasonal(LongInt S) {
  std::vector<double> z;
  for (LongInt k = 1; k <= S / 2; ++k) z.push_back(360.0 * k / S);
  return z;
}

std::vector<Named> Designs(Real rho, Real lambda) {
  std::vector<Named> out;
  for (LongInt S : {Code(Quarterly), Code(Monthly)}) {
    const std::string p = S == Code(Quarterly) ? "quarterly " : "monthly ";
    out.push_back({p + "basic", Basic(Params(S, rho, lambda)), Seasonal(S)});
    std::vector<double> tapered = Seasonal(S);
    out.push_back({p + "smoothed", Smoothing(Params(S, rho, lambda, 0, 9)), tapered});
    for (Real zeta : {0.0, 3.0}) {
      std::vector<double> z;
      for (double w : Seasonal(S)) {
        if (w < 180) z.push_back(w - zeta);
        z.push_back(w + zeta - (w == 180 ? 2 * zeta : 0));
      }
      out.push_back(
          {p + "two-pass " + std::to_string(zeta), TwoPass(Params(S, rho, lambda, zeta)), z});
    }
    const std::vector<Real> sup = S == Code(Monthly) ? std::vector<Real>{2, 5, 0, 7, 3, 6}
                                               : std::vector<Real>{5, 2};
    const std::vector<Real> sub = S == Code(Monthly) ? std::vector<Real>{-4, 0, -6, -1, -7, -3}
                                               : std::vector<Real>{-3, -6};
    std::vector<double> z = Seasonal(S);
    for (std::size_t k = 0; k + 1 < sup.size(); ++k) {
      z.push_back(z[k] + sup[k]);
      z.push_back(z[k] + sub[k]);
    }
    z.push_back(180 + sub.back());
    out.push_back({p + "triple", Triple(Params(S, rho, lambda), sup, sub), z});
    out.push_back(
        {p + "triple, no offsets",
         Triple(Params(S, rho, lambda), std::vector<Real>(S / 2, 0), std::vector<Real>(S / 2, 0)),
         Seasonal(S)});
  }
  return out;
}

}  // namespace

TEST(SeasonalDesign, Polynomials) {
  // (1 + 2z)(3 + z + z^2) in place, and the Laurent square of 1 + 2z + 3z^2.
  SeasVector a, b;
  a[0] = 1, a[1] = 2;
  b[0] = 3, b[1] = 1, b[2] = 1;
  Convolution(a, b, 1, 2);
  const long double product[] = {3, 7, 3, 2};
  for (int j = 0; j < 4; ++j) EXPECT_EQ(b[j], product[j]);
  SeasVector mu, g;
  mu[0] = 1, mu[1] = 2, mu[2] = 3;
  Laurent(mu, g, 2);
  EXPECT_EQ(g[0], 14);
  EXPECT_EQ(g[1], 8);
  EXPECT_EQ(g[2], 3);
}

TEST(SeasonalDesign, BasicFilterCoefficients) {
  for (LongInt S : {Code(Quarterly), Code(Monthly)}) {
    const Design d = Basic(Params(S, 0.8, 0.5));
    for (LongInt i = 0; i < S; ++i) EXPECT_EQ(d.Theta[i], S - i);
    EXPECT_EQ(d.Phi[S], 0);  // degree S - 1 only
    EXPECT_NEAR(static_cast<double>(d.RhoVec[S - 1]), std::pow(0.8, S - 1), 1e-15);
  }
  // rho = 0: the pole polynomial is 1, so Phi is Theta plus lambda in its first
  // coefficient, scaled to keep the gain at zero frequency at one.
  const Design d = Basic(Params(Code(Monthly), 0, 0.5));
  const long double factor = 144.0L / 144.5L;
  EXPECT_NEAR(static_cast<double>(d.Phi[0]), static_cast<double>(factor * 12.5L), 1e-15);
  for (LongInt i = 1; i < 12; ++i)
    EXPECT_NEAR(static_cast<double>(d.Phi[i]), static_cast<double>(factor * (12 - i)), 1e-15);
  // lambda = 0: Phi is Theta.
  const Design e = Basic(Params(Code(Quarterly), 0.8, 0));
  for (LongInt i = 0; i < 4; ++i) EXPECT_EQ(e.Phi[i], e.Theta[i]);
}

TEST(SeasonalDesign, OffsetZeroPolynomials) {
  Design d = TwoPass(Params(Code(Quarterly), 0.8, 0.5, 0));
  const double first[] = {1, 0, 1}, second[] = {1, 2, 2, 2, 1};
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(static_cast<double>(d.SigmaVec1[j]), first[j], 1e-15);
  for (int j = 0; j < 5; ++j) EXPECT_NEAR(static_cast<double>(d.SigmaVec2[j]), second[j], 1e-15);
  EXPECT_EQ(d.FilterSpec.FilterType, DoubleFilter);
  EXPECT_EQ(d.FilterSpec.SPlus, 4);  // the degree of the second pass

  // Monthly: degrees 10 and 12, palindromic, with the poles on the same angles.
  d = TwoPass(Params(Code(Monthly), 0.8, 0.5, 3));
  EXPECT_NEAR(static_cast<double>(d.SigmaVec1[10]), 1, 1e-14);
  EXPECT_NEAR(static_cast<double>(d.SigmaVec2[12]), 1, 1e-14);
  for (int j = 0; j <= 12; ++j)
    EXPECT_NEAR(static_cast<double>(d.SigmaVec2[j] - d.SigmaVec2[12 - j]), 0, 1e-13);
  EXPECT_NEAR(static_cast<double>(d.RhoVec[12]), std::pow(0.8, 12), 1e-15);
  EXPECT_EQ(d.FilterSpec.SPlus, 12);

  const Design tr = Triple(Params(Code(Monthly), 0.8, 0.5), {1, 2, 3, 4, 5, 6}, {-1, -2, -3, -4, -5, -6});
  EXPECT_EQ(tr.FilterSpec.FilterType, TripleFilter);
  for (LongInt i = 0; i < 12; ++i) EXPECT_EQ(tr.Theta[i], 12 - i);
}

TEST(SeasonalDesign, BinomialWeights) {
  const Design d = Smoothing(Params(Code(Quarterly), 0.8, 0.5, 0, 5));
  LongInt Q = 0;
  SeasVector fir;
  GetBinomialWeights(d.FilterSpec, fir, Q);
  EXPECT_EQ(Q, 2);
  const double weights[] = {0.25, 0.5, 0.25};
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(static_cast<double>(d.FirVec[j]), weights[j], 1e-15);
  EXPECT_NEAR(BinomialGain(d.FilterSpec, 3.141592653589793 / 2), 0.25, 1e-15);
  // Span 23: C(11, j) / 2^11.
  const Design e = Smoothing(Params(Code(Monthly), 0.8, 0.5, 0, 23));
  EXPECT_NEAR(static_cast<double>(e.FirVec[5]), 462.0 / 2048, 1e-15);
  EXPECT_EQ(e.FirVec[12], 0);
}

// Every design: zero gain at its notches, one at frequency zero, finite everywhere.
TEST(SeasonalGain, NotchesAndZeroFrequency) {
  for (const Named& n : Designs(0.8, 0.5)) {
    SCOPED_TRACE(n.name);
    EXPECT_NEAR(Gain(n.design, 0), 1, 1e-14);
    for (double z : n.zeros) EXPECT_NEAR(Gain(n.design, z * kDeg), 0, 1e-12) << z;
    const LongVector v = Curve(n.design, 510);
    for (int i = 0; i <= 510; ++i) ASSERT_TRUE(std::isfinite(v[i])) << i;
  }
  // With an offset of 3 degrees the seasonal frequencies themselves leak a little.
  const Design d = TwoPass(Params(Code(Monthly), 0.8, 0.5, 3));
  for (double w : Seasonal(Code(Monthly))) EXPECT_GT(Gain(d, w * kDeg), 1e-4) << w;
  // The binomial gain alone: one at zero, nothing at pi.
  Design t = Smoothing(Params(Code(Monthly), 0.8, 0.5, 0, 7));
  t.FilterSpec.FilterType = TaperFunction;
  EXPECT_EQ(Gain(t, 0), 1);
  EXPECT_EQ(Gain(t, 3.141592653589793), 0);
}

// lambda = 0 or rho = 1 turns every notch into 0/0. On grids that land on the notches (a
// degree apart, and pi/510 apart) the gain takes its limit there, which is 1.
TEST(SeasonalGain, VanishingRatioTakesItsLimit) {
  for (const auto& [rho, lambda] : {std::pair{0.8, 0.0}, std::pair{1.0, 0.5}, std::pair{1.0, 0.0}}) {
    for (Named& n : Designs(rho, lambda)) {
      SCOPED_TRACE(n.name + " rho " + std::to_string(rho) + " lambda " + std::to_string(lambda));
      // The smoothed design keeps the cut of its binomial part.
      const bool tapered = n.design.FilterSpec.FilterType == TaperedFilter;
      auto limit = [&](Real omega) { return tapered ? BinomialGain(n.design.FilterSpec, omega) : 1.0; };
      for (LongInt width : {180, 360, 510}) {
        const LongVector v = Curve(n.design, width);
        Real omega = 0;
        for (int i = 0; i <= width; ++i, omega += 3.141592653589793 / width)
          ASSERT_NEAR(v[i], limit(omega), 1e-9) << "width " << width << " i " << i;
      }
      for (double z : n.zeros) EXPECT_NEAR(Gain(n.design, z * kDeg), limit(z * kDeg), 1e-9) << z;
    }
  }
  // Notches so narrow or deep that their denominators are nearly lost in rounding are still
  // notches, and no gain dips below zero.
  for (const auto& [rho, lambda] : {std::pair{0.99999, 1e-6}, std::pair{0.0, 1e-12},
                                    std::pair{0.5, 1e-9}}) {
    for (Named& n : Designs(rho, lambda)) {
      SCOPED_TRACE(n.name + " rho " + std::to_string(rho) + " lambda " + std::to_string(lambda));
      for (double z : n.zeros) EXPECT_NEAR(Gain(n.design, z * kDeg), 0, 1e-9) << z;
      RBox box;
      Curve(n.design, 510, &box);
      EXPECT_EQ(box.YMin, 0);
    }
  }
  // A deep but genuine notch is not mistaken for a vanishing pair.
  const Design d = Basic(Params(Code(Monthly), 0.99999, 1e-4));
  for (double w : Seasonal(Code(Monthly))) EXPECT_LT(std::fabs(Gain(d, w * kDeg)), 1e-4) << w;
  EXPECT_NEAR(Gain(d, 0), 1, 1e-12);
  EXPECT_GT(Gain(d, 15 * kDeg), 0.99);
}

TEST(SeasonalGain, CurveOnTheFrame) {
  const Design d = Basic(Params(Code(Monthly), 0.8, 0.5));
  RBox box;
  box.YMean = 42;
  LongVector v = Curve(d, 510, &box);
  EXPECT_EQ(box.NoPunct, 510);
  EXPECT_EQ(box.XMax, 3.141592653589793);
  EXPECT_EQ(box.XRB, box.XMax);
  EXPECT_EQ(box.XMin, 0);
  EXPECT_EQ(box.YMean, 42);  // fields outside the ranges stay
  double top = 0;
  Real omega = 0;
  for (int i = 0; i <= 510; ++i) {
    EXPECT_NEAR(v[i], SeasResponse(d.Phi, d.Theta, 12, omega), 1e-15) << i;
    top = std::max(top, v[i]);
    omega += 3.141592653589793 / 510;
  }
  EXPECT_EQ(v[511], 0);  // BoxWdt + 1 values only
  EXPECT_EQ(box.YMax, top);
  EXPECT_EQ(box.YUB, top);
  EXPECT_LE(box.YMin, 0);  // the range always takes in zero
  EXPECT_NEAR(v[85], 0, 1e-12);  // pi/6 lies on this grid
  EXPECT_NEAR(v[510], 0, 1e-12);

  // Frames with no room, and kinds of filter that have no gain here, are refused.
  RBox untouched;
  for (auto [width, type] : {std::pair{0, SingleFilter}, std::pair{-10, SingleFilter},
                             std::pair{600, SingleFilter}, std::pair{100, Lowpass}}) {
    FilterRecord f = d.FilterSpec;
    f.FilterType = type;
    LongVector w = v;
    RBox wb = untouched;
    const Status s =
        GetFilterGainVector(f, width, w, wb, d.Phi, d.Theta, d.Phi1, d.Theta1, d.Phi2, d.Theta2);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(w, v);
    EXPECT_EQ(wb.NoPunct, 0);
  }
}

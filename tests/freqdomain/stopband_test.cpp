/*
 * Checks the seasonal stop-band filter: how MakeCleftArray and the band conversions place each
 * harmonic's edges MA .. MD from the widths LT, LS, US and UT, what gain each transition profile's
 * evaluator gives, how the response builders fill the spectra frame, and how
 * ScaleTheFourierOrdinates multiplies Fourier coefficients by those gains. The transition
 * evaluators write an ordinate only inside their band, so the helpers seed it with Untouched.
 * Build and Scale pass a Workbench's filter, bands and StopBandGains cache in one fixed order. The
 * cache test checks that a setting changed between two calls gives what a fresh workbench gives.
 */
#include "freqdomain/stopband.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/legends.h"
#include "support/scripted_host.h"

using namespace sa::freqdomain;
using namespace sa::core;

namespace {

constexpr Real Pi = std::numbers::pi;
constexpr Real Untouched = -7;  // an ordinate an evaluator must leave as it is

// Unless given, the power is 3 and the truncation 0.5.
FilterRecord Filter(TransitionProfile profile, Frequency seasonality, LongInt n = 3, Real q = 0.5) {
  FilterRecord f;
  f.Profile = profile;
  f.Seasonality = seasonality;
  f.NPower = n;
  f.TruncParam = q;
  return f;
}

void SetWidths(CleftParams& c, LongInt lt, LongInt ls, LongInt us, LongInt ut) {
  c.LT = lt;
  c.LS = ls;
  c.US = us;
  c.UT = ut;
}

using EvaluatorFn = void (*)(LongInt, const CleftArray&, const FilterRecord&, Real, Real&);

// J picks the harmonic whose band is evaluated, the first by default.
Real Evaluate(EvaluatorFn f, const CleftArray& cleft, const FilterRecord& filter, Real d,
              LongInt J = 1) {
  Real ordinate = Untouched;
  f(J, cleft, filter, d, ordinate);
  return ordinate;
}

using Builder = void (*)(bool, CleftArray&, CleftArray&, const FilterRecord&, LongInt, RBox&,
                         LongVector&, StopBandGainCache&);

// The gain curve of the Workbench's filter and bands on a frame of the given width, with its
// gain cache.
void Build(Builder build, Workbench& wb, LongInt width) {
  // MonthStopVisit goes first. The monthly builder uses it to decide whether to load default
  // widths, as the MonthlyDefaultsOnlyBeforeTheBandPageWasSeen test shows.
  build(wb.MonthStopVisit, wb.SeaCleft, wb.SeaFreq, wb.FilterSpec, width, wb.SpectraBox,
        wb.SpectraVec, wb.StopBandGains);
}

void Scale(Workbench& wb, const RBox& residues, FourierVec& alpha, FourierVec& beta) {
  ScaleTheFourierOrdinates(wb.SeaFreq, wb.FilterSpec, residues, alpha, beta, wb.StopBandGains);
}

TEST(CleftArray, DefaultWidthsAndEdgesForEveryProfileAndSeasonality) {
  struct Case {
    TransitionProfile profile;
    Frequency seasonality;
    LongInt lt, ls, us, ut;
  };
  // The edges come from the widths around the harmonic h: MA = h − LS − LT, MB = h − LS, MC = h +
  // US and MD = h + US + UT. For example, the monthly sigmoid's first band at 30 degrees runs 16,
  // 28, 32, 44.
  const Case cases[] = {
      {NoTransition, Monthly, 0, 3, 3, 0},    {Sigmoid, Monthly, 12, 2, 2, 12},
      {UpperHalfCosine, Monthly, 12, 3, 3, 12}, {LowerHalfCosine, Monthly, 6, 2, 2, 6},
      {NoTransition, Quarterly, 0, 3, 3, 0},     {Sigmoid, Quarterly, 15, 3, 3, 15},
      {UpperHalfCosine, Quarterly, 17, 3, 3, 17}, {LowerHalfCosine, Quarterly, 7, 3, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "profile " << Code(c.profile) << " seasonality "
                                      << c.seasonality);
    CleftArray cleft, freq;
    MakeCleftArray(cleft, freq, Filter(c.profile, c.seasonality));
    // A monthly filter has six harmonics 30 degrees apart, and a quarterly one two harmonics 90
    // degrees apart.
    const LongInt K = c.seasonality == Monthly ? 6 : 2;
    const Real spacing = c.seasonality == Monthly ? 30 : 90;
    for (LongInt J = 1; J <= 6; ++J) {
      if (J > K) {  // entries beyond the harmonics stay empty
        EXPECT_EQ(cleft[J].LT + cleft[J].LS + cleft[J].US + cleft[J].UT, 0);
        EXPECT_EQ(cleft[J].MD, 0);
        continue;
      }
      const Real h = J * spacing;
      EXPECT_EQ(cleft[J].LT, c.lt);
      EXPECT_EQ(cleft[J].LS, c.ls);
      EXPECT_EQ(cleft[J].US, c.us);
      EXPECT_EQ(cleft[J].UT, c.ut);
      EXPECT_EQ(cleft[J].MA, h - c.ls - c.lt);
      EXPECT_EQ(cleft[J].MB, h - c.ls);
      EXPECT_EQ(cleft[J].MC, h + c.us);
      EXPECT_EQ(cleft[J].MD, h + c.us + c.ut);
      // freq holds the same edges in radians.
      EXPECT_DOUBLE_EQ(freq[J].MA, cleft[J].MA * Pi / 180);
      EXPECT_DOUBLE_EQ(freq[J].MD, cleft[J].MD * Pi / 180);
    }
  }
}

TEST(CleftArray, UnknownProfileKeepsWidthsAndConversionsUseTheEditedOnes) {
  CleftArray cleft, freq;
  SetWidths(cleft[1], 5, 4, 1, 9);
  // InversePower loads no default widths, so the widths set by hand stay and the edges follow
  // them: 90 − 4 − 5 = 81 and 90 + 1 + 9 = 100.
  MakeCleftArray(cleft, freq, Filter(InversePower, Quarterly));
  EXPECT_EQ(cleft[1].LT, 5);
  EXPECT_EQ(cleft[1].MA, 81);
  EXPECT_EQ(cleft[1].MD, 100);

  // Monthly: harmonic 4 lies at 120 degrees; the quarterly spacing is 90.
  SetWidths(cleft[4], 1, 2, 3, 4);
  MonthlyBandConversions(cleft, freq);
  EXPECT_EQ(cleft[4].MA, 117);
  EXPECT_EQ(cleft[4].MB, 118);
  EXPECT_EQ(cleft[4].MC, 123);
  EXPECT_EQ(cleft[4].MD, 127);
  EXPECT_DOUBLE_EQ(freq[4].MC, 123 * Pi / 180);
  SetWidths(cleft[2], 0, 0, 0, 0);
  const CleftParams before = cleft[4];
  // The quarterly conversion touches only harmonics 1 and 2. Zero widths put all four edges of
  // harmonic 2 at 180.
  QuarterlyBandConversions(cleft, freq);
  EXPECT_EQ(cleft[2].MA, 180);
  EXPECT_EQ(cleft[2].MD, 180);
  EXPECT_EQ(cleft[4].MA, before.MA);  // beyond the quarterly harmonics
}

// Every profile at the four edges and in its bands: which ends are open and which closed.
TEST(Profiles, OpenAndClosedBandEnds) {
  CleftArray cleft, freq;
  SetWidths(cleft[1], 10, 5, 5, 10);  // MA 15, MB 25, MC 35, MD 45
  MonthlyBandConversions(cleft, freq);
  const FilterRecord filter = Filter(Sigmoid, Monthly, 2, 0.5);
  struct Case {
    EvaluatorFn f;
    Real d, expected;
  };
  // The sigmoid is closed at both outer edges, giving 1 at MA and MD and 0 across [MB, MC], and it
  // leaves values beyond them untouched. The cosine profiles give 1 at MA but leave MD itself
  // untouched, and the lower cosine also leaves 5, below MA, untouched.
  const Case cases[] = {
      {DoSigmoidCleft, 14.9, Untouched}, {DoSigmoidCleft, 15, 1},  {DoSigmoidCleft, 25, 0},
      {DoSigmoidCleft, 35, 0},           {DoSigmoidCleft, 45, 1},  {DoSigmoidCleft, 45.1, Untouched},
      {DoUpperCosineCleft, 15, 1},       {DoUpperCosineCleft, 25, 0},
      {DoUpperCosineCleft, 35, 0},       {DoUpperCosineCleft, 45, Untouched},
      {DoLowerCosineCleft, 15, 1},       {DoLowerCosineCleft, 25, 0},
      {DoLowerCosineCleft, 35, 0},       {DoLowerCosineCleft, 45, Untouched},
      {DoLowerCosineCleft, 5, Untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "d = " << c.d);
    EXPECT_NEAR(Evaluate(c.f, cleft, filter, c.d), c.expected, 1e-15);
  }
  Real ordinate = Untouched;
  // Unlike the transition evaluators, DoNoTransitionCleft writes outside the band too: 1 at 14,
  // below MA, and 0 at 25, inside the stop band.
  DoNoTransitionCleft(1, cleft, 14, ordinate);
  EXPECT_EQ(ordinate, 1);
  DoNoTransitionCleft(1, cleft, 25, ordinate);
  EXPECT_EQ(ordinate, 0);
  // The radian copy gives the same gains at the same frequencies.
  for (Real d : {17.0, 22.5, 38.0, 44.0})
    EXPECT_NEAR(Evaluate(DoUpperCosineCleft, freq, filter, d * Pi / 180),
                Evaluate(DoUpperCosineCleft, cleft, filter, d), 1e-12);
}

TEST(Profiles, QuarterlySigmoidDefaults) {
  CleftArray cleft, freq;
  const FilterRecord filter = Filter(Sigmoid, Quarterly, 3);
  MakeCleftArray(cleft, freq, filter);
  EXPECT_EQ(cleft[1].MA, 72);
  EXPECT_EQ(cleft[1].MB, 87);
  EXPECT_EQ(cleft[1].MC, 93);
  EXPECT_EQ(cleft[1].MD, 108);
  // Each transition is 15 degrees wide, so its midpoint, 79.5 or 100.5, gives 0.5.
  const std::pair<Real, Real> points[] = {{72, 1},   {79.5, 0.5}, {87, 0}, {90, 0},
                                          {93, 0},   {100.5, 0.5}, {108, 1}};
  for (auto [d, g] : points) EXPECT_NEAR(Evaluate(DoSigmoidCleft, cleft, filter, d), g, 1e-15) << d;
  // The two halves are point-symmetric about the middle of each transition band.
  for (Real x : {0.5, 2.0, 4.25, 7.0}) {
    EXPECT_NEAR(Evaluate(DoSigmoidCleft, cleft, filter, 72 + x) +
                    Evaluate(DoSigmoidCleft, cleft, filter, 87 - x), 1, 1e-14);
    EXPECT_NEAR(Evaluate(DoSigmoidCleft, cleft, filter, 108 - x) +
                    Evaluate(DoSigmoidCleft, cleft, filter, 93 + x), 1, 1e-14);
  }
  // A larger power flattens the curve near the outer edge.
  EXPECT_GT(Evaluate(DoSigmoidCleft, cleft, Filter(Sigmoid, Quarterly, 6), 75),
            Evaluate(DoSigmoidCleft, cleft, Filter(Sigmoid, Quarterly, 1), 75));
}

TEST(Profiles, CosineShapes) {
  CleftArray cleft, freq;
  SetWidths(cleft[1], 12, 3, 3, 12);  // MA 15, MB 27, MC 33, MD 45
  MonthlyBandConversions(cleft, freq);
  const FilterRecord whole = Filter(UpperHalfCosine, Monthly, 1, 1.0);
  // With power 1 and truncation 1 the upper cosine is cos((d − MA) / LT · π/2). Then 60 − d
  // reflects d about the harmonic at 30 into the upper transition, where the gain must match.
  for (Real d = 16.5; d < 27; d += 1.5) {
    EXPECT_NEAR(Evaluate(DoUpperCosineCleft, cleft, whole, d), std::cos((d - 15) / 12 * Pi / 2),
                1e-15);
    EXPECT_NEAR(Evaluate(DoUpperCosineCleft, cleft, whole, 60 - d),
                std::cos((d - 15) / 12 * Pi / 2), 1e-15);
  }
  // At 21, halfway through the 12-degree transition from 15, the lower cosine gives 1 − cos(π/4).
  EXPECT_NEAR(Evaluate(DoLowerCosineCleft, cleft, whole, 21), 1 - std::cos(Pi / 4), 1e-15);
  EXPECT_NEAR(Evaluate(DoLowerCosineCleft, cleft, whole, 39), 1 - std::cos(Pi / 4), 1e-15);
  // Truncated and powered: rescaled so that the band still spans 0 .. 1.
  const FilterRecord cut = Filter(UpperHalfCosine, Monthly, 2, 0.5);
  // Truncation scales the position in the band. At 21, six of twelve degrees in, x = 0.5 × 0.5 =
  // 0.25, and power 2 makes it 0.0625. R is the cosine where the scaled position ends, at 0.5
  // squared = 0.25. Subtracting R and dividing by 1 − R stretches the result back over 0 .. 1.
  const Real R = std::cos(0.25 * Pi / 2);
  const Real x = 6.0 / 12 * 0.5;
  EXPECT_NEAR(Evaluate(DoUpperCosineCleft, cleft, cut, 21), (std::cos(x * x * Pi / 2) - R) / (1 - R),
              1e-14);
  EXPECT_NEAR(Evaluate(DoLowerCosineCleft, cleft, cut, 21), (1 - std::cos(x * x * Pi / 2)) / (1 - R),
              1e-14);
}

TEST(Profiles, ZeroWidthTransitionKeepsGainOneUpToTheStopBand) {
  CleftArray cleft, freq;
  // With both transition widths 0, MA = MB = 27 and MC = MD = 33.
  SetWidths(cleft[1], 0, 3, 3, 0);
  MonthlyBandConversions(cleft, freq);
  for (EvaluatorFn f : {DoSigmoidCleft, DoUpperCosineCleft, DoLowerCosineCleft}) {
    const FilterRecord filter = Filter(Sigmoid, Monthly, 3, 0.5);
    EXPECT_EQ(Evaluate(f, cleft, filter, 26.999), Untouched);
    EXPECT_EQ(Evaluate(f, cleft, filter, 27), 0);
    EXPECT_EQ(Evaluate(f, cleft, filter, 33), 0);
    EXPECT_EQ(Evaluate(f, cleft, filter, 33.001), Untouched);
  }
}

TEST(GainCurve, MonthlyWithoutTransitions) {
  Bench b;
  b.wb.FilterSpec = Filter(NoTransition, Monthly);
  // On a 360-point frame index i lies at i/2 degrees. Stop bands span ±3 degrees around each
  // harmonic, and the one at 180 reaches down to 177.
  Build(NoTransitionsResponse, b.wb, 360);
  for (LongInt i = 0; i <= 360; ++i) {
    const Real d = i / 2.0;
    bool stopped = d >= 177;
    for (Real h : {30, 60, 90, 120, 150}) stopped = stopped || (d >= h - 3 && d <= h + 3);
    EXPECT_EQ(b.wb.SpectraVec[i], stopped ? 0 : 1) << d;
  }
  EXPECT_EQ(b.wb.SpectraBox.NoPunct, 360);
  EXPECT_EQ(b.wb.SpectraBox.YMax, 1);
  EXPECT_EQ(b.wb.SpectraBox.YMin, 0);
  EXPECT_EQ(SeasFreqFiltGain(b.wb.FilterSpec),
            "The response function of a Monthly frequency-domain seasonal adjustment filter "
            "without transition bands.");
}

TEST(GainCurve, MonthlyDefaultsOnlyBeforeTheBandPageWasSeen) {
  for (bool visited : {false, true}) {
    Bench b;
    b.wb.FilterSpec = Filter(Sigmoid, Monthly);
    SetWidths(b.wb.SeaCleft[1], 0, 10, 16, 0);  // the user's widths: stop band 20 .. 46
    MonthlyBandConversions(b.wb.SeaCleft, b.wb.SeaFreq);
    b.wb.MonthStopVisit = visited;
    // When MonthStopVisit is false the builder puts back the monthly sigmoid defaults, which end
    // at 44. So at 45 degrees (one index per degree on a 180-point frame) the gain is 1. Once the
    // page has been visited, the user's band up to 46 gives 0 there.
    Build(SigmoidResponse, b.wb, 180);
    EXPECT_EQ(b.wb.SpectraVec[45], visited ? 0 : 1);  // the defaults end at 44
    EXPECT_EQ(b.wb.SeaCleft[1].LT, visited ? 0 : 12);
  }
  // The quarterly curve never loads defaults by itself.
  Bench q;
  q.wb.FilterSpec = Filter(Sigmoid, Quarterly);
  SetWidths(q.wb.SeaCleft[1], 0, 10, 10, 0);
  QuarterlyBandConversions(q.wb.SeaCleft, q.wb.SeaFreq);
  Build(SigmoidResponse, q.wb, 180);
  // Widths 0, 10, 10, 0 around 90 stop 80 .. 100, so 82 gives 0 and 79 gives 1.
  EXPECT_EQ(q.wb.SpectraVec[82], 0);
  EXPECT_EQ(q.wb.SpectraVec[79], 1);
}

TEST(GainCurve, EveryProfileStaysWithinZeroAndOneForAnyFrameWidth) {
  const Builder builders[] = {NoTransitionsResponse, SigmoidResponse, UpperCosineResponse,
                              LowerCosineResponse};
  for (LongInt p = 0; p < 4; ++p)
    for (Frequency s : {Quarterly, Monthly})
      for (LongInt n = 1; n <= 6; ++n)
        for (Real q : {0.25, 1.0})
          for (LongInt width : {0, 1, 510, 5000}) {
            Bench b;
            // The profile is the code of NoTransition plus p, so the four profiles are taken in
            // the order the builders array lists them.
            b.wb.FilterSpec = Filter(static_cast<TransitionProfile>(Code(NoTransition) + p), s, n, q);
            MakeCleftArray(b.wb.SeaCleft, b.wb.SeaFreq, b.wb.FilterSpec);
            Build(builders[p], b.wb, width);
            const LongInt W = b.wb.SpectraBox.NoPunct;
            // Frame widths of 0 and 5000 must still end up within 1 .. MaxArray.
            ASSERT_GE(W, 1);
            ASSERT_LE(W, MaxArray);
            for (LongInt i = 0; i <= W; ++i) {
              const Real g = b.wb.SpectraVec[i];
              ASSERT_TRUE(g >= -1e-15 && g <= 1 + 1e-15) << p << " " << s << " " << i;
            }
            EXPECT_EQ(b.wb.SpectraVec[W], 0);  // 180 degrees lies in the last stop band
          }
}

// Overlapping bands: the plotted curve shows the later harmonic's gain, while a
// coefficient in the overlap is scaled by both.
TEST(GainCurve, OverlapShowsTheLaterHarmonicAndScalingMultiplies) {
  Bench b;
  b.wb.FilterSpec = Filter(Sigmoid, Monthly, 2);
  b.wb.MonthStopVisit = true;
  SetWidths(b.wb.SeaCleft[1], 2, 2, 2, 30);   // upper transition (32, 62]
  SetWidths(b.wb.SeaCleft[2], 10, 2, 2, 2);   // lower transition [48, 58)
  MonthlyBandConversions(b.wb.SeaCleft, b.wb.SeaFreq);
  Build(SigmoidResponse, b.wb, 180);
  // At 56 degrees harmonic 1's upper transition still passes nearly all of the signal, while
  // harmonic 2's lower transition passes nearly none. The plotted curve keeps the later value, g2.
  const Real g1 = Evaluate(DoSigmoidCleft, b.wb.SeaCleft, b.wb.FilterSpec, 56, 1);
  const Real g2 = Evaluate(DoSigmoidCleft, b.wb.SeaCleft, b.wb.FilterSpec, 56, 2);
  ASSERT_GT(g1, 0.9);
  ASSERT_LT(g2, 0.1);
  EXPECT_DOUBLE_EQ(b.wb.SpectraVec[56], g2);

  FourierVec alpha, beta;
  alpha.Fill(1);
  beta.Fill(1);
  RBox residues;
  residues.NoPunct = 45;  // ordinate 7 lies at 56 degrees
  Scale(b.wb, residues, alpha, beta);
  // The coefficient in the overlap is scaled by the product of both gains.
  EXPECT_NEAR(alpha[7], g1 * g2, 1e-12);
  EXPECT_NEAR(beta[7], g1 * g2, 1e-12);
}

TEST(Scaling, NinetySixMonthlyPointsWithoutTransitions) {
  Bench b;
  b.wb.FilterSpec = Filter(NoTransition, Monthly);
  MakeCleftArray(b.wb.SeaCleft, b.wb.SeaFreq, b.wb.FilterSpec);
  FourierVec alpha, beta;
  for (LongInt j = 0; j <= MaxFourier; ++j) {
    alpha[j] = 1 + j;
    beta[j] = -1 - j;
  }
  RBox residues;
  residues.NoPunct = 96;
  Scale(b.wb, residues, alpha, beta);
  for (LongInt j = 0; j <= MaxFourier; ++j) {
    // With 96 monthly points ordinate j lies at 3.75 j degrees, so the harmonics 30 .. 180 fall on
    // multiples of 8. A neighbour lies 3.75 degrees away, outside the ±3-degree band, so only
    // those multiples are zeroed.
    const bool zeroed = j > 0 && j <= 48 && j % 8 == 0;
    EXPECT_EQ(alpha[j], zeroed ? 0 : 1 + j) << j;
    EXPECT_EQ(beta[j], zeroed ? 0 : -1 - j) << j;
  }
}

TEST(Scaling, QuarterlySigmoidOnOddLength) {
  Bench b;
  b.wb.FilterSpec = Filter(Sigmoid, Quarterly, 1);
  MakeCleftArray(b.wb.SeaCleft, b.wb.SeaFreq, b.wb.FilterSpec);
  FourierVec alpha, beta;
  alpha.Fill(2);
  beta.Fill(3);
  RBox residues;
  residues.NoPunct = 121;
  Scale(b.wb, residues, alpha, beta);
  EXPECT_EQ(alpha[0], 2);
  for (LongInt j = 1; j <= 60; ++j) {
    Real g = 1;
    for (LongInt J = 1; J <= 2; ++J) {  // the band at 180 degrees reaches down to 162
      Real gJ = 1;
      // Ordinate j lies at j × 360 / 121 degrees. The expected gain is the product over both
      // quarterly harmonics, each seeded with 1, which a band that does not reach leaves in place.
      DoSigmoidCleft(J, b.wb.SeaCleft, b.wb.FilterSpec, j * 360.0 / 121, gJ);
      g *= gJ;
    }
    EXPECT_NEAR(alpha[j], 2 * g, 1e-12) << j;
    EXPECT_NEAR(beta[j], 3 * g, 1e-12) << j;
  }
  EXPECT_EQ(alpha[61], 2);  // beyond T div 2
}


// A workbench keeps the gains of its last filter for the next series: each change of a
// setting between two calls (the frame, the power, a band edge, the length) gives what a
// fresh workbench gives, to the bit.
TEST(GainCache, EveryChangedSettingIsSeenOnTheNextCall) {
  struct Change {
    const char* what;
    void (*apply)(Workbench&, LongInt&, RBox&);
  };
  // Each change is applied to both workbenches after kept has already run once. Kept's second run
  // must then match fresh's only run exactly, so a gain kept from the earlier settings would show.
  const Change changes[] = {
      {"nothing", [](Workbench&, LongInt&, RBox&) {}},
      {"frame", [](Workbench&, LongInt& width, RBox&) { width = 300; }},
      {"power", [](Workbench& wb, LongInt&, RBox&) { wb.FilterSpec.NPower = 5; }},
      {"truncation", [](Workbench& wb, LongInt&, RBox&) { wb.FilterSpec.TruncParam = 0.8; }},
      {"profile", [](Workbench& wb, LongInt&, RBox&) { wb.FilterSpec.Profile = UpperHalfCosine; }},
      {"band edge",
       [](Workbench& wb, LongInt&, RBox&) {
         SetWidths(wb.SeaCleft[3], 5, 1, 4, 9);
         MonthlyBandConversions(wb.SeaCleft, wb.SeaFreq);
       }},
      {"length", [](Workbench&, LongInt&, RBox& residues) { residues.NoPunct = 240; }},
  };
  auto run = [](Workbench& wb, LongInt width, const RBox& residues, FourierVec& alpha,
                FourierVec& beta) {
    // The builder follows the profile, so the profile change also switches to UpperCosineResponse.
    Build(wb.FilterSpec.Profile == Sigmoid ? SigmoidResponse : UpperCosineResponse, wb, width);
    for (LongInt j = 0; j <= MaxFourier; ++j) {
      alpha[j] = 1 + j;
      beta[j] = 0.5 - j;
    }
    Scale(wb, residues, alpha, beta);
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Bench kept, fresh;
    // The frame and the length start at 510 and 521, and the frame and length changes alter them.
    LongInt frame = 510;
    RBox residues;
    residues.NoPunct = 521;
    for (Workbench* wb : {&kept.wb, &fresh.wb}) {
      wb->FilterSpec = Filter(Sigmoid, Monthly, 3, 0.5);
      wb->MonthStopVisit = true;
      MakeCleftArray(wb->SeaCleft, wb->SeaFreq, wb->FilterSpec);
    }
    FourierVec alpha, beta, freshAlpha, freshBeta;
    run(kept.wb, frame, residues, alpha, beta);
    c.apply(kept.wb, frame, residues);
    c.apply(fresh.wb, frame, residues);
    run(kept.wb, frame, residues, alpha, beta);
    run(fresh.wb, frame, residues, freshAlpha, freshBeta);
    // The whole box, not only its width, must match.
    EXPECT_EQ(kept.wb.SpectraBox, fresh.wb.SpectraBox);
    for (LongInt i = 0; i <= fresh.wb.SpectraBox.NoPunct; ++i)
      ASSERT_EQ(kept.wb.SpectraVec[i], fresh.wb.SpectraVec[i]) << i;
    EXPECT_EQ(alpha, freshAlpha);
    EXPECT_EQ(beta, freshBeta);
  }
}

}  // namespace

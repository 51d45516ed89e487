/*
 * Checks the low-pass side of the frequency-domain filter: the sigmoid gain at and between its
 * band edges, the gain curves LowpassSigmoidSpec and IdealFilterSpec write into a spectra frame,
 * the scaling of Fourier ordinates by that gain, the ordinate limits of the ideal filter, and the
 * discarding of extrapolated points. Bench supplies a Workbench whose filter record, boxes and
 * vectors the calls read and fill. Ordinates are seeded with a value no gain takes, so one an
 * evaluator left unwritten shows up.
 */
#include "freqdomain/lowpass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/legends.h"
#include "support/scripted_host.h"

using namespace sa::freqdomain;
using namespace sa::core;

namespace {

constexpr Real Pi = std::numbers::pi;

Real Gain(Real mb, Real mc, LongInt n, Real d) {
  Real ordinate = -7;
  DoLowSigmoidTransition(mb, mc, n, d, ordinate);
  return ordinate;
}

TEST(LowpassSigmoid, GainAtTheBoundsMidpointAndBeyond) {
  struct Case {
    Real mb, mc;
    LongInt n;
    Real d, expected;
  };
  // With bounds 20 and 40 the midpoint 30 gives 0.5. At n = 3, 25 degrees is halfway through the
  // lower half 20 .. 30, and 0.5 cubed is 0.125, so the gain is (1 + cos(0.125 π/2)) / 2, about
  // 0.990. Then 35 mirrors it.
  const Case cases[] = {
      {20, 40, 1, 0, 1},   {20, 40, 1, 20, 1},  {20, 40, 1, 30, 0.5},
      {20, 40, 1, 40, 0},  {20, 40, 1, 180, 0}, {20, 40, 3, 25, (1 + std::cos(0.125 * Pi / 2)) / 2},
      {20, 40, 3, 35, (1 - std::cos(0.125 * Pi / 2)) / 2},
      // Equal bounds: an ideal cut-off that keeps the cut-off frequency itself.
      {30, 30, 3, 29.99, 1}, {30, 30, 3, 30, 1}, {30, 30, 3, 30.01, 0}, {180, 180, 1, 180, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Gain(c.mb, c.mc, c.n, c.d), c.expected, 1e-15)
        << c.mb << " " << c.mc << " n " << c.n << " at " << c.d;
  EXPECT_NEAR(Gain(20, 40, 3, 25), 0.990, 0.0005);
  // Radians give the same gains as degrees.
  EXPECT_NEAR(Gain(20 * Pi / 180, 40 * Pi / 180, 2, 27 * Pi / 180), Gain(20, 40, 2, 27), 1e-14);
}

TEST(LowpassSigmoid, GainCurveSetsFamilyAndAxisButNoCaption) {
  Bench b;
  FilterRecord& filter = b.wb.FilterSpec;
  filter.MB = 20;
  filter.MC = 40;
  filter.NPower = 1;
  filter.Seasonality = Monthly;
  b.wb.Legend = "kept";
  // The call sets the family to LowSigmoid and moves Seasonality from Monthly to Quarterly, but
  // leaves the Legend as it was.
  LowpassSigmoidSpec(filter, b.wb.SpectraBox, b.wb.SpectraVec, 360);
  EXPECT_EQ(filter.FilterFamily, LowSigmoid);
  EXPECT_EQ(filter.Seasonality, Quarterly);
  EXPECT_EQ(b.wb.Legend, "kept");
  EXPECT_EQ(b.wb.SpectraBox.NoPunct, 360);
  // On a 360-point frame index i lies at i/2 degrees. So index 40 is the lower bound 20, index 60
  // is the midpoint 30 with gain 0.5, and index 80 is the upper bound 40.
  EXPECT_EQ(b.wb.SpectraVec[40], 1);   // 20 degrees
  EXPECT_NEAR(b.wb.SpectraVec[60], 0.5, 1e-15);
  EXPECT_EQ(b.wb.SpectraVec[80], 0);   // 40 degrees
  EXPECT_EQ(b.wb.SpectraVec[360], 0);
  // The gain never rises along the frame.
  for (LongInt i = 1; i <= 360; ++i) EXPECT_LE(b.wb.SpectraVec[i], b.wb.SpectraVec[i - 1]);
}

TEST(IdealLowpass, GainCurveKeepsTheCutoffItself) {
  for (Real cutoff : {30.0, 180.0, 22.5}) {
    Bench b;
    b.wb.FilterSpec.Cutoff = cutoff;
    IdealFilterSpec(b.wb.FilterSpec, b.wb.SpectraBox, b.wb.SpectraVec, 360);
    EXPECT_EQ(b.wb.FilterSpec.FilterFamily, IdealLowpass);
    EXPECT_EQ(b.wb.FilterSpec.Seasonality, Quarterly);
    // Index i is i/2 degrees, and the cut-off itself keeps gain 1. A cut-off of 22.5 lands exactly
    // on index 45.
    for (LongInt i = 0; i <= 360; ++i) EXPECT_EQ(b.wb.SpectraVec[i], i / 2.0 <= cutoff ? 1 : 0);
    EXPECT_EQ(b.wb.SpectraBox.NoPunct, 360);
    if (cutoff == 30) {
      EXPECT_EQ(IdealLowpassGain(b.wb.FilterSpec),
                "The frequency response function of a ideal lowpass frequency domain filter with "
                "a cutoff point at 30 degrees, superimposed on the periodogram of the detrended "
                "data.");
    }
  }
}

TEST(LowpassSigmoid, ScalingLeavesTheMeanAndCutsAboveTheUpperBound) {
  FilterRecord filter;
  filter.MB = 20;
  filter.MC = 40;
  filter.NPower = 1;
  RBox residues;
  residues.NoPunct = 120;  // ordinate j lies at 3 j degrees
  FourierVec alpha, beta;
  alpha.Fill(4);
  beta.Fill(-2);
  // alpha[0], the mean, keeps its value. Ordinates 1 .. 60 are multiplied by the gain at 3j
  // degrees: ordinate 10 at 30 degrees halves 4 to 2, and ordinate 14 at 42 degrees lies above the
  // bound 40 and becomes 0.
  ScaleLowpassOrdinates(filter, residues, alpha, beta);
  EXPECT_EQ(alpha[0], 4);
  for (LongInt j = 1; j <= 60; ++j) {
    const Real g = Gain(20, 40, 1, 3.0 * j);
    EXPECT_NEAR(alpha[j], 4 * g, 1e-13) << j;
    EXPECT_NEAR(beta[j], -2 * g, 1e-13) << j;
  }
  EXPECT_NEAR(alpha[10], 2, 1e-13);
  EXPECT_EQ(alpha[14], 0);
  EXPECT_EQ(alpha[61], 4);  // beyond T div 2

  // Equal bounds keep the ordinate that lies exactly on the cut-off.
  filter.MB = filter.MC = 30;
  alpha.Fill(1);
  beta.Fill(1);
  ScaleLowpassOrdinates(filter, residues, alpha, beta);
  // Ordinate 10 lies at exactly 30 degrees and keeps gain 1; from 11 on the gain is 0.
  for (LongInt j = 0; j <= 60; ++j) EXPECT_EQ(alpha[j], j <= 10 ? 1 : 0) << j;
}

TEST(IdealLowpass, OrdinateLimits) {
  struct Case {
    LongInt T;
    Real cutoff;
    LongInt upper;
  };
  const Case cases[] = {
      {120, 30, 10}, {120, 31.5, 10},  // 10.5 goes to the even neighbour
      {120, 34.5, 12},                 // 11.5 likewise
      {120, 180, 60}, {123, 180, 61},  // 61.5 would pass ordinate 62, the alias of 61
      {521, 180, 260}, {7, 0.1, 0},
  };
  for (const Case& c : cases) {
    Bench b;
    b.wb.ResidueBox.NoPunct = c.T;
    b.wb.FilterSpec.Cutoff = c.cutoff;
    Real inc = -1;
    LongInt lower = -1, upper = -1;
    // inc is the ordinate spacing 2π/T in radians, and upper is the last ordinate kept. For T 120
    // each ordinate spans 3 degrees, so a 30-degree cut-off gives ordinate 10, and a cut-off of
    // 0.1 keeps only ordinate 0.
    PrepareForIdealFilter(b.wb.ResidueBox, b.wb.FilterSpec, inc, lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, c.upper) << c.T << " " << c.cutoff;
    EXPECT_DOUBLE_EQ(inc, 2 * Pi / c.T);
  }
}

TEST(Extensions, DiscardingRestoresTheDataSpan) {
  Bench b;
  Workbench& wb = b.wb;
  // The last 23 of the 123 points are an extension held at level 50. Discarding it must cut both
  // boxes back to the 100 data points and clear Extra, and the statistics must then see only the
  // sine, whose last index is 99.
  for (LongInt t = 0; t < 123; ++t) wb.ResidueVec[t] = t < 100 ? std::sin(0.3 * t) : 50;
  wb.ResidueBox.NoPunct = 123;
  wb.ResidueBox.Extra = 23;
  wb.ResidueBox.YMax = 50;
  wb.CycleBox = wb.ResidueBox;
  wb.DataBox.NoPunct = 100;
  wb.DataBox.XMax = 122;
  wb.DataExtrapolated = true;
  DiscardExtrapolations(wb.ResidueBox, wb.CycleBox, wb.ResidueVec);
  EXPECT_EQ(wb.ResidueBox.NoPunct, 100);
  EXPECT_EQ(wb.CycleBox.NoPunct, 100);
  EXPECT_EQ(wb.ResidueBox.Extra, 0);
  EXPECT_EQ(wb.CycleBox.Extra, 0);
  EXPECT_LT(wb.ResidueBox.YMax, 1.0001);  // the statistics no longer see the extension
  EXPECT_EQ(wb.ResidueBox.XMax, 99);
}

}  // namespace

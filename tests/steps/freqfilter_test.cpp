/*
 * Tests the frequency-domain filter steps: the seasonal stop-band filter and the lowpass filters
 * that extract a cycle. Helpers build series with known parts (a line, an exact seasonal pattern,
 * a slow cosine, a fast sine) in a fresh Bench's workbench and set the filter specification. The
 * tests then call ApplyStopBandFilter, or LowpassPeriodogram followed by ShowLowpassResponse or
 * ApplyLowpassFilter. They compare the extracted components, boxes and flags, and the figures the
 * scripted host recorded in order. The refusal tests check that a refused call leaves no host
 * calls and no component behind.
 */
#include "steps/freqfilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/databox.h"
#include "core/datafile.h"
#include "freqdomain/stopband.h"
#include "core/legends.h"
#include "support/scripted_host.h"

using namespace sa::steps;
using namespace sa::core;
using namespace sa::freqdomain;

namespace {

constexpr Real Pi = std::numbers::pi;

const Real MonthPattern[12] = {5, -3, 2, 7, -1, -4, 0, 3, -6, 1, -2, -2};  // sums to 0
// The quarterly pattern also sums to zero (3 - 1 - 4 + 2). So each seasonal component has mean 0,
// and the data's mean must stay in the adjusted series, as the tests check.
const Real QuarterPattern[4] = {3, -1, -4, 2};

// Data = line + exact seasonal pattern + a slow cycle; the residuals are the data less
// the line, as a polynomial fit of degree 1 would leave them.
void SeasonalData(Workbench& wb, Frequency seasonality, LongInt T, LongInt residueLength) {
  // The pattern is indexed by t % Code(seasonality), so Code must not exceed the chosen pattern's
  // length of 12 or 4 entries.
  const Real* pattern = seasonality == Monthly ? MonthPattern : QuarterPattern;
  for (LongInt t = 0; t < residueLength; ++t) {
    const Real season = pattern[t % Code(seasonality)];
    // One full cosine over the residual length lies on the lowest nonzero ordinate, far from the
    // seasonal frequencies. It also sums to zero, so the filter must leave it in the adjusted
    // data.
    const Real cycle = 3 * std::cos(2 * Pi * t / residueLength);
    wb.ResidueVec[t] = season + cycle;
    // The data are exactly trend + season + cycle, so the residuals set above equal the data less
    // the line with no fitting error.
    wb.TrendVector[t] = 100 + 0.5 * t;
    wb.DataVector[t] = wb.TrendVector[t] + season + cycle;
  }
  // The box is reset so that nothing from an earlier fill survives. MakeDataBox then takes its
  // statistics over the first NoPunct = T points.
  wb.DataBox = RBox{};
  wb.DataBox.NoPunct = T;
  wb.DataBox.DataFrequency = seasonality;
  MakeDataBox(wb.DataBox, wb.DataVector);
  // The residual box starts as a copy of the data box, so it keeps the frequency. It then gets its
  // own length and statistics. Extra counts the points past the data, e.g. 120 - 96 = 24 in
  // ExtendedResiduals.
  wb.ResidueBox = wb.DataBox;
  wb.ResidueBox.NoPunct = residueLength;
  wb.ResidueBox.Extra = residueLength - T;
  MakeDataBox(wb.ResidueBox, wb.ResidueVec);
  wb.DataName = "sales";
  // A width of 360 gives a gain curve of 360 points, which is SpectraBox.NoPunct after filtering.
  // That is half-degree steps, so index 180 falls on 90 degrees.
  wb.ScreenBox.BoxWdt = 360;
  wb.FilterSpec.Seasonality = seasonality;
  // The power 3 and the truncation 0.5 lie inside the ranges [1, 6] and [0.25, 1.0] that the
  // refusal messages below give.
  wb.FilterSpec.NPower = 3;
  wb.FilterSpec.TruncParam = 0.5;
  wb.DoSeasonalAdjustment = true;
  // SeasChange asks for the band conversion through which edited widths reach the filter (see
  // TheWidthsGivenMakeTheBands).
  wb.SeasChange = true;
}

void UseProfile(Workbench& wb, TransitionProfile profile) {
  // The cleft array is rebuilt from the whole filter spec, so this must run after SeasonalData has
  // set the seasonality.
  wb.FilterSpec.Profile = profile;
  MakeCleftArray(wb.SeaCleft, wb.SeaFreq, wb.FilterSpec);
  wb.MonthStopVisit = true;
}

// One plot call as the host saw it: its graph type and its legend.
struct Figure {
  Graph graphType;
  std::string legend;
};

std::vector<Figure> Figures(const ScriptedHost& host) {
  std::vector<Figure> out;
  for (const HostCall& c : host.Plots()) out.push_back({c.graphType, c.legend});
  return out;
}

// The count is asserted first, so that the loop never indexes past either vector. The figures must
// then match in their order.
void ExpectFigures(const ScriptedHost& host, const std::vector<Figure>& expected) {
  const std::vector<Figure> got = Figures(host);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].graphType, expected[i].graphType) << "figure " << i;
    EXPECT_EQ(got[i].legend, expected[i].legend) << "figure " << i;
  }
}

// An exact seasonal pattern is taken out whole by every profile, and nothing else is.
TEST(StopBandFilter, SeasonalComponentHoldsAnExactPattern) {
  // That gives 2 seasonalities x 4 profiles x 2 powers = 16 runs, each on a fresh Bench.
  for (Frequency seasonality : {Monthly, Quarterly})
    for (TransitionProfile profile : {NoTransition, Sigmoid, UpperHalfCosine, LowerHalfCosine})
      for (LongInt n : {1, 6}) {
        SCOPED_TRACE(::testing::Message() << "seasonality " << seasonality << " profile "
                                          << profile << " n " << n);
        Bench b;
        Workbench& wb = b.wb;
        // 96 months and 48 quarters both hold whole seasonal cycles (8 and 12 years), so the
        // pattern repeats exactly across the sample.
        const LongInt T = seasonality == Monthly ? 96 : 48;
        SeasonalData(wb, seasonality, T, T);
        wb.FilterSpec.NPower = n;
        UseProfile(wb, profile);
        // The settings are gathered from the workbench as the settings page would leave them.
        ASSERT_TRUE(ApplyStopBandFilter(wb, StopBandSettingsOf(wb)).ok());
        const Real* pattern = seasonality == Monthly ? MonthPattern : QuarterPattern;
        for (LongInt t = 0; t < T; ++t) {
          ASSERT_NEAR(wb.SeasonVec[t], pattern[t % Code(seasonality)], 1e-9) << t;
          // The adjusted series must be the data less the pattern at every point, to 1e-9.
          ASSERT_NEAR(wb.AdjustedVec[t], wb.DataVector[t] - pattern[t % Code(seasonality)], 1e-9);
        }
        EXPECT_EQ(wb.SeasonBox.NoPunct, T);
        EXPECT_NEAR(wb.SeasonBox.YMean, 0, 1e-12);  // the mean stays with the adjusted data
        EXPECT_EQ(wb.AdjustedBox.NoPunct, T);
        // The pattern sums to zero, so removing it must leave the data's mean unchanged.
        EXPECT_NEAR(wb.AdjustedBox.YMean, wb.DataBox.YMean, 1e-9);
      }
}

TEST(StopBandFilter, FiguresAndFlagsOfTheWholeSequence) {
  Bench b;
  Workbench& wb = b.wb;
  // With both residual flags set, the full run of five figures is expected, in this order.
  SeasonalData(wb, Monthly, 96, 96);
  UseProfile(wb, Sigmoid);
  wb.WeHavePolyResiduals = true;
  wb.WeHaveATrendCycle = true;
  ASSERT_TRUE(ApplyStopBandFilter(wb, StopBandSettingsOf(wb)).ok());
  ExpectFigures(b.host, {
      {BackgroundPlot,
       "The frequency response of the seasonal-adjustment filter superimposed on the "
       "periodogram of the detrended data "},
      {DataGraph, "The seasonal component extracted from 96 points of sales"},
      {SeasonsGraph,
       "The plot of 96 monthly observations on sales with a superimposed seasonally-adjusted "
       "sequence."},
      {DataOverplotGraph,
       "The trend cycle trajectory representing a component of a threefold decomposition of the "
       "seasonal data"},
      {DataGraph,
       "The residual sequence representing a component of a threefold decomposition of the "
       "seasonal data"},
  });
  const auto plots = b.host.Plots();
  EXPECT_EQ(plots[0].plotBox.NoPunct, 49);  // the periodogram, j = 0 .. 48
  EXPECT_EQ(plots[1].plotBox.NoPunct, 96);
  // The component figure is drawn on the season box's own scale.
  EXPECT_EQ(plots[1].plotBox.YMax, wb.SeasonBox.YMax);
  EXPECT_EQ(plots[4].plotBox.NoPunct, 96);
  // The last figure: the adjusted data less the trend, here the slow cycle alone.
  for (LongInt t = 0; t < 96; ++t)
    ASSERT_NEAR(wb.PlotVector[t], 3 * std::cos(2 * Pi * t / 96), 1e-9);
  // Both result flags are set, because poly residuals were on hand.
  EXPECT_TRUE(wb.WeHaveSeasonalComponent);
  EXPECT_TRUE(wb.WeHaveSeasonallyAdjustedData);
  EXPECT_EQ(wb.SpectraBox.NoPunct, 360);  // the gain curve stays for the background figure
}

// Without WeHavePolyResiduals only the gain over the periodogram and the component are drawn, and
// the adjusted-data flag stays false.
TEST(StopBandFilter, WithoutResidualFlagsOnlyTheComponentIsShown) {
  Bench b;
  Workbench& wb = b.wb;
  SeasonalData(wb, Quarterly, 48, 48);
  UseProfile(wb, UpperHalfCosine);
  ASSERT_TRUE(ApplyStopBandFilter(wb, StopBandSettingsOf(wb)).ok());
  const auto figures = Figures(b.host);
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].graphType, BackgroundPlot);
  EXPECT_EQ(figures[1].graphType, DataGraph);
  EXPECT_TRUE(wb.WeHaveSeasonalComponent);
  EXPECT_FALSE(wb.WeHaveSeasonallyAdjustedData);
  // Point 5 is quarter 5 % 4 = 1, whose pattern value is -1, so the adjusted value is the data
  // plus 1. The vector is filled even though the flag is off.
  EXPECT_NEAR(wb.AdjustedVec[5], wb.DataVector[5] - QuarterPattern[1], 1e-9);
}

TEST(StopBandFilter, GainAloneWhenNotAdjusting) {
  Bench b;
  Workbench& wb = b.wb;
  SeasonalData(wb, Quarterly, 48, 48);
  UseProfile(wb, LowerHalfCosine);
  // With adjustment off, only the response curve is drawn.
  wb.DoSeasonalAdjustment = false;
  // 42 is a marker: it must survive, which shows that the Fourier coefficients were not
  // recomputed.
  wb.QuartAlpha[3] = 42;
  ASSERT_TRUE(ApplyStopBandFilter(wb, StopBandSettingsOf(wb)).ok());
  ExpectFigures(b.host, {{SpectraGraph,
                          "The response function of a Quarterly frequency-domain seasonal "
                          "adjustment filter with lower-half cosine transition bands."}});
  EXPECT_EQ(b.host.Plots()[0].plotBox.NoPunct, 360);
  EXPECT_EQ(wb.PlotVector[180], 0);  // the stop band at 90 degrees, at half-degree steps
  // At zero frequency the gain is 1, so the mean passes.
  EXPECT_EQ(wb.PlotVector[0], 1);
  EXPECT_EQ(wb.QuartAlpha[3], 42);
  EXPECT_FALSE(wb.WeHaveSeasonalComponent);
  // No component is written, so the vector keeps its initial zero.
  EXPECT_EQ(wb.SeasonVec[0], 0);
}

// The residuals were extended for circular filtering: the component covers the extension,
// the adjusted series only the data.
TEST(StopBandFilter, ExtendedResiduals) {
  Bench b;
  Workbench& wb = b.wb;
  SeasonalData(wb, Monthly, 96, 120);
  UseProfile(wb, NoTransition);
  // A copy is taken so that the residual box can be checked afterwards for being left as it was.
  const RBox residues = wb.ResidueBox;
  ASSERT_TRUE(ApplyStopBandFilter(wb, StopBandSettingsOf(wb)).ok());
  EXPECT_EQ(wb.SeasonBox.NoPunct, 120);
  // The component covers all 120 points, but the adjusted series is cut back to the 96 data
  // points.
  EXPECT_EQ(wb.AdjustedBox.NoPunct, 96);
  for (LongInt t = 0; t < 120; ++t) ASSERT_NEAR(wb.SeasonVec[t], MonthPattern[t % 12], 1e-9);
  // The residuals' record still describes the residuals.
  EXPECT_EQ(wb.ResidueBox.NoPunct, residues.NoPunct);
  EXPECT_EQ(wb.ResidueBox.YMax, residues.YMax);
  EXPECT_EQ(wb.ResidueBox.YMin, residues.YMin);
  EXPECT_EQ(wb.ResidueBox.YMean, residues.YMean);
}

// Edited widths reach the filter only through the band conversion that SeasChange asks for.
// The bands are those of the widths given, or of the profile's own widths.
TEST(StopBandFilter, TheWidthsGivenMakeTheBands) {
  for (bool given : {true, false}) {
    Bench b;
    Workbench& wb = b.wb;
    SeasonalData(wb, Monthly, 96, 96);
    UseProfile(wb, NoTransition);
    // A width of 180 gives one-degree steps, so SpectraVec[22] is the gain at 22 degrees.
    wb.ScreenBox.BoxWdt = 180;
    StopBandSettings settings = StopBandSettingsOf(wb);
    settings.Adjust = false;
    settings.Widths[0].LowerStop = 10;  // the stop band at 30 degrees now starts at 20
    // When the widths are given, DefaultWidths is false and the edited width reaches the filter.
    settings.DefaultWidths = !given;
    ASSERT_TRUE(ApplyStopBandFilter(wb, settings).ok());
    // With the edited widths 22 degrees lies in the stop band from 20 degrees, so the gain is 0.
    // With the profile's own widths it lies outside that band and passes with gain 1.
    EXPECT_EQ(wb.SpectraVec[22], given ? 0 : 1);
    // The band's start is the edited 20 degrees, or else 30 less the lower stop width LS that the
    // profile gave.
    EXPECT_EQ(wb.SeaCleft[1].MB, given ? 20 : 30 - wb.SeaCleft[1].LS);
  }
}

TEST(StopBandFilter, RefusesWhatItCannotFilterAndChangesNothing) {
  struct Case {
    const char* what;
    void (*spoil)(Workbench&);
  };
  // Each case spoils one field of otherwise valid monthly data: seasonality, profile, power,
  // truncation, or the residual length.
  const Case cases[] = {
      {"no seasonality", [](Workbench& wb) { wb.FilterSpec.Seasonality = Frequency{}; }},
      {"no profile", [](Workbench& wb) { wb.FilterSpec.Profile = {}; }},
      {"power 0", [](Workbench& wb) { wb.FilterSpec.NPower = 0; }},
      {"truncation 0",
       [](Workbench& wb) {
         wb.FilterSpec.Profile = UpperHalfCosine;
         wb.FilterSpec.TruncParam = 0;
       }},
      {"truncation 1.5",
       [](Workbench& wb) {
         wb.FilterSpec.Profile = LowerHalfCosine;
         wb.FilterSpec.TruncParam = 1.5;
       }},
      {"no residuals", [](Workbench& wb) { wb.ResidueBox.NoPunct = 0; }},
      {"residuals shorter than the data", [](Workbench& wb) { wb.ResidueBox.NoPunct = 90; }},
      {"residuals past the arrays", [](Workbench& wb) { wb.ResidueBox.NoPunct = MaxArray + 2; }},
  };
  // Each case runs on a fresh Bench with Sigmoid and poly residuals, so a success would draw
  // figures and set both flags.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    Workbench& wb = b.wb;
    SeasonalData(wb, Monthly, 96, 96);
    UseProfile(wb, Sigmoid);
    wb.WeHavePolyResiduals = true;
    c.spoil(wb);
    const Status s = ApplyStopBandFilter(wb, StopBandSettingsOf(wb));
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.Refusal().empty());
    // A refusal must draw nothing, build no gain curve, write no component and set no flag.
    EXPECT_TRUE(b.host.calls.empty());
    EXPECT_EQ(wb.SpectraBox.NoPunct, 0);
    EXPECT_EQ(wb.SeasonBox.NoPunct, 0);
    EXPECT_FALSE(wb.WeHaveSeasonalComponent);
    EXPECT_FALSE(wb.WeHaveSeasonallyAdjustedData);
  }
  // Several faults at once: the first complaint is the one the settings page makes first.
  struct Order {
    TransitionProfile profile;
    LongInt power;
    Frequency seasonality;
    Real truncation;
    const char* first;
  };
  // Each row carries later faults too, so only the order of the checks decides the message. The
  // checks run profile, then power, then truncation, then seasonality. With NoTransition a power
  // of 0 and a truncation of 0 draw no complaint before the missing seasonality.
  const Order orders[] = {
      {{}, 0, {}, 0, "A filter profile must be chosen"},
      {UpperHalfCosine, 9, {}, 0, "The power parameter must be an integer in the inte;rval [1, 6]"},
      {LowerHalfCosine, 3, {}, 2,
       "The truncation parameter must be an number in the interval [0.25, 1.0]"},
      {NoTransition, 0, {}, 0, "Either a monthly or quarterly seasonality must be specified"},
  };
  // Each row starts from valid monthly data, and only the four spec fields differ.
  for (const Order& o : orders) {
    Bench b;
    SeasonalData(b.wb, Monthly, 96, 96);
    b.wb.FilterSpec.Profile = o.profile;
    b.wb.FilterSpec.NPower = o.power;
    b.wb.FilterSpec.TruncParam = o.truncation;
    b.wb.FilterSpec.Seasonality = o.seasonality;
    EXPECT_EQ(ApplyStopBandFilter(b.wb, StopBandSettingsOf(b.wb)).Refusal(), o.first);
  }
}

// ---- Lowpass filters ----

// Residuals = mean + slow cosine (ordinate 2) + fast sine (ordinate 30) over 120 points,
// after a line that PolyParas describes.
void CycleData(Workbench& wb, LongInt T) {
  // A degree-1 polynomial 8 + 0.2t matches the line added to the data below. The trend-cycle
  // figure adds this polynomial back to the low-frequency part.
  wb.PolyParas.PolyDegree = 1;
  wb.PolyParas.Alpha[0] = 8;
  wb.PolyParas.Alpha[1] = 0.2;
  wb.PolyParas.Gamma[1] = 0;
  for (LongInt t = 0; t < T; ++t) {
    // For T = 120, ordinate 2 lies at 6 degrees and ordinate 30 at 90 degrees, one each side of
    // the 30-degree cutoff. The constant 2 is the mean, which a lowpass filter keeps.
    wb.ResidueVec[t] = 2 + 4 * std::cos(2 * Pi * 2 * t / T) + 1.5 * std::sin(2 * Pi * 30 * t / T);
    wb.DataVector[t] = 8 + 0.2 * t + wb.ResidueVec[t];
  }
  // The data box is not reset here, unlike in SeasonalData. Its length and statistics are simply
  // rewritten.
  wb.DataBox.NoPunct = T;
  MakeDataBox(wb.DataBox, wb.DataVector);
  // The residual box copies the data box's length and frequency, then takes the residuals' own
  // statistics.
  wb.ResidueBox = wb.DataBox;
  MakeDataBox(wb.ResidueBox, wb.ResidueVec);
  wb.DataName = "output";
  wb.ScreenBox.BoxWdt = 360;
  // The residuals count as those of a polynomial fit. A successful extraction clears this flag.
  wb.WeHavePolyResiduals = true;
}

// The settings the lowpass page would gather for the filter chosen in FilterSpec.
LowpassSettings Chosen(const Workbench& wb) {
  const FilterRecord& f = wb.FilterSpec;
  LowpassSettings settings;
  // LowSigmoid maps to the sigmoid family, and any other family maps to the ideal one.
  settings.Family = f.FilterFamily == LowSigmoid ? LowpassFamily::Sigmoid : LowpassFamily::Ideal;
  // Only the ideal filter uses a cutoff. The sigmoid filter is given 0 here and works from the
  // bounds MB and MC.
  settings.Cutoff = f.FilterFamily == IdealLowpass ? f.Cutoff : 0;
  settings.LowerBound = f.MB;
  settings.UpperBound = f.MC;
  settings.Power = f.NPower;
  return settings;
}

void ChooseFilter(Workbench& wb, Family family) {
  wb.FilterSpec.FilterFamily = family;
  // A 30-degree cutoff, or sigmoid bounds from 20 to 40 degrees around a midpoint of 30, both
  // split ordinate 2 from ordinate 30 when T = 120.
  wb.FilterSpec.Cutoff = 30;
  wb.FilterSpec.MB = 20;
  wb.FilterSpec.MC = 40;
  wb.FilterSpec.NPower = 3;
}

TEST(LowpassFilter, ResponseOverThePeriodogram) {
  for (Family family : {IdealLowpass, LowSigmoid}) {
    Bench b;
    Workbench& wb = b.wb;
    CycleData(wb, 120);
    ChooseFilter(wb, family);
    // The periodogram is made first, so that the response can be drawn over it.
    ASSERT_TRUE(LowpassPeriodogram(wb).ok());
    ASSERT_TRUE(ShowLowpassResponse(wb, Chosen(wb)).ok());
    const std::string caption = family == IdealLowpass ? IdealLowpassGain(wb.FilterSpec)
                                                       : LowpassSigmoidGain(wb.FilterSpec);
    ExpectFigures(b.host, {{BackgroundPlot, caption}});
    EXPECT_EQ(b.host.Plots()[0].plotBox.NoPunct, 61);  // the periodogram behind the gain
    // A sine of amplitude 1.5 at ordinate 30 gives a periodogram value of 1.5^2 x T/2 = 2.25 x 60
    // = 135.
    EXPECT_NEAR(wb.PlotVector[30], 1.5 * 1.5 * 60, 1e-9);
    EXPECT_EQ(wb.SpectraBox.NoPunct, 360);
    // The step leaves the seasonality set to Quarterly.
    EXPECT_EQ(wb.FilterSpec.Seasonality, Quarterly);
  }
  // A Bench with no data must be refused without any host call.
  Bench none;
  EXPECT_FALSE(ShowLowpassResponse(none.wb, Chosen(none.wb)).ok());
  EXPECT_TRUE(none.host.calls.empty());
}

TEST(LowpassFilter, ExtractsTheSlowCycleWithItsMean) {
  for (Family family : {IdealLowpass, LowSigmoid}) {
    SCOPED_TRACE(family);
    Bench b;
    Workbench& wb = b.wb;
    CycleData(wb, 120);
    ChooseFilter(wb, family);
    ASSERT_TRUE(LowpassPeriodogram(wb).ok());
    ASSERT_TRUE(ApplyLowpassFilter(wb, Chosen(wb)).ok());
    for (LongInt t = 0; t < 120; ++t) {
      const Real cycle = 2 + 4 * std::cos(2 * Pi * 2 * t / 120);
      ASSERT_NEAR(wb.CycleVec[t], cycle, 1e-9) << t;
      // The trend-cycle is the polynomial 8 + 0.2t plus the extracted cycle, mean included.
      ASSERT_NEAR(wb.TrendVector[t], 8 + 0.2 * t + cycle, 1e-9);
      // The residuals left over are the fast sine alone.
      ASSERT_NEAR(wb.ResidueVec[t], 1.5 * std::sin(2 * Pi * 30 * t / 120), 1e-9);
    }
    ExpectFigures(b.host, {
        {CycleGraph, family == IdealLowpass
                         ? "A low-frequency cyclical component extracted from detrended data by "
                           "an ideal lowpass filter with a cut-off point of 30 degrees"
                         : "A low-frequency cyclical component extracted from detrended data by "
                           "a lowpass sigmoid filter with a transition mid point of 30 degrees"},
        {DataOverplotGraph,
         "The trend-cycle component derived by adding the interpolated polynomial to the "
         "low-frequency components of the residual sequence"},
    });
    EXPECT_TRUE(wb.WeHaveACycle);
    EXPECT_TRUE(wb.WeHaveATrendCycle);
    EXPECT_TRUE(wb.WeHaveTrendCycleResiduals);
    // The residuals are now those of the trend-cycle, so the poly-residual flag is cleared.
    EXPECT_FALSE(wb.WeHavePolyResiduals);
    if (family == IdealLowpass) {
      // A 30-degree cutoff over 120 points gives ordinate 30 / 360 x 120 = 10. The lower cut stays
      // at ordinate 0, so the mean passes.
      EXPECT_EQ(wb.UpperCutInt, 10);
      EXPECT_EQ(wb.LowerCutInt, 0);
    }
  }
}

TEST(LowpassFilter, ExtensionsAreDiscardedAndACycleIsExtractedOnce) {
  Bench b;
  Workbench& wb = b.wb;
  CycleData(wb, 100);
  // The 23 extension points ramp from 23/24 of the last residual down to 1/24 of it.
  for (LongInt t = 100; t < 123; ++t) wb.ResidueVec[t] = wb.ResidueVec[99] * (123 - t) / 24.0;
  wb.ResidueBox.NoPunct = 123;
  wb.ResidueBox.Extra = 23;
  wb.DataExtrapolated = true;
  ChooseFilter(wb, LowSigmoid);
  ASSERT_TRUE(LowpassPeriodogram(wb).ok());
  ASSERT_TRUE(ApplyLowpassFilter(wb, Chosen(wb)).ok());
  EXPECT_EQ(wb.ResidueBox.Extra, 0);
  EXPECT_EQ(wb.CycleBox.Extra, 0);
  EXPECT_EQ(wb.ResidueBox.NoPunct, 100);
  EXPECT_EQ(wb.CycleBox.NoPunct, 100);
  EXPECT_EQ(wb.TrendBox.NoPunct, 100);
  EXPECT_EQ(wb.DataBox.XMax, 99);
  EXPECT_FALSE(wb.DataExtrapolated);
  for (LongInt t = 0; t < 100; ++t) ASSERT_TRUE(std::isfinite(wb.TrendVector[t]));
  // The extraction draws its two figures once.
  ASSERT_EQ(b.host.Plots().size(), 2u);

  // Extending again after the extraction: the page only says so, and drops the extension.
  wb.ResidueBox.NoPunct = 110;
  wb.ResidueBox.Extra = 10;
  wb.DataExtrapolated = true;
  wb.DataBox.XMax = 109;
  const LongVector trend = wb.TrendVector;
  // The refusal's text goes back to the caller and no host message is shown. The extension is
  // still dropped and the trend is left alone.
  EXPECT_EQ(ApplyLowpassFilter(wb, Chosen(wb)).Refusal(), "You have already extracted the cycle");
  EXPECT_TRUE(b.host.Texts(HostCall::Message).empty());
  EXPECT_EQ(b.host.Plots().size(), 2u);
  EXPECT_EQ(wb.ResidueBox.NoPunct, 100);
  EXPECT_EQ(wb.DataBox.XMax, 99);  // the data's right end follows the residuals left
  EXPECT_FALSE(wb.DataExtrapolated);
  EXPECT_EQ(wb.TrendVector, trend);
}

// Cut-offs at the edges of the ordinates: the top ordinate of an odd length taken once, and
// equal sigmoid bounds keeping the ordinate on the cut-off.
TEST(LowpassFilter, CutoffsOnTheOrdinates) {
  {
    Bench b;
    Workbench& wb = b.wb;
    // An odd length of 123 has ordinates up to 123 / 2 = 61, rounded down. A cutoff of 180 degrees
    // reaches that top ordinate.
    CycleData(wb, 123);
    // An alternating term and a quadratic term put power at the top ordinates and across the band,
    // so any ordinate lost would show in the cycle.
    for (LongInt t = 0; t < 123; ++t) wb.ResidueVec[t] += (t % 2 ? 1.0 : -1.0) + 0.01 * t * t;
    const LongVector residues = wb.ResidueVec;
    ChooseFilter(wb, IdealLowpass);
    wb.FilterSpec.Cutoff = 180;
    ASSERT_TRUE(ApplyLowpassFilter(wb, Chosen(wb)).ok());
    EXPECT_EQ(wb.UpperCutInt, 61);
    // With every ordinate passed, the cycle must reproduce the residuals exactly. This holds here
    // without a periodogram made first.
    for (LongInt t = 0; t < 123; ++t) ASSERT_NEAR(wb.CycleVec[t], residues[t], 1e-9) << t;
  }
  {
    Bench b;
    Workbench& wb = b.wb;
    CycleData(wb, 120);
    for (LongInt t = 0; t < 120; ++t)
      wb.ResidueVec[t] = std::cos(2 * Pi * 10 * t / 120) + std::cos(2 * Pi * 11 * t / 120);
    ChooseFilter(wb, LowSigmoid);
    wb.FilterSpec.MB = wb.FilterSpec.MC = 30;  // ordinate 10 lies on 30 degrees
    ASSERT_TRUE(LowpassPeriodogram(wb).ok());
    ASSERT_TRUE(ApplyLowpassFilter(wb, Chosen(wb)).ok());
    for (LongInt t = 0; t < 120; ++t)
      ASSERT_NEAR(wb.CycleVec[t], std::cos(2 * Pi * 10 * t / 120), 1e-9) << t;
  }
}

// The longest series the arrays hold: 521 points, ordinates up to 260.
TEST(FrequencyFilters, LongestSeries) {
  // MaxArray + 1 = 521 points, the most the arrays hold.
  constexpr LongInt T = MaxArray + 1;
  Bench b;
  Workbench& wb = b.wb;
  SeasonalData(wb, Monthly, T, T);
  UseProfile(wb, UpperHalfCosine);
  ASSERT_TRUE(ApplyStopBandFilter(wb, StopBandSettingsOf(wb)).ok());
  for (LongInt t = 0; t < T; ++t) {
    ASSERT_TRUE(std::isfinite(wb.SeasonVec[t]));
    // At every point the adjusted series and the component must add back to the data.
    ASSERT_NEAR(wb.AdjustedVec[t] + wb.SeasonVec[t], wb.DataVector[t], 1e-9);
  }

  Bench l;
  CycleData(l.wb, T);
  const LongVector residues = l.wb.ResidueVec;
  ChooseFilter(l.wb, IdealLowpass);
  l.wb.FilterSpec.Cutoff = 180;
  ASSERT_TRUE(ApplyLowpassFilter(l.wb, Chosen(l.wb)).ok());
  // 521 / 2 = 260, the top ordinate, so a 180-degree cutoff passes everything and the cycle equals
  // the residuals.
  EXPECT_EQ(l.wb.UpperCutInt, 260);
  for (LongInt t = 0; t < T; ++t) ASSERT_NEAR(l.wb.CycleVec[t], residues[t], 1e-9) << t;
}

TEST(LowpassFilter, RefusesWithoutACutoffOrResiduals) {
  // There are three spoils: no cutoff, no residuals, and residuals of 110 points against 120 data
  // points.
  for (int spoil = 0; spoil < 3; ++spoil) {
    Bench b;
    Workbench& wb = b.wb;
    CycleData(wb, 120);
    ChooseFilter(wb, IdealLowpass);
    if (spoil == 0) wb.FilterSpec.Cutoff = 0;
    if (spoil == 1) wb.ResidueBox.NoPunct = 0;
    if (spoil == 2) wb.ResidueBox.NoPunct = 110;
    // A copy of the residuals lets the test show that a refusal leaves them untouched.
    const LongVector residues = wb.ResidueVec;
    EXPECT_FALSE(ApplyLowpassFilter(wb, Chosen(wb)).ok());
    EXPECT_TRUE(b.host.calls.empty());
    EXPECT_FALSE(wb.WeHaveACycle);
    EXPECT_EQ(wb.ResidueVec, residues);
    EXPECT_EQ(wb.CycleBox.NoPunct, 0);
  }
}

}  // namespace

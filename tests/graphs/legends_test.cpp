/*
 * These tests check that the caption builders return the exact expected wording, and that
 * ScreenCaption lays a caption out on a RecordingCanvas. Box and Spec build small RBox and
 * FilterRecord fixtures. Each fixture fills only the fields whose values show up in the expected
 * texts. The caption tests compare whole strings, so wording, doubled blanks and punctuation all
 * count. The layout tests rely on the canvas's fixed 8-pixel character width, which lets them work
 * out by hand where each line starts, where it is split and how far apart the lines are.
 */
#include "core/legends.h"

#include <gtest/gtest.h>

#include "graphs/caption.h"
#include "recording_canvas.h"

using namespace sa::core;
using namespace sa::graphs;

namespace {

// The expected captions take their number of points and their frequency word from these two
// fields. For example, Box(96, Quarterly) gives "96 quarterly observations".
RBox Box(LongInt n, Frequency frequency = Monthly) {
  RBox box;
  box.NoPunct = n;
  box.DataFrequency = frequency;
  return box;
}

// Order 6, cutoff 22.5 and smoothing 1600 are the numbers the filter captions are expected to
// print. Seasonality defaults to Monthly, which gives the "monthly" wording of the double and
// triple filter captions.
FilterRecord Spec(Frequency seasonality = Monthly) {
  FilterRecord filter;
  filter.Seasonality = seasonality;
  filter.FilterOrder = 6;
  filter.Cutoff = 22.5;
  filter.SmoothingParameter = 1600;
  return filter;
}

// Each case pairs a builder's output with the full sentence it must produce, so a change in any
// word or blank fails.
TEST(Legends, CaptionsOfTheSeries) {
  PolyParameters poly;
  poly.PolyDegree = 3;
  // The frequency decides the wording. Other gives "50 points" with no frequency word, Annual
  // gives "20 annual points", and Monthly or Quarterly give "observations" in the overlay
  // captions.
  const RBox m = Box(120), q = Box(96, Quarterly), o = Box(50, Other);
  const struct {
    std::string got, want;
  } cases[] = {
      {DataLegend(m, "gdp"), "The plot of 120 points of gdp"},
      {DeseasonalisedOverlay(q, "gdp"),
       "The plot of 96 quarterly observations on gdp with a superimposed seasonally-adjusted "
       "sequence."},
      {SmoothCycleOverlay(m, "x"),
       "The plot of 120 monthly observations on x with a superimposed smoothed cycle."},
      {SeasonallyAdjustedData(m, "x"),
       "The plot of a seasonally adjusted sequence of 120 monthly observations on x"},
      {SeasonalComponent(m, "x"), "The seasonal component extracted from 120 points of x"},
      {TrendCycleResidue(m, "x"),
       "The residual sequence after the trend-cycle has been extracted from 120 points of x"},
      {PolynomialTrend(poly, m, "x"),
       "A polynomial of degree 3 interpolated through 120 points of x"},
      {PolynomialResiduals(poly, m, "x"),
       "The residual sequence from fitting a polynomial of degree 3 to 120 points of x"},
      {VarismoothTrend(o, "x"),
       "A trend determined by a filter with a variable smoothing parameter applied to 50 points of "
       "x"},
      {VarismoothTrend(Box(20, Annual), "x"),
       "A trend determined by a filter with a variable smoothing parameter applied to 20 annual "
       "points of x"},
      {VarismoothResiduals(m, "x"),
       "The residual sequence from fitting a trend via a filter with a variable smoothing "
       "parameter "
       "to 120 points of x"},
      {AdjustedTrendResiduals(),
       "The sequence of seasonally-adjusted trend rediduals, which is the data sequence minus the "
       "trend-cycle function and minus the seasonal component"},
      {TrendAndCycle(m, "x"),
       "The trend-cycle component derived by adding the interpolated polynomial to the "
       "low-frequency components of the residual sequence"},
      {PolynomialWeights(),
       "The profile of the weights applied to the data points in the polynomial regression"},
  };
  // EXPECT_EQ rather than ASSERT_EQ, so every wrong caption is reported in one run.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Legends, CaptionsOfTheFilters) {
  FilterRecord hp = Spec();
  // A smoothing parameter of 2.5 must print as 2, not 3.
  hp.SmoothingParameter = 2.5;  // halfway: the even neighbour
  FilterRecord huge = Spec();
  // 1e20 must still print as all of its digits rather than in exponent form.
  huge.SmoothingParameter = 1e20;  // beyond a long integer
  FilterRecord cut30 = Spec();
  cut30.Cutoff = 30;
  FilterRecord profile = Spec(Quarterly);
  // Quarterly seasonality with a LowerHalfCosine profile must give "Quarterly" and "lower-half
  // cosine transition bands" in the caption.
  profile.Profile = LowerHalfCosine;
  const struct {
    std::string got, want;
  } cases[] = {
      {HPTrend(Box(120), Spec(), "gdp"),
       "A trend determined by Hodrick-Prescott filter with a smoothing parameter of  1600, "
       "interpolated through 120 points of gdp"},
      {HPFilterGain(hp),
       "The frequency response of the Hodrick-Prescott lowpass filter with a smoothing parameter "
       "of 2"},
      {HPFilterGain(huge),
       "The frequency response of the Hodrick-Prescott lowpass filter with a smoothing parameter "
       "of 100000000000000000000"},
      {HPResiduals(Box(7), Spec(), "y"),
       "The residual sequence from fitting a trend via a Hodrick-Prescott filter with a smoothing "
       "parameter of 1600 to 7 points of y"},
      {ButterworthGain(Spec(), false),
       "The frequency response of the Butterworth lowpass filter of order 6, with a nominal "
       "cut-off "
       "point at 22.5 degrees"},
      {ButterworthGain(cut30, true),
       "The frequency response of the Butterworth lowpass filter of order 6, with a nominal "
       "cut-off "
       "point at 30 degrees, superimposed on the periodogram of the polynomial residuals"},
      {ButterworthTrend(Box(9), "z", Spec()),
       "The trend estimated by a Butterworth lowpass filter of order 6 interpolated through 9 "
       "points "
       "of z"},
      {ButterworthResiduals(Box(9), "z", Spec()),
       "The residual sequence from detrending 9 points of z via a Butterworth lowpass filter of "
       "order 6"},
      {IdealLowpassCycle(cut30),
       "A low-frequency cyclical component extracted from detrended data by an ideal lowpass "
       "filter "
       "with a cut-off point of 30 degrees"},
      {SigmoidLowpassCycle(Spec()),
       "A low-frequency cyclical component extracted from detrended data by a lowpass sigmoid "
       "filter with a transition mid point of 22.5 degrees"},
      {IdealLowpassGain(cut30),
       "The frequency response function of a ideal lowpass frequency domain filter with a cutoff "
       "point at 30 degrees, superimposed on the periodogram of the detrended data."},
      {SeasonalFilterGain(Spec(Quarterly)),
       "The frequency response function of a time-domain filter for the seasonal adjustment of a "
       "quarterly data sequence, superimposed on the periodogram"},
      {DoubleFilterGain(Spec()),
       "The response function of a twofold time-domain filter for monthly seasonal adjustment, "
       "superimposed on the periodogram. The zeros are at either side of the seasonal "
       "frequencies."},
      {TripleFilterGain(Spec()),
       "The response function of a threefold  filter for monthly seasonal adjustment, superimposed "
       "on the periodogram. The zeros are at the seasonal frequencies and at either side."},
      {SeasFreqFiltGain(profile),
       "The response function of a Quarterly frequency-domain seasonal adjustment filter with "
       "lower-half cosine transition bands."},
      {PdgramAndResponse(Spec()),
       "The frequency response of the seasonal-adjustment filter superimposed on the periodogram "
       "of "
       "the detrended data "},
  };
  // The cases are compared the same way as the series captions above: every mismatch is reported.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The caption depends on whether MB and MC differ. Different values name the transition band from
// MB to MC. Equal values give the shorter "cutoff point" sentence, with no periodogram clause.
TEST(Legends, SigmoidGainNamesTheBandOrTheCutoff) {
  FilterRecord filter;
  filter.MB = 20;
  filter.MC = 37.5;
  EXPECT_EQ(
      LowpassSigmoidGain(filter),
      "The frequency response function of a sigmoid lowpass frequency domain filter with a "
      "transition band bounded by 20 and 37.5 degrees, superimposed on the periodogram of the "
      "detrended data.");
  // Setting both to 30 collapses the band to a single cutoff.
  filter.MB = filter.MC = 30;
  EXPECT_EQ(LowpassSigmoidGain(filter),
            "The frequency response function of a sigmoid lowpass frequency domain filter with a "
            "cutoff point at 30 degrees.");
}

// Whole values print with no decimal point, and terminating fractions print as they are. One third
// stops at 15 significant digits.
TEST(Legends, CutoffInShortestForm) {
  EXPECT_EQ(CutoffToString(30), "30");
  EXPECT_EQ(CutoffToString(22.5), "22.5");
  EXPECT_EQ(CutoffToString(0.1), "0.1");
  EXPECT_EQ(CutoffToString(1.0 / 3.0), "0.333333333333333");
}

// A caption of 65 characters is drawn as one line.
TEST(Legends, ShortCaptionIsOneCentredLine) {
  RecordingCanvas page(1000, 700);
  IBox box;
  box.Y2 = 500;
  const std::string caption(65, 'x');
  ScreenCaption(page, box, caption);
  // ASSERT_EQ stops the test before texts[0] is read if the count is wrong.
  ASSERT_EQ(page.texts.size(), 1u);
  // Centring on half of the 1000-pixel page: 500 - 65 * 8 / 2 = 240.
  EXPECT_EQ(page.texts[0].x, 500 - 65 * 8 / 2);
  // The first line sits 60 pixels below the frame's bottom edge: Y2 500 + 60 = 560.
  EXPECT_EQ(page.texts[0].y, 560);
}

TEST(Legends, LongCaptionSplitsAtTheBlankNearestTheMiddle) {
  RecordingCanvas page(1000, 700);
  IBox box;
  box.Y2 = 500;
  // 66 characters, Q div 2 = 33; blanks at 30 and 36: 30 is nearer.
  std::string caption(66, 'a');
  // Indices 29 and 35 are the 30th and 36th characters. That puts the blanks 3 positions before
  // and 3 positions after position 33, and the earlier one is expected to win.
  caption[29] = ' ';
  caption[35] = ' ';
  ScreenCaption(page, box, caption);
  ASSERT_EQ(page.texts.size(), 2u);
  // The first line runs up to and including the chosen blank. The second line starts just after
  // it.
  EXPECT_EQ(page.texts[0].text, caption.substr(0, 30));
  EXPECT_EQ(page.texts[1].text, caption.substr(30));
  EXPECT_EQ(page.texts[0].y, 560);
  // With the default spacing, the second line is 20 pixels below the first.
  EXPECT_EQ(page.texts[1].y, 580);
  // The second line holds 36 characters and is centred on its own: 500 - 36 * 8 / 2 = 356.
  EXPECT_EQ(page.texts[1].x, 500 - 36 * 8 / 2);
  // Equally near blanks (31 and 35): the leftmost wins.
  caption.assign(66, 'a');
  // Blanks at the 31st and 35th characters are both 2 from position 33, so the tie goes to the
  // left one and the first line is 31 characters long.
  caption[30] = ' ';
  caption[34] = ' ';
  RecordingCanvas again(1000, 700);
  ScreenCaption(again, box, caption);
  EXPECT_EQ(again.texts[0].text, caption.substr(0, 31));
  // The console's window sets its lines 15 pixels apart.
  RecordingCanvas console(1000, 700);
  // The extra argument sets the spacing between lines, so the second line lands at 560 + 15 = 575.
  ScreenCaption(console, box, caption, 15);
  EXPECT_EQ(console.texts[1].y, 575);
}

}  // namespace

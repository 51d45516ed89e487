// brixold's trend dialogs driven by scripts: the polynomial trend with its weights, and the
// Butterworth trend, with every refusal asking again.
#include <cmath>
#include <variant>

#include "console/figures.h"
#include "console_support.h"
#include "core/text.h"

using namespace sa::console;
using namespace sa::core;

namespace {

// Keeps each figure's plan and waits for Enter as the window does.
class RecordingDisplay : public FigureDisplay {
 public:
  // Keeps a copy of the plan before reading one line, so a script needs one answer for each figure
  // shown, and plans lists the figures in the order the run drew them.
  void Show(const FigurePlan& plan, Console& console) override {
    plans.push_back(plan);
    (void)console.ReadLine();
  }
  std::vector<FigurePlan> plans;
};

// Runs the whole program on the script with this display in place of a window, so no graphics are
// needed; the result pairs the transcript with the program's exit code.
ProgramRun RunShowing(const std::string& script, RecordingDisplay& display) {
  std::istringstream in(script);
  std::ostringstream out;
  Console console(in, out, PipedOptions());
  const int code = RunBrixold(console, &display);
  return {out.str(), code};
}

// The last curve of a plan's screen items.
const CurvePlan* LastCurve(const FigurePlan& plan) {
  // Items not on screen are skipped, and each later on-screen curve replaces an earlier one, so
  // the result is null only when no curve is on screen.
  const CurvePlan* last = nullptr;
  for (const FigureItem& item : plan.Items)
    if (const auto* curve = std::get_if<CurvePlan>(&item.Part); curve && item.OnScreen) last = curve;
  return last;
}

// 24 monthly values on a rising quadratic.
std::string QuadraticData() {
  // Values 10 + 2t + t²/2 for t = 0 to 23: t = 2 gives 16, and t = 23 gives 10 + 46 + 264.5 =
  // 320.5. A polynomial of degree 2 can pass through every point.
  std::string text;
  for (int t = 0; t < 24; ++t) text += FormatFixed(10 + 2.0 * t + 0.5 * t * t, 0, 2) + "\n";
  return Fixture("quadratic.txt", text);
}

}  // namespace

// The script asks for the page parameters before any data are read, draws the refusal to detrend
// without data, then reads 24 monthly values and asks for degree 13 before degree 2.
TEST(BrixoldTrends, OrdinaryPolynomialTrendAfterTheDetours) {
  RecordingDisplay display;
  const ProgramRun run = RunShowing(Typed({"", "4", "n", "9", "6",                 // page parameters
                                    "", "1", QuadraticData(), "", "m", "", "n", "6",  // read
                                    "1", "1", "13", "2", "", "",            // degree 13, then 2
                                    "4", "2", "5", "1", "", "2", "", "3", "6",  // periodograms
                                    "7", "3"}),
                             display);
  // The program ends with code 0 when the script's closing menu answers are reached.
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(InOrder(run.transcript,
                      {"    SPECIFY THE PAGE PARAMETERS\n", "    Do you want to output in Postcript? Y/N?\nn\n",
                       "    99 in both cases\n", "    First you must read some data!\n", "    DETREND THE DATA\n",
                       "    FIT A POLYNOMIAL TREND\n", "    1.   Fit by Ordinary Least-Squares Regression\n",
                       "    What is the degree of the polynomial?\n", "    This integer exceeds 12! (Try again).\n",
                       "    DETREND THE DATA\n"}));
  // The four figures are the fitted polynomial over the data, its residuals, and two periodograms:
  // one of the data and one of the residuals.
  ASSERT_EQ(display.plans.size(), 4u);
  EXPECT_EQ(display.plans[2].Caption, "The periogogram of the data sequence");
  EXPECT_EQ(display.plans[3].Caption,
            "The periodogram of the residual deviations from the polynomial trend");
  EXPECT_EQ(display.plans[3].GraphType, PeriodoGraph);
  // Monthly data: the frequency axis in twelfths.
  bool twelfths = false;
  // Only an on-screen frequency axis counts, and the last one found decides.
  for (const FigureItem& item : display.plans[3].Items)
    if (const auto* axis = std::get_if<FrequencyAxis>(&item.Part); axis && item.OnScreen)
      twelfths = *axis == FrequencyAxis::Twelfths;
  EXPECT_TRUE(twelfths);
  EXPECT_TRUE(display.plans[0].Caption.starts_with("A polynomial of degree 2 interpolated through 24 points of "))
      << display.plans[0].Caption;
  EXPECT_EQ(display.plans[0].GraphType, DataOverplotGraph);
  EXPECT_TRUE(display.plans[1].Caption.starts_with("The residual sequence from fitting a polynomial of degree 2"));
  // The quadratic is fitted exactly: the residuals vanish.
  const CurvePlan* residuals = LastCurve(display.plans[1]);
  ASSERT_NE(residuals, nullptr);
  // The data lie exactly on a quadratic, so every residual of the degree-2 fit is zero up to
  // rounding.
  for (int t = 0; t < 24; ++t) EXPECT_NEAR(residuals->Values[t], 0, 1e-8) << t;
  // The console's figures stand in its window's frame, 9 by 6 cm.
  EXPECT_EQ(display.plans[0].ScreenBox.BoxWdt, 2 * std::lround(9 * 36 / 2.54));
  EXPECT_EQ(display.plans[0].Style.Ink, Colour::Yellow);
}

// Each dialog gets a refused answer first: a minimum weight of 2 against a maximum of 1, a middle
// segment of 100 percent, and a Butterworth order and cut-off of 0. Each refusal must be followed
// by the same question again.
TEST(BrixoldTrends, WeightedTrendAndButterworthAskAgainAfterEachRefusal) {
  RecordingDisplay display;
  const ProgramRun run = RunShowing(
      Typed({"", "2", "1", QuadraticData(), "", "m", "", "n", "6",   // read
             "4", "n", "9", "6",                                      // page parameters
             "1", "2", "", "",                                        // weighted, two screens
             "n", "2", "1", "5",                                      // minimum 2, maximum 1 then 5
             "1", "y", "100", "", "20", "",                           // quadratic, 100 % then 20 %
             "1", "", "",                                             // degree 1 and its figures
             "2", "", "0", "0", "", "2", "", "30", "",                // Butterworth: order 0, cut-off 0
             "3", "", "",                                             // applied
             "4", "7", "3"}),
      display);
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(InOrder(
      run.transcript,
      {"    WEIGHTED LEAST-SQUARES POLYNOMIAL REGRESSION\n", "    SPECIFY THE WEIGHTING FUNCTION\n",
       "    Do you accept that the minimum weight should be unity Y/N?\nn\n",
       "    This number is less that the minimum value", "    QUADRATIC WEIGHTING FUNCTION\n",
       "    Do you wish to interpolate a middle segment? Y/N?\ny\n",
       "    The middle range of minimum weights must be less than 100 percent of the sample.\n",
       "    SPECIFY THE LOWPASS BUTTERWORTH FILTER\n", "    What is the order of the unidirectional filter?\n",
       "    The order of a Butterworth filter must be a whole number", "    What is the order of the unidirectional filter?\n",
       "    The cut-off frequency of a Butterworth filter must lie above 0",
       "    as a number of degrees in the interval (0, 180)\n30\n"}));
  // Six figures: the weighting function, the weighted fit and its companions, the gain over the
  // periodogram, and the Butterworth trend.
  ASSERT_EQ(display.plans.size(), 6u);
  EXPECT_EQ(display.plans[0].Caption, "The Quadratic Weighting Function");
  const CurvePlan* weights = LastCurve(display.plans[0]);
  ASSERT_NE(weights, nullptr);
  // The quadratic weights run from the maximum of 5 at the first point down to the minimum of 2 at
  // point 12, the middle of 24 points.
  EXPECT_DOUBLE_EQ(weights->Values[0], 5);
  EXPECT_DOUBLE_EQ(weights->Values[12], 2);
  EXPECT_TRUE(display.plans[1].Caption.starts_with(
      "A polynomial of degree 1 interpolated by weighted least-squares regression through 24 points of "));
  // The caption reports order 2 and 30 degrees, the values accepted after the refused zeros.
  EXPECT_EQ(display.plans[3].Caption,
            "The frequency response of the Butterworth lowpass filter of order 2, with a nominal cut-off "
            "point at 30 degrees, superimposed on the periodogram of the polynomial residuals.");
  EXPECT_EQ(display.plans[3].GraphType, BackgroundPlot);
  EXPECT_TRUE(display.plans[4].Caption.starts_with("The trend estimated by a Butterworth lowpass filter of order 2"));
  // After the Butterworth trend the menus offer the trend-cycle in place of polynomial residuals.
  EXPECT_TRUE(InOrder(run.transcript, {"    DETREND THE DATA\n"}));
}

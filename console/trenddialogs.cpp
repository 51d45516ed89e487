/*
 * Console dialogs that gather a trend's settings, run the fits in the numerical steps and show
 * what they produce. The polynomial dialog chooses between ordinary and weighted least squares;
 * the weighted path first builds and draws a weight profile. Both paths then ask for a degree
 * until a fit succeeds, commit the trend and draw it over the data and the residuals. The
 * Butterworth dialog asks for a cut-off and an order until they are accepted, stores them in the
 * ConsoleState and draws the gain. Applying the filter runs that dialog only while
 * NoButterworthSpec is set, then fits the trend from the stored values.
 */
#include "console/trenddialogs.h"

#include <string>
#include <string_view>

#include "console/captions.h"
#include "console/figures.h"
#include "console/menus.h"
#include "core/angles.h"
#include "core/legends.h"
#include "steps/lowpasstrend.h"
#include "steps/trend.h"
#include "console/namespace.h"

namespace sa::console {

namespace {

// Two explanation screens, each held until RETURN, come before the weights are asked for.
void WeightedRegressionScreens(Console& console) {
  ScreenTitle(console, "WEIGHTED LEAST-SQUARES POLYNOMIAL REGRESSION");
  WriteLines(console, {"The polynomial trend should pass through the midst of the data points at",
                  "either end of the sample. Then the residual sequence, extended periodically,",
                  "shows no disjunction where one period meets the next, and its periodogram",
                  "is free of the spurious power that a disjunction would bring."});
  console.WaitForReturn();
  ScreenTitle(console, "WEIGHTED LEAST-SQUARES POLYNOMIAL REGRESSION");
  WriteLines(console, {"To draw the trend towards the points at the ends, they are given larger",
                  "weights than the points in the middle. You will specify the maximum and the",
                  "minimum weights and a U-shaped weighting function: quadratic or crenelated,",
                  "either of which may have a constant middle segment of minimum weight."});
  console.WaitForReturn();
}

// The percentage of the sample, in its middle, that has the minimum weight; 0 when the user
// keeps the profile's own middle.
Real MiddleRange(Console& console, std::string_view question) {
  if (!console.YesOrNo("    " + std::string(question))) return 0;
  console.WriteLine("    Specify the relative length of the middle range as a percentage");
  return console.ReadRealInRange(0, 100);
}

// "SPECIFY THE WEIGHTING FUNCTION": the weights and their profile; the profile is drawn. False
// when the sample cannot carry the profile.
bool WeightsDialog(ConsoleState& s, PolynomialSettings& settings) {
  Console& console = s.console;
  Workbench& wb = s.wb;
  ScreenTitle(console, "SPECIFY THE WEIGHTING FUNCTION");
  // The minimum is reset to 1 on each visit, so a Yes keeps unity whatever an earlier call set.
  settings.MinWeight = 1;
  if (!console.YesOrNo("    Do you accept that the minimum weight should be unity")) {
    console.WriteLine("    Specify the minimum value for the weights");
    settings.MinWeight = console.ReadRealInRange(0, 100);
  }
  console.WriteLine("    Specify the maximum value for the weights");
  // The lower bound of the maximum is the minimum just chosen, so the maximum can never fall below
  // it.
  settings.MaxWeight = console.ReadRealInRange(settings.MinWeight, 100);
  console.ClearScreen();
  console.WriteLine();
  WriteLines(console, {"1.  Quadratic Weighting Function", "2.  Crenelated Weighting Function",
                  "3.  Cosine-Bell Weighting Function", "4.  Uniform Weighting Function"});
  console.WriteLine();
  console.WriteLine("    Select a number and press <RETURN>");
  const LongInt choice = console.ReadIntegerInInterval(1, 4);
  // A uniform profile needs no middle range and is not drawn; its weights are made later by the
  // caller.
  if (choice == 4) {
    settings.Weights = WeightFunction::Uniform;
    return true;
  }
  std::string_view caption;
  // The quadratic and cosine-bell profiles ask about a middle segment; case 2 replaces the
  // question, because the crenelated profile has a middle half by default.
  std::string_view question = "Do you wish to interpolate a middle segment?";
  switch (choice) {
    case 1:
      ScreenTitle(console, "QUADRATIC WEIGHTING FUNCTION");
      WriteLines(console, {"The weights fall quadratically from the maximum at either end of the",
                      "sample to the minimum in its middle. The quadratic can be split by a",
                      "constant middle segment of minimum weight."});
      settings.Weights = WeightFunction::Quadratic;
      caption = QuadraticWeightsCaption;
      break;
    case 2:
      ScreenTitle(console, "CRENELATED WEIGHTING FUNCTION");
      WriteLines(console, {"By default, the first quarter of the sample has the maximum weight, the",
                      "middle half has the minimum weight and the final quarter has the maximum",
                      "weight."});
      question = "Do you wish to vary the length of the middle range?";
      settings.Weights = WeightFunction::Crenellated;
      caption = CrenelatedWeightsCaption;
      break;
    default:
      ScreenTitle(console, "COSINE-BELL WEIGHTING FUNCTION");
      WriteLines(console, {"The weights fall from the maximum at either end of the sample to the",
                      "minimum in its middle along a cosine bell, which can be split by a",
                      "constant middle segment of minimum weight."});
      settings.Weights = WeightFunction::CosineBell;
      caption = CosineBellWeightsCaption;
      break;
  }
  console.WriteLine();
  settings.MiddlePercent = MiddleRange(console, question);
  LongVector weights;
  RBox box;
  // Loops while the weights cannot be made. For example, a 30 percent middle that fails is asked
  // for again; if the new answer is 0 and that fails too, the next pass returns false.
  for (;;) {
    const Status made = PolynomialWeightsOf(wb, settings, weights, box);
    if (Proceed(s.host, made)) break;
    // Only a middle range can be asked again; a sample too short for the profile ends the step.
    if (settings.MiddlePercent <= 0) return false;
    console.WriteLine("    Specify the relative length of the middle range as a percentage");
    settings.MiddlePercent = console.ReadRealInRange(0, 100);
  }
  ShowConsoleFigure(s, SeriesFigure(ConsoleSetting(wb, std::string(caption)), box, weights));
  return true;
}

// True when any of the first n weights is positive; an n of 0 gives false.
bool AnyWeight(const LongVector& weights, LongInt n) {
  for (LongInt t = 0; t < n; ++t)
    if (weights[t] > 0) return true;
  return false;
}

// The Butterworth filter as the console last specified it.
ButterworthSettings ButterworthOf(const ConsoleState& s) { return {s.ButterOrder, s.ButterCutoff}; }

Real AskCutoff(Console& console) {
  console.WriteLine("    Specify the cut-off of the lowpass digital filter");
  console.WriteLine("    as a number of degrees in the interval (0, 180)");
  return console.ReadRealInRange(0, 180);
}

// Orders 0 through 15 are the only ones the prompt accepts.
LongInt AskOrder(Console& console) {
  console.WriteLine("    What is the order of the unidirectional filter?");
  return console.ReadIntegerInInterval(0, 15);
}

}  // namespace

bool PolynomialTrendDialog(ConsoleState& s) {
  Console& console = s.console;
  Workbench& wb = s.wb;
  // Page parameters are checked before the data, and a failure of either ends the dialog with
  // false before its title screen.
  if (!NeedPageParameters(s) || !NeedDataByDialog(s)) return false;
  ScreenTitle(console, "FIT A POLYNOMIAL TREND");
  WriteLines(console, {"1.   Fit by Ordinary Least-Squares Regression",
                  "2.   Fit by Weighted Least-Squares Regression"});
  console.WriteLine();
  console.WriteLine("    Select a number and press <RETURN>");
  // Choice 2 selects weighting; choice 1 leaves the settings as they were default-constructed.
  const bool weighted = console.ReadIntegerInInterval(1, 2) == 2;
  PolynomialSettings settings;
  if (weighted) {
    WeightedRegressionScreens(console);
    if (!WeightsDialog(s, settings)) return false;
  }
  LongVector weights;
  RBox weightBox;
  (void)PolynomialWeightsOf(wb, settings, weights, weightBox);  // the dialog made them above
  for (;;) {
    console.ClearScreen();
    console.WriteLine();
    console.WriteLine("    What is the degree of the polynomial?");
    // The degree runs from 0 to 12. After a failed fit the screen is cleared and the degree is
    // asked for again.
    settings.Degree = console.ReadIntegerInInterval(0, 12);
    // A failed fit ends the dialog when no weight over the DataBox.NoPunct points is positive, or
    // when the failed degree was 0; any other failure asks for a new degree.
    if (Proceed(s.host, FitPolynomialTrend(wb, settings))) break;
    // No degree can be fitted with weights that are all zero.
    if (!AnyWeight(weights, wb.DataBox.NoPunct) || settings.Degree == 0) return false;
  }
  // The fit committed the trend, and cleared what was drawn from the residuals it replaced.
  CommitTrendedData(wb, true);
  CommitConsoleTrend(s, wb, false);
  // The captions take the degree from wb.PolyParas, not from settings.
  const LongInt degree = wb.PolyParas.PolyDegree;
  // Two figures follow: the trend over the data, then the residuals in their own box.
  ShowConsoleFigure(s, OverlayFigure(ConsoleSetting(wb, PolynomialTrendCaption(degree, weighted,
                                                                               wb.DataBox, wb.DataName)),
                                     wb.DataBox, wb.DataVector, wb.TrendVector));
  ShowConsoleFigure(s, SeriesFigure(ConsoleSetting(wb, PolynomialResiduals(wb.PolyParas, wb.DataBox,
                                                                           wb.DataName)),
                                    wb.ResidueBox, wb.ResidueVec));
  return true;
}

void ButterworthDialog(ConsoleState& s) {
  Console& console = s.console;
  Workbench& wb = s.wb;
  ScreenTitle(console, "SPECIFY THE LOWPASS BUTTERWORTH FILTER");
  WriteLines(console, {"The Butterworth filter works directly on data that may have a trend. It",
                  "has two parameters. The nominal cut-off point is the mid point of the",
                  "transition from the stop band to the pass band. The order, an integer,",
                  "governs the rate of the transition: a higher order makes it more rapid.",
                  "",
                  "The cut-off point can be chosen in view of the periodogram of the residuals",
                  "from a polynomial trend, where the trend-cycle lies at the low frequencies."});
  console.WaitForReturn();
  console.ClearScreen();
  console.WriteLine();
  ButterworthSettings settings;
  settings.CutoffDegrees = AskCutoff(console);
  settings.Order = AskOrder(console);
  // The value refused is asked again: the order when it is refused, else the cut-off.
  while (!Proceed(s.host, CheckButterworth(wb, settings))) {
    // CheckButterworthOrder tests the order alone, so a refusal with an acceptable order is put
    // down to the cut-off, and the user is asked for the cut-off again.
    if (!CheckButterworthOrder(settings.Order))
      settings.Order = AskOrder(console);
    else
      settings.CutoffDegrees = AskCutoff(console);
  }
  const Real cutoff = settings.CutoffDegrees;
  const LongInt order = settings.Order;
  // The settings are stored before the gain is drawn, so they stay even if the gain fails;
  // NoButterworthSpec is left as it was in that case.
  s.ButterCutoff = cutoff;
  // Degrees to radians: a cut-off of 30 degrees gives 30 × π / 180 ≈ 0.5236.
  s.ButterCutoffRadians = cutoff * Pi / 180;
  s.ButterOrder = order;
  Graph graphType{};
  // When the gain curves cannot be made, the dialog returns before clearing NoButterworthSpec,
  // which ApplyButterworthDialog then reads as no filter.
  if (!Proceed(s.host, TrendFilterGainCurves(wb, TrendFilterRecord(wb.FilterSpec, settings),
                                             graphType)))
    return;
  s.NoButterworthSpec = false;
  FigureSetting set =
      ConsoleSetting(wb, ButterworthGainCaption(order, cutoff, wb.WeHavePolyResiduals),
                     wb.DataBox.DataFrequency);
  // A BackgroundPlot graph draws the gain over the periodogram in SpectraBox and SpectraVec; any
  // other type draws the gain alone.
  ShowConsoleFigure(s, graphType == BackgroundPlot
                           ? GainOverPeriodogramFigure(set, wb.SpectraBox, wb.SpectraVec,
                                                       wb.PlotBox, wb.PlotVector)
                           : GainFigure(set, wb.PlotBox, wb.PlotVector));
}

bool ApplyButterworthDialog(ConsoleState& s) {
  Workbench& wb = s.wb;
  // Here the data are checked before the page parameters, the reverse of the order in the
  // polynomial dialog.
  if (!NeedDataByMenu(s) || !NeedPageParameters(s)) return false;
  // The dialog runs only while no filter is specified. If the flag is still set afterwards, the
  // gain step failed and nothing is fitted.
  if (s.NoButterworthSpec) {
    ButterworthDialog(s);
    if (s.NoButterworthSpec) return false;
  }
  // The fit uses the order and cut-off that ButterworthDialog stored in the ConsoleState, which
  // may come from an earlier call.
  if (!Proceed(s.host, FitButterworthTrend(wb, ButterworthOf(s)))) return false;
  const FilterRecord spec = wb.FilterSpec;  // the filter just applied
  // The seasonal filter is specified again for the new residuals.
  CommitConsoleTrend(s, wb, true);
  // The captions use the copy taken before CommitConsoleTrend, not wb.FilterSpec as it stands
  // after the commit.
  ShowConsoleFigure(s, OverlayFigure(ConsoleSetting(wb, ButterworthTrend(wb.DataBox, wb.DataName, spec)),
                                     wb.DataBox, wb.DataVector, wb.TrendVector));
  ShowConsoleFigure(s, SeriesFigure(ConsoleSetting(wb, ButterworthResiduals(wb.DataBox, wb.DataName,
                                                                            spec)),
                                    wb.ResidueBox, wb.ResidueVec));
  return true;
}

}  // namespace sa::console

/*
 * Drives seasonal adjustment from the console: choosing the seasonal frequency, designing one of
 * four filters and applying the chosen filter. Each filter dialog checks the page parameters,
 * shows an explanation, asks lambda and rho plus its own extras, and designs the filter on the
 * Workbench. It then shows the gain, over the periodogram of the current residuals when one can be
 * formed, and commits the design with Specified. SeasonalAdjustment reads the current residual
 * kind and FilterKind from ConsoleState, applies the filter and picks its figures from those two.
 * With polynomial residuals it goes on to TrendedSteps. A refusal from the numerical code is shown
 * and ends the step, except a refused mu, which is asked again.
 */
#include "console/filterdialogs.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/captions.h"
#include "console/figures.h"
#include "console/menus.h"
#include "core/databox.h"
#include "core/legends.h"
#include "core/text.h"
#include "prep/fourier.h"
#include "steps/data.h"
#include "steps/timefilter.h"
#include "console/namespace.h"

namespace sa::console {

namespace {

// A screen with its title and explanation, then a wait.
void Screen(Console& console, std::string_view title, std::initializer_list<std::string_view> text) {
  // The wait lets the user read the explanation before the dialog's first question appears.
  ScreenTitle(console, title);
  WriteLines(console, text);
  console.WriteLine();
  console.WaitForReturn();
}

// A refusal of the numerical code, as the user sees it: the bell, its sentence and a wait.
void ShowRefusal(ConsoleState& s, const Status& refused) { RefusalMessage(s.console, refused.Refusal()); }

// Unlike AskInteger, a blank line is written before the question.
Real AskReal(Console& console, std::string_view question, Real lower, Real upper) {
  console.WriteLine();
  console.WriteLine("    " + std::string(question));
  return console.ReadRealInRange(lower, upper);
}

LongInt AskInteger(Console& console, std::string_view question, LongInt lower, LongInt upper) {
  console.WriteLine("    " + std::string(question));
  return console.ReadIntegerInInterval(lower, upper);
}

// The residuals the filters work on: polynomial, Butterworth, or none (the data themselves).
enum class Residuals { None, Polynomial, Butterworth };

// Residuals count only when both the trend-residual flag and ThereIsData hold. WeHavePolyResiduals
// then picks the kind, and any residuals that are not polynomial are taken as Butterworth.
Residuals CurrentResiduals(const ConsoleState& s) {
  if (!s.WeHaveTrendResiduals || !s.wb.ThereIsData) return Residuals::None;
  return s.wb.WeHavePolyResiduals ? Residuals::Polynomial : Residuals::Butterworth;
}

// Every figure of these dialogs carries the seasonality of the current filter specification.
FigureSetting Setting(const ConsoleState& s, std::string caption) {
  return ConsoleSetting(s.wb, std::move(caption), s.wb.FilterSpec.Seasonality);
}

// The range record and ordinates that PeriodogramOf fills for the residuals.
struct Periodogram {
  RBox Box;
  LongVector Ordinates;
};

// The periodogram of the current residuals, if there are any and it can be formed.
std::optional<Periodogram> ResidualPeriodogram(ConsoleState& s) {
  // With no residuals, or fewer than two points (a single residual, say), there is no periodogram
  // and the gain is drawn alone.
  if (CurrentResiduals(s) == Residuals::None || s.wb.ResidueBox.NoPunct < 2) return std::nullopt;
  Periodogram p;
  // A periodogram that cannot be formed drops only the background; the dialog goes on with the
  // gain alone.
  if (!PeriodogramOf(s.wb, s.wb.ResidueBox, s.wb.ResidueVec, p.Box, p.Ordinates)) return std::nullopt;
  return p;
}

// Names what the gain caption says lies behind the curve. A periodogram exists only with
// residuals, so when withPeriodogram is true, residuals that are not polynomial are the
// Butterworth ones.
BehindGain Behind(const ConsoleState& s, bool withPeriodogram) {
  if (!withPeriodogram) return BehindGain::Nothing;
  return CurrentResiduals(s) == Residuals::Polynomial ? BehindGain::PolynomialResiduals
                                                      : BehindGain::ButterworthResiduals;
}

// The gain now in SpectraVec, over the periodogram when there is one.
void ShowGain(ConsoleState& s, const std::string& caption, const std::optional<Periodogram>& p) {
  const Workbench& wb = s.wb;
  const FigureSetting set = Setting(s, caption);
  // SpectraVec must already hold the gain when this is called, because the figure is built from
  // whatever the workbench holds now.
  ShowConsoleFigure(s, p ? GainOverPeriodogramFigure(set, wb.SpectraBox, wb.SpectraVec, p->Box,
                                                     p->Ordinates)
                         : GainFigure(set, wb.SpectraBox, wb.SpectraVec));
}

// The settings of kind for the seasonality chosen, with lambda and rho, asked in this order.
SeasonalFilterSettings AskLambdaAndRho(ConsoleState& s, SeasonalKind kind,
                                       std::string_view rhoQuestion) {
  // The seasonality is copied from the filter specification as it stands when the dialog runs.
  SeasonalFilterSettings settings;
  settings.Kind = kind;
  settings.Seasonality = s.wb.FilterSpec.Seasonality;
  // Lambda is asked before rho, and both answers are held to 0 .. 1.
  settings.Lambda = AskReal(s.console, "Specify value of the lambda (0.5 works well)", 0, 1);
  settings.Rho = AskReal(s.console, rhoQuestion, 0, 1);
  return settings;
}

// Designs the filter; a refusal is shown and nothing is specified.
bool Design(ConsoleState& s, const SeasonalFilterSettings& settings) {
  // On a refusal the caller returns at once, so it shows no gain and does not call Specified, and
  // FilterKind keeps its earlier value.
  if (Status designed = DesignSeasonalFilter(s.wb, settings); !designed) {
    ShowRefusal(s, designed);
    return false;
  }
  return true;
}

// A filter now stands: what was adjusted with an earlier one goes.
void Specified(ConsoleState& s, LongInt kind) {
  // This runs only once the design and its gain figures have succeeded, so an abandoned dialog
  // leaves the previous filter kind in place.
  CommitFilterDesign(s, s.wb);
  s.FilterKind = kind;
}

// The rho question shared by the smoothing, double and triple filters; the basic filter suggests
// 0.9 instead.
constexpr std::string_view RhoWorksWell = "Specify value of the  rho (0.8 works well)";

// The span (2 or 4) and mu of the smoothing average, into the settings.
void SmoothingAverageDialog(ConsoleState& s, SeasonalFilterSettings& settings) {
  Console& console = s.console;
  console.ClearScreen();
  console.WriteLine();
  WriteLines(console, {"THE SMOOTHING FILTER (FOR THE TREND-CYCLE FUNCTION)",
                  "",
                  "The trend-cycle is smoothed by the bidirectional filters M(z^-1)N(z) or",
                  "M^2(z^-1)M^2(z), which are built on the second-order moving average",
                  "",
                  "     M(z) = (1 + z)(1 + mu z) = 1 + (1 + mu)z + mu z^2,",
                  "",
                  "whose zeros lie at z = -1 and z = -1/mu, so that its gain vanishes at pi.",
                  "The weights are scaled to sum to unity, so that the filter preserves",
                  "the level of the data.",
                  "",
                  "Choose  ",
                  "(A) The bi-directional filter M(z^-1)N(z) or ",
                  "(B) The bi-directional filter M^2(z^-1)M^2(z)"});
  // Only 'a' or 'b', in either case, ends the loop: A gives span 2 and B gives span 4. Any other
  // key is ignored without a prompt.
  LongInt span = 0;
  while (span == 0) {
    const char c = LowerCase(console.ReadCharacter());
    if (c == 'a') span = 2;
    if (c == 'b') span = 4;
  }
  // The mu question repeats until CheckMuAverage accepts mu with the chosen span. The settings are
  // written only after that, so a refused mu never reaches them.
  for (;;) {
    const Real mu = AskReal(console, "Specify the value of mu (0.7 works well)", 0, 1);
    if (Status made = CheckMuAverage(mu, span); !made) {
      ShowRefusal(s, made);
      continue;
    }
    settings.Average = SmoothingAverage::Mu;
    settings.Mu = mu;
    settings.Span = span;
    return;
  }
}

// The offsets below and above each seasonal frequency, in whole degrees, into the settings.
// At pi the offset above is the one below.
void OffsetsDialog(ConsoleState& s, SeasonalFilterSettings& settings) {
  Console& console = s.console;
  // The largest offset is half the spacing between seasonal frequencies. For a code of 12, largest
  // is 15 and k runs 1 .. 6 at 30, 60, ..., 180 degrees. For a code of 4, largest is 45 and k runs
  // 1 .. 2 at 90 and 180 degrees.
  const LongInt S = Code(settings.Seasonality);
  const LongInt largest = 180 / S;
  for (LongInt k = 1; k <= S / 2; ++k) {
    const LongInt degrees = 360 * k / S;
    console.ClearScreen();
    console.WriteLine();
    console.WriteLine("    Specify the  additional poles and zeros adjacent to the seasonal ");
    console.WriteLine("    frequency at " + IntegerToString(degrees) + " degrees");
    console.WriteLine();
    const LongInt below =
        AskInteger(console, "Specify the number of degrees below the seasonal frequency", 0, largest);
    // Slot k - 1 of each offset array belongs to the k-th seasonal frequency.
    const auto i = static_cast<std::size_t>(k - 1);
    settings.OffsetsBelow[i] = static_cast<Real>(below);
    // Only a frequency below 180 degrees gets a second question. At 180 degrees the offset above
    // copies the one below.
    if (degrees < 180)
      settings.OffsetsAbove[i] = static_cast<Real>(AskInteger(
          console, "Specify the number of degrees above the seasonal frequency", 0, largest));
    else
      settings.OffsetsAbove[i] = static_cast<Real>(below);
  }
}

// A record whose vertical range holds both series, for an overlay.
RBox Covering(RBox box, const LongVector& second) {
  // The box is a copy, so the caller's record is unchanged. Only the first NoPunct entries of
  // second are read. For example, YMin 2 and YMax 9 with second spanning 1 .. 7 gives YMin 1 and
  // YMax 9.
  for (LongInt t = 0; t < box.NoPunct; ++t) {
    box.YMax = std::max(box.YMax, second[t]);
    box.YMin = std::min(box.YMin, second[t]);
  }
  return box;
}

void ShowOverlay(ConsoleState& s, const std::string& caption, const RBox& box,
                 const LongVector& first, const LongVector& second) {
  // The overlay is drawn on the covering range so that both series fit. ShowSeries uses its box as
  // given.
  ShowConsoleFigure(s, OverlayFigure(Setting(s, caption), Covering(box, second), first, second));
}

void ShowSeries(ConsoleState& s, const std::string& caption, const RBox& box,
                const LongVector& series) {
  ShowConsoleFigure(s, SeriesFigure(Setting(s, caption), box, series));
}

// With polynomial residuals: the trend-cycle (polynomial plus cycle) or the seasonally
// adjusted data (polynomial plus adjusted residuals), formed by the adjustment, over the data.
void TrendedSteps(ConsoleState& s, const SeasonalAdjustmentSettings& settings) {
  // Reached only from SeasonalAdjustment, with polynomial residuals, after its figures are shown.
  Console& console = s.console;
  Workbench& wb = s.wb;
  if (s.FilterKind == SmoothingKind) {
    console.ClearScreen();
    console.WriteLine();
    WriteLines(console, {"THE TREND-CYCLE COMPONENT",
                    "",
                    "The smoothed cycle can be added to the polynomial trend to create a",
                    "trend-cycle trajectory. This will overwrite the cyclical component.",
                    "Otherwise, the seasonally adjusted residuals are added to the polynomial",
                    "to give the seasonally adjusted data.",
                    ""});
    // A yes shows the data under whatever AdjustedVec the adjustment in SeasonalAdjustment left,
    // and ends the step there.
    if (console.YesOrNo("    Do you wish to overwrite cyclical component?")) {
      ShowOverlay(s, TrendAndCycle(wb.DataBox, wb.DataName), wb.DataBox, wb.DataVector,
                  wb.AdjustedVec);
      return;
    }
  }
  Screen(console, "SEASONALLY ADJUSTED TRENDED DATA",
         {"The seasonally adjusted residuals are added to the polynomial trend to",
          "give the seasonally adjusted data, which are plotted over the data."});
  // With the other filters, the first adjustment's AdjustedVec is shown directly. After a declined
  // trend-cycle, the adjustment is run again with OverwriteCycle false, and a refusal ends the
  // step without the overlay.
  if (s.FilterKind == SmoothingKind) {
    // The trend-cycle was declined: the ordinary decomposition of the basic filter.
    SeasonalAdjustmentSettings declined = settings;
    declined.OverwriteCycle = false;
    if (Status applied = AdjustSeasonally(wb, declined); !applied) {
      ShowRefusal(s, applied);
      return;
    }
  }
  ShowOverlay(s, DeseasonalisedOverlay(wb.DataBox, wb.DataName), wb.DataBox, wb.DataVector,
              wb.AdjustedVec);
}

}  // namespace

void SeasonalFrequencyDialog(ConsoleState& s) {
  Console& console = s.console;
  Workbench& wb = s.wb;
  // Without data the frequency is the default Frequency, which is neither Monthly nor Quarterly,
  // so the user must type Q or M.
  const Frequency frequency = wb.ThereIsData ? wb.DataBox.DataFrequency : Frequency{};

  console.ClearScreen();
  console.WriteLine();
  bool equated = false;
  if (frequency == Monthly || frequency == Quarterly) {
    console.WriteLine(std::string("    The data is observed with a ") +
                      (frequency == Monthly ? "Monthly" : "Quarterly") + " frequency.");
    console.WriteLine();
    equated = console.YesOrNo(
        "    Do you wish to equate the seasonal-adjustment frequency\n"
        "    with the data frequency?");
    if (equated) CommitSeasonality(s, wb, frequency);
  }
  // The question is written again after each key other than q or m, in either case.
  while (!equated) {
    console.WriteLine("    Do you wish to make Quaterly or Monthly seasonal adjustment? Type Q or M");
    const char c = LowerCase(console.ReadCharacter());
    if (c == 'q' || c == 'm') {
      CommitSeasonality(s, wb, c == 'q' ? Quarterly : Monthly);
      equated = true;
    }
  }
}

void BasicFilterDialog(ConsoleState& s) {
  // When NeedPageParameters returns false, the dialog ends before any screen or question.
  if (!NeedPageParameters(s)) return;
  Screen(s.console, "THE ORDINARY SEASONAL-ADJUSTMENT FILTER FILTER",
         {"The filter has poles and zeros at the seasonal frequencies in [0, pi].",
          "The zeros lie on the unit circle and the poles on the same radii, a small",
          "distance inside the circle, which limits the effect of the filter to the",
          "vicinities of the seasonal frequencies.",
          "",
          "The pole parameter rho is the radius of the poles. The smoothing",
          "parameter lambda widens the notches as it grows."});
  const SeasonalFilterSettings settings =
      AskLambdaAndRho(s, SeasonalKind::Basic, "Specify value of the  rho (0.9 works well)");
  if (!Design(s, settings)) return;
  // The periodogram is formed after the design, and its presence decides both the caption and the
  // background of the gain figure.
  const auto p = ResidualPeriodogram(s);
  ShowGain(s, BasicFilterGainCaption(s.wb.FilterSpec.Seasonality, Behind(s, p.has_value())), p);
  Specified(s, BasicKind);
}

void SmoothingFilterDialog(ConsoleState& s) {
  if (!NeedPageParameters(s)) return;
  Screen(s.console, "THE SEASONAL-ADJUSTMENT FILTER WITH SMOOTHING",
         {"Trend-cycle functions that are somewhat smoother than the seasonally",
          "adjusted data can be obtained, as in other model-based programs, by",
          "applying a lowpass smoothing filter to the seasonally adjusted residuals.",
          "Here the trend is a polynomial regression, and the smoothed residuals",
          "are added back to it."});
  SeasonalFilterSettings settings = AskLambdaAndRho(s, SeasonalKind::Smoothing, RhoWorksWell);
  SmoothingAverageDialog(s, settings);
  Workbench& wb = s.wb;
  if (!Design(s, settings)) return;
  // Two gain figures in turn. First the moving-average gain alone, then the tapered gain over the
  // periodogram. Each curve is computed into SpectraVec just before it is shown, and a refusal of
  // either ends the dialog before Specified.
  if (Status gain = MovingAverageGainCurve(wb, false); !gain) {
    ShowRefusal(s, gain);
    return;
  }
  ShowGain(s, std::string(SmoothingFunctionGainCaption), std::nullopt);
  if (Status gain = MovingAverageGainCurve(wb, true); !gain) {
    ShowRefusal(s, gain);
    return;
  }
  ShowGain(s, std::string(TaperedFilterGainCaption), ResidualPeriodogram(s));
  Specified(s, SmoothingKind);
}

void DoubleFilterDialog(ConsoleState& s) {
  if (!NeedPageParameters(s)) return;
  Screen(s.console, "THE DOUBLE OFFSET FILTER",
         {"Two filters are applied in sequence, with their poles and zeros a small",
          "distance below and above the seasonal frequencies. This widens the stop",
          "bands, at the cost of a minor leakage at the seasonal frequencies, which",
          "grows with the offsets."});
  SeasonalFilterSettings settings = AskLambdaAndRho(s, SeasonalKind::TwoPass, RhoWorksWell);
  s.console.WriteLine();
  WriteLines(s.console, {"The offsets are the same on both sides of the seasonal frequencies.",
                    "They are the same value, at most 4 degrees, for all the frequencies."});
  // One zeta, 0 .. 4 degrees, serves every seasonal frequency on both sides.
  settings.Zeta = AskReal(s.console, "Specify value of the  offset zeta  in degrees", 0, 4);
  if (!Design(s, settings)) return;
  const auto p = ResidualPeriodogram(s);
  ShowGain(s, DoubleFilterGainCaption(s.wb.FilterSpec.Seasonality, Behind(s, p.has_value())), p);
  Specified(s, DoubleKind);
}

void TripleFilterDialog(ConsoleState& s) {
  if (!NeedPageParameters(s)) return;
  Screen(s.console, "THE TRIPLE FILTER WITH OFFSETS",
         {"The ordinary filter is supplemented by two offset filters, with poles and",
          "zeros below and above the seasonal frequencies. The offsets are given in",
          "degrees for each seasonal frequency."});
  SeasonalFilterSettings settings = AskLambdaAndRho(s, SeasonalKind::Triple, RhoWorksWell);
  // The offsets are asked after lambda and rho and before the design, which needs them.
  OffsetsDialog(s, settings);
  if (!Design(s, settings)) return;
  const auto p = ResidualPeriodogram(s);
  ShowGain(s, TripleFilterGainCaption(s.wb.FilterSpec.Seasonality, Behind(s, p.has_value())), p);
  Specified(s, TripleKind);
}

bool SeasonalAdjustment(ConsoleState& s) {
  Workbench& wb = s.wb;
  const Residuals residuals = CurrentResiduals(s);
  const bool smoothing = s.FilterKind == SmoothingKind;
  SeasonalAdjustmentSettings settings;
  // The three flags follow from the residual kind. None sets only AboutTheMean, Polynomial sets
  // only AddToTheTrend, and Butterworth without smoothing sets only KeepTrendCycle. Butterworth
  // with the smoothing filter sets none of them.
  settings.AboutTheMean = residuals == Residuals::None;
  // The Butterworth trend-cycle stays the trend of the threefold decomposition.
  settings.KeepTrendCycle = residuals == Residuals::Butterworth && !smoothing;
  settings.AddToTheTrend = residuals == Residuals::Polynomial;
  if (Status applied = AdjustSeasonally(wb, settings); !applied) {
    ShowRefusal(s, applied);
    return false;
  }

  // The adjusted residuals, for the figures.
  RBox adjustedBox;
  LongVector adjustedResiduals;
  // The adjusted residuals and their box live only in this call: they are shown and not stored on
  // the workbench.
  if (Status formed = SubtractComponent(wb.ResidueBox, adjustedBox, wb.ResidueVec, wb.SeasonVec,
                                        adjustedResiduals);
      !formed) {
    ShowRefusal(s, formed);
    return false;
  }

  // The figures depend on the residual kind and the filter. Without residuals there is one overlay
  // on the data. With the smoothing filter, the cycle is drawn over the residuals. Butterworth
  // residuals get the overlay plus the adjusted residuals alone, and polynomial residuals get the
  // overlay only.
  if (residuals == Residuals::None) {
    // Without a trend the data are the residuals, and the adjusted data (with the smoothing
    // filter, the mean and the cycle) go over them.
    ShowOverlay(s,
                smoothing ? SmoothCycleOverlay(wb.DataBox, wb.DataName)
                          : ResidualsWithAdjustedCaption(wb.DataBox, wb.DataName, false),
                wb.DataBox, wb.DataVector, wb.AdjustedVec);
  } else if (smoothing) {
    ShowOverlay(s, SmoothCycleOverlay(wb.DataBox, wb.DataName), wb.ResidueBox, wb.ResidueVec,
                wb.CycleVec);
  } else if (residuals == Residuals::Butterworth) {
    ShowOverlay(s, ButterworthResidualsWithAdjustedCaption(), wb.ResidueBox, wb.ResidueVec,
                adjustedResiduals);
    ShowSeries(s, std::string(ThreefoldResidueCaption), adjustedBox, adjustedResiduals);
  } else {
    ShowOverlay(s, ResidualsWithAdjustedCaption(wb.DataBox, wb.DataName, false), wb.ResidueBox,
                wb.ResidueVec, adjustedResiduals);
  }
  // Every case ends with the SeasonVec series. Its caption is the trend-cycle residue under the
  // smoothing filter, else the seasonal component, marked for Butterworth residuals.
  ShowSeries(s,
             smoothing ? TrendCycleResidue(wb.DataBox, wb.DataName)
                       : SeasonalComponentCaption(wb.DataBox, wb.DataName,
                                                  residuals == Residuals::Butterworth),
             wb.SeasonBox, wb.SeasonVec);

  // The result stays true whatever TrendedSteps meets, since it shows its own refusals.
  if (residuals == Residuals::Polynomial) TrendedSteps(s, settings);
  return true;
}

}  // namespace sa::console

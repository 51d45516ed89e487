/*
 * The smoothing page adds a binomial span box under the shared pole and smoothing parameters. On
 * CONTINUE it runs its own chain instead of RunSeasonalSequence. The chain designs the filter with
 * a binomial average and draws the taper's gain alone, then the tapered filter's gain over the
 * residual periodogram. It then adjusts the data and shows three trend-cycle figures. Typing
 * stores the span as FilterOrder, while CheckBinomial commits the span box and sets the order
 * again from FilterSpan.
 */
#include "pages/smoothfilt.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <limits>

#include "steps/figure.h"
#include "core/legends.h"
#include "pages/widgets.h"
#include "pages/namespace.h"

namespace sa::pages {

TFsmoothfilt::TFsmoothfilt(Workbench& wb, Navigator& nav, QWidget* parent)
    : SeasonalFilterPage(
          wb, nav, "The Filter with Smoothing", "THE SEASONAL-ADJUSTMENT FILTER WITH SMOOTHING",
          {"The trend is extracted from the data by a polynomial regression.",
           "The residuals are seasonally adjusted, and the adjusted residuals",
           "are added back to the polynomial.",
           "",
           "A trend-cycle function is obtained by applying a binomial",
           "lowpass filter of a given span to the seasonally adjusted",
           "residuals before they are added back to the polynomial.",
           "",
           "The span of the binomial filter is an odd number from 3 to 23."},
          "Enter an real value in [0.0, 1.0]", parent) {
  Edtfilterspan = AddField(AddParameters(), "Span of Binomial Filter",
                           new NumberField(wb.host, NumberField::DigitsOnly,
                                           "Enter an integer value in the interval [3, 23]"));
  // The span is bound to the page's own span_, not to the workbench, and CheckBinomialSpan judges
  // it.
  Edtfilterspan->Bind(span_, CheckBinomialSpan).WhenEmpty("You have yet to specify the filterSpan");
  // Shown for the reader; neither has an action.
  LblExtrapolation = AddText({"The data may be", "Extrapolated and Tapered"});
  RadioBtnExtrapolation = new QRadioButton("Data Extrapolation", this);
  Body()->addWidget(RadioBtnExtrapolation);
  On(Edtfilterspan, &QLineEdit::textChanged, &TFsmoothfilt::EdtfilterspanChange);
}

void TFsmoothfilt::EdtfilterspanChange() {
  // Only a number that fits is stored: a long string of digits never wraps round.
  LongInt N = 0;
  if (Edtfilterspan->Take(N, 0, std::numeric_limits<LongInt>::max(), "").ok())
    wb_.FilterSpec.FilterOrder = N;
}

bool TFsmoothfilt::CheckBinomial() {
  FilterRecord& spec = wb_.FilterSpec;
  // A valid span is stored in span_. A refused one is said, but the order below is still set.
  const Status span = Edtfilterspan->Commit();
  if (!span) Refuse(span.Refusal());
  // The order is one less than FilterSpan: a span of 5 gives an order of 4.
  spec.FilterOrder = spec.FilterSpan - 1;
  return span.ok();
}

void TFsmoothfilt::BtnCONTINUEClick() {
  // Both chains run on every press.
  const bool parameters = CheckParametersGiven() && CheckParameterRanges();
  const bool span = CheckBinomial();
  Proceed = parameters && span;
  if (!Proceed) return;

  SeasonalFilterSettings settings = Settings(SeasonalKind::Smoothing);
  settings.Average = SmoothingAverage::Binomial;
  // span_ holds the value that the span box committed in CheckBinomial.
  settings.Span = span_;
  if (!Passes(DesignSeasonalFilter(wb_, settings))) return;
  // The taper's own gain is drawn alone as a periodogram graph before the tapered filter's gain is
  // computed.
  if (!Passes(SeasonalFilterGainCurve(wb_, TaperFunction))) return;
  ShowFigure(wb_, "The frequency response of the smoothing filter for trend-cycle estimation",
             PeriodoGraph);
  if (!Passes(SeasonalFilterGainCurve(wb_, TaperedFilter))) return;
  // The residual periodogram is made after the second gain curve, so the next figure draws that
  // gain over it.
  if (!Passes(ResidualPeriodogram())) return;
  ShowFigure(wb_, "The frequency response of the tapered filter for trend-cycle estimation",
             BackgroundPlot);

  if (!Passes(AdjustSeasonally(wb_, {}))) return;
  ShowFigure(wb_, SmoothCycleOverlay(wb_.DataBox, wb_.DataName), CycleGraph);
  // SeasonBox and SeasonVec, read after the adjustment, supply the data for this middle figure.
  ShowFigure(wb_, TrendCycleResidue(wb_.DataBox, wb_.DataName), DataGraph, wb_.SeasonBox,
             wb_.SeasonVec);
  ShowFigure(wb_, TrendAndCycle(wb_.DataBox, wb_.DataName), SeasonsGraph);
}

}  // namespace sa::pages

/*
 * The shared base of the seasonal filter pages binds the pole and smoothing boxes to the
 * workbench's FilterSpec and commits each box whenever its text changes. A derived page lays the
 * boxes out with AddParameters or AddParametersSideBySide. On CONTINUE it runs the two checks,
 * builds its settings with Settings, and then runs either RunSeasonalSequence or its own chain of
 * design, periodogram, adjustment and figures. Refuse lets a failing check speak through the host.
 */
#include "pages/seasonalfilter.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "core/legends.h"
#include "pages/widgets.h"
#include "prep/fourier.h"
#include "steps/figure.h"
#include "pages/namespace.h"

namespace sa::pages {

SeasonalFilterPage::SeasonalFilterPage(Workbench& wb, Navigator& nav, const QString& caption,
                                       const QString& title, const QStringList& text,
                                       const char* keyRefusal, QWidget* parent, SeasonalKind kind)
    : Page(wb, nav, caption, parent), kind_(kind) {
  AddTitle(title);
  AddText(text);
  Edtrho = new NumberField(wb.host, NumberField::DigitsAndPoint, keyRefusal, this);
  Edtlambda = new NumberField(wb.host, NumberField::DigitsAndPoint, keyRefusal, this);
  // The lambda reads kind_ each time a value is checked, so one binding serves every derived kind.
  Edtrho->Bind(wb.FilterSpec.Rho, [this](Real rho) { return CheckPoleParameter(kind_, rho); })
      .WhenEmpty("You have yet to specify the pole parameter");
  Edtlambda
      ->Bind(wb.FilterSpec.Lambda,
             [this](Real lambda) { return CheckSmoothingParameter(kind_, lambda); })
      .WhenEmpty("You have yet to specify the smoothing parameter");
  // These defaults are written before the textChanged connections below, so they run no handler;
  // FormActivate commits them instead.
  Edtrho->setText("0.8");
  Edtlambda->setText("0.5");
  BtnRETURN = AddLeaveButton("&RETURN", &SeasonalFilterPage::BtnRETURNClick);
  BtnCONTINUE = AddButton("&CONTINUE", &SeasonalFilterPage::BtnCONTINUEClick);
  On(Edtrho, &QLineEdit::textChanged, &SeasonalFilterPage::EdtrhoChange);
  On(Edtlambda, &QLineEdit::textChanged, &SeasonalFilterPage::EdtlambdaChange);
}

// Returns the form so that a page can append its own fields under the two parameters, as the
// smoothing page does with its span.
QFormLayout* SeasonalFilterPage::AddParameters() {
  QFormLayout* form = AddForm();
  AddField(form, "Pole Parameter", Edtrho);
  AddField(form, "Smoothing Parameter", Edtlambda);
  return form;
}

// Each parameter gets its own form so that its label sits beside its box; the final stretch keeps
// the pair at the left.
void SeasonalFilterPage::AddParametersSideBySide() {
  QHBoxLayout* row = AddRow();
  for (auto [label, box] : {std::pair{"Pole Parameter", Edtrho},
                            std::pair{"Smoothing Parameter", Edtlambda}}) {
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(24);
    AddField(form, label, box);
    row->addLayout(form);
    row->addSpacing(40);
  }
  row->addStretch(1);
}

// What a box holds is stored as soon as it is a number within range; the checks of CONTINUE
// say what is wrong with anything else.
void SeasonalFilterPage::FormActivate() {
  EdtrhoChange();
  EdtlambdaChange();
}

QWidget* SeasonalFilterPage::FirstFocus() { return Edtrho; }

void SeasonalFilterPage::EdtrhoChange() { (void)Edtrho->Commit(); }

void SeasonalFilterPage::EdtlambdaChange() { (void)Edtlambda->Commit(); }

void SeasonalFilterPage::Refuse(const std::string& text) {
  // Speaks only when FirstRefusal allows, so several failing checks need not each open a message
  // box.
  if (FirstRefusal()) wb_.host.Information(text);
}

// Stops at the first empty box, rho before lambda, and says the refusal that committing that box
// gives.
bool SeasonalFilterPage::CheckParametersGiven() {
  for (NumberField* box : {Edtrho, Edtlambda})
    if (box->Empty()) {
      Refuse(box->Commit().Refusal());
      return false;
    }
  return true;
}

// Commit stores a value within range and returns the status. The first box that fails ends the
// check, so lambda is not judged while rho is refused.
bool SeasonalFilterPage::CheckParameterRanges() {
  for (NumberField* box : {Edtrho, Edtlambda})
    if (Status s = box->Commit(); !s) {
      Refuse(s.Refusal());
      return false;
    }
  return true;
}

// The values come from FilterSpec, where the boxes committed them, and not from the boxes
// themselves, so the checks must run first. Seasonality is taken from the frequency of the data.
SeasonalFilterSettings SeasonalFilterPage::Settings(SeasonalKind kind) const {
  SeasonalFilterSettings settings;
  settings.Kind = kind;
  settings.Seasonality = wb_.DataBox.DataFrequency;
  settings.Rho = wb_.FilterSpec.Rho;
  settings.Lambda = wb_.FilterSpec.Lambda;
  settings.Zeta = wb_.FilterSpec.Zeta;
  return settings;
}

// Alpha and Beta live only here; only the periodogram outlasts the call, in PlotBox and
// PlotVector.
Status SeasonalFilterPage::ResidualPeriodogram() {
  FourierVec Alpha, Beta;
  if (Status s = SlowFourier(wb_.Plans, wb_.ResidueBox, wb_.ResidueVec, Alpha, Beta); !s) return s;
  return MakeThePeriodogram(wb_.ResidueBox, wb_.PlotBox, wb_.PlotVector, Alpha, Beta);
}

void SeasonalFilterPage::RunSeasonalSequence(const SeasonalFilterSettings& settings,
                                             std::string (*gainLegend)(const FilterRecord&)) {
  // Each step ends the sequence at its first refusal, so no later figure is shown after a step
  // that failed.
  if (!Passes(DesignSeasonalFilter(wb_, settings))) return;
  if (!Passes(ResidualPeriodogram())) return;
  // gainLegend receives FilterSpec after the design, so the legend can describe the filter just
  // designed.
  ShowFigure(wb_, gainLegend(wb_.FilterSpec), BackgroundPlot);

  // The seasonal component plotted next is read from SeasonBox and SeasonVec after the adjustment
  // has run.
  if (!Passes(AdjustSeasonally(wb_, {}))) return;
  ShowFigure(wb_, SeasonalComponent(wb_.DataBox, wb_.DataName), DataGraph, wb_.SeasonBox,
             wb_.SeasonVec);
  ShowFigure(wb_, DeseasonalisedOverlay(wb_.DataBox, wb_.DataName), SeasonsGraph);
}

}  // namespace sa::pages

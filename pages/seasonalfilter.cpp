#include "pages/seasonalfilter.h"

#include <QLabel>
#include <QPushButton>

#include "core/figure.h"
#include "core/legends.h"
#include "core/text.h"
#include "pages/widgets.h"
#include "prep/fourier.h"

SeasonalFilterPage::SeasonalFilterPage(Workbench& wb, Navigator& nav, const QString& caption,
                                       const QString& title, const QStringList& text,
                                       const char* keyRefusal, QWidget* parent)
    : Page(wb, nav, caption, parent) {
  MakeTitle(title);
  MakeText(text, 40, 70);
  Edtrho = new NumberField(wb.host, NumberField::DigitsAndPoint, keyRefusal, this);
  Edtlambda = new NumberField(wb.host, NumberField::DigitsAndPoint, keyRefusal, this);
  Edtrho->setText("0.8");
  Edtlambda->setText("0.5");
  BtnRETURN = MakeButton("&RETURN", 40, 610);
  BtnCONTINUE = MakeButton("&CONTINUE", 760, 610);
  connect(Edtrho, &QLineEdit::textChanged, this, Guarded(&SeasonalFilterPage::EdtrhoChange));
  connect(Edtlambda, &QLineEdit::textChanged, this,
          Guarded(&SeasonalFilterPage::EdtlambdaChange));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&SeasonalFilterPage::BtnRETURNClick));
  connect(BtnCONTINUE, &QPushButton::clicked, this,
          Guarded(&SeasonalFilterPage::BtnCONTINUEClick));
}

void SeasonalFilterPage::PlaceParameters(int x, int y, bool sideBySide) {
  MakeLabel("Pole Parameter", x, y, 260);
  Edtrho->setGeometry(x + BoxOffset, y - 4, 100, 34);
  const int lx = sideBySide ? x + 400 : x;
  const int ly = sideBySide ? y : y + 50;
  MakeLabel("Smoothing Parameter", lx, ly, 260);
  Edtlambda->setGeometry(lx + BoxOffset, ly - 4, 100, 34);
}

void SeasonalFilterPage::FormActivate() {
  StoreReal(Edtrho, wb_.FilterSpec.Rho);
  StoreReal(Edtlambda, wb_.FilterSpec.Lambda);
}

QWidget* SeasonalFilterPage::FirstFocus() { return Edtrho; }

void SeasonalFilterPage::EdtrhoChange() { StoreReal(Edtrho, wb_.FilterSpec.Rho); }

void SeasonalFilterPage::EdtlambdaChange() { StoreReal(Edtlambda, wb_.FilterSpec.Lambda); }

bool SeasonalFilterPage::Specified(const NumberField* box) {
  return ParseReal(box->text().trimmed().toStdString()).has_value();
}

void SeasonalFilterPage::StoreReal(const NumberField* box, Real& target) {
  if (const auto value = ParseReal(box->text().trimmed().toStdString())) target = *value;
}

void SeasonalFilterPage::Refuse(const std::string& text) { wb_.host.Information(text); }

bool SeasonalFilterPage::CheckParametersGiven() {
  if (!Specified(Edtrho)) {
    Refuse("You have yet to specify the pole parameter");
    return false;
  }
  if (!Specified(Edtlambda)) {
    Refuse("You have yet to specify the smoothing parameter");
    return false;
  }
  return true;
}

bool SeasonalFilterPage::CheckParameterRanges() {
  const FilterRecord& spec = wb_.FilterSpec;
  for (const Status& s : {CheckPoleParameter(SeasonalKind::Basic, spec.Rho),
                          CheckSmoothingParameter(SeasonalKind::Basic, spec.Lambda)})
    if (!s) {
      Refuse(s.Refusal());
      return false;
    }
  return true;
}

SeasonalFilterSettings SeasonalFilterPage::Settings(SeasonalKind kind) const {
  SeasonalFilterSettings settings;
  settings.Kind = kind;
  settings.Seasonality = wb_.DataBox.DataFrequency;
  settings.Rho = wb_.FilterSpec.Rho;
  settings.Lambda = wb_.FilterSpec.Lambda;
  settings.Zeta = wb_.FilterSpec.Zeta;
  return settings;
}

Status SeasonalFilterPage::ResidualPeriodogram() {
  FourierVec Alpha, Beta;
  if (Status s = SlowFourier(wb_.Plans, wb_.ResidueBox, wb_.ResidueVec, Alpha, Beta); !s) return s;
  return MakeThePeriodogram(wb_.ResidueBox, wb_.PlotBox, wb_.PlotVector, Alpha, Beta);
}

void SeasonalFilterPage::RunSeasonalSequence(const SeasonalFilterSettings& settings,
                                             std::string (*gainLegend)(const FilterRecord&)) {
  if (!::Proceed(wb_.host, DesignSeasonalFilter(wb_, settings))) return;
  if (!::Proceed(wb_.host, ResidualPeriodogram())) return;
  ShowFigure(wb_, gainLegend(wb_.FilterSpec), BackgroundPlot);

  if (!::Proceed(wb_.host, AdjustSeasonally(wb_, {}))) return;
  ShowFigure(wb_, SeasonalComponent(wb_.DataBox, wb_.DataName), DataGraph, wb_.SeasonBox,
             wb_.SeasonVec);
  ShowFigure(wb_, DeseasonalisedOverlay(wb_.DataBox, wb_.DataName), SeasonsGraph);
}

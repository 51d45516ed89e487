#include "pages/polyregress.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/text.h"
#include "pages/polyweights.h"
#include "pages/widgets.h"
#include "steps/trend.h"
#include "steps/model.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

void Colour(QWidget* box, Qt::GlobalColor colour) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, colour);
  box->setPalette(palette);
}

}  // namespace

TFpolyregress::TFpolyregress(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Polynomial Regression", parent) {
  AddTitle("POLYNOMIAL REGRESSION");

  QVBoxLayout* criterion = AddGroup("Regression Criterion", &GroupCriterion);
  RadioBtnOLS = new QRadioButton("Fit by Ordinary Least-Squares Regression", GroupCriterion);
  RadioBtnWLS = new QRadioButton("Fit by Weighted Least-Squares Regression", GroupCriterion);
  criterion->addWidget(RadioBtnOLS);
  criterion->addWidget(RadioBtnWLS);

  EdtDegree = AddField(AddForm(), "Degree of the Polynomial",
                       new NumberField(wb.host, NumberField::DigitsOnly,
                                       "Enter an positive integer value no greater than 15"));
  EdtDegree->Bind(degree_, [](LongInt degree) { return CheckPolynomialDegree(degree); });

  AddText({"Regression Coefficients, (associated  ", "with rising powers of the time index)"});
  MemoCoefficients = new QPlainTextEdit(this);
  MemoCoefficients->setReadOnly(true);
  Body()->addWidget(MemoCoefficients);

  BtnRETURN = AddLeaveButton("&RETURN", &TFpolyregress::BtnRETURNClick);
  BtnCONTINUE = AddButton("&CONTINUE", &TFpolyregress::BtnCONTINUEClick);
  On(EdtDegree, &QLineEdit::textChanged, &TFpolyregress::EdtDegreeChange);
  On(RadioBtnOLS, &QRadioButton::clicked, &TFpolyregress::RadioBtnOLSClick);
  On(RadioBtnWLS, &QRadioButton::clicked, &TFpolyregress::RadioBtnWLSClick);
}

// The degree and the criterion chosen on this visit stay when a figure or the weights page
// closes: CONTINUE may be pressed again without typing them again.
void TFpolyregress::FormActivate() {
  if (!FirstActivation()) return;
  FitByOLS = false;
  FitByWLS = false;
  DegreeSpecified = false;
}

void TFpolyregress::EdtDegreeChange() {
  if (!EdtDegree->Empty()) {
    // A degree refused here is not kept: the box no longer shows the degree taken before.
    DegreeSpecified = Passes(EdtDegree->Commit());
    return;
  }
  DegreeSpecified = false;
  Colour(EdtDegree, Qt::red);
  (void)Passes(CheckPolynomialDegree(0));
  const QSignalBlocker quiet(EdtDegree);
  EdtDegree->clear();
  Colour(EdtDegree, Qt::black);
}

void TFpolyregress::RadioBtnOLSClick() {
  FitByOLS = true;
  FitByWLS = false;
}

void TFpolyregress::RadioBtnWLSClick() {
  FitByWLS = true;
  FitByOLS = false;
}

void TFpolyregress::BtnCONTINUEClick() {
  // A degree typed but refused says its own refusal again, rather than that none was given.
  if (!DegreeSpecified && !EdtDegree->Empty()) DegreeSpecified = Passes(EdtDegree->Commit());
  if (!DegreeSpecified) {
    SayRefusal("You have yet to specify the degree of the polynomial");
    return;
  }
  if (!FitByOLS && !FitByWLS) {
    SayRefusal("You have yet to specify the regression criterion");
    return;
  }
  bool fitted = false;
  if (FitByWLS) {
    TFpolyweights page(wb_, nav_, this);
    page.SetDegree(degree_);
    nav_.Open(page);
    fitted = page.Fitted();
  } else if (FitByOLS) {
    PolynomialSettings settings;
    settings.Degree = degree_;
    fitted = Passes(FitPolynomialTrend(wb_, settings));
    if (fitted) ShowPolynomialTrend(wb_);
  }
  fitted_ = fitted_ || fitted;
  // Only the coefficients of a fit just made are listed.
  MemoCoefficients->clear();
  if (!fitted) return;
  for (const std::string& line : CoefficientLines(wb_.PolyParas))
    MemoCoefficients->appendPlainText(QString::fromStdString(line));
}

void TFpolyregress::BtnRETURNClick() {
  // The data count as detrended only when there are residuals of a polynomial fit.
  if (fitted_ || wb_.WeHavePolyResiduals) CommitTrendedData(wb_, false);
  ClosePage();
}

}  // namespace sa::pages

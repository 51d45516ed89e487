#include "pages/polyregress.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "core/text.h"
#include "pages/polyweights.h"
#include "pages/widgets.h"
#include "steps/trend.h"
#include "steps/model.h"

namespace {

void Colour(QWidget* box, Qt::GlobalColor colour) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, colour);
  box->setPalette(palette);
}

}  // namespace

TFpolyregress::TFpolyregress(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Polynomial Regression", parent) {
  MakeTitle("POLYNOMIAL REGRESSION");

  GroupCriterion = new QGroupBox("Regression Criterion", this);
  GroupCriterion->setGeometry(60, 90, 800, 120);
  RadioBtnOLS = new QRadioButton("Fit by Ordinary Least-Squares Regression", GroupCriterion);
  RadioBtnOLS->setGeometry(20, 36, 700, 30);
  RadioBtnWLS = new QRadioButton("Fit by Weighted Least-Squares Regression", GroupCriterion);
  RadioBtnWLS->setGeometry(20, 74, 700, 30);

  MakeLabel("Degree of the Polynomial", 80, 250, 300);
  EdtDegree = new NumberField(wb.host, NumberField::DigitsOnly,
                              "Enter an positive integer value no greater than 15", this);
  EdtDegree->setGeometry(400, 246, 100, 34);

  MakeText({"Regression Coefficients, (associated  ", "with rising powers of the time index)"}, 80,
           310);
  MemoCoefficients = new QPlainTextEdit(this);
  MemoCoefficients->setReadOnly(true);
  MemoCoefficients->setGeometry(80, 370, 560, 210);

  BtnRETURN = MakeButton("&RETURN", 40, 610);
  BtnCONTINUE = MakeButton("&CONTINUE", 760, 610);

  connect(EdtDegree, &QLineEdit::textChanged, this, Guarded(&TFpolyregress::EdtDegreeChange));
  connect(RadioBtnOLS, &QRadioButton::clicked, this, Guarded(&TFpolyregress::RadioBtnOLSClick));
  connect(RadioBtnWLS, &QRadioButton::clicked, this, Guarded(&TFpolyregress::RadioBtnWLSClick));
  connect(BtnCONTINUE, &QPushButton::clicked, this, Guarded(&TFpolyregress::BtnCONTINUEClick));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFpolyregress::BtnRETURNClick));
}

void TFpolyregress::FormActivate() {
  FitByOLS = false;
  FitByWLS = false;
  DegreeSpecified = false;
}

void TFpolyregress::EdtDegreeChange() {
  const std::string text = EdtDegree->text().toStdString();
  if (!text.empty() && IntegerString(text)) {
    // A degree beyond 32 bits is out of range too. A degree refused here is not kept: the
    // box no longer shows the degree taken before.
    LongInt degree = 0;
    (void)EdtDegree->Take(degree, std::numeric_limits<LongInt>::min(),
                          std::numeric_limits<LongInt>::max(), "");
    DegreeSpecified = Proceed(wb_.host, CheckPolynomialDegree(degree));
    if (DegreeSpecified) degree_ = degree;
    return;
  }
  DegreeSpecified = false;
  Colour(EdtDegree, Qt::red);
  (void)Proceed(wb_.host, CheckPolynomialDegree(0));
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
  if (!DegreeSpecified) {
    wb_.host.Message("You have yet to specify the degree of the polynomial");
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
    fitted = Proceed(wb_.host, FitPolynomialTrend(wb_, settings));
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

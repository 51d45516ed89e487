// The polynomial-regression page: the degree, ordinary or weighted least squares, and the
// coefficients of the fitted polynomial.
#pragma once

#include "pages/page.h"
#include "pages/namespace.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class NumberField;

class TFpolyregress : public Page {
  Q_OBJECT
 public:
  TFpolyregress(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void FormActivate() override;
  void EdtDegreeChange();
  void RadioBtnOLSClick();
  void RadioBtnWLSClick();
  void BtnCONTINUEClick();
  void BtnRETURNClick();

  // Whether a fit succeeded during this visit of the page.
  bool Fitted() const { return fitted_; }
  // The degree the box gave.
  LongInt Degree() const { return degree_; }

  QGroupBox* GroupCriterion;
  QRadioButton* RadioBtnOLS;
  QRadioButton* RadioBtnWLS;
  NumberField* EdtDegree;
  QPlainTextEdit* MemoCoefficients;
  QPushButton* BtnCONTINUE;
  QPushButton* BtnRETURN;

 private:
  bool FitByOLS = false;
  bool FitByWLS = false;
  bool DegreeSpecified = false;
  bool fitted_ = false;
  LongInt degree_ = 0;  // the degree the box gave
};

}  // namespace sa::pages

// The weights page of a weighted polynomial regression: a U-shaped profile of weights that
// holds the fitted polynomial to the midst of the data at both ends.
#pragma once

#include "pages/page.h"
#include "pages/namespace.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class NumberField;

class TFpolyweights : public Page {
  Q_OBJECT
 public:
  TFpolyweights(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void FormActivate() override;
  void RadioBtnUniformWgtsClick();
  void RadioBtnCosineWgtsClick();
  void RadioBtnQuadraticWgtsClick();
  void RadioBtnCastleWeightsClick();
  void BtnCONTINUEClick();
  void BtnRETURNClick() { ClosePage(); }

  // The degree of the fit, as the regression page took it (at first the degree recorded by
  // the last fit).
  void SetDegree(LongInt degree) { degree_ = degree; }
  // Whether a weighted fit succeeded on this page.
  bool Fitted() const { return fitted_; }

  enum Scheme : LongInt {
    NoScheme = 0,
    ConstantWgts = 1,
    CosineWgts = 2,
    QuadWgts = 3,
    CastleWgts = 4
  };

  QGroupBox* GroupWeights;
  QRadioButton* RadioBtnUniformWgts;
  QRadioButton* RadioBtnCosineWgts;
  QRadioButton* RadioBtnQuadraticWgts;
  QRadioButton* RadioBtnCastleWeights;
  NumberField* EdtMinWgt;
  NumberField* EdtMaxWgt;
  NumberField* EdtMidSegment;
  QPushButton* BtnCONTINUE;
  QPushButton* BtnRETURN;

 private:
  static constexpr Real Unset = -10.0;
  bool SettingsHold();
  void Change(NumberField* box, bool& specified);
  void Fill(const char* min, const char* max, const char* middle, Scheme scheme);

  Real MinWgt = Unset, MaxWgt = Unset, MidRange = Unset;
  bool MinSpecified = false, MaxSpecified = false, MidSpecified = false;
  Scheme scheme_ = NoScheme;
  bool fitted_ = false;
  LongInt degree_;
};

}  // namespace sa::pages

// The settings page of the frequency-domain seasonal filter: the transition profile,
// its power and truncation parameters, and the seasonality; it opens the band page of the
// seasonality chosen.
#pragma once

#include <array>

#include "pages/page.h"
#include "pages/namespace.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class NumberField;

class TFfreqfiltspec : public Page {
  Q_OBJECT
 public:
  TFfreqfiltspec(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void FormActivate() override;
  QWidget* FirstFocus() override;

  void BtnNoTransChange() { ProfileChosen(NoTransition); }
  void BtnSigmoidChange() { ProfileChosen(Sigmoid); }
  void BtnUpperCosChange() { ProfileChosen(UpperHalfCosine); }
  void BtnLowerCosChange() { ProfileChosen(LowerHalfCosine); }
  void BtnMonthlyChange() { wb_.FilterSpec.Seasonality = Monthly; }
  void BtnQuarterlyChange() { wb_.FilterSpec.Seasonality = Quarterly; }
  void BtnPROCEEDClick();
  void BtnCLOSEClick() { ClosePage(); }

  // Makes every test of the parameters in turn and says the first failure. Stores the power
  // and truncation parameters that pass.
  // Answers whether all passed (also kept in Proceed).
  bool CheckFrequencyParameters();

  QGroupBox* GroupProfiles;
  QRadioButton* BtnNoTrans;
  QRadioButton* BtnSigmoid;
  QRadioButton* BtnUpperCos;
  QRadioButton* BtnLowerCos;
  QLabel* Label1;
  QLabel* StaticText2;
  QLabel* StaticText3;
  QLabel* LblTrunc;
  NumberField* EditTrunc;
  QLabel* LblPower;
  NumberField* EditPower;
  QGroupBox* GroupSeasonality;
  QRadioButton* BtnMonthly;
  QRadioButton* BtnQuarterly;
  QPushButton* BtnCLOSE;
  QPushButton* BtnPROCEED;

  bool Proceed = true;

 private:
  void ProfileChosen(TransitionProfile profile);
  std::array<QRadioButton*, 4> ProfileButtons() const {
    return {BtnNoTrans, BtnSigmoid, BtnUpperCos, BtnLowerCos};
  }
  QRadioButton* ProfileButton(TransitionProfile profile) const;
};

}  // namespace sa::pages

// The Wiener-Kolmogorov page: a Butterworth or Hodrick-Prescott lowpass trend of the data.
#pragma once

#include "pages/page.h"
#include "steps/lowpasstrend.h"
#include "pages/namespace.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class MenuList;
class NumberField;

class TFwienerfilts : public Page {
  Q_OBJECT
 public:
  TFwienerfilts(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Opens with the boxes and their labels disabled until a family is chosen.
  void FormActivate() override;
  QWidget* FirstFocus() override;

  void RadioBtnButterClick();
  void RadioBtnLeserClick();
  // The checks of the family's parameters; a refused value is emptied from its box.
  void CheckButterworth();
  void CheckHodrickPrescott();
  void ListBoxClick(int index);
  void BtnRETURNClick() { ClosePage(); }

  QGroupBox* GroupFamily;
  QRadioButton* RadioBtnButter;
  QRadioButton* RadioBtnLeser;
  QLabel* LblFilterOrder;
  NumberField* EditOrder;
  QLabel* LblCutOff;
  NumberField* EditCutOff;
  QLabel* LblDegrees;
  QLabel* LblSmoothing;
  NumberField* EditLambda;
  MenuList* ListBox;
  QPushButton* BtnRETURN;

  bool CutOffSpecified = false;
  bool OrderSpecified = false;
  bool LambdaSpecified = false;
  bool Proceed = false;

 private:
  void EnableFamily(bool butterworth);
  // Takes a box into the settings it is bound to; false, with the refusal said, otherwise.
  bool Take(NumberField* box);
  // The family chosen on this page, and the settings its boxes gave.
  Family family_{};
  ButterworthSettings butterworth_;
  HodrickPrescottSettings hodrickPrescott_;
};

}  // namespace sa::pages

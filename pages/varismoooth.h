// The variable smoothing page: a Hodrick-Prescott trend whose smoothing parameter dips in up
// to three break intervals.
#pragma once

#include <array>

#include "pages/page.h"
#include "steps/lowpasstrend.h"

class MenuList;
class NumberField;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TFvarismoooth : public Page {
  Q_OBJECT
 public:
  TFvarismoooth(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Empties the ten boxes, so that every interval and smoothing value is unset again; the
  // profile stays.
  void FormActivate() override;
  QWidget* FirstFocus() override;

  void ListBoxClick(int index);
  // The settings the boxes and the profile give.
  const SmoothingSettings& Settings() const { return settings_; }
  void BtnCLOSEClick() { ClosePage(); }
  void WindowClose() override { BtnCLOSEClick(); }

  NumberField* EdtFirstC;
  NumberField* EdtSecondC;
  NumberField* EdtThirdC;
  NumberField* EdtFirstL;
  NumberField* EdtSecondL;
  NumberField* EdtThirdL;
  NumberField* EdtFirstLamb;
  NumberField* EdtSecondLamb;
  NumberField* EdtThirdLamb;
  NumberField* EdtReguLamb;
  QGroupBox* GroupProfile;
  QRadioButton* RadioBtnTriang;
  QRadioButton* RadioBtnSquare;
  QRadioButton* RadioBtnBell;
  MenuList* ListBox;
  QPushButton* BtnCLOSE;

 private:
  NumberField* MakeBox(int x, int y);
  // Stores the text of a box as the value it stands for; an empty box is unset.
  void StoreCentreOrWidth(const NumberField* box, LongInt& target);
  void StoreLambda(const NumberField* box, Real& target);

  SmoothingSettings settings_;
};

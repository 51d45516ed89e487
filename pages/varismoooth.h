// The variable smoothing page: a Hodrick-Prescott trend whose smoothing parameter dips in up
// to three break intervals.
#pragma once

#include <array>
#include <vector>

#include "pages/page.h"
#include "steps/lowpasstrend.h"
#include "pages/namespace.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class MenuList;
class NumberField;

class TFvarismoooth : public Page {
  Q_OBJECT
 public:
  TFvarismoooth(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // The boxes keep what was typed through every figure: the intervals viewed are the ones
  // then filtered. Only leaving the page gives them up.
  QWidget* FirstFocus() override;

  void ListBoxClick(int index);
  // The settings the boxes and the profile gave at the last click on the list.
  const SmoothingSettings& Settings() const { return settings_; }
  void BtnCLOSEClick() { ClosePage(); }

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
  // Takes the boxes into the settings.
  bool TakeBoxes();

  SmoothingSettings settings_;
  // Each box with the value it stands for, which is unset while the box is empty.
  struct Box {
    NumberField* box;
    LongInt* point;
    Real* lambda;
  };
  std::vector<Box> boxes_;
};

}  // namespace sa::pages

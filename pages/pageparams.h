// The page-parameters page: the size of the figure frame and the choice of PostScript.
#pragma once

#include "pages/page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFpageparams : public Page {
  Q_OBJECT
 public:
  TFpageparams(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void edWidthExit();
  void edHeightExit();
  void CheckBxPostScriptChange();
  void RadioBtnEPSChange();
  void RadioBtnTexturesChange();
  void BtnRETURNClick();
  void WindowClose() override { BtnRETURNClick(); }

  QLabel* lblWidth;
  QLineEdit* edWidth;
  QLabel* lblHeight;
  QLineEdit* edHeight;
  QCheckBox* CheckBxPostScript;
  QGroupBox* GroupFormat;
  QRadioButton* RadioBtnEPS;
  QRadioButton* RadioBtnTextures;
  QPushButton* BtnRETURN;

 private:
  // Checks the text of one box; returns whether it is a number, and stores the value
  // clamped to lo .. hi.
  bool TakeSize(QLineEdit* box, const char* what, Real& size, Real lo, Real hi);

  // The texts last taken from the boxes; a box left unchanged is not taken again.
  QString widthTaken_, heightTaken_;
};

// The page-parameters page: the size of the figure frame and the choice of PostScript.
#pragma once

#include "pages/page.h"
#include "pages/namespace.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class NumberField;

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

  NumberField* edWidth;
  NumberField* edHeight;
  QCheckBox* CheckBxPostScript;
  QGroupBox* GroupFormat;
  QRadioButton* RadioBtnEPS;
  QRadioButton* RadioBtnTextures;
  QPushButton* BtnRETURN;

 private:
  // Takes one box into size, moved to the nearest of lo and hi when outside them; returns
  // whether the box gave a size (or kept the earlier one).
  bool TakeSize(NumberField* box, const char* what, Real& size, Real lo, Real hi);

  // The texts last taken from the boxes; a box left unchanged is not taken again.
  QString widthTaken_, heightTaken_;
};

}  // namespace sa::pages

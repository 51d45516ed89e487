// The chooser of the time-domain seasonal-adjustment filters.
#pragma once

#include "pages/page.h"
#include "pages/namespace.h"

class QPushButton;
class QRadioButton;

namespace sa::pages {

class TFtimeseafilt : public Page {
  Q_OBJECT
 public:
  TFtimeseafilt(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void RadioBtnOrdinaryClick();
  void RadioBtnSmoothingClick();
  void RadioBtnTwopassClick();
  void RadioBtnTripleClick();
  // Opens the page of the filter type held in FilterSpec; any other type does nothing.
  void BtnCONTINUEClick();
  void BtnRETURNClick() { ClosePage(); }

  QRadioButton* RadioBtnOrdinary;
  QRadioButton* RadioBtnSmoothing;
  QRadioButton* RadioBtnTwopass;
  QRadioButton* RadioBtnTriple;
  QPushButton* BtnRETURN;
  QPushButton* BtnCONTINUE;
};

}  // namespace sa::pages

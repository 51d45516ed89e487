// The lowpass frequency-domain filter page: the ideal or sigmoid filter, its frequency
// response over the periodogram of the residuals, and the extraction of the cycle.
#pragma once

#include "pages/page.h"
#include "steps/freqfilter.h"
#include "pages/namespace.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class MenuList;
class NumberField;

class TFlowfreqfilts : public Page {
  Q_OBJECT
 public:
  TFlowfreqfilts(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // The periodogram of the residuals, each time; the boxes are shut and emptied only when
  // the page opens, so that what was typed holds through the figures.
  void FormActivate() override;
  void RadioBtnIdealSClick();
  void RadioBtnSigmoidClick();
  void EdtBoundEdited();
  void LblCutOffClick();
  void ListBoxClick(int row);
  void BtnRETURNClick() { ClosePage(); }

  QGroupBox* GroupFilters;
  QRadioButton* RadioBtnIdealS;
  QRadioButton* RadioBtnSigmoid;
  QLabel* LblLowBound;
  NumberField* EdtLowerBnd;
  QLabel* LblCutOff;
  NumberField* EdtCutOff;
  QLabel* LblUpBound;
  NumberField* EdtUpperBnd;
  QLabel* Label1;
  NumberField* EdtPower;
  MenuList* ListBox;
  QPushButton* BtnRETURN;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IdealCheck();
  bool SigmoidCheck();
  bool PowerCheck();

  LowpassSettings settings_;  // what the boxes gave
};

}  // namespace sa::pages

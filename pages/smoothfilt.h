// The seasonal-adjustment filter with binomial smoothing, for a trend-cycle function.
#pragma once

#include "pages/seasonalfilter.h"
#include "pages/namespace.h"

class QLabel;
class QRadioButton;

namespace sa::pages {

class TFsmoothfilt : public SeasonalFilterPage {
  Q_OBJECT
 public:
  TFsmoothfilt(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void EdtfilterspanChange();
  void BtnCONTINUEClick() override;
  // The span check: an odd span from 3 to 23 (an even one is raised by one). FilterOrder
  // ends as FilterSpan - 1 whatever the outcome.
  bool CheckBinomial();

  NumberField* Edtfilterspan;
  QLabel* LblExtrapolation;
  QRadioButton* RadioBtnExtrapolation;
 private:
  LongInt span_ = 0;  // the span the box gave, once it passed the check
};

}  // namespace sa::pages

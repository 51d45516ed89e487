// The two-pass offset filter: poles and zeros a small distance below and above the seasonal
// frequencies.
#pragma once

#include "pages/seasonalfilter.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFdoublefilt : public SeasonalFilterPage {
  Q_OBJECT
 public:
  TFdoublefilt(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void EdtOffsetChange();
  void BtnCONTINUEClick() override;

  NumberField* EdtOffset;
};

}  // namespace sa::pages

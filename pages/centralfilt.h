// The basic time-domain seasonal-adjustment filter.
#pragma once

#include "pages/seasonalfilter.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFcentralfilt : public SeasonalFilterPage {
  Q_OBJECT
 public:
  TFcentralfilt(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void BtnCONTINUEClick() override;
};

}  // namespace sa::pages

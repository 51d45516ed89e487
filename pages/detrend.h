// The trend estimation and detrending menu.
#pragma once

#include "pages/menupage.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFdetrend : public MenuPage {
  Q_OBJECT
 public:
  TFdetrend(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void ListDetrendClick(int row) { PerformRow(row); }

  MenuList*& ListDetrend = List;
};

}  // namespace sa::pages

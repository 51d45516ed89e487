// The periodogram page: the periodogram of each series there is.
#pragma once

#include "pages/menupage.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFperiodgram : public MenuPage {
  Q_OBJECT
 public:
  TFperiodgram(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Rebuilds the list from the flags.
  void FormActivate() override;

  void ListBoxClick(int row) { PerformRow(row); }
  void BtnCLOSEClick() { ClosePage(); }

  MenuList*& ListBox = List;
  QPushButton*& BtnCLOSE = BtnRETURN;
};

}  // namespace sa::pages

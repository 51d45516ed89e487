// The save-and-exit page: saving the series to text files, and ending the program.
#pragma once

#include "pages/menupage.h"
#include "pages/namespace.h"

namespace sa::pages {

// Closed by the window system the page returns, as RETURN does; only its CLOSE ends the
// program.
class TFsaveandexit : public MenuPage {
  Q_OBJECT
 public:
  TFsaveandexit(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Rebuilds the list from the flags.
  void FormActivate() override;

  void ListBoxClick(int row) { PerformRow(row); }
  void BtnCLOSEClick();

  MenuList*& ListBox = List;
  QPushButton* BtnCLOSE;
};

}  // namespace sa::pages

// The save-and-exit page: saving the series to text files, and ending the program.
#pragma once

#include "pages/menupage.h"

class TFsaveandexit : public MenuPage {
  Q_OBJECT
 public:
  TFsaveandexit(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Rebuilds the list from the flags.
  void FormActivate() override;

  void ListBoxClick(int row) { PerformRow(row); }
  void BtnCLOSEClick();
  // Closed by the window system, the page returns; only its CLOSE ends the program.
  void WindowClose() override { BtnRETURNClick(); }

  MenuList*& ListBox = List;
  QPushButton* BtnCLOSE;
};

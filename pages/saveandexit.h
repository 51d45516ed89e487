// The save-and-exit page: saving the series to text files, and ending the program.
#pragma once

#include <vector>

#include "pages/page.h"

class MenuList;
class QPushButton;

class TFsaveandexit : public Page {
  Q_OBJECT
 public:
  explicit TFsaveandexit(Workbench& wb, QWidget* parent = nullptr);

  // Rebuilds the list from the flags.
  void FormActivate() override;

  void ListBoxClick(int row);
  void BtnRETURNClick();
  void BtnCLOSEClick();

  MenuList* ListBox;
  QPushButton* BtnRETURN;
  QPushButton* BtnCLOSE;

  enum Component { Data, TrendCycle, Cycle, Seasonal, Residuals, Adjusted, AdjustedTrendResiduals };

 private:
  void Save(Component component, const std::string& fileName);

  // The component offered on each line of the list; empty lines hold none.
  std::vector<std::pair<int, Component>> rows_;
};

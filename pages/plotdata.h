// The plot-series page: a figure of each series there is.
#pragma once

#include "pages/menupage.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFplotdata : public MenuPage {
  Q_OBJECT
 public:
  TFplotdata(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Rebuilds the list from the flags.
  void FormActivate() override;

  void LstSeriesPlotClick(int row) { PerformRow(row); }
  void BtnCLOSEClick() { ClosePage(); }

  MenuList*& LstSeriesPlot = List;
  QPushButton*& BtnCLOSE = BtnRETURN;
};

}  // namespace sa::pages

#include "pages/plotdata.h"

#include <QPushButton>

#include "steps/series.h"

TFplotdata::TFplotdata(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "PLOT THE SERIES", parent) {
  Place(160, 90, 600, 400);
  BtnCLOSE->setText("&CLOSE");
}

void TFplotdata::FormActivate() { ShowTable(PlotSeriesMenu(wb_)); }

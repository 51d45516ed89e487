#include "pages/periodgram.h"

#include <QPushButton>

#include "steps/series.h"

TFperiodgram::TFperiodgram(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "PERIODOGRAM ANALYSIS", parent) {
  Place(100, 90, 720, 420);
  BtnCLOSE->setText("&CLOSE");
}

void TFperiodgram::FormActivate() { ShowTable(PeriodogramMenu(wb_)); }

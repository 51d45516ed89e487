#include "pages/saveandexit.h"

#include <QPushButton>

#include "steps/save.h"

TFsaveandexit::TFsaveandexit(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "SAVE AND EXIT", parent) {
  Place(140, 90, 640, 400);
  BtnCLOSE = MakeButton("&CLOSE", 760, 610);
  connect(BtnCLOSE, &QPushButton::clicked, this, Guarded(&TFsaveandexit::BtnCLOSEClick));
}

void TFsaveandexit::FormActivate() { ShowTable(SaveMenu(wb_)); }

void TFsaveandexit::BtnCLOSEClick() { nav_.End(); }

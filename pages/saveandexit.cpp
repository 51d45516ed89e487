#include "pages/saveandexit.h"

#include <QPushButton>

#include "steps/save.h"

TFsaveandexit::TFsaveandexit(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "SAVE AND EXIT", parent) {
  BtnCLOSE = AddButton("&CLOSE", &TFsaveandexit::BtnCLOSEClick);
}

void TFsaveandexit::FormActivate() { ShowTable(SaveMenu(wb_)); }

void TFsaveandexit::BtnCLOSEClick() { nav_.End(); }

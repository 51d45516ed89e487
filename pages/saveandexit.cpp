/*
 * The save-and-exit page refills its list from SaveMenu on each activation; its CLOSE button asks
 * the navigator to end the program.
 */
#include "pages/saveandexit.h"

#include <QPushButton>

#include "steps/save.h"
#include "pages/namespace.h"

namespace sa::pages {

TFsaveandexit::TFsaveandexit(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "SAVE AND EXIT", parent) {
  BtnCLOSE = AddButton("&CLOSE", &TFsaveandexit::BtnCLOSEClick);
}

void TFsaveandexit::FormActivate() { ShowTable(SaveMenu(wb_)); }

void TFsaveandexit::BtnCLOSEClick() { nav_.End(); }

}  // namespace sa::pages

#include "pages/mainpage.h"

#include "pages/detrend.h"
#include "pages/getdata.h"
#include "pages/pageparams.h"
#include "pages/saveandexit.h"
#include "steps/menus.h"

TFmainpage::TFmainpage(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "MAIN PAGE", parent) {
  ShowTable(MainMenu(wb, {Opens<TFpageparams>(wb, nav, this), Opens<TFgetdata>(wb, nav, this),
                          Opens<TFdetrend>(wb, nav, this), Opens<TFsaveandexit>(wb, nav, this)}));
}

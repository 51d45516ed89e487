#include "pages/mainpage.h"

#include "pages/detrend.h"
#include "pages/freqfiltspec.h"
#include "pages/getdata.h"
#include "pages/pageparams.h"
#include "pages/saveandexit.h"
#include "steps/menus.h"

namespace {

// Opens a page of type P over parent, as a menu row's action.
template <class P>
Action Opens(Workbench& wb, Navigator& nav, QWidget* parent) {
  return [&wb, &nav, parent] {
    P page(wb, nav, parent);
    nav.Open(page);
    return Status::Ok();
  };
}

}  // namespace

TFmainpage::TFmainpage(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "MAIN PAGE", parent) {
  MainMenuSteps steps;
  steps.pageParameters = Opens<TFpageparams>(wb, nav, this);
  steps.getData = Opens<TFgetdata>(wb, nav, this);
  steps.detrend = Opens<TFdetrend>(wb, nav, this);
  steps.saveAndExit = Opens<TFsaveandexit>(wb, nav, this);
  steps.frequencyDomainFilter = Opens<TFfreqfiltspec>(wb, nav, this);
  ShowTable(MainMenu(wb, steps));
}

/*
 * Builds the main directory: each step of the main menu opens one of the program's pages through
 * Opens, with this page as parent, and MainMenu builds the table from the workbench and those
 * steps. Leaving is allowed at once when there is no data; otherwise the host asks the user to
 * confirm, and a refusal keeps the page open.
 */
#include "pages/mainpage.h"

#include "pages/detrend.h"
#include "pages/diagnostics.h"
#include "pages/freqfiltsettings.h"
#include "pages/getdata.h"
#include "pages/pageparams.h"
#include "pages/periodgram.h"
#include "pages/plotdata.h"
#include "pages/saveandexit.h"
#include "pages/timeseafilt.h"
#include "steps/menus.h"
#include "pages/namespace.h"

namespace sa::pages {

TFmainpage::TFmainpage(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "MAIN PAGE", parent) {
  MainMenuSteps steps;
  steps.pageParameters = Opens<TFpageparams>(wb, nav, this);
  steps.getData = Opens<TFgetdata>(wb, nav, this);
  steps.detrend = Opens<TFdetrend>(wb, nav, this);
  steps.saveAndExit = Opens<TFsaveandexit>(wb, nav, this);
  steps.frequencyDomainFilter = Opens<TFfreqfiltspec>(wb, nav, this);
  steps.timeDomainFilters = Opens<TFtimeseafilt>(wb, nav, this);
  steps.plotSeries = Opens<TFplotdata>(wb, nav, this);
  steps.periodogram = Opens<TFperiodgram>(wb, nav, this);
  steps.diagnostics = Opens<TFdiagnostics>(wb, nav, this);
  ShowTable(MainMenu(wb, steps));
}

bool TFmainpage::MayLeave() {
  // With no data nothing is lost, so the host is not asked.
  return !wb_.ThereIsData || wb_.host.Confirm(
                                 "Leaving the main directory discards the data and every result. "
                                 "Do you wish to leave?");
}

}  // namespace sa::pages

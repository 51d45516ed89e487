/*
 * Builds the periodogram menu page, which has a CLOSE button, and refills its table from
 * PeriodogramMenu each time the page activates.
 */
#include "pages/periodgram.h"

#include "steps/series.h"
#include "pages/namespace.h"

namespace sa::pages {

TFperiodgram::TFperiodgram(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "PERIODOGRAM ANALYSIS", parent, "&CLOSE") {}

void TFperiodgram::FormActivate() { ShowTable(PeriodogramMenu(wb_)); }

}  // namespace sa::pages

/*
 * Builds the menu page for plotting the series, which has a CLOSE button, and refills its table
 * from PlotSeriesMenu on each activation.
 */
#include "pages/plotdata.h"

#include "steps/series.h"
#include "pages/namespace.h"

namespace sa::pages {

TFplotdata::TFplotdata(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "PLOT THE SERIES", parent, "&CLOSE") {}

void TFplotdata::FormActivate() { ShowTable(PlotSeriesMenu(wb_)); }

}  // namespace sa::pages

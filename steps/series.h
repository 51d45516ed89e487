// The lists of the series there are: to plot them, and to plot their periodograms.
#pragma once

#include <string>

#include "core/workbench.h"
#include "steps/menu.h"
#include "steps/namespace.h"

namespace sa::steps {

// The caption of the cycle, by the step that made it: the lowpass captions name the filter
// family and its cut-off; a cycle of the smoothing seasonal filter is named as such.
std::string CycleCaption(const Workbench& wb);

// The plot-series list of the present state: one lettered row for each series there is,
// each followed by a blank row.
MenuTable PlotSeriesMenu(Workbench& wb);

// The periodogram list of the present state, laid out in the same way.
MenuTable PeriodogramMenu(Workbench& wb);

}  // namespace sa::steps

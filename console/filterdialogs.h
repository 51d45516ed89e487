// brixold's seasonal-adjustment dialogs: the seasonal frequency, the four filters with their
// gains, and the seasonal adjustment with its trend-cycle and trended-data steps.
#pragma once

#include "console/state.h"
#include "console/namespace.h"

namespace sa::console {

// Whether the seasonal adjustment is monthly or quarterly: the data frequency when the user
// equates the two, else the answer to a question. NoDataFrequency becomes false.
void SeasonalFrequencyDialog(ConsoleState& s);

// The four filters. Each asks its parameters, designs the filter, shows its gain (over the
// periodogram of the current residuals when there are any) and, once the filter stands,
// clears the earlier seasonal results, sets FilterKind and makes NoFilterSpec false.
void BasicFilterDialog(ConsoleState& s);
void SmoothingFilterDialog(ConsoleState& s);  // the basic filter with the mu average
void DoubleFilterDialog(ConsoleState& s);
void TripleFilterDialog(ConsoleState& s);

// Applies the specified filter to the residuals (to the data themselves when they were never
// detrended), shows the results and, with polynomial residuals, forms the trend-cycle or the
// seasonally adjusted data on the scale of the data. The caller has checked that a filter is
// specified and that data and page parameters exist. True when the filter was applied.
bool SeasonalAdjustment(ConsoleState& s);

}  // namespace sa::console

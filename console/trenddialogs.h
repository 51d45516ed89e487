// brixold's trend dialogs: the polynomial trend with its weighting functions, and the
// Butterworth trend: its cut-off and order, then the trend it makes.
#pragma once

#include "console/state.h"
#include "console/namespace.h"

namespace sa::console {

// "FIT A POLYNOMIAL TREND": ordinary or weighted least squares, the degree, then the trend over
// the data and the residuals. True when a trend was fitted.
bool PolynomialTrendDialog(ConsoleState& s);
// "SPECIFY THE LOWPASS BUTTERWORTH FILTER": the cut-off and the order, then the gain.
void ButterworthDialog(ConsoleState& s);
// The Butterworth trend and residuals of the specified filter. True when they were formed.
bool ApplyButterworthDialog(ConsoleState& s);

}  // namespace sa::console

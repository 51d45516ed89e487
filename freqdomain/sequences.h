// The steps that the frequency-domain filter pages run: each computes, shows its figures
// through wb.host.ShowPlot(wb) and sets the progress flags. A refusal changes nothing.
#pragma once

#include "core/status.h"
#include "core/workbench.h"

// The stop-band filter of the band page for FilterSpec.Seasonality (12: the monthly page
// and its MonthAlpha/MonthBeta, 4: the quarterly page and QuartAlpha/QuartBeta). Without
// DoSeasonalAdjustment only the gain curve is shown. Otherwise the periodogram of the
// residuals with the gain, the seasonal component, and, as the flags allow, the data with
// the adjusted series and the threefold decomposition; SeasonVec holds the seasonal
// component and AdjustedVec the seasonally adjusted data afterwards.
Status ApplyStopBandFilter(Workbench& wb);

// What the lowpass page computes whenever it becomes active: the Fourier coefficients of
// the residuals into LowAlpha/LowBeta and their periodogram into PlotBox/PlotVector, which
// is drawn behind the gain curve.
void LowpassPeriodogram(Workbench& wb);

// The gain of the chosen lowpass filter (FilterSpec.FilterFamily) over the periodogram.
Status ShowLowpassResponse(Workbench& wb);

// Extracts the cycle with the chosen lowpass filter from the residuals (using the
// coefficients of the page's last activation for the sigmoid filter), drops any
// extensions, shows the residuals with the cycle, forms the trend-cycle and shows it with
// the data. Once a cycle exists it refuses (after dropping extensions left over).
Status ApplyLowpassFilter(Workbench& wb);

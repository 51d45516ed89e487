// The steps that the frequency-domain filter pages run: each computes on copies, commits its
// series through the model (steps/model), then shows its figures. A refusal stores nothing.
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

// The rules of the stop-band settings, each with its sentence; the settings page and the
// filter both check them. The power parameter belongs to the profiles with a transition;
// the filter uses the truncation parameter for the cosine profiles only.
Status CheckStopBandProfile(LongInt profile);
Status CheckStopBandPower(Real power);
Status CheckStopBandTruncation(Real truncation);
Status CheckStopBandSeasonality(LongInt seasonality);
// All of them, in the order the settings page states them; the first refusal.
Status CheckStopBandSettings(const FilterRecord& filter);

// What the lowpass page computes whenever it becomes active: the Fourier coefficients of
// the residuals into LowAlpha/LowBeta and their periodogram into PlotBox/PlotVector, which
// is drawn behind the gain curve. Refuses a periodogram that would not be finite, and then
// changes nothing.
Status LowpassPeriodogram(Workbench& wb);

// The gain of the chosen lowpass filter (FilterSpec.FilterFamily) over the periodogram.
Status ShowLowpassResponse(Workbench& wb);

// Extracts the cycle with the chosen lowpass filter from the residuals (using the
// coefficients of the page's last activation for the sigmoid filter), drops any
// extensions, shows the residuals with the cycle, forms the trend-cycle and shows it with
// the data. Once a cycle exists it refuses (after dropping extensions left over).
Status ApplyLowpassFilter(Workbench& wb);

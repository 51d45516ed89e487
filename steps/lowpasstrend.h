// Lowpass trends made from the data themselves: the Butterworth and Hodrick-Prescott
// filters named by FilterSpec, and the Hodrick-Prescott filter with break intervals.
// The residuals they leave in ResidueVec are ready for seasonal adjustment.
#pragma once

#include "core/status.h"
#include "core/workbench.h"

// Shows the gain of the filter FilterSpec names: over the periodogram of the polynomial
// residuals when there are any, else alone on a scale from 0. A refusal plots nothing.
Status PlotTrendFilterGain(Workbench& wb);
// The curves of that figure for the filter spec: with polynomial residuals the gain goes to
// SpectraVec/SpectraBox and their periodogram to PlotVector/PlotBox (graphType
// BackgroundPlot), otherwise the gain goes to PlotVector/PlotBox (SpectraGraph).
Status TrendFilterGainCurves(Workbench& wb, const FilterRecord& spec, LongInt& graphType);

// Makes the trend and the residuals with the filter FilterSpec names and shows the data
// with the trend over them, then the residuals. A refusal plots and flags nothing.
Status ApplyTrendFilter(Workbench& wb);
// The trend and residuals of the filter spec, with the trend flags, without figures.
Status MakeTrendFilterTrend(Workbench& wb, const FilterRecord& spec);

// The break intervals checked, then the data shown with the intervals shaded. Every check's
// refusal is shown; nothing is plotted after any.
void ViewSmoothingBands(Workbench& wb);

// The break intervals and smoothing values checked (the questions asked), then the smoothed
// trend and its residuals made and shown. A refusal of the smoother is returned; nothing is
// plotted or flagged after it.
Status ApplyVariableSmoothing(Workbench& wb);

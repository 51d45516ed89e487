// Lowpass trends made from the data themselves: the Butterworth and Hodrick-Prescott filters,
// and the Hodrick-Prescott filter with break intervals (variable smoothing). Each operation
// takes its settings as a value, checks them, computes on copies and commits the trend and
// the residuals it leaves (ready for seasonal adjustment) through the model. A refusal
// changes nothing.
#pragma once

#include <string>
#include <vector>

#include "core/status.h"
#include "core/workbench.h"
#include "steps/namespace.h"

namespace sa::steps {

// ---- Butterworth and Hodrick-Prescott

struct ButterworthSettings {
  LongInt Order = 0;
  Real CutoffDegrees = 0;  // the nominal cut-off, in degrees
};

struct HodrickPrescottSettings {
  Real Lambda = 0;  // the smoothing parameter
};

// The filter's own rules: an order from 1 to 15, a cut-off above 0 and at most 180 degrees,
// and from order 3 a cut-off no sharper than the precision carried can solve. Each refusal
// names its rule and the value refused.
Status CheckButterworth(const Workbench& wb, const ButterworthSettings& settings);
// The same rules as kestran's entries word them, one for each box.
Status CheckButterworthCutoff(Real degrees);  // "The cut-off value must be between 0 and 180"
Status CheckButterworthOrder(LongInt order);  // "The order must be between 1 and 15"
// A smoothing parameter above 0 and no greater than 20,000.
Status CheckHodrickPrescott(const Workbench& wb, const HodrickPrescottSettings& settings);

// The record of the filter the settings describe; the figures and later steps read it in
// FilterSpec, where the operations below record it.
FilterRecord TrendFilterRecord(const FilterRecord& spec, const ButterworthSettings& settings);
FilterRecord TrendFilterRecord(const FilterRecord& spec, const HodrickPrescottSettings& settings);

// Shows the gain of the filter: over the periodogram of the polynomial residuals when there
// are any, else alone on a scale from 0. The filter is recorded in FilterSpec for the figure.
// A refusal records and plots nothing.
Status PlotButterworthGain(Workbench& wb, const ButterworthSettings& settings);
Status PlotHodrickPrescottGain(Workbench& wb, const HodrickPrescottSettings& settings);
// The curves of that figure for a filter record: with polynomial residuals the gain goes to
// SpectraVec/SpectraBox and their periodogram to PlotVector/PlotBox (graphType
// BackgroundPlot), otherwise the gain goes to PlotVector/PlotBox (SpectraGraph).
Status TrendFilterGainCurves(Workbench& wb, const FilterRecord& spec, Graph& graphType);

// The operations: check, make the trend and the residuals on copies, then commit them with
// the filter recorded in FilterSpec. No figure is shown.
Status FitButterworthTrend(Workbench& wb, const ButterworthSettings& settings);
Status FitHodrickPrescottTrend(Workbench& wb, const HodrickPrescottSettings& settings);
// The data with the trend just made over them, then the residuals (kestran's figures).
void ShowLowpassTrend(Workbench& wb);

// ---- Variable smoothing

// Up to three break intervals (index 1 to 3; a negative centre or width leaves an interval
// unset), the regular smoothing value (Lambda[0]) and the break values, and the profile
// (Triangle, Square or Bell). Doubtful values are questions (SmoothingQuestionsFor); the
// answer is part of the settings: without it the step declines.
struct SmoothingSettings {
  TriIntVec Centre, Width;
  TriRealVec Lambda;
  DipProfile Profile{};
  bool ProceedWithDoubtfulValues = false;
};
// Settings with every interval and value unset, and the profile given.
SmoothingSettings UnsetSmoothing(DipProfile profile);

// The checks of the intervals (the width against the span of the data, the centre against its
// end; then the bounds of each interval and their overlaps), each with every sentence that
// applies, one a line.
Status CheckSmoothingIntervals(const Workbench& wb, const SmoothingSettings& settings);
Status CheckSmoothingOverlaps(const Workbench& wb, const SmoothingSettings& settings);
// The regular value and the profile must be chosen.
Status CheckSmoothingValues(const Workbench& wb, const SmoothingSettings& settings);
// All of them at once, one sentence a line.
Status CheckSmoothing(const Workbench& wb, const SmoothingSettings& settings);
// The questions about doubtful smoothing values, in the order they are asked.
std::vector<std::string> SmoothingQuestionsFor(const Workbench& wb,
                                               const SmoothingSettings& settings);

// The intervals recorded for the shading of the data figures, then the data shown with them
// shaded. A refusal of the interval checks shows nothing and records nothing.
Status ViewSmoothingBands(Workbench& wb, const SmoothingSettings& settings);

// The operation: checks, declines when a question is left unanswered, makes the smoothed
// trend and its residuals on copies and commits them with the settings recorded (the
// intervals, values and profile that the figures shade). No figure is shown.
Status FitSmoothedTrend(Workbench& wb, const SmoothingSettings& settings);
// The data with the smoothed trend (intervals shaded), then the residuals.
void ShowSmoothedTrend(Workbench& wb);

}  // namespace sa::steps

// The one model of what depends on what in a run, and the only writer of the progress flags
// (beside the reset functions of core/workbench):
//
//   data -> trend, residuals and cycle -> seasonal filter design -> seasonal component
//        -> seasonally adjusted data
//
// An operation computes its results on copies and hands them to one Commit function at its
// end. The Commit stores the results, records them in the flags, and clears every stage that
// depended on the stage it replaces, so that no stale series is offered, plotted or saved.
#pragma once

#include <optional>

#include "core/types.h"
#include "core/workbench.h"
#include "steps/namespace.h"

namespace sa::steps {

// brixold's own progress flags; its state type extends them.
struct ConsoleProgress {
  bool WeHaveTrendResiduals = false;  // detrended by a polynomial or a Butterworth filter
  bool NoFilterSpec = true;
  bool NoDataFrequency = true;
};

// A series and its record.
struct SeriesValue {
  RBox Box;
  LongVector Vector;
};

// A trend and the residuals it leaves.
struct TrendValue {
  SeriesValue Trend, Residuals;
};

// ---- The data

// A series read from a file: the data-derived state goes, the read's own flags are set
// (EnoughData from ten points; DataAreTrended from the slope of a series of ten points or
// more, as the reader measured it in box.SlopeDegrees, else true), and the name goes back to
// "an unnamed series".
void CommitReadData(Workbench& wb, const SeriesValue& data);
// brixold's read: its flags, and the data's trend judged afterwards (CommitTrendedData).
void CommitReadData(ConsoleProgress& console, Workbench& wb, const SeriesValue& data);

// The frequency of the data, chosen after a read. A seasonal filter designed for another
// seasonality no longer applies and goes: kestran forgets the seasonality of its stop bands,
// brixold asks for a new filter.
void CommitDataFrequency(Workbench& wb, Frequency frequency);
void CommitDataFrequency(ConsoleProgress& console, Workbench& wb, Frequency frequency);

// Whether the data call for detrending (a slope test, or leaving the regression page).
void CommitTrendedData(Workbench& wb, bool trended);

// The data replaced by a transform or a deletion: everything derived from them goes.
enum class DataChange { MeanAdjusted, Differenced, Logarithms, Antilogarithms, Shortened };
void CommitTransformedData(Workbench& wb, const SeriesValue& data, DataChange change);
void CommitTransformedData(ConsoleProgress& console, Workbench& wb, const SeriesValue& data,
                           DataChange change);
// Logarithms refused for a value at or below zero: the data stay, and are known not to be
// logarithms; what was derived from them goes as after any transform.
void CommitRefusedLogarithms(Workbench& wb);

// The ends of the data marked for deletion, or the marks cleared.
void CommitDeletionMarks(Workbench& wb, bool fromStart, bool fromEnd);

// ---- The trend, its residuals and the cycle

// A polynomial trend fitted to the data, with its coefficients. The residuals span the data,
// so they are not extended, and no cycle has been drawn from them.
void CommitPolynomialTrend(Workbench& wb, const PolyParameters& fit, const TrendValue& trend);
// A Butterworth or Hodrick-Prescott trend made from the data.
void CommitLowpassTrend(Workbench& wb, Workbench::TrendMaker maker, const TrendValue& trend);
// The trend of the variable smoother; its residuals are offered as those of a regression,
// as the later steps expect.
void CommitSmoothedTrend(Workbench& wb, const TrendValue& trend);
// brixold's detrending: its residuals flag, and for a Butterworth trend the filter that was
// specified for the earlier residuals goes.
void CommitConsoleTrend(ConsoleProgress& console, Workbench& wb, bool respecifyFilter);

// The residuals extended (or morphed) for the circular frequency-domain filters, with the
// picture of the extension in CycleVec (not a cycle).
void CommitExtension(Workbench& wb, const SeriesValue& residuals, const SeriesValue& picture);
// The extension dropped: the residuals back to the span of the data.
void CommitExtensionDropped(Workbench& wb, const RBox& residueBox, const RBox& cycleBox,
                            Real dataXMax);

// The cycle of a lowpass frequency-domain filter and the trend-cycle formed with it.
void CommitLowpassCycle(Workbench& wb, const SeriesValue& cycle, const TrendValue& trendCycle);

// ---- The seasonal filter and its components

// A seasonal filter designed or specified anew: what an earlier one made goes.
void CommitFilterDesign(Workbench& wb);
void CommitFilterDesign(ConsoleProgress& console, Workbench& wb);
// brixold's seasonal-adjustment frequency; a filter designed for another one goes.
void CommitSeasonality(ConsoleProgress& console, Workbench& wb, Frequency seasonality);

// A time-domain seasonal filter designed from its settings: the record of its parameters,
// its polynomials and its gain on the screen's grid.
struct SeasonalDesignValue {
  FilterRecord Spec;
  Vector ZetaSub, ZetaSup;
  SeasVector SigmaVec, SigmaVec1, SigmaVec2, RhoVec, FirVec, Theta, Phi, Theta1, Phi1, Theta2,
      Phi2;
  bool Offset = false;
  LongInt SmoothingDegree = 0;
  SeriesValue Gain;
};
// Stores the design (SeasonalDesign := Spec.FilterType); what an earlier filter made goes.
void CommitSeasonalDesign(Workbench& wb, const SeasonalDesignValue& design);
void CommitSeasonalDesign(ConsoleProgress& console, Workbench& wb,
                          const SeasonalDesignValue& design);

// What a seasonal filter made.
struct SeasonalValue {
  SeriesValue Season;
  std::optional<SeriesValue> Adjusted;  // none: the adjusted series was not formed
  std::optional<SeriesValue> Cycle;     // the smoothing filter's cycle
  // A frequency-domain filter leaves the trend-cycle standing; so does brixold's filter of
  // Butterworth residuals (the trend of its threefold decomposition).
  bool KeepsTrendCycle = false;
  // The residuals that were filtered, where the step formed them itself (brixold filters
  // data without a trend as deviations from their mean).
  std::optional<SeriesValue> Residuals;
  // The residue of the threefold decomposition (the adjusted residuals of a Butterworth
  // trend), kept in CycleBox/CycleVec for the plot and save lists; it is no cycle.
  std::optional<SeriesValue> ThreefoldResidue;
};
void CommitSeasonalComponent(Workbench& wb, const SeasonalValue& result);

// ---- Page marks the figures and the band pages read

// The monthly stop-band page has been visited.
void CommitMonthStopVisit(Workbench& wb);
// The stop bands edited (or, on a band page's activation, taken as they are).
void CommitStopBandsEdited(Workbench& wb, bool edited);
// The user chose seasonal adjustment on the main page.
void CommitSeasonalAdjustmentChosen(Workbench& wb);
// Break intervals shaded on the data figures of the variable smoother.
void CommitSmoothingBandsShown(Workbench& wb, bool shown);

// An operation that ran whole on a copy of the state: its result becomes the state. Used by
// the frequency-domain filters, whose figures and page arrays are formed along the way.
void CommitOperationResult(Workbench& wb, const WorkbenchState& result);

// brixold's state at the start of a run.
void StartConsoleRun(ConsoleProgress& console, Workbench& wb);

}  // namespace sa::steps

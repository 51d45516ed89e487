/*
 * Every change to the analysis state goes through these commits. Each drops the recorded recipe
 * steps of the stage it replaces and clears the flags of the stages that depend on it. The stages
 * form a chain: read data, then the trend with its residuals, cycle and extension, then the
 * seasonal component and adjusted data. ClearTrendStage therefore includes ClearSeasonalStage. The
 * overloads taking ConsoleProgress make the same change and then update the console's own progress
 * flags.
 */
#include "steps/model.h"

#include "core/datafile.h"
#include "steps/recipesteps.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

using TrendMaker = Workbench::TrendMaker;
using CycleMaker = Workbench::CycleMaker;

void Store(const SeriesValue& value, RBox& box, LongVector& vector) {
  box = value.Box;
  vector = value.Vector;
}

// The seasonal component and the adjusted data depend on everything above them.
void ClearSeasonalStage(Workbench& wb) {
  wb.WeHaveSeasonalComponent = false;
  wb.WeHaveSeasonallyAdjustedData = false;
}

// The trend, its residuals, the cycle and the extension of the residuals, and what was
// drawn from them.
void ClearTrendStage(Workbench& wb) {
  wb.WeHavePolyResiduals = false;
  wb.WeHaveTrendCycleResiduals = false;
  wb.WeHaveATrendCycle = false;
  wb.WeHaveACycle = false;
  wb.DataExtrapolated = false;
  wb.TrendSource = TrendMaker::None;
  wb.CycleSource = CycleMaker::None;
  ClearSeasonalStage(wb);
}

// A new series: nothing derived from the old one stands, and no end is marked for deletion.
void NewData(Workbench& wb, const SeriesValue& data) {
  // The series storage is sized for the new point count before the data are stored.
  SizeTheSeries(wb, data.Box.NoPunct);
  Store(data, wb.DataBox, wb.DataVector);
  ClearTrendStage(wb);
  wb.DiscardFromStart = false;
  wb.DiscardFromEnd = false;
  // For example, 5 points set ThereIsData but not EnoughData.
  wb.ThereIsData = data.Box.NoPunct >= 1;
  wb.EnoughData = data.Box.NoPunct >= 10;  // the periodograms need ten points
  wb.MeanAdjustedData = false;
  wb.LogsTaken = false;
  wb.BadElements = false;
}

void StoreTrend(Workbench& wb, const TrendValue& trend) {
  Store(trend.Trend, wb.TrendBox, wb.TrendVector);
  Store(trend.Residuals, wb.ResidueBox, wb.ResidueVec);
}

}  // namespace

void CommitReadData(Workbench& wb, const SeriesValue& data) {
  DropRecordedSteps(wb, RecipeStage::Read);
  NewData(wb, data);
  // Fewer than ten points always count as trended. For example, 8 points are trended whatever the
  // slope; 40 points depend on SlopeIsTrended.
  wb.DataAreTrended = data.Box.NoPunct < 10 || SlopeIsTrended(data.Box.SlopeDegrees);
}

void CommitReadData(ConsoleProgress& console, Workbench& wb, const SeriesValue& data) {
  DropRecordedSteps(wb, RecipeStage::Read);
  NewData(wb, data);
  // A console read always starts as trended.
  wb.DataAreTrended = true;
  console.WeHaveTrendResiduals = false;
}

void CommitDataFrequency(Workbench& wb, Frequency frequency) {
  wb.DataBox.DataFrequency = frequency;
  // Frequency{} means no filter seasonality is chosen. Only a chosen seasonality that differs,
  // such as a monthly filter against quarterly data, discards the seasonal design, its steps and
  // the seasonal stage.
  if (wb.FilterSpec.Seasonality != Frequency{} && wb.FilterSpec.Seasonality != frequency) {
    DropRecordedSteps(wb, RecipeStage::Seasonal);
    wb.FilterSpec.Seasonality = Frequency{};
    wb.SeasonalDesign = {};
    ClearSeasonalStage(wb);
  }
}

void CommitDataFrequency(ConsoleProgress& console, Workbench& wb, Frequency frequency) {
  // The comparison uses the filter seasonality before the delegate can reset it to Frequency{}.
  if (!console.NoFilterSpec && wb.FilterSpec.Seasonality != frequency)
    console.NoFilterSpec = true;
  CommitDataFrequency(wb, frequency);
}

void CommitTrendedData(Workbench& wb, bool trended) { wb.DataAreTrended = trended; }

void CommitTransformedData(Workbench& wb, const SeriesValue& data, DataChange change) {
  // Any transformation invalidates the recorded trend steps.
  DropRecordedSteps(wb, RecipeStage::Trend);
  Store(data, wb.DataBox, wb.DataVector);
  ResetGlobalFlags(wb);
  switch (change) {
    case DataChange::MeanAdjusted:
      wb.MeanAdjustedData = true;
      break;
    case DataChange::Logarithms:
      wb.LogsTaken = true;
      // Successful logarithms clear the earlier bad-elements mark.
      wb.BadElements = false;
      break;
    case DataChange::Antilogarithms:
      wb.LogsTaken = false;
      break;
    case DataChange::Differenced:
    // Differencing and shortening change only the stored data.
    case DataChange::Shortened:
      break;
  }
}

void CommitTransformedData(ConsoleProgress& console, Workbench& wb, const SeriesValue& data,
                           DataChange change) {
  CommitTransformedData(wb, data, change);
  console.WeHaveTrendResiduals = false;
}

void CommitRefusedLogarithms(Workbench& wb) {
  DropRecordedSteps(wb, RecipeStage::Trend);
  // A refused logarithm leaves the data as they were and marks them as holding bad elements.
  wb.BadElements = true;
  wb.LogsTaken = false;
  ResetGlobalFlags(wb);
}

void CommitDeletionMarks(Workbench& wb, bool fromStart, bool fromEnd) {
  wb.DiscardFromStart = fromStart;
  wb.DiscardFromEnd = fromEnd;
}

void CommitPolynomialTrend(Workbench& wb, const PolyParameters& fit, const TrendValue& trend) {
  DropRecordedSteps(wb, RecipeStage::Trend);
  // The stage is cleared before the new flags are set, so only this trend's flags stand.
  ClearTrendStage(wb);
  wb.PolyParas = fit;
  StoreTrend(wb, trend);
  wb.WeHavePolyResiduals = true;
  wb.TrendSource = TrendMaker::Polynomial;
}

void CommitLowpassTrend(Workbench& wb, Workbench::TrendMaker maker, const TrendValue& trend) {
  DropRecordedSteps(wb, RecipeStage::Trend);
  ClearTrendStage(wb);
  StoreTrend(wb, trend);
  // Lowpass trend residuals are trend-cycle residuals; WeHavePolyResiduals stays false after the
  // clear.
  wb.WeHaveATrendCycle = true;
  wb.WeHaveTrendCycleResiduals = true;
  wb.TrendSource = maker;
}

void CommitSmoothedTrend(Workbench& wb, const TrendValue& trend) {
  DropRecordedSteps(wb, RecipeStage::Trend);
  ClearTrendStage(wb);
  StoreTrend(wb, trend);
  wb.WeHaveATrendCycle = true;
  // Smoothed residuals count both as polynomial residuals and as a trend-cycle, and the shading is
  // lowered.
  wb.WeHavePolyResiduals = true;
  wb.DoSmoothingBands = false;
  wb.TrendSource = TrendMaker::VariableSmoothing;
}

void CommitConsoleTrend(ConsoleProgress& console, Workbench&, bool respecifyFilter) {
  console.WeHaveTrendResiduals = true;
  if (respecifyFilter) console.NoFilterSpec = true;
}

void CommitExtension(Workbench& wb, const SeriesValue& residuals, const SeriesValue& picture) {
  // Unlike the trend commits, this keeps the trend flags; only the seasonal stage is cleared.
  DropRecordedSteps(wb, RecipeStage::Extension);
  Store(residuals, wb.ResidueBox, wb.ResidueVec);
  Store(picture, wb.CycleBox, wb.CycleVec);
  // CycleVec now holds the picture of the extension, not a cycle.
  wb.WeHaveACycle = false;
  wb.CycleSource = CycleMaker::None;
  wb.DataExtrapolated = true;
  ClearSeasonalStage(wb);
}

void CommitExtensionDropped(Workbench& wb, const RBox& residueBox, const RBox& cycleBox,
                            Real dataXMax) {
  // Only the two boxes and the data's XMax are reset; the vectors are not touched.
  wb.ResidueBox = residueBox;
  wb.CycleBox = cycleBox;
  wb.DataBox.XMax = dataXMax;
  wb.DataExtrapolated = false;
}

void CommitLowpassCycle(Workbench& wb, const SeriesValue& cycle, const TrendValue& trendCycle) {
  // The trend arrays now hold the trend-cycle, and the residuals are deviations from it, so the
  // polynomial-residuals flag is cleared.
  DropRecordedSteps(wb, RecipeStage::Cycle);
  Store(cycle, wb.CycleBox, wb.CycleVec);
  StoreTrend(wb, trendCycle);
  ClearSeasonalStage(wb);
  wb.DataExtrapolated = false;
  wb.WeHaveACycle = true;
  wb.CycleSource = CycleMaker::Lowpass;
  wb.WeHaveATrendCycle = true;
  wb.WeHaveTrendCycleResiduals = true;
  wb.WeHavePolyResiduals = false;
  wb.TrendSource = TrendMaker::Lowpass;
}

void CommitFilterDesign(Workbench& wb) {
  DropRecordedSteps(wb, RecipeStage::Seasonal);
  ClearSeasonalStage(wb);
}

void CommitFilterDesign(ConsoleProgress& console, Workbench& wb) {
  CommitFilterDesign(wb);
  console.NoFilterSpec = false;
}

void CommitSeasonality(ConsoleProgress& console, Workbench& wb, Frequency seasonality) {
  // A filter designed for the other seasonality no longer applies.
  if (wb.SeasonalDesign != FilterKind{} && wb.FilterSpec.Seasonality != seasonality) {
    wb.SeasonalDesign = {};
    console.NoFilterSpec = true;
  }
  wb.FilterSpec.Seasonality = seasonality;
  console.NoDataFrequency = false;
}

void CommitSeasonalDesign(Workbench& wb, const SeasonalDesignValue& design) {
  wb.FilterSpec = design.Spec;
  wb.ZetaSub = design.ZetaSub;
  wb.ZetaSup = design.ZetaSup;
  wb.SigmaVec = design.SigmaVec;
  wb.SigmaVec1 = design.SigmaVec1;
  wb.SigmaVec2 = design.SigmaVec2;
  wb.RhoVec = design.RhoVec;
  wb.FirVec = design.FirVec;
  wb.Theta = design.Theta;
  wb.Phi = design.Phi;
  wb.Theta1 = design.Theta1;
  wb.Phi1 = design.Phi1;
  wb.Theta2 = design.Theta2;
  wb.Phi2 = design.Phi2;
  wb.Offset = design.Offset;
  wb.SmoothingDegree = design.SmoothingDegree;
  // Everything is stored first; CommitFilterDesign then drops the seasonal steps and clears the
  // seasonal stage.
  wb.SeasonalDesign = design.Spec.FilterType;
  Store(design.Gain, wb.SpectraBox, wb.SpectraVec);
  CommitFilterDesign(wb);
}

void CommitSeasonalDesign(ConsoleProgress& console, Workbench& wb,
                          const SeasonalDesignValue& design) {
  CommitSeasonalDesign(wb, design);
  console.NoFilterSpec = false;
}

void CommitSeasonalComponent(Workbench& wb, const SeasonalValue& result) {
  DropRecordedSteps(wb, RecipeStage::Seasonal);
  // Optional parts are stored only when present; an absent one leaves its arrays as they were.
  if (result.Residuals) Store(*result.Residuals, wb.ResidueBox, wb.ResidueVec);
  if (result.ThreefoldResidue) Store(*result.ThreefoldResidue, wb.CycleBox, wb.CycleVec);
  Store(result.Season, wb.SeasonBox, wb.SeasonVec);
  wb.WeHaveSeasonalComponent = true;
  wb.WeHaveSeasonallyAdjustedData = result.Adjusted.has_value();
  if (result.Adjusted) Store(*result.Adjusted, wb.AdjustedBox, wb.AdjustedVec);
  // Threefold residue and cycle share the cycle arrays, and the cycle, stored later, wins. Without
  // a cycle, the cycle flag is cleared unless the trend-cycle is kept.
  if (result.Cycle) {
    Store(*result.Cycle, wb.CycleBox, wb.CycleVec);
    wb.WeHaveACycle = true;
    wb.CycleSource = CycleMaker::SmoothingFilter;
  } else if (!result.KeepsTrendCycle) {
    wb.WeHaveACycle = false;
  }
  if (!result.KeepsTrendCycle) wb.WeHaveATrendCycle = false;
}

void CommitMonthStopVisit(Workbench& wb) { wb.MonthStopVisit = true; }

void CommitStopBandsEdited(Workbench& wb, bool edited) { wb.SeasChange = edited; }

void CommitSeasonalAdjustmentChosen(Workbench& wb) { wb.DoSeasonalAdjustment = true; }

void CommitSmoothingBandsShown(Workbench& wb, bool shown) { wb.DoSmoothingBands = shown; }

void CommitOperationResult(Workbench& wb, const WorkbenchState& result) {
  // Only the WorkbenchState part is assigned; fields that Workbench adds beyond it are left as
  // they are.
  static_cast<WorkbenchState&>(wb) = result;
}

void StartConsoleRun(ConsoleProgress& console, Workbench& wb) {
  wb.ThereIsData = false;
  wb.LogsTaken = false;
  // A console run starts with data treated as trended and no filter or data frequency chosen.
  wb.DataAreTrended = true;
  wb.WeHavePolyResiduals = false;
  wb.WeHaveATrendCycle = false;
  wb.WeHaveSeasonalComponent = false;
  wb.WeHaveSeasonallyAdjustedData = false;
  wb.TrendSource = Workbench::TrendMaker::None;
  console.WeHaveTrendResiduals = false;
  console.NoFilterSpec = true;
  console.NoDataFrequency = true;
}

}  // namespace sa::steps

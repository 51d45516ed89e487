/*
 * Sizes the state's series for a new series and resets its progress flags: ResetGlobalFlags clears
 * those of derived results, while StartUpReset sets the flags and names a run begins with.
 */
#include "core/workbench.h"

namespace sa::core {

void SizeTheSeries(WorkbenchState& wb, LongInt n) {
  // Up to 521 points the room stays 521; 1000 points give a room of 2000, twice the series.
  const LongInt room = SeriesRoom(n);
  for (LongVector* v : {&wb.DataVector, &wb.ResidueVec, &wb.TrendVector, &wb.AdjustedVec,
                        &wb.SeasonVec, &wb.SpectraVec, &wb.CycleVec, &wb.PlotVector})
    v->Resize(room);
}

void ResetGlobalFlags(Workbench& wb) {
  wb.DiscardFromStart = false;
  wb.DiscardFromEnd = false;
  wb.WeHavePolyResiduals = false;
  wb.WeHaveTrendCycleResiduals = false;
  wb.DataExtrapolated = false;
  wb.WeHaveATrendCycle = false;
  wb.WeHaveACycle = false;
  wb.MonthStopVisit = false;
  wb.DoSmoothingBands = false;
  wb.SeasChange = false;
  wb.DoSeasonalAdjustment = false;
  wb.WeHaveSeasonalComponent = false;
  wb.WeHaveSeasonallyAdjustedData = false;
  wb.TrendSource = Workbench::TrendMaker::None;
  wb.CycleSource = Workbench::CycleMaker::None;
}

// Series values and their boxes are left as they are; only flags, the seasonality, the old profile
// and the two names change.
void StartUpReset(Workbench& wb) {
  wb.NoPageParameters = true;
  wb.ThereIsData = false;
  wb.EnoughData = false;
  wb.MeanAdjustedData = false;
  wb.DataExtrapolated = false;
  wb.WeHaveSeasonalComponent = false;
  wb.WeHaveATrendCycle = false;
  wb.MonthStopVisit = false;
  wb.SeasChange = false;
  wb.DataAreTrended = true;
  wb.TrendSource = Workbench::TrendMaker::None;
  wb.FilterSpec.Seasonality = Frequency{};
  wb.FilterSpec.OldProfile = {};
  wb.DataName = UnnamedSeries;
  wb.NameStore = wb.DataName;
}

}  // namespace sa::core

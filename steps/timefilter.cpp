#include "steps/timefilter.h"

#include "core/databox.h"
#include "freqdomain/lowpass.h"
#include "prep/fourier.h"
#include "seasonal/apply.h"
#include "seasonal/design.h"
#include "steps/extrapolate.h"
#include "steps/model.h"

namespace {

// A component's record over the first TCap points of its series.
RBox ComponentBox(RBox box, LongInt TCap, const LongVector& vec) {
  box.NoPunct = TCap;
  box.Extra = 0;
  MakeDataBox(box, vec);
  return box;
}

// The adjusted data, DataVector less the seasonal component, formed before anything is
// stored, so that a refusal leaves the earlier components as they were.
Status AdjustedData(const Workbench& wb, const LongVector& season, SeriesValue& adjusted) {
  adjusted.Box = wb.AdjustedBox;
  RBox dataBox = wb.DataBox;
  LongVector data = wb.DataVector, component = season;
  return SubtractComponent(dataBox, adjusted.Box, data, component, adjusted.Vector);
}

}  // namespace

LongInt SeasonalFilterType(SeasonalKind kind) {
  switch (kind) {
    case SeasonalKind::Basic: return SingleFilter;
    case SeasonalKind::Smoothing: return TaperedFilter;
    case SeasonalKind::TwoPass: return DoubleFilter;
    case SeasonalKind::Triple: return TripleFilter;
  }
  return SingleFilter;
}

Status DesignSeasonalFilter(Workbench& wb, SeasonalKind kind) {
  FilterRecord& spec = wb.FilterSpec;
  if (spec.Seasonality != Quarterly && spec.Seasonality != Monthly)
    return Status::Refuse("The seasonal filters are designed for monthly or quarterly data only.");
  // The filters work on the sample alone: an extension made for the frequency-domain filters
  // goes now, so that the residuals' record and flag say what is filtered.
  DropExtension(wb);
  switch (kind) {
    case SeasonalKind::Basic:
    case SeasonalKind::Smoothing:
      CentralFilterVec(spec, wb.RhoVec, wb.SigmaVec, wb.Phi, wb.Theta);
      break;
    case SeasonalKind::TwoPass:
      TwoPassFilterSpec(wb, spec, wb.RhoVec, wb.SigmaVec1, wb.SigmaVec2, wb.Phi1, wb.Theta1,
                        wb.Phi2, wb.Theta2);
      break;
    case SeasonalKind::Triple:
      TripleFilterSpec(wb, spec, wb.RhoVec, wb.SigmaVec, wb.SigmaVec1, wb.SigmaVec2, wb.Phi,
                       wb.Theta, wb.Phi1, wb.Theta1, wb.Phi2, wb.Theta2);
      break;
  }
  if (Status s = SeasonalFilterGainCurve(wb, SeasonalFilterType(kind)); !s) return s;
  CommitFilterDesign(wb);
  return Status::Ok();
}

Status SeasonalFilterGainCurve(Workbench& wb, LongInt filterType) {
  wb.FilterSpec.FilterType = filterType;
  return GetFilterGainVector(wb.FilterSpec, wb.ScreenBox, wb.SpectraVec, wb.SpectraBox, wb.Phi,
                             wb.Theta, wb.Phi1, wb.Theta1, wb.Phi2, wb.Theta2);
}

Status MovingAverageGainCurve(Workbench& wb, LongInt Q, const SeasVector& FirVec, bool tapered) {
  return GetMovingAverageGainVector(wb.FilterSpec, wb.ScreenBox, wb.SpectraVec, wb.SpectraBox,
                                    wb.Phi, wb.Theta, FirVec, Q, tapered);
}

Status ApplySeasonalFilter(Workbench& wb, SeasonalKind kind, LongInt S, LongInt TCap,
                           bool keepsTrendCycle) {
  // The filter works on copies, so that a refusal leaves the earlier components in place.
  LongVector season = wb.ResidueVec;
  LongVector adjusted = wb.ResidueVec;
  Status applied = Status::Ok();
  switch (kind) {
    case SeasonalKind::Basic:
      applied = ApplySingleSeasonalFilter(S, TCap, wb.Phi, wb.SigmaVec, season, adjusted);
      break;
    case SeasonalKind::TwoPass:
      applied = ApplyDoubleSeasonalFilter(S, TCap, wb.Phi1, wb.Phi2, wb.SigmaVec1, wb.SigmaVec2,
                                          season, adjusted);
      break;
    case SeasonalKind::Triple:
      applied = ApplyTripleSeasonalFilter(S, TCap, wb.Phi, wb.Phi1, wb.Phi2, wb.SigmaVec,
                                          wb.SigmaVec1, wb.SigmaVec2, season, adjusted);
      break;
    case SeasonalKind::Smoothing:
      return Status::Refuse("The filter with smoothing needs its moving average.");
  }
  if (!applied) return applied;
  SeasonalValue result;
  result.Season = {ComponentBox(wb.SeasonBox, TCap, season), season};
  result.Adjusted = SeriesValue{{}, adjusted};
  if (Status s = AdjustedData(wb, season, *result.Adjusted); !s) return s;
  result.KeepsTrendCycle = keepsTrendCycle;
  CommitSeasonalComponent(wb, result);
  return Status::Ok();
}

Status ApplySmoothingSeasonalFilter(Workbench& wb, LongInt S, LongInt Q, LongInt TCap,
                                    const SeasVector& FirVec) {
  LongVector season = wb.ResidueVec;
  LongVector cycle = wb.ResidueVec;
  if (Status applied = ApplySmoothingFilter(S, Q, TCap, wb.Phi, wb.SigmaVec, FirVec, season, cycle);
      !applied)
    return applied;
  SeasonalValue result;
  result.Season = {ComponentBox(wb.SeasonBox, TCap, season), season};
  result.Adjusted = SeriesValue{};
  if (Status s = AdjustedData(wb, season, *result.Adjusted); !s) return s;
  result.Cycle = SeriesValue{ComponentBox(wb.CycleBox, TCap, cycle), cycle};
  CommitSeasonalComponent(wb, result);
  return Status::Ok();
}

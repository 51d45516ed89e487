#include "freqdomain/sequences.h"

#include <string>
#include <utility>

#include "core/databox.h"
#include "core/figure.h"
#include "core/datafile.h"
#include "core/finite.h"
#include "freqdomain/lowpass.h"
#include "freqdomain/stopband.h"
#include "core/legends.h"
#include "prep/fourier.h"

namespace {

constexpr LongInt MaxPoints = MaxArray + 1;

// The settings the filter settings page checks, in its order, so that the first complaint
// is the one the page would make first.
Status CheckStopBandSettings(const Workbench& wb) {
  const FilterRecord& filter = wb.FilterSpec;
  if (filter.Profile < NoTransition || filter.Profile > LowerHalfCosine)
    return Status::Refuse("A filter profile must be chosen");
  if (filter.Profile != NoTransition && (filter.NPower < 1 || filter.NPower > 6))
    return Status::Refuse("The power parameter must be an integer in the inte;rval [1, 6]");
  // The cosine profiles divide by 1 - cos(q^n pi/2), which vanishes for q = 0.
  if ((filter.Profile == UpperHalfCosine || filter.Profile == LowerHalfCosine) &&
      !(filter.TruncParam >= 0.25 && filter.TruncParam <= 1.0))
    return Status::Refuse(
        "The truncation parameter must be an number in the interval [0.25, 1.0]");
  if (filter.Seasonality != Monthly && filter.Seasonality != Quarterly)
    return Status::Refuse("Either a monthly or quarterly seasonality must be specified");
  return Status::Ok();
}

// The residuals must be there, fit the Fourier arrays and cover the data.
Status CheckResiduals(const Workbench& wb, LongInt extension) {
  const LongInt T = wb.ResidueBox.NoPunct;
  if (T < 1) return Status::Refuse("There are no detrended data to filter.");
  if (T > MaxPoints)
    return Status::Refuse("The detrended data are longer than " + std::to_string(MaxPoints) +
                          " points.");
  if (T - extension < wb.DataBox.NoPunct)
    return Status::Refuse("The detrended data are shorter than the data: detrend them again.");
  return Status::Ok();
}

void Show(Workbench& wb, std::string legend, LongInt graphType) {
  ShowFigure(wb, std::move(legend), graphType);
}

}  // namespace

Status ApplyStopBandFilter(Workbench& wb) {
  if (Status s = CheckStopBandSettings(wb); !s) return s;
  if (wb.DoSeasonalAdjustment)
    if (Status s = CheckResiduals(wb, 0); !s) return s;

  const bool monthly = wb.FilterSpec.Seasonality == Monthly;
  FourierVec& pageAlpha = monthly ? wb.MonthAlpha : wb.QuartAlpha;
  FourierVec& pageBeta = monthly ? wb.MonthBeta : wb.QuartBeta;
  FourierVec alpha = pageAlpha, beta = pageBeta;  // the page's only when all went well

  // 1-2. The band edges from the widths in the cells, and the gain curve.
  if (wb.SeasChange) BandConversions(wb.FilterSpec.Seasonality, wb.SeaCleft, wb.SeaFreq);
  switch (wb.FilterSpec.Profile) {
    case NoTransition:
      NoTransitionsResponse(wb, wb.SeaCleft, wb.FilterSpec, wb.SpectraBox, wb.SpectraVec,
                            wb.ScreenBox, wb.PostBox);
      break;
    case Sigmoid:
      SigmoidResponse(wb, wb.SeaCleft, wb.FilterSpec, wb.SpectraBox, wb.SpectraVec,
                      wb.ScreenBox, wb.PostBox);
      break;
    case UpperHalfCosine:
      UpperCosineResponse(wb, wb.SeaCleft, wb.FilterSpec, wb.SpectraBox, wb.SpectraVec,
                          wb.ScreenBox, wb.PostBox);
      break;
    default:
      LowerCosineResponse(wb, wb.SeaCleft, wb.FilterSpec, wb.SpectraBox, wb.SpectraVec,
                          wb.ScreenBox, wb.PostBox);
      break;
  }

  // 3. The gain alone, or laid over the periodogram of the residuals.
  if (!wb.DoSeasonalAdjustment) {
    wb.PlotBox = wb.SpectraBox;
    wb.PlotVector = wb.SpectraVec;
    Show(wb, SeasFreqFiltGain(wb.FilterSpec), SpectraGraph);
    return Status::Ok();
  }
  if (Status s =
          SlowFourier(wb.Plans, wb.ResidueBox, wb.ResidueVec, alpha, beta, wb.PunctStore);
      !s)
    return s;
  if (Status s = MakeThePeriodogram(wb.ResidueBox, wb.PlotBox, wb.PlotVector, alpha, beta); !s)
    return s;
  Show(wb, PdgramAndResponse(wb.FilterSpec), BackgroundPlot);

  // 4. The residuals without their seasonal frequencies. The synthesis refreshes the box
  // it is given, so it gets a copy: ResidueBox keeps describing the residuals. Every series
  // is formed on a copy, so that a result that overflowed replaces nothing.
  ScaleTheFourierOrdinates(wb, wb.FilterSpec, wb.ResidueBox, alpha, beta);
  RBox synthesisBox = wb.ResidueBox;
  LongVector adjusted = wb.AdjustedVec;
  if (Status s = FourierSynthesis(wb.Plans, synthesisBox, adjusted, alpha, beta); !s) return s;

  // 5-6. The seasonal component is what the filter took away.
  const LongInt T = wb.ResidueBox.NoPunct;
  LongVector season = wb.SeasonVec;
  for (LongInt t = 0; t < T; ++t) season[t] = wb.ResidueVec[t] - adjusted[t];
  RBox seasonBox = wb.ResidueBox;
  MakeDataBox(seasonBox, season);
  RBox adjustedBox = wb.AdjustedBox;
  if (!FiniteSeries(seasonBox, season)) return NotFinite("seasonal component");
  if (Status s = SubtractComponent(wb.DataBox, adjustedBox, wb.DataVector, season, adjusted); !s)
    return s;
  wb.SeasonVec = season;
  wb.SeasonBox = seasonBox;
  wb.PlotVector = wb.SeasonVec;
  wb.PlotBox = wb.SeasonBox;
  Show(wb, SeasonalComponent(wb.DataBox, wb.DataName), DataGraph);
  wb.WeHaveSeasonalComponent = true;

  // 7. The seasonally adjusted data over the data's own length.
  wb.AdjustedVec = adjusted;
  wb.AdjustedBox = adjustedBox;
  pageAlpha = alpha;
  pageBeta = beta;

  // 8-9. The adjusted data over the data, and the threefold decomposition.
  if (wb.WeHavePolyResiduals || wb.WeHaveTrendCycleResiduals) {
    Show(wb, DeseasonalisedOverlay(wb.DataBox, wb.DataName), SeasonsGraph);
    wb.WeHaveSeasonallyAdjustedData = true;
  }
  if (wb.WeHaveATrendCycle) {
    Show(wb, TrendCycleInThree(), DataOverplotGraph);
    wb.Legend = ResidualsInThree();
    wb.GraphType = DataGraph;
    wb.PlotBox = wb.DataBox;
    if (Status s = SubtractComponent(wb.DataBox, wb.PlotBox, wb.AdjustedVec, wb.TrendVector,
                                     wb.PlotVector);
        !s)
      return s;
    wb.host.ShowPlot(wb);
  }
  return Status::Ok();
}

Status LowpassPeriodogram(Workbench& wb) {
  FourierVec alpha = wb.LowAlpha, beta = wb.LowBeta;
  if (Status s =
          SlowFourier(wb.Plans, wb.ResidueBox, wb.ResidueVec, alpha, beta, wb.PunctStore);
      !s)
    return s;
  if (Status s = MakeThePeriodogram(wb.ResidueBox, wb.PlotBox, wb.PlotVector, alpha, beta); !s)
    return s;
  wb.LowAlpha = alpha;
  wb.LowBeta = beta;
  return Status::Ok();
}

Status ShowLowpassResponse(Workbench& wb) {
  FilterRecord& filter = wb.FilterSpec;
  if (filter.FilterFamily == IdealLowpass) {
    IdealFilterSpec(wb, filter, wb.SpectraBox, wb.SpectraVec, wb.ScreenBox, wb.PostBox);
    Show(wb, IdealLowpassGain(filter), BackgroundPlot);
  } else if (filter.FilterFamily == LowSigmoid) {
    LowpassSigmoidSpec(filter, wb.SpectraBox, wb.SpectraVec, wb.ScreenBox, wb.PostBox);
    Show(wb, LowpassSigmoidGain(filter), BackgroundPlot);
  } else {
    return Status::Refuse("Choose the ideal filter or the sigmoid filter first.");
  }
  return Status::Ok();
}

Status ApplyLowpassFilter(Workbench& wb) {
  if (wb.WeHaveACycle) {
    // Residuals still extended from an earlier pass go back to the span of the data.
    if (wb.DataExtrapolated) DiscardExtrapolations(wb, wb.ResidueBox, wb.CycleBox);
    return Status::Refuse("You have already extracted the cycle");
  }
  FilterRecord& filter = wb.FilterSpec;
  if (filter.FilterFamily != IdealLowpass && filter.FilterFamily != LowSigmoid)
    return Status::Refuse("Choose the ideal filter or the sigmoid filter first.");
  if (Status s = CheckResiduals(wb, wb.DataExtrapolated ? wb.ResidueBox.Extra : 0); !s)
    return s;

  // 2. The cycle over the whole (possibly extended) residuals.
  if (filter.FilterFamily == LowSigmoid) {
    FourierVec alpha = wb.LowAlpha, beta = wb.LowBeta;
    ScaleLowpassOrdinates(filter, wb.ResidueBox, alpha, beta);
    RBox cycleBox = wb.ResidueBox;
    if (Status s = FourierSynthesis(wb.Plans, cycleBox, wb.CycleVec, alpha, beta); !s) return s;
    wb.LowAlpha = alpha;
    wb.LowBeta = beta;
    wb.CycleBox = cycleBox;
    wb.Legend = SigmoidLowpassCycle(filter);
  } else {
    PrepareForIdealFilter(wb, filter, wb.FourierInc, wb.LowerCutInt, wb.UpperCutInt);
    if (Status s = BandpassCoefficients(wb.Plans, wb.ResidueBox, wb.ResidueVec, wb.FourierInc,
                                        wb.LowerCutInt, wb.UpperCutInt, wb.LowAlpha, wb.LowBeta);
        !s)
      return s;
    RBox cycleBox = wb.ResidueBox;
    if (Status s = BandpassSynthesis(wb.Plans, cycleBox, wb.CycleVec, wb.FourierInc,
                                     wb.LowerCutInt, wb.UpperCutInt, wb.LowAlpha, wb.LowBeta);
        !s)
      return s;
    wb.CycleBox = cycleBox;
    wb.Legend = IdealLowpassCycle(filter);
  }

  // 3-4. Back to the data's span, then the residuals with the cycle.
  if (wb.DataExtrapolated) DiscardExtrapolations(wb, wb.ResidueBox, wb.CycleBox);
  wb.GraphType = CycleGraph;
  wb.host.ShowPlot(wb);

  // 5-7. Trend-cycle = interpolated polynomial + cycle; new residuals from it.
  wb.CycleBox.NoPunct = wb.DataBox.NoPunct;
  wb.ResidueBox.NoPunct = wb.DataBox.NoPunct;
  wb.TrendBox.NoPunct = wb.DataBox.NoPunct;
  if (Status s = TrendCycleComponent(wb, wb.PolyParas, wb.TrendBox, wb.CycleBox, wb.ResidueBox,
                                     wb.TrendVector, wb.CycleVec, wb.ResidueVec);
      !s)
    return s;
  Show(wb, TrendAndCycle(wb.DataBox, wb.DataName), DataOverplotGraph);

  wb.WeHaveACycle = true;
  wb.CycleSource = Workbench::CycleMaker::Lowpass;
  wb.WeHaveATrendCycle = true;
  return Status::Ok();
}

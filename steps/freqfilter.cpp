#include "steps/freqfilter.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/databox.h"
#include "steps/figure.h"
#include "core/datafile.h"
#include "core/finite.h"
#include "freqdomain/lowpass.h"
#include "freqdomain/stopband.h"
#include "core/legends.h"
#include "prep/fourier.h"
#include "steps/extrapolate.h"
#include "steps/model.h"

namespace {

constexpr LongInt MaxPoints = MaxArray + 1;

}  // namespace

Status CheckStopBandProfile(LongInt profile) {
  // InversePower has no stop-band response: the filter has the four profiles up to the
  // lower half cosine only.
  if (profile < NoTransition || profile > LowerHalfCosine)
    return Status::Refuse("A filter profile must be chosen");
  return Status::Ok();
}

Status CheckStopBandPower(Real power) {
  if (!(power >= 1 && power <= 6) || power != std::floor(power))
    return Status::Refuse("The power parameter must be an integer in the inte;rval [1, 6]");
  return Status::Ok();
}

Status CheckStopBandTruncation(Real truncation) {
  // The cosine profiles divide by 1 - cos(q^n pi/2), which vanishes for q = 0.
  if (!(truncation >= 0.25 && truncation <= 1.0))
    return Status::Refuse(
        "The truncation parameter must be an number in the interval [0.25, 1.0]");
  return Status::Ok();
}

Status CheckStopBandSeasonality(LongInt seasonality) {
  if (seasonality != Monthly && seasonality != Quarterly)
    return Status::Refuse("Either a monthly or quarterly seasonality must be specified");
  return Status::Ok();
}

Status CheckStopBandSettings(const FilterRecord& filter) {
  if (Status s = CheckStopBandProfile(filter.Profile); !s) return s;
  if (filter.Profile != NoTransition)
    if (Status s = CheckStopBandPower(filter.NPower); !s) return s;
  // The filter uses the truncation parameter for the cosine profiles only; the settings page
  // checks its box wherever the box is open.
  if (filter.Profile == UpperHalfCosine || filter.Profile == LowerHalfCosine)
    if (Status s = CheckStopBandTruncation(filter.TruncParam); !s) return s;
  return CheckStopBandSeasonality(filter.Seasonality);
}

namespace {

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
  if (Status s = CheckStopBandSettings(wb.FilterSpec); !s) return s;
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
  // is formed on a copy, and stored only once all are formed, so that a result that
  // overflowed replaces nothing.
  ScaleTheFourierOrdinates(wb, wb.FilterSpec, wb.ResidueBox, alpha, beta);
  RBox synthesisBox = wb.ResidueBox;
  LongVector adjusted = wb.AdjustedVec;
  if (Status s = FourierSynthesis(wb.Plans, synthesisBox, adjusted, alpha, beta); !s) return s;

  // 5-6. The seasonal component is what the filter took away.
  const LongInt T = wb.ResidueBox.NoPunct;
  SeasonalValue result;
  result.Season.Vector = wb.SeasonVec;
  for (LongInt t = 0; t < T; ++t) result.Season.Vector[t] = wb.ResidueVec[t] - adjusted[t];
  result.Season.Box = wb.ResidueBox;
  MakeDataBox(result.Season.Box, result.Season.Vector);
  if (!FiniteSeries(result.Season.Box, result.Season.Vector))
    return NotFinite("seasonal component");
  // 7. The seasonally adjusted data over the data's own length.
  SeriesValue adjustedData{wb.AdjustedBox, adjusted};
  if (Status s = SubtractComponent(wb.DataBox, adjustedData.Box, wb.DataVector,
                                   result.Season.Vector, adjustedData.Vector);
      !s)
    return s;
  // The residuals of the threefold decomposition: the adjusted data less the trend-cycle.
  SeriesValue threefold{wb.DataBox, wb.PlotVector};
  if (wb.WeHaveATrendCycle)
    if (Status s = SubtractComponent(wb.DataBox, threefold.Box, adjustedData.Vector,
                                     wb.TrendVector, threefold.Vector);
        !s)
      return s;

  const bool adjustedShown = wb.WeHavePolyResiduals || wb.WeHaveTrendCycleResiduals;
  const bool threefoldShown = wb.WeHaveATrendCycle;
  // The adjusted data count as formed where they are shown over the data.
  if (adjustedShown) result.Adjusted = adjustedData;
  result.KeepsTrendCycle = true;
  CommitSeasonalComponent(wb, result);
  if (!adjustedShown) {
    wb.AdjustedVec = adjustedData.Vector;
    wb.AdjustedBox = adjustedData.Box;
  }
  pageAlpha = alpha;
  pageBeta = beta;

  ShowFigure(wb, SeasonalComponent(wb.DataBox, wb.DataName), DataGraph, wb.SeasonBox,
             wb.SeasonVec);
  // 8-9. The adjusted data over the data, and the threefold decomposition.
  if (adjustedShown) Show(wb, DeseasonalisedOverlay(wb.DataBox, wb.DataName), SeasonsGraph);
  if (threefoldShown) {
    Show(wb, TrendCycleInThree(), DataOverplotGraph);
    ShowFigure(wb, ResidualsInThree(), DataGraph, threefold.Box, threefold.Vector);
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
    DropExtension(wb);
    return Status::Refuse("You have already extracted the cycle");
  }
  FilterRecord& filter = wb.FilterSpec;
  if (filter.FilterFamily != IdealLowpass && filter.FilterFamily != LowSigmoid)
    return Status::Refuse("Choose the ideal filter or the sigmoid filter first.");
  if (Status s = CheckResiduals(wb, wb.DataExtrapolated ? wb.ResidueBox.Extra : 0); !s)
    return s;

  // 2. The cycle over the whole (possibly extended) residuals, on copies.
  SeriesValue cycle{wb.ResidueBox, wb.CycleVec};
  FourierVec alpha = wb.LowAlpha, beta = wb.LowBeta;
  Real fourierInc = wb.FourierInc;
  LongInt lowerCut = wb.LowerCutInt, upperCut = wb.UpperCutInt;
  std::string legend;
  if (filter.FilterFamily == LowSigmoid) {
    ScaleLowpassOrdinates(filter, wb.ResidueBox, alpha, beta);
    if (Status s = FourierSynthesis(wb.Plans, cycle.Box, cycle.Vector, alpha, beta); !s)
      return s;
    legend = SigmoidLowpassCycle(filter);
  } else {
    PrepareForIdealFilter(wb, filter, fourierInc, lowerCut, upperCut);
    RBox residueBox = wb.ResidueBox;
    LongVector residue = wb.ResidueVec;
    if (Status s = BandpassCoefficients(wb.Plans, residueBox, residue, fourierInc, lowerCut, upperCut,
                                        alpha, beta);
        !s)
      return s;
    if (Status s = BandpassSynthesis(wb.Plans, cycle.Box, cycle.Vector, fourierInc, lowerCut, upperCut,
                                     alpha, beta);
        !s)
      return s;
    legend = IdealLowpassCycle(filter);
  }

  // 3. Back to the data's span: the extension is dropped from the residuals and the cycle.
  RBox residueBox = wb.ResidueBox;
  Real dataXMax = wb.DataBox.XMax;
  if (wb.DataExtrapolated) {
    residueBox.NoPunct -= residueBox.Extra;
    cycle.Box.NoPunct -= cycle.Box.Extra;
    MakeDataBox(residueBox, wb.ResidueVec);
    dataXMax = residueBox.XMax;
    residueBox.Extra = 0;
    cycle.Box.Extra = 0;
  }

  // 5-7. Trend-cycle = interpolated polynomial + cycle; new residuals from it.
  const LongInt n = wb.DataBox.NoPunct;
  cycle.Box.NoPunct = n;
  residueBox.NoPunct = n;
  TrendValue trendCycle{{wb.TrendBox, wb.TrendVector}, {residueBox, wb.ResidueVec}};
  trendCycle.Trend.Box.NoPunct = n;
  PolyParameters poly = wb.PolyParas;
  if (Status s = TrendCycleComponent(wb, poly, trendCycle.Trend.Box, cycle.Box,
                                     trendCycle.Residuals.Box, trendCycle.Trend.Vector,
                                     cycle.Vector, trendCycle.Residuals.Vector);
      !s)
    return s;

  // The figure of the residuals with the cycle shows the residuals the cycle was drawn from.
  const SeriesValue drawnFrom{residueBox, wb.ResidueVec};
  CommitLowpassCycle(wb, cycle, trendCycle);
  wb.DataBox.XMax = dataXMax;
  wb.LowAlpha = alpha;
  wb.LowBeta = beta;
  wb.FourierInc = fourierInc;
  wb.LowerCutInt = lowerCut;
  wb.UpperCutInt = upperCut;

  // 4. The residuals with the cycle, then the trend-cycle with the data.
  {
    const SeriesValue newResiduals{wb.ResidueBox, wb.ResidueVec};
    wb.ResidueBox = drawnFrom.Box;
    wb.ResidueVec = drawnFrom.Vector;
    ShowFigure(wb, legend, CycleGraph);
    wb.ResidueBox = newResiduals.Box;
    wb.ResidueVec = newResiduals.Vector;
  }
  Show(wb, TrendAndCycle(wb.DataBox, wb.DataName), DataOverplotGraph);
  return Status::Ok();
}

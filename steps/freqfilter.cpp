#include "steps/freqfilter.h"

#include <cmath>
#include <memory>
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
#include "steps/recipesteps.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {


}  // namespace

Status CheckStopBandProfile(TransitionProfile profile) {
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

Status CheckStopBandSeasonality(Frequency seasonality) {
  if (seasonality != Monthly && seasonality != Quarterly)
    return Status::Refuse("Either a monthly or quarterly seasonality must be specified");
  return Status::Ok();
}

Status CheckBandWidth(LongInt width) {
  // Widths beyond a half circle mean nothing: the frequencies run from 0 to 180 degrees.
  if (width < 0 || width > 180)
    return Status::Refuse("The width of a band must be a whole number of degrees from 0 to 180");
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

// The residuals must be there, lie within their vector and cover the data.
Status CheckResiduals(const Workbench& wb, LongInt extension) {
  const LongInt T = wb.ResidueBox.NoPunct;
  if (T < 1) return Status::Refuse("There are no detrended data to filter.");
  if (T > wb.ResidueVec.Size())
    return Status::Refuse("The detrended data are longer than " +
                          std::to_string(wb.ResidueVec.Size()) + " points.");
  if (T - extension < wb.DataBox.NoPunct)
    return Status::Refuse("The detrended data are shorter than the data: detrend them again.");
  return Status::Ok();
}

void Show(Workbench& wb, std::string legend, Graph graphType) {
  ShowFigure(wb, std::move(legend), graphType);
}

}  // namespace

namespace {

// The stop-band filter on the copy wb of the state; the settings are recorded already. The
// plans and the gain cache are the run's own, kept from one filter to the next.
Status StopBandOnACopy(Workbench& wb, const StopBandSettings& settings, FourierPlans& plans,
                       StopBandGainCache& gains) {
  const bool show = settings.ShowFigures;

  const bool monthly = wb.FilterSpec.Seasonality == Monthly;
  FourierVec& pageAlpha = monthly ? wb.MonthAlpha : wb.QuartAlpha;
  FourierVec& pageBeta = monthly ? wb.MonthBeta : wb.QuartBeta;
  FourierVec alpha = pageAlpha, beta = pageBeta;  // the page's only when all went well

  // 2. The gain curve, one step for each point of the frame's width.
  // The settings were checked; a profile they do not name is drawn as the lower half-cosine.
  const TransitionProfile profile = wb.FilterSpec.Profile;
  StopBandGainCurve(profile == NoTransition || profile == Sigmoid || profile == UpperHalfCosine
                        ? profile
                        : LowerHalfCosine,
                    wb.MonthStopVisit, wb.SeaCleft, wb.SeaFreq, wb.FilterSpec,
                    wb.ScreenBox.BoxWdt, wb.SpectraBox, wb.SpectraVec, gains);
  wb.Legend = SeasFreqFiltGain(wb.FilterSpec);

  // 3. The gain alone, or laid over the periodogram of the residuals.
  if (!settings.Adjust) {
    wb.PlotBox = wb.SpectraBox;
    wb.PlotVector = wb.SpectraVec;
    if (show) Show(wb, SeasFreqFiltGain(wb.FilterSpec), SpectraGraph);
    return Status::Ok();
  }
  if (Status s =
          SlowFourier(plans, wb.ResidueBox, wb.ResidueVec, alpha, beta, wb.PunctStore);
      !s)
    return s;
  if (Status s = MakeThePeriodogram(wb.ResidueBox, wb.PlotBox, wb.PlotVector, alpha, beta); !s)
    return s;
  if (show) Show(wb, PdgramAndResponse(wb.FilterSpec), BackgroundPlot);

  // 4. The residuals without their seasonal frequencies. The synthesis refreshes the box
  // it is given, so it gets a copy: ResidueBox keeps describing the residuals. Every series
  // is formed on a copy, and stored only once all are formed, so that a result that
  // overflowed replaces nothing.
  ScaleTheFourierOrdinates(wb.SeaFreq, wb.FilterSpec, wb.ResidueBox, alpha, beta, gains);
  RBox synthesisBox = wb.ResidueBox;
  LongVector adjusted = wb.AdjustedVec;
  if (Status s = FourierSynthesis(plans, synthesisBox, adjusted, alpha, beta); !s) return s;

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

  if (!show) return Status::Ok();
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

}  // namespace

StopBandSettings StopBandSettingsOf(const Workbench& wb) {
  StopBandSettings settings;
  settings.Seasonality = wb.FilterSpec.Seasonality;
  settings.Profile = wb.FilterSpec.Profile;
  settings.Power = wb.FilterSpec.NPower;
  settings.Truncation = wb.FilterSpec.TruncParam;
  settings.DefaultWidths = false;
  for (LongInt J = 1; J <= HarmonicCount(settings.Seasonality); ++J) {
    BandWidths& w = settings.Widths[static_cast<std::size_t>(J - 1)];
    w.UpperTransition = wb.SeaCleft[J].UT;
    w.UpperStop = wb.SeaCleft[J].US;
    w.LowerStop = wb.SeaCleft[J].LS;
    w.LowerTransition = wb.SeaCleft[J].LT;
  }
  settings.Adjust = wb.DoSeasonalAdjustment;
  return settings;
}

Status CheckStopBand(const Workbench& wb, const StopBandSettings& settings) {
  FilterRecord filter = wb.FilterSpec;
  filter.Profile = settings.Profile;
  filter.NPower = settings.Power;
  filter.TruncParam = settings.Truncation;
  filter.Seasonality = settings.Seasonality;
  if (Status s = CheckStopBandSettings(filter); !s) return s;
  if (!settings.DefaultWidths)
    for (LongInt J = 1; J <= HarmonicCount(settings.Seasonality); ++J) {
      const BandWidths& w = settings.Widths[static_cast<std::size_t>(J - 1)];
      for (LongInt width : {w.UpperTransition, w.UpperStop, w.LowerStop, w.LowerTransition})
        if (Status s = CheckBandWidth(width); !s) return s;
    }
  if (settings.Adjust) return CheckResiduals(wb, 0);
  return Status::Ok();
}

Status ApplyStopBandFilter(Workbench& wb, const StopBandSettings& settings) {
  if (Status s = CheckStopBand(wb, settings); !s) return s;
  auto work = std::make_unique<Workbench>(wb.host);
  static_cast<WorkbenchState&>(*work) = wb;
  // The copy evaluates the gains with the cache of the Workbench, and hands the cache back
  // (a refusal too), so that the same filter on series after series is evaluated once.
  struct KeptGains {
    Workbench& wb;
    Workbench& work;
    ~KeptGains() { wb.StopBandGains = work.StopBandGains; }
  } kept{wb, *work};
  work->StopBandGains = wb.StopBandGains;
  FilterRecord& filter = work->FilterSpec;
  filter.Profile = filter.OldProfile = settings.Profile;
  filter.NPower = settings.Power;
  filter.TruncParam = settings.Truncation;
  filter.Seasonality = settings.Seasonality;
  // 1. The band edges from the widths.
  if (settings.DefaultWidths) {
    MakeCleftArray(work->SeaCleft, work->SeaFreq, filter);
  } else {
    for (LongInt J = 1; J <= HarmonicCount(settings.Seasonality); ++J) {
      const BandWidths& w = settings.Widths[static_cast<std::size_t>(J - 1)];
      CleftParams& c = work->SeaCleft[J];
      c.UT = w.UpperTransition;
      c.US = w.UpperStop;
      c.LS = w.LowerStop;
      c.LT = w.LowerTransition;
    }
    BandConversions(settings.Seasonality, work->SeaCleft, work->SeaFreq);
    // The widths given are the user's: the gain curve keeps them.
    if (settings.Seasonality == Monthly) CommitMonthStopVisit(*work);
  }
  if (Status s = StopBandOnACopy(*work, settings, wb.Plans, wb.StopBandGains); !s) return s;
  CommitOperationResult(wb, *work);
  if (settings.Adjust) RecordStep(wb, RecipeStage::Seasonal, StopBandStep(wb));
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

bool BandsLieRound(const CleftArray& SeaCleft, Frequency Seasonality) {
  const LongInt K = HarmonicCount(Seasonality);
  if (K == 0) return false;
  const Real spacing = 360.0 / static_cast<Real>(Seasonality);
  // The stop band of harmonic J begins its lower half below J times the spacing.
  for (LongInt J = 1; J <= K; ++J)
    if (SeaCleft[J].MB + SeaCleft[J].LS != spacing * static_cast<Real>(J)) return false;
  return true;
}

void LoadBandDefaultsWhenStale(Workbench& wb, Frequency seasonality) {
  if (wb.SeasChange || !BandsLieRound(wb.SeaCleft, seasonality)) {
    MakeCleftArray(wb.SeaCleft, wb.SeaFreq, wb.FilterSpec);
    CommitStopBandsEdited(wb, false);
  }
}

Status CheckLowpassCutoff(Real cutoff) {
  if (!(cutoff > 0 && cutoff <= 180))
    return Status::Refuse("The cut-off point must lie in the interval (0, 180]");
  return Status::Ok();
}

Status CheckLowpassBounds(Real lower, Real upper) {
  if (!(lower > 0 && lower <= 180))
    return Status::Refuse("The lower bound must lie in the interval (0, 180]");
  if (!(upper > 0 && upper <= 180))
    return Status::Refuse("The upper bound must lie in the interval (0, 180]");
  if (lower > upper) return Status::Refuse("The lower bound must lie below the upperbound");
  return Status::Ok();
}

Status CheckLowpass(const LowpassSettings& settings) {
  if (settings.Family == LowpassFamily::Ideal) return CheckLowpassCutoff(settings.Cutoff);
  if (Status s = CheckLowpassBounds(settings.LowerBound, settings.UpperBound); !s) return s;
  return CheckStopBandPower(settings.Power);
}

namespace {

// The settings into FilterSpec, and the gain of the filter into SpectraVec/SpectraBox.
void LowpassGain(Workbench& wb, const LowpassSettings& settings) {
  FilterRecord& filter = wb.FilterSpec;
  if (settings.Family == LowpassFamily::Ideal) {
    filter.Cutoff = settings.Cutoff;
    IdealFilterSpec(filter, wb.SpectraBox, wb.SpectraVec, wb.ScreenBox.BoxWdt);
    wb.Legend = IdealLowpassGain(filter);
  } else {
    filter.MB = settings.LowerBound;
    filter.MC = settings.UpperBound;
    filter.Cutoff = (settings.UpperBound + settings.LowerBound) * 0.5;
    filter.NPower = settings.Power;
    LowpassSigmoidSpec(filter, wb.SpectraBox, wb.SpectraVec, wb.ScreenBox.BoxWdt);
  }
}

}  // namespace

Status ShowLowpassResponse(Workbench& wb, const LowpassSettings& settings) {
  if (Status s = CheckLowpass(settings); !s) return s;
  LowpassGain(wb, settings);
  const FilterRecord& filter = wb.FilterSpec;
  if (settings.ShowFigures)
    Show(wb, settings.Family == LowpassFamily::Ideal ? IdealLowpassGain(filter)
                                                     : LowpassSigmoidGain(filter),
         BackgroundPlot);
  return Status::Ok();
}

namespace {

// The lowpass filter on the copy wb of the state, whose gain is formed already.
Status LowpassOnACopy(Workbench& wb, const LowpassSettings& settings, FourierPlans& plans) {
  FilterRecord& filter = wb.FilterSpec;

  // 2. The cycle over the whole (possibly extended) residuals, on copies.
  SeriesValue cycle{wb.ResidueBox, wb.CycleVec};
  FourierVec alpha = wb.LowAlpha, beta = wb.LowBeta;
  Real fourierInc = wb.FourierInc;
  LongInt lowerCut = wb.LowerCutInt, upperCut = wb.UpperCutInt;
  std::string legend;
  if (settings.Family == LowpassFamily::Sigmoid) {
    // The coefficients of the residuals, as the page formed them on its activation.
    if (Status s = SlowFourier(plans, wb.ResidueBox, wb.ResidueVec, alpha, beta, wb.PunctStore);
        !s)
      return s;
    ScaleLowpassOrdinates(filter, wb.ResidueBox, alpha, beta);
    if (Status s = FourierSynthesis(plans, cycle.Box, cycle.Vector, alpha, beta); !s)
      return s;
    legend = SigmoidLowpassCycle(filter);
  } else {
    PrepareForIdealFilter(wb.ResidueBox, filter, fourierInc, lowerCut, upperCut);
    RBox residueBox = wb.ResidueBox;
    LongVector residue = wb.ResidueVec;
    if (Status s = BandpassCoefficients(plans, residueBox, residue, fourierInc, lowerCut, upperCut,
                                        alpha, beta);
        !s)
      return s;
    if (Status s = BandpassSynthesis(plans, cycle.Box, cycle.Vector, fourierInc, lowerCut, upperCut,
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
  if (Status s = TrendCycleComponent(wb.DataVector, poly, trendCycle.Trend.Box, cycle.Box,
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
  if (!settings.ShowFigures) return Status::Ok();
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

}  // namespace

Status ApplyLowpassFilter(Workbench& wb, const LowpassSettings& settings) {
  if (wb.WeHaveACycle) {
    // Residuals still extended from an earlier pass go back to the span of the data.
    DropExtension(wb);
    return Status::Refuse("You have already extracted the cycle");
  }
  if (Status s = CheckLowpass(settings); !s) return s;
  if (Status s = CheckResiduals(wb, wb.DataExtrapolated ? wb.ResidueBox.Extra : 0); !s)
    return s;
  auto work = std::make_unique<Workbench>(wb.host);
  static_cast<WorkbenchState&>(*work) = wb;
  LowpassGain(*work, settings);
  if (Status s = LowpassOnACopy(*work, settings, wb.Plans); !s) return s;
  CommitOperationResult(wb, *work);
  RecordStep(wb, RecipeStage::Cycle, LowpassStep(settings));
  return Status::Ok();
}

}  // namespace sa::steps

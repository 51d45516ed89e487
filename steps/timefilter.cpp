/*
 * Checks the settings of the time-domain seasonal filters, designs a filter and applies the last
 * design to make the seasonal component and the adjusted data. Each check returns its first
 * refusal as a Status. DesignSeasonalFilter fills a SeasonalDesignValue, starting from the
 * workbench's present design, with polynomials, weights and a gain curve. Only when every step has
 * succeeded does it drop the data's extension and commit. AdjustSeasonally reads the committed
 * design (SeasonalDesign, Phi, SigmaVec, FirVec and so on), so it needs a design to have been made
 * first. It filters copies, commits one SeasonalValue and may record a recipe step. The two
 * gain-curve functions recompute parts of the committed design straight into the workbench's
 * spectra.
 */
#include "steps/timefilter.h"

#include <cmath>
#include <string>

#include "core/databox.h"
#include "core/text.h"
#include "prep/fourier.h"
#include "seasonal/apply.h"
#include "seasonal/design.h"
#include "steps/extrapolate.h"
#include "steps/figure.h"
#include "steps/model.h"
#include "steps/recipesteps.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

// Both bounds are included, so 0 and 1 pass every range check built on this.
bool Within(Real x, Real lower, Real upper) { return x >= lower && x <= upper; }

// The triple page words its range rules differently from the other pages.
const char* PoleSentence(SeasonalKind kind) {
  return kind == SeasonalKind::Triple ? "The pole parameter must be in the interval (0.0, 1.0)"
                                      : "The pole parameter must lie in the interval (0.0, 1.0)";
}

const char* SmoothingSentence(SeasonalKind kind) {
  return kind == SeasonalKind::Triple
             ? "The smoothing parameter must be in the interval (0.0, 1.0)"
             : "The smoothing parameter must lie in the interval (0.0, 1.0)";
}

// This is half the period code: a code of 12 gives 6 seasonal harmonics, and a code of 4 gives 2.
LongInt HarmonicsOf(Frequency seasonality) { return Code(seasonality) / 2; }

// The odd binomial span that a span of 3 .. 23 stands for.
LongInt OddSpan(LongInt span) { return span - span % 2 + 1; }

// A component's record over the first TCap points of its series.
RBox ComponentBox(RBox box, LongInt TCap, const LongVector& vec) {
  // The record is cut to the first TCap points with no extension, then rebuilt from vec, so a
  // component never claims an extension that the filtering did not cover.
  box.NoPunct = TCap;
  box.Extra = 0;
  MakeDataBox(box, vec);
  return box;
}

}  // namespace

FilterKind SeasonalFilterType(SeasonalKind kind) {
  switch (kind) {
    case SeasonalKind::Basic: return SingleFilter;
    case SeasonalKind::Smoothing: return TaperedFilter;
    case SeasonalKind::TwoPass: return DoubleFilter;
    case SeasonalKind::Triple: return TripleFilter;
  }
  // This is reached only by a value outside the four kinds listed.
  return SingleFilter;
}

Status CheckSeasonalFilterSeasonality(Frequency seasonality) {
  if (seasonality != Quarterly && seasonality != Monthly)
    return Status::Refuse("The seasonal filters are designed for monthly or quarterly data only.");
  return Status::Ok();
}

Status CheckPoleParameter(SeasonalKind kind, Real rho) {
  if (!Within(rho, 0, 1)) return Status::Refuse(PoleSentence(kind));
  return Status::Ok();
}

Status CheckSmoothingParameter(SeasonalKind kind, Real lambda) {
  if (!Within(lambda, 0, 1)) return Status::Refuse(SmoothingSentence(kind));
  return Status::Ok();
}

Status CheckTwoPassOffset(Real zeta) {
  if (!Within(zeta, 0, 4)) return Status::Refuse("The offset must be no more that 4 degrees");
  return Status::Ok();
}

Status CheckTripleOffsets(const SeasonalFilterSettings& settings) {
  if (Status s = CheckSeasonalFilterSeasonality(settings.Seasonality); !s) return s;
  // Seasonality is checked first, so the divisor is a valid period code. Integer division then
  // caps an offset at 15 degrees for a code of 12 and 45 degrees for a code of 4.
  const LongInt largest = 180 / Code(settings.Seasonality);
  // Harmonic k is stored at element k - 1. The seasonality check keeps k within the six elements
  // of each offset array.
  for (LongInt k = 1; k <= HarmonicsOf(settings.Seasonality); ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    if (!Within(settings.OffsetsAbove[i], 0, largest) ||
        !Within(settings.OffsetsBelow[i], 0, largest))
      return Status::Refuse("An offset must lie from 0 to " + IntegerToString(largest) +
                            " degrees, short of the next seasonal frequency.");
  }
  return Status::Ok();
}

Status CheckNarrowTripleOffsets(const SeasonalFilterSettings& settings) {
  // Seasonality is not checked here: any value other than Quarterly is checked over all six
  // harmonics.
  const LongInt harmonics = settings.Seasonality == Quarterly ? 2 : 6;
  for (LongInt k = 1; k <= harmonics; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    if (!Within(settings.OffsetsAbove[i], 0, 7) || !Within(settings.OffsetsBelow[i], 0, 7))
      return Status::Refuse("The maximum offset is 7 degrees. Check all values.");
  }
  return Status::Ok();
}

Status CheckBinomialSpan(LongInt span) {
  // Even spans in range pass this check. The design later rounds them up with OddSpan: 4 becomes
  // 5, 22 becomes 23, and 23 stays 23.
  if (span < 3 || span > 23)
    return Status::Refuse("The span of the Binomial filter, which must be an odd number from 3 to 23");
  return Status::Ok();
}

Status CheckMuAverage(Real mu, LongInt span) {
  // The weights are built into throwaway storage. Only the Status of the weight routine is kept,
  // so the check refuses exactly what the design would refuse.
  SeasVector weights;
  LongInt Q = 0;
  return MuSmoothingWeights(mu, span, weights, Q);
}

Status CheckSeasonalFilter(const Workbench&, const SeasonalFilterSettings& settings) {
  // The rules run in a fixed order: seasonality, the triple offsets, the pole, the smoothing
  // parameter, the two-pass offset, and last the smoothing kind's average. The first refusal is
  // returned. The workbench itself is not read.
  const SeasonalKind kind = settings.Kind;
  if (Status s = CheckSeasonalFilterSeasonality(settings.Seasonality); !s) return s;
  if (kind == SeasonalKind::Triple)
    if (Status s = CheckTripleOffsets(settings); !s) return s;
  if (Status s = CheckPoleParameter(kind, settings.Rho); !s) return s;
  if (Status s = CheckSmoothingParameter(kind, settings.Lambda); !s) return s;
  if (kind == SeasonalKind::TwoPass)
    if (Status s = CheckTwoPassOffset(settings.Zeta); !s) return s;
  if (kind == SeasonalKind::Smoothing) {
    if (settings.Average == SmoothingAverage::Binomial) return CheckBinomialSpan(settings.Span);
    return CheckMuAverage(settings.Mu, settings.Span);
  }
  return Status::Ok();
}

Status DesignSeasonalFilter(Workbench& wb, const SeasonalFilterSettings& settings) {
  if (Status s = CheckSeasonalFilter(wb, settings); !s) return s;
  const SeasonalKind kind = settings.Kind;
  SeasonalDesignValue d;
  // The design starts from the workbench's present values, so any field a kind does not set keeps
  // its earlier value until the commit.
  d.Spec = wb.FilterSpec;
  d.Spec.Seasonality = settings.Seasonality;
  d.Spec.Rho = settings.Rho;
  d.Spec.Lambda = settings.Lambda;
  d.Spec.FilterType = SeasonalFilterType(kind);
  d.ZetaSub = wb.ZetaSub;
  d.ZetaSup = wb.ZetaSup;
  d.FirVec = wb.FirVec;
  d.SmoothingDegree = wb.SmoothingDegree;
  d.Offset = wb.Offset;
  d.Gain = {wb.SpectraBox, wb.SpectraVec};

  switch (kind) {
    case SeasonalKind::Basic:
    case SeasonalKind::Smoothing:
      // The basic and smoothing kinds share the central filter. The smoothing kind adds its moving
      // average below.
      CentralFilterVec(d.Spec, d.RhoVec, d.SigmaVec, d.Phi, d.Theta);
      break;
    case SeasonalKind::TwoPass:
    case SeasonalKind::Triple: {
      if (kind == SeasonalKind::TwoPass) {
        d.Spec.Zeta = settings.Zeta;
        TwoPassFilterSpec(d.Spec, d.RhoVec, d.SigmaVec1, d.SigmaVec2, d.Phi1, d.Theta1, d.Phi2,
                          d.Theta2);
      } else {
        for (LongInt k = 1; k <= HarmonicsOf(settings.Seasonality); ++k) {
          const auto i = static_cast<std::size_t>(k - 1);
          // Offsets above and below go into entries 1 .. harmonics, and those below are stored as
          // negative angles. A zero is written as 0.0 rather than negated, so it stays a plain
          // zero.
          d.ZetaSup[k] = settings.OffsetsAbove[i];
          d.ZetaSub[k] = settings.OffsetsBelow[i] == 0 ? 0.0 : -settings.OffsetsBelow[i];
        }
        TripleFilterSpec(d.Spec, d.ZetaSup, d.ZetaSub, d.RhoVec, d.SigmaVec, d.SigmaVec1,
                         d.SigmaVec2, d.Phi, d.Theta, d.Phi1, d.Theta1, d.Phi2, d.Theta2);
      }
      d.Offset = true;  // both are offset designs
      break;
    }
  }

  Status gain = Status::Ok();
  // Two paths lead to the weights. The mu average takes its weights and degree from
  // MuSmoothingWeights and draws its gain through the tapered moving-average routine. The binomial
  // path rounds the span to odd, for example 6 becomes a span of 7 of order 6, and draws its gain
  // through GetFilterGainVector, as the other three kinds do.
  if (kind == SeasonalKind::Smoothing && settings.Average == SmoothingAverage::Mu) {
    if (Status s = MuSmoothingWeights(settings.Mu, settings.Span, d.FirVec, d.SmoothingDegree); !s)
      return s;
    gain = GetMovingAverageGainVector(d.Spec, ScreenFrameWidth(wb), d.Gain.Vector, d.Gain.Box,
                                      d.Phi, d.Theta, d.FirVec, d.SmoothingDegree, true);
  } else {
    if (kind == SeasonalKind::Smoothing) {
      d.Spec.FilterSpan = OddSpan(settings.Span);
      d.Spec.FilterOrder = d.Spec.FilterSpan - 1;
      GetBinomialWeights(d.Spec, d.FirVec, d.SmoothingDegree);
    }
    gain = GetFilterGainVector(d.Spec, ScreenFrameWidth(wb), d.Gain.Vector, d.Gain.Box, d.Phi,
                               d.Theta, d.Phi1, d.Theta1, d.Phi2, d.Theta2);
  }
  // A refused gain returns before DropExtension, so the workbench is left exactly as it was.
  if (!gain) return gain;

  // The filters work on the sample alone: an extension made for the frequency-domain filters
  // goes now, so that the residuals' record and flag say what is filtered.
  DropExtension(wb);
  CommitSeasonalDesign(wb, d);
  return Status::Ok();
}

Status SeasonalFilterGainCurve(Workbench& wb, FilterKind filterType) {
  // The type is changed on a copy of FilterSpec, so the committed design keeps its own FilterType.
  // Only SpectraVec and SpectraBox are overwritten.
  FilterRecord spec = wb.FilterSpec;
  spec.FilterType = filterType;
  return GetFilterGainVector(spec, ScreenFrameWidth(wb), wb.SpectraVec, wb.SpectraBox, wb.Phi,
                             wb.Theta, wb.Phi1, wb.Theta1, wb.Phi2, wb.Theta2);
}

Status MovingAverageGainCurve(Workbench& wb, bool tapered) {
  return GetMovingAverageGainVector(wb.FilterSpec, ScreenFrameWidth(wb), wb.SpectraVec,
                                    wb.SpectraBox, wb.Phi, wb.Theta, wb.FirVec, wb.SmoothingDegree,
                                    tapered);
}

Status CheckSeasonalAdjustment(const Workbench& wb, const SeasonalAdjustmentSettings&) {
  // A value-initialised FilterKind means that no design has been committed.
  if (wb.SeasonalDesign == FilterKind{}) return Status::Refuse("First, you must specify the filter");
  return CheckSeasonalFilterSeasonality(wb.FilterSpec.Seasonality);
}

Status AdjustSeasonally(Workbench& wb, const SeasonalAdjustmentSettings& settings) {
  if (Status s = CheckSeasonalAdjustment(wb, settings); !s) return s;
  // S is the period code that drives the filters, and TCap, the data's length, bounds every pass,
  // so any extension of the residuals is ignored.
  const LongInt S = Code(wb.FilterSpec.Seasonality), TCap = wb.DataBox.NoPunct;
  const bool smoothing = wb.SeasonalDesign == TaperedFilter;

  SeasonalValue result;
  SeriesValue residuals{wb.ResidueBox, wb.ResidueVec};
  if (settings.AboutTheMean) {
    // Data without a trend are filtered as deviations from their mean, which the adjusted
    // data keep to the ends of the sample: the finite filters pass a constant only in the
    // middle of it.
    const Real mean = wb.DataBox.YMean;
    // Only the first TCap points are replaced by deviations from the data's mean. Example: with a
    // mean of 100, a value of 112 becomes 12.
    for (LongInt t = 0; t < TCap; ++t) residuals.Vector[t] = wb.DataVector[t] - mean;
    residuals.Box = wb.DataBox;
    MakeDataBox(residuals.Box, residuals.Vector);
    result.Residuals = residuals;
  }

  // The filters work on copies, so that a refusal leaves the earlier components in place.
  LongVector season = residuals.Vector;
  // Each apply routine receives the residuals in both vectors: in season and in filtered.
  LongVector filtered = residuals.Vector;
  Status applied = Status::Ok();
  switch (wb.SeasonalDesign) {
    case SingleFilter:
      applied = ApplySingleSeasonalFilter(S, TCap, wb.Phi, wb.SigmaVec, season, filtered);
      break;
    case TaperedFilter:
      applied = ApplySmoothingFilter(S, wb.SmoothingDegree, TCap, wb.Phi, wb.SigmaVec, wb.FirVec,
                                     season, filtered);
      break;
    case DoubleFilter:
      applied = ApplyDoubleSeasonalFilter(S, TCap, wb.Phi1, wb.Phi2, wb.SigmaVec1, wb.SigmaVec2,
                                          season, filtered);
      break;
    // This branch covers TripleFilter and any other committed kind.
    default:
      applied = ApplyTripleSeasonalFilter(S, TCap, wb.Phi, wb.Phi1, wb.Phi2, wb.SigmaVec,
                                          wb.SigmaVec1, wb.SigmaVec2, season, filtered);
      break;
  }
  if (!applied) return applied;
  // Only the smoothing design has a cycle: its filtered output, cut to TCap points.
  if (smoothing) result.Cycle = SeriesValue{ComponentBox(wb.CycleBox, TCap, filtered), filtered};
  result.Season = {ComponentBox(wb.SeasonBox, TCap, season), season};

  // The residuals less the seasonal component.
  SeriesValue adjustedResiduals;
  // This difference gives the adjusted residuals that the two trend-based branches below can use.
  if (Status s = SubtractComponent(residuals.Box, adjustedResiduals.Box, residuals.Vector,
                                   result.Season.Vector, adjustedResiduals.Vector);
      !s)
    return s;

  SeriesValue adjusted{wb.AdjustedBox, wb.AdjustedVec};
  // There are three ways to form the adjusted data. Smoothing with the cycle overwritten gives the
  // trend plus the cycle. Any other AddToTheTrend case gives the trend plus the adjusted
  // residuals; for smoothing these are first replaced by the basic filter's. Otherwise the result
  // is the data less the seasonal component.
  if (settings.AddToTheTrend && smoothing && settings.OverwriteCycle) {
    if (Status s = AddComponent(wb.DataBox, adjusted.Box, wb.TrendVector, result.Cycle->Vector,
                                adjusted.Vector);
        !s)
      return s;
  } else if (settings.AddToTheTrend) {
    if (smoothing) {
      // The trend-cycle was declined: the ordinary decomposition of the basic filter.
      LongVector basicSeason = residuals.Vector, basicAdjusted = residuals.Vector;
      if (Status s = ApplySingleSeasonalFilter(S, TCap, wb.Phi, wb.SigmaVec, basicSeason,
                                               basicAdjusted);
          !s)
        return s;
      adjustedResiduals.Vector = basicAdjusted;
      result.Season.Vector = basicSeason;
      MakeDataBox(result.Season.Box, result.Season.Vector);
    }
    if (Status s = AddComponent(wb.DataBox, adjusted.Box, wb.TrendVector,
                                adjustedResiduals.Vector, adjusted.Vector);
        !s)
      return s;
  } else {
    RBox dataBox = wb.DataBox;
    // These are copies, because the subtraction takes its inputs as non-const references.
    LongVector data = wb.DataVector, component = result.Season.Vector;
    if (Status s = SubtractComponent(dataBox, adjusted.Box, data, component, adjusted.Vector); !s)
      return s;
  }
  result.Adjusted = adjusted;
  result.KeepsTrendCycle = settings.KeepTrendCycle;
  // The threefold residue is kept only for non-smoothing designs that keep the trend-cycle.
  if (settings.KeepTrendCycle && !smoothing) result.ThreefoldResidue = adjustedResiduals;
  CommitSeasonalComponent(wb, result);
  // The adjustments a recipe step repeats: kestran's, and the trend plus the basic filter's
  // adjusted residuals beside a smoothed cycle. brixold's other variants save no recipe.
  const bool cycleKept = smoothing && settings.AddToTheTrend && !settings.OverwriteCycle;
  // A recipe step is recorded in two cases. With default settings it is recorded with cycleKept
  // false. With smoothing, AddToTheTrend on and OverwriteCycle off, it is recorded with cycleKept
  // true. With AddToTheTrend on and no smoothing, cycleKept is false, so nothing is recorded.
  if (!settings.AboutTheMean && !settings.KeepTrendCycle && (!settings.AddToTheTrend || cycleKept))
    RecordStep(wb, RecipeStage::Seasonal, SeasonalFilterStep(wb, cycleKept));
  return Status::Ok();
}

}  // namespace sa::steps

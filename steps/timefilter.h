// The time-domain seasonal filters as two operations shared by kestran's filter pages and
// brixold's filter dialogs: the design of a filter from its settings, and the seasonal
// adjustment with the filter designed last. Each checks its settings first, computes on
// copies and commits through the model (steps/model): a refusal changes nothing. Neither
// shows a figure; the callers show the gain and the components from the committed state.
#pragma once

#include <array>

#include "core/status.h"
#include "core/types.h"
#include "core/workbench.h"
#include "steps/namespace.h"

namespace sa::steps {

enum class SeasonalKind { Basic, Smoothing, TwoPass, Triple };

// The moving average that the smoothing kind applies after the basic filter: kestran's
// binomial filter of an odd span, or brixold's average built on 1 + (1 + mu) z + mu z^2.
enum class SmoothingAverage { Binomial, Mu };

// Everything a design needs; every field is a plain value a user chose.
struct SeasonalFilterSettings {
  SeasonalKind Kind = SeasonalKind::Basic;
  Frequency Seasonality = Monthly;  // or Quarterly
  Real Rho = 0.8;                 // the pole parameter, in [0, 1]
  Real Lambda = 0.5;              // the smoothing parameter, in [0, 1]
  // The two-pass kind: the one offset of every seasonal frequency, in degrees [0, 4].
  Real Zeta = 0;
  // The triple kind: the offsets above and below seasonal frequency k (element k - 1), in
  // degrees from 0 to 180 / Seasonality. The offset above pi does not enter the design.
  std::array<Real, 6> OffsetsAbove{}, OffsetsBelow{};
  // The smoothing kind: the average, the binomial span (3 .. 23; an even span is taken as the
  // odd span above it) or the mu average's span (2 or 4), and mu in [0, 1].
  SmoothingAverage Average = SmoothingAverage::Binomial;
  LongInt Span = 5;
  Real Mu = 0.7;
};

// The FilterType of a kind's whole design: SingleFilter, TaperedFilter, DoubleFilter or
// TripleFilter.
FilterKind SeasonalFilterType(SeasonalKind kind);

// The rules of the settings, each with its sentence; the pages and the dialogs call these.
// The triple page states its pole and smoothing rules in words of its own.
Status CheckSeasonalFilterSeasonality(Frequency seasonality);
Status CheckPoleParameter(SeasonalKind kind, Real rho);
Status CheckSmoothingParameter(SeasonalKind kind, Real lambda);
Status CheckTwoPassOffset(Real zeta);
// Each triple offset from 0 to 180 / Seasonality degrees, where it would reach the next
// seasonal frequency.
Status CheckTripleOffsets(const SeasonalFilterSettings& settings);
// kestran's triple page keeps its offsets within 7 degrees.
Status CheckNarrowTripleOffsets(const SeasonalFilterSettings& settings);
Status CheckBinomialSpan(LongInt span);
Status CheckMuAverage(Real mu, LongInt span);
// All the rules of the kind, in the order the pages state them; the first refusal.
Status CheckSeasonalFilter(const Workbench& wb, const SeasonalFilterSettings& settings);

// Designs the filter: its parameters go into FilterSpec (Seasonality, Rho, Lambda; Zeta;
// FilterSpan for the binomial average) and wb.ZetaSup/wb.ZetaSub (the triple kind), its
// polynomials into the design vectors and FirVec, and the gain of the whole filter on the
// grid of wb.ScreenBox into SpectraVec/SpectraBox. Residuals that were extended for the
// frequency-domain filters lose their extension, so that ResidueBox, its Extra and
// DataExtrapolated agree with the sample being filtered. What an earlier filter made goes.
// Refuses what CheckSeasonalFilter refuses and a frame with no room for a gain curve.
Status DesignSeasonalFilter(Workbench& wb, const SeasonalFilterSettings& settings);

// The gain of a part of the designed filter into SpectraVec/SpectraBox, for a figure:
// filterType as GetFilterGainVector reads it (the smoothing page shows TaperFunction, its
// binomial filter alone), or the moving average FirVec alone or tapered. Refuses as the gain
// routines do.
Status SeasonalFilterGainCurve(Workbench& wb, FilterKind filterType);
Status MovingAverageGainCurve(Workbench& wb, bool tapered);

// The choices of a seasonal adjustment.
struct SeasonalAdjustmentSettings {
  // Filter the data less their mean, as there is no trend (brixold); the residuals become
  // these deviations.
  bool AboutTheMean = false;
  // The trend-cycle stays the trend of a threefold decomposition (brixold's Butterworth
  // residuals), whose residue goes into CycleVec.
  bool KeepTrendCycle = false;
  // The adjusted data are the trend plus the adjusted residuals, rather than the data less
  // the seasonal component (brixold's polynomial residuals).
  bool AddToTheTrend = false;
  // The smoothing kind with AddToTheTrend: the trend-cycle (trend plus the smoothed cycle)
  // overwrites the adjusted data; otherwise the basic filter's seasonal component and
  // adjusted data are formed, and the cycle stays.
  bool OverwriteCycle = true;
};

// Refuses when no filter is designed ("First, you must specify the filter"), and a
// seasonality other than 4 or 12.
Status CheckSeasonalAdjustment(const Workbench& wb, const SeasonalAdjustmentSettings& settings);

// Applies the designed filter to the residuals ResidueVec, points 0 .. DataBox.NoPunct - 1,
// with the period FilterSpec.Seasonality. On success:
//   SeasonVec, SeasonBox     the residuals less the filtered residuals (the seasonal component);
//   AdjustedVec, AdjustedBox DataVector less SeasonVec over DataBox (the adjusted data);
//   WeHaveSeasonalComponent and WeHaveSeasonallyAdjustedData true; unless KeepTrendCycle,
//   WeHaveATrendCycle false, and WeHaveACycle false but for the smoothing kind.
// The smoothing kind first applies the basic filter, then the symmetric moving average FirVec
// of degree SmoothingDegree: CycleVec, CycleBox hold the smoothed, seasonally adjusted
// residuals (the cycle, CycleSource SmoothingFilter, WeHaveACycle true), SeasonVec the
// residuals less the cycle, AdjustedVec the trend with the cycle.
// Refuses a series too short for a pass, over 521 points, a result that would not be finite,
// and what CheckSeasonalAdjustment refuses; nothing then changes.
Status AdjustSeasonally(Workbench& wb, const SeasonalAdjustmentSettings& settings);

}  // namespace sa::steps

// The time-domain seasonal filters as one sequence per kind, shared by kestran's filter pages
// and brixold's filter dialogs. Each caller makes its own checks of the parameters first and
// shows its own figures between the steps; the steps here compute on copies and commit
// through the model (steps/model), and a refusal leaves the series, their boxes and the
// progress flags as they were. A design commits that the earlier components are gone.
//
// A caller runs, stopping at the first refusal:
//   1. DesignSeasonalFilter(wb, kind): the design vectors from wb.FilterSpec (Rho, Lambda,
//      Seasonality; Zeta for the two-pass kind; wb.ZetaSup/wb.ZetaSub for the triple kind),
//      and the gain of the whole filter in SpectraVec/SpectraBox. Residuals that were
//      extended for the frequency-domain filters lose their extension here, so that
//      ResidueBox, its Extra and DataExtrapolated agree with the sample being filtered.
//   2. (optional) SeasonalFilterGainCurve(wb, type) for the gain of a part of the design, as
//      the smoothing kind shows its binomial filter alone (TaperFunction).
//   3. ApplySeasonalFilter(wb, kind, S, TCap), or for the smoothing kind
//      ApplySmoothingSeasonalFilter(wb, S, Q, TCap, FirVec): filters the residuals and forms
//      the components.
#pragma once

#include "core/status.h"
#include "core/types.h"
#include "core/workbench.h"

enum class SeasonalKind { Basic, Smoothing, TwoPass, Triple };

// The FilterType of a kind's whole design: SingleFilter, TaperedFilter, DoubleFilter or
// TripleFilter.
LongInt SeasonalFilterType(SeasonalKind kind);

// Designs the filter of kind into the Workbench's design vectors, and computes its gain on the
// grid of wb.ScreenBox into SpectraVec/SpectraBox; FilterSpec.FilterType is left at
// SeasonalFilterType(kind). The smoothing kind designs the basic filter; its gain is that of
// the basic filter times that of the binomial filter of FilterSpec.FilterSpan. Refuses a
// seasonality other than 4 or 12 (nothing changed) and a frame with no room for a gain curve.
Status DesignSeasonalFilter(Workbench& wb, SeasonalKind kind);

// The gain of the designed filter read as filterType (SingleFilter, TaperFunction,
// TaperedFilter, DoubleFilter, TripleFilter) into SpectraVec/SpectraBox; FilterSpec.FilterType
// becomes filterType. Refuses as GetFilterGainVector does.
Status SeasonalFilterGainCurve(Workbench& wb, LongInt filterType);

// The gain of the moving average FirVec[0 .. Q] applied forwards and backwards, alone or
// (tapered) after the designed basic filter, into SpectraVec/SpectraBox. Refuses as
// GetMovingAverageGainVector does.
Status MovingAverageGainCurve(Workbench& wb, LongInt Q, const SeasVector& FirVec, bool tapered);

// Applies the designed filter of kind (Basic, TwoPass or Triple) to the residuals ResidueVec,
// points 0 .. TCap - 1, with period S. On success:
//   SeasonVec, SeasonBox     the residuals less the filtered residuals (the seasonal component);
//   AdjustedVec, AdjustedBox DataVector less SeasonVec over DataBox (the adjusted data);
//   WeHaveSeasonalComponent and WeHaveSeasonallyAdjustedData true, WeHaveATrendCycle and
//   WeHaveACycle false.
// Refuses a series too short for a pass, over 521 points, a period other than 4 or 12, a
// result that would not be finite, and the smoothing kind (see below); nothing then changes.
// keepsTrendCycle: the trend-cycle stays offered (brixold's threefold decomposition of
// Butterworth residuals).
Status ApplySeasonalFilter(Workbench& wb, SeasonalKind kind, LongInt S, LongInt TCap,
                           bool keepsTrendCycle = false);

// The smoothing kind: the basic filter, then the symmetric moving average FirVec of degree Q
// (weights FirVec[0 .. Q], applied forwards and backwards). On success:
//   CycleVec, CycleBox        the smoothed, seasonally adjusted residuals (the cycle), made by
//                             the smoothing filter (CycleSource);
//   SeasonVec, SeasonBox      the residuals less the cycle;
//   AdjustedVec, AdjustedBox  DataVector less SeasonVec: the trend with the cycle;
//   WeHaveSeasonalComponent, WeHaveSeasonallyAdjustedData and WeHaveACycle true,
//   WeHaveATrendCycle false.
// Refuses as ApplySeasonalFilter does, and a degree Q outside the design vectors.
Status ApplySmoothingSeasonalFilter(Workbench& wb, LongInt S, LongInt Q, LongInt TCap,
                                    const SeasVector& FirVec);

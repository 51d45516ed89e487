// The frequency-domain filters as operations: the seasonal stop-band filter and the lowpass
// filters that extract a cycle. Each takes its settings as a value, checks them, runs on a
// copy of the state (showing its figures from the copy when asked to) and commits the copy
// through the model (steps/model) only when everything succeeded: a refusal stores nothing.
#pragma once

#include <array>

#include "core/status.h"
#include "core/workbench.h"
#include "steps/namespace.h"

namespace sa::steps {

// ---- The seasonal stop-band filter

// The widths in degrees of the bands round one seasonal frequency.
struct BandWidths {
  LongInt UpperTransition = 0, UpperStop = 0, LowerStop = 0, LowerTransition = 0;
};

struct StopBandSettings {
  Frequency Seasonality = Monthly;  // the monthly bands, or Quarterly: the quarterly ones
  TransitionProfile Profile = NoTransition;  // NoTransition, Sigmoid, UpperHalfCosine, LowerHalfCosine
  LongInt Power = 3;               // the profiles with a transition
  Real Truncation = 0.5;           // the cosine profiles
  // The profile's own widths, or Widths (harmonic k at element k - 1).
  bool DefaultWidths = true;
  std::array<BandWidths, 6> Widths{};
  // Filter the residuals; otherwise only the gain curve is formed.
  bool Adjust = true;
  bool ShowFigures = true;
};

// The settings the band pages hold: FilterSpec's profile, power, truncation and
// seasonality, the widths in SeaCleft, and whether seasonal adjustment was chosen.
StopBandSettings StopBandSettingsOf(const Workbench& wb);

// The rules of the stop-band settings, each with its sentence; the settings page, the band
// pages and the filter check them. The power parameter belongs to the profiles with a
// transition; the filter uses the truncation parameter for the cosine profiles only.
Status CheckStopBandProfile(TransitionProfile profile);
Status CheckStopBandPower(Real power);
Status CheckStopBandTruncation(Real truncation);
Status CheckStopBandSeasonality(Frequency seasonality);
Status CheckBandWidth(LongInt width);
// All of them, in the order the settings page states them; the first refusal.
Status CheckStopBandSettings(const FilterRecord& filter);
// The settings and, when they adjust, residuals that cover the data.
Status CheckStopBand(const Workbench& wb, const StopBandSettings& settings);

// Whether the band edges of SeaCleft lie round the harmonics of the seasonality.
bool BandsLieRound(const CleftArray& SeaCleft, Frequency Seasonality);
// What a band page does when it opens: when the widths were edited since the bands were made,
// or the bands lie round the harmonics of another seasonality, the default widths of the
// profile are loaded for FilterSpec's seasonality.
void LoadBandDefaultsWhenStale(Workbench& wb, Frequency seasonality);

// The stop-band filter. The settings go into FilterSpec and the band edges into
// SeaCleft/SeaFreq. Without Adjust only the gain curve is formed (and shown). Otherwise the
// periodogram of the residuals with the gain, the seasonal component, and, as the flags
// allow, the data with the adjusted series and the threefold decomposition; SeasonVec holds
// the seasonal component and AdjustedVec the seasonally adjusted data afterwards, and the
// scaled Fourier coefficients stay in the band page's arrays.
Status ApplyStopBandFilter(Workbench& wb, const StopBandSettings& settings);

// ---- The lowpass filters of the cycle

enum class LowpassFamily { Ideal, Sigmoid };

struct LowpassSettings {
  LowpassFamily Family = LowpassFamily::Ideal;
  Real Cutoff = 0;                      // the ideal filter, degrees in (0, 180]
  Real LowerBound = 0, UpperBound = 0;  // the sigmoid's transition band, degrees in (0, 180]
  LongInt Power = 3;                    // the sigmoid's power parameter, 1 .. 6
  bool ShowFigures = true;
};

// The rules of the lowpass settings, each with its sentence.
Status CheckLowpassCutoff(Real cutoff);
Status CheckLowpassBounds(Real lower, Real upper);
Status CheckLowpass(const LowpassSettings& settings);

// What the lowpass page computes whenever it becomes active: the Fourier coefficients of
// the residuals into LowAlpha/LowBeta and their periodogram into PlotBox/PlotVector, which
// is drawn behind the gain curve. Refuses a periodogram that would not be finite, and then
// changes nothing.
Status LowpassPeriodogram(Workbench& wb);

// The gain of the lowpass filter over the periodogram; the settings go into FilterSpec
// (FilterFamily, Cutoff; MB, MC and NPower for the sigmoid, whose Cutoff is the middle of
// its band).
Status ShowLowpassResponse(Workbench& wb, const LowpassSettings& settings);

// Extracts the cycle with the lowpass filter from the residuals, drops any extensions, forms
// the trend-cycle and, when asked, shows the residuals with the cycle and the trend-cycle
// with the data. Once a cycle exists it refuses (after dropping extensions left over).
Status ApplyLowpassFilter(Workbench& wb, const LowpassSettings& settings);

}  // namespace sa::steps

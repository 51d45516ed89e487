/*
 * Lays out a stop band round each seasonal harmonic and gives its gain, both for the gain curve on
 * screen and for scaling the Fourier coefficients. Widths in SeaCleft become edges MA <= MB <= MC
 * <= MD, in degrees there and in radians in SeaFreq, and only BandConversions recomputes them. A
 * profile evaluator gives one band's gain at one frequency. StopBandGainCurve samples it on a
 * degree grid and ScaleTheFourierOrdinates at the frequencies 2 pi j / T, each keeping its results
 * in its own part of StopBandGainCache.
 */
#include "freqdomain/stopband.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "core/text.h"
#include "freqdomain/sigmoid.h"
#include "freqdomain/namespace.h"

namespace sa::freqdomain {

namespace {


// LS and US place the stop band MB..MC below and above the harmonic; LT and UT set the transition
// bands MA..MB and MC..MD.
struct Widths {
  LongInt LT, LS, US, UT;
};

// Default widths by profile (6 .. 9) for monthly and quarterly data.
constexpr Widths MonthlyDefaults[4] = {{0, 3, 3, 0}, {12, 2, 2, 12}, {12, 3, 3, 12}, {6, 2, 2, 6}};
constexpr Widths QuarterlyDefaults[4] = {{0, 3, 3, 0}, {15, 3, 3, 15}, {17, 3, 3, 17}, {7, 3, 3, 7}};

Real HarmonicSpacing(Frequency Seasonality) { return Seasonality == Quarterly ? 90.0 : 30.0; }

// R of the cosine profiles: the cosine at the truncation point, q^n of the quarter wave.
Real TruncationLevel(const FilterRecord& FilterSpec) {
  // The half-cosine shapes subtract R and divide by 1 - R, so that the gain is exactly 1 and 0 at
  // the two ends of a transition band.
  return QuarterWaveCos(FractionPower(FilterSpec.TruncParam, FilterSpec.NPower) * HalfPi);
}

// The sub-bands of the two half-cosine profiles. In a transition band x runs between 0
// and q, measured from LowerOrigin (lower band) or UpperOrigin (upper band); Shape turns
// cos(|x|^n pi/2) and R into the gain. The stop band wins at MB and MC.
template <typename Shape>
void HalfCosineCleft(const CleftParams& c, const FilterRecord& FilterSpec, Real d,
                     Real LowerOrigin, Real UpperOrigin, Real& Ordinate, Shape shape) {
  const Real q = FilterSpec.TruncParam;
  Real x;
  if (c.MB <= d && d <= c.MC) {
    Ordinate = 0;
    return;
  } else if (c.MA <= d && d < c.MB) {
    // A LowerOrigin of MA makes x run from 0 to q between MA and MB; a LowerOrigin of MB makes it
    // run from -q to 0.
    x = (d - LowerOrigin) * q / (c.MB - c.MA);
  } else if (c.MC <= d && d < c.MD) {
    // MC has already gone to the stop band, so this branch covers MC < d < MD; at MD nothing is
    // written.
    x = (d - UpperOrigin) * q / (c.MD - c.MC);
  } else {
    return;
  }
  Ordinate = shape(QuarterWaveCos(FractionPower(x, FilterSpec.NPower) * HalfPi), TruncationLevel(FilterSpec));
}

using Evaluator = void (*)(LongInt, const CleftArray&, const FilterRecord&, Real, Real&);

// Sets Ordinate back to 1 outside its stop band, so StopBandGainCurve, where all bands share one
// Ordinate, handles that profile inline instead.
void NoTransitionEvaluator(LongInt J, const CleftArray& Cleft, const FilterRecord&, Real Degree,
                           Real& Ordinate) {
  DoNoTransitionCleft(J, Cleft, Degree, Ordinate);
}

Evaluator ProfileEvaluator(TransitionProfile Profile) {
  switch (Profile) {
    case NoTransition: return NoTransitionEvaluator;
    case Sigmoid: return DoSigmoidCleft;
    case UpperHalfCosine: return DoUpperCosineCleft;
    case LowerHalfCosine: return DoLowerCosineCleft;
    default: return nullptr;
  }
}


}  // namespace

LongInt HarmonicCount(Frequency Seasonality) {
  if (Seasonality == Monthly) return 6;
  if (Seasonality == Quarterly) return 2;
  return 0;
}

void MakeCleftArray(CleftArray& SeaCleft, CleftArray& SeaFreq, const FilterRecord& FilterSpec) {
  const LongInt K = HarmonicCount(FilterSpec.Seasonality);
  const TransitionProfile Profile = FilterSpec.Profile;
  if (Profile >= NoTransition && Profile <= LowerHalfCosine) {
    // Any seasonality but 4 reads the monthly table; for one other than 12, K is 0 and nothing is
    // copied.
    const Widths& w = (FilterSpec.Seasonality == Quarterly ? QuarterlyDefaults
                                                            : MonthlyDefaults)[Code(Profile) - Code(NoTransition)];
    for (LongInt J = 1; J <= K; ++J) {
      SeaCleft[J].LT = w.LT;
      SeaCleft[J].LS = w.LS;
      SeaCleft[J].US = w.US;
      SeaCleft[J].UT = w.UT;
    }
  }
  BandConversions(FilterSpec.Seasonality, SeaCleft, SeaFreq);
}

void BandConversions(Frequency Seasonality, CleftArray& SeaCleft, CleftArray& SeaFreq) {
  const LongInt K = HarmonicCount(Seasonality);
  const Real spacing = HarmonicSpacing(Seasonality);
  for (LongInt J = 1; J <= K; ++J) {
    CleftParams& c = SeaCleft[J];
    const Real h = J * spacing;
    // With the monthly sigmoid defaults and J = 1: h = 30, MA = 30 - 2 - 12 = 16, MB = 28, MC =
    // 32, MD = 44.
    c.MA = h - c.LS - c.LT;
    c.MB = c.MA + c.LT;
    c.MC = c.MB + c.LS + c.US;
    c.MD = c.MC + c.UT;
  }
  for (LongInt J = 1; J <= K; ++J) {
    SeaFreq[J].MA = (Pi / 180) * SeaCleft[J].MA;
    SeaFreq[J].MB = (Pi / 180) * SeaCleft[J].MB;
    SeaFreq[J].MC = (Pi / 180) * SeaCleft[J].MC;
    SeaFreq[J].MD = (Pi / 180) * SeaCleft[J].MD;
  }
}

void DoNoTransitionCleft(LongInt J, const CleftArray& Cleft, Real Degree, Real& Ordinate) {
  Ordinate = 1;
  if (Cleft[J].MB <= Degree && Degree <= Cleft[J].MC) Ordinate = 0;
}

// In each profile the stop band is tested first, so that it wins at MB and MC; an empty
// transition band (width 0) is never entered, so no width divides.
void DoSigmoidCleft(LongInt J, const CleftArray& Cleft, const FilterRecord& FilterSpec,
                    Real Degree, Real& Ordinate) {
  const CleftParams& c = Cleft[J];
  const Real d = Degree;
  if (c.MB <= d && d <= c.MC) {
    Ordinate = 0;
  } else if (c.MA <= d && d < c.MB) {
    // z runs from 0 at MA to 2 at MB. With MA = 16, MB = 28 and d = 22, z = 1 and, for n from 1 to
    // 8, the gain is (1 + cos(pi/2)) / 2 = 0.5.
    Ordinate = CompositeSigmoid(2 * (d - c.MA) / (c.MB - c.MA), FilterSpec.NPower);
  } else if (c.MC < d && d <= c.MD) {
    Ordinate = CompositeSigmoid(2 * (c.MD - d) / (c.MD - c.MC), FilterSpec.NPower);
  }
}

void DoUpperCosineCleft(LongInt J, const CleftArray& Cleft, const FilterRecord& FilterSpec,
                        Real Degree, Real& Ordinate) {
  const CleftParams& c = Cleft[J];
  // The cosine falls from 1 at MA to R at MB and is rescaled to run from 1 to 0; in the upper band
  // x runs from -q to 0, so the gain climbs from 0 at MC back to 1 at MD.
  HalfCosineCleft(c, FilterSpec, Degree, c.MA, c.MD, Ordinate,
                  [](Real cosine, Real R) { return (cosine - R) / (1 - R); });
}

void DoLowerCosineCleft(LongInt J, const CleftArray& Cleft, const FilterRecord& FilterSpec,
                        Real Degree, Real& Ordinate) {
  const CleftParams& c = Cleft[J];
  // Here x is -q at MA and 0 at MB, so 1 - cos falls from 1 - R to 0 and the gain from 1 to 0;
  // above the stop band the gain rises from 0 at MC to 1 at MD.
  HalfCosineCleft(c, FilterSpec, Degree, c.MB, c.MC, Ordinate,
                  [](Real cosine, Real R) { return (1 - cosine) / (1 - R); });
}

LongInt GainCurveSteps(LongInt BoxWdt) { return std::clamp<LongInt>(BoxWdt, 1, MaxArray); }

void StopBandGainCurve(TransitionProfile Profile, bool MonthStopVisit, CleftArray& SeaCleft,
                       CleftArray& SeaFreq, const FilterRecord& FilterSpec, LongInt BoxWdt,
                       RBox& SpectraBox, LongVector& SpectraVec, StopBandGainCache& Cache) {
  const LongInt K = HarmonicCount(FilterSpec.Seasonality);
  if (!MonthStopVisit && FilterSpec.Seasonality == Monthly)
    MakeCleftArray(SeaCleft, SeaFreq, FilterSpec);
  const LongInt W = GainCurveSteps(BoxWdt);
  StopBandGainCache::Curve& kept = Cache.curve;
  // The key holds everything the loop reads, with the bands taken after any reload above, so a
  // change to any of them refills the curve.
  if (!(kept.valid && kept.profile == Profile && kept.steps == W && kept.spec == FilterSpec &&
        kept.bands == SeaCleft)) {
    kept.valid = false;
    const Evaluator evaluate = ProfileEvaluator(Profile);
    for (LongInt I = 0; I <= W; ++I) {
      const Real d = GridDegree(I, W);
      // Each band that contains d writes its gain over Ordinate; a point in no band keeps 1.
      Real Ordinate = 1;
      for (LongInt J = 1; J <= K; ++J) {
        const CleftParams& band = SeaCleft[J];
        if (Profile == NoTransition) {
          if (band.MB <= d && d <= band.MC) Ordinate = 0;
        } else if (band.MA <= d && d <= band.MD) {
          evaluate(J, SeaCleft, FilterSpec, d, Ordinate);
        }
      }
      kept.values[I] = Ordinate;
    }
    kept.spec = FilterSpec;
    kept.bands = SeaCleft;
    kept.profile = Profile;
    kept.steps = W;
    kept.valid = true;
  }
  // W + 1 points run from 0 to 180 degrees. BoxWdt 360 gives steps of 0.5 degree, so I = 56 is 28
  // degrees, the MB of the first monthly sigmoid band, where the gain is 0.
  SpectraVec.Reserve(W + 1);
  std::copy_n(kept.values.Data(), W + 1, SpectraVec.Data());
  SpectraBox.NoPunct = W;
  MakeDataBox(SpectraBox, SpectraVec);
}

void NoTransitionsResponse(bool MonthStopVisit, CleftArray& SeaCleft, CleftArray& SeaFreq,
                           const FilterRecord& FilterSpec, LongInt BoxWdt, RBox& SpectraBox,
                           LongVector& SpectraVec, StopBandGainCache& Cache) {
  StopBandGainCurve(NoTransition, MonthStopVisit, SeaCleft, SeaFreq, FilterSpec, BoxWdt, SpectraBox,
                    SpectraVec, Cache);
}

void SigmoidResponse(bool MonthStopVisit, CleftArray& SeaCleft, CleftArray& SeaFreq,
                     const FilterRecord& FilterSpec, LongInt BoxWdt, RBox& SpectraBox,
                     LongVector& SpectraVec, StopBandGainCache& Cache) {
  StopBandGainCurve(Sigmoid, MonthStopVisit, SeaCleft, SeaFreq, FilterSpec, BoxWdt, SpectraBox,
                    SpectraVec, Cache);
}

void UpperCosineResponse(bool MonthStopVisit, CleftArray& SeaCleft, CleftArray& SeaFreq,
                         const FilterRecord& FilterSpec, LongInt BoxWdt, RBox& SpectraBox,
                         LongVector& SpectraVec, StopBandGainCache& Cache) {
  StopBandGainCurve(UpperHalfCosine, MonthStopVisit, SeaCleft, SeaFreq, FilterSpec, BoxWdt, SpectraBox,
                    SpectraVec, Cache);
}

void LowerCosineResponse(bool MonthStopVisit, CleftArray& SeaCleft, CleftArray& SeaFreq,
                         const FilterRecord& FilterSpec, LongInt BoxWdt, RBox& SpectraBox,
                         LongVector& SpectraVec, StopBandGainCache& Cache) {
  StopBandGainCurve(LowerHalfCosine, MonthStopVisit, SeaCleft, SeaFreq, FilterSpec, BoxWdt, SpectraBox,
                    SpectraVec, Cache);
}

void ScaleTheFourierOrdinates(const CleftArray& SeaFreq, const FilterRecord& FilterSpec,
                              const RBox& ResidueBox, FourierVec& Alpha, FourierVec& Beta,
                              StopBandGainCache& Cache) {
  const Evaluator evaluate = ProfileEvaluator(FilterSpec.Profile);
  if (!evaluate) return;
  const LongInt T = ResidueBox.NoPunct;
  if (T <= 0) return;
  const LongInt N = T / 2;
  const LongInt K = HarmonicCount(FilterSpec.Seasonality);
  (void)Alpha[N];
  (void)Beta[N];
  StopBandGainCache::Ordinates& kept = Cache.ordinates;
  // The gains depend only on T, FilterSpec and SeaFreq, so new data of the same length reuses
  // them.
  if (!(kept.valid && kept.points == T && kept.spec == FilterSpec && kept.bands == SeaFreq)) {
    kept.valid = false;
    kept.gains.resize(static_cast<std::size_t>(N + 1));
    // For T = 120 monthly, j = 10 gives w = pi/6, the first harmonic. It lies inside the sigmoid
    // default's stop band of 28..32 degrees, so its gain is 0.
    const Real step = 2 * Pi / T;
    for (LongInt j = 1; j <= N; ++j) {
      const Real w = j * step;
      for (LongInt I = 1; I <= K; ++I) {
        // Each band starts from its own 1, so no band overwrites another's gain; the loop below
        // multiplies them.
        Real gain = 1;
        if (SeaFreq[I].MA <= w && w <= SeaFreq[I].MD) evaluate(I, SeaFreq, FilterSpec, w, gain);
        kept.gains[j][I - 1] = gain;
      }
    }
    kept.spec = FilterSpec;
    kept.bands = SeaFreq;
    kept.points = T;
    kept.valid = true;
  }
  // Band by band, as the gains of overlapping bands multiply.
  Real* a = Alpha.Data();
  Real* b = Beta.Data();
  for (LongInt j = 1; j <= N; ++j) {
    for (LongInt I = 1; I <= K; ++I) {
      const Real gain = kept.gains[j][I - 1];
      // Skipping a gain of 1 changes nothing; a gain of 0 clears both coefficients of that
      // ordinate.
      if (gain != 1) {
        a[j] *= gain;
        b[j] *= gain;
      }
    }
  }
}

}  // namespace sa::freqdomain

#include "freqdomain/lowpass.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "core/text.h"
#include "freqdomain/sigmoid.h"
#include "freqdomain/stopband.h"
#include "freqdomain/namespace.h"

namespace sa::freqdomain {

namespace {


// The gain of ordinate j of T: between the bounds the sigmoid, at and beyond the upper
// bound 0. Equal bounds cut off at that frequency; the test is made in whole products of
// degrees so that an ordinate lying exactly on the cut-off is kept.
Real LowpassGain(const FilterRecord& FilterSpec, Real b, Real c, LongInt j, LongInt T, Real w) {
  if (FilterSpec.MB == FilterSpec.MC) return j * 360.0 <= FilterSpec.MB * T ? 1 : 0;
  Real gain = 1;
  if (b <= w && w <= c) DoLowSigmoidTransition(b, c, FilterSpec.NPower, w, gain);
  if (w >= c) gain = 0;
  return gain;
}

}  // namespace

void DoLowSigmoidTransition(Real MB, Real MC, LongInt NPower, Real Degree, Real& Ordinate) {
  if (MB == MC) {
    Ordinate = Degree <= MB ? 1 : 0;
    return;
  }
  Ordinate = CompositeSigmoid(2 * (Degree - MB) / (MC - MB), NPower);
}

void LowpassSigmoidSpec(FilterRecord& FilterSpec, RBox& SpectraBox, LongVector& SpectraVec,
                        LongInt BoxWdt) {
  FilterSpec.FilterFamily = LowSigmoid;
  FilterSpec.Seasonality = Quarterly;
  const LongInt W = GainCurveSteps(BoxWdt);
  for (LongInt T = 0; T <= W; ++T) {
    const Real d = GridDegree(T, W);
    Real Ordinate = 1;
    DoLowSigmoidTransition(FilterSpec.MB, FilterSpec.MC, FilterSpec.NPower, d, Ordinate);
    SpectraVec[T] = Ordinate;
  }
  SpectraBox.NoPunct = W;
  MakeDataBox(SpectraBox, SpectraVec);
}

void IdealFilterSpec(FilterRecord& FilterSpec, RBox& SpectraBox, LongVector& SpectraVec,
                     LongInt BoxWdt) {
  FilterSpec.FilterFamily = IdealLowpass;
  FilterSpec.Seasonality = Quarterly;
  const LongInt W = GainCurveSteps(BoxWdt);
  for (LongInt T = 0; T <= W; ++T) {
    const Real d = GridDegree(T, W);
    SpectraVec[T] = d <= FilterSpec.Cutoff ? 1 : 0;
  }
  SpectraBox.NoPunct = W;
  MakeDataBox(SpectraBox, SpectraVec);
}

void ScaleLowpassOrdinates(const FilterRecord& FilterSpec, const RBox& ResidueBox,
                           FourierVec& Alpha, FourierVec& Beta) {
  const LongInt T = ResidueBox.NoPunct;
  if (T <= 0) return;
  const Real step = 2 * Pi / T;
  const LongInt N = T / 2;
  const Real b = (Pi / 180) * FilterSpec.MB;
  const Real c = (Pi / 180) * FilterSpec.MC;
  for (LongInt j = 1; j <= N; ++j) {
    const Real gain = LowpassGain(FilterSpec, b, c, j, T, j * step);
    if (gain != 1) {
      Alpha[j] *= gain;
      Beta[j] *= gain;
    }
  }
}

void PrepareForIdealFilter(const RBox& ResidueBox, const FilterRecord& FilterSpec, Real& FourierInc,
                           LongInt& LowerCutInt, LongInt& UpperCutInt) {
  const LongInt T = ResidueBox.NoPunct;
  FourierInc = T > 0 ? 2 * Pi / T : 0;
  LowerCutInt = 0;
  // For an odd T a cut-off of 180 degrees lies half-way past the top ordinate; rounding
  // up would take the top ordinate twice, once under its alias.
  const long nearest = RoundToLong(T * FilterSpec.Cutoff / 360);
  UpperCutInt = static_cast<LongInt>(std::max<long>(0, std::min<long>(nearest, T / 2)));
}

void DiscardExtrapolations(RBox& ResidueBox, RBox& CycleBox, const LongVector& ResidueVec) {
  ResidueBox.NoPunct -= ResidueBox.Extra;
  CycleBox.NoPunct -= CycleBox.Extra;
  MakeDataBox(ResidueBox, ResidueVec);
  ResidueBox.Extra = 0;
  CycleBox.Extra = 0;
}

}  // namespace sa::freqdomain

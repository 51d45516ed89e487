#include "prep/fourier.h"

#include <cmath>

#include "core/angles.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "prep/polyfit.h"

namespace {


// The cosine and sine sums of one frequency over the first T points.
void CosSinSums(const Real* x, LongInt T, Real omega, Real& cosSum, Real& sinSum) {
  Real c = 0, s = 0;
  for (LongInt t = 0; t < T; ++t) {
    const Real angle = omega * t;
    c += x[t] * std::cos(angle);
    s += x[t] * std::sin(angle);
  }
  cosSum = c;
  sinSum = s;
}

Status CheckBand(LongInt T, LongInt LowerCutInt, LongInt UpperCutInt) {
  if (T <= 0) return Status::Refuse("There are no data to analyse.");
  if (LowerCutInt < 0 || UpperCutInt < 0 || UpperCutInt > MaxFourier)
    return Status::Refuse("The band of Fourier ordinates must lie between 0 and " +
                          std::to_string(MaxFourier) + ".");
  return Status::Ok();
}

}  // namespace

void SlowFourier(RBox& DataBox, LongVector& DataVector, FourierVec& Alpha, FourierVec& Beta,
                 LongInt PunctStore) {
  LongInt T = DataBox.NoPunct;
  if (T == 0) T = PunctStore;
  if (T <= 0) return;
  (void)DataVector[T - 1];  // the whole series lies inside the vector
  const Real* x = DataVector.Data();
  LongInt N = T / 2;
  const Real increment = TwoPi / T;

  Real sum = 0;
  for (LongInt t = 0; t < T; ++t) sum += x[t];
  Alpha[0] = sum / T;
  Beta[0] = 0;

  if (T % 2 == 0) {
    // The Nyquist term: cos(pi t) = (-1)^t, sin(pi t) = 0, and no factor 2.
    Real alternating = 0;
    for (LongInt t = 0; t < T; ++t) alternating += (t % 2 == 0) ? x[t] : -x[t];
    Alpha[N] = alternating / T;
    Beta[N] = 0;
    --N;
  }
  for (LongInt j = 1; j <= N; ++j) {
    Real c, s;
    CosSinSums(x, T, j * increment, c, s);
    Alpha[j] = (2.0 / T) * c;
    Beta[j] = (2.0 / T) * s;
  }
}

void FourierSynthesis(RBox& DataBox, LongVector& DataVector, FourierVec& Alpha,
                      FourierVec& Beta) {
  const LongInt T = DataBox.NoPunct;
  if (T <= 0) return;
  const LongInt N = T / 2;
  (void)DataVector[T - 1];
  (void)Alpha[N];
  Real* x = DataVector.Data();
  const Real* a = Alpha.Data();
  const Real* b = Beta.Data();
  const Real increment = TwoPi / T;
  for (LongInt t = 0; t < T; ++t) {
    Real value = a[0];
    for (LongInt j = 1; j <= N; ++j) {
      const Real angle = j * t * increment;
      value += a[j] * std::cos(angle) + b[j] * std::sin(angle);
    }
    x[t] = value;
  }
  MakeDataBox(DataBox, DataVector);
}

Status BandpassCoefficients(RBox& DataBox, LongVector& DataVector, Real FourierInc,
                            LongInt LowerCutInt, LongInt UpperCutInt, FourierVec& Alpha,
                            FourierVec& Beta) {
  const LongInt T = DataBox.NoPunct;
  if (Status s = CheckBand(T, LowerCutInt, UpperCutInt); !s) return s;
  (void)DataVector[T - 1];
  const Real* x = DataVector.Data();
  for (LongInt j = 0; j <= UpperCutInt; ++j) Alpha[j] = Beta[j] = 0;
  if (LowerCutInt == 0) {
    Real sum = 0;
    for (LongInt t = 0; t < T; ++t) sum += x[t];
    Alpha[0] = sum / T;
  }
  for (LongInt j = (LowerCutInt > 1 ? LowerCutInt : 1); j <= UpperCutInt; ++j) {
    Real c, s;
    CosSinSums(x, T, j * FourierInc, c, s);
    Alpha[j] = (2.0 / T) * c;
    Beta[j] = (2.0 / T) * s;
  }
  if (2 * UpperCutInt == T && UpperCutInt > 0) {
    Alpha[UpperCutInt] /= 2;  // the Nyquist term carries no factor 2
    Beta[UpperCutInt] = 0;
  }
  return Status::Ok();
}

Status BandpassSynthesis(RBox& DataBox, LongVector& DataVector, Real FourierInc,
                         LongInt LowerCutInt, LongInt UpperCutInt, FourierVec& Alpha,
                         FourierVec& Beta) {
  const LongInt T = DataBox.NoPunct;
  if (Status s = CheckBand(T, LowerCutInt, UpperCutInt); !s) return s;
  (void)DataVector[T - 1];
  Real* x = DataVector.Data();
  const Real* a = Alpha.Data();
  const Real* b = Beta.Data();
  Real largest = 0, smallest = 0;
  for (LongInt t = 0; t < T; ++t) {
    Real value = 0;
    for (LongInt j = LowerCutInt; j <= UpperCutInt; ++j) {
      const Real angle = j * FourierInc * t;
      value += a[j] * std::cos(angle) + b[j] * std::sin(angle);
    }
    x[t] = value;
    if (value > largest) largest = value;
    if (value < smallest) smallest = value;
  }
  DataBox.YMax = largest;
  DataBox.YMin = smallest;
  DataBox.XMax = T - 1;
  DataBox.XMin = 0;
  DataBox.XLB = DataBox.XMin;
  DataBox.XRB = DataBox.XMax;
  return Status::Ok();
}

void MakeThePeriodogram(RBox& DataBox, RBox& SpectraBox, LongVector& SpectraVec,
                        FourierVec& Alpha, FourierVec& Beta) {
  const LongInt T = DataBox.NoPunct;
  const LongInt N = T > 0 ? T / 2 : 0;
  SpectraBox.NoPunct = N + 1;
  SpectraBox.YMax = 0;
  SpectraBox.YMin = 0;
  SpectraVec[0] = 0;  // the mean is not shown
  for (LongInt j = 1; j <= N; ++j) {
    const Real ordinate = (Alpha[j] * Alpha[j] + Beta[j] * Beta[j]) * T / 2;
    SpectraVec[j] = ordinate;
    if (ordinate > SpectraBox.YMax) SpectraBox.YMax = ordinate;
  }
}

void TrendCycleComponent(Workbench& wb, PolyParameters& PolyParas, RBox& TrendBox, RBox& CycleBox,
                         RBox& ResidueBox, LongVector& TrendVector, LongVector& CycleVec,
                         LongVector& ResidueVec) {
  for (LongInt t = 0; t < CycleBox.NoPunct; ++t) {
    TrendVector[t] = PolyOrdinate(t, PolyParas.Alpha, PolyParas.Gamma, PolyParas.Delta,
                                  PolyParas.PolyDegree) +
                     CycleVec[t];
    ResidueVec[t] = wb.DataVector[t] - TrendVector[t];
  }
  MakeDataBox(TrendBox, TrendVector);
  MakeDataBox(ResidueBox, ResidueVec);
  wb.WeHaveATrendCycle = true;
  wb.WeHaveTrendCycleResiduals = true;
  wb.WeHavePolyResiduals = false;
}

void SubtractComponent(RBox& DataBox, RBox& AdjustedBox, LongVector& DataVector,
                       LongVector& ComponentVec, LongVector& AdjustedVec) {
  for (LongInt t = 0; t < DataBox.NoPunct; ++t) AdjustedVec[t] = DataVector[t] - ComponentVec[t];
  AdjustedBox = DataBox;
  MakeDataBox(AdjustedBox, AdjustedVec);
}

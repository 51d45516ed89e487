#include "trend/wiener.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/text.h"

namespace {

constexpr Real Pi = 3.141592653589793;

// The building blocks run over a checked span and then use raw storage.
void CheckSpan(LongInt TCap) {
  if (TCap > MaxTrendPoints) throw std::out_of_range("series too long for a trend filter");
}

Status CheckLength(LongInt TCap) {
  if (TCap < MinTrendPoints || TCap > MaxTrendPoints)
    return Status::Refuse("A trend filter needs a series of at least 3 and at most " +
                          IntegerToString(MaxTrendPoints) + " points; this one has " +
                          IntegerToString(TCap) + ".");
  return Status::Ok();
}

// First differences and their transpose: the order-1 Butterworth filter works on these
// where the higher orders work on second differences.
void Q1PrimeY(LongVector& Y, LongInt TCap) {
  Real* y = Y.Data();
  for (LongInt t = 0; t <= TCap - 2; ++t) y[t] = y[t] - y[t + 1];
}

void FormQ1Y(LongVector& Y, LongInt TCap) {
  Real* y = Y.Data();
  Real lag = 0;
  for (LongInt t = 0; t <= TCap - 2; ++t) {
    const Real store = y[t];
    y[t] = store - lag;
    lag = store;
  }
  y[TCap - 1] = -lag;
}

// Trend and residual out of the work vectors, with the boxes and flags of a new trend.
void StoreTrend(Workbench& wb, const RBox& DataBox, RBox& TrendBox, RBox& ResidueBox,
                const LongVector& X, const LongVector& Y, LongVector& TrendVector,
                LongVector& ResidueVec) {
  const LongInt T = DataBox.NoPunct;
  Real trendSum = 0, residueSum = 0;
  Real minResidual = Y[0], maxResidual = Y[0];
  for (LongInt t = 0; t < T; ++t) {
    TrendVector[t] = X[t];
    ResidueVec[t] = Y[t];
    trendSum += X[t];
    residueSum += Y[t];
    if (Y[t] < minResidual) minResidual = Y[t];
    if (Y[t] > maxResidual) maxResidual = Y[t];
  }
  const RBox data = DataBox;  // the boxes may be one and the same object
  ResidueBox = data;
  ResidueBox.YMean = residueSum / T;
  ResidueBox.YMin = minResidual;
  ResidueBox.YMax = maxResidual;
  TrendBox = data;
  TrendBox.YMean = trendSum / T;
  wb.WeHaveATrendCycle = true;
  wb.WeHavePolyResiduals = false;
  wb.WeHaveTrendCycleResiduals = true;
}

}  // namespace

Real DigitalButterGain(LongInt N, Real Cutoff, Real Omega) {
  const Real x = Tan(Omega / 2) * Cotan(Cutoff / 2);
  return 1 / (1 + Power(x, 2 * N));
}

Real HPGain(const Workbench& wb, Real Omega, Real Lambda) {
  const Real gain = 1 / (1 + Lambda * Power(2 * std::sin(Omega / 2), 4));
  return wb.FilterSpec.FilterType == Highpass ? 1 - gain : gain;
}

Status GetFilterGainVector(const FilterRecord& FilterSpec, RBox& FilterBox, const IBox& ScreenBox,
                           LongVector& DataVector) {
  const LongInt BoxWdt = ScreenBox.X2 - ScreenBox.X1;
  if (BoxWdt < 1 || BoxWdt > MaxArray)
    return Status::Refuse("The plot frame is " + IntegerToString(BoxWdt) +
                          " points wide; a gain curve needs a width from 1 to " +
                          IntegerToString(MaxArray) + ".");
  const Real Cutoff = Pi * FilterSpec.Cutoff / 180;
  const Real Lambda = FilterSpec.SmoothingParameter;
  const LongInt N = FilterSpec.FilterOrder;
  const bool highpass = FilterSpec.FilterType == Highpass;
  const Real Inc = Pi / BoxWdt;
  Real omega = 0, YMax = 0, YMin = 0;
  for (LongInt i = 0; i <= BoxWdt; ++i) {
    Real gain = 0;
    if (FilterSpec.FilterFamily == Butterworth) {
      gain = DigitalButterGain(N, Cutoff, omega);
    } else if (FilterSpec.FilterFamily == HodrickPrescott) {
      gain = 1 / (1 + Lambda * Power(2 * std::sin(omega / 2), 4));
      if (highpass) gain = 1 - gain;
    }
    DataVector[i] = gain;
    if (gain > YMax) YMax = gain;
    if (gain < YMin) YMin = gain;
    omega += Inc;  // the grid is accumulated by repeated addition
  }
  FilterBox.NoPunct = BoxWdt;
  FilterBox.XMax = Pi;
  FilterBox.XMin = 0;
  FilterBox.YMax = YMax;
  FilterBox.YMin = YMin;
  FilterBox.XRB = Pi;
  FilterBox.XLB = 0;
  FilterBox.YUB = YMax;
  FilterBox.YLB = YMin;
  return Status::Ok();
}

void SumDifference(Vector& Theta, LongInt N, LongInt Sign) {
  Theta[0] = 1;
  for (LongInt q = 1; q <= N; ++q) {
    Theta[q] = 0;
    for (LongInt j = q; j >= 1; --j) Theta[j] = Theta[j] + Sign * Theta[j - 1];
  }
}

void FormGamma(Vector& Gamma, Vector Mu, LongInt R) {
  for (LongInt j = 0; j <= R; ++j) {
    Real sum = 0;
    for (LongInt k = 0; k <= R - j; ++k) sum += Mu[k] * Mu[k + j];
    Gamma[j] = sum;
  }
}

void FormMVec(Vector& MVec, LongInt N) {
  Vector mu;
  SumDifference(mu, N, 1);
  FormGamma(MVec, mu, N);
}

void FormSVec(Vector& SVec, LongInt N) {
  Vector mu;
  SumDifference(mu, N, -1);
  FormGamma(SVec, mu, N);
}

void FormWVec(Vector& WVec, LongInt N, Real LamOne, Real LamTwo) {
  Vector MVec, SVec;
  FormMVec(MVec, N);
  FormSVec(SVec, N);
  for (LongInt j = 0; j <= N; ++j) WVec[j] = LamTwo * MVec[j] + LamOne * SVec[j];
}

void FormQuinDiag(Vector& WVec, Real Lambda) {
  Vector SVec;
  FormSVec(SVec, 2);  // (6, -4, 1)
  WVec[0] = 1 + SVec[0] * Lambda;
  WVec[1] = SVec[1] * Lambda;
  WVec[2] = SVec[2] * Lambda;
}

void QPrimeY(LongVector& Y, LongInt TCap) {
  CheckSpan(TCap);
  Real* y = Y.Data();
  for (LongInt t = 0; t <= TCap - 3; ++t) y[t] = y[t] - 2 * y[t + 1] + y[t + 2];
}

void FormQY(LongVector& Y, LongInt TCap) {
  CheckSpan(TCap);
  if (TCap < 2) return;
  Real* y = Y.Data();
  Real lag1 = 0, lag2 = 0;
  for (LongInt t = 0; t <= TCap - 3; ++t) {
    const Real store = y[t];
    y[t] = store - 2 * lag1 + lag2;
    lag2 = lag1;
    lag1 = store;
  }
  y[TCap - 2] = -2 * lag1 + lag2;
  y[TCap - 1] = lag1;
}

void GammaY(Vector Gamma, LongVector& Y, LongInt TCap, LongInt N) {
  CheckSpan(TCap);
  if (N < 0 || N > MaxBand) throw std::out_of_range("band too wide for GammaY");
  // The delay line holds each result until no later product needs the value it replaces.
  Real store[MaxBand + 1] = {};
  Real* y = Y.Data();
  const Real* g = Gamma.Data() - Vector::Low;  // g[j] is Gamma[j]
  for (LongInt t = 0; t < TCap; ++t) {
    for (LongInt i = N; i >= 1; --i) store[i] = store[i - 1];
    Real sum = g[0] * y[t];
    for (LongInt j = 1; j <= N; ++j) {
      const Real before = t - j >= 0 ? y[t - j] : 0;
      const Real after = t + j < TCap ? y[t + j] : 0;
      sum += g[j] * (before + after);
    }
    store[0] = sum;
    if (t >= N) y[t - N] = store[N];
  }
  // The last positions still wait in the line; a series shorter than the band has all of
  // its results there.
  for (LongInt j = 0; j <= N - 1 && j <= TCap - 1; ++j) y[TCap - 1 - j] = store[j];
}

void FormTrend(LongVector& Y, LongVector& X, Real LamOne, LongInt TCap) {
  CheckSpan(TCap);
  Real* x = X.Data();
  Real* y = Y.Data();
  for (LongInt t = 0; t < TCap; ++t) {
    const Real r = LamOne * x[t];
    x[t] = y[t] - r;
    y[t] = r;
  }
}

Status ButterworthFilter(LongInt N, LongInt TCap, Real OmegaCut, LongVector& X, LongVector& Y) {
  if (N < 1 || N > MaxBand)
    return Status::Refuse("The order of a Butterworth filter must be a whole number from 1 to " +
                          IntegerToString(MaxBand) + "; order " + IntegerToString(N) +
                          " gives no filter.");
  if (!(OmegaCut > 0) || OmegaCut > Pi)
    return Status::Refuse(
        "The cut-off frequency of a Butterworth filter must lie above 0 and at most 180 "
        "degrees.");
  if (Status s = CheckLength(TCap); !s) return s;

  const Real L = Power(1 / Tan(OmegaCut / 2), 2 * N);
  Real LamOne = 1, LamTwo = 1;
  if (L > 1) {
    LamTwo = 1 / L;
  } else {
    LamOne = L;
  }
  X = Y;
  if (LamOne == 0) {
    // The cut-off sits at the top of the band: nothing lies above it, so the residual
    // vanishes. Skipping the solve keeps its rounding (at worst an overflow) out of it.
    FormTrend(Y, X, 0, TCap);
    return Status::Ok();
  }
  Vector WVec;
  FormWVec(WVec, N, LamOne, LamTwo);
  if (N == 1) {
    // Order 1 differences once: the same form with first differences and no G factor.
    Q1PrimeY(X, TCap);
    Toeplitz(WVec, X, TCap - 2, 1);
    FormQ1Y(X, TCap);
  } else {
    QPrimeY(X, TCap);
    Toeplitz(WVec, X, TCap - 3, N);
    FormQY(X, TCap);
    Vector SVec;
    FormSVec(SVec, N - 2);
    GammaY(SVec, X, TCap, N - 2);
  }
  FormTrend(Y, X, LamOne, TCap);
  return Status::Ok();
}

Status HPFilter(LongInt TCap, Real Lambda, LongVector& X, LongVector& Y) {
  if (!(Lambda >= 0))
    return Status::Refuse("The smoothing parameter of a Hodrick-Prescott filter must not be "
                          "negative.");
  if (Status s = CheckLength(TCap); !s) return s;
  X = Y;
  Vector WVec;
  FormQuinDiag(WVec, Lambda);
  QPrimeY(X, TCap);
  Toeplitz(WVec, X, TCap - 3, 2);
  FormQY(X, TCap);
  FormTrend(Y, X, Lambda, TCap);
  return Status::Ok();
}

Status MakeButterTrend(Workbench& wb, const RBox& DataBox, RBox& TrendBox, RBox& ResidueBox,
                       const FilterRecord& FilterSpec, const LongVector& DataVector,
                       LongVector& TrendVector, LongVector& ResidueVec) {
  const LongInt T = DataBox.NoPunct;
  if (Status s = CheckLength(T); !s) return s;
  if (!(FilterSpec.Cutoff > 0) || FilterSpec.Cutoff > 180)
    return Status::Refuse("The cut-off of a Butterworth filter must lie above 0 and at most 180 "
                          "degrees; a cut-off of 0 leaves no trend.");
  const Real OmegaCut = Pi * FilterSpec.Cutoff / 180;
  LongVector X, Y;
  for (LongInt t = 0; t < T; ++t) X[t] = Y[t] = DataVector[t];
  if (Status s = ButterworthFilter(FilterSpec.FilterOrder, T, OmegaCut, X, Y); !s) return s;
  StoreTrend(wb, DataBox, TrendBox, ResidueBox, X, Y, TrendVector, ResidueVec);
  return Status::Ok();
}

Status MakeHPTrend(Workbench& wb, const RBox& DataBox, RBox& TrendBox, RBox& ResidueBox,
                   const FilterRecord& FilterSpec, const LongVector& DataVector,
                   LongVector& TrendVector, LongVector& ResidueVec) {
  const LongInt T = DataBox.NoPunct;
  if (Status s = CheckLength(T); !s) return s;
  LongVector X, Y;
  for (LongInt t = 0; t < T; ++t) X[t] = Y[t] = DataVector[t];
  if (Status s = HPFilter(T, FilterSpec.SmoothingParameter, X, Y); !s) return s;
  StoreTrend(wb, DataBox, TrendBox, ResidueBox, X, Y, TrendVector, ResidueVec);
  return Status::Ok();
}

void VariQinDiag(LongInt N, LongVector& D, LongVector& S, LongVector& Q, LongVector& Y) {
  if (N > MaxArray) throw std::out_of_range("pentadiagonal system too large");
  if (N < 0) return;
  Real* d = D.Data();
  Real* s = S.Data();
  Real* q = Q.Data();
  Real* y = Y.Data();
  // Terms with an index below 0 count as zero.
  auto at = [](const Real* v, LongInt i) { return i >= 0 ? v[i] : 0.0; };

  for (LongInt t = 0; t <= N; ++t) {
    const Real s1 = at(s, t - 1), d1 = at(d, t - 1), q2 = at(q, t - 2), d2 = at(d, t - 2);
    d[t] = d[t] - s1 * s1 * d1 - q2 * q2 * d2;
    s[t] = (s[t] - s1 * d1 * at(q, t - 1)) / d[t];
    q[t] = q[t] / d[t];
  }
  for (LongInt t = 0; t <= N; ++t) y[t] = y[t] - at(s, t - 1) * at(y, t - 1) - at(q, t - 2) * at(y, t - 2);
  for (LongInt t = 0; t <= N; ++t) y[t] = y[t] / d[t];
  // Beyond N the solution counts as zero; those two elements are cleared where they exist.
  for (LongInt t = N + 1; t <= N + 2 && t <= MaxArray; ++t) y[t] = 0;
  auto above = [&](LongInt i) { return i <= N ? y[i] : 0.0; };
  for (LongInt t = N; t >= 0; --t) y[t] = y[t] - s[t] * above(t + 1) - q[t] * above(t + 2);
}

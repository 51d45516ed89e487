/*
 * Fits weighted least-squares polynomials through orthogonal polynomials built by a three-term
 * recurrence, and builds the weight profiles used for such fits. PolyRegress yields the orthogonal
 * coefficients Alpha and the recurrence constants Gamma and Delta. OrthoToPower turns these into
 * power coefficients and PolyOrdinate evaluates them at any abscissa, so all three must index
 * Alpha, Gamma and Delta alike. MakePolyTrend fits over t = 0 .. n - 1 and splits the data into
 * trend and residuals. The U-shaped weight profiles share CutoffOf and MirrorWeights, which fill
 * the weights symmetrically from both ends.
 */
#include "prep/polyfit.h"

#include <cmath>
#include <numbers>

#include "core/databox.h"
#include "core/datafile.h"
#include "core/finite.h"
#include "core/text.h"
#include "prep/namespace.h"

namespace sa::prep {

Status PolyRegress(LongVector& X, LongVector& Y, Vector& Alpha, Vector& Gamma, Vector& Delta,
                   LongVector& Poly, LongVector& Wgt, LongInt Q, LongInt N) {
  // N is the last index, not a count, so X, Y and Wgt must each hold N + 1 elements.
  if (N < 0 || N >= X.Size() || N >= Y.Size() || N >= Wgt.Size())
    return Status::Refuse("There are no data points to fit.");
  if (Q < 0 || Q > MaxPolyDegree)
    return Status::Refuse("The degree of the polynomial must lie between 0 and " +
                          IntegerToString(MaxPolyDegree) + ".");
  LongInt weighted = 0;
  for (LongInt t = 0; t <= N; ++t)
    if (Wgt[t] > 0) ++weighted;
  if (weighted == 0)
    return Status::Refuse("All of the weights are zero, so no polynomial can be fitted.");
  // Only points with positive weight count: degree Q needs at least Q + 1 of them, so Q = 2 with
  // two weighted points is refused.
  if (Q >= weighted)
    return Status::Refuse(
        "The degree of the polynomial must be less than the number of data points.");

  // Work on copies, so that a fit that breaks down part way changes nothing.
  Vector alpha = Alpha, gamma = Gamma, delta = Delta;
  LongVector poly = Poly, phi(N + 1), phiLag(N + 1);
  poly.Reserve(N + 1);
  const Real* x = X.Data();
  const Real* y = Y.Data();
  const Real* w = Wgt.Data();

  Real s0 = 0, swy = 0, swx = 0;
  for (LongInt t = 0; t <= N; ++t) {
    s0 += w[t];
    swy += w[t] * y[t];
    swx += w[t] * x[t];
  }
  // The degree-0 fit is the weighted mean of Y; Gamma[1], the weighted mean of X, centres phi_1 =
  // x - Gamma[1], while phiLag holds phi_0 = 1.
  alpha[0] = swy / s0;
  gamma[1] = swx / s0;
  Real lagDenom = s0;
  for (LongInt t = 0; t <= N; ++t) {
    phiLag[t] = 1;
    phi[t] = x[t] - gamma[1];
    poly[t] = alpha[0];
  }
  // Each pass projects Y on phi_K for Alpha[K] and forms the constants of phi_(K+1). For x = 0, 1,
  // 2 with unit weights, phi_1 = -1, 0, 1, denom = 2 and spread = 2, so Gamma[2] = 1, Delta[2] = 2
  // / 3 and phi_2 = 1/3, -2/3, 1/3.
  for (LongInt K = 1; K <= Q; ++K) {
    Real denom = 0, numer = 0, spread = 0;
    for (LongInt t = 0; t <= N; ++t) {
      const Real wp2 = w[t] * phi[t] * phi[t];
      denom += wp2;
      numer += w[t] * phi[t] * y[t];
      spread += x[t] * wp2;
    }
    // A zero norm means phi_K vanishes at every weighted point; the negated test also refuses a
    // NaN norm.
    if (!(denom > 0) || !std::isfinite(denom))
      return Status::Refuse(
          "The polynomial of this degree cannot be fitted to these data and weights.");
    alpha[K] = numer / denom;
    gamma[K + 1] = spread / denom;
    delta[K + 1] = denom / lagDenom;
    lagDenom = denom;
    for (LongInt t = 0; t <= N; ++t) {
      poly[t] += alpha[K] * phi[t];
      const Real next = (x[t] - gamma[K + 1]) * phi[t] - delta[K + 1] * phiLag[t];
      phiLag[t] = phi[t];
      phi[t] = next;
    }
  }
  // Huge data or a high degree can overflow the sums: such a fit is refused whole.
  for (LongInt K = 0; K <= Q; ++K)
    if (!std::isfinite(alpha[K]) || !std::isfinite(gamma[K + 1]) ||
        (K >= 1 && !std::isfinite(delta[K + 1])))
      return NotFinite("polynomial trend");
  if (!FiniteValues(poly, N + 1)) return NotFinite("polynomial trend");
  Alpha = alpha;
  Gamma = gamma;
  Delta = delta;
  Poly.Reserve(N + 1);
  for (LongInt t = 0; t <= N; ++t) Poly[t] = poly[t];
  return Status::Ok();
}

void OrthoToPower(Vector Alpha, Vector Gamma, Vector Delta, Vector& Beta, LongInt Q) {
  // Phi and PhiLag hold, by power of x, the coefficients of two successive orthogonal
  // polynomials; Phi[-1] stays 0 so that the shift by x needs no special case.
  Vector phi, phiLag;
  phi[0] = -Gamma[1];
  phi[1] = 1;
  phiLag[0] = 1;
  Beta[0] = Alpha[0];
  for (LongInt K = 1; K <= Q; ++K) {
    Beta[K] = 0;
    for (LongInt I = K; I >= 0; --I) {
      Beta[I] += Alpha[K] * phi[I];
      const Real next = phi[I - 1] - Gamma[K + 1] * phi[I] - Delta[K + 1] * phiLag[I];
      phiLag[I] = phi[I];
      phi[I] = next;
    }
    // phi_(K+1) is monic, so its top coefficient is 1, and phiLag, now phi_K, has no term at that
    // power.
    phi[K + 1] = 1;
    phiLag[K + 1] = 0;
  }
}

Real PolyOrdinate(Real Z, const Vector& Alpha, const Vector& Gamma, const Vector& Delta,
                  LongInt Q) {
  if (Q <= 0) return Alpha[0];
  // Clenshaw's backward recurrence, d_J = Alpha[J] + (Z - Gamma[J+1]) d_(J+1) - Delta[J+2]
  // d_(J+2), returns the orthogonal sum as d_0 without forming any phi. For Q = 1 it gives
  // Alpha[0] + (Z - Gamma[1]) * Alpha[1].
  Real d2 = Alpha[Q];                            // D[J+2]
  Real d1 = Alpha[Q - 1] + (Z - Gamma[Q]) * d2;  // D[J+1]
  for (LongInt J = Q - 2; J >= 0; --J) {
    const Real d = Alpha[J] + (Z - Gamma[J + 1]) * d1 - Delta[J + 2] * d2;
    d2 = d1;
    d1 = d;
  }
  return d1;
}

Status MakePolyTrend(PolyParameters& PolyParas, RBox& DataBox, RBox& TrendBox,
                     RBox& ResidueBox, LongVector& DataVector, LongVector& TrendVector,
                     LongVector& ResidueVec, LongVector& PolyWgts) {
  const LongInt n = DataBox.NoPunct;
  if (n <= 0) return Status::Refuse("There are no data points to fit.");
  LongVector X(n);
  for (LongInt t = 0; t < n; ++t) X[t] = t;
  PolyParameters fit = PolyParas;
  LongVector trend = TrendVector;
  if (Status s = PolyRegress(X, DataVector, fit.Alpha, fit.Gamma, fit.Delta, trend, PolyWgts,
                             fit.PolyDegree, n - 1);
      !s)
    return s;
  fit.TStart = 0;
  // For degree 10 or more, Beta keeps whatever it held.
  if (fit.PolyDegree < 10) OrthoToPower(fit.Alpha, fit.Gamma, fit.Delta, fit.Beta, fit.PolyDegree);

  // The residuals and both boxes are formed on copies and handed over only when finite.
  LongVector residue = ResidueVec;
  residue.Reserve(n);
  for (LongInt t = 0; t < n; ++t) residue[t] = DataVector[t] - trend[t];
  RBox trendBox = DataBox, residueBox = DataBox;
  MakeDataBox(trendBox, trend);
  MakeDataBox(residueBox, residue);
  if (!FiniteSeries(trendBox, trend) || !FiniteSeries(residueBox, residue))
    return NotFinite("polynomial trend");
  if (fit.PolyDegree < 10)
    for (LongInt K = 0; K <= fit.PolyDegree; ++K)
      if (!std::isfinite(fit.Beta[K])) return NotFinite("polynomial trend");
  PolyParas = fit;
  TrendVector = trend;
  ResidueVec = residue;
  TrendBox = trendBox;
  ResidueBox = residueBox;
  return Status::Ok();
}

void UniformWgts(LongVector& PolyWgts, RBox& DataBox) {
  PolyWgts.Reserve(DataBox.NoPunct);
  for (LongInt t = 0; t < DataBox.NoPunct; ++t) PolyWgts[t] = 1;
}

namespace {

// The cut-off from MidRange, or the profile's default when MidRange is 0 or less.
LongInt CutoffOf(Real MidRange, LongInt n, LongInt byDefault) {
  if (MidRange <= 0) return byDefault;
  // For n = 100 and MidRange = 20, m = 0.2 and the cut-off is round(0.8 * 100 * 0.5) = 40:
  // positions more than 40 from either end take the minimum weight.
  const Real m = MidRange / 100;
  return RoundToLong((1 - m) * n * 0.5);
}

Status CheckMidRange(Real MidRange) {
  if (MidRange >= 100)
    return Status::Refuse(
        "The middle range of minimum weights must be less than 100 percent of the sample.");
  return Status::Ok();
}

Status TooShort() {
  return Status::Refuse("The sample is too short for this weighting function.");
}

// Writes w(T) from both ends inwards, T = 0 .. n div 2 (later writes win), then marks the
// box with the weights' range.
template <class Profile>
void MirrorWeights(LongVector& PolyWgts, RBox& DataBox, Real MinWgt, Real MaxWgt,
                   const Profile& w) {
  const LongInt n = DataBox.NoPunct;
  PolyWgts.Reserve(n);
  for (LongInt T = 0; T <= n / 2; ++T) {
    const Real value = w(T);
    PolyWgts[T] = value;
    PolyWgts[n - 1 - T] = value;
  }
  DataBox.YMax = MaxWgt;
  DataBox.YMin = MinWgt;
}

}  // namespace

Status QuadraticWgts(LongVector& PolyWgts, Real& MinWgt, Real& MaxWgt, Real& MidRange,
                     RBox& DataBox) {
  if (Status s = CheckMidRange(MidRange); !s) return s;
  const LongInt n = DataBox.NoPunct;
  const LongInt cutoff = CutoffOf(MidRange, n, n / 2);
  Real Z1, Z2;
  // With a MidRange the parabola reaches MinWgt at the cut-off. By default it reaches it at the
  // centre (n - 1) / 2, and MirrorWeights never passes the cut-off n div 2, so the whole profile
  // is quadratic.
  if (MidRange > 0) {
    Z1 = cutoff;
    Z2 = 2.0 * cutoff;
  } else {
    Z1 = (n - 1) * 0.5;
    Z2 = n - 1;
  }
  if (n < 2 || cutoff <= 0 || Z1 <= 0) return TooShort();
  const Real F0 = MaxWgt, F1 = MinWgt;
  // The parabola has MaxWgt at T = 0 and its vertex at Z1 = Z2 / 2, where it equals MinWgt. For Z1
  // = 40, MaxWgt = 1 and MinWgt = 0, A = 1 / 1600 and B = -0.05, giving 0.25 at T = 20.
  const Real det = 1 / (Z1 * (Z2 * Z1 - Z2 * Z2));
  const Real A = (F1 - F0) * Z2 * det;
  const Real B = -Z2 * A;
  const Real C = F0;
  const Real minWgt = MinWgt;
  MirrorWeights(PolyWgts, DataBox, MinWgt, MaxWgt, [&](LongInt T) {
    return T > cutoff ? minWgt : A * T * T + B * T + C;
  });
  return Status::Ok();
}

Status CrenellatedWgts(LongVector& PolyWgts, Real& MinWgt, Real& MaxWgt, Real& MidRange,
                       RBox& DataBox) {
  if (Status s = CheckMidRange(MidRange); !s) return s;
  const LongInt n = DataBox.NoPunct;
  if (n < 1) return TooShort();
  // The default keeps the maximum over the outer quarter at each end, positions 0 .. 25 and 74 ..
  // 99 for n = 100.
  const LongInt cutoff = CutoffOf(MidRange, n, n / 4);
  const Real minWgt = MinWgt, maxWgt = MaxWgt;
  MirrorWeights(PolyWgts, DataBox, MinWgt, MaxWgt,
                [&](LongInt T) { return T > cutoff ? minWgt : maxWgt; });
  return Status::Ok();
}

Status CosBellWgts(LongVector& PolyWgts, Real& MinWgt, Real& MaxWgt, Real& MidRange,
                   RBox& DataBox) {
  if (Status s = CheckMidRange(MidRange); !s) return s;
  const LongInt n = DataBox.NoPunct;
  const LongInt cutoff = CutoffOf(MidRange, n, n / 2);
  // A cut-off of 0 would divide by zero in the cosine.
  if (n < 2 || cutoff <= 0) return TooShort();
  const Real minWgt = MinWgt, maxWgt = MaxWgt;
  MirrorWeights(PolyWgts, DataBox, MinWgt, MaxWgt, [&](LongInt T) {
    if (T > cutoff) return minWgt;
    // The half cosine falls from MaxWgt at T = 0 to MinWgt at the cut-off, so it meets the flat
    // middle without a step.
    return minWgt + (maxWgt - minWgt) / 2 * (1 + std::cos(std::numbers::pi * T / cutoff));
  });
  return Status::Ok();
}

}  // namespace sa::prep

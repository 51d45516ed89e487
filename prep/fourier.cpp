#include "prep/fourier.h"

#include <algorithm>
#include <array>
#include <complex>
#include <cmath>
#include <limits>
#include <vector>

#include "core/angles.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "core/finite.h"
#include "prep/polyfit.h"
#include "prep/namespace.h"

namespace sa::prep {

namespace {


// cos and sin of 2 pi k / T for k = 0 .. T - 1: every Fourier sum reads them at (j t) mod T,
// so each angle is reduced exactly and no sine is computed twice. Only the upper half of
// the circle is evaluated; the lower half is its mirror image. The points on the axes are
// exact, so that the Nyquist sine vanishes and (-1)^t comes out exactly.
class UnitRoots {
 public:
  explicit UnitRoots(LongInt T)
      : T_(T), cos_(static_cast<std::size_t>(T > 0 ? T : 1)), sin_(cos_.size()) {
    const Real increment = TwoPi / T;
    cos_[0] = 1;
    sin_[0] = 0;
    for (LongInt k = 1; 2 * k <= T; ++k) {
      Real c = std::cos(k * increment), s = std::sin(k * increment);
      if (4 * k == T) c = 0, s = 1;
      if (2 * k == T) c = -1, s = 0;
      cos_[k] = cos_[T - k] = c;
      sin_[k] = s;
      sin_[T - k] = -s;
    }
  }
  const Real* Cos() const { return cos_.data(); }
  const Real* Sin() const { return sin_.data(); }
  // The index of the angle (j t) mod T one step of t further on, 0 <= j < T.
  LongInt Next(LongInt index, LongInt j) const {
    index += j;
    return index >= T_ ? index - T_ : index;
  }

 private:
  LongInt T_;
  std::vector<Real> cos_, sin_;
};

// The series folded about t = 0: Even[t] = x[t] + x[T - t] and Odd[t] = x[t] - x[T - t]
// for t = 1 .. (T - 1) div 2. Cosine sums need only the first, sine sums only the second,
// which halves every sum.
struct FoldedSeries {
  LongInt T, Half;
  std::vector<Real> Even, Odd;
  FoldedSeries(const Real* x, LongInt points)
      : T(points),
        Half((points - 1) / 2),
        Even(static_cast<std::size_t>(Half > 0 ? Half + 1 : 1)),
        Odd(Even.size()) {
    for (LongInt t = 1; t <= Half; ++t) {
      Even[t] = x[t] + x[T - t];
      Odd[t] = x[t] - x[T - t];
    }
  }
};

// The cosine and sine sums of frequency number j over the first T points. The folded
// terms are taken four at a time, each of the four with its own index into the table and
// its own accumulators, so that neither the indices nor the additions wait on one another.
void CosSinSums(const Real* x, const FoldedSeries& f, const UnitRoots& roots, LongInt j,
                Real& cosSum, Real& sinSum) {
  const Real* C = roots.Cos();
  const Real* S = roots.Sin();
  const LongInt T = f.T;
  const LongInt step = j % T;
  const LongInt step4 = (4 * step) % T;
  Real c[4] = {x[0], 0, 0, 0}, s[4] = {0, 0, 0, 0};
  if (T % 2 == 0) c[1] = (j % 2 == 0) ? x[T / 2] : -x[T / 2];
  LongInt k[4];
  k[0] = step;
  for (int i = 1; i < 4; ++i) k[i] = roots.Next(k[i - 1], step);
  LongInt t = 1;
  for (; t + 3 <= f.Half; t += 4) {
    for (int i = 0; i < 4; ++i) {
      c[i] += f.Even[t + i] * C[k[i]];
      s[i] += f.Odd[t + i] * S[k[i]];
      k[i] = roots.Next(k[i], step4);
    }
  }
  for (int i = 0; t <= f.Half; ++t, ++i) {
    c[i] += f.Even[t] * C[k[i]];
    s[i] += f.Odd[t] * S[k[i]];
  }
  cosSum = (c[0] + c[1]) + (c[2] + c[3]);
  sinSum = (s[0] + s[1]) + (s[2] + s[3]);
}

// The same sums at the angles j * omega * t of any frequency, for an increment that is
// not the Fourier increment of the series.
void CosSinSumsAt(const Real* x, LongInt T, Real omega, Real& cosSum, Real& sinSum) {
  Real c = 0, s = 0;
  for (LongInt t = 0; t < T; ++t) {
    const Real angle = omega * t;
    c += x[t] * std::cos(angle);
    s += x[t] * std::sin(angle);
  }
  cosSum = c;
  sinSum = s;
}

// Whether an increment is 2 pi / T up to its rounding, so that the table serves.
bool IsFourierIncrement(Real increment, LongInt T) {
  return std::fabs(increment * T - TwoPi) <= 16 * std::numeric_limits<Real>::epsilon() * TwoPi;
}

// x[t] = offset + sum over j = lo .. hi of a[j] cos(2 pi j t / T) + b[j] sin(2 pi j t / T),
// t = 0 .. T - 1, with 0 <= lo, hi <= T div 2. The cosine part is the same at t and T - t
// and the sine part changes sign, so each pair of points costs one pass over j.
void SynthesiseFromRoots(const Real* a, const Real* b, Real offset, LongInt lo, LongInt hi,
                         LongInt T, const UnitRoots& roots, Real* x) {
  const Real* C = roots.Cos();
  const Real* S = roots.Sin();
  for (LongInt t = 0; 2 * t <= T; ++t) {
    // Four ordinates at a time, as in CosSinSums.
    const LongInt step4 = (4 * t) % T;
    Real even[4] = {offset, 0, 0, 0}, odd[4] = {0, 0, 0, 0};
    LongInt k[4];
    k[0] = static_cast<LongInt>((static_cast<long>(lo) * t) % T);
    for (int i = 1; i < 4; ++i) k[i] = roots.Next(k[i - 1], t);
    LongInt j = lo;
    for (; j + 3 <= hi; j += 4) {
      for (int i = 0; i < 4; ++i) {
        even[i] += a[j + i] * C[k[i]];
        odd[i] += b[j + i] * S[k[i]];
        k[i] = roots.Next(k[i], step4);
      }
    }
    for (int i = 0; j <= hi; ++j, ++i) {
      even[i] += a[j] * C[k[i]];
      odd[i] += b[j] * S[k[i]];
    }
    const Real e = (even[0] + even[1]) + (even[2] + even[3]);
    const Real o = (odd[0] + odd[1]) + (odd[2] + odd[3]);
    x[t] = e + o;
    if (t > 0 && 2 * t < T) x[T - t] = e - o;
  }
}

// The half spectrum X[k] = sum over t of x[t] exp(-2 pi i k t / T), k = 0 .. T div 2, of
// the first T points: the cosine sum of frequency number k is Re X[k], the sine sum -Im X[k].
const std::complex<Real>* HalfSpectrum(FourierPlans& plans, const Real* x, LongInt T) {
  plans.Reserve(T);
  std::copy(x, x + T, plans.Series());
  plans.Analyse(T);
  return plans.Spectrum();
}

// The cosine and sine sums of any frequency number j >= 0 read from the half spectrum: j is
// taken modulo T, and a number above T div 2 is the mirror image of T - j (same cosines,
// sines of the opposite sign).
void SumsFromSpectrum(const std::complex<Real>* X, LongInt T, LongInt j, Real& cosSum,
                      Real& sinSum) {
  const LongInt k = j % T;
  if (2 * k <= T) {
    cosSum = X[k].real();
    sinSum = -X[k].imag();
  } else {
    cosSum = X[T - k].real();
    sinSum = X[T - k].imag();
  }
}

// The spectrum whose inverse transform is a cos(2 pi j t / T) + b sin(2 pi j t / T) added to
// the ordinate j modulo T (folded into 0 .. T div 2 as above). At j = 0 and at the Nyquist
// frequency the sine vanishes, and the cosine term stands alone.
void AddToSpectrum(std::complex<Real>* Y, LongInt T, LongInt j, Real a, Real b) {
  const LongInt k = j % T;
  if (k == 0 || 2 * k == T) {
    Y[k] += a;
  } else if (2 * k < T) {
    Y[k] += std::complex<Real>(a / 2, -b / 2);
  } else {
    Y[T - k] += std::complex<Real>(a / 2, b / 2);
  }
}

// x[t] := the inverse transform of the spectrum already in plans.Spectrum(), t = 0 .. T - 1.
void SynthesiseSpectrum(FourierPlans& plans, LongInt T, Real* x) {
  plans.Synthesise(T);
  std::copy(plans.Series(), plans.Series() + T, x);
}

Status CheckBand(LongInt T, LongInt LowerCutInt, LongInt UpperCutInt) {
  if (T <= 0) return Status::Refuse("There are no data to analyse.");
  // The ordinates of the longest plain series bound the band of a series no longer than it.
  const LongInt top = std::max<LongInt>(MaxFourier, T / 2);
  if (LowerCutInt < 0 || UpperCutInt < 0 || UpperCutInt > top)
    return Status::Refuse("The band of Fourier ordinates must lie between 0 and " +
                          std::to_string(top) + ".");
  return Status::Ok();
}

// The analysis, through the transform when a set of plans is given, by the direct sums
// otherwise.
Status Analysis(FourierPlans* plans, RBox& DataBox, LongVector& DataVector, FourierVec& Alpha,
                FourierVec& Beta, LongInt PunctStore) {
  LongInt T = DataBox.NoPunct;
  if (T == 0) T = PunctStore;
  if (T <= 0) return Status::Ok();
  (void)DataVector[T - 1];  // the whole series lies inside the vector
  const Real* x = DataVector.Data();
  LongInt N = T / 2;
  const LongInt top = N;
  // The coefficients are formed on copies and handed over only when all are finite.
  FourierVec a = Alpha, b = Beta;
  a.Reserve(N + 1);
  b.Reserve(N + 1);

  Real sum = 0;
  for (LongInt t = 0; t < T; ++t) sum += x[t];
  a[0] = sum / T;
  b[0] = 0;

  if (plans != nullptr && N >= 1) {
    const std::complex<Real>* X = HalfSpectrum(*plans, x, T);
    for (LongInt j = 1; j <= N; ++j) {
      a[j] = (2.0 / T) * X[j].real();
      b[j] = -(2.0 / T) * X[j].imag();
    }
    if (T % 2 == 0) {
      // The Nyquist term carries no factor 2.
      a[N] = X[N].real() / T;
      b[N] = 0;
    }
  } else {
    if (T % 2 == 0) {
      // The Nyquist term: cos(pi t) = (-1)^t, sin(pi t) = 0, and no factor 2.
      Real alternating = 0;
      for (LongInt t = 0; t < T; ++t) alternating += (t % 2 == 0) ? x[t] : -x[t];
      a[N] = alternating / T;
      b[N] = 0;
      --N;
    }
    if (N >= 1) {
      const UnitRoots roots(T);
      const FoldedSeries folded(x, T);
      for (LongInt j = 1; j <= N; ++j) {
        Real c, s;
        CosSinSums(x, folded, roots, j, c, s);
        a[j] = (2.0 / T) * c;
        b[j] = (2.0 / T) * s;
      }
    }
  }
  for (LongInt j = 0; j <= top; ++j)
    if (!std::isfinite(a[j]) || !std::isfinite(b[j])) return NotFinite("Fourier coefficients");
  Alpha = a;
  Beta = b;
  return Status::Ok();
}

Status Synthesis(FourierPlans* plans, RBox& DataBox, LongVector& DataVector, FourierVec& Alpha,
                 FourierVec& Beta) {
  const LongInt T = DataBox.NoPunct;
  if (T <= 0) return Status::Ok();
  const LongInt N = T / 2;
  (void)DataVector[T - 1];
  (void)Alpha[N];
  LongVector series = DataVector;  // handed over only when finite
  if (plans != nullptr) {
    plans->Reserve(T);
    std::complex<Real>* Y = plans->Spectrum();
    std::fill(Y, Y + N + 1, std::complex<Real>(0));
    Y[0] = Alpha[0];
    for (LongInt j = 1; j <= N; ++j) AddToSpectrum(Y, T, j, Alpha[j], Beta[j]);
    SynthesiseSpectrum(*plans, T, series.Data());
  } else {
    const UnitRoots roots(T);
    SynthesiseFromRoots(Alpha.Data(), Beta.Data(), Alpha[0], 1, N, T, roots, series.Data());
  }
  RBox box = DataBox;
  MakeDataBox(box, series);
  if (!FiniteSeries(box, series)) return NotFinite("Fourier synthesis");
  DataVector = series;
  DataBox = box;
  return Status::Ok();
}

Status Coefficients(FourierPlans* plans, RBox& DataBox, LongVector& DataVector, Real FourierInc,
                    LongInt LowerCutInt, LongInt UpperCutInt, FourierVec& Alpha,
                    FourierVec& Beta) {
  const LongInt T = DataBox.NoPunct;
  if (Status s = CheckBand(T, LowerCutInt, UpperCutInt); !s) return s;
  (void)DataVector[T - 1];
  const Real* x = DataVector.Data();
  // Formed on copies and handed over only when every coefficient is finite.
  FourierVec a = Alpha, b = Beta;
  a.Reserve(UpperCutInt + 1);
  b.Reserve(UpperCutInt + 1);
  for (LongInt j = 0; j <= UpperCutInt; ++j) a[j] = b[j] = 0;
  if (LowerCutInt == 0) {
    Real sum = 0;
    for (LongInt t = 0; t < T; ++t) sum += x[t];
    a[0] = sum / T;
  }
  const bool fourier = IsFourierIncrement(FourierInc, T);
  const bool transform = fourier && plans != nullptr;
  const bool table = fourier && !transform;
  const UnitRoots roots(table ? T : 1);
  const FoldedSeries folded(x, table ? T : 1);
  const std::complex<Real>* X = transform ? HalfSpectrum(*plans, x, T) : nullptr;
  for (LongInt j = (LowerCutInt > 1 ? LowerCutInt : 1); j <= UpperCutInt; ++j) {
    Real c, s;
    if (transform) {
      SumsFromSpectrum(X, T, j, c, s);
    } else if (table) {
      CosSinSums(x, folded, roots, j, c, s);
    } else {
      CosSinSumsAt(x, T, j * FourierInc, c, s);
    }
    a[j] = (2.0 / T) * c;
    b[j] = (2.0 / T) * s;
  }
  if (2 * UpperCutInt == T && UpperCutInt > 0) {
    a[UpperCutInt] /= 2;  // the Nyquist term carries no factor 2
    b[UpperCutInt] = 0;
  }
  for (LongInt j = 0; j <= UpperCutInt; ++j)
    if (!std::isfinite(a[j]) || !std::isfinite(b[j])) return NotFinite("Fourier coefficients");
  Alpha = a;
  Beta = b;
  return Status::Ok();
}

Status BandSynthesis(FourierPlans* plans, RBox& DataBox, LongVector& DataVector, Real FourierInc,
                     LongInt LowerCutInt, LongInt UpperCutInt, FourierVec& Alpha,
                     FourierVec& Beta) {
  const LongInt T = DataBox.NoPunct;
  if (Status s = CheckBand(T, LowerCutInt, UpperCutInt); !s) return s;
  (void)DataVector[T - 1];
  LongVector series = DataVector;  // handed over only when finite
  Real* x = series.Data();
  const Real* a = Alpha.Data();
  const Real* b = Beta.Data();
  if (UpperCutInt >= LowerCutInt) (void)Alpha[UpperCutInt];
  if (IsFourierIncrement(FourierInc, T) && plans != nullptr) {
    plans->Reserve(T);
    std::complex<Real>* Y = plans->Spectrum();
    std::fill(Y, Y + T / 2 + 1, std::complex<Real>(0));
    for (LongInt j = LowerCutInt; j <= UpperCutInt; ++j) AddToSpectrum(Y, T, j, a[j], b[j]);
    SynthesiseSpectrum(*plans, T, x);
  } else if (IsFourierIncrement(FourierInc, T)) {
    const UnitRoots roots(T);
    SynthesiseFromRoots(a, b, 0, LowerCutInt, UpperCutInt, T, roots, x);
  } else {
    for (LongInt t = 0; t < T; ++t) {
      Real value = 0;
      for (LongInt j = LowerCutInt; j <= UpperCutInt; ++j) {
        const Real angle = j * FourierInc * t;
        value += a[j] * std::cos(angle) + b[j] * std::sin(angle);
      }
      x[t] = value;
    }
  }
  Real largest = 0, smallest = 0;
  for (LongInt t = 0; t < T; ++t) {
    if (x[t] > largest) largest = x[t];
    if (x[t] < smallest) smallest = x[t];
  }
  if (!FiniteValues(series, T)) return NotFinite("band of Fourier components");
  DataVector = series;
  DataBox.YMax = largest;
  DataBox.YMin = smallest;
  DataBox.XMax = T - 1;
  DataBox.XMin = 0;
  DataBox.XLB = DataBox.XMin;
  DataBox.XRB = DataBox.XMax;
  return Status::Ok();
}

}  // namespace

Status SlowFourier(RBox& DataBox, LongVector& DataVector, FourierVec& Alpha, FourierVec& Beta,
                   LongInt PunctStore) {
  return Analysis(nullptr, DataBox, DataVector, Alpha, Beta, PunctStore);
}

Status SlowFourier(FourierPlans& Plans, RBox& DataBox, LongVector& DataVector, FourierVec& Alpha,
                   FourierVec& Beta, LongInt PunctStore) {
  return Analysis(&Plans, DataBox, DataVector, Alpha, Beta, PunctStore);
}

Status FourierSynthesis(RBox& DataBox, LongVector& DataVector, FourierVec& Alpha,
                        FourierVec& Beta) {
  return Synthesis(nullptr, DataBox, DataVector, Alpha, Beta);
}

Status FourierSynthesis(FourierPlans& Plans, RBox& DataBox, LongVector& DataVector,
                        FourierVec& Alpha, FourierVec& Beta) {
  return Synthesis(&Plans, DataBox, DataVector, Alpha, Beta);
}

Status BandpassCoefficients(RBox& DataBox, LongVector& DataVector, Real FourierInc,
                            LongInt LowerCutInt, LongInt UpperCutInt, FourierVec& Alpha,
                            FourierVec& Beta) {
  return Coefficients(nullptr, DataBox, DataVector, FourierInc, LowerCutInt, UpperCutInt, Alpha,
                      Beta);
}

Status BandpassCoefficients(FourierPlans& Plans, RBox& DataBox, LongVector& DataVector,
                            Real FourierInc, LongInt LowerCutInt, LongInt UpperCutInt,
                            FourierVec& Alpha, FourierVec& Beta) {
  return Coefficients(&Plans, DataBox, DataVector, FourierInc, LowerCutInt, UpperCutInt, Alpha,
                      Beta);
}

Status BandpassSynthesis(RBox& DataBox, LongVector& DataVector, Real FourierInc,
                         LongInt LowerCutInt, LongInt UpperCutInt, FourierVec& Alpha,
                         FourierVec& Beta) {
  return BandSynthesis(nullptr, DataBox, DataVector, FourierInc, LowerCutInt, UpperCutInt, Alpha,
                       Beta);
}

Status BandpassSynthesis(FourierPlans& Plans, RBox& DataBox, LongVector& DataVector,
                         Real FourierInc, LongInt LowerCutInt, LongInt UpperCutInt,
                         FourierVec& Alpha, FourierVec& Beta) {
  return BandSynthesis(&Plans, DataBox, DataVector, FourierInc, LowerCutInt, UpperCutInt, Alpha,
                       Beta);
}

Status MakeThePeriodogram(RBox& DataBox, RBox& SpectraBox, LongVector& SpectraVec,
                          FourierVec& Alpha, FourierVec& Beta) {
  const LongInt T = DataBox.NoPunct;
  const LongInt N = T > 0 ? T / 2 : 0;
  LongVector spectra = SpectraVec;  // handed over only when finite
  spectra.Reserve(N + 1);
  Real largest = 0;
  spectra[0] = 0;  // the mean is not shown
  // A coefficient is 2 / T times a sum of T products of the data with sines, so rounding
  // alone can leave it as large as 2 T eps max|x| (the bound of a recursive sum): the
  // residue of a series without variation. A pair of coefficients no larger than that
  // carries nothing of the data, and its ordinate is shown as 0, so that a constant series
  // draws a flat line instead of magnified noise.
  const Real scale = std::max(std::fabs(DataBox.YMax), std::fabs(DataBox.YMin));
  const Real roundingLevel = 2 * T * std::numeric_limits<Real>::epsilon() * scale;
  for (LongInt j = 1; j <= N; ++j) {
    // The test is made on the modulus, which cannot overflow, so that huge data still
    // reach the finite check below.
    // The modulus is no smaller than the larger of the two, so hypot is needed only for
    // pairs that are both near the level.
    const Real a = Alpha[j], b = Beta[j];
    const bool negligible = std::max(std::fabs(a), std::fabs(b)) <= roundingLevel &&
                            std::hypot(a, b) <= roundingLevel;
    const Real ordinate = negligible ? 0 : (a * a + b * b) * T / 2;
    spectra[j] = ordinate;
    if (ordinate > largest) largest = ordinate;
  }
  if (!FiniteValues(spectra, N + 1)) return NotFinite("periodogram");
  SpectraVec = spectra;
  SpectraBox.NoPunct = N + 1;
  SpectraBox.YMax = largest;
  SpectraBox.YMin = 0;
  return Status::Ok();
}

Status TrendCycleComponent(const LongVector& DataVector, PolyParameters& PolyParas, RBox& TrendBox,
                           RBox& CycleBox, RBox& ResidueBox, LongVector& TrendVector,
                           LongVector& CycleVec, LongVector& ResidueVec) {
  LongVector trend = TrendVector, residue = ResidueVec;  // handed over only when finite
  trend.Reserve(CycleBox.NoPunct);
  residue.Reserve(CycleBox.NoPunct);
  for (LongInt t = 0; t < CycleBox.NoPunct; ++t) {
    trend[t] = PolyOrdinate(t, PolyParas.Alpha, PolyParas.Gamma, PolyParas.Delta,
                            PolyParas.PolyDegree) +
               CycleVec[t];
    residue[t] = DataVector[t] - trend[t];
  }
  RBox trendBox = TrendBox, residueBox = ResidueBox;
  MakeDataBox(trendBox, trend);
  MakeDataBox(residueBox, residue);
  if (!FiniteSeries(trendBox, trend) || !FiniteSeries(residueBox, residue))
    return NotFinite("trend-cycle");
  TrendVector = trend;
  ResidueVec = residue;
  TrendBox = trendBox;
  ResidueBox = residueBox;
  return Status::Ok();
}

Status SubtractComponent(RBox& DataBox, RBox& AdjustedBox, LongVector& DataVector,
                         LongVector& ComponentVec, LongVector& AdjustedVec) {
  LongVector adjusted = AdjustedVec;  // handed over only when finite
  adjusted.Reserve(DataBox.NoPunct);
  for (LongInt t = 0; t < DataBox.NoPunct; ++t) adjusted[t] = DataVector[t] - ComponentVec[t];
  RBox box = DataBox;
  MakeDataBox(box, adjusted);
  if (!FiniteSeries(box, adjusted)) return NotFinite("difference of the series");
  AdjustedVec = adjusted;
  AdjustedBox = box;
  return Status::Ok();
}

Status AddComponent(const RBox& DataBox, RBox& SumBox, const LongVector& DataVector,
                    const LongVector& ComponentVec, LongVector& SumVec) {
  LongVector sum = SumVec;  // handed over only when finite
  sum.Reserve(DataBox.NoPunct);
  for (LongInt t = 0; t < DataBox.NoPunct; ++t) sum[t] = DataVector[t] + ComponentVec[t];
  RBox box = DataBox;
  MakeDataBox(box, sum);
  if (!FiniteSeries(box, sum)) return NotFinite("sum of the series");
  SumVec = sum;
  SumBox = box;
  return Status::Ok();
}

}  // namespace sa::prep

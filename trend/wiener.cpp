#include "trend/wiener.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/finite.h"
#include "core/gaingrid.h"
#include "core/text.h"
#include "trend/namespace.h"

namespace sa::trend {

namespace {


// The building blocks run over a checked span and then use raw storage.
void CheckSpan(const LongVector& Y, LongInt TCap) {
  if (TCap > Y.Size()) throw std::out_of_range("a trend filter's span past its series");
}

Status CheckLength(LongInt TCap) {
  if (TCap < MinTrendPoints || TCap > MaxSeriesPoints)
    return Status::Refuse("A trend filter needs a series of at least 3 and at most " +
                          IntegerToString(PointLimitFor(TCap)) + " points; this one has " +
                          IntegerToString(TCap) + ".");
  return Status::Ok();
}

// First differences and their transpose: the order-1 Butterworth filter works on these
// where the higher orders work on second differences. F is the working precision.
template <class F>
void Q1PrimeY(F* y, LongInt TCap) {
  for (LongInt t = 0; t <= TCap - 2; ++t) y[t] = y[t] - y[t + 1];
}

template <class F>
void FormQ1Y(F* y, LongInt TCap) {
  F lag = 0;
  for (LongInt t = 0; t <= TCap - 2; ++t) {
    const F store = y[t];
    y[t] = store - lag;
    lag = store;
  }
  y[TCap - 1] = -lag;
}

template <class F>
void SecondDifferences(F* y, LongInt TCap) {
  for (LongInt t = 0; t <= TCap - 3; ++t) y[t] = y[t] - 2 * y[t + 1] + y[t + 2];
}

template <class F>
void CumulateSecondDifferences(F* y, LongInt TCap) {
  if (TCap < 2) return;
  F lag1 = 0, lag2 = 0;
  for (LongInt t = 0; t <= TCap - 3; ++t) {
    const F store = y[t];
    y[t] = store - 2 * lag1 + lag2;
    lag2 = lag1;
    lag1 = store;
  }
  y[TCap - 2] = -2 * lag1 + lag2;
  y[TCap - 1] = lag1;
}

template <class F>
void BandProduct(const Vector& Gamma, F* y, LongInt TCap, LongInt N) {
  if (N < 0 || N > MaxBand) throw std::out_of_range("band too wide for GammaY");
  const Real* g = Gamma.Data() - Vector::Low;  // g[j] is Gamma[j]
  // The products are formed apart and copied back, since each reads the values of its
  // neighbours as they were. Terms past either end count as zero; the points at least N
  // from both ends need no test for that.
  std::vector<F> out(static_cast<std::size_t>(std::max<LongInt>(TCap, 0)));
  auto nearEnd = [&](LongInt t) {
    F sum = g[0] * y[t];
    for (LongInt j = 1; j <= N; ++j) {
      const F before = t - j >= 0 ? y[t - j] : 0;
      const F after = t + j < TCap ? y[t + j] : 0;
      sum += g[j] * (before + after);
    }
    return sum;
  };
  const LongInt head = std::min(N, TCap), tail = std::max(N, TCap - N);
  for (LongInt t = 0; t < head; ++t) out[t] = nearEnd(t);
  for (LongInt t = N; t < TCap - N; ++t) {
    F sum = g[0] * y[t];
    for (LongInt j = 1; j <= N; ++j) sum += g[j] * (y[t - j] + y[t + j]);
    out[t] = sum;
  }
  for (LongInt t = tail; t < TCap; ++t) out[t] = nearEnd(t);
  std::copy_n(out.begin(), TCap, y);
}

// How the band LamTwo M_N + LamOne S_N is solved depends on L = LamOne / LamTwo, which is
// about its condition number: the trend loses some fraction of L times the rounding unit
// of the arithmetic that carries the solve and the products round it (the M_N part is
// all that holds the lowest frequencies, and it is L times smaller than the S_N part),
// and that fraction grows with the order. Double precision serves up to DoubleUpTo(N),
// extended precision (64-bit mantissa) up to ExtendedUpTo(N) and quadruple precision (113
// bits) up to SharpestL. The middle tier is first tried by refinement in double against the
// exact band (ButterworthRefined), which is both quicker and closer than a solve carried in
// extended precision; it falls back on that solve where the refinement cannot serve.
// Measured against 50-digit arithmetic on real series, the trend then stays within 5e-12
// of its exact value in every tier (the bound users are promised is 1e-10). Past SharpestL orders 3 and up are refused; orders 1 and 2 have a band whose
// condition is bounded by that of S_N however large L grows, and quadruple precision
// holds them at any cut-off.
constexpr Real DoubleUpTo(LongInt N) { return N <= 10 ? 1e4 : N <= 12 ? 1e3 : 1e2; }
constexpr Real ExtendedUpTo(LongInt N) { return N <= 9 ? 2e9 : N <= 12 ? 1e9 : 1e8; }
constexpr Real SharpestL = 1e22;

// The coefficient and series types of a precision wider than double.
template <class F>
struct Carried;
template <>
struct Carried<Extended> {
  using Band = SeasVector;
  using Series = ExtendedSeries;
};
template <>
struct Carried<Quad> {
  using Band = QuadBand;
  using Series = QuadSeries;
};

// The residual of the Butterworth filter carried out in precision F, for L > DoubleUpTo(N)
// (so LamOne = 1 and LamTwo = 1 / L). Y holds the series on entry; X = Y here.
template <class F>
void ButterworthCarried(LongInt N, LongInt TCap, Real L, LongVector& X, LongVector& Y) {
  const F LamTwo = F(1) / F(L);
  Vector MVec, SVec;  // whole numbers, exact in double
  FormMVec(MVec, N);
  FormSVec(SVec, N);
  typename Carried<F>::Band WVec{};
  for (LongInt j = 0; j <= N; ++j) WVec[j] = LamTwo * F(MVec[j]) + F(SVec[j]);
  typename Carried<F>::Series x(static_cast<std::size_t>(TCap));
  for (LongInt t = 0; t < TCap; ++t) x[t] = Y[t];
  if (N == 1) {
    Q1PrimeY(x.data(), TCap);
    Toeplitz(WVec, x, TCap - 2, 1);
    FormQ1Y(x.data(), TCap);
  } else {
    SecondDifferences(x.data(), TCap);
    Toeplitz(WVec, x, TCap - 3, N);
    CumulateSecondDifferences(x.data(), TCap);
    Vector GVec;
    FormSVec(GVec, N - 2);
    BandProduct(GVec, x.data(), TCap, N - 2);
  }
  for (LongInt t = 0; t < TCap; ++t) X[t] = static_cast<Real>(x[t]);
  FormTrend(Y, X, 1, TCap);
}

// The same residual as ButterworthCarried<Extended>, for the same settings, in double
// arithmetic alone and at a fraction of its cost. The band is factored in double; rounded
// to double, its coefficients lose most of the LamTwo M_N part, so that this factor alone
// would be off by about L times the rounding unit of double. The solution is refined
// against the exact band: each round forms the residual of the system and solves for the
// correction with the double factor, which shrinks the error by a factor of about L times
// the rounding unit of double. The residual is formed exactly where it matters: the
// solution is held as a coarse part on a grid of spacing u, at most 2^(52 - 2N) steps from
// zero, plus a fine part. The band S_N has whole coefficients whose magnitudes sum to 4^N,
// so S_N times the coarse part is a sum of whole multiples of u below 2^52 u, which double
// arithmetic forms exactly in any order; what rounds is the LamTwo M_N part and the fine
// part, both small. The same holds for Q and the band of S_(N - 2) that turn the solution
// into the residual of the series. The rounds stop once the residual of the system is well
// below the rounding of extended precision; one that stops shrinking before that, or a
// solution too large or too small for the grid, answers false, and the caller solves in
// extended precision throughout instead.
template <int N>
bool RefinedOfOrder(LongInt TCap, Real L, LongVector& X, LongVector& Y) {
  const Real LamTwo = 1 / L;
  Vector MVec, SVec;  // whole numbers, exact in double
  FormMVec(MVec, N);
  FormSVec(SVec, N);
  Real s[N + 1], m[N + 1];
  std::array<Real, MaxBand + 1> w{};
  Real norm = 0;  // of the band's rows
  for (int j = 0; j <= N; ++j) {
    s[j] = SVec[j];
    m[j] = LamTwo * MVec[j];
    w[j] = s[j] + m[j];
    norm += (j == 0 ? 1 : 2) * std::fabs(w[j]);
  }
  const LongInt n = N == 1 ? TCap - 2 : TCap - 3;  // the last unknown
  std::vector<Real> b(static_cast<std::size_t>(TCap));
  std::copy_n(Y.Data(), TCap, b.data());
  if constexpr (N == 1) {
    Q1PrimeY(b.data(), TCap);
  } else {
    SecondDifferences(b.data(), TCap);
  }
  Real largestB = 0;
  for (LongInt t = 0; t <= n; ++t) largestB = std::max(largestB, std::fabs(b[t]));

  const BandFactor factor(w, n, N);
  std::vector<Real> step(static_cast<std::size_t>(TCap));
  std::copy_n(b.data(), n + 1, step.data());
  factor.Solve(step.data());
  Real largestX = 0;
  for (LongInt t = 0; t <= n; ++t) largestX = std::max(largestX, std::fabs(step[t]));
  if (!std::isfinite(largestX)) return false;
  // The grid: |x| / u at most 2^B, so that the products with S_N stay below 2^52 u.
  constexpr int B = 52 - 2 * N;
  int exponent = 0;
  std::frexp(largestX, &exponent);  // largestX < 2^exponent
  const Real u = std::ldexp(1.0, exponent - B);
  if (!(u >= std::numeric_limits<Real>::min()) || !std::isfinite(std::ldexp(u, 53)))
    return false;
  const Real snap = 0x1.8p52 * u;  // adding and taking it away rounds to a multiple of u
  // The coarse and the fine parts, with room for N zeros either side, so that the band
  // products need no tests.
  const auto padded = static_cast<std::size_t>(TCap + 2 * MaxBand);
  std::vector<Real> coarsePad(padded), finePad(padded);
  Real* hi = coarsePad.data() + N;
  Real* lo = finePad.data() + N;
  for (LongInt t = 0; t <= n; ++t) {
    hi[t] = (step[t] + snap) - snap;
    lo[t] = step[t] - hi[t];
  }
  constexpr int MostRounds = 8;
  Real previous = std::numeric_limits<Real>::infinity();
  for (int round = 0; round < MostRounds; ++round) {
    Real largestR = 0;
    for (LongInt t = 0; t <= n; ++t) {
      Real exact = s[0] * hi[t];
      Real rest = m[0] * hi[t] + w[0] * lo[t];
      for (int j = 1; j <= N; ++j) {
        const Real pair = hi[t - j] + hi[t + j];
        exact += s[j] * pair;
        rest += m[j] * pair + w[j] * (lo[t - j] + lo[t + j]);
      }
      const Real r = (b[t] - exact) - rest;
      step[t] = r;
      largestR = std::max(largestR, std::fabs(r));
    }
    // A quarter of the rounding unit of extended precision, relative to the terms.
    const Real floor = 0x1p-66 * (norm * largestX + largestB);
    if (largestR <= floor) break;
    if (!(largestR < previous / 2) || round + 1 == MostRounds) return false;  // stalled
    previous = largestR;
    factor.Solve(step.data());
    for (LongInt t = 0; t <= n; ++t) lo[t] += step[t];
  }
  if constexpr (N == 1) {
    // Q1 x; the zeros about x stand for the terms past either end.
    for (LongInt t = 0; t < TCap; ++t) X[t] = (hi[t] - hi[t - 1]) + (lo[t] - lo[t - 1]);
  } else {
    // Q x, then the band of S_(N - 2), whose terms past either end are zeros.
    constexpr int G = N - 2;
    std::vector<Real> coarseQPad(padded), fineQPad(padded);
    Real* qh = coarseQPad.data() + G;
    Real* ql = fineQPad.data() + G;
    for (LongInt t = 0; t < TCap; ++t) {
      qh[t] = (hi[t] - 2 * hi[t - 1]) + hi[t - 2];
      ql[t] = (lo[t] - 2 * lo[t - 1]) + lo[t - 2];
    }
    Vector GVec;
    FormSVec(GVec, G);
    Real g[G + 1];
    for (int j = 0; j <= G; ++j) g[j] = GVec[j];
    for (LongInt t = 0; t < TCap; ++t) {
      Real exact = g[0] * qh[t], rest = g[0] * ql[t];
      for (int j = 1; j <= G; ++j) {
        exact += g[j] * (qh[t - j] + qh[t + j]);
        rest += g[j] * (ql[t - j] + ql[t + j]);
      }
      X[t] = exact + rest;
    }
  }
  FormTrend(Y, X, 1, TCap);
  return true;
}

template <int... N>
constexpr auto RefinedTable(std::integer_sequence<int, N...>) {
  return std::array{&RefinedOfOrder<N + 1>...};
}

bool ButterworthRefined(LongInt N, LongInt TCap, Real L, LongVector& X, LongVector& Y) {
  constexpr auto refined = RefinedTable(std::make_integer_sequence<int, MaxBand>{});
  return refined[N - 1](TCap, L, X, Y);
}

// The lowest cut-off in degrees that order N accepts: where L reaches SharpestL, rounded
// up to a tenth of a degree so that the bound can be typed as it is shown.
Real LowestCutOff(LongInt N) {
  Real degrees = std::ceil(360 / Pi * std::atan(std::pow(SharpestL, -0.5 / N)) * 10) / 10;
  if (Power(1 / Tan(Pi * degrees / 360), 2 * N) > SharpestL) degrees += 0.1;
  return degrees;
}

// Solves the symmetric pentadiagonal Toeplitz system of (w0, w1, w2) in place in
// y[0 .. n]. The LDL' factors (pivots d, multipliers a on the first and b on the second
// subdiagonal) are formed together with the forward substitution. The factors of this
// band settle to constants down the matrix, each row nearer than the last, until only
// rounding moves them, by a few units in the last place from row to row. Once three rows
// in a row have moved by no more than eight units, the rows to come would differ from
// them by rounding alone: the last row stands for them, and the divisions stop.
// In both substitutions the term of the unknown two rows back is taken first, so that the
// chain from one unknown to the next is a product and a difference only.
// Scratch series of T values: on the stack for the plain layouts' lengths, on the heap (not
// cleared) for longer ones.
class ScratchSeries {
 public:
  explicit ScratchSeries(LongInt T)
      : heap_(T > Stack ? new Real[static_cast<std::size_t>(T)] : nullptr) {}
  Real* get() { return heap_ ? heap_.get() : stack_.data(); }

 private:
  static constexpr LongInt Stack = MaxArray + 3;
  std::array<Real, Stack> stack_;
  std::unique_ptr<Real[]> heap_;
};

void SolvePentadiagonalToeplitz(Real w0, Real w1, Real w2, Real* y, LongInt n) {
  if (n < 0) return;
  // L(t, t - 1), L(t, t - 2) and 1 / d[t]: every row of the first Head on the stack (the
  // settled value in the rows after the factors settle); of a long series the rows past
  // those only until the factors settle, the settled values standing for the rest.
  constexpr LongInt Head = 1024;
  std::array<Real, Head> a, b, e;
  std::vector<Real> aTail, bTail, eTail;
  Real aPrev = 0, ePrev = 0, ePrev2 = 0, dPrev = 0, dPrev2 = 0;
  Real z1 = 0, z2 = 0;
  LongInt t = 0, stillRows = 0;
  auto keep = [&](LongInt row, Real at, Real bt, Real et) {
    if (row < Head) {
      a[row] = at;
      b[row] = bt;
      e[row] = et;
    } else {
      aTail.push_back(at);
      bTail.push_back(bt);
      eTail.push_back(et);
    }
  };
  for (; t <= n; ++t) {
    const Real coupling = w1 - aPrev * w2;  // a[t] d[t - 1]
    const Real at = coupling * ePrev;
    const Real bt = w2 * ePrev2;
    const Real d = w0 - at * coupling - bt * w2;
    const Real et = 1 / d;
    keep(t, at, bt, et);
    const Real z = (y[t] - bt * z2) - at * z1;
    y[t] = z;
    z2 = z1;
    z1 = z;
    const Real ulp = 8 * std::numeric_limits<Real>::epsilon();
    const bool still = t >= 2 && std::fabs(at - aPrev) <= ulp * std::fabs(at) &&
                       std::fabs(d - dPrev) <= ulp * d && std::fabs(dPrev - dPrev2) <= ulp * d;
    stillRows = still ? stillRows + 1 : 0;
    const bool settled = stillRows >= 3;
    aPrev = at;
    ePrev2 = ePrev;
    ePrev = et;
    dPrev2 = dPrev;
    dPrev = d;
    if (settled) {
      ++t;
      break;
    }
  }
  const LongInt kept = std::max(t, std::min(n + 1, Head));  // rows with their own values
  const Real aSettled = aPrev, bSettled = w2 * ePrev2, eSettled = ePrev;
  for (; t <= n; ++t) {
    if (t < Head) keep(t, aSettled, bSettled, eSettled);
    const Real z = (y[t] - bSettled * z2) - aSettled * z1;
    y[t] = z;
    z2 = z1;
    z1 = z;
  }
  auto value = [&](const std::array<Real, Head>& head, const std::vector<Real>& tail,
                   Real settled, LongInt r) {
    if (r < Head) return head[static_cast<std::size_t>(r)];
    return r < kept ? tail[static_cast<std::size_t>(r - Head)] : settled;
  };
  Real x1 = 0, x2 = 0;
  auto back = [&](LongInt r, Real er, Real aNext, Real bNext) {
    const Real x = (y[r] * er - bNext * x2) - aNext * x1;
    y[r] = x;
    x2 = x1;
    x1 = x;
  };
  LongInt r = n;
  // The last two rows, and the rows past the stack's, take their values where they lie.
  for (; r >= 0 && (r + 2 > n || r + 2 >= Head); --r)
    back(r, value(e, eTail, eSettled, r), r + 1 <= n ? value(a, aTail, aSettled, r + 1) : 0,
         r + 2 <= n ? value(b, bTail, bSettled, r + 2) : 0);
  for (; r >= 0; --r) back(r, e[static_cast<std::size_t>(r)], a[static_cast<std::size_t>(r + 1)],
                           b[static_cast<std::size_t>(r + 2)]);
}

// The sums and extremes a new trend and its residual give their boxes.
struct TrendFigures {
  Real trendSum = 0, residueSum = 0, minResidual = 0, maxResidual = 0;
};

// Huge data can overflow the solutions, their sums or their ranges: such a trend is
// refused whole, so that no record of it holds an infinity. A value that is not finite
// leaves every sum it enters not finite, so the sums answer for the values too. Both
// series are summed in one pass, each in its own order, so that the two chains of
// additions run side by side; the sums and the extremes of the residual are kept for the
// boxes.
bool FiniteTrend(const Real* x, const Real* y, LongInt T, TrendFigures& figures) {
  Real sumX = 0, largestX = x[0], smallestX = x[0];
  Real sumY = 0, largestY = y[0], smallestY = y[0];
  for (LongInt t = 0; t < T; ++t) {
    sumX += x[t];
    largestX = std::max(largestX, x[t]);
    smallestX = std::min(smallestX, x[t]);
    sumY += y[t];
    largestY = std::max(largestY, y[t]);
    smallestY = std::min(smallestY, y[t]);
  }
  figures = {sumX, sumY, smallestY, largestY};
  return std::isfinite(sumX) && std::isfinite(largestX - smallestX) && std::isfinite(sumY) &&
         std::isfinite(largestY - smallestY);
}

// Trend and residual out of the work series, with the boxes of a new trend.
void StoreTrend(const RBox& DataBox, RBox& TrendBox, RBox& ResidueBox,
                const TrendFigures& figures, const Real* x, const Real* y,
                LongVector& TrendVector, LongVector& ResidueVec) {
  const LongInt T = DataBox.NoPunct;  // checked by the caller
  TrendVector.Reserve(T);
  ResidueVec.Reserve(T);
  std::copy_n(x, T, TrendVector.Data());
  std::copy_n(y, T, ResidueVec.Data());
  const RBox data = DataBox;  // the boxes may be one and the same object
  ResidueBox = data;
  ResidueBox.YMean = figures.residueSum / T;
  ResidueBox.YMin = figures.minResidual;
  ResidueBox.YMax = figures.maxResidual;
  TrendBox = data;
  TrendBox.YMean = figures.trendSum / T;
}

// The Hodrick-Prescott trend of y[0 .. T - 1], 3 <= T <= MaxSeriesPoints, into trend, and
// its residual Lambda Q b, (I + Lambda Q'Q) b = Q'y, into residual; either may be y
// itself. The second differences, the solve and the cumulation share one work series.
void HodrickPrescottTrend(const Real* y, LongInt T, Real Lambda, Real* trend, Real* residual) {
  Vector WVec;
  FormQuinDiag(WVec, Lambda);
  // Two zeros before b stand for the terms of Q b before its start.
  ScratchSeries work(T + 2);
  work.get()[0] = work.get()[1] = 0;
  Real* b = work.get() + 2;
  for (LongInt t = 0; t <= T - 3; ++t) b[t] = y[t] - 2 * y[t + 1] + y[t + 2];
  SolvePentadiagonalToeplitz(WVec[0], WVec[1], WVec[2], b, T - 3);
  auto store = [&](LongInt t, Real q) {
    const Real r = Lambda * q;
    trend[t] = y[t] - r;
    residual[t] = r;
  };
  for (LongInt t = 0; t <= T - 3; ++t) store(t, b[t] - 2 * b[t - 1] + b[t - 2]);
  store(T - 2, -2 * b[T - 3] + b[T - 4]);
  store(T - 1, b[T - 3]);
}

Status CheckSmoothingParameter(Real Lambda) {
  if (!(Lambda >= 0))
    return Status::Refuse("The smoothing parameter of a Hodrick-Prescott filter must not be "
                          "negative.");
  return Status::Ok();
}

}  // namespace

Real DigitalButterGain(LongInt N, Real Cutoff, Real Omega) {
  const Real x = Tan(Omega / 2) * Cotan(Cutoff / 2);
  return 1 / (1 + Power(x, 2 * N));
}

Real HodrickPrescottGain(Real Omega, Real Lambda, FilterKind FilterType) {
  const Real gain = 1 / (1 + Lambda * Power(2 * std::sin(Omega / 2), 4));
  return FilterType == Highpass ? 1 - gain : gain;
}

Status GetFilterGainVector(const FilterRecord& FilterSpec, RBox& FilterBox, LongInt BoxWdt,
                           LongVector& DataVector) {
  if (BoxWdt < 1 || BoxWdt > MaxArray)
    return Status::Refuse("The plot frame is " + IntegerToString(BoxWdt) +
                          " points wide; a gain curve needs a width from 1 to " +
                          IntegerToString(MaxArray) + ".");
  const Real Cutoff = Pi * FilterSpec.Cutoff / 180;
  const Real Lambda = FilterSpec.SmoothingParameter;
  const LongInt N = FilterSpec.FilterOrder;
  auto gain = [&](Real omega) -> Real {
    if (FilterSpec.FilterFamily == Butterworth) return DigitalButterGain(N, Cutoff, omega);
    if (FilterSpec.FilterFamily == HodrickPrescott)
      return HodrickPrescottGain(omega, Lambda, FilterSpec.FilterType);
    return 0;
  };
  FillGainGrid(BoxWdt, gain, DataVector, FilterBox);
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
  CheckSpan(Y, TCap);
  SecondDifferences(Y.Data(), TCap);
}

void FormQY(LongVector& Y, LongInt TCap) {
  CheckSpan(Y, TCap);
  CumulateSecondDifferences(Y.Data(), TCap);
}

void GammaY(Vector Gamma, LongVector& Y, LongInt TCap, LongInt N) {
  CheckSpan(Y, TCap);
  BandProduct(Gamma, Y.Data(), TCap, N);
}

void FormTrend(LongVector& Y, LongVector& X, Real LamOne, LongInt TCap) {
  CheckSpan(Y, TCap);
  CheckSpan(X, TCap);
  Real* x = X.Data();
  Real* y = Y.Data();
  for (LongInt t = 0; t < TCap; ++t) {
    const Real r = LamOne * x[t];
    x[t] = y[t] - r;
    y[t] = r;
  }
}

Status CheckButterworthSettings(LongInt N, Real OmegaCut) {
  if (N < 1 || N > MaxBand)
    return Status::Refuse("The order of a Butterworth filter must be a whole number from 1 to " +
                          IntegerToString(MaxBand) + "; order " + IntegerToString(N) +
                          " gives no filter.");
  // A cut-off of 180 degrees converted to radians may land a rounding above pi.
  if (!(OmegaCut > 0) || OmegaCut > Pi * (1 + 1e-12))
    return Status::Refuse(
        "The cut-off frequency of a Butterworth filter must lie above 0 and at most 180 "
        "degrees.");
  // From order 3 on, a band with L past SharpestL cannot be solved to the accuracy the
  // trend needs in any precision carried here.
  if (N >= 3) {
    const Real lowest = LowestCutOff(N);
    if (OmegaCut < Pi * lowest / 180) {
      char degrees[32];
      std::snprintf(degrees, sizeof degrees, "%.1f", lowest);
      return Status::Refuse("For a Butterworth filter of order " + IntegerToString(N) +
                            " the cut-off value must be at least " + degrees + " degrees");
    }
  }
  return Status::Ok();
}

Status ButterworthFilter(LongInt N, LongInt TCap, Real OmegaCut, LongVector& X, LongVector& Y) {
  if (Status s = CheckButterworthSettings(N, OmegaCut); !s) return s;
  if (Status s = CheckLength(TCap); !s) return s;

  const Real L = Power(1 / Tan(OmegaCut / 2), 2 * N);
  if (L > ExtendedUpTo(N)) {
    X = Y;
    ButterworthCarried<Quad>(N, TCap, L, X, Y);
    return Status::Ok();
  }
  if (L > DoubleUpTo(N)) {
    X = Y;
    if (ButterworthRefined(N, TCap, L, X, Y)) return Status::Ok();
    ButterworthCarried<Extended>(N, TCap, L, X, Y);
    return Status::Ok();
  }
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
    Q1PrimeY(X.Data(), TCap);
    Toeplitz(WVec, X, TCap - 2, 1);
    FormQ1Y(X.Data(), TCap);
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

Status MakeButterTrend(const RBox& DataBox, RBox& TrendBox, RBox& ResidueBox,
                       const FilterRecord& FilterSpec, const LongVector& DataVector,
                       LongVector& TrendVector, LongVector& ResidueVec) {
  const LongInt T = DataBox.NoPunct;
  if (Status s = CheckLength(T); !s) return s;
  if (Status s = CheckHeld(T, DataVector.Size()); !s) return s;
  if (!(FilterSpec.Cutoff > 0) || FilterSpec.Cutoff > 180)
    return Status::Refuse("The cut-off of a Butterworth filter must lie above 0 and at most 180 "
                          "degrees; a cut-off of 0 leaves no trend.");
  const Real OmegaCut = Pi * FilterSpec.Cutoff / 180;
  LongVector X(T), Y(T);
  std::copy_n(DataVector.Data(), T, X.Data());
  std::copy_n(DataVector.Data(), T, Y.Data());
  if (Status s = ButterworthFilter(FilterSpec.FilterOrder, T, OmegaCut, X, Y); !s) return s;
  TrendFigures figures;
  if (!FiniteTrend(X.Data(), Y.Data(), T, figures)) return NotFinite("Butterworth trend");
  StoreTrend(DataBox, TrendBox, ResidueBox, figures, X.Data(), Y.Data(), TrendVector,
             ResidueVec);
  return Status::Ok();
}

Status MakeHPTrend(const RBox& DataBox, RBox& TrendBox, RBox& ResidueBox,
                   const FilterRecord& FilterSpec, const LongVector& DataVector,
                   LongVector& TrendVector, LongVector& ResidueVec) {
  const LongInt T = DataBox.NoPunct;
  if (Status s = CheckLength(T); !s) return s;
  if (Status s = CheckHeld(T, DataVector.Size()); !s) return s;
  const Real Lambda = FilterSpec.SmoothingParameter;
  if (Status s = CheckSmoothingParameter(Lambda); !s) return s;
  // Scratch that every element of is written before it is read: not cleared first.
  ScratchSeries x(T), y(T);
  HodrickPrescottTrend(DataVector.Data(), T, Lambda, x.get(), y.get());
  TrendFigures figures;
  if (!FiniteTrend(x.get(), y.get(), T, figures)) return NotFinite("Hodrick-Prescott trend");
  StoreTrend(DataBox, TrendBox, ResidueBox, figures, x.get(), y.get(), TrendVector,
             ResidueVec);
  return Status::Ok();
}

void VariQinDiag(LongInt N, LongVector& D, LongVector& S, LongVector& Q, LongVector& Y) {
  if (N < 0) return;
  if (N >= D.Size() || N >= S.Size() || N >= Q.Size() || N >= Y.Size())
    throw std::out_of_range("pentadiagonal system larger than its vectors");
  Real* d = D.Data();
  Real* s = S.Data();
  Real* q = Q.Data();
  Real* y = Y.Data();
  // Terms with an index below 0 count as zero: the two previous rows start as zeros.
  Real s1 = 0, d1 = 0, q1 = 0;  // row t - 1: multiplier S, pivot, multiplier Q
  Real d2 = 0, q2 = 0;          // row t - 2: pivot, multiplier Q
  for (LongInt t = 0; t <= N; ++t) {
    const Real pivot = d[t] - s1 * s1 * d1 - q2 * q2 * d2;
    const Real inverse = 1 / pivot;
    d[t] = pivot;
    s[t] = (s[t] - s1 * d1 * q1) * inverse;
    q[t] = q[t] * inverse;
    d2 = d1;
    q2 = q1;
    d1 = pivot;
    s1 = s[t];
    q1 = q[t];
  }
  Real y1 = 0, y2 = 0;
  for (LongInt t = 0; t <= N; ++t) {
    const Real sPrev = t >= 1 ? s[t - 1] : 0, qPrev = t >= 2 ? q[t - 2] : 0;
    y[t] = y[t] - sPrev * y1 - qPrev * y2;
    y2 = y1;
    y1 = y[t];
  }
  for (LongInt t = 0; t <= N; ++t) y[t] = y[t] / d[t];
  // Beyond N the solution counts as zero; those two elements are cleared where they exist.
  for (LongInt t = N + 1; t <= N + 2 && t < Y.Size(); ++t) y[t] = 0;
  y1 = y2 = 0;
  for (LongInt t = N; t >= 0; --t) {
    y[t] = y[t] - s[t] * y1 - q[t] * y2;
    y2 = y1;
    y1 = y[t];
  }
}

}  // namespace sa::trend

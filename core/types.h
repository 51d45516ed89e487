// Shared types and named constants of the workbench.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace sa::core {

using Real = double;
using Extended = long double;
using LongInt = std::int32_t;

// The filter designs lean on the 64-bit mantissa of x87 extended precision.
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended needs a 64-bit mantissa");

// The throw of a bounded array's index check, kept out of line so that the check itself, a
// compare and a branch, is inlined into every loop that indexes.
[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowOutsideBounds(long i, long Lo, long Hi) {
  throw std::out_of_range("index " + std::to_string(i) + " outside " + std::to_string(Lo) + ".." +
                          std::to_string(Hi));
}

// A fixed array indexed Lo..Hi exactly. An index outside the range throws and never
// touches memory; assignment copies the whole array.
template <class T, long Lo, long Hi>
class BoundedArray {
  static_assert(Lo <= Hi);

 public:
  static constexpr long Low = Lo;
  static constexpr long High = Hi;
  static constexpr long Size = Hi - Lo + 1;

  BoundedArray() { items_.fill(T{}); }

  T& operator[](long i) { return items_[Slot(i)]; }
  const T& operator[](long i) const { return items_[Slot(i)]; }

  void Fill(const T& value) { items_.fill(value); }
  // Raw access for the few loops that run over a checked range.
  T* Data() { return items_.data(); }
  const T* Data() const { return items_.data(); }

  friend bool operator==(const BoundedArray&, const BoundedArray&) = default;

 private:
  static std::size_t Slot(long i) {
    if (i < Lo || i > Hi) [[unlikely]]
      ThrowOutsideBounds(i, Lo, Hi);
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, static_cast<std::size_t>(Size)> items_;
};

// A series indexed from 0 whose length follows its data. It starts with Room elements, the
// room of the plain file layouts, and grows (never silently) when a longer series is put in
// it; an index outside 0 .. Size() - 1 throws and never touches memory.
template <class T, long Room>
class SeriesArray {
  static_assert(Room > 0);

 public:
  static constexpr long Low = 0;

  SeriesArray() : items_(static_cast<std::size_t>(Room)) {}
  // Room for n elements, never fewer than Room.
  explicit SeriesArray(long n) : items_(static_cast<std::size_t>(n > Room ? n : Room)) {}

  T& operator[](long i) { return items_[Slot(i)]; }
  const T& operator[](long i) const { return items_[Slot(i)]; }

  long Size() const { return static_cast<long>(items_.size()); }
  long High() const { return Size() - 1; }
  // Makes room for n elements, never fewer than Room; new elements are zero and those kept
  // keep their values.
  void Resize(long n) { items_.resize(static_cast<std::size_t>(n > Room ? n : Room)); }
  // Grows to hold n elements when it holds fewer.
  void Reserve(long n) {
    if (n > Size()) items_.resize(static_cast<std::size_t>(n));
  }

  void Fill(const T& value) { std::fill(items_.begin(), items_.end(), value); }
  T* Data() { return items_.data(); }
  const T* Data() const { return items_.data(); }
  // The first n elements as a span; n is checked.
  std::span<T> First(long n) { return std::span<T>(items_).first(Count(n)); }
  std::span<const T> First(long n) const { return std::span<const T>(items_).first(Count(n)); }

  friend bool operator==(const SeriesArray&, const SeriesArray&) = default;

 private:
  std::size_t Slot(long i) const {
    if (i < 0 || i >= static_cast<long>(items_.size())) [[unlikely]]
      ThrowOutsideBounds(i, 0, static_cast<long>(items_.size()) - 1);
    return static_cast<std::size_t>(i);
  }
  std::size_t Count(long n) const {
    if (n < 0 || n > static_cast<long>(items_.size())) [[unlikely]]
      ThrowOutsideBounds(n, 0, static_cast<long>(items_.size()));
    return static_cast<std::size_t>(n);
  }
  std::vector<T> items_;
};

// Named constants.
inline constexpr LongInt MaxArray = 520;
inline constexpr LongInt Dim = 100;
inline constexpr LongInt MaxOrder = 12;
inline constexpr Real AssumedZero = 0.00001;
inline constexpr Real AlmostZero = 1E-35;
inline constexpr LongInt Left = 0, Right = 1;
inline constexpr char Tab = 9, CR = 13, Space = 32;

// Data frequencies, with the codes they have always had; Frequency{} is a frequency not yet
// given.
enum class Frequency : LongInt { Annual = 1, Quarterly = 4, Other = 9, Monthly = 12 };
using enum Frequency;
// Periods a year of dated data: 12 months, 4 quarters, or one.
constexpr LongInt PeriodsPerYear(Frequency f) { return f == Monthly ? 12 : f == Quarterly ? 4 : 1; }
// Filter families. Each kind below is an enumeration of its own, so that a family is never
// taken for a type or a profile (the codes are those the figures and designs have always
// used); its values are named without their enumeration's name.
enum class Family : LongInt { Butterworth = 1, HodrickPrescott = 2, IdealLowpass = 3, LowSigmoid = 4 };
using enum Family;
// Filter types: of the trend filters (Lowpass, Highpass), and of the seasonal filters.
enum class FilterKind : LongInt {
  Lowpass = 1, Highpass = 2,
  SingleFilter = 3, DoubleFilter = 4, TripleFilter = 5, TaperedFilter = 6, TaperFunction = 7
};
using enum FilterKind;
// Transition profiles of stop bands.
enum class TransitionProfile : LongInt {
  NoTransition = 6, Sigmoid = 7, UpperHalfCosine = 8, LowerHalfCosine = 9, InversePower = 10
};
using enum TransitionProfile;
// Profiles of the dip of the smoothing parameter in a break interval.
enum class DipProfile : LongInt { Triangle = 11, Square = 12, Bell = 13 };
using enum DipProfile;
// What the plot window draws; Graph{} draws nothing.
enum class Graph : LongInt {
  DataGraph = 1, PeriodoGraph = 2, SpectraGraph = 3, DataOverplotGraph = 4, ExtensionsGraph = 5,
  BackgroundPlot = 6, CycleGraph = 7, SeasonsGraph = 8
};
using enum Graph;
template <typename Kind>
concept KindOfFilterOrFigure = std::is_same_v<Kind, Frequency> || std::is_same_v<Kind, Family> ||
                               std::is_same_v<Kind, FilterKind> ||
                               std::is_same_v<Kind, TransitionProfile> ||
                               std::is_same_v<Kind, DipProfile> || std::is_same_v<Kind, Graph>;
// The code of a kind, where it is written as a number.
template <KindOfFilterOrFigure Kind>
constexpr LongInt Code(Kind kind) {
  return static_cast<LongInt>(kind);
}

// The longest series the workbench takes: from a dated file, a recipe or a caller of the
// library.
inline constexpr LongInt MaxSeriesPoints = 100000;
// The most points a series of T points may have where a limit applies to it: the room of
// the plain file layouts (MaxArray + 1) while the series fits there, so that their limits
// and sentences hold, and MaxSeriesPoints beyond.
constexpr LongInt PointLimitFor(LongInt T) {
  return T <= MaxArray + 1 ? MaxArray + 1 : MaxSeriesPoints;
}

// The room of a series of T points and of what is made from it (its residuals extended
// at either end, a gain curve): the plain layouts' room while the series fits there, twice
// the series beyond.
constexpr LongInt SeriesRoom(LongInt T) { return T <= MaxArray + 1 ? MaxArray + 1 : 2 * T; }

// Highest Fourier ordinate: a series of up to 521 points has T div 2 <= 260.
inline constexpr LongInt MaxFourier = 260;

struct Complex {
  Real Re = 0, Im = 0;
  friend bool operator==(const Complex&, const Complex&) = default;
};
struct Polar {
  Real Argu = 0, Modu = 0;
  friend bool operator==(const Polar&, const Polar&) = default;
};
struct Points {
  Real X = 0, Y = 0;
  friend bool operator==(const Points&, const Points&) = default;
};
struct RealRect {
  Real Top = 0, Left = 0, Bottom = 0, Right = 0;
  friend bool operator==(const RealRect&, const RealRect&) = default;
};
struct IntegerRect {
  LongInt VTS = 0, HRS = 0, VTF = 0, HRF = 0;
  friend bool operator==(const IntegerRect&, const IntegerRect&) = default;
};
struct CleftParams {
  LongInt LT = 0, LS = 0, US = 0, UT = 0;
  Real MA = 0, MB = 0, MC = 0, MD = 0;
  friend bool operator==(const CleftParams&, const CleftParams&) = default;
};
struct DateRecord {
  Frequency DataFrequency{};
  LongInt YearInt = 0, QuartInt = 0, MonthInt = 0;
  Real DecimalStart = 0;
  friend bool operator==(const DateRecord&, const DateRecord&) = default;
};

using Vector = BoundedArray<Real, -2, 100>;
using IVector = BoundedArray<LongInt, -10, 50>;
using LongVector = SeriesArray<Real, MaxArray + 1>;
using FourierVec = SeriesArray<Real, MaxFourier + 1>;
using Matrix = BoundedArray<BoundedArray<Real, 0, 25>, 0, 25>;
using SeasQuadratic = BoundedArray<Extended, 0, 2>;
using SeasVector = BoundedArray<Extended, 0, 36>;
using SeasMatrix = BoundedArray<BoundedArray<Extended, 0, 12>, 0, 12>;
using TriIntVec = BoundedArray<LongInt, 0, 3>;
using TriRealVec = BoundedArray<Real, 0, 3>;
using TriBooleanVec = BoundedArray<bool, 0, 3>;
using PointsVector = SeriesArray<Points, MaxArray + 1>;
using ComplexVector = BoundedArray<Complex, -20, 20>;
using PolarVector = BoundedArray<Polar, -20, 20>;
using CleftArray = BoundedArray<CleftParams, 1, 6>;

// Statistics and plot ranges of one series.
struct RBox {
  Real XMax = 0, XMin = 0, YMax = 0, YMin = 0, XMean = 0, YMean = 0, XVar = 0, YVar = 0;
  Real YUB = 0, YLB = 0, XLB = 0, XRB = 0, YRange = 0, XRange = 0;
  LongInt NoPunct = 0, Extra = 0, SegLength = 0, NumbOfSegs = 0, SegResidue = 0, DiffOrder = 0;
  char DataChar = 0;
  Frequency DataFrequency{};
  Real SlopeDegrees = 0;
  friend bool operator==(const RBox&, const RBox&) = default;
};

// A plot frame in device units.
struct IBox {
  LongInt X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, XC = 0, YC = 0, BoxWdt = 0, BoxHgt = 0;
  bool XAxis = false, YAxis = false, XScale = false, YScale = false, DoFrame = false,
       DoMarks = false;
  friend bool operator==(const IBox&, const IBox&) = default;
};

struct PolyParameters {
  Vector Alpha, Beta, Gamma, Delta;
  LongInt PolyDegree = 0, TStart = 0;
  friend bool operator==(const PolyParameters&, const PolyParameters&) = default;
};

struct FilterRecord {
  Family FilterFamily{};
  FilterKind FilterType{};
  LongInt FilterSpan = 0, FilterOrder = 0;
  Real Cutoff = 0, SmoothingParameter = 0;
  TransitionProfile Profile{}, OldProfile{};
  Real Rho = 0, Lambda = 0, Zeta = 0;
  LongInt SPlus = 0;
  Frequency Seasonality{};
  Real FilterFactor = 0;
  LongInt NPower = 0;
  Real TruncParam = 0, MB = 0, MC = 0;
  friend bool operator==(const FilterRecord&, const FilterRecord&) = default;
};

}  // namespace sa::core

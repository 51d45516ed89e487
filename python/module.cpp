// The Python module kestran's native part: the trends, seasonal filters, periodogram and gains
// on numpy arrays, the recipe runner on series in memory, and the batch, one file at a time or
// whole. Every function runs the operation the programs run, on a Workbench of its own, so that
// its numbers and its refusals are theirs; python/kestran/__init__.py gives them their Python
// shape (named results, pandas indexes, the checks of types and shapes).
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/datafile.h"
#include "core/seriesreader.h"
#include "core/text.h"
#include "core/workbench.h"
#include "freqdomain/diagnostics.h"
#include "steps/batch.h"
#include "steps/data.h"
#include "steps/freqfilter.h"
#include "steps/lowpasstrend.h"
#include "steps/model.h"
#include "steps/recipe.h"
#include "steps/recipesteps.h"
#include "steps/save.h"
#include "steps/timefilter.h"
#include "steps/trend.h"
#include "python/namespace.h"

namespace py = pybind11;

namespace sa::python {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

// A refusal of a setting or of the data: kestran.Refused, a ValueError, with the sentence.
class RefusedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A Status that tests true returns at once; a failed one becomes a RefusedError, which the module
// registers as kestran.Refused. A refusal with no text still raises, with a stock sentence, so a
// failure never passes as success.
void Check(const Status& s) {
  if (s) return;
  // A refusal of several sentences holds them one a line.
  std::string why = s.Refusal().empty() ? "the step was declined." : s.Refusal();
  std::replace(why.begin(), why.end(), '\r', '\n');
  throw RefusedError(why);
}

// A Workbench of its own for one call, in the state a recipe's run starts from.
struct Scratch {
  // ResetForRecipe runs in the body, after both members exist, so every call starts from the same
  // Workbench state.
  Scratch() : wb(host) { ResetForRecipe(wb); }
  // Declared before wb: members are built in declaration order, and wb's constructor is handed
  // host, so host must already exist.
  RecipeHost host;
  Workbench wb;
};

// Copies a numpy array into a vector of Real with the GIL held; Array's forcecast and c_style
// flags make pybind11 convert integer or strided input to contiguous doubles first. Raises
// ValueError, not Refused, for more than one dimension, no values, or any NaN or infinity.
std::vector<Real> Values(const Array& y) {
  if (y.ndim() != 1) throw py::value_error("the series must be one-dimensional");
  if (y.shape(0) == 0) throw py::value_error("the series holds no values");
  // The copy lets the later work, run with the GIL released, read the values without touching the
  // Python object.
  std::vector<Real> v(y.data(), y.data() + y.shape(0));
  for (Real x : v)
    if (!std::isfinite(x)) throw py::value_error("the series holds values that are not finite numbers");
  return v;
}

// A fresh numpy array, so the result owns its data and outlives the Scratch whose Workbench held
// the values.
py::array_t<double> ToArray(std::span<const Real> v) {
  py::array_t<double> a(static_cast<py::ssize_t>(v.size()));
  std::copy(v.begin(), v.end(), a.mutable_data());
  return a;
}

// Only the first NoPunct elements of the vector belong to the series the box describes.
py::array_t<double> ToArray(const RBox& box, const LongVector& v) { return ToArray(v.First(box.NoPunct)); }

// The frequency of data of so many periods a year (1, 4 or 12; Other for any other number):
// the one place where the module turns a number from Python into a frequency.
Frequency FrequencyOfPeriods(LongInt periods) {
  // For example 12 gives Monthly, while 0, 2 or 52 all give Other.
  switch (periods) {
    case 1: return Annual;
    case 4: return Quarterly;
    case 12: return Monthly;
    default: return Other;
  }
}

// The series as the recipe's read takes a file's: the data, their record and the frequency
// of so many periods a year (0: none).
void Load(Workbench& wb, const std::vector<Real>& y, LongInt periods) {
  // The values go in through the same read record a file's read fills, marked as read, so the
  // later steps take them as they take a file's data.
  SeriesRead read;
  read.What = SeriesRead::Outcome::Read;
  read.Values = y;
  TakeTheSlope(read, WindowedReaderRules());
  SeriesValue data{wb.DataBox, wb.DataVector};
  StoreTheRead(wb, read, data.Box, data.Vector);
  CommitReadData(wb, data);
  // Committed after the data; periods 0 arrives here as Other, the value FrequencyOfPeriods gives
  // it.
  CommitDataFrequency(wb, FrequencyOfPeriods(periods));
}

// Detrended values: the data, and residuals from a trend of nothing, ready for a seasonal or
// lowpass filter; the adjusted data are then the values less the seasonal component.
void LoadDetrended(Workbench& wb, const std::vector<Real>& y, LongInt periods) {
  Load(wb, y, periods);
  // The trend starts as a copy of the data so its box and length match, then its first NoPunct
  // values are zeroed; the residuals are the data unchanged. For y = 3, 5, 4 the trend is 0, 0, 0
  // and the residuals 3, 5, 4.
  TrendValue trend;
  trend.Trend.Box = wb.DataBox;
  trend.Trend.Vector = wb.DataVector;
  for (LongInt i = 0; i < wb.DataBox.NoPunct; ++i) trend.Trend.Vector[i] = 0;
  trend.Residuals.Box = wb.DataBox;
  trend.Residuals.Vector = wb.DataVector;
  // Committed as a polynomial trend with default parameters, then seasonal adjustment is marked as
  // chosen: the state the seasonal and lowpass calls below start from.
  CommitPolynomialTrend(wb, PolyParameters{}, trend);
  CommitSeasonalAdjustmentChosen(wb);
}

using Pair = std::pair<py::array_t<double>, py::array_t<double>>;

// Both arrays are copied out of the Workbench, each cut to its own box's NoPunct.
Pair TrendAndResiduals(const Workbench& wb) {
  return {ToArray(wb.TrendBox, wb.TrendVector), ToArray(wb.ResidueBox, wb.ResidueVec)};
}

Pair SeasonalAndAdjusted(const Workbench& wb) {
  return {ToArray(wb.SeasonBox, wb.SeasonVec), ToArray(wb.AdjustedBox, wb.AdjustedVec)};
}

// Runs the work with the GIL released, the Workbench its own.
template <class Work>
Pair Released(Scratch& s, const Work& work, Pair (*result)(const Workbench&)) {
  // Declared outside the block so the status survives the end of the release.
  Status status = Status::Ok();
  {
    // The GIL is released only inside these braces, so work must touch no Python object; callers
    // therefore copy the array and build their settings before calling.
    py::gil_scoped_release release;
    status = work(s.wb);
  }
  // Check and result run with the GIL held again, because raising RefusedError and building numpy
  // arrays need it; a refusal raises before any result is built.
  Check(status);
  return result(s.wb);
}

Pair HodrickPrescottTrend(const Array& y, Real lambda) {
  Scratch s;
  // Read before Released, while the GIL is held, since Values reads the numpy array and can raise.
  const std::vector<Real> v = Values(y);
  return Released(s, [&](Workbench& wb) {
    Load(wb, v, 0);
    return FitHodrickPrescottTrend(wb, HodrickPrescottSettings{lambda});
  }, TrendAndResiduals);
}

Pair ButterworthTrend(const Array& y, LongInt order, Real cutoff) {
  Scratch s;
  const std::vector<Real> v = Values(y);
  return Released(s, [&](Workbench& wb) {
    Load(wb, v, 0);
    return FitButterworthTrend(wb, ButterworthSettings{order, cutoff});
  }, TrendAndResiduals);
}

// Any other string raises ValueError naming it, before any data are loaded.
WeightFunction WeightsOf(const std::string& name) {
  if (name == "uniform") return WeightFunction::Uniform;
  if (name == "quadratic") return WeightFunction::Quadratic;
  if (name == "crenellated") return WeightFunction::Crenellated;
  if (name == "cosine-bell") return WeightFunction::CosineBell;
  throw py::value_error("weights must be None, 'uniform', 'quadratic', 'crenellated' or "
                        "'cosine-bell', not '" + name + "'");
}

Pair Polynomial(const Array& y, LongInt degree, const std::string& weights, Real minWeight,
                Real maxWeight, Real middle) {
  Scratch s;
  const std::vector<Real> v = Values(y);
  // Built before the release because WeightsOf can raise a Python exception.
  PolynomialSettings settings{degree, WeightsOf(weights), minWeight, maxWeight, middle};
  return Released(s, [&](Workbench& wb) {
    Load(wb, v, 0);
    // The degree's own rule, as the page states it, before the fit judges it against the data.
    if (Status c = CheckPolynomialDegree(degree); !c) return c;
    // The three bounds are checked only when the weights are not uniform. The first failing check
    // is returned, in the order minimum, maximum, middle.
    if (settings.Weights != WeightFunction::Uniform) {
      for (Status c : {CheckMinimumWeight(minWeight), CheckMaximumWeight(maxWeight),
                       CheckMiddleSegment(middle)})
        if (!c) return c;
    }
    return FitPolynomialTrend(wb, settings);
  }, TrendAndResiduals);
}

DipProfile DipOf(const std::string& name) {
  if (name == "triangle") return Triangle;
  if (name == "square") return Square;
  if (name == "bell") return Bell;
  throw py::value_error("profile must be 'triangle', 'square' or 'bell', not '" + name + "'");
}

Pair Smooth(const Array& y, Real lambda, const std::vector<std::array<Real, 3>>& breaks,
            const std::string& profile, bool proceed, LongInt frequency) {
  // Index 0 of the settings' arrays holds the overall lambda and indexes 1 to 3 the breaks, hence
  // the limit of three.
  if (breaks.size() > 3) throw py::value_error("at most three break intervals can be given");
  Scratch s;
  const std::vector<Real> v = Values(y);
  SmoothingSettings settings = UnsetSmoothing(DipOf(profile));
  settings.Lambda[0] = lambda;
  for (std::size_t j = 0; j < breaks.size(); ++j) {
    const auto J = static_cast<LongInt>(j + 1);
    // Centre and width must be whole: 12.0 survives the round trip through LongInt and passes,
    // while 12.5 comes back as 12 and raises. The break's lambda, breaks[j][2], may be any real.
    for (Real x : {breaks[j][0], breaks[j][1]})
      if (x != static_cast<Real>(static_cast<LongInt>(x)))
        throw py::value_error("the centre and the width of a break interval are whole points");
    settings.Centre[J] = static_cast<LongInt>(breaks[j][0]);
    settings.Width[J] = static_cast<LongInt>(breaks[j][1]);
    settings.Lambda[J] = breaks[j][2];
  }
  settings.ProceedWithDoubtfulValues = proceed;
  return Released(s, [&](Workbench& wb) {
    // Loaded with the given frequency, where the other trend fits load with 0.
    Load(wb, v, frequency);
    // Without proceed, when CheckSmoothing's result tests true, the loop returns on its first
    // pass, so only the first question becomes the refusal, with the hint added. With no
    // questions, or with proceed, the fit runs.
    if (!proceed && CheckSmoothing(wb, settings))
      for (const std::string& question : SmoothingQuestionsFor(wb, settings))
        return Status::Refuse(question + " (doubtful='proceed' answers Yes.)");
    return FitSmoothedTrend(wb, settings);
  }, TrendAndResiduals);
}

LowpassSettings LowpassOf(bool ideal, Real cutoff, Real lower, Real upper, LongInt power) {
  LowpassSettings settings;
  // True picks the Ideal family, false the Sigmoid; ShowFigures is cleared so nothing is drawn.
  settings.Family = ideal ? LowpassFamily::Ideal : LowpassFamily::Sigmoid;
  settings.Cutoff = cutoff;
  settings.LowerBound = lower;
  settings.UpperBound = upper;
  settings.Power = power;
  settings.ShowFigures = false;
  return settings;
}

Pair LowpassCycle(const Array& y, bool ideal, Real cutoff, Real lower, Real upper, LongInt power) {
  Scratch s;
  const std::vector<Real> v = Values(y);
  const LowpassSettings settings = LowpassOf(ideal, cutoff, lower, upper, power);
  return Released(s, [&](Workbench& wb) {
    // Loaded with a zero trend, so the residuals the filter works on are the data themselves.
    LoadDetrended(wb, v, 0);
    // Each step runs only when the one before succeeded; the first refusal is what the caller
    // sees.
    if (Status c = CheckLowpass(settings); !c) return c;
    if (Status c = LowpassPeriodogram(wb); !c) return c;
    return ApplyLowpassFilter(wb, settings);
  }, [](const Workbench& wb) -> Pair {
    return {ToArray(wb.CycleBox, wb.CycleVec), ToArray(wb.ResidueBox, wb.ResidueVec)};
  });
}

Pair Periodogram(const Array& y) {
  // Released is not used: the ordinates go to the local box and ordinates, and the frequencies
  // need the data's length afterwards.
  Scratch s;
  const std::vector<Real> v = Values(y);
  RBox box;
  LongVector ordinates;
  Status status = Status::Ok();
  {
    py::gil_scoped_release release;
    Load(s.wb, v, 0);
    status = PeriodogramOf(s.wb, s.wb.DataBox, s.wb.DataVector, box, ordinates);
  }
  Check(status);
  const LongInt T = s.wb.DataBox.NoPunct;
  std::vector<Real> frequencies(static_cast<std::size_t>(box.NoPunct));
  // Ordinate j gets frequency 2πj/T, T the number of data points; for T = 8, j = 2 gives π/2. The
  // periodogram's box gives how many ordinates there are.
  for (LongInt j = 0; j < box.NoPunct; ++j) frequencies[static_cast<std::size_t>(j)] = 2 * Pi * j / T;
  return {ToArray(frequencies), ToArray(box, ordinates)};
}

SeasonalFilterSettings SeasonalOf(const std::string& kind, LongInt seasonality, Real rho,
                                  Real lambda, Real offset, const std::vector<Real>& above,
                                  const std::vector<Real>& below, const std::string& average,
                                  LongInt span, Real mu) {
  SeasonalFilterSettings settings;
  // An unknown kind is not refused: anything other than 'smoothing', 'twopass' or 'triple' gives
  // Basic.
  settings.Kind = kind == "smoothing" ? SeasonalKind::Smoothing
                  : kind == "twopass" ? SeasonalKind::TwoPass
                  : kind == "triple"  ? SeasonalKind::Triple
                                      : SeasonalKind::Basic;
  settings.Seasonality = FrequencyOfPeriods(seasonality);
  settings.Rho = rho;
  settings.Lambda = lambda;
  settings.Zeta = offset;
  if (average != "binomial" && average != "mu")
    throw py::value_error("average must be 'binomial' or 'mu', not '" + average + "'");
  settings.Average = average == "mu" ? SmoothingAverage::Mu : SmoothingAverage::Binomial;
  settings.Span = span;
  settings.Mu = mu;
  // One offset per seasonal frequency: 12 periods give 6, 4 give 2, and 1 gives 1, because 1/2 is
  // 0 and the maximum lifts it to 1.
  const auto harmonics = static_cast<std::size_t>(std::max<LongInt>(seasonality / 2, 1));
  for (const auto* v : {&above, &below}) {
    // Only the triple kind takes offsets; for any other the loop stops before reading either list.
    if (kind != "triple") break;
    // Since harmonics is at least 1, an empty list fails this test, so size() - 1 below never
    // wraps.
    if (v->size() != 1 && v->size() != harmonics)
      throw py::value_error("give one offset for every seasonal frequency, or one for each of "
                            "the " + std::to_string(harmonics));
    auto& offsets = v == &above ? settings.OffsetsAbove : settings.OffsetsBelow;
    // Each slot takes the value at its index, or the last once the list runs out: a single 0.1
    // fills every slot with 0.1.
    for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = (*v)[std::min(i, v->size() - 1)];
  }
  return settings;
}

Pair Seasonal(const std::string& kind, const Array& y, LongInt seasonality, Real rho, Real lambda,
              Real offset, const std::vector<Real>& above, const std::vector<Real>& below,
              const std::string& average, LongInt span, Real mu, bool keepCycle) {
  Scratch s;
  const std::vector<Real> v = Values(y);
  const SeasonalFilterSettings settings =
      SeasonalOf(kind, seasonality, rho, lambda, offset, above, below, average, span, mu);
  return Released(s, [&](Workbench& wb) {
    // Checked before anything is loaded, so an unsupported seasonality is refused without touching
    // the Workbench.
    if (Status c = CheckSeasonalFilterSeasonality(FrequencyOfPeriods(seasonality)); !c) return c;
    LoadDetrended(wb, v, seasonality);
    if (Status c = DesignSeasonalFilter(wb, settings); !c) return c;
    SeasonalAdjustmentSettings adjustment;
    // keepCycle adds to the trend and leaves the cycle as it is; otherwise the adjustment keeps
    // SeasonalAdjustmentSettings' defaults.
    if (keepCycle) {
      adjustment.AddToTheTrend = true;
      adjustment.OverwriteCycle = false;
    }
    return AdjustSeasonally(wb, adjustment);
  }, SeasonalAndAdjusted);
}

TransitionProfile TransitionOf(const std::string& name) {
  if (name == "none") return NoTransition;
  if (name == "sigmoid") return Sigmoid;
  if (name == "upper-cosine") return UpperHalfCosine;
  if (name == "lower-cosine") return LowerHalfCosine;
  throw py::value_error("profile must be 'none', 'sigmoid', 'upper-cosine' or 'lower-cosine', "
                        "not '" + name + "'");
}

StopBandSettings StopBandOf(LongInt seasonality, const std::string& profile, LongInt power,
                            Real truncation, const std::vector<std::array<LongInt, 4>>& widths) {
  StopBandSettings settings;
  settings.Seasonality = FrequencyOfPeriods(seasonality);
  settings.Profile = TransitionOf(profile);
  settings.Power = power;
  settings.Truncation = truncation;
  // No widths given means the default widths; the loop below then sets none.
  settings.DefaultWidths = widths.empty();
  const std::size_t harmonics = seasonality == 12 ? 6 : seasonality == 4 ? 2 : 1;
  if (!widths.empty() && widths.size() != 1 && widths.size() != harmonics)
    throw py::value_error("give one group of four widths for every seasonal frequency, or one "
                          "for each of the " + std::to_string(harmonics));
  // One group fills every slot; with one group per frequency, slots past the last group reuse it.
  // Each group is stored reversed: Python's (a, b, c, d) becomes BandWidths{d, c, b, a}.
  for (std::size_t J = 0; J < settings.Widths.size() && !widths.empty(); ++J) {
    const auto& w = widths[std::min(J, widths.size() - 1)];
    settings.Widths[J] = BandWidths{w[3], w[2], w[1], w[0]};
  }
  settings.ShowFigures = false;
  return settings;
}

Pair StopBand(const Array& y, LongInt seasonality, const std::string& profile, LongInt power,
              Real truncation, const std::vector<std::array<LongInt, 4>>& widths) {
  Scratch s;
  const std::vector<Real> v = Values(y);
  const StopBandSettings settings = StopBandOf(seasonality, profile, power, truncation, widths);
  return Released(s, [&](Workbench& wb) {
    if (Status c = CheckStopBandSeasonality(FrequencyOfPeriods(seasonality)); !c) return c;
    LoadDetrended(wb, v, seasonality);
    return ApplyStopBandFilter(wb, settings);
  }, SeasonalAndAdjusted);
}

// ---- Gains on a grid of points + 1 frequencies from 0 to pi.

void Grid(Workbench& wb, LongInt points) {
  // points outside 2 to MaxArray + 1 raise ValueError before any work; within it the frame runs
  // from X1 0 to X2 points - 1, so 201 gives 0 to 200.
  if (points < 2 || points > MaxArray + 1)
    throw py::value_error("points must lie from 2 to " + std::to_string(MaxArray + 1));
  // The grid of a gain curve is the width of the plot frame.
  wb.ScreenBox.BoxWdt = points - 1;
  wb.ScreenBox.X1 = 0;
  wb.ScreenBox.X2 = points - 1;
}

Pair Curve(const RBox& box, const LongVector& gain) {
  std::vector<Real> omega(static_cast<std::size_t>(box.NoPunct + 1));
  // The grid of FillGainGrid, by repeated addition.
  const Real inc = Pi / box.NoPunct;
  Real w = 0;
  for (auto& x : omega) {
    x = w;
    w = w + inc;
  }
  // The gain is cut to the same NoPunct + 1 values as the frequencies.
  return {ToArray(omega), ToArray(gain.First(box.NoPunct + 1))};
}

Pair TrendGain(const std::string& kind, Real lambda, LongInt order, Real cutoff, LongInt points) {
  // No series is loaded here; only the grid and the settings go in, and the GIL stays held.
  Scratch s;
  Grid(s.wb, points);
  Graph graph{};
  // Any kind other than 'butterworth' is taken as Hodrick-Prescott.
  const FilterRecord spec =
      kind == "butterworth"
          ? TrendFilterRecord(s.wb.FilterSpec, ButterworthSettings{order, cutoff})
          : TrendFilterRecord(s.wb.FilterSpec, HodrickPrescottSettings{lambda});
  Check(kind == "butterworth" ? CheckButterworth(s.wb, ButterworthSettings{order, cutoff})
                              : CheckHodrickPrescott(s.wb, HodrickPrescottSettings{lambda}));
  Check(TrendFilterGainCurves(s.wb, spec, graph));
  // Read from the plot box and vector that TrendFilterGainCurves fills.
  return Curve(s.wb.PlotBox, s.wb.PlotVector);
}

Pair SeasonalGain(const std::string& kind, LongInt seasonality, Real rho, Real lambda,
                  Real offset, const std::vector<Real>& above, const std::vector<Real>& below,
                  const std::string& average, LongInt span, Real mu, LongInt points) {
  Scratch s;
  Grid(s.wb, points);
  const SeasonalFilterSettings settings =
      SeasonalOf(kind, seasonality, rho, lambda, offset, above, below, average, span, mu);
  Check(CheckSeasonalFilterSeasonality(FrequencyOfPeriods(seasonality)));
  // A zero series two seasons long, 24 points for 12, gives DesignSeasonalFilter data to work on;
  // only the gain it leaves in SpectraBox is returned. The seasonality is checked first, so the
  // length is never built from a refused value.
  LoadDetrended(s.wb, std::vector<Real>(static_cast<std::size_t>(2 * seasonality), 0.0),
                seasonality);
  Check(DesignSeasonalFilter(s.wb, settings));
  return Curve(s.wb.SpectraBox, s.wb.SpectraVec);
}

Pair StopBandGain(LongInt seasonality, const std::string& profile, LongInt power, Real truncation,
                  const std::vector<std::array<LongInt, 4>>& widths, LongInt points) {
  Scratch s;
  Grid(s.wb, points);
  StopBandSettings settings = StopBandOf(seasonality, profile, power, truncation, widths);
  // With Adjust cleared the filter runs on a Workbench with no series loaded, and only its gain in
  // SpectraBox is returned.
  settings.Adjust = false;
  Check(ApplyStopBandFilter(s.wb, settings));
  return Curve(s.wb.SpectraBox, s.wb.SpectraVec);
}

Pair LowpassGain(bool ideal, Real cutoff, Real lower, Real upper, LongInt power, LongInt points) {
  Scratch s;
  Grid(s.wb, points);
  Check(ShowLowpassResponse(s.wb, LowpassOf(ideal, cutoff, lower, upper, power)));
  return Curve(s.wb.SpectraBox, s.wb.SpectraVec);
}

// ---- Diagnostics of residual seasonality, on the first differences of a series: the counts,
// each test's statistic and p-value, the spectral peak ratios and the verdict.

py::tuple Diagnose(const Array& y, LongInt seasonality, LongInt firstPeriod) {
  const std::vector<Real> v = Values(y);
  SeasonalityDiagnostics d;
  Status status = Status::Ok();
  {
    py::gil_scoped_release release;
    // Fourier plans are made afresh for each call, inside the released block.
    FourierPlans plans;
    status = DiagnoseSeasonality(v, seasonality, firstPeriod, plans, d);
  }
  Check(status);
  auto test = [](const TestOutcome& t) { return py::make_tuple(t.Statistic, t.PValue); };
  // Seasonality / 2 peak ratios are read, using the Seasonality the diagnostics report, not the
  // argument: 12 gives 6 ratios.
  const auto harmonics = static_cast<std::size_t>(d.Seasonality / 2);
  return py::make_tuple(d.Seasonality, d.Differences, d.CompleteYears, test(d.QS), test(d.F),
                        test(d.KruskalWallis), test(d.Friedman),
                        ToArray(std::span<const Real>(d.PeakRatio.data(), harmonics)),
                        std::string(VerdictText(d.Verdict)));
}

// ---- Recipes

struct Kept {
  std::string Word;
  py::array_t<double> Values;
  LongInt Frequency, Year, Period;  // the first period of dated data (Frequency 0: undated)
};

// A recipe checked once, run on many series.
class ParsedRecipe {
 public:
  // Parsed once; a refusal raises from the constructor, so no ParsedRecipe holds a recipe that
  // failed to parse.
  explicit ParsedRecipe(const std::string& text) { Check(ParseRecipe(text, recipe_)); }
  const Recipe& recipe() const { return recipe_; }

  // Runs the recipe on a file (values None) or on the values with their frequency and first
  // period; the saves are kept, not written, and no figure is drawn.
  std::pair<std::vector<Kept>, LongInt> Run(const std::string& file, const py::object& values,
                                            LongInt frequency, LongInt year, LongInt period,
                                            const std::string& stem) const {
    SeriesRead read;
    // Filled with the GIL held, since it casts values from a Python object; with values None it
    // stays unset and the recipe reads file.
    bool given = !values.is_none();
    if (given) {
      read.What = SeriesRead::Outcome::Read;
      read.Values = Values(values.cast<Array>());
      // Frequency 0 means undated and leaves the default Frequency.
      read.Frequency = frequency == 0 ? Frequency{} : FrequencyOfPeriods(frequency);
      read.StartYear = year;
      read.StartPeriod = period;
      TakeTheSlope(read, WindowedReaderRules());
    }
    std::vector<RecipeOutputs::KeptSeries> kept;
    LongInt points = 0;
    Status status = Status::Ok();
    {
      py::gil_scoped_release release;
      // A fresh host and Workbench for each run, so Run stays const and one parsed recipe serves
      // many series.
      RecipeHost host;
      Workbench wb(host);
      ResetForRecipe(wb);
      RecipeOutputs outputs{"", stem, {}};
      outputs.Given = given ? &read : nullptr;
      // The saves go into kept rather than to disk.
      outputs.Kept = &kept;
      status = RunRecipe(wb, host, recipe_, file, outputs, points);
    }
    Check(status);
    std::vector<Kept> out;
    for (const auto& k : kept) {
      // Undated series report Frequency 0, dated ones their Code. Period is the start month for
      // monthly data, the start quarter for quarterly, else 0: a monthly series starting in its
      // third month gives 3.
      const Frequency f = k.Start.DataFrequency;
      out.push_back(Kept{k.Word, ToArray(k.Values), f == Frequency{} ? 0 : Code(f), k.Start.YearInt,
                         f == Monthly ? k.Start.MonthInt : f == Quarterly ? k.Start.QuartInt : 0});
    }
    return {std::move(out), points};
  }

 private:
  Recipe recipe_;
};

// ---- Batches

struct BatchRun {
  int Status;
  std::string Out, Err;
};

BatchRun Batch(const std::string& recipeFile, const std::string& outFolder,
               const std::vector<std::string>& files, unsigned jobs) {
  // The batch writes into these streams, and their text is returned instead of printed.
  std::ostringstream out, err;
  BatchRequest request;
  request.RecipeFile = recipeFile;
  request.OutFolder = outFolder;
  request.Jobs = jobs;
  request.Files = files;
  int status = 0;
  {
    py::gil_scoped_release release;
    status = RunBatch(request, out, err, false, FigurePainter{});
  }
  return {status, out.str(), err.str()};
}

std::pair<int, std::string> Prepare(const std::string& recipeFile, const std::string& outFolder) {
  std::ostringstream err;
  Recipe recipe;
  // Released to the end of the function: the return value holds only C++ values, which pybind11
  // converts after the GIL is taken back.
  py::gil_scoped_release release;
  const int status = PrepareBatchFolder(recipeFile, outFolder, recipe, err);
  return {status, err.str()};
}

// The files, whether each came from a folder, and the results of those decided already (text,
// empty for a file to run).
py::tuple List(const std::string& outFolder, const std::vector<std::string>& files) {
  std::ostringstream err;
  BatchRequest request;
  request.OutFolder = outFolder;
  request.Files = files;
  const BatchFiles listed = ListBatchFiles(request, err);
  std::vector<std::string> decided;
  // Copied into a std::vector<bool> so pybind11 hands it to Python as a list of bools.
  std::vector<bool> fromFolder(listed.FromFolder.begin(), listed.FromFolder.end());
  for (std::size_t i = 0; i < listed.Files.size(); ++i)
    decided.push_back(listed.Decided[i] ? BatchResultText(listed.Results[i]) : std::string());
  return py::make_tuple(listed.Files, fromFolder, decided, err.str());
}

BatchFileResult FromText(const py::bytes& text) {
  BatchFileResult r;
  // Text it cannot decode raises ValueError.
  if (!BatchResultFromText(std::string(text), r))
    throw py::value_error("not the result of a file of a batch");
  return r;
}

// Runs file (a name the worker can open) and gives its result under named, the name the batch
// was given.
py::bytes RunFile(const ParsedRecipe& recipe, const std::string& outFolder,
                  const std::string& file, const std::string& named, bool fromFolder,
                  std::size_t index) {
  std::string text;
  {
    py::gil_scoped_release release;
    // A runner for this one file only, waited on before its result becomes text, so its files are
    // finished when the call returns.
    BatchFileRunner runner(recipe.recipe(), outFolder, {});
    BatchFileResult result = runner.Run(file, named, fromFolder, index);
    runner.WaitForItsFiles();
    text = BatchResultText(result);
  }
  return py::bytes(text);
}

// A worker's runner of many files of one batch (kestran.dask keeps one a worker thread).
py::bytes RunnerRun(BatchFileRunner& runner, const std::string& file, const std::string& named,
                    bool fromFolder, std::size_t index) {
  std::string text;
  {
    py::gil_scoped_release release;
    // Unlike run_file, the runner is not waited on here; the caller calls its wait method when
    // done with it.
    BatchFileResult result = runner.Run(file, named, fromFolder, index);
    text = BatchResultText(result);
  }
  return py::bytes(text);
}

// The end of a batch: its summary and report, written from every file's result, and the
// folder committed. Gives the exit status and what was said of the end.
std::pair<int, std::string> Finish(const std::string& recipeText, const std::string& recipeName,
                                   const std::string& outFolder,
                                   const std::vector<py::bytes>& texts) {
  // The recipe is parsed and every result decoded with the GIL held, since both can raise and the
  // results are read from Python bytes.
  Recipe recipe;
  Check(ParseRecipe(recipeText, recipe));
  std::vector<BatchFileResult> results;
  for (const py::bytes& t : texts) results.push_back(FromText(t));
  std::ostringstream err;
  py::gil_scoped_release release;
  const int status = FinishBatch(recipe, recipeName, outFolder, results, err);
  return {status, err.str()};
}

// The time of n calls of the trend routines alone on a Workbench made for each, in seconds:
// what the benchmark of the module's call overhead compares with.
double TimeNative(const std::string& kind, const Array& y, long n) {
  const std::vector<Real> v = Values(y);
  py::gil_scoped_release release;
  const auto begin = std::chrono::steady_clock::now();
  // Each pass makes its own Scratch and loads the series, so the time includes setup and load, not
  // only the fit. Butterworth runs with order 2 and cutoff 30, any other kind Hodrick-Prescott
  // with lambda 1600.
  for (long i = 0; i < n; ++i) {
    Scratch s;
    Load(s.wb, v, 0);
    Status st = kind == "butterworth" ? FitButterworthTrend(s.wb, ButterworthSettings{2, 30})
                                      : FitHodrickPrescottTrend(s.wb, HodrickPrescottSettings{1600});
    // A failed fit returns -1 at once, a value no elapsed time takes.
    if (!st) return -1;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace sa::python

PYBIND11_MODULE(_kestran, m) {
  using namespace sa::python;
  m.doc() = "The native part of kestran: see the kestran package.";
  // Refused subclasses ValueError, so Python code catching ValueError also catches refusals.
  py::register_exception<RefusedError>(m, "Refused", PyExc_ValueError);
  m.def("hodrick_prescott", &HodrickPrescottTrend);
  m.def("butterworth", &ButterworthTrend);
  m.def("polynomial", &Polynomial);
  m.def("smooth", &Smooth);
  m.def("lowpass", &LowpassCycle);
  m.def("periodogram", &Periodogram);
  m.def("diagnostics", &Diagnose);
  m.def("seasonal", &Seasonal);
  m.def("stopband", &StopBand);
  m.def("trend_gain", &TrendGain);
  m.def("seasonal_gain", &SeasonalGain);
  m.def("stopband_gain", &StopBandGain);
  m.def("lowpass_gain", &LowpassGain);
  py::class_<Kept>(m, "Kept")
      .def_readonly("word", &Kept::Word)
      .def_readonly("values", &Kept::Values)
      .def_readonly("frequency", &Kept::Frequency)
      .def_readonly("year", &Kept::Year)
      .def_readonly("period", &Kept::Period);
  py::class_<ParsedRecipe>(m, "ParsedRecipe")
      .def(py::init<const std::string&>())
      .def("run", &ParsedRecipe::Run);
  py::class_<BatchRun>(m, "BatchRun")
      .def_readonly("status", &BatchRun::Status)
      .def_readonly("out", &BatchRun::Out)
      .def_readonly("err", &BatchRun::Err);
  m.def("batch", &Batch);
  m.def("prepare", &Prepare);
  m.def("list_files", &List);
  m.def("run_file", &RunFile);
  m.def("line", [](const py::bytes& t) { return BatchLine(FromText(t)); });
  m.def("result_fields", [](const py::bytes& t) {
    const BatchFileResult r = FromText(t);
    return py::make_tuple(r.File, r.Ok, r.Skipped, r.Points, r.Sentence);
  });
  m.def("finish", &Finish);
  py::class_<BatchFileRunner>(m, "FileRunner")
      .def(py::init([](const ParsedRecipe& recipe, const std::string& outFolder) {
        // A FileRunner is made from a ParsedRecipe's recipe, with a default FigurePainter.
        return std::make_unique<BatchFileRunner>(recipe.recipe(), outFolder, FigurePainter{});
      }))
      .def("run", &RunnerRun)
      .def("wait", &BatchFileRunner::WaitForItsFiles, py::call_guard<py::gil_scoped_release>());
  m.def("needs_painter", &RecipeNeedsPainter);
  m.def("time_native", &TimeNative);
}

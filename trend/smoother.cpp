/*
 * Computes a smoothed trend whose smoothing parameter varies along the series. The regular
 * parameter sits in index 0 of the three-slot vectors, and up to three intervals in slots 1 to 3
 * dip to a break value by a bell, square or triangle profile. The Check functions and
 * SmoothingQuestions validate the intervals and parameters and collect refusals or questions.
 * MakeSmoothVector takes second differences of the data (QPrimeY), and AdaptiveSmoothing solves
 * the five-band system in place with diagonal 1/λ_t + 6. FormQY then maps the solution back to a
 * residual. The trend is data minus residual, and all outputs are committed only when every value
 * is finite.
 */
#include "trend/smoother.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "core/finite.h"
#include "core/text.h"
#include "trend/wiener.h"
#include "trend/namespace.h"

namespace sa::trend {

namespace {

// Both sentinels are negative, so the >= 0 tests in IntervalSet and CheckForFiltering read these
// slots as unset.
constexpr Real UnsetLambda = -10.0;
constexpr LongInt UnsetPoint = -10;
// A break value of 0 would be inverted on the diagonal; this stands in for it.
constexpr Real SmallestBreak = 0.001;

// Slot 0 is empty because slots 1 to 3 name the intervals; the trailing spaces let the words join
// the message text.
const char* const Ordinal[4] = {"", "first ", "second ", "third "};

// A width of 0 still counts as set, since only negative sentinels mark a slot as empty.
bool IntervalSet(const TriIntVec& SBandCentre, const TriIntVec& SBandWidth, LongInt k) {
  return SBandCentre[k] >= 0 && SBandWidth[k] >= 0;
}

// The smoothing parameter at position t of interval k by the profile; Previous is the value
// at the position before (the triangle steps from it).
Real ProfileLambda(DipProfile SProfile, LongInt t, LongInt Trip, LongInt Centre, LongInt Width,
                   Real Regular, Real Break, Real Previous) {
  // Bell example: at t = Trip the cosine term is 0 and the value is Regular. At t = Centre, t −
  // Trip = Width is half the span, cos(π) − 1 = −2, and the value is Regular − Amplitude = Break.
  const Real Amplitude = Regular - Break;
  switch (SProfile) {
    case Bell: {
      const LongInt Span = 2 * Width;
      // An interval of one point has no slope: it takes the break value.
      if (Span == 0) return Break;
      return Regular + 0.5 * Amplitude * (std::cos(2 * Pi * (t - Trip) / Span) - 1);
    }
    case Square:
      return Break;
    case Triangle: {
      // Triangle example: Regular 100, Break 10, Width 1 give Increment 45. The three points,
      // starting from Previous = Regular, take 55, 10 and 55.
      const Real Increment = Amplitude / (Width + 1);
      return t <= Centre ? Previous - Increment : Previous + Increment;
    }
    default:
      // An unknown profile keeps the previous value, so the caller's starting value of Regular
      // stays in place.
      return Previous;
  }
}

// What the smoother cannot work with: refused before anything is changed.
Status CheckSmoothing(LongInt T, Real Regular) {
  // The message quotes the limit that PointLimitFor gives for this T.
  if (T < MinTrendPoints || T > MaxSeriesPoints)
    return Status::Refuse("Variable smoothing needs a series of at least 3 and at most " +
                          IntegerToString(PointLimitFor(T)) + " points; this one has " +
                          IntegerToString(T) + ".");
  // Written as a negation, this also refuses a NaN parameter.
  if (!(Regular > 0))
    return Status::Refuse("The regular smoothing parameter must be greater than zero.");
  return Status::Ok();
}

}  // namespace

// Both ends are inclusive.
bool InIntegerRange(LongInt X, LongInt A, LongInt B) { return A <= X && X <= B; }

// All four slots, the regular parameter included, get the unset sentinels. The bound vectors are
// not read.
void FillTheVariCells(TriIntVec& SBandCentre, TriIntVec& SBandWidth,
                      [[maybe_unused]] const TriIntVec& LowerBound,
                      [[maybe_unused]] const TriIntVec& UpperBound, TriRealVec& SmoothLambda) {
  for (LongInt k = 0; k <= 3; ++k) {
    SBandCentre[k] = UnsetPoint;
    SBandWidth[k] = UnsetPoint;
    SmoothLambda[k] = UnsetLambda;
  }
}

namespace {

// The refusals of one check, shown together, one sentence a line.
Status Refusals(const std::vector<std::string>& sentences) {
  if (sentences.empty()) return Status::Ok();
  std::string text = sentences.front();
  // Sentences are joined by carriage returns so that each shows on its own line.
  for (std::size_t i = 1; i < sentences.size(); ++i) text += "\r" + sentences[i];
  return Status::Refuse(text);
}

}  // namespace

Status CheckForViewing(const RBox& DataBox, const TriIntVec& SBandCentre,
                       const TriIntVec& SBandWidth) {
  static const char* const WidthMessage[4] = {
      "", "The width of the first band is excessive. It exceeds half the span of the data.",
      "The width of the second band is excessive. It exceeds half the span of the data.",
      "The width of the third band is excessive. It exceeds half the span of the data."};
  static const char* const CentreMessage[4] = {
      "", "The centre of the first band is beyond the limit of the data.",
      "The centre of the second band is beyond the limit of the data.",
      "The centre of the third band is beyond the limit of the data."};
  const LongInt T = DataBox.NoPunct;
  // Integer division: with T = 100 a width above 25 is refused, because the interval's two halves
  // would then cover more than half the data.
  const LongInt BandLimit = T / 4;
  std::vector<std::string> refusals;
  for (LongInt k = 1; k <= 3; ++k) {
    // Only positive widths and centres are checked, so unset sentinels never raise a refusal.
    if (SBandWidth[k] > 0 && SBandWidth[k] > BandLimit) refusals.push_back(WidthMessage[k]);
    if (SBandCentre[k] > 0 && SBandCentre[k] > T) refusals.push_back(CentreMessage[k]);
  }
  return Refusals(refusals);
}

Status CheckForOverlap(const RBox& DataBox, const TriIntVec& SBandCentre,
                       const TriIntVec& SBandWidth) {
  const LongInt T = DataBox.NoPunct;
  TriIntVec Lower, Upper;
  std::vector<std::string> refusals;
  for (LongInt k = 1; k <= 3; ++k) {
    if (!IntervalSet(SBandCentre, SBandWidth, k)) continue;
    // Bounds are stored only for set intervals; the overlap loop reads them only for set ones.
    Lower[k] = SBandCentre[k] - SBandWidth[k];
    Upper[k] = SBandCentre[k] + SBandWidth[k];
    if (!InIntegerRange(Lower[k], 0, T))
      refusals.push_back(std::string("The lower bound of the ") + Ordinal[k] +
                         "interval falls beyond the limits of the data");
    if (!InIntegerRange(Upper[k], 0, T))
      refusals.push_back(std::string("The upper bound of the ") + Ordinal[k] +
                         "interval falls beyond the limits of the data");
  }
  for (LongInt i = 1; i <= 3; ++i) {
    for (LongInt j = 1; j <= 3; ++j) {
      if (i == j || !IntervalSet(SBandCentre, SBandWidth, i) ||
          !IntervalSet(SBandCentre, SBandWidth, j))
        continue;
      // Each ordered pair is tested, so interval i overlaps j when it starts no later than j and
      // reaches past j's lower bound. Centres 20 and 30 with widths 5 touch at 25 and pass, while
      // widths 6 give 26 > 24 and are refused.
      if (SBandCentre[i] <= SBandCentre[j] && Upper[i] > Lower[j])
        refusals.push_back(std::string(" The ") + Ordinal[i] + "band overlaps with the " +
                           Ordinal[j] + "band");
    }
  }
  return Refusals(refusals);
}

Status CheckForFiltering(DipProfile SProfile, const TriIntVec& SBandCentre,
                         const TriIntVec& SBandWidth, const TriRealVec& SmoothLambda,
                         TriBooleanVec& FilterBand) {
  std::vector<std::string> refusals;
  // FilterBand is written even when a refusal follows.
  FilterBand[0] = SmoothLambda[0] >= 0;
  if (!FilterBand[0])
    refusals.push_back("You must select a value for the regular smoothing parameter.");
  for (LongInt k = 1; k <= 3; ++k)
    FilterBand[k] = SBandCentre[k] >= 0 && SBandWidth[k] >= 0 && SmoothLambda[k] >= 0;
  if (SProfile != Triangle && SProfile != Square && SProfile != Bell)
    refusals.push_back("You must select a Smoothing Profile");
  return Refusals(refusals);
}

// Returns questions for the caller to put to the user; they do not block the smoothing. A break of
// 15 or more asks once per filtered interval. The regular parameter is compared with a threshold
// only for quarterly, monthly or annual data.
std::vector<std::string> SmoothingQuestions(Frequency DataFrequency, const TriRealVec& SmoothLambda,
                                            const TriBooleanVec& FilterBand) {
  static const char* const BreakName[4] = {"", "the first smoothing break?",
                                           "the second smoothing break?",
                                           "the third smoothing break?"};
  std::vector<std::string> questions;
  for (LongInt k = 1; k <= 3; ++k) {
    if (FilterBand[k] && SmoothLambda[k] >= 15)
      questions.push_back(std::string("The smoothing parameter should be a minimal value. ") +
                          "Zero is allowable. Do you wish to  proceed with " + BreakName[k]);
  }
  if (FilterBand[0]) {
    Real threshold = -1;
    std::string question;
    switch (DataFrequency) {
      case Quarterly:
        threshold = 14400;
        question = std::string("For Quarterly data, the regular smoothing parameter should be no "
                               "less than 14400. ") +
                   "Do you wish to proceed?";
        break;
      case Monthly:
        threshold = 1600;
        question = std::string("For Monthly data, the regular smoothing parameter should be no "
                               "less than 1600. ") +
                   "Do you wish to  proceed?";
        break;
      case Annual:
        threshold = 100;
        question = std::string("For Annual data, the regular smoothing parameter should be no "
                               "less than 100.") +
                   "Do you wish to  proceed?";
        break;
      default:
        break;
    }
    if (threshold > 0 && SmoothLambda[0] < threshold) questions.push_back(question);
  }
  return questions;
}

// ResidueVec holds the differenced data on entry and the solution on return. Bands start at the
// regular value on rows 0 to T − 3, and each filtered interval rewrites its rows, so a later
// interval overrides an earlier one where they meet.
Status AdaptiveSmoothing(const TriIntVec& SBandCentre, const TriIntVec& SBandWidth,
                         DipProfile SProfile, TriRealVec& SmoothLambda,
                         const TriBooleanVec& FilterBand, const RBox& DataBox,
                         LongVector& ResidueVec) {
  const LongInt T = DataBox.NoPunct;
  const Real Regular = SmoothLambda[0];
  if (Status s = CheckSmoothing(T, Regular); !s) return s;
  if (Status s = CheckHeld(T, ResidueVec.Size()); !s) return s;

  LongVector D(T), S(T), Q(T);
  ResidueVec.Reserve(T);
  for (LongInt t = 0; t <= T - 3; ++t) {
    D[t] = 1 / Regular + 6;
    S[t] = -4;
    Q[t] = 1;
  }
  for (LongInt k = 1; k <= 3; ++k) {
    if (!FilterBand[k]) continue;
    // A zero break is replaced in the caller's vector too, so it stays replaced after the call.
    if (SmoothLambda[k] == 0) SmoothLambda[k] = SmallestBreak;
    const LongInt Centre = SBandCentre[k], Width = SBandWidth[k];
    if (Centre <= 0) continue;  // an interval centred on 0 passes the checks but is not applied
    const LongInt Trip = Centre - Width, Trap = Centre + Width;
    Real lambda = Regular;
    // lambda restarts at Regular for every interval because the triangle profile steps from the
    // previous value. Points outside rows 0 to T − 3 still advance that step but write nothing.
    for (LongInt t = Trip; t <= Trap; ++t) {
      lambda = ProfileLambda(SProfile, t, Trip, Centre, Width, Regular, SmoothLambda[k], lambda);
      if (InIntegerRange(t, 0, T - 3)) D[t] = 1 / lambda + 6;
    }
  }
  // Rows 0 to T − 3 make T − 2 unknowns, the length of the differenced series.
  VariQinDiag(T - 3, D, S, Q, ResidueVec);
  return Status::Ok();
}

Status MakeSmoothVector(DipProfile SProfile, const TriBooleanVec& FilterBand,
                        TriRealVec& SmoothLambda, const TriIntVec& SBandWidth,
                        const TriIntVec& SBandCentre, const RBox& DataBox, RBox& TrendBox,
                        RBox& ResidueBox, const LongVector& DataVector, LongVector& TrendVector,
                        LongVector& ResidueVec) {
  const LongInt T = DataBox.NoPunct;
  if (Status s = CheckSmoothing(T, SmoothLambda[0]); !s) return s;
  if (Status s = CheckHeld(T, DataVector.Size()); !s) return s;
  // The work copy lets DataVector stay as it was, whatever happens later.
  LongVector work = DataVector;
  QPrimeY(work, T);
  if (Status s = AdaptiveSmoothing(SBandCentre, SBandWidth, SProfile, SmoothLambda,
                                   FilterBand, DataBox, work);
      !s)
    return s;
  FormQY(work, T);
  // Formed on copies and handed over only when finite: huge data can overflow the solution.
  LongVector trend = TrendVector;
  trend.Reserve(T);
  // The data minus the residual gives the trend.
  for (LongInt t = 0; t < T; ++t) trend[t] = DataVector[t] - work[t];
  RBox residueBox = DataBox;
  // The residue box starts as a copy of the data box, and MakeDataBox sets its range from the
  // residual.
  MakeDataBox(residueBox, work);
  if (!FiniteSeries(residueBox, work) || !FiniteValues(trend, T))
    return NotFinite("smoothed trend");
  ResidueVec = work;
  TrendVector = trend;
  // Copying first keeps the source intact if TrendBox and DataBox are the same object.
  const RBox data = DataBox;  // the boxes may be one and the same object
  TrendBox = data;
  ResidueBox = residueBox;
  return Status::Ok();
}

}  // namespace sa::trend

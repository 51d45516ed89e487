/*
 * Builds figure captions by joining fixed phrases with the point count of a box, a frequency word
 * and figures taken from a filter record; nothing is stored between calls, so each function
 * depends only on its arguments. The helpers in the unnamed namespace supply the pieces shared by
 * several captions: the point count, the capitalised season word, the ending for the transition
 * profile and the rounded smoothing parameter. CaptionBreak then tells the caller where to split a
 * long caption into two lines.
 */
#include "core/legends.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/text.h"

namespace sa::core {

namespace {

// The point count every caption shows is NoPunct written as a whole number.
std::string N(const RBox& box) { return IntegerToString(box.NoPunct); }

// Unlike SeasonWord this one is capitalised, and it is empty for other frequencies, so
// SeasFreqFiltGain then reads "of a frequency-domain ..." with no word and no doubled blank.
std::string CapitalSeasonWord(Frequency seasonality) {
  switch (seasonality) {
    case Monthly:
      return "Monthly ";
    case Quarterly:
      return "Quarterly ";
    case Annual:
      return "Annual ";
    default:
      return "";
  }
}

// Each phrase ends the caption with its own full stop; an unlisted profile leaves just the stop.
std::string ProfilePhrase(TransitionProfile profile) {
  switch (profile) {
    case NoTransition:
      return " without transition bands.";
    case Sigmoid:
      return " with composite cosine transition bands.";
    case UpperHalfCosine:
      return " with upper-half cosine transition bands.";
    case LowerHalfCosine:
      return " with lower-half cosine transition bands.";
    default:
      return ".";
  }
}

// Lambda rounded to a whole number. One too large for a long integer is written from its
// rounded value directly rather than converted.
std::string RoundedLambda(const FilterRecord& filter) {
  // The value is rounded before the size test, so for example 1600.4 gives "1600" and the integer
  // path never sees a fraction.
  const Real lambda = RoundHalfEven(filter.SmoothingParameter);
  // Below 1e18 in size the rounded value fits a long integer, which prints without any decimal
  // point; anything larger takes the fixed-point path with no decimals.
  if (std::fabs(lambda) < 1e18) return IntegerToString(RoundToLong(lambda));
  return FormatFixed(lambda, 0, 0);
}

}  // namespace

// The blanks on both sides let callers write count + word + "observations" directly: 120 monthly
// points read "120 monthly observations", and any other frequency falls back to one blank, giving
// "120 observations".
std::string ObservationWord(Frequency frequency) {
  switch (frequency) {
    case Monthly:
      return " monthly ";
    case Quarterly:
      return " quarterly ";
    case Annual:
      return " annual ";
    default:
      return " ";
  }
}

// There is no leading blank here because callers place it after "a " or "for ", which already end
// in one.
std::string SeasonWord(Frequency seasonality) {
  switch (seasonality) {
    case Monthly:
      return "monthly ";
    case Quarterly:
      return "quarterly ";
    case Annual:
      return "annual ";
    default:
      return "";
  }
}

// Non-finite cut-offs are passed to TalyToString and are not formatted here.
std::string CutoffToString(Real Cutoff) {
  if (!std::isfinite(Cutoff)) return TalyToString(Cutoff);
  char buffer[64];
  // General format with precision 15 drops trailing zeros: 30 gives "30", 22.5 gives "22.5" and
  // 1/3 gives "0.333333333333333". 64 characters hold any such result, exponent included.
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, Cutoff, std::chars_format::general, 15);
  // to_chars writes no terminating null, so the string runs only up to result.ptr.
  return std::string(buffer, result.ptr);
}

std::string DataLegend(const RBox& DataBox, const std::string& DataName) {
  return "The plot of " + N(DataBox) + " points of " + DataName;
}

std::string DeseasonalisedOverlay(const RBox& DataBox, const std::string& DataName) {
  return "The plot of " + N(DataBox) + ObservationWord(DataBox.DataFrequency) + "observations on " +
         DataName + " with a superimposed seasonally-adjusted sequence.";
}

std::string SmoothCycleOverlay(const RBox& DataBox, const std::string& DataName) {
  return "The plot of " + N(DataBox) + ObservationWord(DataBox.DataFrequency) + "observations on " +
         DataName + " with a superimposed smoothed cycle.";
}

std::string SeasonallyAdjustedData(const RBox& DataBox, const std::string& DataName) {
  return "The plot of a seasonally adjusted sequence of " + N(DataBox) +
         ObservationWord(DataBox.DataFrequency) + "observations on " + DataName;
}

std::string SeasonalComponent(const RBox& DataBox, const std::string& DataName) {
  return "The seasonal component extracted from " + N(DataBox) + " points of " + DataName;
}

std::string TrendCycleResidue(const RBox& DataBox, const std::string& DataName) {
  return "The residual sequence after the trend-cycle has been extracted from " + N(DataBox) +
         " points of " + DataName;
}

std::string AdjustedTrendResiduals() {
  return "The sequence of seasonally-adjusted trend rediduals, which is the data "
         "sequence minus the trend-cycle function and minus the seasonal component";
}

std::string TrendCycleInThree() {
  return "The trend cycle trajectory representing a component of a threefold decomposition of "
         "the seasonal data";
}

std::string ResidualsInThree() {
  return "The residual sequence representing a component of a threefold decomposition of the "
         "seasonal data";
}

std::string PolynomialWeights() {
  return "The profile of the weights applied to the data points in the polynomial regression";
}

std::string PolynomialTrend(const PolyParameters& PolyParas, const RBox& DataBox,
                            const std::string& DataName) {
  return "A polynomial of degree " + IntegerToString(PolyParas.PolyDegree) +
         " interpolated through " + N(DataBox) + " points of " + DataName;
}

std::string PolynomialResiduals(const PolyParameters& PolyParas, const RBox& DataBox,
                                const std::string& DataName) {
  return "The residual sequence from fitting a polynomial of degree " +
         IntegerToString(PolyParas.PolyDegree) + " to " + N(DataBox) + " points of " + DataName;
}

std::string IdealLowpassCycle(const FilterRecord& FilterSpec) {
  return "A low-frequency cyclical component extracted from detrended data "
         "by an ideal lowpass filter with a cut-off point of " +
         CutoffToString(FilterSpec.Cutoff) + " degrees";
}

std::string SigmoidLowpassCycle(const FilterRecord& FilterSpec) {
  return "A low-frequency cyclical component extracted from detrended data "
         "by a lowpass sigmoid filter with a transition mid point of " +
         CutoffToString(FilterSpec.Cutoff) + " degrees";
}

std::string SmoothingFilterCycle() {
  return "A low-frequency cyclical component extracted from detrended data "
         "by the smoothing filter for trend-cycle estimation";
}

// Both arguments are unused; the caption is fixed text.
std::string TrendAndCycle(const RBox&, const std::string&) {
  return "The trend-cycle component derived by adding the interpolated "
         "polynomial to the low-frequency components of the residual sequence";
}

std::string SeasonalFilterGain(const FilterRecord& FilterSpec) {
  return "The frequency response function of a time-domain filter "
         "for the seasonal adjustment of a " +
         SeasonWord(FilterSpec.Seasonality) + "data sequence, superimposed on the periodogram";
}

std::string DoubleFilterGain(const FilterRecord& FilterSpec) {
  return "The response function of a twofold time-domain filter for " +
         SeasonWord(FilterSpec.Seasonality) +
         "seasonal adjustment, superimposed on the periodogram. "
         "The zeros are at either side of the seasonal frequencies.";
}

std::string TripleFilterGain(const FilterRecord& FilterSpec) {
  return "The response function of a threefold  filter for " + SeasonWord(FilterSpec.Seasonality) +
         "seasonal adjustment, superimposed on the periodogram. "
         "The zeros are at the seasonal frequencies and at either side.";
}

std::string SeasFreqFiltGain(const FilterRecord& FilterSpec) {
  return "The response function of a " + CapitalSeasonWord(FilterSpec.Seasonality) +
         "frequency-domain seasonal adjustment filter" + ProfilePhrase(FilterSpec.Profile);
}

std::string LowpassSigmoidGain(const FilterRecord& FilterSpec) {
  // MB and MC are the two bounds of the transition band, each formatted by TalyToString.
  const std::string B1 = TalyToString(FilterSpec.MB);
  const std::string B2 = TalyToString(FilterSpec.MC);
  const std::string opening =
      "The frequency response function of a sigmoid lowpass frequency domain filter";
  // The test compares the formatted text, so bounds that print alike count as equal. With MB 30
  // and MC 40 the caption reads "bounded by 30 and 40 degrees, superimposed ..."; with both at 30
  // it reads "with a cutoff point at 30 degrees."
  if (B1 != B2)
    return opening + " with a transition band bounded by " + B1 + " and " + B2 +
           " degrees, superimposed on the periodogram of the detrended data.";
  return opening + " with a cutoff point at " + B1 + " degrees.";
}

std::string IdealLowpassGain(const FilterRecord& FilterSpec) {
  return "The frequency response function of a ideal lowpass frequency domain filter"
         " with a cutoff point at " +
         CutoffToString(FilterSpec.Cutoff) +
         " degrees, superimposed on the periodogram of the detrended data.";
}

std::string ButterworthGain(const FilterRecord& FilterSpec, bool WeHavePolyResiduals) {
  std::string text = "The frequency response of the Butterworth lowpass filter of order " +
                     IntegerToString(FilterSpec.FilterOrder) +
                     ", with a nominal cut-off point at " + CutoffToString(FilterSpec.Cutoff) +
                     " degrees";
  // With the flag clear the caption stops after "degrees"; in neither case does it end with a full
  // stop.
  if (WeHavePolyResiduals) text += ", superimposed on the periodogram of the polynomial residuals";
  return text;
}

std::string HPFilterGain(const FilterRecord& FilterSpec) {
  // The smoothing parameter appears rounded by RoundedLambda, so 1600.0 prints as "1600".
  return "The frequency response of the Hodrick-Prescott lowpass filter with a smoothing "
         "parameter of " +
         RoundedLambda(FilterSpec);
}

std::string ButterworthTrend(const RBox& DataBox, const std::string& DataName,
                             const FilterRecord& FilterSpec) {
  return "The trend estimated by a Butterworth lowpass filter of order " +
         IntegerToString(FilterSpec.FilterOrder) + " interpolated through " + N(DataBox) +
         " points of " + DataName;
}

std::string HPTrend(const RBox& DataBox, const FilterRecord& FilterSpec,
                    const std::string& DataName) {
  return "A trend determined by Hodrick-Prescott filter with a smoothing parameter of  " +
         RoundedLambda(FilterSpec) + ", interpolated through " + N(DataBox) + " points of " +
         DataName;
}

std::string ButterworthResiduals(const RBox& DataBox, const std::string& DataName,
                                 const FilterRecord& FilterSpec) {
  return "The residual sequence from detrending " + N(DataBox) + " points of " + DataName +
         " via a Butterworth lowpass filter of order " + IntegerToString(FilterSpec.FilterOrder);
}

std::string HPResiduals(const RBox& DataBox, const FilterRecord& FilterSpec,
                        const std::string& DataName) {
  return "The residual sequence from fitting a trend via a "
         "Hodrick-Prescott filter with a smoothing parameter of " +
         RoundedLambda(FilterSpec) + " to " + N(DataBox) + " points of " + DataName;
}

// The filter record is unused, and the caption keeps its trailing blank.
std::string PdgramAndResponse(const FilterRecord&) {
  return "The frequency response of the seasonal-adjustment filter "
         "superimposed on the periodogram of the detrended data ";
}

std::string VarismoothTrend(const RBox& DataBox, const std::string& DataName) {
  return "A trend determined by a filter with a variable smoothing parameter applied to " +
         N(DataBox) + ObservationWord(DataBox.DataFrequency) + "points of " + DataName;
}

std::string VarismoothResiduals(const RBox& DataBox, const std::string& DataName) {
  return "The residual sequence from fitting a trend via a "
         "filter with a variable smoothing parameter to " +
         N(DataBox) + " points of " + DataName;
}

std::size_t CaptionBreak(const std::string& Legend) {
  // A signed length is kept so that the distances below can be taken with labs.
  const long Q = static_cast<long>(Legend.size());
  // Captions of 65 characters or fewer are shown on one line.
  if (Q <= 65) return 0;
  // The blank nearest the middle; the leftmost of two equally near ones.
  long best = 0;
  // Here p is a 1-based position, so returning p makes the first line p characters long, ending
  // with the blank itself, while best = 0 marks "no blank yet". Only a strictly nearer blank
  // replaces the current one, which is why the first of two equally near blanks is kept. For a
  // length of 70 the middle is 35: blanks at 33 and 37 both lie 2 away and 33 is kept, but a blank
  // at 36 would win. For odd lengths Q / 2 truncates, so 71 also aims at 35.
  for (long p = 1; p <= Q; ++p)
    if (Legend[static_cast<std::size_t>(p - 1)] == ' ' &&
        (best == 0 || std::labs(Q / 2 - p) < std::labs(Q / 2 - best)))
      best = p;
  return static_cast<std::size_t>(best);  // 0 when there is no blank: one long line
}

}  // namespace sa::core

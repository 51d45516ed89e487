/*
 * Builds the English captions of the console's figures by joining fixed phrases with the point
 * count from an RBox, a series name, numbers turned into text and the period words from the
 * legends. The gain captions end with a periodogram phrase that PeriodogramPhrase picks from the
 * BehindGain value. The functions keep no state and can be called in any order.
 */
#include "console/captions.h"

#include "core/legends.h"
#include "core/text.h"
#include "console/namespace.h"

namespace sa::console {

namespace {

// NoPunct is the box's point count, so a box of 120 points gives "120".
std::string PointCount(const RBox& box) { return IntegerToString(box.NoPunct); }

// Begins with a comma so that it can close any caption that ends in a name or a noun.
constexpr std::string_view ThreefoldTail = ", which is a component of a threefold decomposition of the data.";

// The phrase that names the periodogram behind a gain; the double and triple filters close
// the polynomial one with a period, as the Butterworth one always is.
std::string PeriodogramPhrase(BehindGain behind, bool closed) {
  // Nothing falls through to an empty phrase, so the caption ends without mentioning a
  // periodogram. The closed flag changes only the polynomial phrase.
  switch (behind) {
    case BehindGain::PolynomialResiduals:
      return std::string(", superimposed on the periodogram of the polynomial residuals") +
             (closed ? "." : "");
    case BehindGain::ButterworthResiduals:
      return ", superimposed on the periodogram of the Butterworth residuals.";
    case BehindGain::Nothing:
      break;
  }
  return "";
}

}  // namespace

std::string PolynomialTrendCaption(LongInt degree, bool weighted, const RBox& DataBox,
                                   const std::string& name) {
  // For example, degree 3, weighted, a box of 120 points and the name "sales" give "A polynomial
  // of degree 3 interpolated by weighted least-squares regression through 120 points of sales".
  return "A polynomial of degree " + IntegerToString(degree) +
         (weighted ? " interpolated by weighted least-squares regression through "
                   : " interpolated through ") +
         PointCount(DataBox) + " points of " + name;
}

std::string ResidualsWithAdjustedCaption(const RBox& DataBox, const std::string& name,
                                         bool threefold) {
  // No blanks are added on either side of ObservationWord, so the spacing around it must come from
  // the text that it returns.
  return "The plot of " + PointCount(DataBox) + ObservationWord(DataBox.DataFrequency) +
         "observations on " + name + " with a superimposed seasonally-adjusted sequence" +
         (threefold ? std::string(ThreefoldTail) : std::string());
}

std::string SeasonalComponentCaption(const RBox& DataBox, const std::string& name, bool threefold) {
  return "The seasonal component extracted from " + PointCount(DataBox) + " points of " + name +
         (threefold ? std::string(ThreefoldTail) : std::string());
}

std::string ButterworthResidualsWithAdjustedCaption() {
  return "The residual sequence from de-tending via a Butterworth filter with"
         " a superimposed seasonally-adjusted version, which is the residual"
         " sequence in a threefold decomposition of the data.";
}

std::string BasicFilterGainCaption(Frequency seasonality, BehindGain behind) {
  // The polynomial phrase is left open here, without a closing period.
  return "The frequency response function of a time-domain filter for the seasonal adjustment of a" +
         ObservationWord(seasonality) + "data sequence" + PeriodogramPhrase(behind, false);
}

std::string DoubleFilterGainCaption(Frequency seasonality, BehindGain behind) {
  return "The frequency response function of a double time-domain filter for" +
         ObservationWord(seasonality) + "seasonal adjustment" + PeriodogramPhrase(behind, true) +
         " The zeros are at either side of the seasonal frequencies.";
}

std::string TripleFilterGainCaption(Frequency seasonality, BehindGain behind) {
  // Here the sentence about the zeros comes before the periodogram phrase, while in the double
  // caption it comes after it.
  return "The frequency response function of a triple filter for " + SeasonWord(seasonality) +
         "seasonal adjustment. The zeros are at the seasonal frequencies and at either side." +
         PeriodogramPhrase(behind, true);
}

std::string ButterworthGainCaption(LongInt order, Real cutoffDegrees, bool overPolynomialResiduals) {
  // The periodogram phrase carries its own closing period; without it the caption ends at
  // "degrees" with no period.
  return "The frequency response of the Butterworth lowpass filter of order " +
         IntegerToString(order) + ", with a nominal cut-off point at " +
         CutoffToString(cutoffDegrees) + " degrees" +
         (overPolynomialResiduals ? ", superimposed on the periodogram of the polynomial residuals."
                                  : "");
}

}  // namespace sa::console

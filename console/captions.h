// The captions of brixold's figures where they differ from kestran's: the trends, the gains
// of the seasonal filters, the adjusted residuals, the weighting functions and the
// periodograms.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"
#include "console/namespace.h"

namespace sa::console {

// The residuals whose periodogram lies behind a gain curve, if any.
enum class BehindGain { Nothing, PolynomialResiduals, ButterworthResiduals };

// "A polynomial of degree D interpolated through N points of name", with "by weighted
// least-squares regression" for a weighted fit.
std::string PolynomialTrendCaption(LongInt degree, bool weighted, const RBox& DataBox,
                                   const std::string& name);
// The residuals with the seasonally adjusted residuals over them; threefold after a
// Butterworth detrending.
std::string ResidualsWithAdjustedCaption(const RBox& DataBox, const std::string& name,
                                         bool threefold);
std::string SeasonalComponentCaption(const RBox& DataBox, const std::string& name, bool threefold);
std::string ButterworthResidualsWithAdjustedCaption();
std::string BasicFilterGainCaption(Frequency seasonality, BehindGain behind);
std::string DoubleFilterGainCaption(Frequency seasonality, BehindGain behind);
std::string TripleFilterGainCaption(Frequency seasonality, BehindGain behind);
// With polynomial residuals the gain lies over their periodogram.
std::string ButterworthGainCaption(LongInt order, Real cutoffDegrees, bool overPolynomialResiduals);

inline constexpr std::string_view ThreefoldResidueCaption =
    "The residual vector of a threefold decomposition the data, plotted separately";
inline constexpr std::string_view SmoothingFunctionGainCaption =
    "The frequency response of the smoothing function";
inline constexpr std::string_view TaperedFilterGainCaption =
    "The frequency response of the tapered filter for trend-cycle estimation";
inline constexpr std::string_view QuadraticWeightsCaption = "The Quadratic Weighting Function";
inline constexpr std::string_view CrenelatedWeightsCaption = "The Crenelated Weighting Function";
inline constexpr std::string_view CosineBellWeightsCaption = "The Cosine Bell Weighting Function";

inline constexpr std::string_view DataPeriodogramCaption = "The periogogram of the data sequence";
inline constexpr std::string_view PolynomialResidualsPeriodogramCaption =
    "The periodogram of the residual deviations from the polynomial trend";
inline constexpr std::string_view ButterworthResidualsPeriodogramCaption =
    "The periodogram of the residual deviations from the Butterworth trend-cycle";
inline constexpr std::string_view SeasonalPeriodogramCaption =
    "The periodogram of the seasonal fluctuations ";
inline constexpr std::string_view ThreefoldResiduePeriodogramCaption =
    "The periodigram of the residual vector of a threefold decomposition the data.";

}  // namespace sa::console

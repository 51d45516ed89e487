// Figure captions: one sentence saying what is plotted, of which series and with which
// filter settings.
#pragma once

#include <string>

#include "core/types.h"

namespace sa::core {

// The frequency word after a number of observations: " monthly ", " quarterly ", " annual "
// or a blank. Seasonal captions are asked for with monthly or quarterly data only; the others
// read naturally all the same.
std::string ObservationWord(Frequency frequency);
// The adjective before "data sequence" or "seasonal adjustment": "monthly " and so on, or
// nothing.
std::string SeasonWord(Frequency seasonality);

std::string DataLegend(const RBox& DataBox, const std::string& DataName);
std::string DeseasonalisedOverlay(const RBox& DataBox, const std::string& DataName);
std::string SmoothCycleOverlay(const RBox& DataBox, const std::string& DataName);
std::string SeasonallyAdjustedData(const RBox& DataBox, const std::string& DataName);
std::string SeasonalComponent(const RBox& DataBox, const std::string& DataName);
std::string TrendCycleResidue(const RBox& DataBox, const std::string& DataName);
std::string AdjustedTrendResiduals();
std::string TrendCycleInThree();
std::string ResidualsInThree();
std::string PolynomialWeights();
std::string PolynomialTrend(const PolyParameters& PolyParas, const RBox& DataBox,
                            const std::string& DataName);
std::string PolynomialResiduals(const PolyParameters& PolyParas, const RBox& DataBox,
                                const std::string& DataName);
std::string IdealLowpassCycle(const FilterRecord& FilterSpec);
std::string SigmoidLowpassCycle(const FilterRecord& FilterSpec);
// The cycle that the smoothing seasonal filter leaves beside the seasonal adjustment.
std::string SmoothingFilterCycle();
std::string TrendAndCycle(const RBox& DataBox, const std::string& DataName);
std::string SeasonalFilterGain(const FilterRecord& FilterSpec);
std::string DoubleFilterGain(const FilterRecord& FilterSpec);
std::string TripleFilterGain(const FilterRecord& FilterSpec);
std::string SeasFreqFiltGain(const FilterRecord& FilterSpec);
std::string LowpassSigmoidGain(const FilterRecord& FilterSpec);
std::string IdealLowpassGain(const FilterRecord& FilterSpec);
// WeHavePolyResiduals is the global flag: with it the periodogram phrase is added.
std::string ButterworthGain(const FilterRecord& FilterSpec, bool WeHavePolyResiduals);
std::string HPFilterGain(const FilterRecord& FilterSpec);
std::string ButterworthTrend(const RBox& DataBox, const std::string& DataName,
                             const FilterRecord& FilterSpec);
std::string HPTrend(const RBox& DataBox, const FilterRecord& FilterSpec,
                    const std::string& DataName);
std::string ButterworthResiduals(const RBox& DataBox, const std::string& DataName,
                                 const FilterRecord& FilterSpec);
std::string HPResiduals(const RBox& DataBox, const FilterRecord& FilterSpec,
                        const std::string& DataName);
std::string PdgramAndResponse(const FilterRecord& FilterSpec);
std::string VarismoothTrend(const RBox& DataBox, const std::string& DataName);
std::string VarismoothResiduals(const RBox& DataBox, const std::string& DataName);

// The cut-off in its shortest general form: 30, 22.5 (at most 15 significant digits).
std::string CutoffToString(Real Cutoff);

// Where a caption longer than 65 characters is split: the count of characters of its first
// line, which ends with the blank nearest the middle. 0 for a caption of one line.
std::size_t CaptionBreak(const std::string& Legend);

}  // namespace sa::core

// What a step needs before it can run: named readiness checks, made in order.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/status.h"
#include "core/workbench.h"
#include "steps/namespace.h"

namespace sa::steps {

// One readiness check, with the sentence said when it fails.
struct Need {
  enum Kind { PageParameters, Data, SeasonalFrequency, Detrended, WholeYears };
  Kind kind;
  const char* refusal;  // unused for WholeYears, which asks instead (DataAlert)
};

inline constexpr Need PageParametersSet{Need::PageParameters, "There are no page parameters"};
inline constexpr Need DataRead{Need::Data, "No data have yet been read"};
// The get-data menu says it another way.
inline constexpr Need DataReadFirst{Need::Data, "First you must read the data"};
inline constexpr Need SeasonalFrequency{Need::SeasonalFrequency,
                                        "The data frequency must be Monthly of Quarterly"};
inline constexpr Need Detrended{Need::Detrended, "The data have yet to be detrended"};
inline constexpr Need WholeYears{Need::WholeYears, ""};

using Needs = std::vector<Need>;

// Makes the checks in the order given and returns the first refusal (nothing is shown:
// the caller consumes the Status). WholeYears asks its question through the host; a No
// declines the step.
Status CheckNeeds(Workbench& wb, const Needs& needs);

// Warns, with a Yes/No question, when the number of monthly or quarterly observations in
// DataBox is not a whole number of years. Ok when there is nothing to say or the answer is
// Yes; a No declines the step.
Status DataAlert(Workbench& wb, const RBox& DataBox);

}  // namespace sa::steps

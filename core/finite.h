// Checks that a result holds finite numbers only, for the routines that compute on a copy
// and refuse a result that overflowed.
#pragma once

#include <string>

#include "core/status.h"
#include "core/types.h"

namespace sa::core {

// True when V[0 .. n - 1] are all finite numbers.
bool FiniteValues(const LongVector& V, LongInt n);

// True when the values of a series and the statistics of its box (mean, extremes, bounds
// and range) are all finite numbers.
bool FiniteSeries(const RBox& Box, const LongVector& V);

// The refusal of a routine whose result would not be finite: "The <what> could not be
// computed: ...".
Status NotFinite(const std::string& what);

}  // namespace sa::core

// The start date of a series as a user types it: a quarter (Q1 to Q4) and a month
// (a name from January to December, or a part of one), and the same shown back.
#pragma once

#include <string>

#include "core/status.h"
#include "core/types.h"
#include "steps/namespace.h"

namespace sa::steps {

// Each answers whether the text is acceptable and, if so, stores the number it stands for
// (0 for an empty text).
bool QuarterFromText(const std::string& text, LongInt& QuartInt);
// Letters in either case; a part of a name matches, a later month overriding an earlier one.
bool MonthFromText(const std::string& text, LongInt& MonthInt);

// "Q1" to "Q4", and "January" to "December"; empty for a number out of range.
std::string QuarterText(LongInt QuartInt);
std::string MonthText(LongInt MonthInt);

// Takes the quarter of quarterly data, or the month of monthly data, typed as the start of
// the data into start (an empty text gives 0); other frequencies take nothing. A text that
// names no quarter or month is refused and leaves start as it was.
Status StartPeriodFromText(Frequency frequency, const std::string& text, DateRecord& start);

}  // namespace sa::steps

// Dated series files: a date column (ISO dates, year-month, quarters or years), perhaps a
// header row naming the columns, fields separated by commas, semicolons, TABs or blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/seriesreader.h"

namespace sa::core {

// The date a field of a dated file stands for.
struct DateField {
  enum Kind { None, TwoDigitYear, EitherOrder, OnlyYear, Quarter, Month, FullDate } What = None;
  LongInt Year = 0;
  LongInt Period = 0;  // quarter or month
  LongInt Day = 0;
};

// Reads a date: 1947-01-01, 1947-01, 1947/01, 01/1947, 1947M01, 1947m1, 1947 JAN, Jan 1947,
// Jan-1947, 31 Jan 1947, 1947-Q1, 1947Q1, 1947 Q1, Q1 1947, and (with years allowed) 1947.
// A year of two digits (Jan-47, 47Q1) is TwoDigitYear: it is ambiguous. A spreadsheet's
// 02/01/1947 is day/month or month/day as `order` says; without an order it is taken when one
// of the two numbers is above 12, and is EitherOrder otherwise.
enum class SlashOrder { Unknown, DayFirst, MonthFirst };
DateField ParseDate(std::string_view text, bool yearsAllowed,
                    SlashOrder order = SlashOrder::Unknown);

// The fields of a line split at the separator (0 for runs of blanks); quotes are taken off
// and a doubled quote inside quotes is a quote.
std::vector<std::string> SplitFields(std::string_view line, char separator);

// A dated file read, or nothing when the file is not dated (the undated rules then apply).
std::optional<SeriesRead> ReadDatedSeries(std::string_view contents, const ReaderRules& rules,
                                          const ReadChoices& choices, ReadSink& sink);

// The start that a read's dates show: frequency, year and month or quarter; an undated read
// (frequency 0) gives an empty record.
DateRecord StartDateOf(const SeriesRead& read);

}  // namespace sa::core

/*
 * Turns the typed start period of quarterly or monthly data into a number and back. Matching
 * ignores case through Lower. An empty text is accepted as 0, which means no period.
 * StartPeriodFromText picks the parser by frequency and turns its false into a refusal with the
 * sentence to show.
 */
#include "steps/dates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include "steps/namespace.h"

namespace sa::steps {

namespace {

constexpr std::array<const char*, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool QuarterFromText(const std::string& text, LongInt& QuartInt) {
  if (text.empty()) {
    QuartInt = 0;
    return true;
  }
  // Only an exact "q1" to "q4" passes after lowering, so "Q 1" or "quarter 1" is rejected and
  // QuartInt is left unchanged.
  const std::string typed = Lower(text);
  for (LongInt q = 1; q <= 4; ++q)
    if (typed == "q" + std::to_string(q)) {
      QuartInt = q;
      return true;
    }
  return false;
}

bool MonthFromText(const std::string& text, LongInt& MonthInt) {
  if (text.empty()) {
    MonthInt = 0;
    return true;
  }
  const std::string typed = Lower(text);
  LongInt found = 0;
  // Every month whose name contains the typed text counts, and the last one wins. For example,
  // "ju" matches June and July and gives 7, and "ma" gives 5 (May).
  for (std::size_t m = 0; m < MonthNames.size(); ++m)  // a later match overrides an earlier one
    if (Lower(MonthNames[m]).find(typed) != std::string::npos) found = static_cast<LongInt>(m + 1);
  // With no match, MonthInt keeps its earlier value.
  if (found == 0) return false;
  MonthInt = found;
  return true;
}

std::string QuarterText(LongInt QuartInt) {
  // A number out of range, such as the 0 stored for an empty text, shows as an empty text again.
  return QuartInt >= 1 && QuartInt <= 4 ? "Q" + std::to_string(QuartInt) : std::string();
}

std::string MonthText(LongInt MonthInt) {
  return MonthInt >= 1 && MonthInt <= 12 ? MonthNames[static_cast<std::size_t>(MonthInt - 1)]
                                         : std::string();
}

Status StartPeriodFromText(Frequency frequency, const std::string& text, DateRecord& start) {
  // For any frequency other than quarterly or monthly, neither branch runs and start is left as it
  // was.
  if (frequency == Quarterly && !QuarterFromText(text, start.QuartInt))
    return Status::Refuse(
        "Enter Q1, Q2, Q3, or Q4 to signify a start date, or else clear the edit box");
  if (frequency == Monthly && !MonthFromText(text, start.MonthInt))
    return Status::Refuse(
        "Enter a month from January to December or some abbreviation thereof to signify the "
        "beginning date, or else clear the edit box");
  return Status::Ok();
}

}  // namespace sa::steps

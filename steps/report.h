// What a batch writes at its end about every file given: DIR/summary.csv, one row a file, and
// DIR/report.html, one self-contained page (inline SVG, no scripts, nothing fetched) with a
// table of the files, those with residual seasonality first, and a card a file with its
// small figures and diagnostics.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/workbench.h"
#include "steps/diagnostics.h"
#include "steps/namespace.h"

namespace sa::steps {

struct FileSummary {
  enum class State { Ok, Refused, Skipped, NotRun };
  std::string File;  // as given, shown on one line
  State What = State::NotRun;
  std::string Sentence;  // why it was refused or passed over
  LongInt Points = 0;
  // Of the data as read: "monthly", "quarterly", "annual" or "other", and the first and last
  // periods ("1995-01") when the data are dated; empty when the file was not read.
  std::string Frequency, Start, End;
  std::optional<AdjustmentDiagnostics> Diagnostics;
  std::string Card;  // the file's card in the report (HTML); empty for none
};

// Fills Frequency, Start and End from the data just read.
void NoteTheRead(const Workbench& wb, FileSummary& summary);

// The card of a file run: its name, a figure of the data and the seasonally adjusted series,
// the periodograms of their first differences with the seasonal frequencies marked, and the
// diagnostics when there are any. id names the card for the table's links.
std::string FileCard(const Workbench& wb, const FileSummary& summary, std::size_t id);

// The summary: a header and one row a file, in the order given. With diagnosed, each test's
// p-value before and after and the verdicts close each row.
std::string SummaryCsv(const std::vector<FileSummary>& files, bool diagnosed);

// The whole report page.
std::string ReportHtml(const std::vector<FileSummary>& files, bool diagnosed,
                       const std::string& recipeName);

}  // namespace sa::steps

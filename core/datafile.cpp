/*
 * Reads a series from a text file into the workbench and writes one back, plain or with its dates.
 * ReadDataSafely loads the whole file, passes its text to the shared series reader with the
 * windowed rules and a sink that turns the reader's events and questions into host messages,
 * confirmations and choices, and throws FileError for the refused, given-up and empty outcomes.
 * Only a read reaches StoreTheRead, which replaces the vector, box, point count, start date and
 * column. The savers check every point before writing the whole text in one call, and HasStartDate
 * and AdvanceStartDate keep the start date in step with the data frequency.
 */
#include "core/datafile.h"

#include <cmath>
#include <optional>

#include "core/databox.h"
#include "core/datedfile.h"
#include "core/fileerror.h"
#include "core/text.h"
#include "core/wholefile.h"

namespace sa::core {

namespace {

// A one-character string holding CR, so that the alert texts break the line after their first
// word.
constexpr char CRString[] = {CR, '\0'};

// The question put when a line holds more numbers than an index and an observation; count is how
// many that line held.
std::string LayoutQuestion(LongInt count) {
  return "The line which has been read contains " + IntegerToString(count) +
         " numbers. The requirement" +
         " is for a univariate series, which may be accompanied by a serial" +
         " or index number that must preceed the observation. Do you wish" +
         " to construct a univariate series by joining the lines.";
}

const std::string SingleNumberNote =
    std::string("The line which  has just been read contains a single number. This") +
    " will be regarded as an observation on a univariate  series which" +
    " will be associated with an index sequence starting at zero and" +
    " increasing by one with each new observation.";

const std::string TwoNumbersNote =
    std::string("The line which  has been read contains two numbers. The requirement") +
    " is for a univariate series  which may be accompanied by a serial or" +
    " index number which must preceed the observation. The first number" +
    " will be regarded as the index. It will be checked for consistency.";

const std::string HeadingAlert =
    std::string("ALERT!") + CRString +
    "This file contains non-numeric symbols. Unless these are confined" +
    " to the top of the file, the attempt to read it will be discontinued.";

const std::string TextAbort = std::string("ABORT!") + CRString +
                              "This  file contains non-numeric symbols, which are not confined to" +
                              " the top of the file. The attempt to read it has been discontinued.";

const std::string JoinRefused =
    std::string("ABORT!") + CRString + " The attempt to read the file has been discontinued.";

const std::string LimitReached =
    "The number of datapoints has reached the limit of 510. No further points can be read.";

const std::string LinearIndex = std::string(" The index which accompanies the series is linear") +
                                " (i.e. it has a constant increment). ";
const std::string MonotonicIndex =
    std::string(" The index which accompanies the series is monotonic") +
    " (i.e. it increases with each observation), but it" +
    " is nonlinear i.e. it contains unequal increments).";
const std::string NonMonotonicIndex =
    std::string(" The index which accompanies the series is non-monotonic") +
    " (i.e. it both increases and decreases.) This will cause" +
    " problems in plotting the series.";

// An indexed file whose later line has lost its index (or its observation): the read stops
// there and keeps what came before, rather than inventing an observation.
std::string IndexLost(LongInt line) {
  return std::string("ABORT!") + CRString + " Line " + IntegerToString(line) +
         " holds a single number, but each line of this file should hold an index and an" +
         " observation. The attempt to read the file has been discontinued.";
}

// The fields a new series starts with; its flags are the step's to commit.
void ResetForNewData(Workbench& wb, RBox& DataBox) {
  DataBox.Extra = 0;
  DataBox.DiffOrder = 0;
  wb.DataName = UnnamedSeries;
}


// What the reader tells and asks, in kestran's message boxes.
class HostSink : public ReadSink {
 public:
  explicit HostSink(Host& host) : host_(host) {}
  // Each reader event maps to one fixed text, shown either as a message or as information; only
  // IndexLost carries a value from the note, its line number.
  void Tell(const ReadNote& note) override {
    switch (note.Event) {
      case ReadEvent::HeadingAlert: host_.Message(HeadingAlert); break;
      case ReadEvent::TextAbort: host_.Message(TextAbort); break;
      case ReadEvent::SingleNumber: host_.Information(SingleNumberNote); break;
      case ReadEvent::TwoNumbers: host_.Information(TwoNumbersNote); break;
      case ReadEvent::JoinRefused: host_.Information(JoinRefused); break;
      case ReadEvent::LimitReached: host_.Message(LimitReached); break;
      case ReadEvent::IndexLost: host_.Message(IndexLost(note.Line)); break;
      case ReadEvent::LinearIndex: host_.Message(LinearIndex); break;
      case ReadEvent::MonotonicIndex: host_.Message(MonotonicIndex); break;
      case ReadEvent::NonMonotonicIndex: host_.Message(NonMonotonicIndex); break;
    }
  }
  // The reader's lines are joined with single blanks into one information box; an empty list gives
  // an empty text.
  void Say(const std::vector<std::string>& lines) override {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    host_.Information(text);
  }
  bool JoinTheLines(LongInt count) override { return host_.Confirm(LayoutQuestion(count)); }
  std::optional<std::size_t> Choose(ReadQuestion question,
                                    const std::vector<std::string>& options) override {
    // One host dialog serves both questions, and only the prompt differs; an empty answer reaches
    // the dated reader, which gives up the read.
    return host_.Choose(question == ReadQuestion::Column
                            ? "The file has several columns of values. Choose the one to read."
                            : "The file holds dates of several frequencies. Choose the block "
                              "of dates to read.",
                        options);
  }

 private:
  // Held by reference, so the sink must not outlive its host; ReadDataSafely keeps both alive for
  // the whole read.
  Host& host_;
};

}  // namespace

std::int16_t LineStatus(std::string_view TheLine) {
  // Only the empty string is BlankLine: "   " has no digit and comes out NonNumeric, while "1,5
  // -2" is NumericLine.
  if (TheLine.empty()) return BlankLine;
  bool digit = false, alien = false;
  for (const char c : TheLine) {
    // A letter ends the scan at once; any other character outside the digits, signs, comma,
    // period, blank and TAB only marks the line, and the mark wins over any digits.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return NonNumeric;
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '+' && c != ',' && c != '-' && c != '.' && c != ' ' && c != '\t')
      alien = true;
  }
  if (alien) return NonNumeric;
  return digit ? NumericLine : NonNumeric;
}


// The line is taken by value so that its trailing blanks can go without touching the caller's
// text.
Status ReadANumericLine(std::string TheLine, LongInt& FoundNo, Vector& NumberVec) {
  StripTrailingBlanks(TheLine);
  std::vector<Real> numbers;
  // A refusal returns before anything is stored, which is what leaves FoundNo and NumberVec as
  // they were.
  if (Status s = SplitNumbers(TheLine, MaxNumbersOnALine, numbers); !s) return s;
  for (std::size_t i = 0; i < numbers.size(); ++i)
    NumberVec[static_cast<long>(i) + 1] = numbers[i];
  FoundNo = static_cast<LongInt>(numbers.size());
  return Status::Ok();
}

void ReadDataSafely(Workbench& wb, const std::string& DataFileName, RBox& DataBox,
                    LongVector& DataVector, LongInt MaxArray) {
  const std::string where = "The data file " + DataFileName;
  const std::string unchanged = " The data are as they were before.";
  // The file is loaded whole before parsing; a failure throws before the reader or the data are
  // touched.
  const LoadedFile file = LoadDataFile(DataFileName);
  if (!file.Ok) throw FileError(where + " " + file.Why + "." + unchanged);

  ReaderRules rules = WindowedReaderRules();
  rules.Capacity = MaxArray;
  HostSink sink(wb.host);
  // An empty ReadChoices names no column and no frequency, so the reader asks through the sink
  // whenever there are several.
  SeriesRead read = ReadSeries(file.Text, rules, ReadChoices{}, sink);
  switch (read.What) {
    case SeriesRead::Outcome::Read:
      break;
    case SeriesRead::Outcome::Refused:
      throw FileError(where + " could not be read" +
                      (read.Why.starts_with("line ") ? " at " : ": ") + read.Why + "." +
                      unchanged);
    case SeriesRead::Outcome::GivenUp:
      throw FileError(where + " has not been read: no column or block of dates was chosen." +
                      unchanged);
    case SeriesRead::Outcome::Nothing:
      throw FileError(where + " holds no data that could be read." + unchanged);
  }

  // Reached only by Outcome::Read, so every throw above leaves the data, box and flags as they
  // were.
  StoreTheRead(wb, read, DataBox, DataVector);
}

void StoreTheRead(Workbench& wb, const SeriesRead& read, RBox& DataBox, LongVector& DataVector) {
  // The file has been read: from here on the new series replaces the old one.
  const auto NoPunct = static_cast<LongInt>(read.Values.size());
  DataVector.Resize(NoPunct);
  DataBox.NoPunct = NoPunct;
  Real sum = 0;
  for (LongInt i = 0; i < NoPunct; ++i) {
    DataVector[i] = read.Values[static_cast<std::size_t>(i)];
    sum += DataVector[i];
  }
  // MakeDataBox sets the extremes, bounds and mean; YMean is then set again from the double sum
  // taken in the loop above.
  MakeDataBox(DataBox, DataVector);
  wb.PunctStore = NoPunct;
  DataBox.XLB = DataBox.XMin;
  DataBox.XRB = DataBox.XMax;
  DataBox.YMean = sum / NoPunct;
  ResetForNewData(wb, DataBox);
  // The dates of a dated file; an undated one has none until the user gives them.
  wb.StartDate = StartDateOf(read);
  wb.FileStart = wb.StartDate;
  wb.DataColumn = read.ColumnChosen ? read.Column : std::string();
  // An undated read keeps the frequency the box already had.
  if (read.Frequency != Frequency{}) DataBox.DataFrequency = read.Frequency;

  // The slope is formed from ten points or more; with fewer the user is told and SlopeDegrees
  // keeps its old value.
  if (NoPunct >= 10) {
    DataBox.SlopeDegrees = SlopeDegrees(DataVector, NoPunct);
  } else {
    wb.host.Message(" You have read " + IntegerToString(NoPunct) +
                    " points, whick is an insufficient number");
  }
}

bool SlopeIsTrended(Real slopeDegrees) {
  // A line that rises at exactly 2 degrees counts as trended; rounding in the sums must not
  // push it just below.
  return slopeDegrees >= 2.0 - 1e-9;
}

void SaveDataVector(RBox RealBox, const LongVector& RealVector, const std::string& DataFileName,
                    Durable durable) {
  const std::string where = "The series could not be saved in " + DataFileName;
  // A value that is not a finite number would make a file that does not read back.
  for (LongInt i = 0; i < RealBox.NoPunct; ++i)
    if (!std::isfinite(RealVector[i]))
      throw FileError(where + ": point " + IntegerToString(i) +
                      " is not a finite number. No file has been written.");

  std::string text;
  // Each value is fixed-point with 4 decimals, at least 6 wide, followed by CR LF.
  for (LongInt i = 0; i < RealBox.NoPunct; ++i) text += FormatFixed(RealVector[i], 6, 4) + "\r\n";

  WriteWholeFile(DataFileName, text, where, durable);
}

bool HasStartDate(const Workbench& wb) {
  const Frequency f = wb.DataBox.DataFrequency;
  // A year of zero or less means no start date; monthly and quarterly data also need a period in
  // range, and any frequency other than the three named gives false.
  if (wb.StartDate.YearInt <= 0) return false;
  if (f == Annual) return true;
  if (f == Quarterly) return wb.StartDate.QuartInt >= 1 && wb.StartDate.QuartInt <= 4;
  if (f == Monthly) return wb.StartDate.MonthInt >= 1 && wb.StartDate.MonthInt <= 12;
  return false;
}

void AdvanceStartDate(Workbench& wb, LongInt periods) {
  if (!HasStartDate(wb) || periods <= 0) return;
  DateRecord& start = wb.StartDate;
  const Frequency f = wb.DataBox.DataFrequency;
  const LongInt per = PeriodsPerYear(f);
  LongInt& period = f == Monthly ? start.MonthInt : start.QuartInt;
  // Dates are counted as periods since year 0. For monthly data, November 1947 moved on by 3 gives
  // 1947 * 12 + 10 + 3 = 23377, which is year 1948, month 23377 % 12 + 1 = 2.
  const LongInt ordinal = start.YearInt * per + (per > 1 ? period - 1 : 0) + periods;
  start.YearInt = ordinal / per;
  // The period is written only when a year has several periods, so annual data change only their
  // year.
  if (per > 1) period = ordinal % per + 1;
}

void SaveDatedVector(const Workbench& wb, RBox RealBox, const LongVector& RealVector,
                     const std::string& DataFileName, Durable durable) {
  const std::string where = "The series could not be saved in " + DataFileName;
  // Dated output needs a start date to label the first line, so its absence is refused before the
  // values are checked.
  if (!HasStartDate(wb))
    throw FileError(where + ": the data have no start date. No file has been written.");
  for (LongInt i = 0; i < RealBox.NoPunct; ++i)
    if (!std::isfinite(RealVector[i]))
      throw FileError(where + ": point " + IntegerToString(i) +
                      " is not a finite number. No file has been written.");
  const Frequency f = wb.DataBox.DataFrequency;
  // Annual data pass period 0 to DatedSeriesText.
  const LongInt period = f == Monthly ? wb.StartDate.MonthInt : f == Quarterly ? wb.StartDate.QuartInt : 0;
  WriteWholeFile(DataFileName,
                 DatedSeriesText(RealVector, RealBox.NoPunct, f, wb.StartDate.YearInt, period),
                 where, durable);
}

}  // namespace sa::core

/*
 * Reads a series from a file chosen at the console into the workbench and writes series back to
 * files. ReadNamedDataFile loads the text and parses it with ReadSeries under the console reader
 * rules. A ConsoleSink turns the parser's events and questions into console messages and prompts.
 * The values and their index become an RBox and vector, which are committed to the workbench only
 * after every check passes. ReadDataDialog then asks for the frequency, offering the file's own
 * dates when there are any, runs the slope test that marks the data as trended or not, and lets
 * the user rename the series. TakeLogarithms replaces the data by their logarithms, and
 * SaveVectorDialog writes a series as plain text or as a dated CSV.
 */
#include "console/reader.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "console/replacing.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "core/datedfile.h"
#include "core/seriesreader.h"
#include "core/fileerror.h"
#include "core/text.h"
#include "core/wholefile.h"
#include "steps/flow.h"
#include "console/namespace.h"

namespace sa::console {

namespace {

namespace fs = std::filesystem;

// Every read gives the series this name, which stays unless the user supplies a non-empty one.
constexpr std::string_view DefaultName = "an unidentified data series";

// The box of a new series: index extremes, value extremes, mean and variance (divisor N).
RBox NewDataBox(const SeriesRead& read, const LongVector& values) {
  // Expects at least one value, with an index entry for each value. For example, values 1, 2, 3
  // with index 0, 1, 2 give XMin = XLB = 0, XMax = XRB = 2, a mean of 2, squares of 2 and YVar =
  // 2/3.
  RBox box;
  box.NoPunct = static_cast<LongInt>(read.Values.size());
  // After MakeDataBox, YMean and YVar are set below from the read values, with the variance
  // divided by N, not N − 1.
  MakeDataBox(box, values);
  Real xMin = read.Index[0], xMax = read.Index[0], sum = 0;
  for (std::size_t i = 0; i < read.Values.size(); ++i) {
    xMin = std::min(xMin, read.Index[i]);
    xMax = std::max(xMax, read.Index[i]);
    sum += read.Values[i];
  }
  const Real mean = sum / static_cast<Real>(read.Values.size());
  Real squares = 0;
  for (Real v : read.Values) squares += (v - mean) * (v - mean);
  box.XMin = box.XLB = xMin;
  box.XMax = box.XRB = xMax;
  box.YMean = mean;
  box.YVar = squares / static_cast<Real>(read.Values.size());
  return box;
}

// What the reader tells and asks, at the console.
class ConsoleSink : public ReadSink {
 public:
  explicit ConsoleSink(Console& console) : console_(console) {}
  // Each parser event writes its own text. Alerts and aborts first ring the bell three times, and
  // every case waits for Return, so the user sees each note before reading goes on.
  void Tell(const ReadNote& note) override {
    Console& c = console_;
    switch (note.Event) {
      case ReadEvent::HeadingAlert:
        c.Beep(3);
        WriteLines(c, {"ALERT!", "This file  contains non-numeric symbols. Unless these  are confined",
                       "to the top of the file, the attempt to read it will be discontinued"});
        c.WaitForReturn();
        break;
      case ReadEvent::TextAbort:
        c.Beep(3);
        WriteLines(c, {"ABORT!", "This  file contains non-numeric symbols which are  not confined to",
                       "the top of the file. The attempt to read it has been discontinued."});
        // The count of points read is shown only when at least one point was read.
        if (note.Points > 0)
          c.WriteLine("    A total of " + IntegerToString(note.Points) + " data points have been read.");
        c.WaitForReturn();
        break;
      case ReadEvent::SingleNumber:
        WriteLines(c, {"The line which  has just been read contains a single number. This",
                       "will be regarded as an observation  on a univariate  series which",
                       "will be  associated with  an index  sequence starting at zero and",
                       "increasing by one with each new observation."});
        c.WaitForReturn();
        break;
      case ReadEvent::TwoNumbers:
        WriteLines(c, {"The line which  has been read contains two numbers. The requirement",
                       "is for a univariate series  which may be accompanied by a serial or",
                       "index  number which must preceed the observation. The first  number",
                       "will be regarded as the index. It will be  checked for consistency."});
        c.WaitForReturn();
        break;
      case ReadEvent::JoinRefused:
        c.Beep(3);
        WriteLines(c, {"ABORT!", "The attempt to read the file has been discontinued ."});
        c.WaitForReturn();
        break;
      case ReadEvent::LimitReached:
        c.WriteLine("    The number of data points has reached " + IntegerToString(note.Points) +
                    ". No further points will be read");
        c.WaitForReturn();
        break;
      case ReadEvent::IndexLost:
        // An observation without its index: the read stops here rather than invent one.
        c.Beep(3);
        WriteLines(c, {"ABORT!", "Line " + IntegerToString(note.Line) +
                                     " holds a single number, but each line of this file",
                       "should hold an index and an observation. The attempt to read it",
                       "has been discontinued."});
        c.WaitForReturn();
        break;
      case ReadEvent::LinearIndex:
        WriteLines(c, {"The index which accompanies the series is linear",
                       "(i.e. it has a constant increment). "});
        c.WaitForReturn();
        break;
      case ReadEvent::MonotonicIndex:
        WriteLines(c, {"The index which accompanies the series is monotonic",
                       "(i.e. it  increases  with each observation), but it",
                       "is nonlinear i.e. it  contains unequal increments)."});
        c.WaitForReturn();
        break;
      case ReadEvent::NonMonotonicIndex:
        WriteLines(c, {"The index which accompanies  the series is non-monotonic",
                       "(i.e. it both increases and decreases.) This will cause",
                       "problems in plotting the series."});
        c.WaitForReturn();
        break;
    }
  }
  // Indents each line by four columns, then waits once for Return after all of them.
  void Say(const std::vector<std::string>& lines) override {
    for (const std::string& line : lines) console_.WriteLine("    " + line);
    console_.WaitForReturn();
  }
  // A yes answer tells the reader to build a single series by joining the numbers on the lines.
  bool JoinTheLines(LongInt count) override {
    console_.Beep(3);
    WriteLines(console_, {"DECIDE!"});
    const std::string question =
        "    The line which has been read contains " + IntegerToString(count) +
        " numbers. The requirement\n"
        "    is for a univariate series  which may be accompanied by a serial\n"
        "    or index  number which must preceed the observation. Do you wish\n"
        "    to construct a univariate series by joining the lines.";
    return console_.YesOrNo(question);
  }
  // The options are numbered from 1, and 0 means none. For example, with three columns, an answer
  // of 2 returns index 1, and an answer of 0 returns nullopt.
  std::optional<std::size_t> Choose(ReadQuestion question,
                                    const std::vector<std::string>& options) override {
    console_.WriteLine();
    console_.WriteLine(question == ReadQuestion::Column
                           ? "    The file has several columns of values:"
                           : "    The file holds dates of several frequencies:");
    for (std::size_t i = 0; i < options.size(); ++i)
      console_.WriteLine("    " + FormatInt(static_cast<long>(i + 1), 3) + ". " + options[i]);
    console_.Write(question == ReadQuestion::Column
                       ? "    Which column shall be read? (0 for none) = "
                       : "    Which block shall be read? (0 for none) = ");
    const LongInt answer =
        console_.ReadIntegerInInterval(0, static_cast<LongInt>(options.size()));
    if (answer == 0) return std::nullopt;
    return static_cast<std::size_t>(answer - 1);
  }

 private:
  Console& console_;
};

// Trailing blanks go first, then leading spaces and tabs. For example, "  data.txt  " becomes
// "data.txt".
std::string TrimmedName(std::string name) {
  StripTrailingBlanks(name);
  std::size_t i = 0;
  while (i < name.size() && (name[i] == ' ' || name[i] == '\t')) ++i;
  return name.substr(i);
}

}  // namespace

// An empty name and a missing file get the same message and return 0. The error_code overload
// keeps a filesystem failure from throwing; it simply counts as no file.
LongInt ReadTheDataFile(ConsoleState& s, LongInt limit) {
  Console& console = s.console;
  console.WriteLine();
  console.Write("Name the new data file = ");
  const std::string name = TrimmedName(console.ReadLine());
  std::error_code ec;
  if (name.empty() || !fs::exists(name, ec)) {
    console.WriteLine("    There is no such file in the directory");
    console.WaitForReturn();
    return 0;
  }
  return ReadNamedDataFile(s, name, limit);
}

LongInt ReadNamedDataFile(ConsoleState& s, const std::string& name, LongInt limit) {
  (void)limit;  // the rules' 510 points bind first
  const std::string where = "The data file " + name;
  const LoadedFile file = LoadDataFile(name);
  // A file that cannot be loaded is reported through the host with its reason, and nothing in the
  // state changes.
  if (!file.Ok) {
    s.host.ReportError(where + " " + file.Why + ". Nothing has been read.");
    return 0;
  }
  ConsoleSink sink(s.console);
  const ReaderRules rules = ConsoleReaderRules();
  // The default ReadChoices are passed, so the column and block questions go to the sink and are
  // answered at the console.
  SeriesRead read = ReadSeries(file.Text, rules, ReadChoices{}, sink);
  if (read.What == SeriesRead::Outcome::Refused) {
    s.host.ReportError(where + " could not be read" +
                       (read.Why.starts_with("line ") ? " at " : ": ") + read.Why +
                       ". Nothing has been read.");
    return 0;
  }
  // Any outcome other than Read returns 0 without a further report.
  if (read.What != SeriesRead::Outcome::Read) return 0;

  LongVector values(static_cast<long>(read.Values.size()));
  for (std::size_t i = 0; i < read.Values.size(); ++i)
    values[static_cast<long>(i)] = read.Values[i];
  const RBox box = NewDataBox(read, values);
  // Values whose mean, variance or range overflow to a non-finite number are rejected before
  // anything is committed.
  if (!std::isfinite(box.YMean) || !std::isfinite(box.YVar) || !std::isfinite(box.YRange)) {
    s.host.ReportError("The values in the data file " + name +
                       " are too large to be analysed. Nothing has been read.");
    return 0;
  }

  // The file name and the data are stored only after every check has passed.
  s.DataFileName = name;
  CommitReadData(s, s.wb, {box, values});
  Workbench& wb = s.wb;
  // The dates of a dated file, which the frequency screen offers; an undated file has none.
  wb.StartDate = StartDateOf(read);
  // The file's frequency replaces the box's frequency only when the reader found one.
  if (read.Frequency != Frequency{}) wb.DataBox.DataFrequency = read.Frequency;
  return box.NoPunct;
}

// The data are marked as trended when the slope is at least one degree either way. For example,
// −1.5 counts as trended and 0.4 does not.
void ConsoleSlopeTest(ConsoleState& s) {
  RBox& box = s.wb.DataBox;
  box.SlopeDegrees = SlopeDegrees(s.wb.DataVector, box.NoPunct);
  CommitTrendedData(s.wb, std::fabs(box.SlopeDegrees) >= 1);
}

void ReadDataDialog(ConsoleState& s) {
  Console& console = s.console;
  Workbench& wb = s.wb;
  console.ClearScreen();
  console.WriteLine("    READ A DATA FILE");
  // When no points were read, the dialog ends here; the frequency, the slope test and the naming
  // are skipped.
  if (ReadTheDataFile(s, ReadDialogLimit) == 0) {
    console.WriteLine("    You have not found the data. Try again.");
    console.WaitForReturn();
    return;
  }

  console.ClearScreen();
  WriteLines(console, {"READ THE DATA FILE: THE DATA FREQUENCY", "",
                  "What is the interval between observations?", ""});
  console.WriteLine("         (a)   Annual");
  console.WriteLine("         (q)   Quarterly");
  console.WriteLine("         (m)   Monthly");
  console.WriteLine("         (n)   Other");
  // A dated file has said its frequency and start: Enter takes them.
  const DateRecord stated = wb.StartDate;
  const Frequency statedFrequency = stated.DataFrequency;
  // This offer appears only for a dated file. Any stated frequency other than monthly or quarterly
  // is worded "annual", with no sub-period.
  if (statedFrequency != Frequency{}) {
    const char* word = statedFrequency == Monthly     ? "monthly"
                       : statedFrequency == Quarterly ? "quarterly"
                                                      : "annual";
    // The sub-period is the start month for monthly data and the start quarter for quarterly data;
    // any other frequency uses 0.
    const LongInt period = statedFrequency == Monthly     ? stated.MonthInt
                           : statedFrequency == Quarterly ? stated.QuartInt
                                                          : 0;
    console.WriteLine();
    console.WriteLine(std::string("    The dates in the file show ") + word + " data from " +
                      PeriodName(statedFrequency, stated.YearInt, period) + ".");
    console.WriteLine("    Press Enter to take them, or choose another interval.");
  }
  Frequency frequency{};
  // The loop repeats until a valid key arrives. The '\0' key selects the stated frequency only
  // when the file gave one; otherwise it falls through to the beep, like any other unknown key.
  while (frequency == Frequency{}) {
    switch (LowerCase(console.ReadCharacter())) {
      case 'a': frequency = Annual; break;
      case 'q': frequency = Quarterly; break;
      case 'm': frequency = Monthly; break;
      case 'n': frequency = Other; break;
      case '\0':
        if (statedFrequency != Frequency{}) {
          frequency = statedFrequency;

          break;
        }
        [[fallthrough]];
      default: console.Beep(3);
    }
  }
  // Another interval than the dates show leaves the series without a start date.
  if (frequency != statedFrequency) wb.StartDate = DateRecord{};
  // A filter specified for another seasonality goes with the frequency.
  CommitDataFrequency(s, wb, frequency);

  // The name is reset after the frequency has been committed, so an earlier name never carries
  // over to new data.
  wb.DataName = std::string(DefaultName);
  console.WriteLine("    There are " + IntegerToString(wb.DataBox.NoPunct) + " data points");
  // The slope test runs on the newly committed data, after the frequency has been set.
  ConsoleSlopeTest(s);
  console.WaitForReturn();

  console.ClearScreen();
  WriteLines(console, {"NAME THE DATA", "", "By default the data will described as",
                  "<<" + std::string(DefaultName) + ">>", ""});
  if (console.YesOrNo("    Do you wish to rename the data")) {
    console.WriteLine("    Name the data series without refering to its frequency");
    console.Write("    The name of the data = ");
    std::string name = TrimmedName(console.ReadLine());
    // A name that is empty after trimming and removing invisible characters keeps the default.
    DeleteTheInvisibles(name);
    if (!name.empty()) wb.DataName = name;
  }
}

// Every value must be strictly positive. The test is written as !(x > 0), so a NaN also aborts. On
// refusal, the data and box are unchanged.
bool TakeLogarithms(ConsoleState& s) {
  Workbench& wb = s.wb;
  const LongInt n = wb.DataBox.NoPunct;
  for (LongInt t = 0; t < n; ++t) {
    if (!(wb.DataVector[t] > 0)) {
      WriteLines(s.console, {"The data contains elements with values that are zero or negative.",
                        "The operation of taking logarithms of the data must be aborted"});
      s.console.WaitForReturn();
      return false;
    }
  }
  LongVector logs = wb.DataVector;
  for (LongInt t = 0; t < n; ++t) logs[t] = std::log(wb.DataVector[t]);
  // The box keeps its index; the values' statistics are those of the logarithms.
  RBox box = wb.DataBox;
  MakeDataBox(box, logs);
  Real squares = 0;
  for (LongInt t = 0; t < n; ++t) squares += (logs[t] - box.YMean) * (logs[t] - box.YMean);
  // Again the divisor is n; an empty series gives a variance of 0.
  box.YVar = n > 0 ? squares / n : 0;
  // The index extents are copied back from the old box, so the index is kept whatever MakeDataBox
  // set for it.
  box.XMin = wb.DataBox.XMin;
  box.XMax = wb.DataBox.XMax;
  box.XLB = wb.DataBox.XLB;
  box.XRB = wb.DataBox.XRB;
  // Residuals and components of the untransformed data no longer belong to the data.
  CommitTransformedData(s, wb, {box, logs}, DataChange::Logarithms);
  return true;
}

// Each line holds an optional serial number from 0 in a field of three, two blanks, and the value
// in a field of ten with five decimals, ending in CR LF.
std::string SavedSeriesText(const LongVector& vector, LongInt count, bool serialNumbers) {
  std::string text;
  for (LongInt i = 0; i < count; ++i) {
    if (serialNumbers) text += FormatInt(i, 3);
    text += "  " + FormatFixed(vector[i], 10, 5) + "\r\n";
  }
  return text;
}

void SaveVectorDialog(ConsoleState& s, const LongVector& vector, const RBox& box) {
  Console& console = s.console;
  // The anti-logarithms are taken of a copy: the series, and the logarithms under the other
  // components, stay as they are.
  LongVector values = vector;
  // The anti-logarithm question is asked only when logarithms have been taken. It applies to the
  // first NoPunct values of the copy.
  if (s.wb.LogsTaken && console.YesOrNo("    Do you wish to take anti-logarithms?")) {
    for (LongInt i = 0; i < box.NoPunct; ++i) values[i] = std::exp(values[i]);
  }
  // Data with a start date may also be saved as CSV, each value beside its date.
  const bool csv = HasStartDate(s.wb) && console.YesOrNo("    Do you want a CSV file with dates");
  // Serial numbers are asked about only when no CSV file was chosen, since a CSV file pairs each
  // value with its date.
  const bool serial = !csv && console.YesOrNo("    Do you want to have serial numbers");
  const std::optional<std::string> chosen = NameToWrite(s, [&]() -> std::optional<std::string> {
    console.Write("Name the new data file =");
    return TrimmedName(console.ReadLine());
  });
  // When no name is chosen, the dialog ends and nothing is written.
  if (!chosen) return;
  const std::string& name = *chosen;
  const std::string where = "The series could not be saved in " + name;
  (void)RunFileOperation(s.host, [&] {
    // The CSV path writes through SaveDatedVector and does not run the finite-value check below.
    if (csv) {
      SaveDatedVector(s.wb, box, values, name);
      return;
    }
    // A value that is not a finite number would make a file that does not read back.
    for (LongInt i = 0; i < box.NoPunct; ++i)
      if (!std::isfinite(values[i]))
        throw FileError(where + ": point " + IntegerToString(i) +
                        " is not a finite number. No file has been written.");
    // The check above throws before this write, so a non-finite value leaves no file behind.
    WriteWholeFile(name, SavedSeriesText(values, box.NoPunct, serial), where);
  });
}

}  // namespace sa::console

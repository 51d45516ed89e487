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
#include "core/fileerror.h"
#include "core/text.h"
#include "core/wholefile.h"
#include "steps/flow.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view DefaultName = "an unidentified data series";

// The longest text taken as one number; a longer run of digits is not a number we can hold.
constexpr std::size_t LongestNumberText = 1000;

struct DataPoint {
  Real Index = 0, Value = 0;
};

enum class Layout { Undecided, Univariate, Indexed, Joined };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "12,345" or "-1,234,567.25": commas that group the digits of the whole part by threes
// separate thousands. Any other comma separates two numbers.
bool ThousandsGroups(std::string_view text) {
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  std::size_t lead = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++lead;
  if (lead < 1 || lead > 3) return false;
  bool grouped = false;
  while (i < text.size() && text[i] == ',') {
    std::size_t digits = 0;
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (digits != 3) return false;
    grouped = true;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  return grouped && i == text.size();
}

// A decimal text (digits, a leading "-", at most one point) with at least one digit, whose
// value is a finite double.
bool ConsoleNumber(std::string_view text, Real& value) {
  if (!DecimalString(text)) return false;
  bool digit = false;
  for (char c : text) digit = digit || IsDigit(c);
  if (!digit) return false;
  const std::optional<Real> parsed = ParseReal(text);
  if (!parsed || !std::isfinite(*parsed)) return false;
  value = *parsed;
  return true;
}

struct ScannedLine {
  bool NonNumeric = false;    // letters or other symbols, or a run that is not a number
  LongInt Count = 0;          // the numbers on the line
  std::array<Real, ConsolePointLimit> Numbers{};  // the first ConsolePointLimit of them
  std::size_t Kept() const { return static_cast<std::size_t>(std::min(Count, ConsolePointLimit)); }
  bool Empty() const { return !NonNumeric && Count == 0; }
};

// Reads a file line by line without holding a whole line: a line is checked to its end,
// however long it is, but only the numbers that can be used are kept.
class LineScanner {
 public:
  explicit LineScanner(std::streambuf& in) : in_(in) {}

  // The next line, or false at the end of the file.
  bool Next(ScannedLine& line) {
    line = ScannedLine{};
    token_.clear();
    tokenTooLong_ = false;
    bool any = false;
    for (;;) {
      const int got = in_.sbumpc();
      if (got == std::char_traits<char>::eof()) {
        if (!any) return false;
        break;
      }
      any = true;
      const char c = static_cast<char>(got);
      if (c == '\n') break;
      if (c == '\r') {
        if (in_.sgetc() == '\n') in_.sbumpc();
        break;
      }
      // Control characters other than the tab, and everything beyond plain ASCII, are dropped.
      const unsigned char u = static_cast<unsigned char>(got);
      if ((u < 32 && c != '\t') || u > 127) continue;
      if (line.NonNumeric) continue;
      if (c == ' ' || c == '\t') {
        EndToken(line);
      } else if (IsDigit(c) || c == '.' || c == '+' || c == '-' || c == ',') {
        if (token_.size() < LongestNumberText)
          token_.push_back(c);
        else
          tokenTooLong_ = true;
      } else {
        // A letter (anything from 'A' to 'z', the brackets and the like among them) or any
        // other symbol.
        line.NonNumeric = true;
      }
    }
    if (!line.NonNumeric) EndToken(line);
    return true;
  }

 private:
  void Take(ScannedLine& line, std::string_view text) {
    if (text.empty()) return;
    Real value = 0;
    if (!ConsoleNumber(text, value)) {
      line.NonNumeric = true;
      return;
    }
    if (line.Count < ConsolePointLimit) line.Numbers[static_cast<std::size_t>(line.Count)] = value;
    ++line.Count;
  }

  void EndToken(ScannedLine& line) {
    if (token_.empty()) return;
    if (tokenTooLong_) {
      line.NonNumeric = true;
    } else if (ThousandsGroups(token_)) {
      std::erase(token_, ',');
      Take(line, token_);
    } else {
      std::size_t start = 0;
      while (start <= token_.size() && !line.NonNumeric) {
        std::size_t comma = token_.find(',', start);
        if (comma == std::string::npos) comma = token_.size();
        Take(line, std::string_view(token_).substr(start, comma - start));
        start = comma + 1;
      }
    }
    token_.clear();
    tokenTooLong_ = false;
  }

  std::streambuf& in_;
  std::string token_;
  bool tokenTooLong_ = false;
};

// The box of a new series: index extremes, value extremes, mean and variance (divisor N).
RBox NewDataBox(const std::vector<DataPoint>& points, const LongVector& values) {
  RBox box;
  box.NoPunct = static_cast<LongInt>(points.size());
  MakeDataBox(box, values);
  Real xMin = points[0].Index, xMax = points[0].Index, sum = 0;
  for (const DataPoint& p : points) {
    xMin = std::min(xMin, p.Index);
    xMax = std::max(xMax, p.Index);
    sum += p.Value;
  }
  const Real mean = sum / static_cast<Real>(points.size());
  Real squares = 0;
  for (const DataPoint& p : points) squares += (p.Value - mean) * (p.Value - mean);
  box.XMin = box.XLB = xMin;
  box.XMax = box.XRB = xMax;
  box.YMean = mean;
  box.YVar = squares / static_cast<Real>(points.size());
  return box;
}

// Equal increments within the rounding of the decimal index (0.1, 0.2, 0.3 is linear).
bool SameIncrement(Real a, Real b, Real scale) {
  return std::fabs(a - b) <= 1e-9 * std::max<Real>(1, scale);
}

void ReportTheIndex(Console& console, const std::vector<DataPoint>& points) {
  bool linear = true, monotonic = true;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Real increment = points[i].Index - points[i - 1].Index;
    const Real scale = std::max(std::fabs(points[i].Index), std::fabs(points[i - 1].Index));
    if (increment < 0) monotonic = false;
    if (!SameIncrement(increment, points[1].Index - points[0].Index, scale)) linear = false;
  }
  if (linear)
    WriteLines(console, {"The index which accompanies the series is linear",
                    "(i.e. it has a constant increment). "});
  else if (monotonic)
    WriteLines(console, {"The index which accompanies the series is monotonic",
                    "(i.e. it  increases  with each observation), but it",
                    "is nonlinear i.e. it  contains unequal increments)."});
  else
    WriteLines(console, {"The index which accompanies  the series is non-monotonic",
                    "(i.e. it both increases and decreases.) This will cause",
                    "problems in plotting the series."});
  console.WaitForReturn();
}

std::string TrimmedName(std::string name) {
  StripTrailingBlanks(name);
  std::size_t i = 0;
  while (i < name.size() && (name[i] == ' ' || name[i] == '\t')) ++i;
  return name.substr(i);
}

// Why a file that exists cannot be read, or nothing when it can be opened.
std::optional<std::string> CannotRead(const std::string& name, std::ifstream& file) {
  const std::string where = "The data file " + name;
  std::error_code ec;
  const fs::file_status status = fs::status(name, ec);
  if (fs::is_directory(status)) return where + " is a folder, not a file. Nothing has been read.";
  // A device or a pipe may never end; only ordinary files are read.
  if (!fs::is_regular_file(status))
    return where + " is not an ordinary file. Nothing has been read.";
  errno = 0;
  file.open(name, std::ios::in | std::ios::binary);
  if (!file.is_open())
    return where + " could not be opened" + ErrnoReason(errno) + ". Nothing has been read.";
  return std::nullopt;
}

}  // namespace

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
  Console& console = s.console;
  std::ifstream file;
  if (const auto why = CannotRead(name, file)) {
    s.host.ReportError(*why);
    return 0;
  }
  const LongInt cap = std::min(limit, ConsolePointLimit);

  LineScanner scanner(*file.rdbuf());
  ScannedLine line;
  std::vector<DataPoint> points;
  Layout layout = Layout::Undecided;
  LongInt lineNumber = 0;
  bool alerted = false;
  bool stop = points.size() >= static_cast<std::size_t>(cap);
  while (!stop && scanner.Next(line)) {
    ++lineNumber;
    if (line.Empty()) continue;
    if (line.NonNumeric) {
      if (lineNumber <= 5) {
        if (!alerted) {
          console.Beep(3);
          WriteLines(console, {"ALERT!",
                          "This file  contains non-numeric symbols. Unless these  are confined",
                          "to the top of the file, the attempt to read it will be discontinued"});
          console.WaitForReturn();
          alerted = true;
        }
        continue;
      }
      console.Beep(3);
      WriteLines(console, {"ABORT!",
                      "This  file contains non-numeric symbols which are  not confined to",
                      "the top of the file. The attempt to read it has been discontinued."});
      if (!points.empty())
        console.WriteLine("    A total of " + IntegerToString(static_cast<long>(points.size())) +
                          " data points have been read.");
      console.WaitForReturn();
      break;
    }

    if (layout == Layout::Undecided) {
      if (line.Count == 1) {
        WriteLines(console, {"The line which  has just been read contains a single number. This",
                        "will be regarded as an observation  on a univariate  series which",
                        "will be  associated with  an index  sequence starting at zero and",
                        "increasing by one with each new observation."});
        console.WaitForReturn();
        layout = Layout::Univariate;
      } else if (line.Count == 2) {
        WriteLines(console, {"The line which  has been read contains two numbers. The requirement",
                        "is for a univariate series  which may be accompanied by a serial or",
                        "index  number which must preceed the observation. The first  number",
                        "will be regarded as the index. It will be  checked for consistency."});
        console.WaitForReturn();
        layout = Layout::Indexed;
      } else {
        console.Beep(3);
        WriteLines(console, {"DECIDE!"});
        const std::string question =
            "    The line which has been read contains " + IntegerToString(line.Count) +
            " numbers. The requirement\n"
            "    is for a univariate series  which may be accompanied by a serial\n"
            "    or index  number which must preceed the observation. Do you wish\n"
            "    to construct a univariate series by joining the lines.";
        if (!console.YesOrNo(question)) {
          console.Beep(3);
          WriteLines(console, {"ABORT!", "The attempt to read the file has been discontinued ."});
          console.WaitForReturn();
          break;
        }
        layout = Layout::Joined;
      }
    }

    switch (layout) {
      case Layout::Univariate:
        points.push_back({static_cast<Real>(points.size()), line.Numbers[0]});
        break;
      case Layout::Indexed:
        if (line.Count < 2) {
          // An observation without its index: stop here rather than invent one.
          console.Beep(3);
          WriteLines(console, {"ABORT!", "Line " + IntegerToString(lineNumber) +
                                        " holds a single number, but each line of this file",
                          "should hold an index and an observation. The attempt to read it",
                          "has been discontinued."});
          console.WaitForReturn();
          stop = true;
        } else {
          points.push_back({line.Numbers[0], line.Numbers[1]});
        }
        break;
      case Layout::Joined:
        // Every number of the line is taken, so that no observation shifts the season.
        for (std::size_t j = 0; j < line.Kept() && points.size() < static_cast<std::size_t>(cap); ++j)
          points.push_back({static_cast<Real>(points.size()), line.Numbers[j]});
        break;
      case Layout::Undecided:
        break;
    }
    if (!stop && points.size() >= static_cast<std::size_t>(cap)) {
      console.WriteLine("    The number of data points has reached " + IntegerToString(cap) +
                        ". No further points will be read");
      console.WaitForReturn();
      stop = true;
    }
  }
  file.close();

  if (points.empty()) return 0;
  if (layout == Layout::Indexed) ReportTheIndex(console, points);

  LongVector values;
  for (std::size_t i = 0; i < points.size(); ++i)
    values[static_cast<long>(i)] = points[i].Value;
  const RBox box = NewDataBox(points, values);
  if (!std::isfinite(box.YMean) || !std::isfinite(box.YVar) || !std::isfinite(box.YRange)) {
    s.host.ReportError("The values in the data file " + name +
                       " are too large to be analysed. Nothing has been read.");
    return 0;
  }

  s.DataFileName = name;
  CommitReadData(s, s.wb, {box, values});
  return box.NoPunct;
}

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
  LongInt frequency = 0;
  while (frequency == 0) {
    switch (LowerCase(console.ReadCharacter())) {
      case 'a': frequency = Annual; break;
      case 'q': frequency = Quarterly; break;
      case 'm': frequency = Monthly; break;
      case 'n': frequency = Other; break;
      default: console.Beep(3);
    }
  }
  // A filter specified for another seasonality goes with the frequency.
  CommitDataFrequency(s, wb, frequency);

  wb.DataName = std::string(DefaultName);
  console.WriteLine("    There are " + IntegerToString(wb.DataBox.NoPunct) + " data points");
  ConsoleSlopeTest(s);
  console.WaitForReturn();

  console.ClearScreen();
  WriteLines(console, {"NAME THE DATA", "", "By default the data will described as",
                  "<<" + std::string(DefaultName) + ">>", ""});
  if (console.YesOrNo("    Do you wish to rename the data")) {
    console.WriteLine("    Name the data series without refering to its frequency");
    console.Write("    The name of the data = ");
    std::string name = TrimmedName(console.ReadLine());
    DeleteTheInvisibles(name);
    if (!name.empty()) wb.DataName = name;
  }
}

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
  box.YVar = n > 0 ? squares / n : 0;
  box.XMin = wb.DataBox.XMin;
  box.XMax = wb.DataBox.XMax;
  box.XLB = wb.DataBox.XLB;
  box.XRB = wb.DataBox.XRB;
  // Residuals and components of the untransformed data no longer belong to the data.
  CommitTransformedData(s, wb, {box, logs}, DataChange::Logarithms);
  return true;
}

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
  if (s.wb.LogsTaken && console.YesOrNo("    Do you wish to take anti-logarithms?")) {
    for (LongInt i = 0; i < box.NoPunct; ++i) values[i] = std::exp(values[i]);
  }
  const bool serial = console.YesOrNo("    Do you want to have serial numbers");
  console.Write("Name the new data file =");
  const std::string name = TrimmedName(console.ReadLine());
  if (name.empty() || !MayWriteFile(s, name)) return;
  const std::string where = "The series could not be saved in " + name;
  (void)RunFileOperation(s.host, [&] {
    // A value that is not a finite number would make a file that does not read back.
    for (LongInt i = 0; i < box.NoPunct; ++i)
      if (!std::isfinite(values[i]))
        throw FileError(where + ": point " + IntegerToString(i) +
                        " is not a finite number. No file has been written.");
    WriteWholeFile(name, SavedSeriesText(values, box.NoPunct, serial), where);
  });
}

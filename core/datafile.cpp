#include "core/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/databox.h"
#include "core/fileerror.h"
#include "core/text.h"
#include "core/wholefile.h"

namespace {

constexpr char CRString[] = {CR, '\0'};

// A data file opened for reading, byte by byte through a buffer of its own. It is opened
// without waiting, so that a pipe with no writer cannot hold the program, and only an
// ordinary file is read at all: a pipe or a device may never end.
class DataSource {
 public:
  static constexpr int kEnd = -1;

  DataSource() : buffer_(1 << 16) {}
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;
  ~DataSource() {
    if (fd_ >= 0) ::close(fd_);
  }

  enum class Opened { Ok, Failed, Folder, NotAFile };
  // On Failed, error_ holds the errno.
  Opened Open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
      error_ = errno;
      return Opened::Failed;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
      error_ = errno;
      return Opened::Failed;
    }
    if (S_ISDIR(info.st_mode)) return Opened::Folder;
    if (!S_ISREG(info.st_mode)) return Opened::NotAFile;
    return Opened::Ok;
  }

  // The next byte, or kEnd at the end of the file; false when the file cannot be read.
  bool Next(int& c) {
    if (!Fill()) return false;
    c = pos_ < end_ ? static_cast<unsigned char>(buffer_[pos_++]) : kEnd;
    return true;
  }
  bool Peek(int& c) {
    if (!Fill()) return false;
    c = pos_ < end_ ? static_cast<unsigned char>(buffer_[pos_]) : kEnd;
    return true;
  }
  int Error() const { return error_; }

 private:
  bool Fill() {
    if (pos_ < end_ || atEnd_) return true;
    for (;;) {
      const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error_ = errno != 0 ? errno : EIO;
        return false;
      }
      pos_ = 0;
      end_ = static_cast<std::size_t>(got);
      atEnd_ = got == 0;
      return true;
    }
  }

  int fd_ = -1;
  int error_ = 0;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool atEnd_ = false;
};

enum class LineRead { Ok, TooLong, Failed };

// Reads one line ending at LF, CR LF or CR (the end is not kept), of at most MaxLineLength
// characters.
LineRead ReadOneLine(DataSource& in, std::string& line) {
  line.clear();
  for (;;) {
    int c = 0;
    if (!in.Next(c)) return LineRead::Failed;
    if (c == DataSource::kEnd || c == '\n') return LineRead::Ok;
    if (c == '\r') {
      int after = 0;
      if (!in.Peek(after)) return LineRead::Failed;
      if (after == '\n' && !in.Next(after)) return LineRead::Failed;
      return LineRead::Ok;
    }
    if (static_cast<LongInt>(line.size()) == MaxLineLength) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

// A token as it may be shown in a message: long ones are cut.
std::string Shown(const std::string& token) {
  constexpr std::size_t kLongest = 24;
  return token.size() <= kLongest ? token : token.substr(0, kLongest) + "...";
}

// A number written with an optional sign, digits and at most one point, but too large or
// too small for a double: +1 when too large, -1 when too small, 0 when not such a number.
int OutOfRange(std::string_view token) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  bool point = false, digits = false, wholeDigits = false;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (!point && c != '0') wholeDigits = true;
    } else {
      return 0;
    }
  }
  if (!digits) return 0;
  return wholeDigits ? 1 : -1;
}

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

}  // namespace

std::int16_t LineStatus(std::string_view TheLine) {
  if (TheLine.empty()) return BlankLine;
  bool digit = false, alien = false;
  for (const char c : TheLine) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return NonNumeric;
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '+' && c != ',' && c != '-' && c != '.' && c != ' ' && c != '\t')
      alien = true;
  }
  if (alien) return NonNumeric;
  return digit ? NumericLine : NonNumeric;
}

Status ReadANumericLine(std::string TheLine, LongInt& FoundNo, Vector& NumberVec) {
  ReplaceEveryCaseOf(",", " ", TheLine);
  ReplaceEveryCaseOf("\t", " ", TheLine);  // a TAB separates numbers as a blank does
  StripTrailingBlanks(TheLine);
  TheLine += ' ';
  Vector numbers = NumberVec;
  LongInt found = 0;
  for (;;) {
    StripLeadingBlanks(TheLine);
    const std::size_t space = TheLine.find(' ');
    if (space == std::string::npos) break;
    const std::string token = TheLine.substr(0, space);
    TheLine.erase(0, space + 1);
    if (found == MaxNumbersOnALine)
      return Status::Refuse("the line holds more than " + IntegerToString(MaxNumbersOnALine) +
                            " numbers");
    // The reader passes numeric lines only, so no exponent form reaches here from a file.
    auto value = ParseReal(token);
    if (!value) {
      const int range = OutOfRange(token);
      if (range == 0) return Status::Refuse("\"" + Shown(token) + "\" is not a number");
      // Digits too many for a double: a number too small to tell from zero is zero.
      if (range < 0) value = 0.0;
    }
    if (!value || std::fabs(*value) > LargestDataValue)
      return Status::Refuse("the number \"" + Shown(token) +
                            "\" is too large: numbers may be at most 1E150 in size");
    numbers[++found] = *value;
  }
  FoundNo = found;
  NumberVec = numbers;
  return Status::Ok();
}

void ReadDataSafely(Workbench& wb, const std::string& DataFileName, RBox& DataBox,
                    LongVector& DataVector, LongInt MaxArray) {
  // The points go into a buffer of the reader's own; the caller's series, boxes and flags
  // change only once the whole file has been read without an error.
  const LongInt limit = MaxArray < PointsVector::High ? MaxArray : PointsVector::High;
  PointsVector points;
  LongInt I = -1, lineCount = 0;
  bool Quit = false, GoForIt = false, AlphaAlert = false;
  bool Univariate = false, Indexed = false, JoinLines = false;

  const std::string where = "The data file " + DataFileName;
  const std::string unchanged = " The data are as they were before.";
  DataSource file;
  switch (file.Open(DataFileName)) {
    case DataSource::Opened::Ok:
      break;
    case DataSource::Opened::Folder:
      throw FileError(where + " is a folder, not a file." + unchanged);
    case DataSource::Opened::NotAFile:
      throw FileError(where + " is not an ordinary file: it may be a pipe or a device, which" +
                      " cannot be read as data." + unchanged);
    case DataSource::Opened::Failed:
      throw FileError(where + " could not be opened" + ErrnoReason(file.Error()) + "." +
                      unchanged);
  }

  auto stopAt = [&](const std::string& why) {
    throw FileError(where + " could not be read at line " + IntegerToString(lineCount) + ": " +
                    why + "." + unchanged);
  };

  std::string line;
  Vector numbers;
  do {
    ++lineCount;
    switch (ReadOneLine(file, line)) {
      case LineRead::Ok:
        break;
      case LineRead::TooLong:
        stopAt("the line is longer than " + IntegerToString(MaxLineLength) + " characters");
        break;
      case LineRead::Failed:
        stopAt(std::string("the file could not be read") + ErrnoReason(file.Error()));
        break;
    }
    int next = 0;
    if (!file.Peek(next))
      stopAt(std::string("the file could not be read") + ErrnoReason(file.Error()));
    const bool atEnd = next == DataSource::kEnd;
    // A TAB separates numbers as a blank does; other control characters are dropped.
    ReplaceEveryCaseOf("\t", " ", line);
    DeleteTheInvisibles(line);
    const std::int16_t status = LineStatus(line);
    RemoveCommas(line);  // commas separate thousands

    if (status == NonNumeric) {
      if (!AlphaAlert && lineCount <= 5) {
        wb.host.Message(HeadingAlert);
        AlphaAlert = true;
      }
      if (lineCount > 5) {
        wb.host.Message(TextAbort);
        Quit = true;
        GoForIt = false;
      }
    }

    LongInt FoundNo = 0;
    if (status == NumericLine) {
      const Status split = ReadANumericLine(line, FoundNo, numbers);
      if (!split) stopAt(split.Refusal());
      if (I + FoundNo > limit) Quit = true;
      if (!GoForIt) {
        if (FoundNo == 1) {
          wb.host.Information(SingleNumberNote);
          Univariate = GoForIt = true;
        } else if (FoundNo == 2) {
          wb.host.Information(TwoNumbersNote);
          Indexed = GoForIt = true;
        } else if (wb.host.Confirm(LayoutQuestion(FoundNo))) {
          JoinLines = GoForIt = true;
        } else {
          wb.host.Information(JoinRefused);
          Quit = true;
        }
      }
    }

    if (GoForIt && status == NumericLine) {
      if (Univariate) {
        ++I;
        points[I] = {static_cast<Real>(I), numbers[1]};
      } else if (Indexed) {
        if (FoundNo < 2) {
          wb.host.Message(IndexLost(lineCount));
          Quit = true;
        } else {
          ++I;
          points[I] = {numbers[1], numbers[2]};
        }
      } else if (JoinLines && !Quit) {
        for (LongInt J = 1; J <= FoundNo; ++J)
          points[I + J] = {static_cast<Real>(I + J), numbers[J]};
        I += FoundNo;
      }
    }

    if (atEnd || I == 510) Quit = true;
    if (I == 510) wb.host.Message(LimitReached);
  } while (!Quit);

  // A read that yields no points replaces nothing: the earlier series stays in use.
  const LongInt NoPunct = I + 1;
  if (NoPunct <= 0)
    throw FileError(where + " holds no data that could be read." + unchanged);

  // The file has been read: from here on the new series replaces the old one.
  DataBox.NoPunct = NoPunct;
  bool monotonic = true, linear = true;
  Real sum = 0;
  for (LongInt i = 0; i < NoPunct; ++i) {
    if (i > 0) {
      const Real increment = points[i].X - points[i - 1].X;
      if (increment < 0) monotonic = false;
      if (increment != points[1].X - points[0].X) linear = false;
    }
    DataVector[i] = points[i].Y;
    sum += points[i].Y;
  }

  if (Indexed) {
    if (linear)
      wb.host.Message(LinearIndex);
    else if (monotonic)
      wb.host.Message(MonotonicIndex);
    else
      wb.host.Message(NonMonotonicIndex);
  }

  MakeDataBox(DataBox, DataVector);
  wb.PunctStore = NoPunct;
  DataBox.XLB = DataBox.XMin;
  DataBox.XRB = DataBox.XMax;
  DataBox.YMean = sum / NoPunct;
  ResetForNewData(wb, DataBox);

  if (NoPunct >= 10) {
    DataBox.SlopeDegrees = SlopeDegrees(DataVector, NoPunct);
  } else {
    wb.host.Message(" You have read " + IntegerToString(NoPunct) +
                    " points, whick is an insufficient number");
  }
}

Real SlopeDegrees(const LongVector& Y, LongInt n) {
  // A single point has no slope; the formula would divide by zero.
  if (n < 2) return 0;
  Real sum = 0;
  for (LongInt t = 0; t < n; ++t) sum += Y[t];
  const Real m = sum / n;
  Real N = 0;
  for (LongInt t = 0; t < n; ++t) N += t * (Y[t] - m);
  const std::int64_t product = static_cast<std::int64_t>(n) * (n - 1) * (n + 1);
  const Real D = static_cast<Real>(product) / 12;
  return std::atan(N / D) * 45 / (std::numbers::pi / 4);
}

bool SlopeIsTrended(Real slopeDegrees) {
  // A line that rises at exactly 2 degrees counts as trended; rounding in the sums must not
  // push it just below.
  return slopeDegrees >= 2.0 - 1e-9;
}

void SaveDataVector(RBox RealBox, const LongVector& RealVector, const std::string& DataFileName) {
  const std::string where = "The series could not be saved in " + DataFileName;
  // A value that is not a finite number would make a file that does not read back.
  for (LongInt i = 0; i < RealBox.NoPunct; ++i)
    if (!std::isfinite(RealVector[i]))
      throw FileError(where + ": point " + IntegerToString(i) +
                      " is not a finite number. No file has been written.");

  std::string text;
  for (LongInt i = 0; i < RealBox.NoPunct; ++i) text += FormatFixed(RealVector[i], 6, 4) + "\r\n";

  WriteWholeFile(DataFileName, text, where);
}

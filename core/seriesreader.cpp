/*
 * Reads series files and the helpers around them: it loads a file's bytes, reads them as a dated
 * or an undated series, and reports through the sink. ReadSeries tries ReadDatedSeries first and
 * falls back to ReadUndated. ReadUndated walks the text with Lines and classes each line with one
 * of two scanners, chosen by ReaderRules. It fixes the layout from the first numeric line, then
 * collects points until the end, a limit or a refusal. Both scanners pass every number through
 * ParseDataNumber, and a finished read gets its least-squares angle from TakeTheSlope.
 */
#include "core/seriesreader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <numbers>

#include "core/datafile.h"
#include "core/datedfile.h"
#include "core/fileerror.h"
#include "core/text.h"

namespace sa::core {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A token as it may be shown in a message: long ones are cut.
std::string Shown(std::string_view token) {
  // A token longer than 24 characters is cut to its first 24 and marked with "...", so a message
  // stays readable however long the token is.
  constexpr std::size_t kLongest = 24;
  return token.size() <= kLongest ? std::string(token) : std::string(token.substr(0, kLongest)) + "...";
}

std::string TooLarge(std::string_view token) {
  return "the number \"" + Shown(token) + "\" is too large: numbers may be at most 1E150 in size";
}

// "12,345" or "-1,234,567.25": commas that group the digits of the whole part by threes.
bool ThousandsGroups(std::string_view text) {
  // "-1,234,567.25" passes: the sign is skipped, one lead digit is read, then the groups 234 and
  // 567 and the decimals .25, ending exactly at the end.
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  std::size_t lead = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++lead;
  // The first group has one to three digits, so "1234,567" fails here and its comma then separates
  // two numbers.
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
  // A token with no comma is not grouped, so "12" or "12.5" gives false; a stray character such as
  // in "1,234x" leaves i short of the end.
  return grouped && i == text.size();
}

// One line of an undated file, classed and split.
struct ScannedLine {
  // Blank lines are skipped, Text lines are headings or end the read, and Numeric lines carry
  // Numbers or a Problem.
  enum Class { Blank, Text, Numeric } Kind = Blank;
  std::vector<Real> Numbers;
  std::string Problem;  // why the line stops the read
};

// kestran's classes: TABs become blanks, other control characters and those above 127 go,
// commas go (thousands separators), and a token that is not a number refuses the read.
ScannedLine ScanWindowed(std::string line, const ReaderRules& rules) {
  ScannedLine scanned;
  ReplaceEveryCaseOf("\t", " ", line);
  DeleteTheInvisibles(line);
  // The line's class is taken before the commas go, so a comma counts in the class test but never
  // reaches the numbers.
  const std::int16_t status = LineStatus(line);
  RemoveCommas(line);
  if (status == BlankLine) return scanned;
  if (status == NonNumeric) {
    scanned.Kind = ScannedLine::Text;
    return scanned;
  }
  scanned.Kind = ScannedLine::Numeric;
  // A bad token or too many numbers becomes the line's Problem, which ReadUndated turns into a
  // refusal.
  if (Status split = SplitNumbers(line, rules.NumbersKept, scanned.Numbers); !split)
    scanned.Problem = split.Refusal();
  return scanned;
}

// brixold's classes: a line of blanks is empty; commas join proper thousands groups and
// otherwise separate numbers; a run that is not a decimal number makes the line text.
ScannedLine ScanConsole(std::string_view line, const ReaderRules& rules) {
  ScannedLine scanned;
  std::string cleaned;
  for (char c : line) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters other than TAB, and bytes above 127, are dropped before tokens are cut;
    // 127 itself stays.
    if ((u < 32 && c != '\t') || u > 127) continue;
    cleaned.push_back(c);
  }
  // An empty piece (from "1,,2" or a trailing comma) adds nothing. A piece that is not a plain
  // decimal or has no digit ("-", ".", "+5") returns false, which makes the whole line text. A
  // number ParseDataNumber refuses sets Problem but returns true, so the line stays numeric and
  // the loop stops on Problem.
  auto take = [&](std::string_view text) {
    if (text.empty()) return true;
    if (!DecimalString(text) || std::none_of(text.begin(), text.end(), IsDigit)) return false;
    Real value = 0;
    if (Status s = ParseDataNumber(text, value); !s) {
      scanned.Problem = s.Refusal();
      return true;
    }
    scanned.Numbers.push_back(value);
    return true;
  };
  std::size_t i = 0;
  while (i < cleaned.size() && scanned.Problem.empty()) {
    const char c = cleaned[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < cleaned.size() && cleaned[end] != ' ' && cleaned[end] != '\t') ++end;
    std::string token = cleaned.substr(i, end - i);
    i = end;
    // Any character outside digits, point, signs and comma makes the line text at once: "Year" or
    // "1e5" do.
    for (char t : token)
      if (!(IsDigit(t) || t == '.' || t == '+' || t == '-' || t == ',')) {
        scanned.Kind = ScannedLine::Text;
        return scanned;
      }
    // A properly grouped token is one number: "1,234" gives 1234. Otherwise every comma separates
    // numbers: "1,2,3" gives three, and "1234,5" gives 1234 and 5.
    if (ThousandsGroups(token)) {
      std::erase(token, ',');
      if (!take(token)) {
        scanned.Kind = ScannedLine::Text;
        return scanned;
      }
    } else {
      std::size_t start = 0;
      // start reaches the size after a trailing comma, which gives one empty piece; the loop ends
      // once start passes the size.
      while (start <= token.size()) {
        std::size_t comma = token.find(',', start);
        if (comma == std::string::npos) comma = token.size();
        if (!take(std::string_view(token).substr(start, comma - start))) {
          scanned.Kind = ScannedLine::Text;
          return scanned;
        }
        start = comma + 1;
      }
    }
  }
  if (!scanned.Problem.empty()) {
    scanned.Kind = ScannedLine::Numeric;
    return scanned;
  }
  // The count limit is checked only after the whole line is taken.
  if (static_cast<LongInt>(scanned.Numbers.size()) > rules.NumbersKept)
    scanned.Problem =
        "the line holds more than " + IntegerToString(rules.NumbersKept) + " numbers";
  // A line with no numbers, such as blanks or commas only, is blank, not text.
  scanned.Kind = scanned.Numbers.empty() ? ScannedLine::Blank : ScannedLine::Numeric;
  return scanned;
}

// Splits a text into lines ending at LF, CR LF or CR, one at a time.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Returns the text up to the next LF or CR and steps past that terminator, taking CR LF as one.
  // A terminator at the very end leaves the reader at its end, so no empty last line follows.
  // Empty text yields one empty line with AtEnd already true.
  std::string_view Next() {
    const std::size_t start = pos_;
    std::size_t end = start;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    pos_ = end;
    if (pos_ < text_.size()) {
      if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
      ++pos_;
    }
    return text_.substr(start, end - start);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

enum class Layout { Undecided, Univariate, Indexed, Joined };

SeriesRead ReadUndated(std::string_view contents, const ReaderRules& rules,
                       const ReadChoices& choices, ReadSink& sink) {
  SeriesRead read;
  Lines lines(contents);
  Layout layout = Layout::Undecided;
  LongInt lineNumber = 0;
  bool alerted = false, quit = false;
  // A refusal builds a fresh SeriesRead, so the points already collected are dropped and only the
  // sentence, prefixed with the line number, is kept.
  auto refuse = [&](const std::string& why) {
    SeriesRead refused;
    refused.What = SeriesRead::Outcome::Refused;
    refused.Why = "line " + IntegerToString(lineNumber) + ": " + why;
    return refused;
  };
  auto count = [&] { return static_cast<LongInt>(read.Values.size()); };
  auto add = [&](Real index, Real value) {
    read.Index.push_back(index);
    read.Values.push_back(value);
  };

  do {
    ++lineNumber;
    const std::string_view raw = lines.Next();
    // AtEnd is sampled right after Next, so the last line is still processed before the loop
    // quits.
    const bool atEnd = lines.AtEnd();
    if (rules.LongestLine > 0 && raw.size() > static_cast<std::size_t>(rules.LongestLine))
      return refuse("the line is longer than " + IntegerToString(rules.LongestLine) +
                    " characters");
    const ScannedLine line = rules.ClassesOfTheWindowedReader
                                 ? ScanWindowed(std::string(raw), rules)
                                 : ScanConsole(raw, rules);
    if (!line.Problem.empty()) return refuse(line.Problem);

    if (line.Kind == ScannedLine::Text) {
      if (lineNumber <= 5) {
        if (!alerted) sink.Tell({ReadEvent::HeadingAlert, lineNumber, count()});
        alerted = true;
      } else {
        sink.Tell({ReadEvent::TextAbort, lineNumber, count()});
        break;
      }
    }

    if (line.Kind == ScannedLine::Numeric) {
      const auto found = static_cast<LongInt>(line.Numbers.size());
      // A line that would carry the points past Capacity sets quit: the loop ends after this line,
      // and in the non-filling join this line is not taken at all.
      if (rules.Capacity > 0 && count() - 1 + found > rules.Capacity) quit = true;
      if (layout == Layout::Undecided) {
        // The first numeric line fixes the layout. One number makes a plain series and two make
        // index and value. More numbers make a join if ReadChoices already says so, or else if the
        // sink agrees. A refusal ends the read without this line.
        if (found == 1) {
          sink.Tell({ReadEvent::SingleNumber, lineNumber, 0});
          layout = Layout::Univariate;
        } else if (found == 2) {
          sink.Tell({ReadEvent::TwoNumbers, lineNumber, 0});
          layout = Layout::Indexed;
        } else if (choices.JoinLines ? *choices.JoinLines : sink.JoinTheLines(found)) {
          layout = Layout::Joined;
        } else {
          sink.Tell({ReadEvent::JoinRefused, lineNumber, 0});
          break;
        }
      }
      switch (layout) {
        case Layout::Univariate:
          // Plain points take their position as index (0, 1, ...); a later line with several
          // numbers gives only its first.
          add(count(), line.Numbers[0]);
          break;
        case Layout::Indexed:
          // An indexed file that later shows a single number is reported, and the read ends after
          // this line without that number.
          if (found < 2) {
            sink.Tell({ReadEvent::IndexLost, lineNumber, count()});
            quit = true;
          } else {
            add(line.Numbers[0], line.Numbers[1]);
          }
          break;
        case Layout::Joined:
          // The filling join takes numbers while the last index is below LastIndex, so a line may
          // be cut partway. The other join takes a whole line or none of it.
          if (rules.JoinFillsToTheLimit) {
            for (std::size_t j = 0; j < line.Numbers.size() && count() - 1 < rules.LastIndex; ++j)
              add(count(), line.Numbers[j]);
          } else if (!quit) {
            for (Real value : line.Numbers) add(count(), value);
          }
          break;
        case Layout::Undecided:
          break;
      }
    }

    // With LastIndex 510 the windowed rules stop at 511 points; the console's 509 stops at 510.
    const bool atLimit = rules.JoinFillsToTheLimit ? count() - 1 >= rules.LastIndex
                                                   : count() - 1 == rules.LastIndex;
    // LimitReached is reported only when no earlier condition has already ended the read.
    if (atLimit && !quit) sink.Tell({ReadEvent::LimitReached, lineNumber, count()});
    if (atEnd || atLimit) quit = true;
  } while (!quit);

  // With no point at all, What stays Nothing and the caller keeps its old series.
  if (read.Values.empty()) return read;
  read.What = SeriesRead::Outcome::Read;
  read.Indexed = layout == Layout::Indexed;
  const std::vector<Real>& X = read.Index;
  // Each increment is compared with the first one, within a tolerance scaled by the larger index
  // but never by less than 1. With IndexTolerance 0 the increments must match exactly. With 1e-9,
  // the indexes 1000, 1001, 1002.0000005 still count as linear, since 5e-7 is within 1.002e-6.
  for (std::size_t i = 1; i < X.size(); ++i) {
    const Real increment = X[i] - X[i - 1];
    const Real scale = std::max(std::fabs(X[i]), std::fabs(X[i - 1]));
    if (increment < 0) read.IndexMonotonic = false;
    if (!(std::fabs(increment - (X[1] - X[0])) <= rules.IndexTolerance * std::max<Real>(1, scale)))
      read.IndexLinear = false;
  }
  // Only an indexed read reports on its index, and only one event: linear wins over monotonic.
  if (read.Indexed)
    sink.Tell({read.IndexLinear      ? ReadEvent::LinearIndex
               : read.IndexMonotonic ? ReadEvent::MonotonicIndex
                                     : ReadEvent::NonMonotonicIndex,
               lineNumber, count()});
  return read;
}

}  // namespace

// The default ReaderRules are the windowed reader's rules.
ReaderRules WindowedReaderRules() { return ReaderRules{}; }

ReaderRules ConsoleReaderRules() {
  ReaderRules rules;
  rules.LastIndex = 509;  // 510 points
  rules.Capacity = 0;
  rules.NumbersKept = 50;
  rules.CommaSeparates = true;
  rules.JoinFillsToTheLimit = true;
  rules.ClassesOfTheWindowedReader = false;
  rules.LongestLine = 0;
  rules.IndexTolerance = 1e-9;
  rules.SlopeThreshold = 1;
  rules.SlopeBothWays = true;
  rules.TextWidth = 70;
  return rules;
}

// ParseReal parses first; when it fails, a hand check tells a malformed token from one a double
// cannot hold. A well-formed token with a nonzero digit before the point is too large. One with
// only zeros there ("0.000…1" with hundreds of zeros) becomes 0. The hand check accepts no
// exponent, so an exponent token ParseReal rejected is refused as not a number.
Status ParseDataNumber(std::string_view token, Real& value) {
  auto parsed = ParseReal(token);
  if (!parsed) {
    // Digits too many for a double: one too small to tell from zero is zero.
    std::size_t i = token.empty() || (token[0] != '+' && token[0] != '-') ? 0 : 1;
    bool point = false, digits = false, whole = false, shape = i < token.size();
    for (; i < token.size() && shape; ++i) {
      const char c = token[i];
      if (c == '.' && !point)
        point = true;
      else if (IsDigit(c))
        digits = true, whole = whole || (!point && c != '0');
      else
        shape = false;
    }
    if (!shape || !digits) return Status::Refuse("\"" + Shown(token) + "\" is not a number");
    if (whole) return Status::Refuse(TooLarge(token));
    parsed = 0.0;
  }
  // Infinite results and any size above LargestDataValue get the same sentence: 2e150 is refused,
  // 1e150 passes.
  if (!std::isfinite(*parsed) || std::fabs(*parsed) > LargestDataValue)
    return Status::Refuse(TooLarge(token));
  // A negative zero, as from "-0", becomes +0.
  value = *parsed == 0 ? 0.0 : *parsed;
  return Status::Ok();
}

// Commas and TABs become blanks first, so "1,2\t3" gives three numbers and a run of separators
// gives no empty numbers. The count is checked before each new token, so exactly `most` numbers
// pass and one more is refused; `numbers` is written only after every token has parsed.
Status SplitNumbers(std::string line, LongInt most, std::vector<Real>& numbers) {
  ReplaceEveryCaseOf(",", " ", line);
  ReplaceEveryCaseOf("\t", " ", line);
  std::vector<Real> found;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\n') {
      ++i;
      continue;
    }
    std::size_t end = line.find(' ', i);
    if (end == std::string::npos) end = line.size();
    const std::string_view token = std::string_view(line).substr(i, end - i);
    i = end;
    if (static_cast<LongInt>(found.size()) == most)
      return Status::Refuse("the line holds more than " + IntegerToString(most) + " numbers");
    Real value = 0;
    if (Status s = ParseDataNumber(token, value); !s) return s;
    found.push_back(value);
  }
  numbers = std::move(found);
  return Status::Ok();
}

SeriesRead ReadSeries(std::string_view contents, const ReaderRules& rules,
                      const ReadChoices& choices, ReadSink& sink) {
  SeriesRead read;
  // When the dated reader does not recognise the text (an empty optional), the undated rules read
  // it. A dated result, whatever its outcome, is kept as it is.
  if (auto dated = ReadDatedSeries(contents, rules, choices, sink))
    read = std::move(*dated);
  else
    read = ReadUndated(contents, rules, choices, sink);
  if (read.What == SeriesRead::Outcome::Read) TakeTheSlope(read, rules);
  return read;
}

// Windowed rules (threshold 2, one way): an angle of -5 is not trended. Console rules (threshold
// 1, both ways): -1.5 counts by its size, 1.5, and is trended.
void TakeTheSlope(SeriesRead& read, const ReaderRules& rules) {
  read.SlopeDegrees = SlopeDegrees(read.Values);
  const Real angle = rules.SlopeBothWays ? std::fabs(read.SlopeDegrees) : read.SlopeDegrees;
  // A line that rises at exactly the threshold counts as trended; rounding in the sums must
  // not push it just below.
  read.Trended = angle >= rules.SlopeThreshold - 1e-9;
}

LoadedFile LoadDataFile(const std::string& path) {
  LoadedFile loaded;
  // O_NONBLOCK keeps the open from waiting on a FIFO with no writer, and O_NOCTTY keeps a terminal
  // from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    loaded.Why = "could not be opened" + ErrnoReason(errno);
    return loaded;
  }
  // Closer closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    loaded.Why = "could not be opened" + ErrnoReason(errno);
    return loaded;
  }
  if (S_ISDIR(info.st_mode)) {
    loaded.Why = "is a folder, not a file";
    return loaded;
  }
  if (!S_ISREG(info.st_mode)) {
    loaded.Why = "is not an ordinary file: it may be a pipe or a device, which cannot be read as data";
    return loaded;
  }
  // The size the file says it has, and one byte more, are asked for at once: a read that
  // comes back short at that size has met the end, so an ordinary file takes one read.
  const std::size_t said = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  std::string text;
  // A 100-byte file gets a 101-byte buffer. The read returns 100, short of 101 with all stated
  // bytes in hand, and the loop ends.
  text.resize(std::min(said, LargestDataFile) + 1);
  std::size_t have = 0;
  for (;;) {
    // A full buffer means the file holds more than it stated. Past LargestDataFile bytes the file
    // is refused. Otherwise the buffer doubles plus 64 KiB, capped at one byte over the limit, so
    // a file exactly at the limit still fits.
    if (have == text.size()) {
      if (have > LargestDataFile) {
        loaded.Why = "is too large to be a data file (more than " +
                     IntegerToString(static_cast<long>(LargestDataFile >> 20)) + " MB)";
        return loaded;
      }
      text.resize(std::min(2 * text.size() + (1 << 16), LargestDataFile + 1));
    }
    const std::size_t asked = text.size() - have;
    const ssize_t got = ::read(fd, text.data() + have, asked);
    // An interrupted read is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      loaded.Why = "could not be read" + ErrnoReason(errno != 0 ? errno : EIO);
      return loaded;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
    // A short read that has not yet brought all the stated bytes keeps reading; a zero read ends
    // at once.
    if (static_cast<std::size_t>(got) < asked && have >= said) break;
  }
  text.resize(have);
  loaded.Ok = true;
  loaded.Text = std::move(text);
  return loaded;
}

namespace {

// The least-squares angle of the points Y(0) .. Y(n - 1).
template <class Values>
Real SlopeOfPoints(const Values& Y, LongInt n) {
  // A single point has no slope; the formula would divide by zero.
  if (n < 2) return 0;
  // For x = 0..n-1 the least-squares slope is the sum of t(Y(t) - mean) over n(n²-1)/12. Y = 0, 1,
  // 2 gives N = 2 and D = 2, so the slope is 1 and the angle 45 degrees.
  Real sum = 0;
  for (LongInt t = 0; t < n; ++t) sum += Y(t);
  const Real m = sum / n;
  Real N = 0;
  for (LongInt t = 0; t < n; ++t) N += t * (Y(t) - m);
  // n(n-1)(n+1) is formed in 64-bit integers and only then turned into Real.
  const std::int64_t product = static_cast<std::int64_t>(n) * (n - 1) * (n + 1);
  const Real D = static_cast<Real>(product) / 12;
  // atan keeps the angle between -90 and 90 degrees; the factor turns radians into degrees.
  return std::atan(N / D) * 45 / (std::numbers::pi / 4);
}

}  // namespace

Real SlopeDegrees(const LongVector& Y, LongInt n) { return SlopeDegrees(Y.First(n)); }

Real SlopeDegrees(std::span<const Real> Y) {
  return SlopeOfPoints([&](LongInt t) { return Y[static_cast<std::size_t>(t)]; },
                       static_cast<LongInt>(Y.size()));
}

// Months are padded to two digits: 1947 and 3 give "1947-03", and quarters give "1947-Q3". Any
// other frequency gives the year alone and ignores period.
std::string PeriodName(Frequency frequency, LongInt year, LongInt period) {
  std::string name = IntegerToString(year);
  if (frequency == Monthly) name += (period < 10 ? "-0" : "-") + IntegerToString(period);
  if (frequency == Quarterly) name += "-Q" + IntegerToString(period);
  return name;
}

// Words are cut at blanks and never split, so a word longer than width stands alone on its line.
// Width 10 and "the file cannot be read" give "the file", "cannot be" and "read". An empty
// sentence gives no lines.
std::vector<std::string> BrokenText(const std::string& sentence, std::size_t width) {
  if (width == 0) return {sentence};
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < sentence.size()) {
    std::size_t end = sentence.find(' ', i);
    if (end == std::string::npos) end = sentence.size();
    const std::string word = sentence.substr(i, end - i);
    i = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string DatedSeriesText(const LongVector& values, LongInt count, Frequency frequency,
                            LongInt startYear, LongInt startPeriod) {
  // One buffer for the whole text; each line is made in place, without a string of its own.
  std::string text;
  text.reserve(12 + static_cast<std::size_t>(std::max<LongInt>(count, 0)) * 28);
  text += "date,value\r\n";
  const LongInt perYear = frequency == Monthly ? 12 : frequency == Quarterly ? 4 : 1;
  // Periods run as one ordinal, so years roll over by division. Monthly from 1947 period 11, the
  // third point has ordinal 1947·12 + 12, which is 1948 period 1, "1948-01". Annual data ignore
  // startPeriod.
  LongInt ordinal = startYear * perYear + (perYear > 1 ? startPeriod - 1 : 0);
  char line[96];
  // Only to_chars is bounded by this end; the few separator characters written by hand use the
  // spare bytes beyond it.
  char* const end = line + 80;  // room left for the separators
  for (LongInt i = 0; i < count; ++i, ++ordinal) {
    const LongInt year = ordinal / perYear;
    const LongInt period = perYear > 1 ? ordinal % perYear + 1 : 0;
    char* at = std::to_chars(line, end, year).ptr;
    if (frequency == Monthly) {
      *at++ = '-';
      if (period < 10) *at++ = '0';
      at = std::to_chars(at, end, period).ptr;
    } else if (frequency == Quarterly) {
      *at++ = '-';
      *at++ = 'Q';
      at = std::to_chars(at, end, period).ptr;
    }
    *at++ = ',';
    // With no format given, to_chars writes the shortest text that reads back to the same double.
    at = std::to_chars(at, end, values[i]).ptr;
    *at++ = '\r';
    *at++ = '\n';
    text.append(line, at);
  }
  return text;
}

}  // namespace sa::core

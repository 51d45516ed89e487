// The one reader of series files, shared by both programs. It is a pure function of the
// file's text, a rules value and the choices already made: it never touches the Workbench
// and never calls the host. What it has to tell or ask the user goes to a ReadSink; what it
// read comes back as a SeriesRead value, which each program commits in one place.
//
// Dated files (a date column, perhaps a header row, comma, semicolon, TAB or blanks between
// fields) are recognised first and give the frequency and the start; every other file is
// read by the undated rules (a heading of at most five lines, then one number a line, an
// index and a number a line, or rows of numbers to be joined).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/status.h"
#include "core/types.h"

namespace sa::core {

// The largest size of a value either program reads. Beyond it the sums and sums of squares
// of 521 such values would no longer be finite; both programs save only what they read.
inline constexpr Real LargestDataValue = 1e150;

// The longest file taken as a data file, in bytes.
inline constexpr std::size_t LargestDataFile = 64u << 20;

// The most points a dated file may hold; a longer one is refused whole.
inline constexpr LongInt LongestDatedSeries = MaxSeriesPoints;

// How a program reads undated files, and how its texts are put.
struct ReaderRules {
  // The index at which a read of an undated file stops: kestran stops at index 510 (511
  // points), brixold after 510 points. Dated files are bound by DatedLimit instead.
  LongInt LastIndex = 510;
  // The most points a dated file may hold: the reader takes every point of a dated file up
  // to this many and refuses a longer file with a sentence that names the limit.
  LongInt DatedLimit = LongestDatedSeries;
  // Also stop before a line that would carry the points past this many (kestran's MaxArray
  // test: I + FoundNo > MaxArray); 0 for none.
  LongInt Capacity = MaxArray;
  // The most numbers one line may hold; a line with more is refused.
  LongInt NumbersKept = 100;
  // Commas: kestran deletes them all (thousands separators only); brixold joins the digits of
  // proper thousands groups and otherwise takes a comma to separate numbers.
  bool CommaSeparates = false;
  // A joined line that would pass the limit: kestran drops it, brixold takes what fits.
  bool JoinFillsToTheLimit = false;
  // kestran's line classes: a line of blanks is text, a token that passes the line class but
  // is not a number stops the read with a refusal. brixold's: a line of blanks is empty, and a
  // run that is not a number (a lone sign, 1.2.3, +5) makes the line text.
  bool ClassesOfTheWindowedReader = true;
  // The longest line in characters (0: no limit).
  LongInt LongestLine = 10000;
  // The longest run of digits and points taken as a number; a longer one is too large.
  std::size_t LongestNumber = 1000;
  // Increments of the index that differ by at most this share of the index are equal.
  Real IndexTolerance = 0;
  // The slope test: trended when the angle is at least this many degrees; with
  // SlopeBothWays a falling series counts by its size.
  Real SlopeThreshold = 2;
  bool SlopeBothWays = false;
  // The reader's own sentences are broken into lines of at most this many characters
  // (0: one line).
  std::size_t TextWidth = 0;
};

// kestran's rules and brixold's.
ReaderRules WindowedReaderRules();
ReaderRules ConsoleReaderRules();

// The things the undated rules tell the user, each program in its own words.
enum class ReadEvent {
  HeadingAlert,     // text in the first five lines, told once
  TextAbort,        // text after line 5: the read stops, Points points kept
  SingleNumber,     // the first numeric line holds one number
  TwoNumbers,       // the first numeric line holds two
  JoinRefused,      // the user would not join the lines
  LimitReached,     // Points points, the limit
  IndexLost,        // an indexed file's line Line holds a single number
  LinearIndex,
  MonotonicIndex,
  NonMonotonicIndex,
};

struct ReadNote {
  ReadEvent Event;
  LongInt Line = 0;
  LongInt Points = 0;
};

// A choice the user makes while a dated file is read.
enum class ReadQuestion { Column, Block };

class ReadSink {
 public:
  virtual ~ReadSink() = default;
  virtual void Tell(const ReadNote& note) = 0;
  // A sentence of the reader's own (dated files), broken into lines by the rules' TextWidth.
  virtual void Say(const std::vector<std::string>& lines) = 0;
  // The first numeric line holds `count` numbers: join the lines into one series?
  virtual bool JoinTheLines(LongInt count) = 0;
  // One of the options (0-based), or nothing to give up the read.
  virtual std::optional<std::size_t> Choose(ReadQuestion question,
                                            const std::vector<std::string>& options) = 0;
};

// Answers given beforehand (by a batch run, say); an empty one is asked through the sink.
struct ReadChoices {
  std::optional<std::string> Column;     // the heading of the value column
  std::optional<core::Frequency> Frequency;  // the block of this frequency
  std::optional<bool> JoinLines;
};

struct SeriesRead {
  enum class Outcome {
    Read,      // a series
    Nothing,   // no point (an empty file, a refused join): keep the old one
    GivenUp,   // the user gave up a choice of column or block: keep the old one
    Refused,   // the file cannot be read; Why says where and why
  };
  Outcome What = Outcome::Nothing;
  std::string Why;            // "line 14: ..." for a refusal
  std::vector<Real> Values;   // the series, in order
  std::vector<Real> Index;    // the index of each point (0, 1, ... unless the file gave one)
  bool Indexed = false;       // the file gave an index
  bool IndexLinear = true, IndexMonotonic = true;
  // From a dated file: the frequency (Frequency{} for an undated file), the first period
  // and the heading of the column read.
  core::Frequency Frequency{};
  LongInt StartYear = 0;
  LongInt StartPeriod = 0;    // month or quarter; 0 for annual data
  std::string Column;
  bool ColumnChosen = false;  // the file had several value columns, and Column was chosen
  // The slope test by the rules (for two points or more).
  Real SlopeDegrees = 0;
  bool Trended = true;
};

// A number of a data file: an optional sign, digits and at most one point (an exponent is
// taken too). One too small to tell from zero is 0; one larger in size than LargestDataValue
// is refused with the one sentence both programs use.
Status ParseDataNumber(std::string_view token, Real& value);

// Splits a line into numbers at blanks, TABs and commas; refuses a token that is not a number,
// a number too large and more than `most` numbers, leaving `numbers` as it was.
Status SplitNumbers(std::string line, LongInt most, std::vector<Real>& numbers);

// Reads a series from the text of a file: every point of a dated file (at most the rules'
// DatedLimit), the points of an undated file up to the rules' limits.
SeriesRead ReadSeries(std::string_view contents, const ReaderRules& rules,
                      const ReadChoices& choices, ReadSink& sink);

// The read's slope by the rules: its angle and whether it counts as trended.
void TakeTheSlope(SeriesRead& read, const ReaderRules& rules);

// The whole text of a data file, or the sentence of why it cannot be had ("is a folder,
// not a file", "could not be opened: ..."). Only ordinary files are read, opened without
// waiting, so that a pipe or a device cannot hold the program.
struct LoadedFile {
  bool Ok = false;
  std::string Text;
  std::string Why;
};
LoadedFile LoadDataFile(const std::string& path);

// The angle in degrees of the least-squares line through the first n points (0 for fewer
// than 2).
Real SlopeDegrees(const LongVector& Y, LongInt n);
Real SlopeDegrees(std::span<const Real> Y);

// The name of a period: "1947-01", "1947-Q1" or "1947".
std::string PeriodName(Frequency frequency, LongInt year, LongInt period);

// Breaks a sentence into lines of at most `width` characters (one line when width is 0).
std::vector<std::string> BrokenText(const std::string& sentence, std::size_t width);

// The text of a dated series as CSV: a "date,value" heading, then a line a point with the
// period (1947-01, 1947-Q1 or 1947) and the value in the shortest form that reads back to
// the same double. Lines end in CR LF.
std::string DatedSeriesText(const LongVector& values, LongInt count, Frequency frequency,
                            LongInt startYear, LongInt startPeriod);

}  // namespace sa::core

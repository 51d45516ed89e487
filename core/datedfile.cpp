#include "core/datedfile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>

#include "core/text.h"

namespace sa::core {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimmedView(std::string_view text) {
  std::size_t a = 0, b = text.size();
  while (a < b && Blank(text[a])) ++a;
  while (b > a && Blank(text[b - 1])) --b;
  return text.substr(a, b - a);
}

std::string Trim(std::string_view text) { return std::string(TrimmedView(text)); }

std::string UpperCase(std::string text) {
  for (char& c : text) c = Upper(c);
  return text;
}

// The text, its letters taken in upper case, is the word (which is in upper case).
bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Upper(text[i]) != word[i]) return false;
  return true;
}

// A piece of a date: a run of digits or of letters, seen where it stands in the date.
struct Piece {
  bool Digits = false;
  std::string_view Text;
  LongInt Value = 0;
  std::size_t Size() const { return Text.size(); }
};

LongInt MonthOfName(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
      "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  if (word.size() < 3) return 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m)
    if (word.size() <= kMonths[m].size() && SameWord(word, kMonths[m].substr(0, word.size())))
      return static_cast<LongInt>(m + 1);
  return 0;
}

bool Year4(const Piece& p) { return p.Digits && p.Size() == 4 && p.Value >= 1000; }
bool Year2(const Piece& p) { return p.Digits && p.Size() == 2; }
bool Small(const Piece& p) { return p.Digits && p.Size() <= 2; }
bool Word(const Piece& p, std::string_view w) { return !p.Digits && SameWord(p.Text, w); }
bool MonthWord(const Piece& p) { return !p.Digits && MonthOfName(p.Text) != 0; }

// The missing-value marks of the exports people download.
bool MissingMark(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kMarks = {
      "", ".", "..", ":", "-", "--", "NA", "N/A", "#N/A", "NAN", "NULL", "#VALUE!"};
  return std::any_of(kMarks.begin(), kMarks.end(),
                     [&](std::string_view mark) { return SameWord(text, mark); });
}

struct Value {
  enum Kind { Number, Missing, Text, TooLarge } What = Text;
  Real Number_ = 0;
  std::string Why;
};

// The number of a value field: digits, points, signs and an exponent. Anything else is text,
// as the number's own parser finds.
Value NumberOfField(std::string_view number) {
  Value v;
  Real value = 0;
  if (Status s = ParseDataNumber(number, value); !s) {
    v.What = s.Refusal().find("too large") != std::string::npos ? Value::TooLarge : Value::Text;
    v.Why = s.Refusal();
    return v;
  }
  v.What = Value::Number;
  v.Number_ = value;
  return v;
}

// A value field: decimal points or commas as the separator allows, thousands separators,
// an exponent; a missing-value mark.
Value ParseValue(std::string_view field, char separator) {
  // Most fields are a plain number: no comma, no wide blank, at most one point after a
  // semicolon. They are read where they stand.
  const bool plain =
      std::none_of(field.begin(), field.end(),
                   [](char c) { return c == ',' || static_cast<unsigned char>(c) >= 0x80; }) &&
      (separator != ';' || std::count(field.begin(), field.end(), '.') <= 1);
  if (plain) {
    const std::string_view text = TrimmedView(field);
    // No missing-value mark begins with a digit.
    if ((text.empty() || !IsDigit(text[0])) && MissingMark(text))
      return Value{Value::Missing, 0, {}};
    return NumberOfField(text);
  }

  std::string text(field);
  for (const char* blank : {"\xC2\xA0", "\xE2\x80\xAF"}) ReplaceEveryCaseOf(blank, "", text);
  text = Trim(text);
  if (MissingMark(text)) return Value{Value::Missing, 0, {}};
  const std::size_t comma = text.rfind(','), point = text.rfind('.');
  std::string number = text;
  if (comma != std::string::npos && point != std::string::npos) {
    // Both: the later one is the decimal mark, the other separates thousands.
    const char thousands = comma < point ? ',' : '.';
    std::erase(number, thousands);
    std::replace(number.begin(), number.end(), ',', '.');
  } else if (comma != std::string::npos) {
    const bool decimalComma =
        separator == ';' || std::count(text.begin(), text.end(), ',') == 1;
    std::string grouped = text;
    std::erase(grouped, ',');
    // 1,234 in a comma-separated or TAB-separated file is a thousand and more; after a
    // semicolon it is a decimal comma.
    const bool groups = separator != ';' && [&] {
      std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0, lead = 0;
      while (i < text.size() && IsDigit(text[i])) ++i, ++lead;
      if (lead < 1 || lead > 3) return false;
      while (i < text.size() && text[i] == ',') {
        std::size_t digits = 0;
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
        if (digits != 3) return false;
      }
      return i == text.size();
    }();
    if (groups)
      number = grouped;
    else if (decimalComma)
      std::replace(number.begin(), number.end(), ',', '.');
  } else if (point != std::string::npos && separator == ';' &&
             std::count(text.begin(), text.end(), '.') > 1) {
    std::erase(number, '.');  // 1.234.567 after a semicolon: thousands
  }
  return NumberOfField(number);
}

// The lines and fields of a file are seen where they stand in its text. The few that must be
// rewritten (a line with control characters, a quoted field with a doubled quote) are kept
// here for the whole read, at addresses that do not move.
using Arena = std::deque<std::string>;
using Fields = std::vector<std::string_view>;

// Splits a line into its fields at the separator (0 for runs of blanks); quotes are taken
// off and a doubled quote inside quotes is a quote.
void SplitInto(std::string_view line, char separator, Fields& fields, Arena& arena) {
  fields.clear();
  const std::size_t n = line.size();
  const auto ends = [&](char c) { return separator == 0 ? Blank(c) : c == separator; };
  std::size_t i = 0;
  for (;;) {
    if (separator == 0) {
      while (i < n && Blank(line[i])) ++i;
      if (i >= n) break;
    } else {
      while (i < n && line[i] == ' ') ++i;
    }
    if (i < n && line[i] == '"') {
      const std::size_t open = i + 1;
      std::size_t close = line.find('"', open);
      if (close == std::string_view::npos) close = n;
      const bool doubled = close + 1 < n && line[close + 1] == '"';
      std::size_t after = std::min(close + 1, n);
      std::size_t end = after;
      while (end < n && !ends(line[end])) ++end;
      if (!doubled && end == after) {
        fields.push_back(line.substr(open, close - open));
        i = end;
      } else {
        std::string& field = arena.emplace_back();
        i = open;
        while (i < n) {
          if (line[i] == '"') {
            if (i + 1 < n && line[i + 1] == '"') {
              field.push_back('"');
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          field.push_back(line[i++]);
        }
        // Anything between the closing quote and the separator is kept.
        while (i < n && !ends(line[i])) field.push_back(line[i++]);
        fields.push_back(field);
      }
    } else {
      const std::size_t start = i;
      if (separator == 0) {
        while (i < n && !Blank(line[i])) ++i;
      } else {
        i = std::min(line.find(separator, i), n);
      }
      const std::string_view field = line.substr(start, i - start);
      fields.push_back(separator == 0 ? field : TrimmedView(field));
    }
    if (separator == 0) continue;
    if (i >= n) break;
    ++i;  // the separator
  }
}

// A row of the table from the first dated line on, in few bytes: its line, its date's kind,
// year, month or quarter and day, and how many fields it has beside the date (its cells, which
// are split from the line again when they are wanted).
struct Row {
  std::uint32_t At = 0;            // the row's line among the file's lines
  std::uint32_t CellCount = 0;
  std::int16_t Year = 0;           // a date's year has at most four digits
  std::uint8_t What = DateField::None, Period = 0, Day = 0;
  core::Frequency Frequency{};     // once known
  std::uint8_t DateWidth = 1;      // the fields the date takes
};

// The periods since year 0 of a row's date, in its frequency; a full date whose frequency is
// not known yet counts months.
LongInt OrdinalOf(const Row& row) {
  switch (row.What) {
    case DateField::Month: return row.Year * 12 + row.Period - 1;
    case DateField::Quarter: return row.Year * 4 + row.Period - 1;
    case DateField::OnlyYear: return row.Year;
    default:
      return row.Frequency == Quarterly ? row.Year * 4 + (row.Period - 1) / 3
             : row.Frequency == Annual  ? row.Year
                                        : row.Year * 12 + row.Period - 1;
  }
}

struct Block {
  std::size_t First = 0, Last = 0;  // rows
  core::Frequency Frequency{};
  std::string Problem;              // why its dates cannot be used
};

const char* FrequencyWord(Frequency frequency) {
  return frequency == Monthly ? "monthly" : frequency == Quarterly ? "quarterly" : "annual";
}

std::string NameOf(Frequency frequency, LongInt ordinal) {
  const LongInt per = PeriodsPerYear(frequency);
  return PeriodName(frequency, ordinal / per, per > 1 ? ordinal % per + 1 : 0);
}

// A count with its thousands grouped: 100,000.
std::string Grouped(long count) {
  const std::string digits = IntegerToString(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

SeriesRead GivenUp() {
  SeriesRead read;
  read.What = SeriesRead::Outcome::GivenUp;
  return read;
}

std::string Line(LongInt line) { return "line " + IntegerToString(line) + ": "; }

// The date of a row: the field at the date column, or in a blank-separated file the first
// field, joined to the second when that is a word (1947 JAN, Q1 1947).
DateField DateOfRow(const Fields& fields, std::size_t column, char separator, bool years,
                    SlashOrder order, std::size_t& width, std::string& joined) {
  width = 1;
  if (column >= fields.size()) return {};
  if (separator == 0 && fields.size() > column + 1 &&
      ((!fields[column + 1].empty() && IsLetter(fields[column + 1][0])) ||
       (!fields[column].empty() && IsLetter(fields[column][0])))) {
    joined.assign(fields[column]).append(" ").append(fields[column + 1]);
    const DateField date = ParseDate(joined, years, order);
    if (date.What != DateField::None) {
      width = 2;
      return date;
    }
  }
  return ParseDate(fields[column], years, order);
}

bool ValueLike(std::string_view cell, char separator) {
  const Value v = ParseValue(cell, separator);
  return v.What == Value::Number || v.What == Value::Missing || v.What == Value::TooLarge;
}

bool DateHeading(std::string_view text) {
  const std::string heading = UpperCase(Trim(text));
  if (heading.empty()) return true;
  for (const char* word : {"DATE", "YEAR", "PERIOD", "TIME", "MONTH", "QUARTER", "OBS", "JAHR",
                           "DATUM", "PERIODE", "ANNEE", "FECHA"})
    if (heading.find(word) != std::string::npos) return true;
  return false;
}

struct NumberedLine {
  LongInt Number;
  std::string_view Text;
};

// The non-empty lines of a file, numbered as the file numbers them; control characters other
// than the TAB go. A line is kept as its place in the text (twelve bytes a line, so that a long
// file costs little memory); the few with control characters are rewritten in the arena.
class LineTable {
 public:
  LineTable(std::string_view contents, Arena& arena) : contents_(contents) {
    entries_.reserve(static_cast<std::size_t>(std::count(contents.begin(), contents.end(), '\n')) + 1);
    // Most files hold no control character but LFs and TABs: their lines end where memchr
    // finds an LF. The lines of the others are checked, and walked character by character
    // where they hold one.
    unsigned others = 0;
    for (const char c : contents) {
      const auto u = static_cast<unsigned char>(c);
      others |= static_cast<unsigned>(u < 32) & static_cast<unsigned>(u != '\n') &
                static_cast<unsigned>(u != '\t');
    }
    std::uint32_t number = 0;
    std::size_t pos = 0;
    while (pos < contents.size()) {
      std::size_t end = std::min(contents.find('\n', pos), contents.size());
      unsigned special = 0;
      for (std::size_t k = pos; k < end && others != 0; ++k) {
        const auto u = static_cast<unsigned char>(contents[k]);
        special |= static_cast<unsigned>(u < 32) & static_cast<unsigned>(u != '\t');
      }
      bool controls = false;
      if (special != 0) {
        for (end = pos; end < contents.size(); ++end) {
          const auto u = static_cast<unsigned char>(contents[end]);
          if (u >= 32) continue;
          if (u == '\n' || u == '\r') break;
          controls = controls || u != '\t';
        }
      }
      ++number;
      std::string_view text = contents.substr(pos, end - pos);
      if (controls) {
        std::string& cleaned = arena.emplace_back();
        for (char c : text) {
          const auto u = static_cast<unsigned char>(c);
          if (u >= 32 || u == '\t') cleaned.push_back(c);
        }
        text = cleaned;
      }
      if (!TrimmedView(text).empty()) {
        if (controls) {
          entries_.push_back({static_cast<std::uint32_t>(cleaned_.size()), 0, number | kCleaned});
          cleaned_.push_back(text);
        } else {
          entries_.push_back({static_cast<std::uint32_t>(pos),
                              static_cast<std::uint32_t>(text.size()), number});
        }
      }
      pos = end;
      if (pos < contents.size() && contents[pos] == '\r' && pos + 1 < contents.size() &&
          contents[pos + 1] == '\n')
        ++pos;
      if (pos < contents.size()) ++pos;
    }
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  NumberedLine operator[](std::size_t i) const {
    const Entry& e = entries_[i];
    if ((e.Number & kCleaned) != 0)
      return {static_cast<LongInt>(e.Number & ~kCleaned), cleaned_[e.At]};
    return {static_cast<LongInt>(e.Number), contents_.substr(e.At, e.Size)};
  }

 private:
  static constexpr std::uint32_t kCleaned = 0x80000000u;
  struct Entry {
    std::uint32_t At;      // where the line begins in the text, or which of the cleaned lines
    std::uint32_t Size;
    std::uint32_t Number;  // the line's number, with kCleaned for a cleaned line
  };
  std::string_view contents_;
  std::vector<Entry> entries_;
  std::vector<std::string_view> cleaned_;
};

// What the reader of one file keeps between its lines.
struct Scanner {
  const LineTable& Lines;
  char Separator = 0;
  SlashOrder Order = SlashOrder::Unknown;
  Arena& Kept;
  Fields Split;
  std::string Joined;

  const Fields& FieldsOf(std::size_t line) {
    SplitInto(Lines[line].Text, Separator, Split, Kept);
    return Split;
  }

  // The column of the date the fields begin a dated row with, a value beside it; from the
  // given column alone when there is one.
  std::optional<std::size_t> DatedColumn(const Fields& fields, bool years,
                                         std::optional<std::size_t> column) {
    const std::size_t last = Separator == 0 ? 1 : fields.size();
    for (std::size_t c = column.value_or(0); c < last && c < fields.size(); ++c) {
      std::size_t width = 1;
      const DateField date = DateOfRow(fields, c, Separator, years, Order, width, Joined);
      if (date.What == DateField::None) {
        if (column) break;
        continue;
      }
      for (std::size_t f = 0; f < fields.size(); ++f)
        if ((f < c || f >= c + width) && ValueLike(fields[f], Separator)) return c;
      break;
    }
    return std::nullopt;
  }
};

struct Table {
  std::size_t DateColumn = 0;
  std::size_t FirstRowLine = 0;   // index into the lines of the first dated row
  std::vector<std::string> Header;
  bool HeaderFound = false;
};

Table TableAt(Scanner& scan, std::size_t line, std::size_t column) {
  Table table;
  table.DateColumn = column;
  table.FirstRowLine = line;
  if (line > 0) {
    for (std::string_view heading : scan.FieldsOf(line - 1)) table.Header.emplace_back(heading);
    table.HeaderFound = table.Header.size() >= 2;
    if (!table.HeaderFound) table.Header.clear();
  }
  return table;
}

// The first dated row: a date in some column and a value beside it.
std::optional<Table> FindTable(Scanner& scan, bool years, std::optional<std::size_t> column) {
  for (std::size_t i = 0; i < scan.Lines.size(); ++i)
    if (const auto c = scan.DatedColumn(scan.FieldsOf(i), years, column))
      return TableAt(scan, i, *c);
  return std::nullopt;
}

// Whether the file may be dated, from its first lines: the first line that holds a date
// beside a value, or numbers and no date, decides. Bare years are dates in a comma or
// semicolon file and under a date heading; elsewhere they are an index. A file whose first
// numbers stand without a date is undated, whatever its later lines hold, and is never
// searched for dates again.
bool FirstLinesAreDated(Scanner& scan, std::optional<std::size_t>& datedLine) {
  for (std::size_t i = 0; i < scan.Lines.size(); ++i) {
    const Fields& fields = scan.FieldsOf(i);
    if (scan.DatedColumn(fields, false, std::nullopt)) {
      datedLine = i;
      return true;
    }
    if (const auto c = scan.DatedColumn(fields, true, std::nullopt)) {
      if (scan.Separator == ',' || scan.Separator == ';') return true;
      if (i == 0) return false;
      const Fields& header = scan.FieldsOf(i - 1);
      return header.size() >= 2 && *c < header.size() && DateHeading(header[*c]);
    }
    bool number = false, values = !fields.empty();
    for (std::size_t f = 0; f < fields.size() && values; ++f) {
      const Value::Kind kind = ParseValue(fields[f], scan.Separator).What;
      values = kind != Value::Text;
      number = number || kind == Value::Number || kind == Value::TooLarge;
    }
    if (values && number) return false;
  }
  return false;
}

char ChooseSeparator(const LineTable& lines) {
  const std::array<char, 3> candidates = {';', '\t', ','};
  std::array<std::size_t, 3> counts{};
  const std::size_t looked = std::min<std::size_t>(lines.size(), 200);
  for (std::size_t i = 0; i < looked; ++i) {
    const std::string_view text = lines[i].Text;
    std::array<bool, 3> seen{};
    if (text.find('"') == std::string_view::npos) {
      for (std::size_t k = 0; k < candidates.size(); ++k)
        seen[k] = text.find(candidates[k]) != std::string_view::npos;
    } else {
      bool quoted = false;
      for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        for (std::size_t k = 0; k < candidates.size(); ++k) seen[k] = seen[k] || c == candidates[k];
      }
    }
    for (std::size_t k = 0; k < candidates.size(); ++k) counts[k] += seen[k] ? 1 : 0;
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < candidates.size(); ++k)
    if (counts[k] > counts[best]) best = k;
  return counts[best] > 0 ? candidates[best] : 0;
}

// A number of one or two digits.
bool SmallNumber(std::string_view text, LongInt& value) {
  if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), IsDigit))
    return false;
  value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return true;
}

// Whether the file's 02/01/1947 dates put the day or the month first: a number above 12 says
// so; otherwise the part that stays the same from date to date is the day.
SlashOrder OrderOfSlashDates(Scanner& scan) {
  bool dayFirst = false, monthFirst = false;
  std::vector<LongInt> firsts, seconds;
  for (std::size_t i = 0; i < scan.Lines.size(); ++i) {
    if (scan.Lines[i].Text.find('/') == std::string_view::npos) continue;
    for (std::string_view field : scan.FieldsOf(i)) {
      const std::string_view t = TrimmedView(field);
      const std::size_t one = t.find('/');
      const std::size_t two = one == std::string_view::npos ? one : t.find('/', one + 1);
      if (two == std::string_view::npos) continue;
      LongInt x = 0, y = 0;
      if (!SmallNumber(t.substr(0, one), x) || !SmallNumber(t.substr(one + 1, two - one - 1), y))
        continue;
      dayFirst = dayFirst || x > 12;
      monthFirst = monthFirst || y > 12;
      firsts.push_back(x);
      seconds.push_back(y);
    }
  }
  if (dayFirst != monthFirst) return dayFirst ? SlashOrder::DayFirst : SlashOrder::MonthFirst;
  if (dayFirst || firsts.size() < 2) return SlashOrder::Unknown;
  auto same = [](const std::vector<LongInt>& v) {
    return std::all_of(v.begin(), v.end(), [&](LongInt x) { return x == v[0]; });
  };
  if (same(seconds) && !same(firsts)) return SlashOrder::MonthFirst;
  if (same(firsts) && !same(seconds)) return SlashOrder::DayFirst;
  return SlashOrder::Unknown;
}

// Gives the rows of a run of full dates their frequency from the steps between them.
std::string ResolveDays(std::vector<Row>& rows, Block& block, const LineTable& lines) {
  std::map<LongInt, LongInt> steps;
  for (std::size_t i = block.First + 1; i <= block.Last; ++i) {
    const LongInt step = OrdinalOf(rows[i]) - OrdinalOf(rows[i - 1]);  // months
    if (step > 0) ++steps[step];
  }
  LongInt step = 1, most = 0;
  for (const auto& [s, n] : steps)
    if (n > most) step = s, most = n;
  if (step != 1 && step != 3 && step != 12)
    return "the dates are " + IntegerToString(step) +
           " months apart: only monthly, quarterly and annual series can be read";
  block.Frequency = step == 1 ? Monthly : step == 3 ? Quarterly : Annual;
  const LongInt firstMonth = OrdinalOf(rows[block.First]);
  for (std::size_t i = block.First; i <= block.Last; ++i) {
    Row& row = rows[i];
    // The row before is in the block's frequency already, this one still in months.
    if (i > block.First && OrdinalOf(row) == OrdinalOf(rows[i - 1]) &&
        row.Day != rows[i - 1].Day)
      return Line(lines[row.At].Number) +
             "the dates are less than a month apart: daily and weekly data cannot be read";
    const LongInt months = OrdinalOf(row);
    if (((months - firstMonth) % step + step) % step != 0)
      return Line(lines[row.At].Number) + "the date " + PeriodName(Monthly, row.Year, row.Period) +
             " breaks the " + FrequencyWord(block.Frequency) + " sequence of the dates above it";
    row.Frequency = block.Frequency;
  }
  return {};
}

}  // namespace

DateField ParseDate(std::string_view raw, bool yearsAllowed, SlashOrder order) {
  const std::string_view text = TrimmedView(raw);
  // The first three pieces are kept; of the others it is enough to know whether they could
  // be a time of day (digits, T, Z).
  std::array<Piece, 3> kept3{};
  std::size_t n = 0;
  bool clockTail = true;
  bool dots = false, colons = false, slashes = false, dashes = false, separated = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    Piece p;
    const std::size_t start = i;
    if (IsDigit(c)) {
      p.Digits = true;
      while (i < text.size() && IsDigit(text[i])) ++i;
      if (i - start > 4) return {};
      for (std::size_t k = start; k < i; ++k) p.Value = p.Value * 10 + (text[k] - '0');
    } else if (IsLetter(c)) {
      while (i < text.size() && IsLetter(text[i])) ++i;
    } else if (c == '-' || c == '/' || c == ' ' || c == '.' || c == ':' || c == '_') {
      separated = true;
      dots = dots || c == '.';
      colons = colons || c == ':';
      slashes = slashes || c == '/';
      dashes = dashes || c == '-';
      ++i;
      continue;
    } else {
      return {};
    }
    p.Text = text.substr(start, i - start);
    if (n < kept3.size())
      kept3[n] = p;
    else
      clockTail = clockTail && (p.Digits || Word(p, "T") || Word(p, "Z"));
    ++n;
  }
  auto day = [](LongInt y, LongInt m, LongInt d) {
    if (m < 1 || m > 12 || d < 1 || d > 31) return DateField{};
    return DateField{DateField::FullDate, y, m, d};
  };
  auto month = [](LongInt y, LongInt m) {
    if (m < 1 || m > 12) return DateField{};
    return DateField{DateField::Month, y, m, 0};
  };
  auto quarter = [](LongInt y, LongInt q) {
    if (q < 1 || q > 4) return DateField{};
    return DateField{DateField::Quarter, y, q, 0};
  };
  const Piece* p = kept3.data();
  // A full date may carry a time of day, which says nothing here.
  std::size_t kept = n;
  if (n >= 5 && Year4(p[0]) && Small(p[1]) && Small(p[2]) && colons) {
    if (clockTail) kept = 3;
  } else if (colons) {
    return {};
  }
  if (kept == 3 && Year4(p[0]) && Small(p[1]) && Small(p[2])) return day(p[0].Value, p[1].Value, p[2].Value);
  if (kept == 3 && Small(p[0]) && Small(p[1]) && Year4(p[2]) && (dots || dashes))
    return day(p[2].Value, p[1].Value, p[0].Value);  // 31.01.1947, 31-01-1947
  if (kept == 3 && Small(p[0]) && Small(p[1]) && Year4(p[2]) && slashes) {
    const LongInt a = p[0].Value, b = p[1].Value, y = p[2].Value;
    if (order == SlashOrder::DayFirst || (order == SlashOrder::Unknown && a > 12)) return day(y, b, a);
    if (order == SlashOrder::MonthFirst || (order == SlashOrder::Unknown && b > 12)) return day(y, a, b);
    if (a < 1 || b < 1) return {};
    return {DateField::EitherOrder};
  }
  if (kept == 3 && Small(p[0]) && MonthWord(p[1]) && Year4(p[2]))
    return day(p[2].Value, MonthOfName(p[1].Text), p[0].Value);  // 31 Jan 1947
  if (dots) {
    if (kept == 3 && Small(p[0]) && Small(p[1]) && Year2(p[2])) return {DateField::TwoDigitYear};
    return {};
  }
  if (kept == 1 && Year4(p[0])) return yearsAllowed ? DateField{DateField::OnlyYear, p[0].Value, 0, 0} : DateField{};
  if (kept == 2 && Year4(p[0]) && Small(p[1]) && separated) return month(p[0].Value, p[1].Value);
  if (kept == 2 && Small(p[0]) && Year4(p[1]) && separated) return month(p[1].Value, p[0].Value);
  if (kept == 3 && Year4(p[0]) && Word(p[1], "M") && Small(p[2])) return month(p[0].Value, p[2].Value);
  if (kept == 3 && Year4(p[0]) && Word(p[1], "Q") && p[2].Digits && p[2].Size() == 1) return quarter(p[0].Value, p[2].Value);
  if (kept == 3 && Word(p[0], "Q") && p[1].Digits && p[1].Size() == 1 && Year4(p[2])) return quarter(p[2].Value, p[1].Value);
  if (kept == 2 && Year4(p[0]) && MonthWord(p[1])) return month(p[0].Value, MonthOfName(p[1].Text));
  if (kept == 2 && MonthWord(p[0]) && Year4(p[1])) return month(p[1].Value, MonthOfName(p[0].Text));
  // The same forms with a year of two digits.
  const bool twoDigits =
      (kept == 2 && ((MonthWord(p[0]) && Year2(p[1])) || (Year2(p[0]) && MonthWord(p[1])))) ||
      (kept == 3 && Year2(p[0]) && (Word(p[1], "Q") || Word(p[1], "M")) && Small(p[2])) ||
      (kept == 3 && Word(p[0], "Q") && Small(p[1]) && Year2(p[2])) ||
      (kept == 3 && Small(p[0]) && MonthWord(p[1]) && Year2(p[2])) ||
      (kept == 3 && Small(p[0]) && Small(p[1]) && Year2(p[2]) && slashes);
  if (twoDigits) return {DateField::TwoDigitYear};
  return {};
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
  Arena arena;
  Fields fields;
  SplitInto(line, separator, fields, arena);
  return {fields.begin(), fields.end()};
}

std::optional<SeriesRead> ReadDatedSeries(std::string_view contents, const ReaderRules& rules,
                                          const ReadChoices& choices, ReadSink& sink) {
  if (contents.starts_with("\xEF\xBB\xBF")) contents.remove_prefix(3);
  Arena arena;
  const LineTable lines(contents, arena);
  if (lines.empty()) return std::nullopt;

  Scanner scan{lines, ChooseSeparator(lines), SlashOrder::Unknown, arena, {}, {}};
  const char separator = scan.Separator;
  scan.Order = OrderOfSlashDates(scan);
  const SlashOrder order = scan.Order;
  std::optional<std::size_t> datedLine;
  if (!FirstLinesAreDated(scan, datedLine)) return std::nullopt;

  // Bare years are dates only where they cannot be an index column of an undated file: in a
  // comma- or semicolon-separated file, under a date heading, or beside other dated rows.
  std::optional<Table> table;
  if (datedLine)  // the first row with a date other than a bare year
    table = TableAt(scan, *datedLine, *scan.DatedColumn(scan.FieldsOf(*datedLine), false, {}));
  else
    table = FindTable(scan, false, std::nullopt);
  bool years = false;
  if (table) {
    years = true;
    table = FindTable(scan, true, table->DateColumn);
  } else {
    table = FindTable(scan, true, std::nullopt);
    if (table && separator != ',' && separator != ';' &&
        !(table->HeaderFound && table->DateColumn < table->Header.size() &&
          DateHeading(table->Header[table->DateColumn])))
      table.reset();
    years = table.has_value();
  }
  if (!table) return std::nullopt;

  SeriesRead read;
  auto refuse = [&](const std::string& why) {
    read = SeriesRead{};
    read.What = SeriesRead::Outcome::Refused;
    read.Why = why;
    return read;
  };

  // The rows, from the first dated one; text lines at the end are notes and are left.
  std::vector<Row> rows;
  rows.reserve(lines.size() - table->FirstRowLine);
  std::size_t dateWidth = 1;
  for (std::size_t i = table->FirstRowLine; i < lines.size(); ++i) {
    const Fields& fields = scan.FieldsOf(i);
    std::size_t width = 1;
    const DateField date =
        DateOfRow(fields, table->DateColumn, separator, years, order, width, scan.Joined);
    if (i == table->FirstRowLine) dateWidth = width;
    if (date.What == DateField::TwoDigitYear)
      return refuse(Line(lines[i].Number) + "the year of the date \"" +
                    Trim(fields[table->DateColumn]) +
                    "\" has two digits, which is ambiguous: write the year in full");
    if (date.What == DateField::EitherOrder)
      return refuse(Line(lines[i].Number) + "the date \"" + Trim(fields[table->DateColumn]) +
                    "\" may be day/month or month/day: write the dates as 2000-02-01");
    if (date.What == DateField::None) {
      const std::string shown =
          table->DateColumn < fields.size() ? Trim(fields[table->DateColumn]) : std::string();
      bool notes = true;
      for (std::size_t k = i; k < lines.size() && notes; ++k)
        for (std::string_view f : scan.FieldsOf(k))
          if (ParseValue(f, separator).What == Value::Number) notes = false;
      if (notes) break;
      return refuse(Line(lines[i].Number) +
                    (shown.empty() ? std::string("the date is missing")
                                   : "\"" + shown + "\" is not a date this program reads"));
    }
    Row row;
    row.What = static_cast<std::uint8_t>(date.What);
    row.Year = static_cast<std::int16_t>(date.Year);
    row.Period = static_cast<std::uint8_t>(date.Period);
    row.Day = static_cast<std::uint8_t>(date.Day);
    row.At = static_cast<std::uint32_t>(i);
    row.DateWidth = static_cast<std::uint8_t>(width);
    const std::size_t dateFields =
        table->DateColumn < fields.size() ? std::min(width, fields.size() - table->DateColumn) : 0;
    row.CellCount = static_cast<std::uint32_t>(fields.size() - dateFields);
    row.Frequency = date.What == DateField::Month     ? Monthly
                    : date.What == DateField::Quarter ? Quarterly
                    : date.What == DateField::OnlyYear ? Annual
                                                       : Frequency{};  // a full date's, from its steps
    rows.push_back(row);
  }
  auto cell = [&](const Row& row, std::size_t c) {
    if (c >= row.CellCount) return std::string_view();
    const Fields& fields = scan.FieldsOf(row.At);
    return fields[c < table->DateColumn ? c : c + row.DateWidth];
  };

  // Blocks of one kind of date; full dates take their frequency from their steps.
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i == 0 || rows[i].What != rows[i - 1].What)
      blocks.push_back({i, i, rows[i].Frequency, {}});
    else
      blocks.back().Last = i;
  }
  for (Block& block : blocks)
    if (block.Frequency == Frequency{}) block.Problem = ResolveDays(rows, block, lines);

  // Several blocks: the user chooses one.
  std::size_t chosen = 0;
  if (blocks.size() > 1) {
    if (choices.Frequency) {
      chosen = blocks.size();
      for (std::size_t b = 0; b < blocks.size() && chosen == blocks.size(); ++b)
        if (blocks[b].Frequency == *choices.Frequency) chosen = b;
      if (chosen == blocks.size())
        return refuse("the file holds no " +
                      std::string(FrequencyWord(*choices.Frequency)) + " dates");
    } else {
      std::vector<std::string> options;
      for (const Block& block : blocks) {
        const Row& first = rows[block.First];
        const Row& last = rows[block.Last];
        const Frequency f = block.Frequency == Frequency{} ? Monthly : block.Frequency;
        const std::string word = FrequencyWord(f);
        options.push_back(std::string(1, Upper(word[0])) + word.substr(1) + " data, " +
                          NameOf(f, OrdinalOf(first)) + " to " + NameOf(f, OrdinalOf(last)) + " (" +
                          IntegerToString(static_cast<long>(block.Last - block.First + 1)) +
                          " values, lines " + IntegerToString(lines[first.At].Number) + " to " +
                          IntegerToString(lines[last.At].Number) + ")");
      }
      const auto answer = sink.Choose(ReadQuestion::Block, options);
      if (!answer || *answer >= blocks.size()) return GivenUp();
      chosen = *answer;
    }
  }
  const Block& block = blocks[chosen];
  if (!block.Problem.empty()) return refuse(block.Problem);
  const Frequency frequency = block.Frequency;

  // A series longer than the reader takes is refused whole.
  const std::size_t count = block.Last - block.First + 1;
  if (count > static_cast<std::size_t>(rules.DatedLimit))
    return refuse("the file holds " + Grouped(static_cast<long>(count)) + " points; at most " +
                  Grouped(rules.DatedLimit) + " can be read");

  // The order of the dates.
  for (std::size_t i = block.First + 1; i <= block.Last; ++i) {
    const Row& before = rows[i - 1];
    const Row& row = rows[i];
    const LongInt step = OrdinalOf(row) - OrdinalOf(before);
    if (step == 1) continue;
    const std::string date = NameOf(frequency, OrdinalOf(row));
    if (step == 0)
      return refuse(Line(lines[row.At].Number) + "the date " + date + " repeats the date of line " +
                    IntegerToString(lines[before.At].Number));
    if (step < 0)
      return refuse(Line(lines[row.At].Number) + "the dates are out of order: " + date +
                    " comes after " + NameOf(frequency, OrdinalOf(before)) + " (line " +
                    IntegerToString(lines[before.At].Number) + ")");
    return refuse(Line(lines[row.At].Number) + "there is a gap in the dates: " + date + " follows " +
                  NameOf(frequency, OrdinalOf(before)) + " (line " + IntegerToString(lines[before.At].Number) +
                  "), so " +
                  (step == 2 ? NameOf(frequency, OrdinalOf(before) + 1) + " is"
                             : NameOf(frequency, OrdinalOf(before) + 1) + " to " +
                                   NameOf(frequency, OrdinalOf(row) - 1) + " are") +
                  " missing");
  }

  // The value columns: those whose first entry that is not missing is a number.
  std::size_t width = 0;
  for (std::size_t i = block.First; i <= block.Last; ++i)
    width = std::max<std::size_t>(width, rows[i].CellCount);
  std::vector<std::size_t> columns;
  std::vector<std::string> headings;
  for (std::size_t c = 0; c < width; ++c) {
    Value::Kind first = Value::Missing;
    for (std::size_t i = block.First; i <= block.Last && first == Value::Missing; ++i)
      first = c < rows[i].CellCount ? ParseValue(cell(rows[i], c), separator).What : Value::Missing;
    if (first != Value::Number && first != Value::TooLarge) continue;
    // The column's place in the file, and its heading: in a blank-separated file the
    // headings are matched from the right, since a date may take two fields.
    const std::size_t place = c < table->DateColumn ? c : c + dateWidth;
    std::string heading;
    if (table->HeaderFound) {
      std::size_t at = place;
      if (separator == 0)
        at = table->Header.size() >= width ? table->Header.size() - width + c : std::string::npos;
      if (at < table->Header.size()) heading = Trim(table->Header[at]);
    }
    if (heading.empty()) heading = "column " + IntegerToString(static_cast<long>(place + 1));
    columns.push_back(c);
    headings.push_back(heading);
  }
  if (columns.empty())
    return refuse(Line(lines[rows[block.First].At].Number) + "no number follows the date");
  std::size_t column = 0;
  if (choices.Column) {
    const std::string wanted = UpperCase(Trim(*choices.Column));
    column = columns.size();
    for (std::size_t k = 0; k < headings.size() && column == columns.size(); ++k)
      if (UpperCase(headings[k]) == wanted) column = k;
    if (column == columns.size())
      return refuse("the file has no column headed \"" + Trim(*choices.Column) + "\"");
  } else if (columns.size() > 1) {
    const auto answer = sink.Choose(ReadQuestion::Column, headings);
    if (!answer || *answer >= columns.size()) return GivenUp();
    column = *answer;
  }

  // The values.
  std::vector<Real> values;
  values.reserve(count);
  for (std::size_t i = block.First; i <= block.Last; ++i) {
    const Row& row = rows[i];
    const std::string_view field = cell(row, columns[column]);
    const Value v = ParseValue(field, separator);
    if (v.What == Value::Number) {
      values.push_back(v.Number_);
      continue;
    }
    const std::string date = NameOf(frequency, OrdinalOf(row));
    const std::string shown = Trim(field);
    switch (v.What) {
      case Value::Missing:
        return refuse(Line(lines[row.At].Number) + "the value for " + date + " is missing (" +
                      (shown.empty() ? std::string("an empty field") : "\"" + shown + "\"") +
                      "); a series with missing values cannot be read");
      case Value::TooLarge:
        return refuse(Line(lines[row.At].Number) + v.Why);
      case Value::Text:
      case Value::Number:
        return refuse(Line(lines[row.At].Number) + "the value for " + date + ", \"" + shown +
                      "\", is not a number");
    }
  }

  const LongInt firstOrdinal = OrdinalOf(rows[block.First]);
  read.What = SeriesRead::Outcome::Read;
  read.Values = std::move(values);
  read.Index.reserve(read.Values.size());
  for (std::size_t i = 0; i < read.Values.size(); ++i) read.Index.push_back(static_cast<Real>(i));
  read.Frequency = frequency;
  const LongInt per = PeriodsPerYear(frequency);
  read.StartYear = firstOrdinal / per;
  read.StartPeriod = per > 1 ? firstOrdinal % per + 1 : 0;
  read.Column = headings[column];
  read.ColumnChosen = columns.size() > 1;
  return read;
}

DateRecord StartDateOf(const SeriesRead& read) {
  DateRecord start;
  if (read.Frequency == Frequency{}) return start;
  start.DataFrequency = read.Frequency;
  start.YearInt = read.StartYear;
  if (read.Frequency == Monthly) start.MonthInt = read.StartPeriod;
  if (read.Frequency == Quarterly) start.QuartInt = read.StartPeriod;
  return start;
}

}  // namespace sa::core

#include "core/datedfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "core/text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Trim(std::string_view text) {
  std::size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  return std::string(text.substr(a, b - a));
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = Upper(c);
  return text;
}

// A piece of a date: a run of digits or of letters.
struct Piece {
  bool Digits = false;
  std::string Text;
  LongInt Value = 0;
  std::size_t Size() const { return Text.size(); }
};

LongInt MonthOfName(const std::string& word) {
  static constexpr std::array<const char*, 12> kMonths = {
      "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
      "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  if (word.size() < 3) return 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m)
    if (std::string_view(kMonths[m]).starts_with(word)) return static_cast<LongInt>(m + 1);
  return 0;
}

bool Year4(const Piece& p) { return p.Digits && p.Size() == 4 && p.Value >= 1000; }
bool Year2(const Piece& p) { return p.Digits && p.Size() == 2; }
bool Small(const Piece& p) { return p.Digits && p.Size() <= 2; }
bool Word(const Piece& p, const char* w) { return !p.Digits && p.Text == w; }
bool MonthWord(const Piece& p) { return !p.Digits && MonthOfName(p.Text) != 0; }

// The missing-value marks of the exports people download.
bool MissingMark(const std::string& text) {
  static constexpr std::array<const char*, 12> kMarks = {
      "", ".", "..", ":", "-", "--", "NA", "N/A", "#N/A", "NAN", "NULL", "#VALUE!"};
  const std::string upper = UpperCase(text);
  return std::find(kMarks.begin(), kMarks.end(), upper) != kMarks.end();
}

struct Value {
  enum Kind { Number, Missing, Text, TooLarge } What = Text;
  Real Number_ = 0;
  std::string Why;
};

// A value field: decimal points or commas as the separator allows, thousands separators,
// an exponent; a missing-value mark.
Value ParseValue(std::string text, char separator) {
  Value v;
  for (const char* blank : {"\xC2\xA0", "\xE2\x80\xAF"}) ReplaceEveryCaseOf(blank, "", text);
  text = Trim(text);
  if (MissingMark(text)) {
    v.What = Value::Missing;
    return v;
  }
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
  bool shaped = !number.empty();
  for (char c : number)
    if (!(IsDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) shaped = false;
  if (!shaped) return v;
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

// A row of the table from the first dated line on.
struct Row {
  LongInt Line = 0;
  DateField Date;
  std::vector<std::string> Cells;  // the fields other than the date
  LongInt Frequency = 0;           // 12, 4 or 1 once known
  LongInt Ordinal = 0;             // periods since year 0
};

struct Block {
  std::size_t First = 0, Last = 0;  // rows
  LongInt Frequency = 0;
  std::string Problem;              // why its dates cannot be used
};

const char* FrequencyWord(LongInt frequency) {
  return frequency == Monthly ? "monthly" : frequency == Quarterly ? "quarterly" : "annual";
}

LongInt PerYear(LongInt frequency) { return frequency == Monthly ? 12 : frequency == Quarterly ? 4 : 1; }

std::string NameOf(LongInt frequency, LongInt ordinal) {
  const LongInt per = PerYear(frequency);
  return PeriodName(frequency, ordinal / per, per > 1 ? ordinal % per + 1 : 0);
}

SeriesRead GivenUp() {
  SeriesRead read;
  read.What = SeriesRead::Outcome::GivenUp;
  return read;
}

std::string Line(LongInt line) { return "line " + IntegerToString(line) + ": "; }

// The date of a row: the field at the date column, or in a blank-separated file the first
// field, joined to the second when that is a word (1947 JAN, Q1 1947).
DateField DateOfRow(const std::vector<std::string>& fields, std::size_t column, char separator,
                    bool years, SlashOrder order, std::size_t& width) {
  width = 1;
  if (column >= fields.size()) return {};
  if (separator == 0 && fields.size() > column + 1 && !fields[column + 1].empty() &&
      IsLetter(fields[column + 1][0])) {
    const DateField joined = ParseDate(fields[column] + " " + fields[column + 1], years, order);
    if (joined.What != DateField::None) {
      width = 2;
      return joined;
    }
  }
  if (separator == 0 && fields.size() > column + 1 && !fields[column].empty() &&
      IsLetter(fields[column][0])) {
    const DateField joined = ParseDate(fields[column] + " " + fields[column + 1], years, order);
    if (joined.What != DateField::None) {
      width = 2;
      return joined;
    }
  }
  return ParseDate(fields[column], years, order);
}

bool ValueLike(const std::string& cell, char separator) {
  const Value v = ParseValue(cell, separator);
  return v.What == Value::Number || v.What == Value::Missing || v.What == Value::TooLarge;
}

bool DateHeading(std::string heading) {
  heading = UpperCase(Trim(heading));
  if (heading.empty()) return true;
  for (const char* word : {"DATE", "YEAR", "PERIOD", "TIME", "MONTH", "QUARTER", "OBS", "JAHR",
                           "DATUM", "PERIODE", "ANNEE", "FECHA"})
    if (heading.find(word) != std::string::npos) return true;
  return false;
}

struct Table {
  char Separator = ',';
  std::size_t DateColumn = 0;
  std::size_t FirstRowLine = 0;   // index into the lines of the first dated row
  std::vector<std::string> Header;
  bool HeaderFound = false;
};

struct NumberedLine {
  LongInt Number;
  std::string Text;
};

// The first dated row: a date in some column and a value beside it.
std::optional<Table> FindTable(const std::vector<NumberedLine>& lines, char separator,
                               bool years, SlashOrder order, std::optional<std::size_t> column) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitFields(lines[i].Text, separator);
    const std::size_t last = separator == 0 ? 1 : fields.size();
    for (std::size_t c = column.value_or(0); c < last && c < fields.size(); ++c) {
      std::size_t width = 1;
      const DateField date = DateOfRow(fields, c, separator, years, order, width);
      if (date.What == DateField::None) {
        if (column) break;
        continue;
      }
      bool value = false;
      for (std::size_t f = 0; f < fields.size(); ++f)
        if ((f < c || f >= c + width) && ValueLike(fields[f], separator)) value = true;
      if (!value) break;
      Table table;
      table.Separator = separator;
      table.DateColumn = c;
      table.FirstRowLine = i;
      if (i > 0) {
        table.Header = SplitFields(lines[i - 1].Text, separator);
        table.HeaderFound = table.Header.size() >= 2;
        if (!table.HeaderFound) table.Header.clear();
      }
      return table;
    }
  }
  return std::nullopt;
}

char ChooseSeparator(const std::vector<NumberedLine>& lines) {
  const std::array<char, 3> candidates = {';', '\t', ','};
  std::array<std::size_t, 3> counts{};
  const std::size_t looked = std::min<std::size_t>(lines.size(), 200);
  for (std::size_t i = 0; i < looked; ++i) {
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      bool quoted = false, seen = false;
      for (char c : lines[i].Text) {
        if (c == '"') quoted = !quoted;
        if (!quoted && c == candidates[k]) seen = true;
      }
      if (seen) ++counts[k];
    }
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < candidates.size(); ++k)
    if (counts[k] > counts[best]) best = k;
  return counts[best] > 0 ? candidates[best] : 0;
}

// Whether the file's 02/01/1947 dates put the day or the month first: a number above 12 says
// so; otherwise the part that stays the same from date to date is the day.
SlashOrder OrderOfSlashDates(const std::vector<std::string>& texts) {
  bool dayFirst = false, monthFirst = false;
  std::vector<LongInt> firsts, seconds;
  for (const std::string& text : texts) {
    const std::string t = Trim(text);
    const std::size_t one = t.find('/'), two = one == std::string::npos ? one : t.find('/', one + 1);
    if (two == std::string::npos || one == 0 || one > 2 || two - one - 1 == 0 || two - one - 1 > 2)
      continue;
    const std::string a = t.substr(0, one), b = t.substr(one + 1, two - one - 1);
    if (!std::all_of(a.begin(), a.end(), IsDigit) || !std::all_of(b.begin(), b.end(), IsDigit))
      continue;
    const LongInt x = std::stoi(a), y = std::stoi(b);
    dayFirst = dayFirst || x > 12;
    monthFirst = monthFirst || y > 12;
    firsts.push_back(x);
    seconds.push_back(y);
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
std::string ResolveDays(std::vector<Row>& rows, Block& block) {
  std::map<LongInt, LongInt> steps;
  for (std::size_t i = block.First + 1; i <= block.Last; ++i) {
    const LongInt step = rows[i].Ordinal - rows[i - 1].Ordinal;  // months
    if (step > 0) ++steps[step];
  }
  LongInt step = 1, most = 0;
  for (const auto& [s, n] : steps)
    if (n > most) step = s, most = n;
  if (step != 1 && step != 3 && step != 12)
    return "the dates are " + IntegerToString(step) +
           " months apart: only monthly, quarterly and annual series can be read";
  block.Frequency = 12 / step;
  const LongInt firstMonth = rows[block.First].Ordinal;
  for (std::size_t i = block.First; i <= block.Last; ++i) {
    Row& row = rows[i];
    if (i > block.First && row.Ordinal == rows[i - 1].Ordinal &&
        row.Date.Day != rows[i - 1].Date.Day)
      return Line(row.Line) + "the dates are less than a month apart: daily and weekly data " +
             "cannot be read";
    const LongInt months = row.Ordinal;
    if (((months - firstMonth) % step + step) % step != 0)
      return Line(row.Line) + "the date " + PeriodName(Monthly, row.Date.Year, row.Date.Period) +
             " breaks the " + FrequencyWord(block.Frequency) + " sequence of the dates above it";
    row.Frequency = block.Frequency;
    row.Ordinal = block.Frequency == Monthly     ? months
                  : block.Frequency == Quarterly ? row.Date.Year * 4 + (row.Date.Period - 1) / 3
                                                 : row.Date.Year;
  }
  return {};
}

}  // namespace

DateField ParseDate(std::string_view raw, bool yearsAllowed, SlashOrder order) {
  const std::string text = Trim(raw);
  std::vector<Piece> pieces;
  std::string separators;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (IsDigit(c)) {
      Piece p;
      p.Digits = true;
      while (i < text.size() && IsDigit(text[i])) p.Text.push_back(text[i++]);
      if (p.Text.size() > 4) return {};
      p.Value = static_cast<LongInt>(std::stol(p.Text));
      pieces.push_back(p);
    } else if (IsLetter(c)) {
      Piece p;
      while (i < text.size() && IsLetter(text[i])) p.Text.push_back(Upper(text[i++]));
      pieces.push_back(p);
    } else if (c == '-' || c == '/' || c == ' ' || c == '.' || c == ':' || c == '_') {
      separators.push_back(c);
      ++i;
    } else {
      return {};
    }
  }
  const bool dots = separators.find('.') != std::string::npos;
  const bool colons = separators.find(':') != std::string::npos;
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
  const std::size_t n = pieces.size();
  // A full date may carry a time of day, which says nothing here.
  std::size_t kept = n;
  if (n >= 5 && Year4(pieces[0]) && Small(pieces[1]) && Small(pieces[2]) && colons) {
    bool clock = true;
    for (std::size_t k = 3; k < n; ++k) clock = clock && (pieces[k].Digits || Word(pieces[k], "T") || Word(pieces[k], "Z"));
    if (clock) kept = 3;
  } else if (colons) {
    return {};
  }
  const Piece* p = pieces.data();
  if (kept == 3 && Year4(p[0]) && Small(p[1]) && Small(p[2])) return day(p[0].Value, p[1].Value, p[2].Value);
  if (kept == 3 && Small(p[0]) && Small(p[1]) && Year4(p[2]) && (dots || separators.find('-') != std::string::npos))
    return day(p[2].Value, p[1].Value, p[0].Value);  // 31.01.1947, 31-01-1947
  if (kept == 3 && Small(p[0]) && Small(p[1]) && Year4(p[2]) &&
      separators.find('/') != std::string::npos) {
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
  if (kept == 2 && Year4(p[0]) && Small(p[1]) && !separators.empty()) return month(p[0].Value, p[1].Value);
  if (kept == 2 && Small(p[0]) && Year4(p[1]) && !separators.empty()) return month(p[1].Value, p[0].Value);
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
      (kept == 3 && Small(p[0]) && Small(p[1]) && Year2(p[2]) && separators.find('/') != std::string::npos);
  if (twoDigits) return {DateField::TwoDigitYear};
  return {};
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  for (;;) {
    if (separator == 0) {
      while (i < line.size() && blank(line[i])) ++i;
      if (i >= line.size()) break;
    } else {
      while (i < line.size() && line[i] == ' ') ++i;
    }
    std::string field;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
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
      while (i < line.size() && (separator == 0 ? !blank(line[i]) : line[i] != separator))
        field.push_back(line[i++]);
      fields.push_back(field);
    } else {
      while (i < line.size() && (separator == 0 ? !blank(line[i]) : line[i] != separator))
        field.push_back(line[i++]);
      fields.push_back(separator == 0 ? field : Trim(field));
    }
    if (separator == 0) continue;
    if (i >= line.size()) break;
    ++i;  // the separator
  }
  return fields;
}

std::optional<SeriesRead> ReadDatedSeries(std::string_view contents, const ReaderRules& rules,
                                          const ReadChoices& choices, ReadSink& sink) {
  if (contents.starts_with("\xEF\xBB\xBF")) contents.remove_prefix(3);
  // The non-empty lines, numbered as the file numbers them; control characters other than
  // the TAB go.
  std::vector<NumberedLine> lines;
  {
    LongInt number = 0;
    std::size_t pos = 0;
    while (pos < contents.size()) {
      std::size_t end = pos;
      while (end < contents.size() && contents[end] != '\n' && contents[end] != '\r') ++end;
      ++number;
      std::string text;
      for (std::size_t k = pos; k < end; ++k) {
        const auto u = static_cast<unsigned char>(contents[k]);
        if (u >= 32 || u == '\t') text.push_back(contents[k]);
      }
      if (Trim(text).size() > 0) lines.push_back({number, text});
      pos = end;
      if (pos < contents.size() && contents[pos] == '\r' && pos + 1 < contents.size() &&
          contents[pos + 1] == '\n')
        ++pos;
      if (pos < contents.size()) ++pos;
    }
  }
  if (lines.empty()) return std::nullopt;

  const char separator = ChooseSeparator(lines);
  SlashOrder order = SlashOrder::Unknown;
  {
    std::vector<std::string> texts;
    for (const NumberedLine& line : lines)
      for (std::string& field : SplitFields(line.Text, separator)) texts.push_back(std::move(field));
    order = OrderOfSlashDates(texts);
  }
  // Bare years are dates only where they cannot be an index column of an undated file: in a
  // comma- or semicolon-separated file, under a date heading, or beside other dated rows.
  std::optional<Table> table = FindTable(lines, separator, false, order, std::nullopt);
  bool years = false;
  if (table) {
    years = true;
    table = FindTable(lines, separator, true, order, table->DateColumn);
  } else {
    table = FindTable(lines, separator, true, order, std::nullopt);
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
  std::size_t dateWidth = 1;
  for (std::size_t i = table->FirstRowLine; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitFields(lines[i].Text, separator);
    std::size_t width = 1;
    const DateField date = DateOfRow(fields, table->DateColumn, separator, years, order, width);
    if (i == table->FirstRowLine) dateWidth = width;
    if (date.What == DateField::TwoDigitYear)
      return refuse(Line(lines[i].Number) + "the year of the date \"" +
                    Trim(fields[table->DateColumn]) +
                    "\" has two digits, which is ambiguous: write the year in full");
    if (date.What == DateField::EitherOrder)
      return refuse(Line(lines[i].Number) + "the date \"" + Trim(fields[table->DateColumn]) +
                    "\" may be day/month or month/day: write the dates as 2000-02-01");
    if (date.What == DateField::None) {
      bool notes = true;
      for (std::size_t k = i; k < lines.size() && notes; ++k)
        for (const std::string& f : SplitFields(lines[k].Text, separator))
          if (ParseValue(f, separator).What == Value::Number) notes = false;
      if (notes) break;
      const std::string shown =
          table->DateColumn < fields.size() ? Trim(fields[table->DateColumn]) : std::string();
      return refuse(Line(lines[i].Number) +
                    (shown.empty() ? std::string("the date is missing")
                                   : "\"" + shown + "\" is not a date this program reads"));
    }
    Row row;
    row.Line = lines[i].Number;
    row.Date = date;
    for (std::size_t f = 0; f < fields.size(); ++f)
      if (f < table->DateColumn || f >= table->DateColumn + width) row.Cells.push_back(fields[f]);
    switch (date.What) {
      case DateField::Month: row.Frequency = Monthly, row.Ordinal = date.Year * 12 + date.Period - 1; break;
      case DateField::Quarter: row.Frequency = Quarterly, row.Ordinal = date.Year * 4 + date.Period - 1; break;
      case DateField::OnlyYear: row.Frequency = Annual, row.Ordinal = date.Year; break;
      default: row.Frequency = 0, row.Ordinal = date.Year * 12 + date.Period - 1; break;  // months
    }
    rows.push_back(row);
  }

  // Blocks of one kind of date; full dates take their frequency from their steps.
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i == 0 || rows[i].Date.What != rows[i - 1].Date.What)
      blocks.push_back({i, i, rows[i].Frequency, {}});
    else
      blocks.back().Last = i;
  }
  for (Block& block : blocks)
    if (block.Frequency == 0) block.Problem = ResolveDays(rows, block);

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
        const LongInt f = block.Frequency == 0 ? Monthly : block.Frequency;
        const std::string word = FrequencyWord(f);
        options.push_back(std::string(1, Upper(word[0])) + word.substr(1) + " data, " +
                          NameOf(f, first.Ordinal) + " to " + NameOf(f, last.Ordinal) + " (" +
                          IntegerToString(static_cast<long>(block.Last - block.First + 1)) +
                          " values, lines " + IntegerToString(first.Line) + " to " +
                          IntegerToString(last.Line) + ")");
      }
      const auto answer = sink.Choose(ReadQuestion::Block, options);
      if (!answer || *answer >= blocks.size()) return GivenUp();
      chosen = *answer;
    }
  }
  const Block& block = blocks[chosen];
  if (!block.Problem.empty()) return refuse(block.Problem);
  const LongInt frequency = block.Frequency;

  // The order of the dates.
  for (std::size_t i = block.First + 1; i <= block.Last; ++i) {
    const Row& before = rows[i - 1];
    const Row& row = rows[i];
    const std::string date = NameOf(frequency, row.Ordinal);
    const LongInt step = row.Ordinal - before.Ordinal;
    if (step == 0)
      return refuse(Line(row.Line) + "the date " + date + " repeats the date of line " +
                    IntegerToString(before.Line));
    if (step < 0)
      return refuse(Line(row.Line) + "the dates are out of order: " + date +
                    " comes after " + NameOf(frequency, before.Ordinal) + " (line " +
                    IntegerToString(before.Line) + ")");
    if (step > 1)
      return refuse(Line(row.Line) + "there is a gap in the dates: " + date + " follows " +
                    NameOf(frequency, before.Ordinal) + " (line " +
                    IntegerToString(before.Line) + "), so " +
                    (step == 2 ? NameOf(frequency, before.Ordinal + 1) + " is"
                               : NameOf(frequency, before.Ordinal + 1) + " to " +
                                     NameOf(frequency, row.Ordinal - 1) + " are") +
                    " missing");
  }

  // The value columns: those whose first entry that is not missing is a number.
  std::size_t width = 0;
  for (std::size_t i = block.First; i <= block.Last; ++i) width = std::max(width, rows[i].Cells.size());
  std::vector<std::size_t> columns;
  std::vector<std::string> headings;
  for (std::size_t c = 0; c < width; ++c) {
    Value::Kind first = Value::Missing;
    for (std::size_t i = block.First; i <= block.Last && first == Value::Missing; ++i)
      first = c < rows[i].Cells.size() ? ParseValue(rows[i].Cells[c], separator).What : Value::Missing;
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
    return refuse(Line(rows[block.First].Line) + "no number follows the date");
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
  for (std::size_t i = block.First; i <= block.Last; ++i) {
    const Row& row = rows[i];
    const std::string cell = columns[column] < row.Cells.size() ? row.Cells[columns[column]] : "";
    const Value v = ParseValue(cell, separator);
    const std::string date = NameOf(frequency, row.Ordinal);
    switch (v.What) {
      case Value::Number:
        values.push_back(v.Number_);
        break;
      case Value::Missing:
        return refuse(Line(row.Line) + "the value for " + date + " is missing (" +
                      (Trim(cell).empty() ? std::string("an empty field") : "\"" + Trim(cell) + "\"") +
                      "); a series with missing values cannot be read");
      case Value::TooLarge:
        return refuse(Line(row.Line) + v.Why);
      case Value::Text:
        return refuse(Line(row.Line) + "the value for " + date + ", \"" + Trim(cell) +
                      "\", is not a number");
    }
  }

  // Too many: the most recent are kept.
  LongInt firstOrdinal = rows[block.First].Ordinal;
  const auto most = static_cast<std::size_t>(rules.LastIndex + 1);
  if (values.size() > most) {
    const std::size_t dropped = values.size() - most;
    const LongInt lastOrdinal = rows[block.Last].Ordinal;
    const std::string sentence =
        "The file holds " + IntegerToString(static_cast<long>(values.size())) + " " +
        FrequencyWord(frequency) + " values, from " + NameOf(frequency, firstOrdinal) + " to " +
        NameOf(frequency, lastOrdinal) + ". No more than " +
        IntegerToString(static_cast<long>(most)) + " can be read, so the most recent " +
        IntegerToString(static_cast<long>(most)) + " have been kept, from " +
        NameOf(frequency, firstOrdinal + static_cast<LongInt>(dropped)) + " to " +
        NameOf(frequency, lastOrdinal) + ".";
    values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(dropped));
    firstOrdinal += static_cast<LongInt>(dropped);
    sink.Say(BrokenText(sentence, rules.TextWidth));
  }

  read.What = SeriesRead::Outcome::Read;
  read.Values = std::move(values);
  for (std::size_t i = 0; i < read.Values.size(); ++i) read.Index.push_back(static_cast<Real>(i));
  read.Frequency = frequency;
  const LongInt per = PerYear(frequency);
  read.StartYear = firstOrdinal / per;
  read.StartPeriod = per > 1 ? firstOrdinal % per + 1 : 0;
  read.Column = headings[column];
  return read;
}

DateRecord StartDateOf(const SeriesRead& read) {
  DateRecord start;
  if (read.Frequency == 0) return start;
  start.DataFrequency = read.Frequency;
  start.YearInt = read.StartYear;
  if (read.Frequency == Monthly) start.MonthInt = read.StartPeriod;
  if (read.Frequency == Quarterly) start.QuartInt = read.StartPeriod;
  return start;
}

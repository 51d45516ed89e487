/*
 * Parses and checks a recipe, which is a header line followed by one step a line, into RecipeStep
 * values, and writes steps back out as recipe lines. A keyword table, built once, gives each step
 * its role, the optional word after it and its keys, with their kinds, ranges, choices and
 * defaults. ParseRecipe splits each line into words and matches them to the table (ParseStep and
 * CheckValue). It then checks the rules between one step's settings (CheckTogether) and the order
 * of steps against what earlier steps made (CheckOrder), and hands the step to RecipeMakes; every
 * refusal names its line. The RecipeStep accessors read settings back, falling back to the table's
 * defaults.
 */
#include "steps/recipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/text.h"
#include "steps/recipesteps.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

// ---- What each keyword takes

// Bands: four whole numbers for every seasonal frequency alike, or four for each, the groups
// parted by '/'.
enum class Kind { Integer, Number, Numbers, Bands, Choice, Text, Start };

// Lo and Hi bound only the numeric kinds (Integer, Number, Numbers, Bands); Meaning opens the
// refusal sentences of CheckValue and ParseStep.
struct KeySpec {
  const char* Name;
  Kind What;
  Real Lo = 0, Hi = 0;
  bool LoOpen = false;       // the lower bound itself is refused
  const char* Choices = "";  // "a|b|c" for a choice
  const char* Default = "";  // empty: the key must be given, or (Optional) may be left out
  bool Optional = false;
  const char* Meaning = "";  // "the order", for sentences
};

// What the steps before a step have made, as far as the recipe alone can tell.
struct Made {
  // One Made is carried across the whole recipe by CheckOrder: each step reads what earlier steps
  // left and updates it.
  bool Residuals = false, Trend = false, Cycle = false, Seasonal = false, Adjusted = false;
  LongInt Differences = 0;
  bool Logarithms = false;
};

// Chooses which order rule CheckOrder applies to a keyword.
enum class Role { Page, Read, Transform, Trend, Extend, Lowpass, Seasonal, Save, Figure, Diagnose };

struct KeywordSpec {
  const char* Keyword;
  Role What;
  const char* Words = "";  // "data|trend|..." for the word after save and figure
  // The order of Keys is the order KeyNames lists them in refusals.
  std::vector<KeySpec> Keys;
};

const char* const PartYears = "proceed|refuse";
const char* const Components = "data|residuals|trend|cycle|seasonal|adjusted|residue";
const char* const FigureKinds =
    "data|residuals|trend|cycle|seasonal|adjusted|residue|periodogram";

// Builders for table rows: the fields they do not take stay neutral (not optional, no choices,
// closed lower bound for Integer and Choice).
KeySpec Integer(const char* name, Real lo, Real hi, const char* meaning, const char* def = "") {
  return {name, Kind::Integer, lo, hi, false, "", def, false, meaning};
}
KeySpec Number(const char* name, Real lo, Real hi, bool loOpen, const char* meaning,
               const char* def = "") {
  return {name, Kind::Number, lo, hi, loOpen, "", def, false, meaning};
}
KeySpec Choice(const char* name, const char* choices, const char* def, const char* meaning) {
  return {name, Kind::Choice, 0, 0, false, choices, def, false, meaning};
}
KeySpec OptionalKey(KeySpec spec) {
  spec.Optional = true;
  return spec;
}

// rho, lambda and partYears are shared by all five seasonal filters with the same defaults. A key
// with an empty default that is not optional must be written, as polynomial degree=, butterworth
// order= and cutoff=, or smoothing span=. The stopband widths key sets Optional itself.
std::vector<KeywordSpec> Keywords() {
  const KeySpec rho = Number("rho", 0, 1, false, "the pole parameter rho", "0.8");
  const KeySpec lambda = Number("lambda", 0, 1, false, "the smoothing parameter lambda", "0.5");
  const KeySpec partYears = Choice("partyears", PartYears, "proceed",
                                   "what to do with data that are not whole years");
  return {
      {"page", Role::Page, "",
       {Number("width", 6, 18, false, "the width of the figures in centimetres", "15"),
        Number("height", 3.75, 12, false, "the height of the figures in centimetres", "10")}},
      {"read", Role::Read, "",
       {OptionalKey(Choice("frequency", "annual|quarterly|monthly|other", "", "the frequency")),
        OptionalKey({"start", Kind::Start, 0, 0, false, "", "", false, "the start"}),
        OptionalKey({"restart", Kind::Start, 0, 0, false, "", "", false,
                     "the start taken in place of a dated file's own"}),
        OptionalKey({"column", Kind::Text, 0, 0, false, "", "", false, "the column"}),
        OptionalKey({"name", Kind::Text, 0, 0, false, "", "", false, "the name of the data"}),
        Choice("join", "yes|no", "yes", "whether the rows of a table are joined")}},
      {"mean", Role::Transform, "", {}},
      {"difference", Role::Transform, "", {}},
      {"log", Role::Transform, "", {}},
      {"antilog", Role::Transform, "", {}},
      {"delete", Role::Transform, "",
       {Integer("start", 0, MaxSeriesPoints, "the number of points to delete from the start", "0"),
        Integer("end", 0, MaxSeriesPoints, "the number of points to delete from the end", "0")}},
      {"polynomial", Role::Trend, "",
       {Integer("degree", 1, 15, "the degree of the polynomial"),
        Choice("weights", "uniform|quadratic|crenellated|cosine-bell", "uniform",
               "the weighting function"),
        Number("min", 1, 1e9, false, "the minimum weight", "1"),
        OptionalKey(Number("max", 1, 1e9, false, "the maximum weight")),
        OptionalKey(Number("middle", 0, 80, false,
                           "the percentage of the sample in the middle segment"))}},
      {"butterworth", Role::Trend, "",
       {Integer("order", 1, 15, "the order"),
        Number("cutoff", 0, 180, true, "the cut-off in degrees")}},
      {"hodrick-prescott", Role::Trend, "",
       {Number("lambda", 0, 20000, true, "the smoothing parameter lambda")}},
      {"smooth", Role::Trend, "",
       {Choice("profile", "triangle|square|bell", "", "the smoothing profile"),
        Number("lambda", 0, 1e30, true, "the smoothing parameter lambda"),
        OptionalKey(Integer("centre1", 0, MaxSeriesPoints, "the centre of the first break interval")),
        OptionalKey(Integer("width1", 0, MaxSeriesPoints, "the width of the first break interval")),
        OptionalKey(Number("lambda1", 0, 1e30, false, "the smoothing value of the first interval")),
        OptionalKey(Integer("centre2", 0, MaxSeriesPoints, "the centre of the second break interval")),
        OptionalKey(Integer("width2", 0, MaxSeriesPoints, "the width of the second break interval")),
        OptionalKey(Number("lambda2", 0, 1e30, false, "the smoothing value of the second interval")),
        OptionalKey(Integer("centre3", 0, MaxSeriesPoints, "the centre of the third break interval")),
        OptionalKey(Integer("width3", 0, MaxSeriesPoints, "the width of the third break interval")),
        OptionalKey(Number("lambda3", 0, 1e30, false, "the smoothing value of the third interval")),
        Choice("doubtful", "proceed|refuse", "refuse",
               "what to do with doubtful smoothing values")}},
      {"extend", Role::Extend, "",
       {Choice("kind", "taper|morph", "taper", "the kind of extension"),
        Integer("points", 1, MaxSeriesPoints, "the number of points")}},
      {"lowpass", Role::Lowpass, "",
       {Choice("kind", "ideal|sigmoid", "ideal", "the kind of lowpass filter"),
        OptionalKey(Number("cutoff", 0, 180, true, "the cut-off in degrees")),
        OptionalKey(Number("lower", 0, 180, true, "the lower edge of the transition in degrees")),
        OptionalKey(Number("upper", 0, 180, true, "the upper edge of the transition in degrees")),
        Integer("power", 1, 6, "the power of the sigmoid", "3")}},
      {"basic", Role::Seasonal, "", {rho, lambda, partYears}},
      {"smoothing", Role::Seasonal, "",
       {rho, lambda, Integer("span", 2, 23, "the span of the smoothing average"),
        Choice("average", "binomial|mu", "binomial", "the smoothing average"),
        Number("mu", 0, 1, false, "the parameter mu of the average", "0.7"),
        Choice("cycle", "overwrite|keep", "overwrite",
               "whether the smoothed cycle overwrites the seasonally adjusted data"),
        partYears}},
      {"twopass", Role::Seasonal, "",
       {rho, lambda, Number("offset", 0, 4, false, "the offset in degrees"), partYears}},
      {"triple", Role::Seasonal, "",
       {rho, lambda,
        {"above", Kind::Numbers, 0, 7, false, "", "3", false,
         "the offsets above the seasonal frequencies in degrees"},
        {"below", Kind::Numbers, 0, 7, false, "", "3", false,
         "the offsets below the seasonal frequencies in degrees"},
        partYears}},
      {"stopband", Role::Seasonal, "",
       {Choice("profile", "none|sigmoid|upper-cosine|lower-cosine", "sigmoid", "the profile"),
        Integer("power", 1, 6, "the power parameter", "3"),
        Number("truncation", 0.25, 1, false, "the truncation parameter", "0.5"),
        {"widths", Kind::Bands, 0, 180, false, "", "", true,
         "the widths of the bands in degrees (lower transition, lower stop, upper stop, upper "
         "transition)"},
        OptionalKey(Choice("seasonality", "monthly|quarterly", "",
                           "the seasonality of the bands")),
        partYears}},
      {"save", Role::Save, Components,
       {OptionalKey(Choice("format", "csv|text", "", "the layout of the saved file"))}},
      {"figure", Role::Figure, FigureKinds,
       {Choice("format", "pdf|svg|png|eps", "pdf", "the format")}},
      {"diagnose", Role::Diagnose, "", {}},
  };
}

// Built on first use and never changed afterwards, so the pointers handed out by FindKeyword and
// FindKey stay valid for the rest of the run.
const std::vector<KeywordSpec>& Table() {
  static const std::vector<KeywordSpec> table = Keywords();
  return table;
}

// Exact, case-sensitive match against the table, in table order; null for an unknown word.
const KeywordSpec* FindKeyword(std::string_view word) {
  for (const KeywordSpec& spec : Table())
    if (word == spec.Keyword) return &spec;
  return nullptr;
}

const KeySpec* FindKey(const KeywordSpec& spec, std::string_view key) {
  for (const KeySpec& k : spec.Keys)
    if (key == k.Name) return &k;
  return nullptr;
}

// ---- Sentences

// A word of the recipe shown in a sentence: short, and without control characters.
std::string Shown(std::string_view text) {
  std::string shown;
  // At most 40 characters are shown and each control character becomes '?'; a 50-character word
  // shows its first 40 followed by "...".
  for (char c : text.substr(0, 40)) {
    const auto u = static_cast<unsigned char>(c);
    shown += u < 32 || u == 127 ? '?' : c;
  }
  if (text.size() > 40) shown += "...";
  return "'" + shown + "'";
}

// Turns "a|b|c" into "a, b or c": each choice after the first is preceded by ", ", except the
// last, which gets " or "; a single choice stands alone.
std::string Listed(std::string_view choices) {
  std::string list;
  std::size_t start = 0;
  while (start <= choices.size()) {
    const std::size_t bar = choices.find('|', start);
    const std::string_view one =
        choices.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    if (!list.empty()) list += bar == std::string_view::npos ? " or " : ", ";
    list += one;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return list;
}

// Matches whole choices only, so "month" is not among "monthly|quarterly".
bool AmongChoices(std::string_view choices, std::string_view value) {
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = choices.find('|', start);
    if (choices.substr(start, bar == std::string_view::npos ? std::string_view::npos
                                                            : bar - start) == value)
      return true;
    if (bar == std::string_view::npos) return false;
    start = bar + 1;
  }
}

// Two keys read "a and b", three read "a, b and c"; a keyword without keys gives an empty string.
std::string KeyNames(const KeywordSpec& spec) {
  std::string names;
  for (std::size_t i = 0; i < spec.Keys.size(); ++i) {
    if (i > 0) names += i + 1 == spec.Keys.size() ? " and " : ", ";
    names += spec.Keys[i].Name;
  }
  return names;
}

// Whole values below 1e15 in size print without a fraction (15, not 15.0); all others go through
// TalyToString.
std::string NumberText(Real x) {
  if (x == std::floor(x) && std::fabs(x) < 1e15) return IntegerToString(static_cast<long>(x));
  std::string text = TalyToString(x);
  return text;
}

// Example: butterworth cutoff= (0, 180, lower bound open) reads "a number above 0 and at most
// 180".
std::string RangeText(const KeySpec& key) {
  const std::string lo = NumberText(key.Lo), hi = NumberText(key.Hi);
  if (key.What == Kind::Integer) return "a whole number from " + lo + " to " + hi;
  return key.LoOpen ? "a number above " + lo + " and at most " + hi
                    : "a number from " + lo + " to " + hi;
}

Status Refuse(LongInt line, const std::string& sentence) {
  return Status::Refuse("line " + IntegerToString(line) + ": " + sentence);
}

// ---- Values

std::optional<Real> NumberOf(std::string_view text) {
  // An empty value, or one longer than 40 characters, gives no number, so CheckValue refuses it
  // before ParseReal sees it.
  if (text.empty() || text.size() > 40) return std::nullopt;
  return ParseReal(text);
}

bool InRange(const KeySpec& key, Real x) {
  // NaN and infinities fail. The lower bound is open or closed by LoOpen, the upper always closed:
  // butterworth cutoff=0 is refused and cutoff=180 is taken.
  if (!std::isfinite(x)) return false;
  if (key.LoOpen ? !(x > key.Lo) : !(x >= key.Lo)) return false;
  return x <= key.Hi;
}

// start=1971, 1971-03 or 1971-Q2.
bool StartText(std::string_view text) {
  auto digits = [](std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // The year is four digits not starting with 0. "1971", "1971-03" and "1971-Q2" pass; "1971-3",
  // "1971-13", "0971" and "19710" fail.
  const std::string_view year = text.substr(0, 4);
  if (text.size() < 4 || !digits(year) || year[0] == '0') return false;
  if (text.size() == 4) return true;
  if (text[4] != '-') return false;
  const std::string_view period = text.substr(5);
  if ((period.size() == 2) && period[0] == 'Q' && period[1] >= '1' && period[1] <= '4') return true;
  if (period.size() == 2 && digits(period)) {
    const int month = (period[0] - '0') * 10 + (period[1] - '0');
    return month >= 1 && month <= 12;
  }
  return false;
}

Status CheckValue(LongInt line, const KeywordSpec& spec, const KeySpec& key,
                  const std::string& value) {
  // what reads like "butterworth cutoff=", naming the setting in the sentence.
  const std::string what = std::string(spec.Keyword) + " " + key.Name + "=";
  switch (key.What) {
    case Kind::Integer: {
      const auto x = NumberOf(value);
      // A value passes as an integer when it parses to a whole number in range; "3.5" is refused.
      if (!x || *x != std::floor(*x) || !InRange(key, *x))
        return Refuse(line, std::string(key.Meaning) + " (" + what + ") must be " +
                                RangeText(key) + ", not " + Shown(value) + ".");
      return Status::Ok();
    }
    case Kind::Number: {
      const auto x = NumberOf(value);
      if (!x || !InRange(key, *x))
        return Refuse(line, std::string(key.Meaning) + " (" + what + ") must be " +
                                RangeText(key) + ", not " + Shown(value) + ".");
      return Status::Ok();
    }
    case Kind::Numbers: {
      // Comma-separated numbers, each in range, at most six. An empty piece, as after a trailing
      // comma, has no number and is refused; "above=3,3,2" gives three.
      std::size_t start = 0, count = 0;
      while (true) {
        const std::size_t comma = value.find(',', start);
        const std::string one = value.substr(start, comma == std::string::npos ? std::string::npos
                                                                               : comma - start);
        const auto x = NumberOf(one);
        if (!x || !InRange(key, *x))
          return Refuse(line, std::string(key.Meaning) + " (" + what + ") must each be " +
                                  RangeText(key) + ", not " + Shown(one) + ".");
        ++count;
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      if (count > 6)
        return Refuse(line, what + " takes at most 6 numbers, one a seasonal frequency.");
      return Status::Ok();
    }
    case Kind::Bands: {
      // Groups of four whole numbers, one group for all seasonal frequencies or one each.
      std::size_t start = 0, groups = 0;
      while (true) {
        const std::size_t slash = value.find('/', start);
        const std::string group = value.substr(start, slash == std::string::npos
                                                          ? std::string::npos
                                                          : slash - start);
        std::size_t from = 0, count = 0;
        while (true) {
          const std::size_t comma = group.find(',', from);
          const std::string one = group.substr(from, comma == std::string::npos
                                                         ? std::string::npos
                                                         : comma - from);
          const auto x = NumberOf(one);
          if (!x || *x != std::floor(*x) || !InRange(key, *x))
            return Refuse(line, std::string(key.Meaning) + " (" + what + ") must each be " +
                                    "a whole number from " + NumberText(key.Lo) + " to " +
                                    NumberText(key.Hi) + ", not " + Shown(one) + ".");
          ++count;
          if (comma == std::string::npos) break;
          from = comma + 1;
        }
        // The count is checked after a whole group is read, so a bad number inside a group is
        // reported before a wrong count.
        if (count != 4)
          return Refuse(line, what + " takes four numbers for each seasonal frequency: lower "
                                 "transition, lower stop, upper stop and upper transition "
                                 "(widths=2,3,3,2, or a group a frequency parted by '/').");
        ++groups;
        if (slash == std::string::npos) break;
        start = slash + 1;
      }
      if (groups > 6)
        return Refuse(line, what + " takes at most 6 groups of four, one a seasonal frequency.");
      return Status::Ok();
    }
    case Kind::Choice:
      if (!AmongChoices(key.Choices, value))
        return Refuse(line, std::string(key.Meaning) + " (" + what + ") must be " +
                                Listed(key.Choices) + ", not " + Shown(value) + ".");
      return Status::Ok();
    case Kind::Start:
      if (!StartText(value))
        return Refuse(line, std::string(key.Meaning) + " (" + what +
                                ") must be a year, a year and month or a year and quarter, "
                                "written 1971, 1971-01 or 1971-Q1, not " +
                                Shown(value) + ".");
      return Status::Ok();
    case Kind::Text:
      // Any text is taken; SplitLine has already admitted it and its quoting.
      return Status::Ok();
  }
  return Status::Ok();
}

// ---- Lines

// Splits a line into words at blanks; a double-quoted run is part of its word, with "" for a
// quote inside; '#' outside quotes ends the line.
Status SplitLine(LongInt line, std::string_view text, std::vector<std::string>& words) {
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Checked before quotes are handled, so a control character is refused inside quotes too; tab
    // is the only one let through.
    if ((static_cast<unsigned char>(c) < 32 && c != '\t') || c == 127)
      return Refuse(line, "the line holds a control character; a recipe is plain text.");
    // Inside quotes, blanks and '#' are kept. A doubled quote gives one quote; a single quote
    // closes the run but not the word. Example: name="a ""b"" c" x gives the words name=a "b" c
    // and x.
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          word += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        word += c;
      }
      continue;
    }
    // '#' ends the line only outside quotes.
    if (c == '#') break;
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    // A quote may open in the middle of a word, so key="a b" stays one word. A bare "" still makes
    // a word, so key="" yields an empty value, which ParseStep refuses.
    if (c == '"')
      quoted = true;
    else
      word += c;
  }
  if (quoted) return Refuse(line, "a quoted value is not closed.");
  if (inWord) words.push_back(std::move(word));
  return Status::Ok();
}

// The order of the steps: each needs what an earlier step made.
Status CheckOrder(const RecipeStep& step, const KeywordSpec& spec, Made& made, bool first) {
  // first is true while only page steps came before, so a second read is refused as well as a late
  // one.
  const LongInt line = step.Line;
  const std::string keyword = spec.Keyword;
  const std::string detrend =
      " needs detrended data: put polynomial, butterworth, hodrick-prescott or smooth before it.";
  switch (spec.What) {
    case Role::Page:
      return Status::Ok();
    case Role::Read:
      if (!first)
        return Refuse(line, "read must come before every other step but page: each file is read "
                          "once, at the start.");
      return Status::Ok();
    case Role::Transform:
      // Differencing is counted: a third difference is refused. A log is refused while an earlier
      // log stands; an antilog clears that, so log, antilog, log passes.
      if (keyword == "difference") {
        if (made.Differences >= 2)
          return Refuse(line, "You have already taken second differences of the data");
        ++made.Differences;
      }
      if (keyword == "log") {
        if (made.Logarithms) return Refuse(line, "You have already taken logarithms of the data");
        made.Logarithms = true;
      }
      if (keyword == "antilog") made.Logarithms = false;
      // A transform replaces the data, so everything derived from them is forgotten; only the
      // counts of differences and logarithms carry over.
      made = Made{false, false, false, false, false, made.Differences, made.Logarithms};
      return Status::Ok();
    case Role::Trend:
      // A new trend clears the cycle and the seasonal results, so a lowpass or seasonal filter
      // made before it must be repeated after it.
      made.Residuals = made.Trend = true;
      made.Cycle = made.Seasonal = made.Adjusted = false;
      return Status::Ok();
    // Extend changes nothing it records; it only needs residuals.
    case Role::Extend:
      if (!made.Residuals) return Refuse(line, keyword + detrend);
      return Status::Ok();
    case Role::Lowpass:
      if (!made.Residuals) return Refuse(line, keyword + detrend);
      // One cycle per trend. Because smoothing also records a cycle, a lowpass after a smoothing
      // filter is refused until a new trend comes.
      if (made.Cycle) return Refuse(line, "You have already extracted the cycle");
      made.Cycle = made.Trend = true;
      return Status::Ok();
    case Role::Seasonal:
      if (!made.Residuals) return Refuse(line, keyword + detrend);
      made.Seasonal = made.Adjusted = true;
      if (keyword == "smoothing") made.Cycle = true;
      return Status::Ok();
    case Role::Diagnose:
      if (!made.Adjusted)
        return Refuse(line, "diagnose needs seasonally adjusted data: put a seasonal filter "
                            "(basic, smoothing, twopass, triple or stopband) before it.");
      return Status::Ok();
    case Role::Save:
    case Role::Figure:
      // What is there to save or draw is the model's to say (RecipeMakes).
      return Status::Ok();
  }
  return Status::Ok();
}

Status ParseStep(LongInt line, const std::vector<std::string>& words, RecipeStep& step) {
  step.Line = line;
  // words is never empty here: ParseRecipe skips empty lines before calling.
  const KeywordSpec* spec = FindKeyword(words[0]);
  if (!spec) {
    std::string all;
    for (const std::string& k : RecipeKeywords()) all += (all.empty() ? "" : ", ") + k;
    return Refuse(line, "unknown step " + Shown(words[0]) + "; the steps are " + all + ".");
  }
  step.Keyword = spec->Keyword;
  std::size_t next = 1;
  // Only save and figure have a word list; their second word must be one of it and must not be a
  // setting. Anything that is not save is called a kind of figure.
  if (*spec->Words) {
    const std::string what = step.Keyword == "save" ? "component" : "kind of figure";
    if (words.size() < 2 || words[1].find('=') != std::string::npos)
      return Refuse(line, step.Keyword + " needs a " + what + ": " + Listed(spec->Words) + ".");
    if (!AmongChoices(spec->Words, words[1]))
      return Refuse(line, "the " + what + " of " + step.Keyword + " must be " +
                              Listed(spec->Words) + ", not " + Shown(words[1]) + ".");
    step.Word = words[1];
    next = 2;
  }
  for (std::size_t i = next; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A word without '=', or one beginning with '=', is refused; the value is everything after the
    // first '=', so it may itself hold '='.
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0)
      return Refuse(line, "expected a setting written key=value after " + step.Keyword +
                              ", not " + Shown(word) + ".");
    const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    const KeySpec* k = FindKey(*spec, key);
    if (!k)
      return Refuse(line, step.Keyword + " has no setting " + Shown(key) +
                              (spec->Keys.empty() ? "; it takes none."
                                                  : "; its settings are " + KeyNames(*spec) + "."));
    // Duplicates are refused before the value is checked. Settings are kept in the order written,
    // which StepLine writes back out.
    if (step.Has(key)) return Refuse(line, key + "= is given twice.");
    if (value.empty()) return Refuse(line, step.Keyword + " " + key + "= has no value.");
    if (Status s = CheckValue(line, *spec, *k, value); !s) return s;
    step.Settings.emplace_back(key, value);
  }
  // Required keys are checked after every written setting, so an unknown or bad setting is
  // reported first. Example: "butterworth order=4" is refused for lacking cutoff=.
  for (const KeySpec& k : spec->Keys)
    if (!*k.Default && !k.Optional && !step.Has(k.Name))
      return Refuse(line, step.Keyword + " needs " + k.Name + "= (" + k.Meaning + ").");
  return Status::Ok();
}

// Rules between the settings of one step.
Status CheckTogether(const RecipeStep& step) {
  const LongInt line = step.Line;
  // Text gives the default kind "ideal" when none is written, so a bare "lowpass" is refused for
  // lacking cutoff=. Has sees only written settings, so power= is refused under kind=ideal even
  // though it has a default.
  if (step.Keyword == "lowpass") {
    if (step.Text("kind") == "ideal" && !step.Has("cutoff"))
      return Refuse(line, "lowpass kind=ideal needs cutoff= (the cut-off in degrees).");
    if (step.Text("kind") == "ideal" && (step.Has("lower") || step.Has("upper") || step.Has("power")))
      return Refuse(line, "lower=, upper= and power= belong to lowpass kind=sigmoid.");
    if (step.Text("kind") == "sigmoid" && step.Has("cutoff"))
      return Refuse(line, "cutoff= belongs to lowpass kind=ideal; the sigmoid takes lower= and "
                          "upper=.");
    if (step.Text("kind") == "sigmoid") {
      if (!step.Has("lower") || !step.Has("upper"))
        return Refuse(line, "lowpass kind=sigmoid needs lower= and upper= (the edges of its "
                            "transition in degrees).");
      // Both edges were range-checked in ParseStep, so Number parses them here.
      if (step.Number("lower") > step.Number("upper"))
        return Refuse(line, "the lower edge of the transition must not lie above its upper "
                            "edge.");
    }
  }
  if (step.Keyword == "read" && step.Has("start") && step.Has("restart"))
    return Refuse(line, "read takes start= (the start of undated files, which a dated file "
                        "must share) or restart= (a start taken in place of every file's "
                        "own), not both.");
  // Each break interval is all or nothing: writing centre2= and width2= without lambda2= is
  // refused.
  if (step.Keyword == "smooth")
    for (const char* k : {"1", "2", "3"}) {
      const std::string c = std::string("centre") + k, w = std::string("width") + k,
                        l = std::string("lambda") + k;
      const int given = step.Has(c) + step.Has(w) + step.Has(l);
      if (given != 0 && given != 3)
        return Refuse(line, "a break interval needs all of " + c + "=, " + w + "= and " + l + "=.");
    }
  // profile defaults to sigmoid, so writing truncation= with no profile is refused.
  if (step.Keyword == "stopband") {
    const std::string profile = step.Text("profile");
    if (profile == "none" && step.Has("power"))
      return Refuse(line, "power= belongs to the profiles with transitions, not profile=none.");
    if (profile != "upper-cosine" && profile != "lower-cosine" && step.Has("truncation"))
      return Refuse(line, "truncation= belongs to the cosine profiles (upper-cosine and "
                          "lower-cosine).");
  }
  if (step.Keyword == "smoothing") {
    // span has no default, so ParseStep has already made it present and within 2 to 23. The
    // binomial average then needs 3 or more and refuses a written mu=; the mu average takes only 2
    // or 4.
    const LongInt span = step.Integer("span");
    if (step.Text("average") == "binomial") {
      if (span < 3)
        return Refuse(line, "the span of the binomial filter (smoothing span=) must be a whole "
                            "number from 3 to 23, not '" + IntegerToString(span) + "'.");
      if (step.Has("mu")) return Refuse(line, "mu= belongs to the average of average=mu.");
    } else if (span != 2 && span != 4) {
      return Refuse(line, "the span of the mu average (smoothing span=) must be 2 or 4, not '" +
                              IntegerToString(span) + "'.");
    }
  }
  if (step.Keyword == "polynomial") {
    // weights defaults to uniform. For the other weights, min falls back to its default 1 when not
    // written: weights=cosine-bell max=5 min=10 is refused, max=5 alone passes.
    const bool uniform = step.Text("weights") == "uniform";
    if (uniform && (step.Has("min") || step.Has("max") || step.Has("middle")))
      return Refuse(line, "uniform weights are unity over the whole sample: min=, max= and "
                          "middle= belong to the quadratic, crenellated and cosine-bell weights.");
    if (!uniform && !step.Has("max"))
      return Refuse(line, "polynomial weights=" + step.Text("weights") +
                              " needs max= (the maximum weight, at both ends of the sample).");
    if (!uniform && step.Number("max") < step.Number("min"))
      return Refuse(line, "The maximum weight cannot be less than the minimum!");
  }
  return Status::Ok();
}

// Used to reach the table's defaults; null for a keyword or key the table lacks.
const KeySpec* KeyOf(const RecipeStep& step, std::string_view key) {
  const KeywordSpec* spec = FindKeyword(step.Keyword);
  return spec ? FindKey(*spec, key) : nullptr;
}

}  // namespace

// A written value wins, then the table's default, then "". Example: Text("rho") on a basic step
// without rho= gives "0.8".
std::string RecipeStep::Text(std::string_view key) const {
  for (const auto& [k, v] : Settings)
    if (k == key) return v;
  const KeySpec* spec = KeyOf(*this, key);
  return spec ? spec->Default : "";
}

// Only written settings count; a default does not make Has true.
bool RecipeStep::Has(std::string_view key) const {
  return std::any_of(Settings.begin(), Settings.end(), [&](const auto& s) { return s.first == key; });
}

// An empty or unparsable text reads as 0. Integer truncates that toward zero by the cast.
Real RecipeStep::Number(std::string_view key) const {
  return ParseReal(Text(key)).value_or(0);
}

LongInt RecipeStep::Integer(std::string_view key) const {
  return static_cast<LongInt>(Number(key));
}

// An empty text gives no numbers; "3,2" gives {3, 2}, and triple's default "3" gives {3}.
std::vector<Real> RecipeStep::Numbers(std::string_view key) const {
  std::vector<Real> numbers;
  const std::string text = Text(key);
  std::size_t start = 0;
  while (!text.empty()) {
    const std::size_t comma = text.find(',', start);
    numbers.push_back(ParseReal(text.substr(start, comma == std::string::npos
                                                       ? std::string::npos
                                                       : comma - start))
                          .value_or(0));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return numbers;
}

// Example: "2,3,3,2/1,1,1,1" gives two groups of four. widths has no default, so a stopband
// without it gives no groups.
std::vector<std::vector<Real>> RecipeStep::Groups(std::string_view key) const {
  std::vector<std::vector<Real>> groups;
  const std::string text = Text(key);
  std::size_t start = 0;
  while (!text.empty()) {
    const std::size_t slash = text.find('/', start);
    const std::string group =
        text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::vector<Real>& numbers = groups.emplace_back();
    std::size_t from = 0;
    while (true) {
      const std::size_t comma = group.find(',', from);
      numbers.push_back(ParseReal(group.substr(from, comma == std::string::npos
                                                          ? std::string::npos
                                                          : comma - from))
                            .value_or(0));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return groups;
}

Status ParseRecipe(std::string_view text, Recipe& recipe) {
  // Cleared first, so after a refusal the caller holds no steps; the parsed steps are moved in
  // only when the whole text passes.
  recipe.Steps.clear();
  if (text.size() > LargestRecipe)
    return Refuse(1, "the recipe is longer than a recipe can be (1 MB).");
  Recipe parsed;
  Made made;
  RecipeMakes makes;
  LongInt line = 0;
  std::size_t start = 0;
  // line == 0 makes an empty text run once, so even an empty text has its first line compared with
  // the header.
  while (start < text.size() || line == 0) {
    const std::size_t end = text.find('\n', start);
    std::string_view row = text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                            : end - start);
    start = end == std::string_view::npos ? text.size() : end + 1;
    ++line;
    // Length is measured before a trailing carriage return is dropped; line ends of "\r\n" are
    // then taken like "\n".
    if (row.size() > LongestRecipeLine)
      return Refuse(line, "the line is longer than 4096 characters.");
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (line == 1) {
      if (row != RecipeHeader)
        return Refuse(1, "a recipe begins with the line '" + std::string(RecipeHeader) +
                             "', not " + Shown(row) + ".");
      // A text of only the header stops here and is refused below for having no steps.
      if (end == std::string_view::npos) break;
      continue;
    }
    std::vector<std::string> words;
    if (Status s = SplitLine(line, row, words); !s) return s;
    // Blank lines and lines that hold only a '#' comment are skipped but still counted.
    if (words.empty()) continue;
    RecipeStep step;
    if (Status s = ParseStep(line, words, step); !s) return s;
    if (Status s = CheckTogether(step); !s) return s;
    const bool first = std::all_of(parsed.Steps.begin(), parsed.Steps.end(),
                                   [](const RecipeStep& s) { return s.Keyword == "page"; });
    // FindKeyword cannot be null here, since ParseStep has already matched the keyword.
    if (Status s = CheckOrder(step, *FindKeyword(step.Keyword), made, first); !s)
      return s;
    // The model's refusal is given this line's number like the rest.
    if (Status s = makes.Take(step); !s) return Refuse(line, s.Refusal());
    parsed.Steps.push_back(std::move(step));
  }
  if (parsed.Steps.empty())
    return Refuse(line, "the recipe has no steps; add at least one, such as 'save data'.");
  recipe = std::move(parsed);
  return Status::Ok();
}

// The inverse of SplitLine. A value is written plain unless it is empty or holds a blank, tab,
// quote or '#'; it is then quoted with each quote doubled, so My "A" becomes "My ""A""". Only
// written settings appear, never defaults.
std::string StepLine(const RecipeStep& step) {
  std::string line = step.Keyword;
  if (!step.Word.empty()) line += " " + step.Word;
  for (const auto& [key, value] : step.Settings) {
    line += " " + key + "=";
    const bool plain = !value.empty() && value.find_first_of(" \t\"#") == std::string::npos;
    if (plain) {
      line += value;
      continue;
    }
    line += '"';
    for (char c : value) {
      if (c == '\n') continue;  // a recipe is one line a step
      line += c;
      if (c == '"') line += '"';
    }
    line += '"';
  }
  return line;
}

std::string RecipeText(const std::vector<std::string>& stepLines) {
  // The header line, then one line per step, each ending in '\n'.
  std::string text = std::string(RecipeHeader) + "\n";
  for (const std::string& line : stepLines) text += line + "\n";
  return text;
}

// No check against the table is made here, and Line is not set.
RecipeStep MakeStep(std::string keyword, std::string word,
                    std::vector<std::pair<std::string, std::string>> settings) {
  RecipeStep step;
  step.Keyword = std::move(keyword);
  step.Word = std::move(word);
  step.Settings = std::move(settings);
  return step;
}

// In table order; ParseStep lists them when it meets an unknown step.
std::vector<std::string> RecipeKeywords() {
  std::vector<std::string> names;
  for (const KeywordSpec& spec : Table()) names.emplace_back(spec.Keyword);
  return names;
}

}  // namespace sa::steps

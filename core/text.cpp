/*
 * Text and number helpers for the core: tests and edits used to clean and class data lines, the
 * parsing of reals and integers with std::from_chars, the display of numbers, and small rounding
 * and arithmetic routines. Each works only on its arguments and keeps nothing between calls.
 */
#include "core/text.h"

#include <charconv>
#include <cmath>

namespace sa::core {

// The substring comes first; an empty substring is always contained.
bool TheStringContains(std::string_view SubString, std::string_view TheString) {
  return TheString.find(SubString) != std::string_view::npos;
}

// Keeps bytes 32 to 127 only, so TABs, line ends and bytes above 127 are removed, not replaced.
void DeleteTheInvisibles(std::string& TheString) {
  std::string kept;
  kept.reserve(TheString.size());
  for (unsigned char c : TheString)
    if (c >= 32 && c < 128) kept.push_back(static_cast<char>(c));
  TheString.swap(kept);
}

// Leading blanks include TAB and LF; the trailing strip below takes only blank and TAB.
void StripLeadingBlanks(std::string& TheString) {
  std::size_t i = 0;
  while (i < TheString.size() && (TheString[i] == ' ' || TheString[i] == '\t' || TheString[i] == '\n'))
    ++i;
  TheString.erase(0, i);
}

void StripTrailingBlanks(std::string& TheString) {
  while (!TheString.empty() && (TheString.back() == ' ' || TheString.back() == '\t'))
    TheString.pop_back();
}

void RemoveCommas(std::string& TheString) { std::erase(TheString, ','); }

// Matches are replaced left to right without overlap, and a replacement is never searched again:
// "a,,b" with "," to " " gives "a  b". An empty Deletion leaves the string as it is.
void ReplaceEveryCaseOf(std::string_view Deletion, std::string_view Replacement,
                        std::string& TheString) {
  if (Deletion.empty()) return;
  std::string out;
  std::string_view rest = TheString;
  for (std::size_t at = rest.find(Deletion); at != std::string_view::npos; at = rest.find(Deletion)) {
    out.append(rest.substr(0, at));
    out.append(Replacement);
    rest.remove_prefix(at + Deletion.size());
  }
  out.append(rest);
  TheString = std::move(out);
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One to five characters: an optional leading '-', then digits. "99999" and "-9999" pass, "123456"
// and "+5" do not.
bool IntegerString(std::string_view TheString) {
  if (TheString.empty() || TheString.size() > 5) return false;
  if (!IsDigit(TheString[0]) && TheString[0] != '-') return false;
  for (std::size_t i = 1; i < TheString.size(); ++i)
    if (!IsDigit(TheString[i])) return false;
  return true;
}

// Allows a leading digit, '-' or '.', then digits and at most one point, with no '+' or exponent.
// It does not demand a digit, so "-" and "." pass; ScanConsole therefore checks for a digit as
// well.
bool DecimalString(std::string_view TheString) {
  if (TheString.empty()) return false;
  char first = TheString[0];
  if (!IsDigit(first) && first != '-' && first != '.') return false;
  int points = first == '.' ? 1 : 0;
  for (std::size_t i = 1; i < TheString.size(); ++i) {
    if (TheString[i] == '.')
      ++points;
    else if (!IsDigit(TheString[i]))
      return false;
  }
  return points <= 1;
}

std::string IntegerToString(long TheInteger) { return std::to_string(TheInteger); }

// nearbyint follows the current rounding mode; in the default one, halves go to the even
// neighbour: 2.5 gives 2, 3.5 gives 4.
Real RoundHalfEven(Real x) { return std::nearbyint(x); }
long RoundToLong(Real x) { return static_cast<long>(std::nearbyint(x)); }
long TruncToLong(Real x) { return static_cast<long>(std::trunc(x)); }

// Shows at most four significant digits, with trailing zeros dropped. P is the decimal exponent
// and Q the count of digits shown. When Q - P is 1 to 5 the number is written plainly, otherwise
// as d.ddd with an exponent. For example, 0.05 gives "0.05" and 1234567 gives "1.235e+6".
std::string TalyToString(Real TheNumber) {
  if (std::isnan(TheNumber)) return "nan";
  if (std::isinf(TheNumber)) return TheNumber > 0 ? "inf" : "-inf";
  if (TheNumber == 0) return "0";
  const bool negative = TheNumber < 0;
  const Real x = std::fabs(TheNumber);

  long P = TruncToLong(std::log10(x));
  if (x < 1) P -= 1;
  // Scale by an exact power of ten so that the four leading digits are rounded once.
  Real scaled = P - 3 <= 0 ? x * std::pow(10.0, static_cast<Real>(3 - P))
                           : x / std::pow(10.0, static_cast<Real>(P - 3));
  long leading = RoundToLong(scaled);
  // 9999.7 rounds to 10000, so P becomes 4, the digits 1000, and the text "1.0e+4".
  if (leading >= 10000) {  // the rounding carried into a new digit
    P += 1;
    leading = 1000;
  }
  std::string digits = std::to_string(leading);
  long Q = static_cast<long>(digits.find_last_not_of('0')) + 1;
  const long R = Q;
  // For 10 and above, Q widens to cover the whole part, at most four digits, so 100 stays "100".
  if (P > 0 && P + 1 > Q) Q = std::min(4L, P + 1);

  std::string out;
  if (0 < Q - P && Q - P < 6) {
    // Zeros beyond the Q digits shown are dropped from the four rounded digits.
    for (long dropped = 0; dropped < 4 - Q && digits.size() > 1 && digits.back() == '0'; ++dropped)
      digits.pop_back();
    out = digits;
    if (P >= 0 && P <= 2 && P + 1 < Q) out.insert(static_cast<std::size_t>(P + 1), ".");
    if (P < 0) out = "0." + std::string(static_cast<std::size_t>(-P - 1), '0') + out;
  } else {
    digits.erase(static_cast<std::size_t>(R));
    out = digits;
    if (R > 1)
      out.insert(1, ".");
    else
      out += ".0";
    if (P != 0) out += "e" + std::string(P > 0 ? "+" : "") + std::to_string(P);
  }
  return negative ? "-" + out : out;
}

// Pads on the left to width; a longer number is never cut.
std::string FormatInt(long n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// decimals digits follow the point; the result is padded on the left to width and never cut.
std::string FormatFixed(Real x, int width, int decimals) {
  std::string s;
  if (!std::isfinite(x)) {
    s = std::isnan(x) ? "nan" : (x > 0 ? "inf" : "-inf");
  } else {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    s.assign(buf, res.ptr);
  }
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// Accepts an optional sign, digits with at most one point and at least one digit, then an optional
// exponent with its own sign and at least one digit. Anything else, trailing blanks included,
// gives nothing. The sign is applied at the end, so "-0" gives negative zero.
std::optional<Real> ParseReal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::size_t mantissaStart = i, digitCount = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i]))
      ++digitCount;
    else if (text[i] == '.' && !point)
      point = true;
    else
      break;
  }
  if (digitCount == 0) return std::nullopt;
  std::size_t mantissaEnd = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
    if (expDigits == 0) return std::nullopt;
    i = j;
  }
  if (i != text.size()) return std::nullopt;
  // from_chars wants no '+' in the exponent and a digit before a leading point; such a
  // number is rewritten in a buffer, the plain ones are converted where they stand.
  const std::string_view mantissa = text.substr(mantissaStart, mantissaEnd - mantissaStart);
  const std::string_view exponent = text.substr(mantissaEnd);
  const bool leadingPoint = mantissa.front() == '.';
  const bool plusExponent = exponent.size() > 1 && exponent[1] == '+';
  std::string rewritten;
  std::string_view plain = text.substr(mantissaStart);
  // ".5e+3" is rewritten as "0.5e3", giving 500.
  if (leadingPoint || plusExponent) {
    rewritten.reserve(plain.size() + 1);
    if (leadingPoint) rewritten += '0';
    rewritten += mantissa;
    if (plusExponent) {
      rewritten += exponent[0];
      rewritten += exponent.substr(2);
    } else {
      rewritten += exponent;
    }
    plain = rewritten;
  }
  Real value = 0;
  auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // A value from_chars cannot hold, too large or too small, also gives nothing, so callers tell
  // these cases apart by the text, as ParseDataNumber does.
  if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<long> ParseInteger(std::string_view text) {
  // from_chars takes no '+', so one is dropped first; an empty text gives nothing.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  long value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

bool Even(long Q) { return Q % 2 == 0; }
long Max(long P, long Q) { return P > Q ? P : Q; }
long Min(long P, long Q) { return P < Q ? P : Q; }
Real RMax(Real X, Real Y) { return X > Y ? X : Y; }
Real RMin(Real X, Real Y) { return X > Y ? Y : X; }

// Works through exp(N·ln|X|), so the sign of X is dropped and the result is never negative: (-2)
// to the 3 gives about 8. Bases smaller in size than AlmostZero give 0. An exponent below -80
// gives 0, and one above 80 gives a fixed cap.
Real RealPower(Real X, Real N) {
  const Real magnitude = std::fabs(X);
  if (magnitude < AlmostZero) return 0;
  const Real exponent = N * std::log(magnitude);
  if (exponent < -80) return 0;
  if (exponent > 80) return 5.54062238439351E34;
  return std::exp(exponent);
}

// Integer powers go through RealPower too, with the same rules for sign and size.
Real Power(Real X, LongInt N) { return RealPower(X, static_cast<Real>(N)); }

Real Tan(Real Theta) { return std::sin(Theta) / std::cos(Theta); }

Real Cotan(Real Theta) {
  Real S = std::sin(Theta);
  // A sine too near zero is replaced by AlmostZero with its sign, Sign counting zero as positive,
  // so the quotient stays finite.
  if (std::fabs(S) < AlmostZero) S = Sign(S) * AlmostZero;
  return std::cos(Theta) / S;
}

// Zero counts as positive.
LongInt Sign(Real Alpha) { return Alpha >= 0 ? 1 : -1; }

}  // namespace sa::core

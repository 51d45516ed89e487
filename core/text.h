// Text and number helpers: string edits, checks of typed values, number formatting and the
// small mathematical functions. Nothing here depends on the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/types.h"

namespace sa::core {

// Strings (positions count from 1 where a routine speaks of positions).
bool TheStringContains(std::string_view SubString, std::string_view TheString);
void DeleteTheInvisibles(std::string& TheString);   // codes below 32 and 128 and above
void StripLeadingBlanks(std::string& TheString);    // space, TAB, LF
void StripTrailingBlanks(std::string& TheString);   // space, TAB
void RemoveCommas(std::string& TheString);
void ReplaceEveryCaseOf(std::string_view Deletion, std::string_view Replacement,
                        std::string& TheString);

// Checks of typed values.
bool IntegerString(std::string_view TheString);
bool DecimalString(std::string_view TheString);

// Numbers as text.
std::string IntegerToString(long TheInteger);
std::string TalyToString(Real TheNumber);

// Rounding as the numerical code expects it: halves go to the even neighbour.
Real RoundHalfEven(Real x);
long RoundToLong(Real x);  // round(x), halves to even
long TruncToLong(Real x);  // trunc(x), towards zero

// Field formatting in the style n:w and x:w:d (right-aligned, padded with blanks,
// fixed-point with d decimals, never exponent form, decimal point always '.').
std::string FormatInt(long n, int width);
std::string FormatFixed(Real x, int width, int decimals);

// Converts a decimal number written with an optional sign, digits and at most one point
// (and, optionally, an exponent). Nothing else may be in the text.
std::optional<Real> ParseReal(std::string_view text);
std::optional<long> ParseInteger(std::string_view text);

// Small mathematical functions.
bool Even(long Q);
long Max(long P, long Q);
long Min(long P, long Q);
Real RMax(Real X, Real Y);
Real RMin(Real X, Real Y);
Real Power(Real X, LongInt N);
Real RealPower(Real X, Real N);
Real Tan(Real Theta);
Real Cotan(Real Theta);
LongInt Sign(Real Alpha);

}  // namespace sa::core

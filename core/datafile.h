// Reading a series from a text file and saving one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/status.h"
#include "core/types.h"
#include "core/workbench.h"

// Classes of a line of a data file.
inline constexpr std::int16_t NumericLine = 1;
inline constexpr std::int16_t NonNumeric = 3;
inline constexpr std::int16_t BlankLine = 4;

// The most numbers one line of a data file may hold (positions 1..100 of a Vector).
inline constexpr LongInt MaxNumbersOnALine = Dim;

// The largest size of a value the reader takes. Beyond it the sums and the sums of squares
// of 521 such values would no longer be finite.
inline constexpr Real LargestDataValue = 1e150;

// The longest line the reader takes, in characters; a longer one is not a data file's line.
inline constexpr LongInt MaxLineLength = 10000;

// NumericLine when the line has a digit and nothing but digits, signs (+ , -), periods and
// blanks; BlankLine when it is empty; NonNumeric otherwise.
std::int16_t LineStatus(std::string_view TheLine);

// Splits a numeric line into numbers at positions 1..FoundNo of NumberVec; blanks, TABs and
// commas separate them. Refuses a line with a token that is not a number, a number larger
// in size than LargestDataValue, or more than MaxNumbersOnALine numbers; a refused line
// leaves FoundNo and NumberVec as they were.
Status ReadANumericLine(std::string TheLine, LongInt& FoundNo, Vector& NumberVec);

// Reads a series from a text file into DataVector and DataBox, talking to the user through
// wb.host; a series of ten points or more has its slope measured in DataBox.SlopeDegrees.
// The name becomes "an unnamed series" and PunctStore the number read; the read step
// commits the flags. Only a read that yields points changes anything. Throws FileError when the file is not an ordinary file or cannot be
// opened or read, when a line is longer than MaxLineLength or holds a token that is not a
// number, a number too large or too many numbers, and when the read yields no point; the
// data, boxes, flags and name are then exactly as they were.
void ReadDataSafely(Workbench& wb, const std::string& DataFileName, RBox& DataBox,
                    LongVector& DataVector, LongInt MaxArray);

// The angle in degrees of the least-squares line through the first n points (0 for fewer
// than 2).
Real SlopeDegrees(const LongVector& Y, LongInt n);
// Data whose line rises at 2 degrees or more call for detrending.
bool SlopeIsTrended(Real slopeDegrees);

// Writes elements 0..RealBox.NoPunct-1, one a line, fixed-point with 4 decimals, at least
// 6 wide, CR LF. Throws FileError when the file cannot be created or written.
void SaveDataVector(RBox RealBox, const LongVector& RealVector, const std::string& DataFileName);

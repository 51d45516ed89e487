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

// NumericLine when the line has a digit and nothing but digits, signs (+ , -), periods and
// blanks; BlankLine when it is empty; NonNumeric otherwise.
std::int16_t LineStatus(std::string_view TheLine);

// Splits a numeric line into numbers at positions 1..FoundNo of NumberVec. Refuses a line
// with a token that is not a number or with more than MaxNumbersOnALine numbers; a refused
// line leaves FoundNo and NumberVec as they were.
Status ReadANumericLine(std::string TheLine, LongInt& FoundNo, Vector& NumberVec);

// Reads a series from a text file into DataVector and DataBox, talking to the user through
// wb.host, and resets the state derived from earlier data. Throws FileError when the file
// cannot be opened or read, or when a line holds a token that is not a number or too many
// numbers; the data, boxes, flags and name are then exactly as they were.
void ReadDataSafely(Workbench& wb, const std::string& DataFileName, RBox& DataBox,
                    LongVector& DataVector, LongInt MaxArray);

// The angle of the least-squares line through the first DataBox.NoPunct values, in
// DataBox.SlopeDegrees; wb.DataAreTrended when it is at least 2 degrees.
void TestTheSlope(Workbench& wb, const LongVector& Y, RBox& DataBox);

// Writes elements 0..RealBox.NoPunct-1, one a line, fixed-point with 4 decimals, at least
// 6 wide, CR LF. Throws FileError when the file cannot be created or written.
void SaveDataVector(RBox RealBox, const LongVector& RealVector, const std::string& DataFileName);

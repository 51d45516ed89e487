// Reading a series from a text file and saving one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/seriesreader.h"
#include "core/status.h"
#include "core/types.h"
#include "core/wholefile.h"
#include "core/workbench.h"

namespace sa::core {

// Classes of a line of a data file.
inline constexpr std::int16_t NumericLine = 1;
inline constexpr std::int16_t NonNumeric = 3;
inline constexpr std::int16_t BlankLine = 4;

// The most numbers one line of a data file may hold (positions 1..100 of a Vector).
inline constexpr LongInt MaxNumbersOnALine = Dim;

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

// Reads a series from a text file into DataVector and DataBox through the one reader, with
// kestran's rules, talking to the user through wb.host; the read step commits the flags.
// Only a read that yields points changes anything. Throws FileError when the file is not an ordinary file or cannot be opened or read, when the reader refuses it (a
// line longer than MaxLineLength, a token that is not a number, a number too large, too
// many numbers; in a dated file a missing value, a gap or a repeat in the dates, dates out
// of order, a date it cannot read), and when the read yields no point; the data, boxes,
// flags and name are then exactly as they were. A dated file also gives StartDate (with the
// frequency the dates show in StartDate.DataFrequency); an undated one clears it.
void ReadDataSafely(Workbench& wb, const std::string& DataFileName, RBox& DataBox,
                    LongVector& DataVector, LongInt MaxArray);
// Stores a read that yielded points as ReadDataSafely does: the series and its box, the
// point count, the start its dates show, and the slope (fewer than ten points are told).
void StoreTheRead(Workbench& wb, const SeriesRead& read, RBox& DataBox, LongVector& DataVector);

// Data whose line rises at 2 degrees or more call for detrending.
bool SlopeIsTrended(Real slopeDegrees);

// Writes elements 0..RealBox.NoPunct-1, one a line, fixed-point with 4 decimals, at least
// 6 wide, CR LF. Throws FileError when the file cannot be created or written.
void SaveDataVector(RBox RealBox, const LongVector& RealVector, const std::string& DataFileName,
                    Durable durable = Durable::Now);

// Whether the data have a start date (from a dated file or the data-parameters page) with
// which a series can be saved as CSV.
bool HasStartDate(const Workbench& wb);

// Moves the start date on by `periods` of the data's frequency, as when points are deleted
// from the start; data without a start date are left as they are.
void AdvanceStartDate(Workbench& wb, LongInt periods);

// Writes elements 0..RealBox.NoPunct-1 as CSV with the dates of the data ("date,value",
// then 1947-01,21.48 ...). Throws FileError as SaveDataVector does.
void SaveDatedVector(const Workbench& wb, RBox RealBox, const LongVector& RealVector,
                     const std::string& DataFileName, Durable durable = Durable::Now);

}  // namespace sa::core

// brixold's data reader, its logarithms and anti-logarithms, and its saver.
#pragma once

#include <string>

#include "console/state.h"
#include "console/namespace.h"

namespace sa::console {

// The most points the console reads from one file.
inline constexpr LongInt ConsolePointLimit = 510;
// The largest number of points the read-data dialog allows; the 510-point limit binds first.
inline constexpr LongInt ReadDialogLimit = 550;

// The read-data dialog: a file, then its frequency and its name. A read that finds no
// point keeps whatever data there were before.
void ReadDataDialog(ConsoleState& s);

// Asks for a file name and reads it, at most `limit` points (and never more than 510).
// Returns the number of points read; with none, the data, box, name and flags are as they
// were. With some, they replace the data and clear the results derived from them.
LongInt ReadTheDataFile(ConsoleState& s, LongInt limit);

// The same, for a file already named.
LongInt ReadNamedDataFile(ConsoleState& s, const std::string& name, LongInt limit);

// The angle of the least-squares line through the data, in degrees, into the box;
// DataAreTrended when it is 1 degree or more. Fewer than two points have slope 0.
void ConsoleSlopeTest(ConsoleState& s);

// Replaces the data by their natural logarithms, or says why it cannot. Returns whether the
// logarithms were taken. Results derived from the data are cleared, as a new read does.
bool TakeLogarithms(ConsoleState& s);

// Saves a series: asks about serial numbers and a file name, and, while the data are in
// logarithms, whether to write their anti-logarithms. The series itself never changes.
void SaveVectorDialog(ConsoleState& s, const LongVector& vector, const RBox& box);

// The text of a saved series: one line a point, "  " + value:10:5 or i:3 + "  " + value:10:5,
// each ended by CR LF.
std::string SavedSeriesText(const LongVector& vector, LongInt count, bool serialNumbers);

}  // namespace sa::console

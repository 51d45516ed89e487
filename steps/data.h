// The flows of the get-data menu that both programs share.
#pragma once

#include <string>

#include "core/status.h"
#include "core/workbench.h"
#include "steps/namespace.h"

namespace sa::steps {

// The files the open dialog offers: text files, with the CSV and TSV exports among them.
inline constexpr const char* DataFileFilter = "Text files only|*.txt;*.csv;*.tsv|All files|*";

// Asks for a text file and reads it into the data (the reader talks through the host).
// False when the user cancels ("You have chosen not to read the data!" is said) or the
// file cannot be read (reported through host.ReportError; the earlier data stay).
bool ReadDataFile(Workbench& wb);

// Shows the data and, once there are polynomial residuals, the residuals too.
Status PlotTheData(Workbench& wb);

// Shows the periodogram of the data and, once there are polynomial residuals, that of the
// residuals. FilterSpec.Seasonality becomes the data frequency first. Refuses without data.
Status PlotThePeriodogram(Workbench& wb);

// The periodogram of one series, under its caption: the periodogram goes to SpectraVec and
// SpectraBox, and the seasonal frequencies of the series' box are marked on the figure.
// Refuses when fewer points were read than a periodogram needs, and an empty series.
// The periodogram of a series into ordinates and their box, leaving the series as it was.
// Refuses a series too short for a periodogram.
Status PeriodogramOf(const Workbench& wb, const RBox& box, const LongVector& vector, RBox& ordinatesBox,
                     LongVector& ordinates);
Status PlotThePeriodogram(Workbench& wb, std::string legend, const RBox& box,
                          const LongVector& vector);

}  // namespace sa::steps

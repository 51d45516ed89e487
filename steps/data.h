// The flows of the get-data menu that both programs share.
#pragma once

#include "core/status.h"
#include "core/workbench.h"

// Asks for a text file and reads it into the data (the reader talks through the host).
// False when the user cancels ("You have chosen not to read the data!" is said) or the
// file cannot be read (reported through host.ReportError; the earlier data stay).
bool ReadDataFile(Workbench& wb);

// Shows the data and, once there are polynomial residuals, the residuals too.
Status PlotTheData(Workbench& wb);

// Shows the periodogram of the data and, once there are polynomial residuals, that of the
// residuals. FilterSpec.Seasonality becomes the data frequency first. Refuses without data.
Status PlotThePeriodogram(Workbench& wb);

// Saving the series a user has made.
#pragma once

#include <string>
#include <vector>

#include "core/wholefile.h"
#include "core/workbench.h"
#include "steps/menu.h"
#include "steps/namespace.h"

namespace sa::steps {

// The series that can be saved.
enum class Component {
  Data,
  TrendCycle,
  Cycle,
  Seasonal,
  Residuals,
  Adjusted,
  AdjustedTrendResiduals
};

// The kinds of file the save dialog offers: with a start date, also CSV with dates.
std::string SaveFileFilter(const Workbench& wb);

// The points of a component as a save writes them (the adjusted data less the trend-cycle over
// the length of the residuals). Refuses a difference that would not be finite.
[[nodiscard]] Status ComponentPoints(Workbench& wb, Component component,
                                     std::vector<Real>& points);
// Writes one series to a file (as CSV with dates when the data have a start date and the
// name ends in .csv); throws FileError when the file cannot be written (the
// earlier file is then kept).
[[nodiscard]] Status SaveComponent(Workbench& wb, Component component,
                                   const std::string& fileName, Durable durable = Durable::Now);

// Asks for a file name and saves the series there; a cancel is answered with "You have
// opted not to save the file" and a failed write is reported through host.ReportError.
void SaveStep(Workbench& wb, Component component);

// The files the recipe's save dialog offers.
inline constexpr const char* RecipeFileFilter = "Recipes|*.recipe|All files|*";
// Asks for a file name and writes the recipe of the walk so far there (steps/recipesteps).
void SaveRecipeStep(Workbench& wb);

// Asks for a file name and writes the table of the diagnostics of residual seasonality there
// as CSV (steps/diagnostics); a walk's recipe then diagnoses too.
inline constexpr const char* DiagnosticsFileFilter = "CSV files|*.csv|All files|*";
void SaveDiagnosticsStep(Workbench& wb);

// The items that offer the trend a step made and its residuals, when the items of the
// flags do not; none for no trend.
struct SavedTrend {
  const char* trendItem = nullptr;
  const char* residualsItem = nullptr;
};
SavedTrend SavedTrendOf(Workbench::TrendMaker maker);

// The save menu of the present state: one lettered row for each series there is, each
// followed by a blank row.
MenuTable SaveMenu(Workbench& wb);

}  // namespace sa::steps

/*
 * Writes a walk's components, its recipe or its diagnostics to files, and builds the save menu
 * that offers them. SaveMenu reads the Workbench's flags to choose its items. Each item's action
 * captures the Workbench by reference, so the table must not outlive it. A component item runs
 * SaveStep, which asks the host for a name, writes through SaveComponent and, on success, records
 * a save step in the stage that made the component, so the recorded recipe repeats it.
 * ComponentPoints takes the same components into a vector instead of a file.
 */
#include "steps/save.h"

#include "core/datafile.h"
#include "prep/fourier.h"
#include "core/wholefile.h"
#include "steps/diagnostics.h"
#include "steps/flow.h"
#include "steps/recipesteps.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

bool CsvName(const std::string& name) {
  // Compares the last four characters without regard to case: "DATA.CSV" counts as a CSV name,
  // while "a.cs" and any name shorter than four characters do not.
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ending == ".csv";
}

}  // namespace

Status ComponentPoints(Workbench& wb, Component component, std::vector<Real>& points) {
  // Replaces points with the first NoPunct values of the component.
  auto take = [&](const RBox& box, const LongVector& vector) {
    const std::span<const Real> first = vector.First(box.NoPunct);
    points.assign(first.begin(), first.end());
    return Status::Ok();
  };
  switch (component) {
    case Component::Data: return take(wb.DataBox, wb.DataVector);
    case Component::TrendCycle: return take(wb.TrendBox, wb.TrendVector);
    case Component::Cycle: return take(wb.CycleBox, wb.CycleVec);
    case Component::Seasonal: return take(wb.SeasonBox, wb.SeasonVec);
    case Component::Residuals: return take(wb.ResidueBox, wb.ResidueVec);
    case Component::Adjusted: return take(wb.AdjustedBox, wb.AdjustedVec);
    case Component::AdjustedTrendResiduals: {
      RBox box;
      LongVector difference;
      // The adjusted data less the trend are computed afresh, with the residuals' box setting the
      // length. A failed subtraction is returned and points is left unchanged.
      if (Status s = SubtractComponent(wb.ResidueBox, box, wb.AdjustedVec, wb.TrendVector,
                                       difference);
          !s)
        return s;
      return take(box, difference);
    }
  }
  // This return covers a value outside the enum.
  return Status::Ok();
}

Status SaveComponent(Workbench& wb, Component component, const std::string& fileName,
                     Durable durable) {
  // With a start date, a name ending in .csv gets the dates beside the values; any other
  // name the system's own layout.
  const bool dated = HasStartDate(wb) && CsvName(fileName);
  // The library call is qualified with core:: so that it names the library's writer and not this
  // lambda of the same name.
  const auto SaveDataVector = [&](const RBox& box, const LongVector& vector,
                                  const std::string& name) {
    if (dated)
      SaveDatedVector(wb, box, vector, name, durable);
    else
      core::SaveDataVector(box, vector, name, durable);
  };
  switch (component) {
    case Component::Data:
      SaveDataVector(wb.DataBox, wb.DataVector, fileName);
      break;
    case Component::TrendCycle:
      SaveDataVector(wb.TrendBox, wb.TrendVector, fileName);
      break;
    case Component::Cycle:
      SaveDataVector(wb.CycleBox, wb.CycleVec, fileName);
      break;
    case Component::Seasonal:
      SaveDataVector(wb.SeasonBox, wb.SeasonVec, fileName);
      break;
    case Component::Residuals:
      SaveDataVector(wb.ResidueBox, wb.ResidueVec, fileName);
      break;
    case Component::Adjusted:
      SaveDataVector(wb.AdjustedBox, wb.AdjustedVec, fileName);
      break;
    case Component::AdjustedTrendResiduals: {
      // The adjusted data less the trend-cycle, over the length of the residuals.
      RBox box;
      LongVector difference;
      if (Status s =
              SubtractComponent(wb.ResidueBox, box, wb.AdjustedVec, wb.TrendVector, difference);
          !s)
        return s;
      SaveDataVector(box, difference, fileName);
      break;
    }
  }
  return Status::Ok();
}

void SaveStep(Workbench& wb, Component component) {
  // SaveFileFilter offers the dated CSV layout only when the data have a start date.
  const auto fileName = wb.host.SaveFileName(SaveFileFilter(wb));
  if (!fileName) {
    wb.host.Message("You have opted not to save the file");
    return;
  }
  Status saved = Status::Ok();
  // A step is recorded only when the file operation ran and the save's status was accepted. The
  // values-alone mark records dated data written under a non-CSV name, so a replay of the recipe
  // writes the same layout.
  if (RunFileOperation(wb.host, [&] { saved = SaveComponent(wb, component, *fileName); }) &&
      Proceed(wb.host, saved))
    RecordStep(wb, StageOf(component),
               SaveStepOf(component, HasStartDate(wb) && !CsvName(*fileName)));
}

void SaveRecipeStep(Workbench& wb) {
  const auto fileName = wb.host.SaveFileName(RecipeFileFilter);
  if (!fileName) {
    wb.host.Message("You have opted not to save the file");
    return;
  }
  (void)RunFileOperation(wb.host, [&] {
    WriteWholeFile(*fileName, RecordedRecipe(wb), "The recipe could not be saved in " + *fileName);
  });
}

void SaveDiagnosticsStep(Workbench& wb) {
  AdjustmentDiagnostics d;
  // The diagnosis runs before a name is asked for, so a failed diagnosis asks for nothing. The
  // "diagnose" step is recorded in the seasonal stage only after the CSV is written.
  if (!Proceed(wb.host, DiagnoseAdjustment(wb, d))) return;
  const auto fileName = wb.host.SaveFileName(DiagnosticsFileFilter);
  if (!fileName) {
    wb.host.Message("You have opted not to save the file");
    return;
  }
  if (RunFileOperation(wb.host, [&] {
        WriteWholeFile(*fileName, DiagnosticsCsv(d),
                       "The diagnostics could not be saved in " + *fileName);
      }))
    RecordStep(wb, RecipeStage::Seasonal, MakeStep("diagnose"));
}

std::string SaveFileFilter(const Workbench& wb) {
  // Undated data have one layout, so no filter is offered.
  return HasStartDate(wb) ? "Text files|*.txt|CSV with dates|*.csv" : "";
}

SavedTrend SavedTrendOf(Workbench::TrendMaker maker) {
  using TrendMaker = Workbench::TrendMaker;
  switch (maker) {
    case TrendMaker::Polynomial:
      return {"p. Save the Polynomial Trend", "w. Save the Polynomial Residuals"};
    case TrendMaker::Butterworth:
      return {"b. Save the Butterworth Trend", "w. Save the Butterworth Residuals"};
    case TrendMaker::HodrickPrescott:
      return {"h. Save the Hodrick-Prescott Trend", "w. Save the Hodrick-Prescott Residuals"};
    case TrendMaker::VariableSmoothing:
      return {"v. Save the Smoothed Trend", "w. Save the Smoothing Residuals"};
    case TrendMaker::Lowpass:
      return {"l. Save the Lowpass Trend-Cycle", "w. Save the Trend-cycle Residuals"};
    case TrendMaker::None:
      break;
  }
  // TrendMaker::None gives value-initialized items, which SaveMenu tests as absent.
  return {};
}

MenuTable SaveMenu(Workbench& wb) {
  MenuTable table{"SAVE AND EXIT",
                  {},
                  {"Click on an item in the List Box. Thereafter, the List",
                   "Box becomes active and letters can be typed instead"}};
  auto offer = [&](const char* label, Component component) {
    // The item's key is its label's first letter ('d' for "d. Save the Data"), and every item is
    // followed by a separator.
    table.entries.push_back(MenuEntry{label, label[0], {}, [&wb, component] {
                                        SaveStep(wb, component);
                                        return Status::Ok();
                                      }});
    table.entries.push_back(Separator());
  };
  if (wb.ThereIsData) offer("d. Save the Data", Component::Data);
  if (wb.WeHaveATrendCycle) offer("t. Save the Trend-Cycle", Component::TrendCycle);
  if (wb.WeHaveACycle) offer("c. Save the Cycle", Component::Cycle);
  if (wb.WeHaveSeasonalComponent) offer("s. Save the Seasonal Component", Component::Seasonal);
  // The residuals take one item under the key 'r': polynomial residuals when there are any, else
  // the trend-cycle residuals when a cycle exists.
  if (wb.WeHavePolyResiduals)
    offer("r. Save the Polynomial Residuals", Component::Residuals);
  else if (wb.WeHaveACycle)
    offer("r. Save the Trend-cycle Residuals", Component::Residuals);
  if (wb.WeHaveSeasonallyAdjustedData)
    offer("a. Save the Seasonally-Adjusted Data", Component::Adjusted);
  if (wb.WeHaveSeasonallyAdjustedData && wb.WeHaveATrendCycle)
    offer("e. Save the Seasonally-Adjusted Trend Residuals", Component::AdjustedTrendResiduals);
  // The trend that made the residuals, where no item above offers it: a time-domain seasonal
  // filter keeps the trend while it clears the trend-cycle flag, and a polynomial trend has
  // no item of its own (it is offered once kept through a seasonal adjustment). Then the
  // residuals of the trend, where no item above offers them.
  const SavedTrend trend = SavedTrendOf(wb.TrendSource);
  // A polynomial trend qualifies only once a seasonal component exists, while any other maker's
  // trend always does. A Butterworth trend left after a time-domain seasonal filter cleared
  // WeHaveATrendCycle is offered as "b. Save the Butterworth Trend".
  const bool kept = wb.TrendSource != Workbench::TrendMaker::Polynomial ||
                    wb.WeHaveSeasonalComponent;
  if (trend.trendItem && !wb.WeHaveATrendCycle && kept)
    offer(trend.trendItem, Component::TrendCycle);
  // The trend's residuals item, always under 'w', appears only where neither residuals item above
  // did.
  if (trend.residualsItem && !wb.WeHavePolyResiduals && !wb.WeHaveACycle)
    offer(trend.residualsItem, Component::Residuals);
  // The table of the diagnostics of residual seasonality, as CSV.
  if (wb.WeHaveSeasonallyAdjustedData && CheckDiagnostics(wb)) {
    table.entries.push_back(MenuEntry{"g. Save the Diagnostics", 'g', {}, [&wb] {
                                        SaveDiagnosticsStep(wb);
                                        return Status::Ok();
                                      }});
    table.entries.push_back(Separator());
  }
  // The steps that made all of the above, for kestran --batch.
  if (!wb.Recorded.empty()) {
    table.entries.push_back(MenuEntry{"k. Save the Recipe", 'k', {}, [&wb] {
                                        SaveRecipeStep(wb);
                                        return Status::Ok();
                                      }});
    table.entries.push_back(Separator());
  }
  return table;
}

}  // namespace sa::steps

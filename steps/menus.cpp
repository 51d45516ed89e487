/*
 * Builds the main, data and detrending menus from the steps a program supplies. Offered wraps a
 * supplied step with its optional preparation, or falls back to a NotAvailable row. Either way,
 * the row's needs are checked before anything runs. Preparations and several actions capture the
 * workbench by reference, so the tables must not outlive it. The frequency-domain row of the
 * detrending menu reads the workbench's flags at the moment it is chosen to pick its next page.
 */
#include "steps/menus.h"

#include <utility>

#include "steps/data.h"
#include "steps/diagnostics.h"
#include "steps/model.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

// The row of a step the program supplies; without one, the row says the step is not
// available. prepare runs, once the needs are met, before either.
MenuEntry Offered(Workbench& wb, std::string label, char key, Needs needs, const Action& step,
                  std::function<void()> prepare = {}) {
  // Even without a step, the preparation still runs before the not-available message.
  if (!step) return NotAvailable(wb, std::move(label), key, std::move(needs), std::move(prepare));
  return MenuEntry{std::move(label), key, std::move(needs),
                   [step, prepare = std::move(prepare)] {
                     if (prepare) prepare();
                     return step();
                   }};
}

// Runs a step that a program may not supply.
Status RunOrNotAvailable(Workbench& wb, const Action& action) {
  // An empty std::function tests false, so a missing step shows the message and counts as success.
  if (action) return action();
  wb.host.Information(StepNotAvailable);
  return Status::Ok();
}

}  // namespace

MenuTable MainMenu(Workbench& wb, const MainMenuSteps& steps) {
  const Needs ready = {PageParametersSet, DataRead};
  // Seasonal filtering also needs a seasonal frequency, detrended data and whole years, checked in
  // this order.
  const Needs seasonal = {PageParametersSet, DataRead, SeasonalFrequency, Detrended, WholeYears};
  return MenuTable{
      "THE MAIN DIRECTORY",
      Spaced({
          {"1. Page Parameters", '1', {}, steps.pageParameters},
          {"2. Get the Data, Transform the Data", '2', {}, steps.getData},
          {"3. Detrend the Data", '3', ready, steps.detrend},
          Offered(wb, "4. Plot the Series", '4', ready, steps.plotSeries),
          Offered(wb, "5. Periodogram Analysis", '5', ready, steps.periodogram,
                  [&wb] { wb.FilterSpec.Seasonality = wb.DataBox.DataFrequency; }),
          Offered(wb, "6. Apply a Time Domain Seasonal Adjustment Filter", '6', seasonal,
                  steps.timeDomainFilters),
          Offered(wb, "7. Apply a Frequency Domain Seasonal Adjustment Filter", '7', seasonal,
                  steps.frequencyDomainFilter, [&wb] { CommitSeasonalAdjustmentChosen(wb); }),
          {"8. Save and Exit", '8', {}, steps.saveAndExit},
          Offered(wb, "9. Diagnose Residual Seasonality", '9', ready,
                  [&wb, open = steps.diagnostics]() -> Status {
                    if (Status s = CheckDiagnostics(wb); !s) return s;
                    return open ? open() : Status::Ok();
                  }),
      }),
      NumberedMenuHint};
}

MenuTable GetDataMenu(Workbench& wb, const GetDataSteps& steps) {
  return MenuTable{
      "GET THE DATA",
      Spaced({
          {"1. Read the Data", '1', {}, steps.readTheData},
          {"2. Plot the Data", '2', {}, [&wb] { return PlotTheData(wb); }},
          Offered(wb, "3. Transform the Data", '3', {DataReadFirst}, steps.transformData),
          Offered(wb, "4. Segment the Data", '4', {DataReadFirst}, steps.segmentData),
          Offered(wb, "5. Discard Some Data", '5', {DataReadFirst}, steps.discardData),
          Offered(wb, "6. Polynomial Regression", '6', {}, steps.polynomialRegression),
          {"7. Plot the Periodogram", '7', {}, [&wb] { return PlotThePeriodogram(wb); }},
      }),
      NumberedMenuHint};
}

namespace {

Status FrequencyDomainFilters(Workbench& wb, const DetrendSteps& steps) {
  // The checks run in order: trended data first, then trend-cycle residuals. Only polynomial
  // residuals that are already extrapolated lead to the lowpass page; every other case goes to
  // extrapolation.
  if (wb.DataAreTrended)
    return Status::Refuse("To proceed, you must first detend the data by a polynomial regression");
  if (wb.WeHaveATrendCycle)
    return Status::Refuse(
        "The current residuals are deviations from a trend-cycle function. To apply"
        " a frequency-domain filter, you must regenerate the polynomial residuals");
  if (wb.WeHavePolyResiduals && wb.DataExtrapolated) return RunOrNotAvailable(wb, steps.lowpass);
  return RunOrNotAvailable(wb, steps.extrapolation);
}

}  // namespace

MenuTable DetrendMenu(Workbench& wb, const DetrendSteps& steps) {
  // A separator leads the list before the spaced rows.
  std::vector<MenuEntry> rows = {Separator()};
  for (MenuEntry& row : Spaced({
           Offered(wb, "1. Polynomial Regression", '1', {}, steps.polynomialRegression),
           Offered(wb, "2. Time-Domain Filters", '2', {}, steps.timeDomainFilters),
           Offered(wb, "3. Variable Smoothing", '3', {}, steps.variableSmoothing),
           {"4. Frequency Domain Filters",
            '4',
            {},
            [&wb, steps] { return FrequencyDomainFilters(wb, steps); }},
       }))
    rows.push_back(std::move(row));
  return MenuTable{"TREND ESTIMATION AND DETRENDING", std::move(rows), NumberedMenuHint};
}

}  // namespace sa::steps

#include "steps/menus.h"

#include "steps/data.h"

MenuTable MainMenu(Workbench& wb, const MainMenuSteps& steps) {
  const Needs ready = {PageParametersSet, DataRead};
  const Needs seasonal = {PageParametersSet, DataRead, SeasonalFrequency, Detrended, WholeYears};
  return MenuTable{
      "THE MAIN DIRECTORY",
      Spaced({
          {"1. Page Parameters", '1', {}, steps.pageParameters},
          {"2. Get the Data, Transform the Data", '2', {}, steps.getData},
          {"3. Detrend the Data", '3', ready, steps.detrend},
          NotAvailable(wb, "4. Plot the Series", '4', ready),
          NotAvailable(wb, "5. Periodogram Analysis", '5', ready,
                       [&wb] { wb.FilterSpec.Seasonality = wb.DataBox.DataFrequency; }),
          NotAvailable(wb, "6. Apply a Time Domain Seasonal Adjustment Filter", '6', seasonal),
          {"7. Apply a Frequency Domain Seasonal Adjustment Filter", '7', seasonal,
           [&wb, open = steps.frequencyDomainFilter] {
             wb.DoSeasonalAdjustment = true;
             return open();
           }},
          {"8. Save and Exit", '8', {}, steps.saveAndExit},
      }),
      NumberedMenuHint};
}

MenuTable GetDataMenu(Workbench& wb, const GetDataSteps& steps) {
  return MenuTable{
      "GET THE DATA",
      Spaced({
          {"1. Read the Data", '1', {}, steps.readTheData},
          {"2. Plot the Data", '2', {}, [&wb] { return PlotTheData(wb); }},
          NotAvailable(wb, "3. Transform the Data", '3', {DataReadFirst}),
          NotAvailable(wb, "4. Segment the Data", '4', {DataReadFirst}),
          NotAvailable(wb, "5. Discard Some Data", '5', {DataReadFirst}),
          NotAvailable(wb, "6. Polynomial Regression", '6'),
          {"7. Plot the Periodogram", '7', {}, [&wb] { return PlotThePeriodogram(wb); }},
      }),
      NumberedMenuHint};
}

namespace {

Status FrequencyDomainFilters(Workbench& wb) {
  if (wb.DataAreTrended)
    return Status::Refuse("To proceed, you must first detend the data by a polynomial regression");
  if (wb.WeHaveATrendCycle)
    return Status::Refuse(
        "The current residuals are deviations from a trend-cycle function. To apply"
        " a frequency-domain filter, you must regenerate the polynomial residuals");
  // The lowpass page when the residuals are extrapolated, else the extrapolation page.
  wb.host.Information(StepNotAvailable);
  return Status::Ok();
}

}  // namespace

MenuTable DetrendMenu(Workbench& wb) {
  std::vector<MenuEntry> rows = {Separator()};
  for (MenuEntry& row : Spaced({
           NotAvailable(wb, "1. Polynomial Regression", '1'),
           NotAvailable(wb, "2. Time-Domain Filters", '2'),
           NotAvailable(wb, "3. Variable Smoothing", '3'),
           {"4. Frequency Domain Filters", '4', {}, [&wb] { return FrequencyDomainFilters(wb); }},
       }))
    rows.push_back(std::move(row));
  return MenuTable{"TREND ESTIMATION AND DETRENDING", std::move(rows), NumberedMenuHint};
}

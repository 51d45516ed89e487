// The menus of the analysis, as tables. Each program supplies the steps that open its own
// pages or dialogs; the rows, their needs and the steps not built yet are shared. A step a
// program does not supply (left empty) answers that it is not available.
#pragma once

#include "core/workbench.h"
#include "steps/menu.h"
#include "steps/namespace.h"

namespace sa::steps {

// The hint under the numbered menus.
inline const std::vector<std::string> NumberedMenuHint = {
    "Click on an item in the List Box. Thereafter, the List",
    "Box becomes active and numbers can be typed instead"};
// The hint under the lettered lists.
inline const std::vector<std::string> LetteredMenuHint = {
    "Click on an item in the List Box. Thereafter, the List",
    "Box becomes active and letters can be typed instead"};

struct MainMenuSteps {
  Action pageParameters, getData, detrend, saveAndExit;
  // Opens the chooser of the time-domain seasonal filters; without it the row is not
  // available.
  Action timeDomainFilters = {};
  Action plotSeries{}, periodogram{};
  Action frequencyDomainFilter{};  // item 7, once DoSeasonalAdjustment is set
  // Item 9: the diagnostics of residual seasonality, once the data are seasonally adjusted
  // (the row checks that before it opens anything).
  Action diagnostics{};
};
MenuTable MainMenu(Workbench& wb, const MainMenuSteps& steps);

// A step left empty is offered as not available in this version.
struct GetDataSteps {
  Action readTheData;
  Action transformData{}, segmentData{}, discardData{};
  Action polynomialRegression{};
};
MenuTable GetDataMenu(Workbench& wb, const GetDataSteps& steps);

// The steps of the detrending menu that open pages; an empty one is not available.
struct DetrendSteps {
  Action polynomialRegression, timeDomainFilters, variableSmoothing;
  // The frequency-domain row leads to the extrapolation of the polynomial residuals, or to
  // the lowpass filters once the residuals are extrapolated.
  Action extrapolation, lowpass;
};

// The detrending menu; the frequency-domain row refuses trended data and trend-cycle
// residuals. A row whose step a program does not supply says StepNotAvailable.
MenuTable DetrendMenu(Workbench& wb, const DetrendSteps& steps = {});

}  // namespace sa::steps

// The menus of the analysis, as tables. Each program supplies the steps that open its own
// pages or dialogs; the rows, their needs and the steps not built yet are shared. A step a
// program does not supply (left empty) answers that it is not available.
#pragma once

#include "core/workbench.h"
#include "steps/menu.h"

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
};
MenuTable MainMenu(Workbench& wb, const MainMenuSteps& steps);

struct GetDataSteps {
  Action readTheData;
  Action transformData{}, segmentData{}, discardData{};
};
MenuTable GetDataMenu(Workbench& wb, const GetDataSteps& steps);

// The detrending menu; the frequency-domain row refuses trended data and trend-cycle
// residuals.
MenuTable DetrendMenu(Workbench& wb);

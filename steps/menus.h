// The menus of the analysis, as tables. Each program supplies the steps that open its own
// pages or dialogs; the rows, their needs and the steps not built yet are shared.
#pragma once

#include "core/workbench.h"
#include "steps/menu.h"

// The hint under the numbered menus.
inline const std::vector<std::string> NumberedMenuHint = {
    "Click on an item in the List Box. Thereafter, the List",
    "Box becomes active and numbers can be typed instead"};

struct MainMenuSteps {
  Action pageParameters, getData, detrend, saveAndExit;
  Action frequencyDomainFilter;  // item 7, once DoSeasonalAdjustment is set
};
MenuTable MainMenu(Workbench& wb, const MainMenuSteps& steps);

struct GetDataSteps {
  Action readTheData;
};
MenuTable GetDataMenu(Workbench& wb, const GetDataSteps& steps);

// The detrending menu; the frequency-domain row refuses trended data and trend-cycle
// residuals.
MenuTable DetrendMenu(Workbench& wb);

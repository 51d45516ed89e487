/*
 * Builds the detrending menu. It makes an opener for each of the five detrending pages, with this
 * page as their parent, collects them in a DetrendSteps, and shows the table that DetrendMenu
 * builds from those openers and the workbench.
 */
#include "pages/detrend.h"

#include "pages/extrapolate.h"
#include "pages/lowfreqfilts.h"
#include "pages/polyregress.h"
#include "pages/varismoooth.h"
#include "pages/wienerfilts.h"
#include "steps/menus.h"
#include "pages/namespace.h"

namespace sa::pages {

TFdetrend::TFdetrend(Workbench& wb, Navigator& nav, QWidget* parent)
    : MenuPage(wb, nav, "DRTREND THE DATA", parent) {
  AddIntro({"The seasonal-adjustment procedures are applied to detrended",
            "data: the residual deviations from an interpolated trend.",
            "The time-domain filters and the variable smoothing filter are",
            "Wiener-Kolmogorov filters, applied directly to the trended data",
            "to create the trend. The frequency-domain filters are applied",
            "to the residuals of a polynomial regression, which may be",
            "extrapolated and/or tapered; the trend is then the filtered",
            "sequence added to the polynomial."});
  // Each field holds what Opens returns for one page type; the menu's rows are then made from
  // these together with the workbench.
  DetrendSteps steps;
  steps.polynomialRegression = Opens<TFpolyregress>(wb, nav, this);
  steps.timeDomainFilters = Opens<TFwienerfilts>(wb, nav, this);
  steps.variableSmoothing = Opens<TFvarismoooth>(wb, nav, this);
  steps.extrapolation = Opens<TFextrapolate>(wb, nav, this);
  steps.lowpass = Opens<TFlowfreqfilts>(wb, nav, this);
  ShowTable(DetrendMenu(wb, steps));
}

}  // namespace sa::pages

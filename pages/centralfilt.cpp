/*
 * Sets up the basic seasonal-filter page on the shared seasonal-filter base, giving it its titles,
 * its explanatory text and the hint shown for its parameter fields. On CONTINUE it checks those
 * parameters and runs the seasonal sequence with the basic kind of settings and the basic gain
 * function.
 */
#include "pages/centralfilt.h"

#include "core/legends.h"
#include "pages/namespace.h"

namespace sa::pages {

TFcentralfilt::TFcentralfilt(Workbench& wb, Navigator& nav, QWidget* parent)
    : SeasonalFilterPage(
          wb, nav, "The Basic Filter", "THE BASIC TIME-DOMAIN SEASONAL-ADJUSTMENT FILTER",
          {"The ordinary seasonal-adjustment filter has its poles and zeros",
           "at the seasonal frequencies: the fundamental frequency and its",
           "harmonics in the interval [0, pi].",
           "",
           "The zeros lie on the unit circle; the poles lie on the same",
           "radii, a small distance inside the circle.",
           "",
           "The zeros nullify the elements of the data at the seasonal",
           "frequencies, while the poles confine the effect of the zeros",
           "to the vicinities of these frequencies.",
           "",
           "The frequency response is governed by the pole parameter in",
           "[0.0, 1.0] and by the smoothing parameter in [0.0, 1.0]."},
          "Enter an real value in [0.0, 1.0]", parent) {
  // The basic filter has no field beyond those AddParameters lays out, so the layout it returns is
  // not used here.
  AddParameters();
}

void TFcentralfilt::BtnCONTINUEClick() {
  // The && stops at the first failing check, so ranges are checked only once every parameter has
  // been given; Proceed keeps the outcome.
  Proceed = CheckParametersGiven() && CheckParameterRanges();
  if (!Proceed) return;
  RunSeasonalSequence(Settings(SeasonalKind::Basic), SeasonalFilterGain);
}

}  // namespace sa::pages

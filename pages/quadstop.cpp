#include "pages/quadstop.h"

#include <QPushButton>

#include "pages/widgets.h"
#include "pages/namespace.h"

namespace sa::pages {

TFquadstop::TFquadstop(Workbench& wb, Navigator& nav, QWidget* parent)
    : BandPage(wb, nav, "Fquadstop", "STOP BANDS AND TRANSITION BANDS: QUARTERLY",
               "                  90              180", Quarterly, parent) {
  EdtUt90 = Cell(UpperTransition, 1);
  EdtUt180 = Cell(UpperTransition, 2);
  EdtUs90 = Cell(UpperStop, 1);
  EdtUs180 = Cell(UpperStop, 2);
  EdtLs90 = Cell(LowerStop, 1);
  EdtLs180 = Cell(LowerStop, 2);
  EdtLt90 = Cell(LowerTransition, 1);
  EdtLt180 = Cell(LowerTransition, 2);

  BtnRETURN = AddLeaveButton("&RETURN", &TFquadstop::BtnRETURNClick);
  BtnCONTINUE = AddButton("&CONTINUE", &TFquadstop::BtnCONTINUEClick);
}

void TFquadstop::FormActivate() {
  wb_.FilterSpec.Seasonality = Quarterly;
  LoadDefaultsOnOpening();
  // The upper side of the band at 180 degrees lies beyond the Nyquist frequency.
  EdtUt180->setEnabled(false);
  EdtUs180->setEnabled(false);
  EdtUt180->clear();
  EdtUs180->clear();
  // Without transitions their cells are shut, though they still show their widths.
  if (wb_.FilterSpec.Profile == NoTransition)
    for (NumberField* box : {EdtUt90, EdtLt90, EdtLt180}) box->setEnabled(false);
  for (Row row : {UpperTransition, UpperStop, LowerStop, LowerTransition}) ShowWidth(row, 1);
  for (Row row : {LowerStop, LowerTransition}) ShowWidth(row, 2);
}

QWidget* TFquadstop::FirstFocus() { return EdtUs90; }

}  // namespace sa::pages

/*
 * Builds the monthly band page as four rows of six boxes, one column per seasonal frequency from
 * 30 to 180 degrees. Each activation refreshes the widths and locks the upper boxes at 180
 * degrees. When the profile has no transition bands, it also empties and locks both transition
 * rows. PROCEED, or a click on bare page, runs the stop-band filter.
 */
#include "pages/stopbands.h"

#include <QMouseEvent>
#include <QPushButton>

#include "pages/widgets.h"
#include "steps/flow.h"
#include "steps/model.h"
#include "pages/namespace.h"

namespace sa::pages {

TFstopbands::TFstopbands(Workbench& wb, Navigator& nav, QWidget* parent)
    : BandPage(wb, nav, "STPOP BANDS AND TRANSITION BANDSS",
               "STOP BANDS AND TRANSITION BANDS: MONTHLY",
               "30          60          90         120        150        180", Monthly, parent) {
  // Table row r is cast to Row, so the rows follow Row's numbering; column J - 1 holds the box of
  // J times 30 degrees.
  NumberField** rows[4][6] = {{&EdtUt30, &EdtUt60, &EdtUt90, &EdtUt120, &EdtUt150, &EdtUt180},
                              {&EdtUs30, &EdtUs60, &EdtUs90, &EdtUs120, &EdtUs150, &EdtUs180},
                              {&EdtLs30, &EdtLs60, &EdtLs90, &EdtLs120, &EdtLs150, &EdtLs180},
                              {&EdtLt30, &EdtLt60, &EdtLt90, &EdtLt120, &EdtLt150, &EdtLt180}};
  for (int r = 0; r < 4; ++r)
    for (LongInt J = 1; J <= 6; ++J) *rows[r][J - 1] = Cell(static_cast<Row>(r), J);

  BtnRETURN = AddLeaveButton("&RETURN", &TFstopbands::BtnRETURNClick);
  BtnPROCEED = AddButton("&PROCEED", &TFstopbands::BtnPROCEEDClick);
}

void TFstopbands::FormActivate() {
  CommitMonthStopVisit(wb_);
  LoadDefaultsOnOpening();
  // The upper side of the band at 180 degrees lies beyond the Nyquist frequency.
  EdtUt180->setEnabled(false);
  EdtUs180->setEnabled(false);
  for (Row row : {UpperTransition, UpperStop, LowerStop, LowerTransition})
    for (LongInt J = 1; J <= 6; ++J) ShowWidth(row, J);
  if (wb_.FilterSpec.Profile == NoTransition)
    for (Row row : {UpperTransition, LowerTransition})
      for (LongInt J = 1; J <= 6; ++J) {
        Cell(row, J)->clear();
        Cell(row, J)->setEnabled(false);
      }
}

void TFstopbands::mousePressEvent(QMouseEvent* event) {
  BandPage::mousePressEvent(event);
  // Only a press on no child widget counts, so clicks on boxes and buttons keep their own meaning.
  if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr)
    RunStep([this] { BtnPROCEEDClick(); });
}

QWidget* TFstopbands::FirstFocus() { return EdtUs30; }

}  // namespace sa::pages

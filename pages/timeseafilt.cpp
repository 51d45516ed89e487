/*
 * Lets the user pick one of four time-domain seasonal filters and opens the page that sets it up.
 * Each radio button, once checked, writes its filter type into the workbench's FilterSpec.
 * CONTINUE reads that type back and opens the matching page, so the choice held from before still
 * counts when no button has been checked on this visit. RETURN closes the page.
 */
#include "pages/timeseafilt.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "pages/centralfilt.h"
#include "pages/doublefilt.h"
#include "pages/smoothfilt.h"
#include "pages/triplefilt.h"
#include "pages/namespace.h"

namespace sa::pages {

TFtimeseafilt::TFtimeseafilt(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Time-Domain Seasonal-Adjustment Filters", parent) {
  AddTitle("TIME-DOMAIN SEASONAL ADJUSTMENT FILTERS");
  AddText({"The ordinary filter places its poles and zeros at the fundamental",
           "seasonal frequency and at its harmonics. It can be compounded",
           "with a smoothing filter to estimate a trend-cycle function.",
           "",
           "The twopass offset filter places its poles and zeros on either",
           "side of the seasonal frequencies, at a distance, in degrees,",
           "that applies to all of them.",
           "",
           "The triple offset filter allows a different offset for each",
           "seasonal frequency, and it also incorporates the ordinary",
           "filter."});

  // None is selected at first: CONTINUE then opens the page of the type held already.
  auto* group = new QButtonGroup(this);
  // One line of the chooser: the member that receives the new button, its caption, the note in the
  // next column and the handler run when it is checked.
  struct Row {
    QRadioButton** button;
    const char* caption;
    const char* beside;
    void (TFtimeseafilt::*chosen)();
  };
  const Row rows[] = {
      {&RadioBtnOrdinary, "The Basic Filter", "Without Offsets",
       &TFtimeseafilt::RadioBtnOrdinaryClick},
      {&RadioBtnSmoothing, "The Filter with Smoothing", "For Trend-Cycle Estimation",
       &TFtimeseafilt::RadioBtnSmoothingClick},
      {&RadioBtnTwopass, "The Twopass Offset Filter", "With a Unique Offset",
       &TFtimeseafilt::RadioBtnTwopassClick},
      {&RadioBtnTriple, "The Triple Offset Filter", "With Diverse Offsets",
       &TFtimeseafilt::RadioBtnTripleClick}};
  // Column 0 is a fixed indent, buttons sit in column 1 and notes in column 2, and the stretch in
  // column 3 keeps both to the left.
  QGridLayout* grid = AddGrid();
  grid->setHorizontalSpacing(40);
  grid->setColumnMinimumWidth(0, 60);
  grid->setColumnStretch(3, 1);
  int r = 0;
  for (const Row& row : rows) {
    *row.button = new QRadioButton(row.caption, this);
    group->addButton(*row.button);
    grid->addWidget(*row.button, r, 1);
    grid->addWidget(new QLabel(row.beside, this), r, 2);
    // toggled also fires, with false, for the button being unchecked; only the one turned on sets
    // the type.
    On(*row.button, &QRadioButton::toggled, [this, chosen = row.chosen](bool on) {
      if (on) (this->*chosen)();
    });
    ++r;
  }
  BtnRETURN = AddLeaveButton("&RETURN", &TFtimeseafilt::BtnRETURNClick);
  BtnCONTINUE = AddButton("&CONTINUE", &TFtimeseafilt::BtnCONTINUEClick);
}

void TFtimeseafilt::RadioBtnOrdinaryClick() { wb_.FilterSpec.FilterType = SingleFilter; }
void TFtimeseafilt::RadioBtnSmoothingClick() { wb_.FilterSpec.FilterType = TaperedFilter; }
void TFtimeseafilt::RadioBtnTwopassClick() { wb_.FilterSpec.FilterType = DoubleFilter; }
void TFtimeseafilt::RadioBtnTripleClick() { wb_.FilterSpec.FilterType = TripleFilter; }

void TFtimeseafilt::BtnCONTINUEClick() {
  const FilterKind type = wb_.FilterSpec.FilterType;
  if (type == SingleFilter) {
    // Each filter page is a local object that lives only for the call to Open; the smoothing
    // choice maps to TaperedFilter and the twopass one to DoubleFilter.
    TFcentralfilt page(wb_, nav_, this);
    nav_.Open(page);
  } else if (type == TaperedFilter) {
    TFsmoothfilt page(wb_, nav_, this);
    nav_.Open(page);
  } else if (type == TripleFilter) {
    TFtriplefilt page(wb_, nav_, this);
    nav_.Open(page);
  } else if (type == DoubleFilter) {
    TFdoublefilt page(wb_, nav_, this);
    nav_.Open(page);
  }
}

}  // namespace sa::pages

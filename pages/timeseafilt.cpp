#include "pages/timeseafilt.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include "pages/centralfilt.h"
#include "pages/doublefilt.h"
#include "pages/smoothfilt.h"
#include "pages/triplefilt.h"

TFtimeseafilt::TFtimeseafilt(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Time-Domain Seasonal-Adjustment Filters", parent) {
  MakeTitle("TIME-DOMAIN SEASONAL ADJUSTMENT FILTERS");
  MakeText({"The ordinary filter places its poles and zeros at the fundamental",
            "seasonal frequency and at its harmonics. It can be compounded",
            "with a smoothing filter to estimate a trend-cycle function.",
            "",
            "The twopass offset filter places its poles and zeros on either",
            "side of the seasonal frequencies, at a distance, in degrees,",
            "that applies to all of them.",
            "",
            "The triple offset filter allows a different offset for each",
            "seasonal frequency, and it also incorporates the ordinary",
            "filter."},
           60, 70);

  // None is selected at first: CONTINUE then opens the page of the type held already.
  auto* group = new QButtonGroup(this);
  struct Row {
    QRadioButton** button;
    const char* caption;
    const char* beside;
  };
  const Row rows[] = {{&RadioBtnOrdinary, "The Basic Filter", "Without Offsets"},
                      {&RadioBtnSmoothing, "The Filter with Smoothing", "For Trend-Cycle Estimation"},
                      {&RadioBtnTwopass, "The Twopass Offset Filter", "With a Unique Offset"},
                      {&RadioBtnTriple, "The Triple Offset Filter", "With Diverse Offsets"}};
  int y = 350;
  for (const Row& row : rows) {
    *row.button = new QRadioButton(row.caption, this);
    (*row.button)->setGeometry(120, y, 340, 32);
    group->addButton(*row.button);
    MakeLabel(row.beside, 480, y, 340, 32);
    y += 50;
  }
  BtnRETURN = MakeButton("&RETURN", 40, 610);
  BtnCONTINUE = MakeButton("&CONTINUE", 760, 610);

  connect(RadioBtnOrdinary, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnOrdinaryClick();
  }));
  connect(RadioBtnSmoothing, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnSmoothingClick();
  }));
  connect(RadioBtnTwopass, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnTwopassClick();
  }));
  connect(RadioBtnTriple, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnTripleClick();
  }));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFtimeseafilt::BtnRETURNClick));
  connect(BtnCONTINUE, &QPushButton::clicked, this, Guarded(&TFtimeseafilt::BtnCONTINUEClick));
}

void TFtimeseafilt::RadioBtnOrdinaryClick() { wb_.FilterSpec.FilterType = SingleFilter; }
void TFtimeseafilt::RadioBtnSmoothingClick() { wb_.FilterSpec.FilterType = TaperedFilter; }
void TFtimeseafilt::RadioBtnTwopassClick() { wb_.FilterSpec.FilterType = DoubleFilter; }
void TFtimeseafilt::RadioBtnTripleClick() { wb_.FilterSpec.FilterType = TripleFilter; }

void TFtimeseafilt::BtnCONTINUEClick() {
  const LongInt type = wb_.FilterSpec.FilterType;
  if (type == SingleFilter) {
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

#include "pages/doublefilt.h"

#include "core/legends.h"
#include "pages/widgets.h"

TFdoublefilt::TFdoublefilt(Workbench& wb, Navigator& nav, QWidget* parent)
    : SeasonalFilterPage(wb, nav, "The Twopass Offset Filter", "THE TWOPASS OFFSET FILTER",
                         {"The twopass offset filter comprises two filters applied in",
                          "sequence. The poles and zeros of the first lie a small distance",
                          "below the seasonal frequencies; those of the second lie the",
                          "same distance above them.",
                          "",
                          "This widens the stop bands round the seasonal frequencies, at",
                          "the price of a minor leakage at the seasonal frequencies",
                          "themselves, which grows with the offset."},
                         "Enter an real value in [0.0, 1.0]", parent) {
  PlaceParameters(200, 380, false);
  MakeLabel("Degrees of Offset", 200, 480, BoxOffset - 10);
  // A key that cannot form a number is dropped without a word.
  EdtOffset = new NumberField(wb.host, NumberField::DigitsAndPoint, "", this);
  EdtOffset->setGeometry(200 + BoxOffset, 476, 100, 34);
  connect(EdtOffset, &QLineEdit::textChanged, this, Guarded(&TFdoublefilt::EdtOffsetChange));
}

void TFdoublefilt::EdtOffsetChange() { StoreReal(EdtOffset, wb_.FilterSpec.Zeta); }

void TFdoublefilt::BtnCONTINUEClick() {
  Proceed = false;
  if (!CheckParametersGiven()) return;
  if (!Specified(EdtOffset)) {
    Refuse("You have yet to specify the offset parameter");
    return;
  }
  if (!CheckParameterRanges()) return;
  if (Status s = CheckTwoPassOffset(wb_.FilterSpec.Zeta); !s) {
    Refuse(s.Refusal());
    return;
  }
  Proceed = true;
  RunSeasonalSequence(Settings(SeasonalKind::TwoPass), DoubleFilterGain);
}

/*
 * Builds the two-pass offset filter page on the seasonal-filter base, adding an offset field bound
 * to the workbench's Zeta and checked by CheckTwoPassOffset. Each change of the text commits the
 * field. CONTINUE runs the seasonal sequence with the two-pass settings and DoubleFilterGain only
 * after every check passes.
 */
#include "pages/doublefilt.h"

#include <QFormLayout>

#include "core/legends.h"
#include "pages/widgets.h"
#include "pages/namespace.h"

namespace sa::pages {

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
  // A key that cannot form a number is dropped without a word.
  EdtOffset = AddField(AddParameters(), "Degrees of Offset",
                       new NumberField(wb.host, NumberField::DigitsAndPoint, ""));
  // Commit checks the box's number with CheckTwoPassOffset and stores it in wb.FilterSpec.Zeta. An
  // empty box yields the WhenEmpty sentence as its refusal.
  EdtOffset->Bind(wb.FilterSpec.Zeta, CheckTwoPassOffset)
      .WhenEmpty("You have yet to specify the offset parameter");
  On(EdtOffset, &QLineEdit::textChanged, &TFdoublefilt::EdtOffsetChange);
}

// A refusal while typing is dropped; CONTINUE commits again and shows it.
void TFdoublefilt::EdtOffsetChange() { (void)EdtOffset->Commit(); }

void TFdoublefilt::BtnCONTINUEClick() {
  // Proceed stays false until all the checks below pass, so every early return leaves it false.
  Proceed = false;
  if (!CheckParametersGiven()) return;
  // Checks run in order: parameters given, offset given, ranges, then the offset value. For an
  // empty box, Commit supplies the WhenEmpty sentence to show.
  if (EdtOffset->Empty()) {
    Refuse(EdtOffset->Commit().Refusal());
    return;
  }
  if (!CheckParameterRanges()) return;
  if (Status s = EdtOffset->Commit(); !s) {
    Refuse(s.Refusal());
    return;
  }
  Proceed = true;
  RunSeasonalSequence(Settings(SeasonalKind::TwoPass), DoubleFilterGain);
}

}  // namespace sa::pages

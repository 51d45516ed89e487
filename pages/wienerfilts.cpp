/*
 * Builds and drives the page on which the user chooses a Butterworth or a Hodrick-Prescott lowpass
 * filter, types its parameters, and then plots the filter's gain or fits the trend. In the
 * constructor each number box is bound to a field of butterworth_ or hodrickPrescott_, together
 * with its check and its sentence for an empty box, so a Commit both checks the text and stores
 * it. The radio buttons set family_ through EnableFamily, which decides which boxes are enabled.
 * ListBoxClick then commits only the boxes of that family before running the chosen action with
 * the settings just stored. A click on the list before any family is chosen does nothing.
 */
#include "pages/wienerfilts.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

#include "pages/widgets.h"
#include "steps/lowpasstrend.h"
#include "pages/namespace.h"

namespace sa::pages {

TFwienerfilts::TFwienerfilts(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Wiener--Kolmogorov Filters", parent) {
  AddTitle("WIENER--KOLMOGOROV LOWPASS FILTERS");
  AddText({"The nominal cut-off point of the lowpass Butterworth filter marks",
           "the middle of the transition from the pass band to the stop band.",
           "The transition becomes more rapid as the order of the filter increases.",
           "The Hodrick-Prescott filter is a second-order filter with a gradual",
           "transition governed by the smoothing parameter. As the parameter",
           "increases, the transition becomes more rapid and the high frequencies",
           "are attenuated more strongly.",
           "Choose a filter family, then specify its parameters."});

  // The family group and the grid of boxes share one row, and the stretch added after them keeps
  // both at the left.
  QHBoxLayout* row = AddRow();
  QVBoxLayout* family = AddGroup("Filter Family", &GroupFamily, row);
  RadioBtnButter = new QRadioButton("Butterworth", GroupFamily);
  RadioBtnLeser = new QRadioButton("Hodrick--Prescott", GroupFamily);
  family->addWidget(RadioBtnButter);
  family->addWidget(RadioBtnLeser);
  row->addSpacing(24);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  row->addLayout(grid);
  row->addStretch(1);
  // Adds a captioned box on the given grid line and returns its label, which the page keeps so
  // that EnableFamily can enable or disable it together with its box; the buddy lets the label
  // hand the focus to the box.
  auto entry = [&](int line, const char* caption, const char* hint, NumberField* box) {
    auto* label = new QLabel(caption, this);
    label->setToolTip(hint);
    label->setBuddy(box);
    grid->addWidget(label, line, 0);
    grid->addWidget(box, line, 1);
    return label;
  };
  // The order box takes digits only, so a sign or a point is dropped as it is typed; the two
  // decimal boxes also accept a point.
  EditOrder = new NumberField(wb.host, NumberField::DigitsOnly, "Enter integer values only");
  EditCutOff = new NumberField(wb.host, NumberField::DigitsAndPoint, "Enter numeric values only");
  EditLambda = new NumberField(wb.host, NumberField::DigitsAndPoint, "Enter numeric values only");
  LblFilterOrder =
      entry(0, "Filter Order", "The filter order is an integer value fom 0 to 15.", EditOrder);
  LblCutOff = entry(1, "Cut-Off Frequency",
                    "The cut-off frequency must lie in the interval (0, 180).", EditCutOff);
  // Sits beside the cut-off box in a third column, and is enabled and disabled together with the
  // Butterworth boxes.
  LblDegrees = new QLabel("Degrees", this);
  grid->addWidget(LblDegrees, 1, 2);
  LblSmoothing = entry(2, "Smoothing Lambda",
                       "The conventional values for the smoothing parameter are\n"
                       "    100 for annual data,\n    1,600 for quarterly data,\n"
                       "    14,400 for monthly data.",
                       EditLambda);
  // A box refused says why, whatever its text: an empty box is not specified, any other
  // (a number too long to hold included) is out of range.
  EditOrder->Bind(butterworth_.Order, CheckButterworthOrder)
      .WhenEmpty("No filter order has been specified");
  EditCutOff->Bind(butterworth_.CutoffDegrees, CheckButterworthCutoff)
      .WhenEmpty("No cutoff frequency has been specified");
  // The check is given the workbench and settings that hold only the typed lambda; a refused
  // lambda leaves hodrickPrescott_.Lambda as it was.
  EditLambda
      ->Bind(hodrickPrescott_.Lambda,
             [this](Real lambda) { return steps::CheckHodrickPrescott(wb_, {lambda}); })
      .WhenEmpty("No smoothing parameter has been specified");

  // Rows 0 and 2 are blank spacers, and ListBoxClick acts only on rows 1 and 3, so these texts and
  // those indices must change together.
  ListBox = AddList({"", "1. Plot the Frequency Response Function", "", "2. Apply the Filter"});
  BtnRETURN = AddLeaveButton("&RETURN", &TFwienerfilts::BtnRETURNClick);

  On(RadioBtnButter, &QRadioButton::clicked, &TFwienerfilts::RadioBtnButterClick);
  On(RadioBtnLeser, &QRadioButton::clicked, &TFwienerfilts::RadioBtnLeserClick);
  On(ListBox, &MenuList::itemChosen, [this](int index) { ListBoxClick(index); });
  FocusOrder({RadioBtnButter, RadioBtnLeser, EditOrder, EditCutOff, EditLambda, ListBox,
              BtnRETURN});
}

// The boxes wait for a family. Once it is chosen they stay as the user left them, texts and
// all, through every figure: the same parameters serve the gain and then the trend.
void TFwienerfilts::FormActivate() {
  if (!FirstActivation()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{
           EditOrder, EditCutOff, EditLambda, LblFilterOrder, LblCutOff, LblDegrees, LblSmoothing})
    w->setEnabled(false);
}

QWidget* TFwienerfilts::FirstFocus() { return RadioBtnButter; }

// Another family empties the boxes; the family chosen already keeps them.
void TFwienerfilts::EnableFamily(bool butterworth) {
  const Family family = butterworth ? Butterworth : HodrickPrescott;
  if (family_ == family) return;
  family_ = family;
  // All three boxes are emptied, the newly disabled ones included, so switching back to a family
  // starts from blank boxes.
  for (NumberField* box : {EditOrder, EditCutOff, EditLambda}) box->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{EditOrder, EditCutOff, LblFilterOrder,
                                                    LblCutOff, LblDegrees})
    w->setEnabled(butterworth);
  EditLambda->setEnabled(!butterworth);
  LblSmoothing->setEnabled(!butterworth);
}

void TFwienerfilts::RadioBtnButterClick() {
  // Checking the button here keeps it in step with family_ even when the handler is called
  // directly rather than from a click.
  RadioBtnButter->setChecked(true);
  EnableFamily(true);
}

void TFwienerfilts::RadioBtnLeserClick() {
  RadioBtnLeser->setChecked(true);
  EnableFamily(false);
}

// A refused value stays in its box, for the user to mend; the refusal says what is wrong.
bool TFwienerfilts::Take(NumberField* box) { return Passes(box->Commit()); }

void TFwienerfilts::CheckButterworth() {
  // Both boxes are always committed, with no short cut, so each refusal is said; the cut-off is
  // taken first, so its refusal comes first.
  CutOffSpecified = Take(EditCutOff);
  OrderSpecified = Take(EditOrder);
}

void TFwienerfilts::CheckHodrickPrescott() { LambdaSpecified = Take(EditLambda); }

void TFwienerfilts::ListBoxClick(int index) {
  // Proceed is left false on every early return, so it shows only whether this click passed its
  // checks.
  Proceed = false;
  if (family_ != Butterworth && family_ != HodrickPrescott) return;  // no family chosen here
  const bool butterworth = family_ == Butterworth;
  // The boxes are committed on every row, the blank ones included: a click on row 0 or 2 stores
  // the values or says their refusals, and then does nothing more.
  if (butterworth)
    CheckButterworth();
  else
    CheckHodrickPrescott();
  Proceed = butterworth ? CutOffSpecified && OrderSpecified : LambdaSpecified;
  if (!Proceed) {
    // Said only when no check has said why.
    SayRefusal(butterworth ? "The Butterworth parameters are not fully specified"
                           : "The Hodrick-Prescott parameter lambda has not been specified");
    return;
  }
  // A refused plot is reported through Passes and nothing else follows; the trend is shown only
  // when it has been fitted.
  if (index == 1)
    (void)Passes(butterworth ? PlotButterworthGain(wb_, butterworth_)
                             : PlotHodrickPrescottGain(wb_, hodrickPrescott_));
  if (index == 3 && Passes(butterworth ? FitButterworthTrend(wb_, butterworth_)
                                       : FitHodrickPrescottTrend(wb_, hodrickPrescott_)))
    ShowLowpassTrend(wb_);
}

}  // namespace sa::pages

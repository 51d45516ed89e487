/*
 * Builds the settings page of the frequency-domain seasonal filter and keeps the workbench's
 * FilterSpec in step with its buttons and boxes. The profile buttons all lead to ProfileChosen,
 * which records the profile, marks the stop bands edited when it differs from the one before, and
 * enables the two parameter boxes only for a profile with transitions. FormActivate selects the
 * seasonality of the data and, when seasonal adjustment is on, the stored profile, with the
 * buttons' signals held back so that each handler runs once. PROCEED commits the boxes through
 * CheckFrequencyParameters and only then opens the monthly or quarterly band page.
 */
#include "pages/freqfiltsettings.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "pages/quadstop.h"
#include "pages/stopbands.h"
#include "pages/widgets.h"
#include "steps/freqfilter.h"
#include "steps/model.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

// Selects a button without its own signal: activation performs the selection itself, so
// that it happens once, whether or not the button was selected already.
void Select(QRadioButton* button) {
  // The blocker lasts only to the end of this function, so the toggled connection made in the
  // constructor stays silent for this one change; the caller runs the handler itself.
  const QSignalBlocker quiet(button);
  button->setChecked(true);
}

}  // namespace

TFfreqfiltspec::TFfreqfiltspec(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "FREQUENCY FILTER SPEC", parent) {
  AddTitle("FREQUENCY-DOMAIN SEASONAL ADJUSTMENT FILTER");
  AddText({"The filter imposes stop bands around the seasonal frequency and",
           "its harmonics. The stop bands may be bordered by transition bands.",
           "The widths of the bands are a matter of choice. First choose the",
           "profile of the transitions from the options below; thereafter",
           "the widths of the bands can be chosen."});

  // The profiles and the seasonality at the left, the profile's parameters at the right.
  QHBoxLayout* row = AddRow();
  auto* left = new QVBoxLayout;
  row->addLayout(left);
  QVBoxLayout* profiles = AddGroup("Transition Profiles", &GroupProfiles, left);
  BtnNoTrans = new QRadioButton("No Transitions", GroupProfiles);
  BtnSigmoid = new QRadioButton("Composite Sigmoid", GroupProfiles);
  BtnUpperCos = new QRadioButton("Upper-half Cosine", GroupProfiles);
  BtnLowerCos = new QRadioButton("Lower-half Cosine", GroupProfiles);
  for (QRadioButton* b : ProfileButtons()) profiles->addWidget(b);
  QVBoxLayout* seasons = AddGroup("Seasonal Frequency", &GroupSeasonality, left);
  BtnMonthly = new QRadioButton("Monthly", GroupSeasonality);
  BtnQuarterly = new QRadioButton("Quarterly", GroupSeasonality);
  seasons->addWidget(BtnMonthly);
  seasons->addWidget(BtnQuarterly);
  left->addStretch(1);
  row->addSpacing(40);

  auto* right = new QVBoxLayout;
  row->addLayout(right, 1);
  Label1 = AddBoldText({"Profile Parameters"}, right);
  StaticText2 = AddText({"The Truncation Parameter in ", "[0.25, 1.0] specifies a fraction ",
                         "of the half-cosine transition"},
                        right);
  StaticText3 = AddText({"The Power Parameter in [1, 6] ", "delays the onset of the transition"},
                        right);
  QFormLayout* form = AddForm(right);
  right->addStretch(1);
  FilterRecord& filter = wb.FilterSpec;
  EditTrunc = AddField(form, "Truncation Parameter",
                       new NumberField(wb.host, NumberField::DigitsAndPoint,
                                       "Enter an real value in [0.25, 1.0]"));
  // Bind ties the box to FilterSpec.TruncParam under the truncation rule, and WhenEmpty gives the
  // refusal that Commit says when the box is empty.
  EditTrunc->Bind(filter.TruncParam, CheckStopBandTruncation)
      .WhenEmpty("The truncation parameter has not been specified");
  LblTrunc = LabelOf(form, EditTrunc);
  EditPower = AddField(
      form, "Power Parameter",
      new NumberField(wb.host, NumberField::DigitsOnly, "Enter an integer value in [0, 6]"));
  EditPower->Bind(filter.NPower, [](LongInt power) { return CheckStopBandPower(power); })
      .WhenEmpty("The power parameter has not been specified");
  LblPower = LabelOf(form, EditPower);
  // The defaults shown when the page is built are a truncation of 0.5 and a power of 3;
  // ProfileChosen empties both when No Transitions is chosen.
  EditTrunc->setText("0.5");
  EditPower->setText("3");

  BtnCLOSE = AddLeaveButton("&CLOSE", &TFfreqfiltspec::BtnCLOSEClick);
  BtnPROCEED = AddButton("&PROCEED", &TFfreqfiltspec::BtnPROCEEDClick);

  // Each handler runs only when its button becomes checked, because toggled is also emitted with
  // false by the button losing its check; without the test one click would run two handlers.
  const auto onSelect = [this](QRadioButton* button, void (TFfreqfiltspec::*handler)()) {
    On(button, &QRadioButton::toggled, [this, handler](bool on) {
      if (on) (this->*handler)();
    });
  };
  onSelect(BtnNoTrans, &TFfreqfiltspec::BtnNoTransChange);
  onSelect(BtnSigmoid, &TFfreqfiltspec::BtnSigmoidChange);
  onSelect(BtnUpperCos, &TFfreqfiltspec::BtnUpperCosChange);
  onSelect(BtnLowerCos, &TFfreqfiltspec::BtnLowerCosChange);
  onSelect(BtnMonthly, &TFfreqfiltspec::BtnMonthlyChange);
  onSelect(BtnQuarterly, &TFfreqfiltspec::BtnQuarterlyChange);
  FocusOrder({BtnNoTrans, BtnSigmoid, BtnUpperCos, BtnLowerCos, BtnMonthly, BtnQuarterly,
              EditTrunc, EditPower});
}

void TFfreqfiltspec::FormActivate() {
  Proceed = true;
  // Only quarterly and monthly data select a button; for any other frequency the seasonality stays
  // as FilterSpec holds it.
  if (wb_.DataBox.DataFrequency == Quarterly) {
    Select(BtnQuarterly);
    BtnQuarterlyChange();
  } else if (wb_.DataBox.DataFrequency == Monthly) {
    Select(BtnMonthly);
    BtnMonthlyChange();
  }
  // A stored profile outside the four that have buttons gives a null button, and then no profile
  // is selected.
  if (wb_.DoSeasonalAdjustment)
    if (QRadioButton* button = ProfileButton(wb_.FilterSpec.Profile)) {
      Select(button);
      ProfileChosen(wb_.FilterSpec.Profile);
    }
}

QWidget* TFfreqfiltspec::FirstFocus() {
  // Focus goes to the checked profile, and to the first profile button when none is checked.
  for (QRadioButton* b : ProfileButtons())
    if (b->isChecked()) return b;
  return BtnNoTrans;
}

QRadioButton* TFfreqfiltspec::ProfileButton(TransitionProfile profile) const {
  // The profiles are numbered in the order of their buttons.
  static_assert(Code(Sigmoid) == Code(NoTransition) + 1 &&
                Code(UpperHalfCosine) == Code(NoTransition) + 2 &&
                Code(LowerHalfCosine) == Code(NoTransition) + 3);
  // A value outside the range would index past the four buttons, so it gives null first. Example:
  // LowerHalfCosine is NoTransition + 3, so it gives index 3, the last button.
  if (profile < NoTransition || profile > LowerHalfCosine) return nullptr;
  return ProfileButtons()[Code(profile) - Code(NoTransition)];
}

void TFfreqfiltspec::ProfileChosen(TransitionProfile profile) {
  FilterRecord& filter = wb_.FilterSpec;
  filter.Profile = profile;
  // A new profile brings its own default widths when the band page next opens.
  if (filter.Profile != filter.OldProfile) CommitStopBandsEdited(wb_, true);
  // OldProfile now matches, so a later call with the same profile, as from FormActivate, leaves
  // the stop bands as they are.
  filter.OldProfile = filter.Profile;
  // Only No Transitions has no parameters: its boxes are emptied and disabled, and
  // CheckFrequencyParameters then does not commit them.
  const bool parameters = profile != NoTransition;
  if (!parameters) {
    EditTrunc->clear();
    EditPower->clear();
  }
  EditTrunc->setEnabled(parameters);
  EditPower->setEnabled(parameters);
}

bool TFfreqfiltspec::CheckFrequencyParameters() {
  const FilterRecord& filter = wb_.FilterSpec;
  Proceed = true;
  // Every rule is checked and the first broken one says so; a box that is refused keeps its
  // text and the value stored before.
  const auto check = [this](const Status& s) {
    if (!s.ok()) {
      SayRefusal(s.Refusal());
      Proceed = false;
    }
  };
  // The order of the tests is profile, power, truncation, seasonality; the profile and seasonality
  // are read from FilterSpec, and each failure clears Proceed.
  check(CheckStopBandProfile(filter.Profile));
  if (filter.Profile != NoTransition) {
    check(EditPower->Commit());
    check(EditTrunc->Commit());
  }
  check(CheckStopBandSeasonality(filter.Seasonality));
  return Proceed;
}

void TFfreqfiltspec::BtnPROCEEDClick() {
  if (!CheckFrequencyParameters()) return;
  // The band page matches the seasonality; with neither monthly nor quarterly set, no page opens.
  if (wb_.FilterSpec.Seasonality == Monthly) {
    TFstopbands page(wb_, nav_, this);
    nav_.Open(page);
  } else if (wb_.FilterSpec.Seasonality == Quarterly) {
    TFquadstop page(wb_, nav_, this);
    nav_.Open(page);
  }
}

}  // namespace sa::pages

#include "pages/freqfiltsettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>
#include <string>

#include "core/text.h"
#include "pages/quadstop.h"
#include "pages/stopbands.h"
#include "pages/widgets.h"
#include "steps/freqfilter.h"
#include "steps/model.h"

namespace {

// A box holds a number when its text converts at all; a lone point, or nothing, does not.
bool HoldsANumber(const NumberField* box) {
  return ParseReal(box->text().trimmed().toStdString()).has_value();
}

// Selects a button without its own signal: activation performs the selection itself, so
// that it happens once, whether or not the button was selected already.
void Select(QRadioButton* button) {
  const QSignalBlocker quiet(button);
  button->setChecked(true);
}

}  // namespace

TFfreqfiltspec::TFfreqfiltspec(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "FREQUENCY FILTER SPEC", parent) {
  MakeTitle("FREQUENCY-DOMAIN SEASONAL ADJUSTMENT FILTER");
  MakeText({"The filter imposes stop bands around the seasonal frequency and",
            "its harmonics. The stop bands may be bordered by transition bands.",
            "The widths of the bands are a matter of choice. First choose the",
            "profile of the transitions from the options below; thereafter",
            "the widths of the bands can be chosen."},
           60, 70);

  GroupProfiles = new QGroupBox("Transition Profiles", this);
  GroupProfiles->setGeometry(40, 210, 300, 200);
  BtnNoTrans = new QRadioButton("No Transitions", GroupProfiles);
  BtnSigmoid = new QRadioButton("Composite Sigmoid", GroupProfiles);
  BtnUpperCos = new QRadioButton("Upper-half Cosine", GroupProfiles);
  BtnLowerCos = new QRadioButton("Lower-half Cosine", GroupProfiles);
  int y = 36;
  for (QRadioButton* b : {BtnNoTrans, BtnSigmoid, BtnUpperCos, BtnLowerCos}) {
    b->setGeometry(16, y, 270, 32);
    y += 40;
  }

  Label1 = MakeLabel("Profile Parameters", 400, 210);
  Label1->setFont(TitleFont());
  Label1->adjustSize();
  StaticText2 = MakeText({"The Truncation Parameter in ", "[0.25, 1.0] specifies a fraction ",
                          "of the half-cosine transition"},
                         400, 250);
  StaticText3 =
      MakeText({"The Power Parameter in [1, 6] ", "delays the onset of the transition"}, 400, 330);
  LblTrunc = MakeLabel("Truncation Parameter", 400, 395, 250);
  EditTrunc = new NumberField(wb.host, NumberField::DigitsAndPoint,
                              "Enter an real value in [0.25, 1.0]", this);
  EditTrunc->setGeometry(660, 391, 100, 34);
  EditTrunc->setText("0.5");
  LblPower = MakeLabel("Power Parameter", 400, 440, 250);
  EditPower =
      new NumberField(wb.host, NumberField::DigitsOnly, "Enter an integer value in [0, 6]", this);
  EditPower->setGeometry(660, 436, 100, 34);
  EditPower->setText("3");

  GroupSeasonality = new QGroupBox("Seasonal Frequency", this);
  GroupSeasonality->setGeometry(40, 430, 300, 120);
  BtnMonthly = new QRadioButton("Monthly", GroupSeasonality);
  BtnMonthly->setGeometry(16, 36, 270, 32);
  BtnQuarterly = new QRadioButton("Quarterly", GroupSeasonality);
  BtnQuarterly->setGeometry(16, 76, 270, 32);

  BtnCLOSE = MakeButton("&CLOSE", 40, 610);
  BtnPROCEED = MakeButton("&PROCEED", 760, 610);

  const auto onSelect = [this](QRadioButton* button, void (TFfreqfiltspec::*handler)()) {
    connect(button, &QRadioButton::toggled, this, Guarded([this, handler](bool on) {
              if (on) (this->*handler)();
            }));
  };
  onSelect(BtnNoTrans, &TFfreqfiltspec::BtnNoTransChange);
  onSelect(BtnSigmoid, &TFfreqfiltspec::BtnSigmoidChange);
  onSelect(BtnUpperCos, &TFfreqfiltspec::BtnUpperCosChange);
  onSelect(BtnLowerCos, &TFfreqfiltspec::BtnLowerCosChange);
  onSelect(BtnMonthly, &TFfreqfiltspec::BtnMonthlyChange);
  onSelect(BtnQuarterly, &TFfreqfiltspec::BtnQuarterlyChange);
  connect(BtnCLOSE, &QPushButton::clicked, this, Guarded(&TFfreqfiltspec::BtnCLOSEClick));
  connect(BtnPROCEED, &QPushButton::clicked, this, Guarded(&TFfreqfiltspec::BtnPROCEEDClick));
}

void TFfreqfiltspec::FormActivate() {
  Proceed = true;
  if (wb_.DataBox.DataFrequency == Quarterly) {
    Select(BtnQuarterly);
    BtnQuarterlyChange();
  } else if (wb_.DataBox.DataFrequency == Monthly) {
    Select(BtnMonthly);
    BtnMonthlyChange();
  }
  if (wb_.DoSeasonalAdjustment)
    if (QRadioButton* button = ProfileButton(wb_.FilterSpec.Profile)) {
      Select(button);
      ProfileChosen(wb_.FilterSpec.Profile);
    }
}

QWidget* TFfreqfiltspec::FirstFocus() {
  for (QRadioButton* b : {BtnNoTrans, BtnSigmoid, BtnUpperCos, BtnLowerCos})
    if (b->isChecked()) return b;
  return BtnNoTrans;
}

QRadioButton* TFfreqfiltspec::ProfileButton(LongInt profile) const {
  switch (profile) {
    case NoTransition:
      return BtnNoTrans;
    case Sigmoid:
      return BtnSigmoid;
    case UpperHalfCosine:
      return BtnUpperCos;
    case LowerHalfCosine:
      return BtnLowerCos;
    default:
      return nullptr;
  }
}

void TFfreqfiltspec::ProfileChosen(LongInt profile) {
  FilterRecord& filter = wb_.FilterSpec;
  filter.Profile = profile;
  // A new profile brings its own default widths when the band page next opens.
  if (filter.Profile != filter.OldProfile) CommitStopBandsEdited(wb_, true);
  filter.OldProfile = filter.Profile;
  const bool parameters = profile != NoTransition;
  if (!parameters) {
    EditTrunc->clear();
    EditPower->clear();
  }
  EditTrunc->setEnabled(parameters);
  EditPower->setEnabled(parameters);
}

bool TFfreqfiltspec::CheckFrequencyParameters() {
  FilterRecord& filter = wb_.FilterSpec;
  Proceed = true;
  // Every rule is checked and each broken one says so; the rules are the filter's own.
  const auto check = [this](const Status& s) {
    if (!s.ok()) {
      wb_.host.Message(s.Refusal());
      Proceed = false;
    }
    return s.ok();
  };
  const auto fail = [&check](const char* message) { check(Status::Refuse(message)); };
  // A box whose text is no number counts as empty; a number out of range, however long,
  // is refused and the stored value kept.
  const auto boxValue = [](const NumberField* box) {
    Real value = 0;
    if (!box->Take(value, -HUGE_VAL, HUGE_VAL, "").ok()) value = HUGE_VAL;
    return value;
  };
  check(CheckStopBandProfile(filter.Profile));
  if (filter.Profile != NoTransition) {
    if (!HoldsANumber(EditPower)) {
      fail("The power parameter has not been specified");
    } else if (const Real power = boxValue(EditPower); check(CheckStopBandPower(power))) {
      filter.NPower = static_cast<LongInt>(power);
    }
    if (!HoldsANumber(EditTrunc)) {
      fail("The truncation parameter has not been specified");
    } else if (const Real truncation = boxValue(EditTrunc);
               check(CheckStopBandTruncation(truncation))) {
      filter.TruncParam = truncation;
    }
  }
  check(CheckStopBandSeasonality(filter.Seasonality));
  return Proceed;
}

void TFfreqfiltspec::BtnPROCEEDClick() {
  if (!CheckFrequencyParameters()) return;
  if (wb_.FilterSpec.Seasonality == Monthly) {
    TFstopbands page(wb_, nav_, this);
    nav_.Open(page);
  } else if (wb_.FilterSpec.Seasonality == Quarterly) {
    TFquadstop page(wb_, nav_, this);
    nav_.Open(page);
  }
}

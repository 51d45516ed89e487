#include "pages/lowfreqfilts.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <limits>
#include <optional>

#include "core/legends.h"
#include "core/text.h"
#include "freqdomain/lowpass.h"
#include "steps/freqfilter.h"
#include "pages/widgets.h"

namespace {

constexpr const char* FrequencyKeys = "Enter a real value in (0, 180)";

// The number in a box; nothing for an empty box or a text such as a lone point, which
// count as not specified.
std::optional<Real> BoxValue(const NumberField* box) {
  return ParseReal(box->text().trimmed().toStdString());
}

}  // namespace

TFlowfreqfilts::TFlowfreqfilts(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Lowpass Frequency-Domaim Filters", parent) {
  MakeTitle("LOWPASS FREQUENCY-DOMAIN FILTERS");
  MakeText({"The filters are applied to the circularised data, which is equivalent",
            "to applying them to the periodic extension of the data. The data may",
            "be extended at both ends by segments that tend to zero, or by an",
            "artificial segment that leads from the end of the data to the start.",
            "The extensions are discarded after the filtering.",
            "The ideal filter makes an instantaneous transition from the pass band",
            "to the stop band. The sigmoid filter makes a gradual transition within",
            "a band bounded by a lower and an upper limit, to be specified in",
            "degrees. The mid point of the transition is revealed by clicking on",
            "the corresponding label. Choose an item in the list to see the",
            "frequency response of the filter or to apply it."},
           40, 60);

  GroupFilters = new QGroupBox("Frequency Filters", this);
  GroupFilters->setGeometry(40, 330, 300, 110);
  RadioBtnIdealS = new QRadioButton("Ideal filter", GroupFilters);
  RadioBtnIdealS->setGeometry(16, 36, 260, 30);
  RadioBtnSigmoid = new QRadioButton("Sigmoid filter", GroupFilters);
  RadioBtnSigmoid->setGeometry(16, 70, 260, 30);

  const auto box = [&](const std::string& refusal, NumberField::Rule rule, int y) {
    auto* field = new NumberField(wb.host, std::move(rule), refusal, this);
    field->setGeometry(560, y, 110, 34);
    return field;
  };
  LblLowBound = MakeLabel("Lower bound", 380, 334, 170);
  EdtLowerBnd = box(FrequencyKeys, NumberField::DigitsAndPoint, 330);
  LblCutOff = MakeLabel("Mid point", 380, 374, 170);
  LblCutOff->setCursor(Qt::PointingHandCursor);
  LblCutOff->installEventFilter(this);
  EdtCutOff = box(FrequencyKeys, NumberField::DigitsAndPoint, 370);
  LblUpBound = MakeLabel("Upper bound", 380, 414, 170);
  EdtUpperBnd = box(FrequencyKeys, NumberField::DigitsAndPoint, 410);
  Label1 = MakeLabel("Power Parameter", 380, 454, 170);
  EdtPower = box("Enter an integer value in [1, 6]", NumberField::DigitsOnly, 450);

  ListBox = new MenuList(this);
  ListBox->setGeometry(40, 470, 300, 110);
  ListBox->addItems({"", "1. Frequency Response", "", "2. Apply the filter"});

  BtnRETURN = MakeButton("&RETURN", 40, 610);

  connect(RadioBtnIdealS, &QRadioButton::clicked, this,
          Guarded(&TFlowfreqfilts::RadioBtnIdealSClick));
  connect(RadioBtnSigmoid, &QRadioButton::clicked, this,
          Guarded(&TFlowfreqfilts::RadioBtnSigmoidClick));
  connect(EdtLowerBnd, &QLineEdit::textEdited, this, Guarded(&TFlowfreqfilts::EdtBoundEdited));
  connect(EdtUpperBnd, &QLineEdit::textEdited, this, Guarded(&TFlowfreqfilts::EdtBoundEdited));
  connect(EdtCutOff, &QLineEdit::textChanged, this, Guarded(&TFlowfreqfilts::EdtCutOffChange));
  connect(EdtLowerBnd, &QLineEdit::textChanged, this, Guarded(&TFlowfreqfilts::EdtLowerBndChange));
  connect(EdtUpperBnd, &QLineEdit::textChanged, this, Guarded(&TFlowfreqfilts::EdtUpperBndChange));
  connect(EdtPower, &QLineEdit::textChanged, this, Guarded(&TFlowfreqfilts::EdtPowerChange));
  connect(ListBox, &MenuList::itemChosen, this, Guarded([this](int row) { ListBoxClick(row); }));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFlowfreqfilts::BtnRETURNClick));
}

void TFlowfreqfilts::FormActivate() {
  for (NumberField* field : {EdtLowerBnd, EdtCutOff, EdtUpperBnd, EdtPower}) {
    field->setEnabled(false);
    field->clear();
  }
  if (Status s = LowpassPeriodogram(wb_); !s) wb_.host.Message(s.Refusal());
}

bool TFlowfreqfilts::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LblCutOff && event->type() == QEvent::MouseButtonRelease) {
    GuardStep(wb_.host, [this] { LblCutOffClick(); });
    return true;
  }
  return Page::eventFilter(watched, event);
}

void TFlowfreqfilts::RadioBtnIdealSClick() {
  wb_.FilterSpec.FilterFamily = IdealLowpass;
  EdtCutOff->setEnabled(true);
  for (NumberField* field : {EdtLowerBnd, EdtUpperBnd, EdtPower}) {
    field->setEnabled(false);
    field->clear();
  }
  LblCutOff->setText("Cut off");
}

void TFlowfreqfilts::RadioBtnSigmoidClick() {
  wb_.FilterSpec.FilterFamily = LowSigmoid;
  for (NumberField* field : {EdtLowerBnd, EdtUpperBnd, EdtPower}) field->setEnabled(true);
  EdtCutOff->setEnabled(false);
  EdtCutOff->clear();
  LblCutOff->setText("Mid point");
  EdtPower->setText("3");
  wb_.FilterSpec.NPower = 3;
}

// A mid point shown in its box no longer holds once a bound is edited.
void TFlowfreqfilts::EdtBoundEdited() {
  EdtCutOff->clear();
  EdtCutOff->setEnabled(false);
}

// Texts that are no number (a lone point on the way to ".5") store nothing.
void TFlowfreqfilts::EdtCutOffChange() {
  if (const auto value = BoxValue(EdtCutOff)) wb_.FilterSpec.Cutoff = *value;
}

void TFlowfreqfilts::EdtLowerBndChange() {
  if (const auto value = BoxValue(EdtLowerBnd)) wb_.FilterSpec.MB = *value;
}

void TFlowfreqfilts::EdtUpperBndChange() {
  if (const auto value = BoxValue(EdtUpperBnd)) wb_.FilterSpec.MC = *value;
}

void TFlowfreqfilts::EdtPowerChange() {
  LongInt power = 0;
  if (!EdtPower->text().isEmpty() && EdtPower->Take(power, 0, 1000000, ""))
    wb_.FilterSpec.NPower = power;
}

void TFlowfreqfilts::LblCutOffClick() {
  if (!SigmoidCheck()) return;
  EdtCutOff->setEnabled(true);
  EdtCutOff->setText(QString::fromStdString(
      CutoffToString((settings_.UpperBound + settings_.LowerBound) * 0.5)));
}

bool TFlowfreqfilts::IdealCheck() {
  const auto cutoff = BoxValue(EdtCutOff);
  if (!cutoff) {
    wb_.host.Message("You have yet to specify the cut-off frequency");
    return false;
  }
  settings_.Family = LowpassFamily::Ideal;
  settings_.Cutoff = *cutoff;
  return ::Proceed(wb_.host, CheckLowpassCutoff(*cutoff));
}

bool TFlowfreqfilts::SigmoidCheck() {
  const auto lower = BoxValue(EdtLowerBnd);
  const auto upper = BoxValue(EdtUpperBnd);
  if (!lower) {
    wb_.host.Message("You have yet to specify the lower bound of the transition band");
    return false;
  }
  if (!upper) {
    wb_.host.Message("You have yet to specify the upper bound of the transition band");
    return false;
  }
  settings_.Family = LowpassFamily::Sigmoid;
  settings_.LowerBound = *lower;
  settings_.UpperBound = *upper;
  return ::Proceed(wb_.host, CheckLowpassBounds(*lower, *upper));
}

bool TFlowfreqfilts::PowerCheck() {
  if (EdtPower->text().trimmed().isEmpty()) {
    wb_.host.Message("The power parameter has not been specified");
    return false;
  }
  LongInt power = 0;
  if (!EdtPower->Take(power, 0, std::numeric_limits<LongInt>::max(), "").ok()) power = 0;
  settings_.Power = power;
  return ::Proceed(wb_.host, CheckStopBandPower(power));
}

void TFlowfreqfilts::ListBoxClick(int row) {
  const LongInt family = wb_.FilterSpec.FilterFamily;
  goAhead_ = (family == IdealLowpass && IdealCheck()) ||
             (family == LowSigmoid && SigmoidCheck() && PowerCheck());
  if (!goAhead_) return;
  if (row == 1)
    (void)::Proceed(wb_.host, ShowLowpassResponse(wb_, settings_));
  else if (row == 3)
    (void)::Proceed(wb_.host, ApplyLowpassFilter(wb_, settings_));
}

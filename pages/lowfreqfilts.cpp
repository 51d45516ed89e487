/*
 * Builds the lowpass filter page, whose boxes bind to a LowpassSettings held by the page rather
 * than to the workbench. The radio buttons set the family in FilterSpec and enable only the boxes
 * that family uses: the cut-off for the ideal filter, the two bounds and the power for the sigmoid
 * one. A click on the mid-point label fills the cut-off box with the average of the bounds once
 * they pass. Choosing a list row commits and checks the boxes of the current family, then shows
 * the frequency response or applies the filter with those settings.
 */
#include "pages/lowfreqfilts.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>
#include <limits>
#include <utility>

#include "core/legends.h"
#include "pages/widgets.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

constexpr const char* FrequencyKeys = "Enter a real value in (0, 180)";

// A bound on its own: the rule of the pair with the other bound out of the way.
Status LowerBoundRule(Real lower) { return CheckLowpassBounds(lower, 180); }
Status UpperBoundRule(Real upper) {
  // numeric_limits<Real>::min() is the smallest positive value, not the most negative one, so the
  // upper bound is judged against a lower bound just above zero.
  return CheckLowpassBounds(std::numeric_limits<Real>::min(), upper);
}

// Disables and empties the boxes given.
void Shut(std::initializer_list<NumberField*> boxes) {
  for (NumberField* box : boxes) {
    box->setEnabled(false);
    box->clear();
  }
}

}  // namespace

TFlowfreqfilts::TFlowfreqfilts(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Lowpass Frequency-Domaim Filters", parent) {
  AddTitle("LOWPASS FREQUENCY-DOMAIN FILTERS");
  AddText({"The filters are applied to the circularised data, which is equivalent",
           "to applying them to the periodic extension of the data. The data may",
           "be extended at both ends by segments that tend to zero, or by an",
           "artificial segment that leads from the end of the data to the start.",
           "The extensions are discarded after the filtering.",
           "The ideal filter makes an instantaneous transition from the pass band",
           "to the stop band. The sigmoid filter makes a gradual transition within",
           "a band bounded by a lower and an upper limit, to be specified in",
           "degrees. The mid point of the transition is revealed by clicking on",
           "the corresponding label. Choose an item in the list to see the",
           "frequency response of the filter or to apply it."});

  // The filters and the list at the left, the boxes at the right.
  QHBoxLayout* row = AddRow();
  auto* left = new QVBoxLayout;
  row->addLayout(left);
  QVBoxLayout* filters = AddGroup("Frequency Filters", &GroupFilters, left);
  RadioBtnIdealS = new QRadioButton("Ideal filter", GroupFilters);
  RadioBtnSigmoid = new QRadioButton("Sigmoid filter", GroupFilters);
  filters->addWidget(RadioBtnIdealS);
  filters->addWidget(RadioBtnSigmoid);
  // Rows 0 and 2 are blank spacers; ListBoxClick acts only on rows 1 and 3.
  ListBox = AddList({"", "1. Frequency Response", "", "2. Apply the filter"}, left);
  row->addSpacing(40);
  QFormLayout* form = AddForm(row, 1);

  const auto box = [&](const QString& label, const char* refusal, NumberField::Rule rule,
                       QLabel*& name) {
    NumberField* field = AddField(form, label, new NumberField(wb.host, std::move(rule), refusal));
    name = LabelOf(form, field);
    return field;
  };
  EdtLowerBnd = box("Lower bound", FrequencyKeys, NumberField::DigitsAndPoint, LblLowBound);
  EdtLowerBnd->Bind(settings_.LowerBound, LowerBoundRule)
      .WhenEmpty("You have yet to specify the lower bound of the transition band");
  EdtCutOff = box("Mid point", FrequencyKeys, NumberField::DigitsAndPoint, LblCutOff);
  EdtCutOff->Bind(settings_.Cutoff, CheckLowpassCutoff)
      .WhenEmpty("You have yet to specify the cut-off frequency");
  // The label works as a button: the page watches its events, and eventFilter turns a mouse
  // release on it into LblCutOffClick.
  LblCutOff->setCursor(Qt::PointingHandCursor);
  LblCutOff->installEventFilter(this);
  EdtUpperBnd = box("Upper bound", FrequencyKeys, NumberField::DigitsAndPoint, LblUpBound);
  EdtUpperBnd->Bind(settings_.UpperBound, UpperBoundRule)
      .WhenEmpty("You have yet to specify the upper bound of the transition band");
  EdtPower =
      box("Power Parameter", "Enter an integer value in [1, 6]", NumberField::DigitsOnly, Label1);
  EdtPower->Bind(settings_.Power, [](LongInt power) { return CheckStopBandPower(power); })
      .WhenEmpty("The power parameter has not been specified");

  BtnRETURN = AddLeaveButton("&RETURN", &TFlowfreqfilts::BtnRETURNClick);

  On(RadioBtnIdealS, &QRadioButton::clicked, &TFlowfreqfilts::RadioBtnIdealSClick);
  On(RadioBtnSigmoid, &QRadioButton::clicked, &TFlowfreqfilts::RadioBtnSigmoidClick);
  On(EdtLowerBnd, &QLineEdit::textEdited, &TFlowfreqfilts::EdtBoundEdited);
  On(EdtUpperBnd, &QLineEdit::textEdited, &TFlowfreqfilts::EdtBoundEdited);
  On(ListBox, &MenuList::itemChosen, [this](int row) { ListBoxClick(row); });
  FocusOrder({RadioBtnIdealS, RadioBtnSigmoid, ListBox, EdtLowerBnd, EdtCutOff, EdtUpperBnd,
              EdtPower});
}

void TFlowfreqfilts::FormActivate() {
  // Until a filter button is clicked all four boxes stay disabled and empty.
  if (FirstActivation()) Shut({EdtLowerBnd, EdtCutOff, EdtUpperBnd, EdtPower});
  // A failure of the periodogram is only reported; the page stays open.
  if (Status s = LowpassPeriodogram(wb_); !s) wb_.host.Message(s.Refusal());
}

bool TFlowfreqfilts::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LblCutOff && event->type() == QEvent::MouseButtonRelease) {
    // Returning true consumes the release; every other event goes on to Page.
    RunStep([this] { LblCutOffClick(); });
    return true;
  }
  return Page::eventFilter(watched, event);
}

void TFlowfreqfilts::RadioBtnIdealSClick() {
  wb_.FilterSpec.FilterFamily = IdealLowpass;
  EdtCutOff->setEnabled(true);
  // Only the cut-off box is used by the ideal filter; the bounds and power are emptied as well as
  // disabled.
  Shut({EdtLowerBnd, EdtUpperBnd, EdtPower});
  LblCutOff->setText("Cut off");
}

void TFlowfreqfilts::RadioBtnSigmoidClick() {
  wb_.FilterSpec.FilterFamily = LowSigmoid;
  for (NumberField* field : {EdtLowerBnd, EdtUpperBnd, EdtPower}) field->setEnabled(true);
  // The cut-off box is shut because for this family it only shows the mid point derived from the
  // bounds; the power box and FilterSpec.NPower both return to 3 on every click, while
  // settings_.Power changes only when the box is committed.
  Shut({EdtCutOff});
  LblCutOff->setText("Mid point");
  EdtPower->setText("3");
  wb_.FilterSpec.NPower = 3;
}

// A mid point shown in its box no longer holds once a bound is edited.
void TFlowfreqfilts::EdtBoundEdited() { Shut({EdtCutOff}); }

void TFlowfreqfilts::LblCutOffClick() {
  // SigmoidCheck commits both bounds, so settings_ holds them before the average is taken.
  // Example: bounds of 20 and 40 give a mid point of 30, written by CutoffToString;
  // settings_.Cutoff itself is not set here.
  if (!SigmoidCheck()) return;
  EdtCutOff->setEnabled(true);
  EdtCutOff->setText(QString::fromStdString(
      CutoffToString((settings_.UpperBound + settings_.LowerBound) * 0.5)));
}

bool TFlowfreqfilts::IdealCheck() {
  // The family is set in settings_ here, because the radio buttons set it only in FilterSpec.
  settings_.Family = LowpassFamily::Ideal;
  return Passes(EdtCutOff->Commit());
}

bool TFlowfreqfilts::SigmoidCheck() {
  settings_.Family = LowpassFamily::Sigmoid;
  // Both bounds given, then each in range, then their order.
  for (NumberField* box : {EdtLowerBnd, EdtUpperBnd})
    if (box->Empty()) return Passes(box->Commit());
  for (NumberField* box : {EdtLowerBnd, EdtUpperBnd})
    if (!Passes(box->Commit())) return false;
  return Passes(CheckLowpassBounds(settings_.LowerBound, settings_.UpperBound));
}

bool TFlowfreqfilts::PowerCheck() { return Passes(EdtPower->Commit()); }

void TFlowfreqfilts::ListBoxClick(int row) {
  // The family comes from FilterSpec, set by the radio buttons; with any other family both tests
  // fail and nothing runs.
  const Family family = wb_.FilterSpec.FilterFamily;
  const bool goAhead = (family == IdealLowpass && IdealCheck()) ||
                       (family == LowSigmoid && SigmoidCheck() && PowerCheck());
  if (!goAhead) return;
  // The statuses go through Passes for their refusals, and the result is dropped.
  if (row == 1)
    (void)Passes(ShowLowpassResponse(wb_, settings_));
  else if (row == 3)
    (void)Passes(ApplyLowpassFilter(wb_, settings_));
}

}  // namespace sa::pages

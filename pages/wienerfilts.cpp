#include "pages/wienerfilts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>
#include <limits>
#include <optional>

#include "core/text.h"
#include "pages/widgets.h"
#include "steps/lowpasstrend.h"

namespace {

// The number in a box, or nothing when the box is empty or its text is no number (a lone
// "." say): such a box counts as not specified.
std::optional<Real> NumberIn(const NumberField* box) {
  const std::string text = box->text().trimmed().toStdString();
  if (text.empty()) return std::nullopt;
  return ParseReal(text);
}

}  // namespace

TFwienerfilts::TFwienerfilts(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Wiener--Kolmogorov Filters", parent) {
  MakeTitle("WIENER--KOLMOGOROV LOWPASS FILTERS");
  MakeText(
      {"The nominal cut-off point of the lowpass Butterworth filter marks",
       "the middle of the transition from the pass band to the stop band.",
       "The transition becomes more rapid as the order of the filter increases.",
       "The Hodrick-Prescott filter is a second-order filter with a gradual",
       "transition governed by the smoothing parameter. As the parameter",
       "increases, the transition becomes more rapid and the high frequencies",
       "are attenuated more strongly.", "Choose a filter family, then specify its parameters."},
      40, 62);

  GroupFamily = new QGroupBox("Filter Family", this);
  GroupFamily->setGeometry(40, 270, 290, 120);
  RadioBtnButter = new QRadioButton("Butterworth", GroupFamily);
  RadioBtnButter->setGeometry(16, 36, 260, 32);
  RadioBtnLeser = new QRadioButton("Hodrick--Prescott", GroupFamily);
  RadioBtnLeser->setGeometry(16, 76, 260, 32);

  LblFilterOrder = MakeLabel("Filter Order", 370, 280, 240);
  LblFilterOrder->setToolTip("The filter order is an integer value fom 0 to 15.");
  EditOrder = new NumberField(wb.host, NumberField::DigitsOnly, "Enter integer values only", this);
  EditOrder->setGeometry(620, 276, 100, 34);
  LblCutOff = MakeLabel("Cut-Off Frequency", 370, 320, 240);
  LblCutOff->setToolTip("The cut-off frequency must lie in the interval (0, 180).");
  EditCutOff =
      new NumberField(wb.host, NumberField::DigitsAndPoint, "Enter numeric values only", this);
  EditCutOff->setGeometry(620, 316, 100, 34);
  LblDegrees = MakeLabel("Degrees", 730, 320, 120);
  LblSmoothing = MakeLabel("Smoothing Lambda", 370, 360, 240);
  LblSmoothing->setToolTip(
      "The conventional values for the smoothing parameter are\n    100 for annual data,\n"
      "    1,600 for quarterly data,\n    14,400 for monthly data.");
  EditLambda =
      new NumberField(wb.host, NumberField::DigitsAndPoint, "Enter numeric values only", this);
  EditLambda->setGeometry(620, 356, 100, 34);

  ListBox = new MenuList(this);
  ListBox->setGeometry(160, 420, 600, 150);
  ListBox->addItems({"", "1. Plot the Frequency Response Function", "", "2. Apply the Filter"});
  BtnRETURN = MakeButton("&RETURN", 40, 610);

  // A click on the family chosen already empties and enables its boxes again, so that new
  // values can be typed after a plot.
  connect(RadioBtnButter, &QRadioButton::clicked, this,
          Guarded(&TFwienerfilts::RadioBtnButterClick));
  connect(RadioBtnLeser, &QRadioButton::clicked, this, Guarded(&TFwienerfilts::RadioBtnLeserClick));
  connect(ListBox, &MenuList::itemChosen, this,
          Guarded([this](int index) { ListBoxClick(index); }));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFwienerfilts::BtnRETURNClick));
}

void TFwienerfilts::FormActivate() {
  for (QWidget* w : std::initializer_list<QWidget*>{
           EditOrder, EditCutOff, EditLambda, LblFilterOrder, LblCutOff, LblDegrees, LblSmoothing})
    w->setEnabled(false);
}

QWidget* TFwienerfilts::FirstFocus() { return RadioBtnButter; }

void TFwienerfilts::EnableFamily(bool butterworth) {
  family_ = butterworth ? Butterworth : HodrickPrescott;
  for (NumberField* box : {EditOrder, EditCutOff, EditLambda}) box->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{EditOrder, EditCutOff, LblFilterOrder,
                                                    LblCutOff, LblDegrees})
    w->setEnabled(butterworth);
  EditLambda->setEnabled(!butterworth);
  LblSmoothing->setEnabled(!butterworth);
}

void TFwienerfilts::RadioBtnButterClick() {
  RadioBtnButter->setChecked(true);
  EnableFamily(true);
}

void TFwienerfilts::RadioBtnLeserClick() {
  RadioBtnLeser->setChecked(true);
  EnableFamily(false);
}

void TFwienerfilts::CheckButterworth() {
  CutOffSpecified = false;
  if (const auto cutoff = NumberIn(EditCutOff); !cutoff) {
    wb_.host.Message("No cutoff frequency has been specified");
  } else if (::Proceed(wb_.host, CheckButterworthCutoff(*cutoff))) {
    butterworth_.CutoffDegrees = *cutoff;
    CutOffSpecified = true;
  } else {
    EditCutOff->clear();
  }

  OrderSpecified = false;
  if (!NumberIn(EditOrder)) {
    wb_.host.Message("No filter order has been specified");
    return;
  }
  // An order beyond 32 bits is beyond the range too, never wrapped into it.
  LongInt order = std::numeric_limits<LongInt>::max();
  (void)EditOrder->Take(order, std::numeric_limits<LongInt>::min(),
                        std::numeric_limits<LongInt>::max(), "");
  if (::Proceed(wb_.host, CheckButterworthOrder(order))) {
    butterworth_.Order = order;
    OrderSpecified = true;
  } else {
    EditOrder->clear();
  }
}

void TFwienerfilts::CheckHodrickPrescott() {
  LambdaSpecified = false;
  if (const auto lambda = NumberIn(EditLambda); !lambda) {
    wb_.host.Message("No smoothing parameter has been specified");
  } else if (::Proceed(wb_.host, ::CheckHodrickPrescott(wb_, {*lambda}))) {
    hodrickPrescott_.Lambda = *lambda;
    LambdaSpecified = true;
  } else {
    EditLambda->clear();
  }
}

void TFwienerfilts::ListBoxClick(int index) {
  Proceed = false;
  if (family_ == Butterworth) {
    CheckButterworth();
    if (CutOffSpecified && OrderSpecified)
      Proceed = true;
    else
      wb_.host.Message("The Butterworth parameters are not fully specified");
  } else if (family_ == HodrickPrescott) {
    CheckHodrickPrescott();
    if (LambdaSpecified)
      Proceed = true;
    else
      wb_.host.Message("The Hodrick-Prescott parameter lambda has not been specified");
  } else {
    return;  // no family chosen here: nothing to do
  }
  if (!Proceed) return;
  const bool butterworth = family_ == Butterworth;
  if (index == 1)
    (void)::Proceed(wb_.host, butterworth ? PlotButterworthGain(wb_, butterworth_)
                                          : PlotHodrickPrescottGain(wb_, hodrickPrescott_));
  if (index == 3 &&
      ::Proceed(wb_.host, butterworth ? FitButterworthTrend(wb_, butterworth_)
                                      : FitHodrickPrescottTrend(wb_, hodrickPrescott_)))
    ShowLowpassTrend(wb_);
}

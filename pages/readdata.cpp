#include "pages/readdata.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "pages/widgets.h"
#include "steps/dates.h"
#include "steps/model.h"
#include "steps/recipesteps.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

// A label whose text comes and goes keeps its line, so that the page does not move.
QLabel* Line(QWidget* page) {
  auto* label = new QLabel(page);
  label->setMinimumHeight(label->fontMetrics().height());
  return label;
}

}  // namespace

TFreaddata::TFreaddata(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Read the Data", parent) {
  AddTitle("DATA PARAMETERS");
  EditNOPUNCT = AddField(AddForm(), "The total number of data points is", new ValueBox(this));

  QHBoxLayout* row = AddRow();
  auto* frequency = new QVBoxLayout;
  row->addLayout(frequency);
  AddText({"Specify the Data Frequency"}, frequency);
  QVBoxLayout* buttons = AddGroup("Data Frequency", &GroupFrequency, frequency);
  RadioBtnAnnual = new QRadioButton("  Annual", GroupFrequency);
  RadioBtnQuarter = new QRadioButton("  Quarterly", GroupFrequency);
  RadioBtnMonthly = new QRadioButton("  Monthly", GroupFrequency);
  RadioBtnOther = new QRadioButton("  Other", GroupFrequency);
  for (QRadioButton* b : {RadioBtnAnnual, RadioBtnQuarter, RadioBtnMonthly, RadioBtnOther})
    buttons->addWidget(b);
  RadioBtnOther->setChecked(true);
  frequency->addStretch(1);
  row->addSpacing(60);

  auto* start = new QGridLayout;
  start->setHorizontalSpacing(24);
  row->addLayout(start);
  row->addStretch(1);
  LblStartDate = Line(this);
  LblBeginYear = Line(this);
  EditYear =
      new NumberField(wb.host, NumberField::DigitsOnly, "Enter numeric values only", this);
  LblYearEg = Line(this);
  LblMonthOrQuarter = Line(this);
  EditMonthOrQuarter = new TextField(this);
  LblQuartOrMonthEg = Line(this);
  start->addWidget(LblStartDate, 0, 0, 1, 2);
  start->addWidget(LblBeginYear, 1, 0);
  start->addWidget(EditYear, 1, 1);
  start->addWidget(LblYearEg, 2, 0, 1, 2);
  start->addWidget(LblMonthOrQuarter, 3, 0);
  start->addWidget(EditMonthOrQuarter, 3, 1);
  start->addWidget(LblQuartOrMonthEg, 4, 0, 1, 2);
  start->setRowStretch(5, 1);

  QLabel* note = AddText(
      {"By default, the data  will be described as <<an unidentified data sequence>>. An "
       "alternative description can be entered in the EditBox below."});
  note->setWordWrap(true);
  AddText({"Enter an alternative name for the data:"});
  EditDataName = new TextField(this);
  Body()->addWidget(EditDataName);

  BtnRETURN = AddLeaveButton("&RETURN", &TFreaddata::BtnRETURNClick);
  for (Frequency frequency : {Annual, Quarterly, Monthly, Other})
    OnChecked(FrequencyButton(frequency), [this, frequency] { ChooseFrequency(frequency); });
  On(EditDataName, &QLineEdit::textChanged, &TFreaddata::EditDataNameChange);
}

void TFreaddata::FormActivate() {
  EditNOPUNCT->Show(wb_.DataBox.NoPunct);
  ChooseFrequency(Other);  // its handler may not run: Other may be checked already
  RadioBtnOther->setChecked(true);
  RadioBtnOther->setFocus();  // the arrow keys choose the frequency
  nameOnEntry_ = wb_.DataName;
  // The frequency and start that the dates of the file show, for the user to confirm.
  const DateRecord stated = wb_.StartDate;
  fileYear_.clear();
  QRadioButton* button = FrequencyButton(stated.DataFrequency);
  if (button == RadioBtnOther || stated.YearInt <= 0) return;
  button->setChecked(true);
  button->setFocus();
  fileYear_ = std::to_string(stated.YearInt);
  EditYear->setText(QString::fromStdString(fileYear_));
  if (stated.DataFrequency == Quarterly)
    EditMonthOrQuarter->setText(QString::fromStdString(QuarterText(stated.QuartInt)));
  if (stated.DataFrequency == Monthly)
    EditMonthOrQuarter->setText(QString::fromStdString(MonthText(stated.MonthInt)));
}

// The checked frequency button has the keyboard, so that the arrow keys choose the frequency.
QWidget* TFreaddata::FirstFocus() {
  for (Frequency frequency : {Annual, Quarterly, Monthly})
    if (FrequencyButton(frequency)->isChecked()) return FrequencyButton(frequency);
  return RadioBtnOther;
}

QRadioButton* TFreaddata::FrequencyButton(Frequency frequency) const {
  switch (frequency) {
    case Annual: return RadioBtnAnnual;
    case Quarterly: return RadioBtnQuarter;
    case Monthly: return RadioBtnMonthly;
    default: return RadioBtnOther;
  }
}

// A dated frequency asks for the start year; quarterly and monthly data ask for the quarter
// or the month as well. A box that goes away is cleared.
void TFreaddata::ChooseFrequency(Frequency frequency) {
  CommitDataFrequency(wb_, frequency);
  const bool dated = frequency != Other;
  const bool quarterly = frequency == Quarterly, monthly = frequency == Monthly;
  LblStartDate->setText(dated ? "Specify the Start Date" : "");
  LblBeginYear->setText(dated ? "Beginning Year" : "");
  LblYearEg->setText(dated ? "For example, 1984" : "");
  LblMonthOrQuarter->setText(quarterly ? "Beginning Quarter" : monthly ? "Beginning Month" : "");
  LblQuartOrMonthEg->setText(quarterly ? "   Q1, Q2, Q3 or Q4"
                             : monthly ? "January to December"
                                       : "");
  using Widgets = std::initializer_list<QWidget*>;
  for (QWidget* w : Widgets{LblStartDate, LblBeginYear, LblYearEg, EditYear}) w->setEnabled(dated);
  for (QWidget* w : Widgets{LblMonthOrQuarter, LblQuartOrMonthEg, EditMonthOrQuarter})
    w->setEnabled(quarterly || monthly);
  if (!dated) EditYear->clear();
  if (!quarterly && !monthly) EditMonthOrQuarter->clear();
}

void TFreaddata::EditDataNameChange() {
  // A box cleared again gives the series back the name it had when the page opened.
  const std::string text = EditDataName->text().toStdString();
  wb_.DataName = text.empty() ? nameOnEntry_ : text;
  wb_.NameStore = wb_.DataName;
}

void TFreaddata::BtnRETURNClick() {
  const Frequency frequency = wb_.DataBox.DataFrequency;
  bool valid = Passes(StartPeriodFromText(frequency, EditMonthOrQuarter->Trimmed(), wb_.StartDate));
  // The year the file's dates gave stands, even past the years a user would type.
  const std::string year = EditYear->text().trimmed().toStdString();
  const bool fileYear = !fileYear_.empty() && year == fileYear_;
  if (fileYear) wb_.StartDate.YearInt = static_cast<LongInt>(std::stol(year));
  if ((frequency == Annual || frequency == Quarterly || frequency == Monthly) && !fileYear &&
      !Passes(EditYear->Take(wb_.StartDate.YearInt, 1066, 2020,
                             "The beginning year is implausible. Please enter "
                             "another year, or else clear the edit box",
                             true)))
    valid = false;
  if (!valid) return;
  // A start given on this page is the start of the data; Other leaves them undated.
  wb_.StartDate.DataFrequency = frequency == Other ? Frequency{} : frequency;
  RecordStep(wb_, RecipeStage::Read, ReadStep(wb_, !fileYear_.empty()));
  ClosePage();
}

}  // namespace sa::pages

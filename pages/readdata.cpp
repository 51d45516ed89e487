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
  On(RadioBtnAnnual, &QRadioButton::toggled, [this](bool on) {
    if (on) RadioBtnAnnualChange();
  });
  On(RadioBtnQuarter, &QRadioButton::toggled, [this](bool on) {
    if (on) RadioBtnQuarterChange();
  });
  On(RadioBtnMonthly, &QRadioButton::toggled, [this](bool on) {
    if (on) RadioBtnMonthlyChange();
  });
  On(RadioBtnOther, &QRadioButton::toggled, [this](bool on) {
    if (on) RadioBtnOtherChange();
  });
  On(EditDataName, &QLineEdit::textChanged, &TFreaddata::EditDataNameChange);
}

void TFreaddata::FormActivate() {
  EditNOPUNCT->Show(wb_.DataBox.NoPunct);
  ShowYearControls(false);
  ShowPeriodControls(false, "", "");
  CommitDataFrequency(wb_, Other);
  RadioBtnOther->setChecked(true);
  RadioBtnOther->setFocus();  // the arrow keys choose the frequency
  nameOnEntry_ = wb_.DataName;
  // The frequency and start that the dates of the file show, for the user to confirm.
  const DateRecord stated = wb_.StartDate;
  fileYear_.clear();
  QRadioButton* button = stated.DataFrequency == Annual      ? RadioBtnAnnual
                         : stated.DataFrequency == Quarterly ? RadioBtnQuarter
                         : stated.DataFrequency == Monthly   ? RadioBtnMonthly
                                                             : nullptr;
  if (!button || stated.YearInt <= 0) return;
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
  for (QRadioButton* b : {RadioBtnAnnual, RadioBtnQuarter, RadioBtnMonthly, RadioBtnOther})
    if (b->isChecked()) return b;
  return RadioBtnOther;
}

void TFreaddata::ShowYearControls(bool on) {
  LblStartDate->setText(on ? "Specify the Start Date" : "");
  LblBeginYear->setText(on ? "Beginning Year" : "");
  LblYearEg->setText(on ? "For example, 1984" : "");
  for (QWidget* w :
       std::initializer_list<QWidget*>{LblStartDate, LblBeginYear, LblYearEg, EditYear})
    w->setEnabled(on);
  if (!on) EditYear->clear();
}

void TFreaddata::ShowPeriodControls(bool on, const char* label, const char* example) {
  LblMonthOrQuarter->setText(label);
  LblQuartOrMonthEg->setText(example);
  LblMonthOrQuarter->setEnabled(on);
  LblQuartOrMonthEg->setEnabled(on);
  EditMonthOrQuarter->setEnabled(on);
  if (!on) EditMonthOrQuarter->clear();
}

void TFreaddata::RadioBtnAnnualChange() {
  CommitDataFrequency(wb_, Annual);
  ShowYearControls(true);
  ShowPeriodControls(false, "", "");
}

void TFreaddata::RadioBtnQuarterChange() {
  CommitDataFrequency(wb_, Quarterly);
  ShowYearControls(true);
  ShowPeriodControls(true, "Beginning Quarter", "   Q1, Q2, Q3 or Q4");
}

void TFreaddata::RadioBtnMonthlyChange() {
  CommitDataFrequency(wb_, Monthly);
  ShowYearControls(true);
  ShowPeriodControls(true, "Beginning Month", "January to December");
}

void TFreaddata::RadioBtnOtherChange() {
  CommitDataFrequency(wb_, Other);
  ShowYearControls(false);
  ShowPeriodControls(false, "", "");
}

void TFreaddata::EditDataNameChange() {
  // A box cleared again gives the series back the name it had when the page opened.
  const std::string text = EditDataName->text().toStdString();
  wb_.DataName = text.empty() ? nameOnEntry_ : text;
  wb_.NameStore = wb_.DataName;
}

void TFreaddata::BtnRETURNClick() {
  const LongInt frequency = wb_.DataBox.DataFrequency;
  bool valid = true;
  if (frequency == Quarterly &&
      !QuarterFromText(EditMonthOrQuarter->Trimmed(), wb_.StartDate.QuartInt)) {
    wb_.host.Message("Enter Q1, Q2, Q3, or Q4 to signify a start date, or else clear the edit box");
    valid = false;
  }
  if (frequency == Monthly && !MonthFromText(EditMonthOrQuarter->Trimmed(), wb_.StartDate.MonthInt)) {
    wb_.host.Message(std::string("Enter a month from January to December or some abbreviation ") +
                     "thereof to signify the beginning date, or else clear the edit box");
    valid = false;
  }
  // The year the file's dates gave stands, even past the years a user would type.
  const std::string year = EditYear->text().trimmed().toStdString();
  const bool fileYear = !fileYear_.empty() && year == fileYear_;
  if (fileYear) wb_.StartDate.YearInt = static_cast<LongInt>(std::stol(year));
  if ((frequency == Annual || frequency == Quarterly || frequency == Monthly) && !fileYear &&
      !Proceed(wb_.host, EditYear->Take(wb_.StartDate.YearInt, 1066, 2020,
                                        "The beginning year is implausible. Please enter "
                                        "another year, or else clear the edit box",
                                        true)))
    valid = false;
  if (!valid) return;
  // A start given on this page is the start of the data; Other leaves them undated.
  wb_.StartDate.DataFrequency = frequency == Other ? 0 : frequency;
  RecordStep(wb_, RecipeStage::Read, ReadStep(wb_, !fileYear_.empty()));
  ClosePage();
}

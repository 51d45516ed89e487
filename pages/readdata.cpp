#include "pages/readdata.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cctype>

#include "core/text.h"
#include "steps/model.h"
#include "steps/recipesteps.h"
#include "pages/widgets.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trimmed(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

}  // namespace

bool YearFromText(const std::string& text, LongInt& YearInt) {
  if (text.empty()) {
    YearInt = 0;
    return true;
  }
  const auto year = ParseInteger(text);
  if (!year || *year < 1066 || *year > 2020) return false;
  YearInt = static_cast<LongInt>(*year);
  return true;
}

bool QuarterFromText(const std::string& text, LongInt& QuartInt) {
  if (text.empty()) {
    QuartInt = 0;
    return true;
  }
  static const std::array<std::string, 4> quarters = {"q1", "q2", "q3", "q4"};
  const std::string typed = Lower(text);
  for (std::size_t q = 0; q < quarters.size(); ++q)
    if (typed == quarters[q]) {
      QuartInt = static_cast<LongInt>(q + 1);
      return true;
    }
  return false;
}

bool MonthFromText(const std::string& text, LongInt& MonthInt) {
  if (text.empty()) {
    MonthInt = 0;
    return true;
  }
  static const std::array<std::string, 12> months = {
      "january", "february", "march",     "april",   "may",      "june",
      "july",    "august",   "september", "october", "november", "december"};
  const std::string typed = Lower(text);
  LongInt found = 0;
  for (std::size_t m = 0; m < months.size(); ++m)  // a later match overrides an earlier one
    if (months[m].find(typed) != std::string::npos) found = static_cast<LongInt>(m + 1);
  if (found == 0) return false;
  MonthInt = found;
  return true;
}

TFreaddata::TFreaddata(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Read the Data", parent) {
  MakeTitle("DATA PARAMETERS");
  MakeLabel("The total number of data points is", 40, 80, 420);
  EditNOPUNCT = new QLineEdit(this);
  EditNOPUNCT->setReadOnly(true);
  EditNOPUNCT->setFocusPolicy(Qt::NoFocus);
  EditNOPUNCT->setGeometry(470, 76, 100, 34);

  MakeLabel("Specify the Data Frequency", 40, 130, 320);
  GroupFrequency = new QGroupBox("Data Frequency", this);
  GroupFrequency->setGeometry(40, 165, 280, 200);
  RadioBtnAnnual = new QRadioButton("  Annual", GroupFrequency);
  RadioBtnQuarter = new QRadioButton("  Quarterly", GroupFrequency);
  RadioBtnMonthly = new QRadioButton("  Monthly", GroupFrequency);
  RadioBtnOther = new QRadioButton("  Other", GroupFrequency);
  int y = 34;
  for (QRadioButton* b : {RadioBtnAnnual, RadioBtnQuarter, RadioBtnMonthly, RadioBtnOther}) {
    b->setGeometry(16, y, 250, 32);
    y += 40;
  }
  RadioBtnOther->setChecked(true);

  LblStartDate = MakeLabel("", 380, 130, 420);
  LblBeginYear = MakeLabel("", 380, 175, 260);
  EditYear =
      new NumberField(wb.host, NumberField::DigitsOnly, "Enter numeric values only", this);
  EditYear->setGeometry(650, 171, 120, 34);
  LblYearEg = MakeLabel("", 380, 210, 300);
  LblMonthOrQuarter = MakeLabel("", 380, 260, 260);
  EditMonthOrQuarter = new QLineEdit(this);
  EditMonthOrQuarter->setGeometry(650, 256, 160, 34);
  LblQuartOrMonthEg = MakeLabel("", 380, 295, 300);

  auto* note = new QLabel(
      "By default, the data  will be described as <<an unidentified data sequence>>. An "
      "alternative description can be entered in the EditBox below.",
      this);
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  note->setGeometry(40, 390, 840, 60);
  MakeLabel("Enter an alternative name for the data:", 40, 460, 500);
  EditDataName = new QLineEdit(this);
  EditDataName->setGeometry(40, 495, 840, 34);

  BtnRETURN = MakeButton("&RETURN", 40, 610);

  connect(RadioBtnAnnual, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnAnnualChange();
  }));
  connect(RadioBtnQuarter, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnQuarterChange();
  }));
  connect(RadioBtnMonthly, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnMonthlyChange();
  }));
  connect(RadioBtnOther, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnOtherChange();
  }));
  connect(EditDataName, &QLineEdit::textChanged, this, Guarded(&TFreaddata::EditDataNameChange));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFreaddata::BtnRETURNClick));
}

void TFreaddata::FormActivate() {
  EditNOPUNCT->setText(QString::number(wb_.DataBox.NoPunct));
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
  static const std::array<const char*, 12> months = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  if (stated.DataFrequency == Quarterly && stated.QuartInt >= 1 && stated.QuartInt <= 4)
    EditMonthOrQuarter->setText("Q" + QString::number(stated.QuartInt));
  if (stated.DataFrequency == Monthly && stated.MonthInt >= 1 && stated.MonthInt <= 12)
    EditMonthOrQuarter->setText(months[static_cast<std::size_t>(stated.MonthInt - 1)]);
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
      !QuarterFromText(Trimmed(EditMonthOrQuarter), wb_.StartDate.QuartInt)) {
    wb_.host.Message("Enter Q1, Q2, Q3, or Q4 to signify a start date, or else clear the edit box");
    valid = false;
  }
  if (frequency == Monthly && !MonthFromText(Trimmed(EditMonthOrQuarter), wb_.StartDate.MonthInt)) {
    wb_.host.Message(std::string("Enter a month from January to December or some abbreviation ") +
                     "thereof to signify the beginning date, or else clear the edit box");
    valid = false;
  }
  // The year the file's dates gave stands, even past the years a user would type.
  const std::string year = Trimmed(EditYear);
  const bool fileYear = !fileYear_.empty() && year == fileYear_;
  if (fileYear) wb_.StartDate.YearInt = static_cast<LongInt>(std::stol(year));
  if ((frequency == Annual || frequency == Quarterly || frequency == Monthly) && !fileYear &&
      !YearFromText(year, wb_.StartDate.YearInt)) {
    wb_.host.Message(
        "The beginning year is implausible. Please enter another year, or else clear the edit box");
    valid = false;
  }
  if (!valid) return;
  // A start given on this page is the start of the data; Other leaves them undated.
  wb_.StartDate.DataFrequency = frequency == Other ? 0 : frequency;
  RecordStep(wb_, RecipeStage::Read, ReadStep(wb_, !fileYear_.empty()));
  ClosePage();
}

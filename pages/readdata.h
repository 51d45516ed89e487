// The data-parameters page, shown after a file has been read: the frequency, the start
// date and the name of the series.
#pragma once

#include <string>

#include "pages/page.h"
#include "pages/namespace.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class NumberField;
class TextField;
class ValueBox;

class TFreaddata : public Page {
  Q_OBJECT
 public:
  TFreaddata(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void FormActivate() override;
  QWidget* FirstFocus() override;

  void EditDataNameChange();
  void BtnRETURNClick();

  ValueBox* EditNOPUNCT;
  QGroupBox* GroupFrequency;
  QRadioButton* RadioBtnAnnual;
  QRadioButton* RadioBtnQuarter;
  QRadioButton* RadioBtnMonthly;
  QRadioButton* RadioBtnOther;
  QLabel* LblStartDate;
  QLabel* LblBeginYear;
  QLabel* LblYearEg;
  QLabel* LblMonthOrQuarter;
  QLabel* LblQuartOrMonthEg;
  NumberField* EditYear;
  TextField* EditMonthOrQuarter;
  TextField* EditDataName;
  QPushButton* BtnRETURN;

 private:
  QRadioButton* FrequencyButton(Frequency frequency) const;
  void ChooseFrequency(Frequency frequency);

  std::string nameOnEntry_;
  std::string fileYear_;  // the start year the file's dates gave, if they gave one
};

}  // namespace sa::pages

// The detrending and extrapolation page: removes the polynomial trend and extends the
// residuals for circular filtering by tapered extrapolations or a logistic transition.
#pragma once

#include "pages/page.h"
#include "steps/extrapolate.h"
#include "pages/namespace.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class NumberField;

class TFextrapolate : public Page {
  Q_OBJECT
 public:
  TFextrapolate(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void FormActivate() override;
  void RadioBtnPolynomeClick();
  void RadioBtnTaperClick();
  void RadioBtnLogisticClick();
  void BtnCONTINUEClick();
  void BtnRETURNClick() { ClosePage(); }

  QLabel* LblTrendAlert;
  QGroupBox* GroupTrend;
  QRadioButton* RadioBtnPolynome;
  QGroupBox* GroupSegment;
  QRadioButton* RadioBtnTaper;
  QRadioButton* RadioBtnLogistic;
  QLabel* StaticText2;
  QLabel* LblLength;
  NumberField* EdtLength;
  QLabel* LblPercentOrPts;
  QPushButton* BtnRETURN;
  QPushButton* BtnCONTINUE;

 private:
  void ShowLength(bool on);
  void AskForLength(const QStringList& instruction, const QString& unit);
  // Takes the length from its box and works out the extension it gives; false, with the
  // refusal said, when it is missing or too long.
  bool LengthCheck();
  ExtensionSettings::Kind Kind() const {
    return Logistic ? ExtensionSettings::Morphed : ExtensionSettings::Tapered;
  }

  bool Tapered = false;
  bool Logistic = false;
  LongInt ExtraLength = 0;
  LongInt ExtraPoints = 0;
  bool Proceed_ = false;
  bool regressed_ = false;  // a regression was made from this page
};

}  // namespace sa::pages

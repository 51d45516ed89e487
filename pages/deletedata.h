// The delete-data page: points, or a percentage of them, deleted from either end.
#pragma once

#include "pages/page.h"
#include "prep/transforms.h"
#include "pages/namespace.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class MenuList;
class NumberField;
class ValueBox;

class TFdeletedata : public Page {
  Q_OBJECT
 public:
  TFdeletedata(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // A visit starts with nothing marked and the boxes empty; what is typed then stays until
  // the data are deleted or the page is left, whatever figures are shown between.
  void FormActivate() override;
  QWidget* FirstFocus() override;

  void ListBoxClick(int row);
  void BtnRETURNClick();

  ValueBox* EdtPointsNo;
  QGroupBox* GroupStart;
  QRadioButton* RadioBtnPointsStart;
  QRadioButton* RadioBtnPercentStart;
  NumberField* EdtPointsStart;
  NumberField* EdtPercentStart;
  QGroupBox* GroupEnd;
  QRadioButton* RadioBtnPointsEnd;
  QRadioButton* RadioBtnPercentEnd;
  NumberField* EdtPointsEnd;
  NumberField* EdtPercentEnd;
  MenuList* ListBox;
  QPushButton* BtnRETURN;

  const DeletionCounts& Counts() const { return counts_; }

 private:
  struct End {
    QRadioButton* byPoints;
    QRadioButton* byPercent;
    NumberField* points;
    NumberField* percent;
    // The box holds a number too large to be a count of this series' points.
    bool beyond = false;
  };
  End& EndOf(LongInt side) { return side == Left ? start_ : end_; }
  void MakeGroup(LongInt side, QGroupBox*& group, const char* title, class QBoxLayout* into);
  void ByPoints(LongInt side, bool points);
  void BoxChange(LongInt side, bool percent);
  void ForgetEnd(LongInt side);
  void ShowTheData();
  void DeleteTheData();

  DeletionCounts counts_;
  End start_{}, end_{};
};

}  // namespace sa::pages

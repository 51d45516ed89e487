// The segmentation page: the data, or the residuals, plotted whole or in successive
// segments.
#pragma once

#include "pages/page.h"
#include "steps/transform.h"
#include "pages/namespace.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sa::pages {

class MenuList;
class NumberField;
class ValueBox;

class TFsegmentation : public Page {
  Q_OBJECT
 public:
  TFsegmentation(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void FormActivate() override;
  QWidget* FirstFocus() override;

  void RadioBtnRawDataChange() { settings_.Residuals = false; }
  void RadioBtnDeviationsChange() { settings_.Residuals = true; }
  void RadioBtnNoOfSegsChange();
  void RadioBtnSegLengthChange();
  void ListBoxClick(int row);
  void BtnRETURNClick() { ClosePage(); }

  ValueBox* EdtPointsNo;
  QGroupBox* GroupSelection;
  QRadioButton* RadioBtnRawData;
  QRadioButton* RadioBtnDeviations;
  QGroupBox* GroupSegments;
  QRadioButton* RadioBtnNoOfSegs;
  NumberField* EdtNoOfSegs;
  QRadioButton* RadioBtnSegLength;
  NumberField* EdDataLength;
  ValueBox* EdtNoOfRes;
  QLabel* ResidualsText;
  MenuList* ListBox;
  QPushButton* BtnRETURN;

  // The segmentation the boxes give.
  const SegmentSettings& Settings() const { return settings_; }

 private:
  void Unsegment();
  void PlotAllOfTheData();
  void PlotSuccessiveSegments();

  // Reads the typed count or length and shows the segmentation it gives in the other boxes;
  // gives the segmentation up when the box holds no number that can be a count.
  void SegmentBoxChange(bool byLength);

  SegmentSettings settings_;
};

}  // namespace sa::pages

// The transforms page: mean adjustment, differences, logarithms and anti-logarithms of the
// data.
#pragma once

#include "pages/menupage.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFdatatransforms : public MenuPage {
  Q_OBJECT
 public:
  TFdatatransforms(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void TransformListClick(int row) { PerformRow(row); }

  MenuList*& TransformList = List;

 private:
  // Each transform gives up what was derived from the data as they were (the step does);
  // the page says what was done.
  Status SubtractTheMean();
  Status TakeDifferences();
  Status TakeLogarithms();
  Status TakeAntilogarithms();
};

}  // namespace sa::pages

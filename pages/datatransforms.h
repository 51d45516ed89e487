// The transforms page: mean adjustment, differences, logarithms and anti-logarithms of the
// data.
#pragma once

#include "pages/menupage.h"

class TFdatatransforms : public MenuPage {
  Q_OBJECT
 public:
  TFdatatransforms(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void TransformListClick(int row) { PerformRow(row); }
  void WindowClose() override { BtnRETURNClick(); }

  MenuList*& TransformList = List;

 private:
  // Runs a transform; unless it was refused, the polynomial residuals are given up then,
  // as they belong to the data as they were.
  Status Transform(Status (TFdatatransforms::*transform)());
  Status SubtractTheMean();
  Status TakeDifferences();
  Status TakeLogarithms();
  Status TakeAntilogarithms();
};

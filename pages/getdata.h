// The get-data menu: reading, plotting and transforming the data.
#pragma once

#include "pages/page.h"

class MenuList;
class QPushButton;

class TFgetdata : public Page {
  Q_OBJECT
 public:
  explicit TFgetdata(Workbench& wb, QWidget* parent = nullptr);

  void ListDataClick(int row);
  void BtnRETURNClick();

  MenuList* ListData;
  QPushButton* BtnRETURN;

 private:
  void ReadTheData();
  void PlotTheData();
  void PlotThePeriodogram();

  FourierVec Alpha, Beta;
};

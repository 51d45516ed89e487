// The trend estimation and detrending menu.
#pragma once

#include "pages/page.h"

class MenuList;
class QPushButton;

class TFdetrend : public Page {
  Q_OBJECT
 public:
  explicit TFdetrend(Workbench& wb, QWidget* parent = nullptr);

  void ListDetrendClick(int row);
  void BtnRETURNClick();

  MenuList* ListDetrend;
  QPushButton* BtnRETURN;
};

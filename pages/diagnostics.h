// The diagnostics page: the tests of residual seasonality before and after the seasonal
// adjustment, and the periodogram of the differenced adjusted series on the plot page.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "pages/page.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFdiagnostics : public Page {
  Q_OBJECT
 public:
  TFdiagnostics(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Computes the diagnostics of the present adjustment and shows their table.
  void FormActivate() override;

  void BtnRETURNClick() { ClosePage(); }
  void BtnPLOTClick();

  QLabel* LblTable;
  QPushButton* BtnRETURN;
  QPushButton* BtnPLOT;
};

}  // namespace sa::pages

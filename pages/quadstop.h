// The quarterly band page: the widths of the stop and transition bands round 90 and 180
// degrees, and the stop-band filter.
#pragma once

#include "pages/bandpage.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFquadstop : public BandPage {
  Q_OBJECT
 public:
  TFquadstop(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void FormActivate() override;
  QWidget* FirstFocus() override;

  void BtnCONTINUEClick() { Filter(); }
  void BtnRETURNClick() { ClosePage(); }

  NumberField *EdtUt90, *EdtUt180;
  NumberField *EdtUs90, *EdtUs180;
  NumberField *EdtLs90, *EdtLs180;
  NumberField *EdtLt90, *EdtLt180;
  QPushButton* BtnRETURN;
  QPushButton* BtnCONTINUE;
};

}  // namespace sa::pages

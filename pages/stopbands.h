// The monthly band page: the widths of the stop and transition bands round 30, 60, .. 180
// degrees, and the stop-band filter.
#pragma once

#include "pages/bandpage.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFstopbands : public BandPage {
  Q_OBJECT
 public:
  TFstopbands(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void FormActivate() override;
  QWidget* FirstFocus() override;

  void BtnPROCEEDClick() { Filter(); }
  void BtnRETURNClick() { ClosePage(); }

  NumberField *EdtUt30, *EdtUt60, *EdtUt90, *EdtUt120, *EdtUt150, *EdtUt180;
  NumberField *EdtUs30, *EdtUs60, *EdtUs90, *EdtUs120, *EdtUs150, *EdtUs180;
  NumberField *EdtLs30, *EdtLs60, *EdtLs90, *EdtLs120, *EdtLs150, *EdtLs180;
  NumberField *EdtLt30, *EdtLt60, *EdtLt90, *EdtLt120, *EdtLt150, *EdtLt180;
  QPushButton* BtnRETURN;
  QPushButton* BtnPROCEED;

 protected:
  // A click on the page itself, away from its controls, filters as PROCEED does.
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace sa::pages

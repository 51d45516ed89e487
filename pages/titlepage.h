// The title page: the program's first window. Closing it ends the program.
#pragma once

#include "pages/page.h"
#include "pages/namespace.h"

class QPushButton;

namespace sa::pages {

class TFtitlepage : public Page {
  Q_OBJECT
 public:
  TFtitlepage(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Every activation starts the run afresh.
  void FormActivate() override;

  void BtnCLOSEClick();
  void BtnPROCEEDClick();

  QPushButton* BtnCLOSE;
  QPushButton* BtnPROCEED;
};

}  // namespace sa::pages

// The plot page: one figure on the whole screen; on leaving, the figure can be written as
// PostScript.
#pragma once

#include "pages/page.h"

class QPushButton;

class TFplotScreen : public Page {
  Q_OBJECT
 public:
  TFplotScreen(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Centres the screen frame on the page.
  void FormActivate() override;
  void BtnRETURNClick();
  // Closed by the window system, the figure is still offered for saving, as CLOSE does.
  void WindowClose() override { BtnRETURNClick(); }

  QPushButton* BtnRETURN;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Writes the figure to the file; false (after reporting why) when it cannot.
  bool WriteFigure(const std::string& fileName);
};

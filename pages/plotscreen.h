// The plot page: one figure on the whole screen, which the keys zoom and Ctrl+S saves as
// PDF, SVG or PNG; on leaving, the figure can be written as PostScript.
#pragma once

#include "graphs/plan.h"
#include "pages/page.h"

class QLabel;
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

  // Ctrl+Plus and Ctrl+Minus zoom about the page's centre, Ctrl+0 shows the figure at its
  // own size and F fits it to the page.
  void ZoomIn();
  void ZoomOut();
  void ActualSize();
  void FitToPage();
  double Zoom() const { return zoom_; }
  // Asks for a file name and saves the figure as PDF, SVG or PNG at the zoom shown.
  void SaveFigureAs();

  QPushButton* BtnRETURN;
  QLabel* LblKeys;  // the keys, at the foot of the page

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Writes the figure to the file; false (after reporting why) when it cannot.
  bool WriteFigure(const std::string& fileName);
  void SetZoom(double zoom);

  FigurePlan plan_;
  double zoom_ = 1;
};

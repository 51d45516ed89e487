// The plot page: one figure on the whole screen, which the keys zoom and Ctrl+S saves as
// PDF, SVG or PNG; on leaving, the user may ask for the figure as PostScript. The page only
// looks at the Workbench: the step that showed the figure writes the file.
#pragma once

#include <optional>

#include "core/host.h"
#include "graphs/plan.h"
#include "pages/page.h"
#include "pages/namespace.h"

class QLabel;
class QPushButton;

namespace sa::pages {

// The zoom the user chose on the plot page, kept by the host for the figures that follow in
// the run: none until a zoom key is pressed, and none again after F, each figure then being
// fitted to the page.
struct PlotZoom {
  std::optional<double> Chosen;
};

class TFplotScreen : public PageFrame {
  Q_OBJECT
 public:
  // The figure wb describes. The zoom chosen is kept in kept (the page's own when none).
  TFplotScreen(const Workbench& wb, Navigator& nav, QWidget* parent = nullptr,
               PlotZoom* kept = nullptr);

  // Centres the screen frame on the page and plans the figure for the page's size.
  void FormActivate() override;
  void BtnRETURNClick();
  // Closed by the window system, the figure is still offered for saving, as CLOSE does.
  void WindowClose() override { BtnRETURNClick(); }

  // What the user asked for on CLOSE: the figure written to a file, or nothing.
  const std::optional<FigureFileRequest>& Request() const { return request_; }

  // Ctrl+Plus and Ctrl+Minus zoom about the page's centre, Ctrl+0 shows the figure at the
  // frame size of the page parameters and F fits it to the page.
  void ZoomIn();
  void ZoomOut();
  void ActualSize();
  void FitToPage();
  double Zoom() const { return zoom_; }
  // The figure as planned for the page's size.
  const FigurePlan& Plan() const { return plan_; }
  // Asks for a file name and saves the figure as PDF, SVG or PNG at the zoom shown.
  void SaveFigureAs();

  QPushButton* BtnRETURN;
  QLabel* LblKeys;  // the keys, at the foot of the page

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Choose(std::optional<double> zoom);
  // The zoom shown: the one chosen, or the figure fitted to the page.
  void ShowZoom();

  const Workbench& wb_;
  FigurePlan plan_;
  PlotZoom own_;
  PlotZoom& kept_;
  double zoom_ = 1;
  std::optional<FigureFileRequest> request_;
};

}  // namespace sa::pages

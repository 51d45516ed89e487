#include "pages/plotscreen.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <string>

#include "core/fileerror.h"
#include "graphs/postscript.h"
#include "graphs/qt/figure_export.h"
#include "graphs/qt/qpainter_canvas.h"
#include "graphs/screen.h"
#include "steps/flow.h"

namespace {
constexpr int KeyLine = 24;  // the height of the line naming the keys
}  // namespace

TFplotScreen::TFplotScreen(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "FplotScreen", parent) {
  // The page fills the screen; 920 by 680 is its size where no screen is known.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QSize size(920, 680);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) size = screen->geometry().size();
  resize(size);
  setWindowState(Qt::WindowFullScreen);
  setAttribute(Qt::WA_OpaquePaintEvent);
  BtnRETURN = new QPushButton("&CLOSE", this);
  BtnRETURN->setGeometry(32, 24, 122, 44);
  BtnRETURN->setAutoDefault(false);
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFplotScreen::BtnRETURNClick));
  BtnRETURN->setFocus();
  LblKeys = new QLabel(
      "Ctrl+Plus / Ctrl+Minus: zoom     Ctrl+0: own size     F: fit to the page     "
      "Ctrl+S: save as PDF, SVG or PNG",
      this);
  QFont small = LblKeys->font();
  small.setPixelSize(13);
  LblKeys->setFont(small);
  LblKeys->setAlignment(Qt::AlignCenter);
}

void TFplotScreen::FormActivate() {
  PlotPageActivate(wb_, width(), height());
  // The figure is planned once for the page's size; zooming scales the canvas only.
  plan_ = PlanFigure(wb_);
}

void TFplotScreen::resizeEvent(QResizeEvent* event) {
  Page::resizeEvent(event);
  LblKeys->setGeometry(0, height() - KeyLine, width(), KeyLine - 4);
  // The window system may give the page another size than the one asked for.
  FormActivate();
}

void TFplotScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintZoomed(painter, plan_, width(), height(), zoom_);
}

void TFplotScreen::SetZoom(double zoom) {
  zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
  update();
}

void TFplotScreen::ZoomIn() { SetZoom(zoom_ * ZoomStep); }
void TFplotScreen::ZoomOut() { SetZoom(zoom_ / ZoomStep); }
void TFplotScreen::ActualSize() { SetZoom(1); }
void TFplotScreen::FitToPage() { SetZoom(FitZoom(plan_, width(), height(), KeyLine)); }

void TFplotScreen::SaveFigureAs() {
  const auto fileName = wb_.host.SaveFileName("Figures (PDF, SVG, PNG)|*.pdf;*.svg;*.png");
  if (!fileName) return;
  RunFileOperation(wb_.host, [&] { SaveFigure(plan_, width(), height(), zoom_, *fileName); });
}

void TFplotScreen::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  if (ctrl && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
    ZoomIn();
  } else if (ctrl && key == Qt::Key_Minus) {
    ZoomOut();
  } else if (ctrl && key == Qt::Key_0) {
    ActualSize();
  } else if (ctrl && key == Qt::Key_S) {
    GuardStep(wb_.host, [&] { SaveFigureAs(); });
  } else if (!ctrl && key == Qt::Key_F && !(event->modifiers() & Qt::AltModifier)) {
    FitToPage();
  } else {
    Page::keyPressEvent(event);
  }
}

bool TFplotScreen::WriteFigure(const std::string& fileName) {
  // Written beside its place and then renamed: a failed save keeps any earlier file and
  // leaves the figure number free.
  return RunFileOperation(wb_.host, [&] { WritePostScriptFile(wb_, fileName); });
}

void TFplotScreen::BtnRETURNClick() {
  if (wb_.PSPict) {
    const char* question =
        wb_.TexFormat ? "You have chosen a Textures format. Do you wish to save the PostScript "
                        "code of the graphic?"
                      : "You have chosen an EPS format. Do you wish to save the PostScript code "
                        "of the graphic?";
    if (wb_.host.Confirm(question)) {
      const auto fileName = wb_.host.SaveFileName("");
      // A file that cannot be written leaves the page open; CLOSE asks again.
      if (fileName && !WriteFigure(*fileName)) return;
    }
  }
  ClosePage();
}

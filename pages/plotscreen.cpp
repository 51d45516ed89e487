#include "pages/plotscreen.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <string>

#include "graphs/qt/figure_export.h"
#include "graphs/qt/qpainter_canvas.h"
#include "steps/flow.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {
constexpr int KeyLine = 24;  // the height of the line naming the keys
}  // namespace

TFplotScreen::TFplotScreen(const Workbench& wb, Navigator& nav, QWidget* parent, PlotZoom* kept)
    : PageFrame(wb.host, nav, "FplotScreen", parent), wb_(wb), kept_(kept ? *kept : own_) {
  // The page fills the screen; 920 by 680 is its size where no screen is known.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QSize size(920, 680);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) size = screen->geometry().size();
  resize(size);
  setWindowState(Qt::WindowFullScreen);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // CLOSE at the top left, the keys along the foot; the figure is painted beneath them.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 24, 8, 4);
  BtnRETURN = new QPushButton("&CLOSE", this);
  BtnRETURN->setMinimumSize(122, 44);
  BtnRETURN->setAutoDefault(false);
  column->addWidget(BtnRETURN, 0, Qt::AlignLeft | Qt::AlignTop);
  column->addStretch(1);
  On(BtnRETURN, &QPushButton::clicked, &TFplotScreen::BtnRETURNClick);
  BtnRETURN->setFocus();
  LblKeys = new QLabel(
      "Ctrl+Plus / Ctrl+Minus: zoom     Ctrl+0: page-parameter size     F: fit to the page     "
      "Ctrl+S: save as PDF, SVG or PNG",
      this);
  QFont small = LblKeys->font();
  small.setPointSizeF(13 * 72.0 / 96.0);  // 13 pixels at 96 dpi
  LblKeys->setFont(small);
  LblKeys->setAlignment(Qt::AlignCenter);
  LblKeys->setWordWrap(true);  // a narrow screen takes the keys on two lines
  column->addWidget(LblKeys);
}

void TFplotScreen::FormActivate() {
  // The figure is planned once for the page's size; zooming scales the canvas only.
  plan_ = PlanFigure(wb_, ScreenFrameOnPage(wb_, width(), height()));
  ShowZoom();
}

void TFplotScreen::resizeEvent(QResizeEvent* event) {
  PageFrame::resizeEvent(event);
  // The window system may give the page another size than the one asked for.
  FormActivate();
}

void TFplotScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintZoomed(painter, plan_, width(), height(), zoom_);
}

void TFplotScreen::ShowZoom() {
  zoom_ = kept_.Chosen ? *kept_.Chosen : FitZoom(plan_, width(), height(), KeyLine);
  update();
}

void TFplotScreen::Choose(std::optional<double> zoom) {
  if (zoom) zoom = std::clamp(*zoom, MinZoom, MaxZoom);
  kept_.Chosen = zoom;
  ShowZoom();
}

void TFplotScreen::ZoomIn() { Choose(zoom_ * ZoomStep); }
void TFplotScreen::ZoomOut() { Choose(zoom_ / ZoomStep); }
void TFplotScreen::ActualSize() { Choose(1); }
void TFplotScreen::FitToPage() { Choose(std::nullopt); }

void TFplotScreen::SaveFigureAs() {
  const auto fileName = host_.SaveFileName("Figures (PDF, SVG, PNG)|*.pdf;*.svg;*.png");
  if (!fileName) return;
  RunFileOperation(host_, [&] { SaveFigure(plan_, width(), height(), zoom_, *fileName); });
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
    GuardStep(host_, [&] { SaveFigureAs(); });
  } else if (!ctrl && key == Qt::Key_F && !(event->modifiers() & Qt::AltModifier)) {
    FitToPage();
  } else {
    PageFrame::keyPressEvent(event);
  }
}

void TFplotScreen::BtnRETURNClick() {
  request_.reset();
  if (wb_.PSPict) {
    const char* question =
        wb_.TexFormat ? "You have chosen a Textures format. Do you wish to save the PostScript "
                        "code of the graphic?"
                      : "You have chosen an EPS format. Do you wish to save the PostScript code "
                        "of the graphic?";
    if (host_.Confirm(question)) {
      // Written by the step that showed the figure once the page has closed. A file that
      // cannot be written brings the figure back, and CLOSE asks again.
      if (const auto fileName = host_.SaveFileName(""))
        request_ = FigureFileRequest{*fileName, FigureLook::Pages, true};
    }
  }
  ClosePage();
}

}  // namespace sa::pages

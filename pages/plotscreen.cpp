#include "pages/plotscreen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <fstream>
#include <string>

#include "graphs/postscript.h"
#include "graphs/qt/qpainter_canvas.h"
#include "graphs/screen.h"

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
}

void TFplotScreen::FormActivate() { PlotPageActivate(wb_, width(), height()); }

void TFplotScreen::resizeEvent(QResizeEvent* event) {
  Page::resizeEvent(event);
  // The window system may give the page another size than the one asked for.
  FormActivate();
}

void TFplotScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QPainterCanvas canvas(painter, width(), height());
  PaintFigure(canvas, wb_);
}

bool TFplotScreen::WriteFigure(const std::string& fileName) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) {
    wb_.host.ReportError("The file " + fileName + " cannot be created.");
    return false;
  }
  WritePostScriptFigure(wb_, out);
  out.close();
  if (out.fail()) {
    wb_.host.ReportError("The figure could not be written completely to the file " + fileName +
                         ".");
    return false;
  }
  return true;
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

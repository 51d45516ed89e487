#include "console/graphwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "graphs/qt/display.h"
#include "graphs/qt/qpainter_canvas.h"
#include "graphs/screen.h"
#include "console/namespace.h"

namespace sa::console {

// Paints the image, scaled to the window's size in device pixels.
class GraphWindow::Widget : public QWidget {
 public:
  explicit Widget(const QImage& image) : image_(image) {
    setWindowTitle("brixold");
    setFixedSize(GraphWidth, GraphHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(rect(), image_);
  }

 private:
  const QImage& image_;
};

GraphWindow::RuntimeFolder::~RuntimeFolder() {
  if (path_.empty()) return;
  unsetenv("XDG_RUNTIME_DIR");
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

void GraphWindow::RuntimeFolder::MakeWhenUnset() {
  const char* named = std::getenv("XDG_RUNTIME_DIR");
  if (!path_.empty() || (named != nullptr && *named != '\0')) return;
  std::error_code error;
  std::string folder = (std::filesystem::temp_directory_path(error) / "brixold-XXXXXX").string();
  if (error) folder = "/tmp/brixold-XXXXXX";
  // mkdtemp makes the folder readable by its owner alone, as the toolkit requires.
  if (mkdtemp(folder.data()) == nullptr) return;  // Qt then names its own, with its warning
  path_ = folder;
  setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
}

GraphWindow::GraphWindow() = default;
GraphWindow::~GraphWindow() = default;

void GraphWindow::InitGraph(int& result) {
  if (!widget_) {
    // Without a display the toolkit would end the process: look first.
    if (!HasDisplay()) {
      result = grNotDetected;
      return;
    }
    if (QCoreApplication::instance() == nullptr) {
      runtime_.MakeWhenUnset();
      app_ = std::make_unique<QApplication>(argc_, argv_);
      // A window closed by the window manager is only hidden; the console goes on.
      QApplication::setQuitOnLastWindowClosed(false);
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
      result = grNotDetected;  // an application without windows
      return;
    }
    image_ = QImage(GraphWidth, GraphHeight, QImage::Format_RGB32);
    painter_ = std::make_unique<QPainter>(&image_);
    canvas_ = std::make_unique<QPainterCanvas>(*painter_, GraphWidth, GraphHeight);
    widget_ = std::make_unique<Widget>(image_);
    ClearDevice();
  }
  open_ = true;
  UsePen();
  widget_->show();
  // In front of the console's terminal; a platform without windows of its own has no front.
  if (QGuiApplication::platformName() != "offscreen") widget_->raise();
  result = grOk;
}

void GraphWindow::UsePen() {
  if (canvas_) canvas_->SetPen(colour_, thickness_, style_);
}

void GraphWindow::SetBkColor(Colour c) { background_ = c; }

void GraphWindow::SetColor(Colour c) {
  colour_ = c;
  UsePen();
}

void GraphWindow::SetLineStyle(PenStyle style, int thickness) {
  style_ = style;
  thickness_ = thickness > 0 ? thickness : 1;
  UsePen();
}

void GraphWindow::ClearDevice() {
  if (!canvas_) return;
  canvas_->SetPen(background_, 1, PenStyle::Solid);
  canvas_->SetBrush(background_, BrushStyle::Solid);
  canvas_->Rectangle(0, 0, GraphWidth + 1, GraphHeight + 1);
  canvas_->SetBrush(background_, BrushStyle::Clear);
  UsePen();
  canvas_->MoveTo(0, 0);
  Refresh();
}

void GraphWindow::MoveTo(int x, int y) {
  if (canvas_) canvas_->MoveTo(x, y);
}

void GraphWindow::LineTo(int x, int y) {
  if (canvas_) canvas_->LineTo(x, y);
}

void GraphWindow::OutTextXY(int x, int y, std::string_view text) {
  if (canvas_) canvas_->TextOut(x, y, text);
}

int GraphWindow::TextWidth(std::string_view text) { return canvas_ ? canvas_->TextWidth(text) : 0; }

void GraphWindow::CloseGraph() {
  if (widget_) widget_->hide();
  open_ = false;
}

bool GraphWindow::IsShown() const { return widget_ && widget_->isVisible(); }

Canvas* GraphWindow::Surface() { return canvas_.get(); }

void GraphWindow::Refresh() {
  if (widget_) widget_->update();
}

namespace {

// While a figure waits: the window keeps responding, and whatever ends the wait (Enter, or
// the end of the input) takes the window away and stops the idle work.
class FigureWait {
 public:
  FigureWait(GraphWindow& window, Console& console) : window_(window), console_(console) {
    console_.SetIdle([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
  }
  ~FigureWait() {
    console_.SetIdle({});
    window_.CloseGraph();
    QCoreApplication::processEvents();
  }
  FigureWait(const FigureWait&) = delete;
  FigureWait& operator=(const FigureWait&) = delete;

 private:
  GraphWindow& window_;
  Console& console_;
};

}  // namespace

void WindowDisplay::Show(const FigurePlan& plan, Console& console) {
  int result = GraphWindow::grOk;
  window_.InitGraph(result);
  if (result != GraphWindow::grOk || window_.Surface() == nullptr) throw GraphicsUnavailable{};
  window_.SetBkColor(plan.Style.Paper);
  window_.SetColor(plan.Style.Ink);
  window_.SetLineStyle(PenStyle::Solid, 1);
  window_.ClearDevice();
  PaintFigure(*window_.Surface(), plan);
  window_.Refresh();
  FigureWait wait(window_, console);
  QCoreApplication::processEvents();
  (void)console.ReadLine();
}

}  // namespace sa::console

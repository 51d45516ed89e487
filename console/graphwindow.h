// brixold's graphics window: a drawing surface of the classic BGI kind (a fixed-size screen
// with a background, a drawing colour, a line style, a current position and text), and the
// display that shows the console's figures in it.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <string_view>

#include "console/display.h"
#include "graphs/canvas.h"
#include "console/namespace.h"

class QApplication;
class QPainter;

namespace sa::graphs_qt {
class QPainterCanvas;
}  // namespace sa::graphs_qt

namespace sa::console {

// The window draws into an image of GraphWidth x GraphHeight pixels, which a small window
// titled "brixold" shows (scaled up on a high-density screen: the image is what is drawn).
// The toolkit is started by the first InitGraph, so that nothing of it runs before a figure
// is asked for. Drawing before InitGraph, or after it failed, does nothing.
class GraphWindow {
 public:
  // The result codes of InitGraph.
  static constexpr int grOk = 0, grNotDetected = -2;

  GraphWindow();
  ~GraphWindow();
  GraphWindow(const GraphWindow&) = delete;
  GraphWindow& operator=(const GraphWindow&) = delete;

  // Opens the window, or reopens it after CloseGraph. grNotDetected when no display can be
  // reached (nothing of the toolkit is started then).
  void InitGraph(int& result);
  void SetBkColor(Colour c);
  void SetColor(Colour c);
  void SetLineStyle(PenStyle style, int thickness);
  // Fills the screen with the background colour and moves to its top-left corner.
  void ClearDevice();
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Text with its top-left corner at (x, y), in the current colour and font.
  void OutTextXY(int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int GetMaxX() const { return GraphMaxX; }
  int GetMaxY() const { return GraphMaxY; }
  // Takes the window off the screen; what was drawn stays in the image.
  void CloseGraph();

  bool IsOpen() const { return open_; }
  // Whether the window is on the screen: closing it with the window manager hides it.
  bool IsShown() const;
  // The same surface as a Canvas, for the figure painter; null before the first InitGraph.
  Canvas* Surface();
  // What has been drawn.
  const QImage& Image() const { return image_; }
  // Lets the window show what has been drawn since the last look.
  void Refresh();

 private:
  class Widget;

  // The toolkit keeps a reference to the argument count for the life of the application.
  int argc_ = 1;
  char name_[8] = "brixold";
  char* argv_[2] = {name_, nullptr};
  // Qt wants a private runtime folder and warns on the standard error when none is named,
  // which would open a piped transcript (2>&1): without XDG_RUNTIME_DIR the window makes one
  // of its own for the toolkit's life. Declared before the application, so that it outlives it.
  class RuntimeFolder {
   public:
    RuntimeFolder() = default;
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;
    // Makes the folder (mode 0700) and names it in XDG_RUNTIME_DIR, when nothing is named there.
    void MakeWhenUnset();

   private:
    std::string path_;
  };
  RuntimeFolder runtime_;
  std::unique_ptr<QApplication> app_;  // only when no application was running
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QPainterCanvas> canvas_;
  std::unique_ptr<Widget> widget_;
  bool open_ = false;
  Colour background_ = Colour::Black, colour_ = Colour::White;
  PenStyle style_ = PenStyle::Solid;
  int thickness_ = 1;

  void UsePen();
};

// Shows each figure in the graphics window: the window opens on the figure's paper, the
// figure is painted as kestran paints its own, and the window stays while the console awaits
// Enter (the window keeps responding meanwhile); then it closes.
class WindowDisplay : public FigureDisplay {
 public:
  void Show(const FigurePlan& plan, Console& console) override;
  GraphWindow& Window() { return window_; }

 private:
  GraphWindow window_;
};

}  // namespace sa::console

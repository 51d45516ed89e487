// The Canvas on a QPainter: the plot page, the console's graphics window and the figure
// renders of the tests all draw through it.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include "graphs/canvas.h"
#include "graphs/plan.h"
#include "graphs/qt/namespace.h"

namespace sa::graphs_qt {

class QPainterCanvas : public Canvas {
 public:
  // The painter must stay active while the canvas is used; width and height are the page's.
  QPainterCanvas(QPainter& painter, int width, int height);

  void SetPen(Colour c, int width, PenStyle s) override;
  void SetBrush(Colour c, BrushStyle s) override;
  void SetFont(std::string_view family, int size) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  // The text as it shows: in the "Symbol" font the letter p is a Greek pi.
  QString Shown(std::string_view text) const;

 private:
  QPainter& painter_;
  int width_, height_;
  int x_ = 0, y_ = 0;
  bool symbol_ = false;
};

// The screen items of a plan on a white page of the given size.
QImage RenderFigure(const FigurePlan& plan, int width, int height);

}  // namespace sa::graphs_qt

/*
 * Maps the Canvas drawing calls onto a QPainter. Pens, brushes and fonts are turned into Qt
 * objects and set on the painter, and the current point in x_ and y_ lets LineTo and TextOut go on
 * from where the last call stopped. Text is placed with its top at the given y. In the Symbol
 * family each 'p' is shown as π both when drawing and when measuring, so the measured widths match
 * what is drawn. RenderFigure paints a plan onto a new white RGB image through such a canvas.
 */
#include "graphs/qt/qpainter_canvas.h"

#include <QFontMetrics>
#include <QPen>

#include "graphs/screen.h"
#include "graphs/qt/namespace.h"

namespace sa::graphs_qt {

namespace {

// Black, and any value outside the listed cases, comes out black.
QColor ToQColor(Colour c) {
  switch (c) {
    case Colour::Red:
      return Qt::red;
    case Colour::White:
      return Qt::white;
    case Colour::Blue:
      return QColor(0, 0, 170);  // the deep blue of a classic graphics screen
    case Colour::Green:
      return Qt::darkGreen;
    case Colour::Yellow:
      return Qt::yellow;
    case Colour::Black:
      break;
  }
  return Qt::black;
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height) {
  // The canvas starts with a one-pixel solid black pen and no fill, so drawing that comes before
  // any Set call still has a known look.
  SetPen(Colour::Black, 1, PenStyle::Solid);
  SetBrush(Colour::White, BrushStyle::Clear);
}

void QPainterCanvas::SetPen(Colour c, int width, PenStyle s) {
  QPen pen(ToQColor(c));
  pen.setWidth(width);
  pen.setStyle(s == PenStyle::Dotted   ? Qt::DotLine
               : s == PenStyle::Dashed ? Qt::DashLine
                                       : Qt::SolidLine);
  painter_.setPen(pen);
}

void QPainterCanvas::SetBrush(Colour c, BrushStyle s) {
  switch (s) {
    case BrushStyle::Clear:
      painter_.setBrush(Qt::NoBrush);
      break;
    case BrushStyle::Solid:
      painter_.setBrush(QBrush(ToQColor(c), Qt::SolidPattern));
      break;
    // Lines rising from bottom left to top right.
    case BrushStyle::DiagonalHatch:
      painter_.setBrush(QBrush(ToQColor(c), Qt::BDiagPattern));
      break;
  }
}

void QPainterCanvas::SetFont(std::string_view family, int size) {
  QFont font = painter_.font();
  // Remembered so that Shown, and through it TextOut and TextWidth, later replace p with π.
  symbol_ = family == "Symbol";
  if (symbol_) {
    // A serif face with a Greek pi stands in for the Symbol font.
    font.setFamily("DejaVu Serif");
    font.setStyleHint(QFont::Serif);
  } else {
    font.setFamily(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
    if (family.find("Courier") != std::string_view::npos) font.setStyleHint(QFont::Monospace);
  }
  // A size of zero or less keeps the painter's current point size.
  if (size > 0) font.setPointSize(size);
  painter_.setFont(font);
}

void QPainterCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void QPainterCanvas::LineTo(int x, int y) {
  painter_.drawLine(x_, y_, x, y);
  x_ = x;
  y_ = y;
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  // The far corner lies just outside the rectangle, as the drawing routines expect.
  painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

QString QPainterCanvas::Shown(std::string_view text) const {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (symbol_) s.replace(QChar('p'), QChar(0x03C0));
  return s;
}

void QPainterCanvas::TextOut(int x, int y, std::string_view text) {
  const QFontMetrics metrics(painter_.font(), painter_.device());
  // drawText takes a baseline, so the ascent is added to put the top of the text at y.
  painter_.drawText(x, y + metrics.ascent(), Shown(text));
  // The current point moves to the end of the text, on the same top line.
  x_ = x + metrics.horizontalAdvance(Shown(text));
  y_ = y;
}

int QPainterCanvas::TextWidth(std::string_view text) {
  return QFontMetrics(painter_.font(), painter_.device()).horizontalAdvance(Shown(text));
}

// The font's line height, the same for any text.
int QPainterCanvas::TextHeight(std::string_view) {
  return QFontMetrics(painter_.font(), painter_.device()).height();
}

QImage RenderFigure(const FigurePlan& plan, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QPainterCanvas canvas(painter, width, height);
  PaintFigure(canvas, plan);
  // The painter is ended before the image is returned, so everything painted is in it.
  painter.end();
  return image;
}

}  // namespace sa::graphs_qt

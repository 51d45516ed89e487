// The drawing surface of the screen figures. The plot page paints on a QPainter canvas,
// the console's graphics window on its own, tests on a recording one.
#pragma once

#include <string_view>
#include "graphs/namespace.h"

namespace sa::graphs {

enum class Colour { Black, Red, White, Blue, Green, Yellow };
enum class PenStyle { Solid, Dotted, Dashed };
enum class BrushStyle { Clear, Solid, DiagonalHatch };

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetPen(Colour c, int width, PenStyle s) = 0;
  virtual void SetBrush(Colour c, BrushStyle s) = 0;
  // "Symbol" shows the letter p as a Greek pi; a size of 0 keeps the current size.
  virtual void SetFont(std::string_view family, int size) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // Outlined with the pen and filled with the brush; (x2, y2) lies just outside.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void TextOut(int x, int y, std::string_view text) = 0;  // top-left corner at (x, y)
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

}  // namespace sa::graphs

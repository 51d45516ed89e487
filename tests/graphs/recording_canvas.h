// A canvas that records what is drawn, for checking positions and labels.
#pragma once

#include <string>
#include <vector>

#include "graphs/canvas.h"

using namespace sa::graphs;

// One TextOut call, together with the font family that was set when it was made.
struct DrawnText {
  int x, y;
  std::string text;
  std::string font;
};
// One LineTo segment, from the position left by the previous MoveTo or LineTo, drawn with the pen
// in effect at that moment.
struct DrawnLine {
  int x1, y1, x2, y2;
  Colour colour;
  int width;
  PenStyle style;
};
// One Rectangle call, with the brush style in effect at that moment.
struct DrawnRect {
  int x1, y1, x2, y2;
  BrushStyle brush;
};

// Appends every drawing call to the public vectors in call order. Pen, brush and font settings are
// kept as state and stamped onto the records that follow. The size and text queries answer with
// fixed numbers, so tests can predict pixel positions.
class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(int width = 1024, int height = 768) : width_(width), height_(height) {}

  std::vector<DrawnText> texts;
  std::vector<DrawnLine> lines;
  std::vector<DrawnRect> rects;
  // Every MoveTo is recorded here. A curve broken by a gap shows up as more than one move.
  std::vector<std::pair<int, int>> moves;

  void SetPen(Colour c, int width, PenStyle s) override {
    colour_ = c;
    penWidth_ = width;
    style_ = s;
  }
  void SetBrush(Colour, BrushStyle s) override { brush_ = s; }
  // The font size is ignored. Only the family name is kept for comparison.
  void SetFont(std::string_view family, int) override { font_ = std::string(family); }
  void MoveTo(int x, int y) override {
    x_ = x;
    y_ = y;
    moves.emplace_back(x, y);
  }
  void LineTo(int x, int y) override {
    lines.push_back({x_, y_, x, y, colour_, penWidth_, style_});
    x_ = x;
    y_ = y;
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    rects.push_back({x1, y1, x2, y2, brush_});
  }
  void TextOut(int x, int y, std::string_view text) override {
    texts.push_back({x, y, std::string(text), font_});
  }
  // A fixed pitch of 8 pixels and a height of 12 make positions easy to predict.
  int TextWidth(std::string_view text) override { return 8 * static_cast<int>(text.size()); }
  int TextHeight(std::string_view) override { return 12; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  // The labels in drawing order, without their positions, for comparing two paintings.
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(t.text);
    return out;
  }
  // Returns the first text equal to the argument, or nullptr when there is none. The pointer
  // refers into texts and is only valid while that vector is not grown.
  const DrawnText* Find(const std::string& text) const {
    for (const auto& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }

 private:
  int width_, height_;
  // The pen starts at (0, 0), so a LineTo before any MoveTo is recorded as starting from the
  // origin.
  int x_ = 0, y_ = 0;
  Colour colour_ = Colour::Black;
  int penWidth_ = 1;
  PenStyle style_ = PenStyle::Solid;
  BrushStyle brush_ = BrushStyle::Clear;
  std::string font_;
};

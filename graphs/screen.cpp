#include "graphs/screen.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/text.h"
#include "core/workbench.h"
#include "graphs/caption.h"
#include "graphs/namespace.h"

namespace sa::graphs {

namespace {

// Leaves a solid one-pixel pen in the given ink.
void DottedVertical(Canvas& page, int x, const IBox& ScreenBox, Colour ink = Colour::Black) {
  page.SetPen(ink, 1, PenStyle::Dotted);
  page.MoveTo(x, ScreenBox.Y1);
  page.LineTo(x, ScreenBox.Y2);
  page.SetPen(ink, 1, PenStyle::Solid);
}

// One label under a frequency axis: its text, the x of the frequency it marks, and whether a tick
// is drawn there.
struct FreqLabel {
  const char* text;
  int x;
  int shift;  // from the position to the label's left edge
  bool tick;
};

// The left and right edges of each label are measured first and passed to SpacedLabels, whose
// flags choose which labels to write. Each label that is written has its top 20 pixels below the
// frame's bottom, and a flagged tick rises 5 pixels from the bottom edge.
void FrequencyLabels(Canvas& page, const IBox& box, const FreqLabel* labels, int count) {
  // On a narrow frame every other label (or only the ends) is written, so that none runs
  // into the next.
  std::vector<Real> left, right;
  for (int i = 0; i < count; ++i) {
    left.push_back(labels[i].x - labels[i].shift);
    right.push_back(left.back() + page.TextWidth(labels[i].text));
  }
  const std::vector<bool> keep = SpacedLabels(left, right, ScreenLabelGap);
  for (int i = 0; i < count; ++i) {
    if (!keep[static_cast<std::size_t>(i)]) continue;
    page.TextOut(labels[i].x - labels[i].shift, box.Y2 + 20, labels[i].text);
    if (labels[i].tick) {
      page.MoveTo(labels[i].x, box.Y2);
      page.LineTo(labels[i].x, box.Y2 - 5);
    }
  }
}

}  // namespace

namespace {

// On a horizontal run each number is centred under its tick with its top 20 pixels below it, and
// the tick rises 5 pixels. On a vertical run the number ends 15 pixels left of the tick and is
// centred on it in height, and the tick reaches 5 pixels right.
void DrawTicks(Canvas& page, const TickRun& plan) {
  if (plan.Ticks.empty()) return;
  const bool vertical = plan.Vertical;
  const int HInc = vertical ? 5 : 0, VInc = vertical ? 0 : -5;
  const int height = page.TextHeight("NUMBERS");
  const int PenDown = vertical ? -(height / 2) : 20;
  // Where the numbers would run together, fewer ticks are drawn.
  const TickRun run = SpacedTicks(
      plan,
      [&](const std::string& label) -> Real { return vertical ? height : page.TextWidth(label); },
      ScreenLabelGap);
  for (const Tick& t : run.Ticks) {
    const int x = Pixel(t.X), y = Pixel(t.Y);
    const int w = page.TextWidth(t.Label);
    const int PenLeft = vertical ? w + 15 : Pixel(0.5 * w);
    page.TextOut(x - PenLeft, y + PenDown, t.Label);
    page.MoveTo(x, y);
    page.LineTo(x + HInc, y + VInc);
  }
}

void DrawScale(Canvas& page, const ScalePlan& scale) {
  if (scale.ZeroLine) {
    page.MoveTo(scale.ZeroLine->X1, scale.ZeroLine->Y1);
    page.LineTo(scale.ZeroLine->X2, scale.ZeroLine->Y2);
  }
  for (const TickRun& run : scale.Runs) DrawTicks(page, run);
}

// Copies the axes' crossing chosen by the frame planner into the screen box, for the routines that
// draw after the frame.
void KeepCrossing(IBox& ScreenBox, const FramePlan& frame) {
  ScreenBox.X0 = frame.X0;
  ScreenBox.Y0 = frame.Y0;
}

}  // namespace

void DrawFrame(Canvas& page, const FramePlan& f) {
  const IBox& box = f.Box;
  // Rectangle's far corner is exclusive, so the +1 puts the outline on X2 and Y2. A spectrum frame
  // reaches one row lower.
  if (f.Outline) page.Rectangle(box.X1, box.Y1, box.X2 + 1, box.Y2 + (f.Spectrum ? 2 : 1));
  if (f.YScale) DrawScale(page, *f.YScale);
  if (f.XScale) DrawScale(page, *f.XScale);
}

void ScreenFrame(Canvas& page, RBox& DataBox, IBox& ScreenBox) {
  // The range and crossing are written back only after drawing, so later ScreenPlot calls on
  // DataBox use the range the frame shows.
  const FramePlan frame = PlanSeriesFrame(DataBox, ScreenBox, Surface::Screen);
  DrawFrame(page, frame);
  KeepFrameRange(DataBox, frame);
  KeepCrossing(ScreenBox, frame);
}

void ZeroPiAxis(Canvas& page, const IBox& ScreenBox) {
  const Real W = ScreenBox.X2 - ScreenBox.X1;
  const int X1 = ScreenBox.X1, X2 = ScreenBox.X2;
  // Labels at 0, ¼, ½, ¾ and the full width. The shift grows with the length of the text, and the
  // two end labels have no tick because the frame's sides stand there.
  const FreqLabel labels[] = {
      {"0", X1, 2, false},
      {"p/4", X1 + Pixel(0.25 * W), 8, true},
      {"p/2", X1 + Pixel(0.5 * W), 8, true},
      {"3p/4", X2 - Pixel(0.25 * W), 12, true},
      {"p", X2, 2, false},
  };
  FrequencyLabels(page, ScreenBox, labels, 5);
}

void DodecAxis(Canvas& page, const IBox& ScreenBox) {
  const Real W = ScreenBox.X2 - ScreenBox.X1;
  const int X1 = ScreenBox.X1, X2 = ScreenBox.X2;
  // Sixths of the width. The labels from p/2 rightwards are measured back from X2, so their
  // rounding is taken against the right edge.
  const FreqLabel labels[] = {
      {"0", X1, 2, false},
      {"p/6", X1 + Pixel(W / 6), 8, true},
      {"p/3", X1 + Pixel(W / 3), 8, true},
      {"p/2", X2 - Pixel(0.5 * W), 8, true},
      {"2p/3", X2 - Pixel(W / 3), 12, true},
      {"5p/6", X2 - Pixel(W / 6), 12, true},
      {"p", X2, 2, false},
  };
  FrequencyLabels(page, ScreenBox, labels, 7);
}

namespace {

// A series with more points than the frame has columns: each column draws the first value
// that falls in it, its least and greatest, and its last, so that the curve costs a few
// lines a column whatever its length and still reaches every extreme. Values that are not
// numbers leave a gap, as they do point by point.
template <class Level>
void ColumnExtremes(Canvas& page, const IBox& ScreenBox, const LongVector& DataVector, long n,
                    const Level& level) {
  // penDown carries over from one column to the next, so the curve joins up across columns; only a
  // non-finite value lifts it.
  bool penDown = false;
  long I = 0;
  while (I < n) {
    // HR is the column of index I; the inner loop takes every later index that falls in the same
    // column. For example, 10001 points across a 500-pixel frame give about 20 indices a column.
    const int HR = ScreenBox.X1 + Pixel(Real(I) * ScreenBox.BoxWdt / Real(n - 1));
    Real least = 0, most = 0, last = 0;
    bool any = false;
    // The stroke runs to least, then most, then last. Ending on the last value means the next
    // column's first LineTo starts from the right level.
    auto flush = [&] {
      if (any) {
        page.LineTo(HR, level(least));
        page.LineTo(HR, level(most));
        page.LineTo(HR, level(last));
      }
      any = false;
    };
    long J = I;
    for (; J < n && ScreenBox.X1 + Pixel(Real(J) * ScreenBox.BoxWdt / Real(n - 1)) == HR; ++J) {
      const Real v = DataVector[J];
      if (!std::isfinite(v)) {
        flush();
        penDown = false;
      } else if (!any) {
        least = most = last = v;
        any = true;
        if (penDown)
          page.LineTo(HR, level(v));
        else
          page.MoveTo(HR, level(v));
        penDown = true;
      } else {
        least = std::min(least, v);
        most = std::max(most, v);
        last = v;
      }
    }
    flush();
    // J is the first index of the next column, or n.
    I = J;
  }
}

}  // namespace

void ScreenPlot(Canvas& page, const RBox& RealBox, const IBox& ScreenBox,
                const LongVector& DataVector) {
  // Only as many values as both the box and the vector hold are drawn.
  const long n = std::min<long>(RealBox.NoPunct, DataVector.Size());
  if (n <= 0) return;
  Real span = RealBox.YUB - RealBox.YLB;
  if (!std::isfinite(span) || span == 0) span = 1;  // a box that was never framed
  const Real YLB = std::isfinite(RealBox.YLB) ? RealBox.YLB : 0;
  auto level = [&](Real v) {
    return Pixel(ScreenBox.Y2 - MulDiv(ScreenBox.BoxHgt, v - YLB, span));
  };
  if (n == 1) {
    // One value: a level line across the frame.
    if (!std::isfinite(DataVector[0])) return;
    page.MoveTo(ScreenBox.X1, level(DataVector[0]));
    page.LineTo(ScreenBox.X2, level(DataVector[0]));
    return;
  }
  // Columns are thinned only when the series is longer than MaxArray + 1 and also more than twice
  // as long as the frame has columns. On a 600-pixel frame that takes n > 1202; shorter series
  // draw every point.
  if (n > MaxArray + 1 && n > 2 * (long(ScreenBox.BoxWdt) + 1)) {
    ColumnExtremes(page, ScreenBox, DataVector, n, level);
    return;
  }
  // Values that are not numbers leave a gap in the curve.
  bool penDown = false;
  for (long I = 0; I < n; ++I) {
    const Real v = DataVector[I];
    if (!std::isfinite(v)) {
      penDown = false;
      continue;
    }
    // With n = 5, X1 = 50 and BoxWdt = 400, index 2 lands at 50 + 2·400/4 = 250.
    const int HR = ScreenBox.X1 + Pixel(Real(I) * ScreenBox.BoxWdt / Real(n - 1));
    const int VT = level(v);
    if (penDown)
      page.LineTo(HR, VT);
    else
      page.MoveTo(HR, VT);
    penDown = true;
  }
}

void MakeDataLine(Canvas& page, LongInt TVert, const IBox& ScreenBox, const RBox& ResidueBox) {
  // With fewer than two points the divisor NoPunct − 1 would be zero or negative, so nothing is
  // drawn.
  if (ResidueBox.NoPunct < 2) return;
  DottedVertical(page,
                 ScreenBox.X1 + Pixel(Real(TVert) * ScreenBox.BoxWdt / (ResidueBox.NoPunct - 1)),
                 ScreenBox);
}

void MakeDottedLine(Canvas& page, LongInt TVert, const IBox& ScreenBox) {
  // TVert is read on a scale of 180 across the frame: 90 falls at the middle, 180 on the right
  // edge.
  DottedVertical(page, ScreenBox.X1 + Pixel(Real(TVert) * ScreenBox.BoxWdt / 180), ScreenBox);
}

void HighlightRegions(Canvas& page, const TriIntVec& SBandWidth, const TriIntVec& SBandCentre,
                      const IBox& ScreenBox, const RBox& DataBox) {
  const Real W = ScreenBox.X2 - ScreenBox.X1;
  const Real N1 = DataBox.NoPunct - 1;
  // A data box with fewer than two points has no scale, so no band is drawn.
  if (N1 <= 0) return;
  for (long K = 1; K <= 3; ++K) {
    // A negative centre marks a band that is not in use; a negative width draws only the centre
    // line.
    if (SBandCentre[K] < 0) continue;
    const int C = ScreenBox.X1 + Pixel(SBandCentre[K] * W / N1);
    if (SBandWidth[K] >= 0) {
      // With W = 360, N1 = 180 and a width of 10, half is 20 pixels, so the hatch spans 40 pixels
      // around C. The brush is set back to clear so that later rectangles are outlines only.
      const int half = Pixel(SBandWidth[K] * W / N1);
      page.SetBrush(Colour::Red, BrushStyle::DiagonalHatch);
      page.Rectangle(C - half, ScreenBox.Y1, C + half, ScreenBox.Y2);
      page.SetBrush(Colour::White, BrushStyle::Clear);
    }
    page.MoveTo(C, ScreenBox.Y1);
    page.LineTo(C, ScreenBox.Y2);
  }
}

void PaintFigure(Canvas& page, const FigurePlan& plan) {
  // A plan with the default graph type paints nothing, not even the paper.
  if (plan.GraphType == Graph{}) return;
  const FigureStyle& style = plan.Style;
  const IBox& box = plan.ScreenBox;
  // The whole page is filled before any item, so every item is drawn over the paper.
  if (style.Paper != Colour::White) {
    page.SetPen(style.Paper, 1, PenStyle::Solid);
    page.SetBrush(style.Paper, BrushStyle::Solid);
    page.Rectangle(0, 0, page.Width(), page.Height());
  }
  page.SetPen(style.Ink, style.RuleWidth, PenStyle::Solid);
  page.SetBrush(Colour::White, BrushStyle::Clear);
  page.SetFont(style.LabelFont, style.LabelSize);
  for (const FigureItem& item : plan.Items) {
    if (!item.OnScreen) continue;
    if (const auto* frame = std::get_if<FramePlan>(&item.Part)) {
      DrawFrame(page, *frame);
    } else if (const auto* axis = std::get_if<FrequencyAxis>(&item.Part)) {
      if (*axis == FrequencyAxis::Quarters)
        ZeroPiAxis(page, box);
      else
        DodecAxis(page, box);
    } else if (const auto* bands = std::get_if<BreakBands>(&item.Part)) {
      // HighlightRegions reads only NoPunct from the data box.
      RBox series;
      series.NoPunct = bands->NoPunct;
      HighlightRegions(page, bands->Width, bands->Centre, box, series);
    } else if (const auto* line = std::get_if<DivisionLine>(&item.Part)) {
      // A zero span would divide by zero, so such a line is skipped.
      if (line->Span > 0)
        DottedVertical(page, box.X1 + Pixel(line->At * box.BoxWdt / line->Span), box, style.Ink);
    } else if (const auto* curve = std::get_if<CurvePlan>(&item.Part)) {
      page.SetPen(curve->Pen, curve->Width, PenStyle::Solid);
      ScreenPlot(page, curve->Box, box, curve->Values);
      // Sets the plan's ink back for the items after the curve.
      page.SetPen(style.Ink, style.RuleWidth, PenStyle::Solid);
    }
  }
  // A caption whose wider line would run off the page is drawn smaller, down to a size that
  // can still be read.
  constexpr int SmallestCaption = 6, CaptionMargin = 8;
  int size = style.CaptionSize;
  page.SetFont(style.CaptionFont, size);
  // For example, a size of 12 whose caption is still too wide at 10 but fits at 9 ends at 9. The
  // loop never goes below 6, even if the caption still overflows.
  while (size > SmallestCaption && CaptionWidth(page, plan.Caption) > page.Width() - CaptionMargin)
    page.SetFont(style.CaptionFont, --size);
  ScreenCaption(page, box, plan.Caption, style.CaptionGap, style.CaptionDrop);
  if (!style.Notice.empty()) {
    // The notice uses the full caption size, not the shrunken one, and is centred with its top 10
    // pixels from the top of the page.
    page.SetFont(style.CaptionFont, style.CaptionSize);
    page.TextOut(page.Width() / 2 - page.TextWidth(style.Notice) / 2, 10, style.Notice);
  }
}

}  // namespace sa::graphs

/*
 * Turns a planned figure into PostScript text, with every position passed through Held before it
 * is formatted. PostHeader comes first because it defines the showxhatch and showyhatch procedures
 * that the tick writers call later. PostFooter ends the figure with showpage and advances the
 * figure number. WritePostScriptFigure works through the plan's items in order. It takes its
 * bounding box from FigureBoundingBox, which measures the same thinned ticks (PostTicks) and
 * frequency labels that the writers emit, so the box and the ink agree.
 */
#include "graphs/postscript.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <variant>
#include <vector>

#include "core/text.h"
#include "graphs/framing.h"
#include "graphs/plan.h"
#include "graphs/namespace.h"

namespace sa::graphs {

namespace {

// Every line of output passes through here, so the line ending is set in this one place.
void Line(std::ostream& F, const std::string& text) { F << text << "\r\n"; }

// Positions far off the page are held where a PostScript interpreter still reads them.
Real Held(Real x) { return std::isnan(x) ? 0 : std::clamp(x, -1e6, 1e6); }
// Two decimals in the given width; a NaN prints as 0 and, for example, 1e9 prints as 1000000.00.
std::string Fix(Real x, int width) { return FormatFixed(Held(x), width, 2); }
std::string Int(long n, int width) { return FormatInt(n, width); }

void StrokeNewpath(std::ostream& F) {
  Line(F, "stroke");
  Line(F, "newpath");
}

struct PostLabel {
  const char* text;
  Real x;
};

Real PiLabelWidth(const char* text) { return PostTextWidth(text, true, 10); }

// The labels in fractions of pi under a spectrum frame, each with its tick; on a narrow
// frame every other one, or only the ends, so that none runs into the next.
std::vector<PostLabel> FrequencyLabels(FrequencyAxis axis, const IBox& PostBox) {
  // The positions are taken from both ends, so the last label lands exactly on X2 whatever
  // rounding W carries.
  const Real W = PostBox.X2 - PostBox.X1, X1 = PostBox.X1, X2 = PostBox.X2;
  std::vector<PostLabel> all;
  // Any axis other than Quarters gets the sixths of pi.
  if (axis == FrequencyAxis::Quarters)
    all = {{"0", X1},
           {"p/4", X1 + 0.25 * W},
           {"p/2", X1 + 0.5 * W},
           {"3p/4", X2 - 0.25 * W},
           {"p", X2}};
  else
    all = {{"0", X1},
           {"p/6", X1 + W / 6},
           {"p/3", X1 + W / 3},
           {"p/2", X2 - 0.5 * W},
           {"2p/3", X2 - W / 3},
           {"5p/6", X2 - W / 6},
           {"p", X2}};
  // Each label is centred on its tick, as showxhatch centres it, so its ink runs half its width to
  // either side.
  std::vector<Real> left, right;
  for (const PostLabel& label : all) {
    left.push_back(label.x - PiLabelWidth(label.text) / 2);
    right.push_back(label.x + PiLabelWidth(label.text) / 2);
  }
  // keep is indexed once per label below, one entry for each label in all.
  const std::vector<bool> keep = SpacedLabels(left, right, PostLabelGap);
  std::vector<PostLabel> kept;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (keep[i]) kept.push_back(all[i]);
  return kept;
}

// Tick numbers are set in a roman font, so that they print as written; the labels in
// fractions of pi in Symbol, where p prints as pi.
void NumberFont(std::ostream& F) {
  Line(F, "/Helvetica findfont");
  Line(F, "10 scalefont  setfont");
}
void PiFont(std::ostream& F) {
  Line(F, "/Symbol findfont");
  Line(F, "10 scalefont  setfont");
}

void WriteFrequencyLabels(std::ostream& F, FrequencyAxis axis, const IBox& PostBox) {
  PiFont(F);
  // showxhatch draws each tick 5 up from this baseline and sets the label 20 below it.
  const Real YT = PostBox.Y1;
  for (const PostLabel& label : FrequencyLabels(axis, PostBox))
    Line(F, Fix(label.x, 5) + "  " + Fix(YT, 5) + "  (" + label.text + ") showxhatch");
  // The procedure strokes its own ticks; this closes the run and leaves an empty path for what
  // follows.
  StrokeNewpath(F);
}

// A curve of n values at the given horizontal positions; values that are not numbers
// break the line, since lineto needs a current point.
template <class Position>
void Curve(std::ostream& F, const RBox& RealBox, const IBox& PostBox, const LongVector& V, long n,
           Position position, int width, const char* gap) {
  // A flat or unbounded range falls back to a span of 1, so the scaling gets a finite nonzero
  // span.
  Real span = RealBox.YUB - RealBox.YLB;
  if (!std::isfinite(span) || span == 0) span = 1;
  const Real YLB = std::isfinite(RealBox.YLB) ? RealBox.YLB : 0;
  bool penDown = false;
  for (long I = 0; I < n; ++I) {
    const Real v = V[I];
    // A non-finite value lifts the pen, so the next finite value starts with moveto; the values 1,
    // NaN, 3 give two movetos and no line.
    if (!std::isfinite(v)) {
      penDown = false;
      continue;
    }
    const Real HR = position(I), VT = DivMul(PostBox.BoxHgt, span, v - YLB) + PostBox.Y1;
    Line(F, Fix(HR, width) + "  " + Fix(VT, width) + gap + (penDown ? "lineto" : "moveto"));
    penDown = true;
  }
}

// A dashed vertical line across the frame at HR.
void DashedVertical(std::ostream& F, long HR, const IBox& PostBox) {
  // Three on, three off; the empty array afterwards makes later strokes solid again.
  Line(F, "[3 3] 0 setdash");
  Line(F, Int(HR, 3) + "  " + Int(PostBox.Y1, 3) + "   moveto");
  Line(F, Int(HR, 3) + "  " + Int(PostBox.Y2, 3) + "   lineto");
  StrokeNewpath(F);
  Line(F, "[] 0 setdash");
}

}  // namespace

// For a frame 400 wide and 300 high: XOrigin 97, YOrigin 430, so the box is 57 400 537 740.
BoundingBox FrameBoundingBox(const IBox& PostBox) {
  const long BoxWdt = PostBox.X2 - PostBox.X1, BoxHgt = PostBox.Y2 - PostBox.Y1;
  const long XOrigin = (595 - BoxWdt) / 2, YOrigin = 730 - BoxHgt;
  return {XOrigin - 40, YOrigin - 30, XOrigin + BoxWdt + 40, YOrigin + BoxHgt + 10};
}

void PostHeader(std::ostream& F, const IBox& PostBox, bool TexFormat) {
  // The frame's own box, and no showqhatch.
  PostHeader(F, PostBox, TexFormat, FrameBoundingBox(PostBox));
}

void PostHeader(std::ostream& F, const IBox& PostBox, bool TexFormat, const BoundingBox& Box,
                bool QHatch) {
  const long BoxWdt = PostBox.X2 - PostBox.X1, BoxHgt = PostBox.Y2 - PostBox.Y1;
  const long XOrigin = (595 - BoxWdt) / 2, YOrigin = 730 - BoxHgt;
  // A Textures fragment opens a \special that the footer's "showpage}" closes, and it carries no
  // structuring comments.
  if (TexFormat) {
    Line(F, "\\special{postscript");
  } else {
    // The conformance word lets every tool crop the figure to its box.
    Line(F, "%!PS-Adobe-2.0 EPSF-2.0");
    Line(F, "%%Creator: Veltrik");
    Line(F, "%%BoundingBox:" + Int(Box.LLX, 3) + "  " + Int(Box.LLY, 3) + "  " + Int(Box.URX, 3) +
                "  " + Int(Box.URY, 3));
  }
  // showxhatch takes x, y and a label; it strokes a tick 5 up and centres the label 20 below.
  // showyhatch strokes a tick 5 to the right and sets the label so that it ends 15 to the left, 2
  // below.
  for (const char* text :
       {"/showxhatch",    "{/label exch def",
        "/y exch def",    "/x exch def",
        "x  y  moveto",   "0  5 rlineto",
        "stroke",         "x  y  moveto",
        "0 -20 rmoveto",  "label dup stringwidth pop 2 div neg 0 rmoveto show} def",
        "/showyhatch",    "{/label exch def",
        "/y exch def",    "/x exch def",
        "x  y  moveto",   " 5 0 rlineto",
        "stroke",         "x  y  moveto",
        "-15 -2 rmoveto", "label dup stringwidth pop neg 0 rmoveto show} def"})
    Line(F, text);
  // showqhatch moves 30 right and back by the label's width, so its label ends 30 to the right of
  // the point.
  if (QHatch)
    for (const char* text :
         {"/showqhatch", "{/label exch def", "/y exch def", "/x exch def", "x  y  moveto",
          "-5 0 rlineto", "stroke", "x  y  moveto", "30 -2 rmoveto",
          "label dup stringwidth pop neg 0 rmoveto show} def"})
      Line(F, text);
  if (TexFormat) {
    // The frame is centred in the fixed width by half the difference; the negative y lowers the
    // origin by the frame's height plus 15.
    const long Indent = RoundToLong((340.15748031496065 - BoxWdt) * 0.5);
    Line(F, Int(Indent, 2) + "  " + Int(-(BoxHgt + 15), 2) + "  translate");
  } else {
    // The same origin as FrameBoundingBox and FigureBoundingBox use, so the declared box matches
    // the drawing.
    Line(F, Int(XOrigin, 3) + "  " + Int(YOrigin, 3) + " translate ");
  }
  Line(F, "newpath");
  // The default pen; red curves return to this width after they are drawn.
  Line(F, "0.5 setlinewidth");
}

void PostFooter(std::ostream& F, const IBox& PostBox, const std::string& Legend, bool TexFormat,
                LongInt& FigNumber) {
  const long BoxHgt = PostBox.Y2 - PostBox.Y1;
  // The \vbox reserves BoxHgt + 35 points below the fragment for the picture, and the caption
  // follows as a paragraph.
  if (TexFormat) {
    Line(F, "showpage}");
    Line(F, "\\vbox to " + Int(BoxHgt + 35, 3) + " pt");
    Line(F, " {\\hrule width 12cm height 0cm depth 0cm \\vfill}");
    Line(F, "\\medskip");
    Line(F, "{\\par\\noindent{\\bf Figure " + Int(FigNumber, 1) + ".} ");
    Line(F, Legend + "\\par}");
    Line(F, "\\medskip");
  } else {
    Line(F, "showpage");
    Line(F, "%%Trailer");
    Line(F, "%%EOF");
    // In EPS the caption is written as a comment after %%EOF.
    Line(F, "%% Figure " + Int(FigNumber, 1) + ". " + Legend);
  }
  // Advanced in both formats, so a caller's next figure gets the next number.
  FigNumber += 1;
}

namespace {

// The ticks of a run that PostScript writes: fewer where their numbers would run together.
TickRun PostTicks(const TickRun& run);

void WriteTicks(std::ostream& F, const TickRun& plan, int width) {
  // Labels that would collide are dropped before anything is written, and vertical runs use
  // showyhatch.
  const TickRun run = PostTicks(plan);
  for (const Tick& t : run.Ticks)
    Line(F, Fix(t.X, width) + "  " + Fix(t.Y, width) + "  (" + t.Label +
                (run.Vertical ? ") showyhatch" : ") showxhatch"));
}

void WriteScale(std::ostream& F, const ScalePlan& scale, int width) {
  // The zero line is stroked first, on its own path, before the ticks.
  if (scale.ZeroLine) {
    const Rule& r = *scale.ZeroLine;
    Line(F, Int(r.X1, 3) + "  " + Int(r.Y1, 3) + "  moveto");
    Line(F, Int(r.X2, 3) + "  " + Int(r.Y2, 3) + "  lineto");
    StrokeNewpath(F);
  }
  for (const TickRun& run : scale.Runs) WriteTicks(F, run, width);
  StrokeNewpath(F);
}

}  // namespace

void WriteFrame(std::ostream& F, const FramePlan& f) {
  const IBox& b = f.Box;
  if (f.Spectrum) {
    // A spectrum frame is always outlined but carries only its Y scale; its frequency labels come
    // from a separate axis item.
    NumberFont(F);
    Line(F, Int(b.X1, 2) + "  " + Int(b.Y1, 2) + " moveto ");
    Line(F, Int(b.X1, 2) + "  " + Int(b.Y2, 3) + "  lineto");
    Line(F, Int(b.X2, 3) + "  " + Int(b.Y2, 3) + "  lineto");
    Line(F, Int(b.X2, 2) + "  " + Int(b.Y1, 3) + "  lineto");
    Line(F, "closepath");
    StrokeNewpath(F);
    if (f.YScale) WriteScale(F, *f.YScale, 3);
    return;
  }
  // Other frames set the number font only when they carry marks, and draw their outline only when
  // the plan asks for it.
  if (f.Marks) NumberFont(F);
  if (f.Outline) {
    Line(F, Int(b.X1, 3) + "  " + Int(b.Y1, 3) + "  moveto");
    Line(F, Int(b.X1, 3) + "  " + Int(b.Y2, 3) + "  lineto");
    Line(F, Int(b.X2, 3) + "  " + Int(b.Y2, 3) + "  lineto");
    Line(F, Int(b.X2, 3) + "  " + Int(b.Y1, 3) + "  lineto");
    Line(F, "closepath");
    StrokeNewpath(F);
  }
  if (f.YScale) WriteScale(F, *f.YScale, 5);
  if (f.XScale) WriteScale(F, *f.XScale, 5);
}

void PostFrame(std::ostream& F, RBox& DataBox, IBox& PostBox) {
  // The range and crossing are stored from the same plan that was written, so later plotting uses
  // the frame as drawn.
  const FramePlan frame = PlanSeriesFrame(DataBox, PostBox, Surface::Post);
  WriteFrame(F, frame);
  KeepFrameRange(DataBox, frame);
  PostBox.X0 = frame.X0;
  PostBox.Y0 = frame.Y0;
}

void PostFrameLite(std::ostream& F, RBox& RealBox, IBox& PostBox) {
  const FramePlan frame = PlanSpectrumFrame(RealBox, PostBox, Surface::Post);
  WriteFrame(F, frame);
  KeepFrameRange(RealBox, frame);
  PostBox.X0 = frame.X0;
  PostBox.Y0 = frame.Y0;
}

void PostZeroPiAxis(std::ostream& F, const IBox& PostBox) {
  WriteFrequencyLabels(F, FrequencyAxis::Quarters, PostBox);
}

void PostDodecAxis(std::ostream& F, const IBox& PostBox) {
  WriteFrequencyLabels(F, FrequencyAxis::Twelfths, PostBox);
}

void PostPlot(std::ostream& F, RBox& RealBox, const IBox& PostBox, const LongVector& DataVector) {
  // YRange is written back into the caller's box as a side effect.
  RealBox.YRange = RealBox.YUB - RealBox.YLB;
  // The curve is no longer than both the stated count and the data; nothing is drawn when that is
  // zero or less.
  const long n = std::min<long>(RealBox.NoPunct, DataVector.Size());
  if (n <= 0) return;
  // A single value is a level line across the frame.
  const Real XFactor = n > 1 ? Real(PostBox.BoxWdt) / Real(n - 1) : 0;
  // The single value is drawn twice, at X1 and at X1 + BoxWdt.
  if (n == 1) {
    LongVector twice;
    twice[0] = twice[1] = DataVector[0];
    Curve(
        F, RealBox, PostBox, twice, 2,
        [&](long I) { return Real(PostBox.X1 + I * PostBox.BoxWdt); }, 3, "   ");
  } else {
    Curve(
        F, RealBox, PostBox, DataVector, n, [&](long I) { return I * XFactor + PostBox.X1; }, 3,
        "   ");
  }
  StrokeNewpath(F);
}

void PostPlotMod(std::ostream& F, RBox& RealBox, const IBox& PostBox,
                 const LongVector& DataVector) {
  RealBox.YRange = RealBox.YUB - RealBox.YLB;
  // One value per point of width: BoxWdt 400 takes up to 401 values, at X1 through X1 + 400.
  const long n = std::clamp<long>(PostBox.BoxWdt + 1, 0, DataVector.Size());
  Curve(
      F, RealBox, PostBox, DataVector, n, [&](long I) { return Real(PostBox.X1 + I); }, 5, "  ");
  // Only a stroke follows here, with no newpath.
  Line(F, "stroke");
}

void PostDashedLine(std::ostream& F, LongInt TVert, const IBox& PostBox) {
  // TVert is scaled against 180 across the width: TVert 90 in a frame 400 wide falls at X1 + 200.
  DashedVertical(F, PostBox.X1 + RoundToLong(Held(Real(TVert) * PostBox.BoxWdt / 180)), PostBox);
}

namespace {

// Advance widths in thousandths of the font size, from the fonts' standard metrics. A
// character outside the table counts as a full em.
int Advance(char c, bool symbol) {
  // For example "-1.5" in Helvetica is 333 + 556 + 278 + 556 thousandths, so 17.23 points at size
  // 10.
  if (c >= '0' && c <= '9') return symbol ? 500 : 556;
  switch (c) {
    case '.':
      return symbol ? 250 : 278;
    case '-':
      return 333;
    case '+':
      return symbol ? 549 : 584;
    case 'e':
      return 556;
    case '/':
      return 278;
    case 'p':
      return symbol ? 549 : 556;
    case ' ':
      return 250;
    default:
      return 1000;
  }
}

// The extent of the ink of a label set at a baseline: above it at most the ascender, below
// it at most the descender of the fonts used.
constexpr Real LabelSize = 10, Ascent = 0.75 * LabelSize, Descent = 0.22 * LabelSize;

// Starts at the frame's corners and only grows, so the frame itself is always inside.
struct Extent {
  Real Left = 0, Bottom = 0, Right = 0, Top = 0;
  void Add(Real left, Real bottom, Real right, Real top) {
    Left = std::min(Left, left);
    Bottom = std::min(Bottom, bottom);
    Right = std::max(Right, right);
    Top = std::max(Top, top);
  }
  // A label shown by showxhatch (centred, baseline 20 below) or showyhatch (ending 15 to
  // the left, baseline 2 below).
  void Label(Real x, Real y, std::string_view text, bool vertical, bool symbol) {
    // A vertical label "10" at (50, 100) is 11.12 wide: base 98, left 23.88, ink from 95.8 to
    // 105.5.
    const Real w = PostTextWidth(text, symbol, LabelSize);
    const Real base = vertical ? y - 2 : y - 20;
    const Real left = vertical ? x - 15 - w : x - w / 2;
    Add(left, base - Descent, left + w, base + Ascent);
  }
};

TickRun PostTicks(const TickRun& run) {
  return SpacedTicks(
      run,
      [&](const std::string& label) -> Real {
        // Vertical labels stack, so their height is what must not overlap; horizontal labels sit
        // side by side and are measured by width in Helvetica.
        return run.Vertical ? Ascent + Descent : PostTextWidth(label, false, LabelSize);
      },
      PostLabelGap);
}

}  // namespace

Real PostTextWidth(std::string_view text, bool symbol, Real size) {
  long thousandths = 0;
  // The advances are summed in thousandths and scaled once to the size.
  for (const char c : text) thousandths += Advance(c, symbol);
  return thousandths * size / 1000;
}

BoundingBox FigureBoundingBox(const FigurePlan& plan) {
  const IBox& box = plan.PostBox;
  // The label extents are in frame coordinates, as the writers emit them.
  Extent e{Real(box.X1), Real(box.Y1), Real(box.X2), Real(box.Y2)};
  auto runs = [&](const std::optional<ScalePlan>& scale) {
    if (!scale) return;
    for (const TickRun& run : scale->Runs)
      for (const Tick& t : PostTicks(run).Ticks)
        e.Label(Held(t.X), Held(t.Y), t.Label, run.Vertical, false);
  };
  // Only the scales of frames and the frequency axes add labels; the other items leave the extent
  // as it is.
  for (const FigureItem& item : plan.Items) {
    if (!item.OnPost) continue;
    if (const auto* frame = std::get_if<FramePlan>(&item.Part)) {
      runs(frame->YScale);
      runs(frame->XScale);
    } else if (const auto* axis = std::get_if<FrequencyAxis>(&item.Part)) {
      for (const PostLabel& label : FrequencyLabels(*axis, box))
        e.Label(label.x, box.Y1, label.text, false, true);
    }
  }
  // The frame keeps its margins; a label that reaches beyond them widens the box, with a
  // point to spare so that no ink touches its edge.
  const BoundingBox margins = FrameBoundingBox(box);
  const long BoxWdt = box.X2 - box.X1, BoxHgt = box.Y2 - box.Y1;
  // The same origin as the header's translate, so frame coordinates map onto page points.
  const Real XOrigin = (595 - BoxWdt) / 2, YOrigin = 730 - BoxHgt;
  // A label reaching to -30 with XOrigin 97 gives floor(66), which is more than the margin's 57,
  // so the margin stands.
  return {std::min(margins.LLX, static_cast<long>(std::floor(XOrigin + e.Left - 1))),
          std::min(margins.LLY, static_cast<long>(std::floor(YOrigin + e.Bottom - 1))),
          std::max(margins.URX, static_cast<long>(std::ceil(XOrigin + e.Right + 1))),
          std::max(margins.URY, static_cast<long>(std::ceil(YOrigin + e.Top + 1)))};
}

void WritePostScriptFigure(const FigurePlan& plan, bool TexFormat, LongInt FigNumber,
                           std::ostream& out) {
  // A plan of the default graph type writes nothing at all, not even a header.
  if (plan.GraphType == Graph{}) return;
  const IBox& box = plan.PostBox;
  // showqhatch is defined only when the style is ConsolePost.
  PostHeader(out, box, TexFormat, FigureBoundingBox(plan), plan.Style.ConsolePost);
  for (const FigureItem& item : plan.Items) {
    if (!item.OnPost) continue;
    if (const auto* frame = std::get_if<FramePlan>(&item.Part)) {
      WriteFrame(out, *frame);
    } else if (const auto* axis = std::get_if<FrequencyAxis>(&item.Part)) {
      if (*axis == FrequencyAxis::Quarters)
        PostZeroPiAxis(out, box);
      else
        PostDodecAxis(out, box);
    } else if (const auto* line = std::get_if<DivisionLine>(&item.Part)) {
      // A non-positive Span draws nothing, since the division would have no meaning; At is placed
      // as a fraction At/Span of the width.
      if (line->Span > 0)
        DashedVertical(out, box.X1 + RoundToLong(Held(line->At * box.BoxWdt / line->Span)), box);
    } else if (const auto* curve = std::get_if<CurvePlan>(&item.Part)) {
      // A copy, because PostPlot writes YRange into the box and the plan's own box is const.
      RBox scaled = curve->Box;
      // Only under ConsolePost does a pen other than the ink change the drawing, to a thicker red
      // line, and it is reset to black at 0.5 afterwards.
      const bool red = plan.Style.ConsolePost && curve->Pen != plan.Style.Ink;
      if (red) {
        Line(out, "1.0 setlinewidth");
        Line(out, "1 0 0 setrgbcolor");
      }
      if (curve->PerPoint)
        PostPlotMod(out, scaled, box, curve->Values);
      else
        PostPlot(out, scaled, box, curve->Values);
      if (red) {
        Line(out, "0.5 setlinewidth");
        Line(out, "0 0 0 setrgbcolor");
      }
    }
  }
  PostFooter(out, box, plan.Caption, TexFormat, FigNumber);
}

}  // namespace sa::graphs

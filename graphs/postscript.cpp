#include "graphs/postscript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/fileerror.h"
#include "core/text.h"
#include "core/wholefile.h"
#include "core/workbench.h"
#include "graphs/framing.h"
#include "graphs/screen.h"

namespace {

void Line(std::ostream& F, const std::string& text) { F << text << "\r\n"; }

// Positions far off the page are held where a PostScript interpreter still reads them.
Real Held(Real x) { return std::isnan(x) ? 0 : std::clamp(x, -1e6, 1e6); }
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

void FrequencyLabels(std::ostream& F, const IBox& PostBox, const PostLabel* labels, int count) {
  const Real YT = PostBox.Y1;
  for (int i = 0; i < count; ++i)
    Line(F, Fix(labels[i].x, 5) + "  " + Fix(YT, 5) + "  (" + labels[i].text + ") showxhatch");
  StrokeNewpath(F);
}

// A curve of n values at the given horizontal positions; values that are not numbers
// break the line, since lineto needs a current point.
template <class Position>
void Curve(std::ostream& F, const RBox& RealBox, const IBox& PostBox, const LongVector& V, long n,
           Position position, int width, const char* gap) {
  Real span = RealBox.YUB - RealBox.YLB;
  if (!std::isfinite(span) || span == 0) span = 1;
  const Real YLB = std::isfinite(RealBox.YLB) ? RealBox.YLB : 0;
  bool penDown = false;
  for (long I = 0; I < n; ++I) {
    const Real v = V[I];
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
  Line(F, "[3 3] 0 setdash");
  Line(F, Int(HR, 3) + "  " + Int(PostBox.Y1, 3) + "   moveto");
  Line(F, Int(HR, 3) + "  " + Int(PostBox.Y2, 3) + "   lineto");
  StrokeNewpath(F);
  Line(F, "[] 0 setdash");
}

// The junction of an extended series: a dashed line at a point index.
void DataLinePost(std::ostream& F, LongInt TVert, const IBox& PostBox, const RBox& box) {
  if (box.NoPunct < 2) return;
  DashedVertical(
      F, PostBox.X1 + RoundToLong(Held(Real(TVert) * PostBox.BoxWdt / (box.NoPunct - 1))), PostBox);
}

}  // namespace

void PostHeader(std::ostream& F, const IBox& PostBox, bool TexFormat) {
  const long BoxWdt = PostBox.X2 - PostBox.X1, BoxHgt = PostBox.Y2 - PostBox.Y1;
  const long XOrigin = (595 - BoxWdt) / 2, YOrigin = 730 - BoxHgt;
  if (TexFormat) {
    Line(F, "\\special{postscript");
  } else {
    Line(F, "%!PS-Adobe-2.0");
    Line(F, "%%Creator: Veltrik");
    Line(F, "%%BoundingBox:" + Int(XOrigin - 40, 3) + "  " + Int(YOrigin - 30, 3) + "  " +
                Int(XOrigin + BoxWdt + 40, 3) + "  " + Int(YOrigin + BoxHgt + 10, 3));
  }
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
  if (TexFormat) {
    const long Indent = RoundToLong((340.15748031496065 - BoxWdt) * 0.5);
    Line(F, Int(Indent, 2) + "  " + Int(-(BoxHgt + 15), 2) + "  translate");
  } else {
    Line(F, Int(XOrigin, 3) + "  " + Int(YOrigin, 3) + " translate ");
  }
  Line(F, "newpath");
  Line(F, "0.5 setlinewidth");
}

void PostFooter(std::ostream& F, const IBox& PostBox, const std::string& Legend, bool TexFormat,
                LongInt& FigNumber) {
  const long BoxHgt = PostBox.Y2 - PostBox.Y1;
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
    Line(F, "%% Figure " + Int(FigNumber, 1) + ". " + Legend);
  }
  FigNumber += 1;
}

void PostMarks(std::ostream& F, Real XStart, Real YStart, Real Taly, Real FirstMark, Real FarBound,
               Real Step, std::string_view Axis) {
  if (Taly == 0 || !std::isfinite(Taly) || !std::isfinite(Step) || !std::isfinite(FirstMark))
    return;
  const bool vertical = Axis == "yScale";
  Real Toly = FirstMark, HR = XStart, VT = YStart;
  for (int n = 0; std::fabs(Toly) <= std::fabs(FarBound) && n < MaxTicks; ++n) {
    Line(F, Fix(HR, 5) + "  " + Fix(VT, 5) + "  (" + TalyToString(Toly) +
                (vertical ? ") showyhatch" : ") showxhatch"));
    if (vertical)
      VT += Step;
    else
      HR += Step;
    Toly += Taly;
  }
}

void PostFrame(std::ostream& F, RBox& DataBox, IBox& PostBox) {
  const SoundRange y = SoundYRange(DataBox.YMin, DataBox.YMax);
  const Real X1 = PostBox.X1, X2 = PostBox.X2, Y1 = PostBox.Y1, Y2 = PostBox.Y2;
  const Real BoxHgt = PostBox.BoxHgt, BoxWdt = PostBox.BoxWdt;
  DataBox.YUB = y.Max;
  DataBox.YLB = y.Min;
  DataBox.YRange = y.Max - y.Min;
  DataBox.XRange = DataBox.XMax - DataBox.XMin;
  PostBox.X0 = PostBox.X1;
  PostBox.Y0 = PostBox.Y1;
  if (PostBox.DoMarks) {
    Line(F, "/Symbol findfont");
    Line(F, "10 scalefont  setfont");
  }
  if (PostBox.DoFrame) {
    Line(F, Int(PostBox.X1, 3) + "  " + Int(PostBox.Y1, 3) + "  moveto");
    Line(F, Int(PostBox.X1, 3) + "  " + Int(PostBox.Y2, 3) + "  lineto");
    Line(F, Int(PostBox.X2, 3) + "  " + Int(PostBox.Y2, 3) + "  lineto");
    Line(F, Int(PostBox.X2, 3) + "  " + Int(PostBox.Y1, 3) + "  lineto");
    Line(F, "closepath");
    StrokeNewpath(F);
  }
  if (PostBox.YScale) {
    if (OneSign(y)) {
      const OneSignScale s = OneSignVertical(y);
      DataBox.YUB = s.YUB;
      DataBox.YLB = s.YLB;
      const Real YCap = s.Sign == 1 ? Y1 : Y2;
      const Real FirstHatch =
          s.Narrow ? YCap + MulDiv(s.StartMark - s.NearBound, BoxHgt, s.BoundRange) : YCap;
      const Real VStep = DivMul(BoxHgt, s.BoundRange, s.Taly);
      if (PostBox.DoMarks)
        PostMarks(F, X1, FirstHatch, s.Sign * s.Taly, s.StartMark, s.FarBound, s.Sign * VStep,
                  "yScale");
    } else {
      const BothSignsScale b = BothSignsVertical(y);
      DataBox.YUB = b.RYPos;
      DataBox.YLB = b.RYNeg;
      PostBox.Y0 = PostBox.Y1 -
                   static_cast<LongInt>(RoundToLong(MulDiv(BoxHgt, b.RYNeg, b.RYPos - b.RYNeg)));
      if (PostBox.XScale || PostBox.XAxis) {
        Line(F, Int(PostBox.X1, 3) + "  " + Int(PostBox.Y0, 3) + "  moveto");
        Line(F, Int(PostBox.X2, 3) + "  " + Int(PostBox.Y0, 3) + "  lineto");
        StrokeNewpath(F);
      }
      const Real Y0 = PostBox.Y0;
      Real Taly, VStep;
      if (b.RYPos > std::fabs(b.RYNeg)) {
        Taly = TickInterval(b.RYPos);
        VStep = Taly / b.RYPos * (Y2 - Y0);
      } else {
        Taly = TickInterval(-b.RYNeg);
        VStep = (Y1 - Y0) * Taly / b.RYNeg;
      }
      if (PostBox.DoMarks) {
        PostMarks(F, X1, Y0, Taly, 0, b.RYPos, VStep, "yScale");
        PostMarks(F, X1, Y0, -Taly, 0, b.RYNeg, -VStep, "yScale");
      }
    }
    StrokeNewpath(F);
  }
  if (PostBox.XScale) {
    const Real XMin = DataBox.XMin, XMax = DataBox.XMax;
    if (!std::isfinite(XMin) || !std::isfinite(XMax) || !(XMax > XMin)) {
      // A single point: its index stands at the left edge.
      const Real only = std::isfinite(XMin) ? XMin : 0;
      if (PostBox.DoMarks) PostMarks(F, X1, Y1, 1, only, only, 0, "xScale");
    } else if (XMin <= 0 && 0 <= XMax) {
      const Real RXPos = XMax, RXNeg = XMin;
      if (XMin < 0) {
        PostBox.X0 =
            PostBox.X1 - static_cast<LongInt>(RoundToLong(MulDiv(BoxWdt, RXNeg, RXPos - RXNeg)));
        if (PostBox.YScale) {
          Line(F, Int(PostBox.X0, 3) + "  " + Int(PostBox.Y1, 3) + "  moveto");
          Line(F, Int(PostBox.X0, 3) + "  " + Int(PostBox.Y2, 3) + "  lineto");
          StrokeNewpath(F);
        }
      }
      const Real X0 = PostBox.X0;
      const ZeroAxis a = HorizontalThroughZero(RXPos, RXNeg, X2 - X0, X1 - X0);
      if (PostBox.DoMarks) {
        PostMarks(F, X0, Y1, a.Taly, 0, RXPos, a.Step, "xScale");
        PostMarks(F, X0, Y1, -a.Taly, 0, RXNeg, -a.Step, "xScale");
      }
    } else {
      const OneSignAxis a = HorizontalOneSign(XMin, XMax, BoxWdt, 0.001);
      const Real FirstHatch = a.Sign == 1 ? X1 + MulDiv(a.StartMark - XMin, BoxWdt, a.XRange)
                                          : X2 - MulDiv(XMax - a.StartMark, BoxWdt, a.XRange);
      PostMarks(F, FirstHatch, Y1, a.Sign * a.Taly, a.StartMark, a.FarBound, a.Sign * a.Step,
                "xScale");
    }
    StrokeNewpath(F);
  }
}

void PostFrameLite(std::ostream& F, RBox& RealBox, IBox& PostBox) {
  Line(F, "/Symbol findfont");
  Line(F, "10 scalefont  setfont");
  Line(F, Int(PostBox.X1, 2) + "  " + Int(PostBox.Y1, 2) + " moveto ");
  Line(F, Int(PostBox.X1, 2) + "  " + Int(PostBox.Y2, 3) + "  lineto");
  Line(F, Int(PostBox.X2, 3) + "  " + Int(PostBox.Y2, 3) + "  lineto");
  Line(F, Int(PostBox.X2, 2) + "  " + Int(PostBox.Y1, 3) + "  lineto");
  Line(F, "closepath");
  StrokeNewpath(F);
  RealBox.YLB = 0;
  RealBox.YUB = SpectrumUpperBound(RealBox.YMax);
  const Real Taly = TickInterval(RealBox.YUB);
  const Real VStep = DivMul(PostBox.BoxHgt, RealBox.YUB, Taly);
  PostBox.X0 = PostBox.X1;
  PostBox.Y0 = PostBox.Y1;
  PostVertAxis(F, PostBox.X1, PostBox.Y1, Taly, 0, RealBox.YUB, VStep);
  StrokeNewpath(F);
}

void PostVertAxis(std::ostream& F, LongInt XStart, LongInt YStart, Real Taly, Real FirstMark,
                  Real FarBound, Real VStep) {
  if (Taly == 0 || !std::isfinite(Taly) || !std::isfinite(VStep)) return;
  Real Toly = FirstMark, VT = YStart;
  for (int n = 0; std::fabs(Toly) <= std::fabs(FarBound) && n < MaxTicks; ++n) {
    Line(F, Fix(XStart, 3) + "  " + Fix(VT, 3) + "  (" + TalyToString(Toly) + ") showyhatch");
    VT += VStep;
    Toly += Taly;
  }
}

void PostZeroPiAxis(std::ostream& F, const IBox& PostBox) {
  const Real W = PostBox.X2 - PostBox.X1, X1 = PostBox.X1, X2 = PostBox.X2;
  const PostLabel labels[] = {
      {"0", X1}, {"p/4", X1 + 0.25 * W}, {"p/2", X1 + 0.5 * W}, {"3p/4", X2 - 0.25 * W}, {"p", X2}};
  FrequencyLabels(F, PostBox, labels, 5);
}

void PostDodecAxis(std::ostream& F, const IBox& PostBox) {
  const Real W = PostBox.X2 - PostBox.X1, X1 = PostBox.X1, X2 = PostBox.X2;
  const PostLabel labels[] = {{"0", X1},
                              {"p/6", X1 + W / 6},
                              {"p/3", X1 + W / 3},
                              {"p/2", X2 - 0.5 * W},
                              {"2p/3", X2 - W / 3},
                              {"5p/6", X2 - W / 6},
                              {"p", X2}};
  FrequencyLabels(F, PostBox, labels, 7);
}

void PostPlot(std::ostream& F, RBox& RealBox, const IBox& PostBox, const LongVector& DataVector) {
  RealBox.YRange = RealBox.YUB - RealBox.YLB;
  const long n = std::min<long>(RealBox.NoPunct, LongVector::High + 1);
  if (n <= 0) return;
  // A single value is a level line across the frame.
  const Real XFactor = n > 1 ? Real(PostBox.BoxWdt) / Real(n - 1) : 0;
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
  const long n = std::clamp<long>(PostBox.BoxWdt + 1, 0, LongVector::High + 1);
  Curve(
      F, RealBox, PostBox, DataVector, n, [&](long I) { return Real(PostBox.X1 + I); }, 5, "  ");
  Line(F, "stroke");
}

void PostDashedLine(std::ostream& F, LongInt TVert, const IBox& PostBox) {
  DashedVertical(F, PostBox.X1 + RoundToLong(Held(Real(TVert) * PostBox.BoxWdt / 180)), PostBox);
}

void PostDataPlot(std::ostream& F, Workbench& wb, RBox& PlotBox, const LongVector& PlotVector) {
  PostHeader(F, wb.PostBox, wb.TexFormat);
  PostFrame(F, PlotBox, wb.PostBox);
  PostPlot(F, PlotBox, wb.PostBox, PlotVector);
  PostFooter(F, wb.PostBox, wb.Legend, wb.TexFormat, wb.FigNumber);
}

namespace {
// The spectrum figures: frame and vertical scale, the quarter labels, then the curve.
template <class Draw>
void SpectrumFigure(std::ostream& F, Workbench& wb, RBox& PlotBox, Draw draw) {
  PostHeader(F, wb.PostBox, wb.TexFormat);
  wb.PostBox.XScale = false;
  PostFrame(F, PlotBox, wb.PostBox);
  PostZeroPiAxis(F, wb.PostBox);
  draw();
  PostFooter(F, wb.PostBox, wb.Legend, wb.TexFormat, wb.FigNumber);
  wb.PostBox.XScale = true;
}
}  // namespace

void PostSpectraPlot(std::ostream& F, Workbench& wb, RBox& PlotBox, const LongVector& PlotVector) {
  SpectrumFigure(F, wb, PlotBox, [&] { PostPlotMod(F, PlotBox, wb.PostBox, PlotVector); });
}

void PostOverPlot(std::ostream& F, Workbench& wb, RBox& DataBox, const LongVector& DataVector,
                  const LongVector& TrendVector) {
  PostHeader(F, wb.PostBox, wb.TexFormat);
  PostFrame(F, DataBox, wb.PostBox);
  PostPlot(F, DataBox, wb.PostBox, DataVector);
  PostPlot(F, DataBox, wb.PostBox, TrendVector);
  PostFooter(F, wb.PostBox, wb.Legend, wb.TexFormat, wb.FigNumber);
}

void WritePostScriptFigure(Workbench& wb, std::ostream& out) {
  switch (wb.GraphType) {
    case DataGraph:
      PostDataPlot(out, wb, wb.PlotBox, wb.PlotVector);
      break;
    case PeriodoGraph:
      SpectrumFigure(out, wb, wb.SpectraBox,
                     [&] { PostPlot(out, wb.SpectraBox, wb.PostBox, wb.SpectraVec); });
      break;
    case SpectraGraph:
      PostSpectraPlot(out, wb, wb.PlotBox, wb.PlotVector);
      break;
    case DataOverplotGraph:
      PostOverPlot(out, wb, wb.DataBox, wb.DataVector, wb.TrendVector);
      break;
    case ExtensionsGraph:
      PostHeader(out, wb.PostBox, wb.TexFormat);
      PostFrame(out, wb.CycleBox, wb.PostBox);
      DataLinePost(out, wb.TVert, wb.PostBox, wb.CycleBox);
      if (wb.Rotated) DataLinePost(out, wb.TVert2, wb.PostBox, wb.CycleBox);
      PostPlot(out, wb.CycleBox, wb.PostBox, wb.CycleVec);
      PostFooter(out, wb.PostBox, wb.Legend, wb.TexFormat, wb.FigNumber);
      break;
    case BackgroundPlot:
      PostHeader(out, wb.PostBox, wb.TexFormat);
      PostFrameLite(out, wb.SpectraBox, wb.PostBox);
      if (wb.FilterSpec.Seasonality == Quarterly) PostZeroPiAxis(out, wb.PostBox);
      if (wb.FilterSpec.Seasonality == Monthly) PostDodecAxis(out, wb.PostBox);
      if (wb.FilterSpec.FilterFamily == LowSigmoid && !wb.DoSeasonalAdjustment) {
        wb.TVert = static_cast<LongInt>(RoundToLong(wb.FilterSpec.MB));
        wb.TVert2 = static_cast<LongInt>(RoundToLong(wb.FilterSpec.MC));
        PostDashedLine(out, wb.TVert, wb.PostBox);
        PostDashedLine(out, wb.TVert2, wb.PostBox);
      }
      // The periodogram on 0 .. 1.2 times its own maximum, as on the screen.
      InvisibleFrame(wb.PlotBox);
      PostPlot(out, wb.PlotBox, wb.PostBox, wb.PlotVector);
      PostPlotMod(out, wb.SpectraBox, wb.PostBox, wb.SpectraVec);
      PostFooter(out, wb.PostBox, wb.Legend, wb.TexFormat, wb.FigNumber);
      break;
    case CycleGraph:
      PostOverPlot(out, wb, wb.ResidueBox, wb.ResidueVec, wb.CycleVec);
      break;
    case SeasonsGraph:
      PostOverPlot(out, wb, wb.DataBox, wb.DataVector, wb.AdjustedVec);
      break;
    default:
      break;
  }
}

void WritePostScriptFile(Workbench& wb, const std::string& path) {
  const LongInt figNumber = wb.FigNumber;
  std::ostringstream figure(std::ios::out | std::ios::binary);
  WritePostScriptFigure(wb, figure);
  try {
    WriteWholeFile(path, figure.str(), "Cannot write the file " + path);
  } catch (...) {
    wb.FigNumber = figNumber;  // no figure was written, so its number is still free
    throw;
  }
}

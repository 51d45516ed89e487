#include "graphs/screen.h"

#include <algorithm>
#include <cmath>

#include "core/legends.h"
#include "core/text.h"
#include "core/workbench.h"
#include "graphs/caption.h"
#include "graphs/framing.h"

namespace {

// Screen positions far outside any page are held to a range an int can carry.
int Pixel(Real x) {
  if (std::isnan(x)) return 0;
  return static_cast<int>(RoundToLong(std::clamp(x, -1e6, 1e6)));
}

LongInt HalfWidth(Real BoxWidth) { return static_cast<LongInt>(RoundToLong(36 * BoxWidth / 2.54)); }
LongInt ScreenHalfHeight(Real BoxHeight) {
  return static_cast<LongInt>(RoundToLong(14.5 * BoxHeight));
}
LongInt PostHalfHeight(Real BoxHeight) {
  return static_cast<LongInt>(RoundToLong(36 * BoxHeight / 2.54));
}

void SetFlags(IBox& box) { box.DoFrame = box.DoMarks = box.YScale = box.XScale = true; }

void DottedVertical(Canvas& page, int x, const IBox& ScreenBox) {
  page.SetPen(Colour::Black, 1, PenStyle::Dotted);
  page.MoveTo(x, ScreenBox.Y1);
  page.LineTo(x, ScreenBox.Y2);
  page.SetPen(Colour::Black, 1, PenStyle::Solid);
}

struct FreqLabel {
  const char* text;
  int x;
  int shift;  // from the position to the label's left edge
  bool tick;
};

void FrequencyLabels(Canvas& page, const IBox& box, const FreqLabel* labels, int count) {
  for (int i = 0; i < count; ++i) {
    page.TextOut(labels[i].x - labels[i].shift, box.Y2 + 20, labels[i].text);
    if (labels[i].tick) {
      page.MoveTo(labels[i].x, box.Y2);
      page.LineTo(labels[i].x, box.Y2 - 5);
    }
  }
}

}  // namespace

void InitialiseIBox(IBox& ScreenBox, IBox& PostBox, Real BoxWidth, Real BoxHeight) {
  const LongInt r = HalfWidth(BoxWidth), s = ScreenHalfHeight(BoxHeight);
  ScreenBox.X1 = ScreenBox.XC - r;
  ScreenBox.Y1 = ScreenBox.YC - s;
  ScreenBox.X2 = ScreenBox.XC + r;
  ScreenBox.Y2 = ScreenBox.YC + s;
  ScreenBox.BoxWdt = ScreenBox.X2 - ScreenBox.X1;
  ScreenBox.BoxHgt = ScreenBox.Y2 - ScreenBox.Y1;
  SetFlags(ScreenBox);
  SetFlags(PostBox);
}

void PageParameters(IBox& ScreenBox, IBox& PostBox, Real& BoxWidth, Real& BoxHeight) {
  // A size that is not a number is taken as the smallest.
  if (!(BoxHeight <= 12)) BoxHeight = std::isnan(BoxHeight) ? 4 : 12;
  if (BoxHeight < 4) BoxHeight = 4;
  if (!(BoxWidth <= 18)) BoxWidth = std::isnan(BoxWidth) ? 6 : 18;
  if (BoxWidth < 6) BoxWidth = 6;
  const LongInt r = HalfWidth(BoxWidth), s = ScreenHalfHeight(BoxHeight),
                p = PostHalfHeight(BoxHeight);
  ScreenBox.X0 = 450;
  ScreenBox.Y0 = 340;
  ScreenBox.X1 = 450 - r;
  ScreenBox.Y1 = 340 - s;
  ScreenBox.X2 = 450 + r;
  ScreenBox.Y2 = 340 + s;
  ScreenBox.BoxWdt = ScreenBox.X2 - ScreenBox.X1;
  ScreenBox.BoxHgt = ScreenBox.Y2 - ScreenBox.Y1;
  PostBox.X1 = 0;
  PostBox.Y1 = 0;
  PostBox.X2 = 2 * r;
  PostBox.Y2 = 2 * p;
  PostBox.BoxWdt = PostBox.X2;
  PostBox.BoxHgt = PostBox.Y2;
}

void PageParameters(Workbench& wb) {
  PageParameters(wb.ScreenBox, wb.PostBox, wb.BoxWidth, wb.BoxHeight);
  wb.NoPageParameters = false;
}

void PlotPageActivate(Workbench& wb, int pageWidth, int pageHeight) {
  wb.ScreenBox.XC = pageWidth / 2;
  wb.ScreenBox.YC = pageHeight / 2;
  InitialiseIBox(wb.ScreenBox, wb.PostBox, wb.BoxWidth, wb.BoxHeight);
}

void TallyPoints(Real Range, Real& Taly) {
  if (!(Range > 0) || !std::isfinite(Range)) return;
  const Real L = std::log(Range) / std::log(10.0);
  Real Fact;
  long Trnc;
  if (L > 0) {
    const long Pwr = TruncToLong(L) - 1;
    Fact = std::exp(Pwr * std::log(10.0));
    Trnc = RoundToLong(Range / Fact);
  } else if (L == 0) {
    Fact = 0.1;
    Trnc = 10;
  } else {
    const long Pwr = TruncToLong(std::fabs(L)) + 2;
    if (Pwr > 300) return;  // too small a range to count in powers of ten
    Fact = std::exp(Pwr * std::log(10.0));
    Trnc = RoundToLong(Fact * Range);
    Fact = 1 / Fact;
  }
  if (Trnc >= 10 && Trnc < 15)
    Taly = 2.5 * Fact;
  else if (Trnc >= 15 && Trnc < 30)
    Taly = 5 * Fact;
  else if (Trnc >= 30 && Trnc < 60)
    Taly = 10 * Fact;
  else if (Trnc >= 60 && Trnc <= 100)
    Taly = 20 * Fact;
}

void MarksAndNumbers(Canvas& page, LongInt XStart, LongInt YStart, Real Taly, Real FirstMark,
                     Real FarBound, Real Step, std::string_view Axis) {
  if (Taly == 0 || !std::isfinite(Taly) || !std::isfinite(Step) || !std::isfinite(FirstMark))
    return;
  const bool vertical = Axis == "yScale";
  const int HInc = vertical ? 5 : 0, VInc = vertical ? 0 : -5;
  const int PenDown = vertical ? -(page.TextHeight("NUMBERS") / 2) : 20;
  Real Toly = FirstMark;
  Real HRL = XStart, VRL = YStart;
  int HR1 = XStart, HR2 = HR1 + HInc, VT1 = YStart, VT2 = VT1 + VInc;
  for (int n = 0; std::fabs(Toly) <= std::fabs(FarBound) && n < MaxTicks; ++n) {
    const std::string s = TalyToString(Toly);
    const int w = page.TextWidth(s);
    const int PenLeft = vertical ? w + 15 : Pixel(0.5 * w);
    page.TextOut(HR1 - PenLeft, VT1 + PenDown, s);
    page.MoveTo(HR1, VT1);
    page.LineTo(HR2, VT2);
    if (vertical) {
      VRL -= Step;
      VT1 = Pixel(VRL);
      VT2 = VT1 + VInc;
    } else {
      HRL += Step;
      HR1 = Pixel(HRL);
      HR2 = HR1 + HInc;
    }
    Toly += Taly;
  }
}

void ScreenFrame(Canvas& page, RBox& DataBox, IBox& ScreenBox) {
  const SoundRange y = SoundYRange(DataBox.YMin, DataBox.YMax);
  const Real X1 = ScreenBox.X1, X2 = ScreenBox.X2, Y1 = ScreenBox.Y1, Y2 = ScreenBox.Y2;
  const Real BoxHgt = ScreenBox.BoxHgt, BoxWdt = ScreenBox.BoxWdt;
  DataBox.YUB = y.Max;
  DataBox.YLB = y.Min;
  DataBox.YRange = y.Max - y.Min;
  DataBox.XRange = DataBox.XMax - DataBox.XMin;
  int XOrigin = ScreenBox.X1, YOrigin = ScreenBox.Y2;

  if (ScreenBox.DoFrame)
    page.Rectangle(ScreenBox.X1, ScreenBox.Y1, ScreenBox.X2 + 1, ScreenBox.Y2 + 1);

  if (ScreenBox.YScale) {
    if (OneSign(y)) {
      const OneSignScale s = OneSignVertical(y);
      DataBox.YUB = s.YUB;
      DataBox.YLB = s.YLB;
      const Real YCap = s.Sign == 1 ? Y2 : Y1;
      const int FirstHatch =
          s.Narrow ? Pixel(YCap + Pixel(MulDiv(s.NearBound - s.StartMark, BoxHgt, s.BoundRange)))
                   : Pixel(YCap);
      const Real VStep = DivMul(BoxHgt, s.BoundRange, s.Taly);
      MarksAndNumbers(page, ScreenBox.X1, FirstHatch, s.Sign * s.Taly, s.StartMark, s.FarBound,
                      s.Sign * VStep, "yScale");
    } else {
      const BothSignsScale b = BothSignsVertical(y);
      DataBox.YUB = b.RYPos;
      DataBox.YLB = b.RYNeg;
      YOrigin = Pixel(Y2 + Pixel(MulDiv(BoxHgt, b.RYNeg, b.RYPos - b.RYNeg)));
      if (ScreenBox.XScale || ScreenBox.XAxis) {
        page.MoveTo(ScreenBox.X1, YOrigin);
        page.LineTo(ScreenBox.X2, YOrigin);
      }
      Real Taly, VStep;
      if (b.RYPos >= std::fabs(b.RYNeg)) {
        Taly = TickInterval(b.RYPos);
        VStep = Taly / b.RYPos * (YOrigin - Y1);
      } else {
        Taly = TickInterval(-b.RYNeg);
        VStep = Taly / b.RYNeg * (YOrigin - Y2);
      }
      MarksAndNumbers(page, ScreenBox.X1, YOrigin, Taly, 0, b.RYPos, VStep, "yScale");
      MarksAndNumbers(page, ScreenBox.X1, YOrigin, -Taly, 0, b.RYNeg, -VStep, "yScale");
    }
  }

  if (ScreenBox.XScale) {
    const Real XMin = DataBox.XMin, XMax = DataBox.XMax;
    if (!std::isfinite(XMin) || !std::isfinite(XMax) || !(XMax > XMin)) {
      // A single point (or no sound range): its index stands at the left edge.
      MarksAndNumbers(page, ScreenBox.X1, ScreenBox.Y2, 1, std::isfinite(XMin) ? XMin : 0,
                      std::isfinite(XMin) ? XMin : 0, 0, "xScale");
    } else if (XMin <= 0 && 0 <= XMax) {
      const Real RXPos = XMax, RXNeg = XMin;
      if (XMin < 0) {
        XOrigin = Pixel(X1 - Pixel(MulDiv(BoxWdt, RXNeg, RXPos - RXNeg)));
        if (ScreenBox.YScale) {
          page.MoveTo(XOrigin, ScreenBox.Y1);
          page.LineTo(XOrigin, ScreenBox.Y2);
        }
      }
      const ZeroAxis a = HorizontalThroughZero(RXPos, RXNeg, X2 - XOrigin, X1 - XOrigin);
      if (XMax > 0)
        MarksAndNumbers(page, XOrigin, ScreenBox.Y2, a.Taly, 0, RXPos, a.Step, "xScale");
      if (XMin < 0)
        MarksAndNumbers(page, XOrigin, ScreenBox.Y2, -a.Taly, 0, RXNeg, -a.Step, "xScale");
    } else {
      const OneSignAxis a = HorizontalOneSign(XMin, XMax, BoxWdt, 0.0001);
      const int FirstHatch = a.Sign == 1
                                 ? Pixel(X1 + Pixel(MulDiv(a.StartMark - XMin, BoxWdt, a.XRange)))
                                 : Pixel(X2 - Pixel(MulDiv(XMax - a.StartMark, BoxWdt, a.XRange)));
      MarksAndNumbers(page, FirstHatch, ScreenBox.Y2, a.Sign * a.Taly, a.StartMark, a.FarBound,
                      a.Sign * a.Step, "xScale");
    }
  }
  ScreenBox.X0 = XOrigin;
  ScreenBox.Y0 = YOrigin;
}

void ScreenFrameLite(Canvas& page, RBox& RealBox, IBox& ScreenBox) {
  page.Rectangle(ScreenBox.X1, ScreenBox.Y1, ScreenBox.X2 + 1, ScreenBox.Y2 + 2);
  const Real UpperBound = SpectrumUpperBound(RealBox.YMax);
  const Real Taly = TickInterval(UpperBound);
  const Real VStep = DivMul(ScreenBox.BoxHgt, UpperBound, Taly);
  VertAxis(page, ScreenBox.X1, ScreenBox.Y2, Taly, 0, UpperBound, VStep);
  RealBox.YUB = UpperBound;
  RealBox.YLB = 0;
  RealBox.XLB = RealBox.XMin;
  RealBox.XRB = RealBox.XMax;
  ScreenBox.X0 = ScreenBox.X1;
  ScreenBox.Y0 = ScreenBox.Y2;
}

void InvisibleFrame(RBox& RealBox) {
  RealBox.YUB = SpectrumUpperBound(RealBox.YMax);
  RealBox.YLB = 0;
  RealBox.XLB = RealBox.XMin;
  RealBox.XRB = RealBox.XMax;
}

void VertAxis(Canvas& page, LongInt XStart, LongInt YStart, Real Taly, Real FirstMark,
              Real FarBound, Real VStep) {
  MarksAndNumbers(page, XStart, YStart, Taly, FirstMark, FarBound, VStep, "yScale");
}

void ZeroPiAxis(Canvas& page, const IBox& ScreenBox) {
  const Real W = ScreenBox.X2 - ScreenBox.X1;
  const int X1 = ScreenBox.X1, X2 = ScreenBox.X2;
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

void ScreenPlot(Canvas& page, const RBox& RealBox, const IBox& ScreenBox,
                const LongVector& DataVector) {
  const long n = std::min<long>(RealBox.NoPunct, LongVector::High + 1);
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
  // Values that are not numbers leave a gap in the curve.
  bool penDown = false;
  for (long I = 0; I < n; ++I) {
    const Real v = DataVector[I];
    if (!std::isfinite(v)) {
      penDown = false;
      continue;
    }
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
  if (ResidueBox.NoPunct < 2) return;
  DottedVertical(page,
                 ScreenBox.X1 + Pixel(Real(TVert) * ScreenBox.BoxWdt / (ResidueBox.NoPunct - 1)),
                 ScreenBox);
}

void MakeDottedLine(Canvas& page, LongInt TVert, const IBox& ScreenBox) {
  DottedVertical(page, ScreenBox.X1 + Pixel(Real(TVert) * ScreenBox.BoxWdt / 180), ScreenBox);
}

void HighlightRegions(Canvas& page, const TriIntVec& SBandWidth, const TriIntVec& SBandCentre,
                      const IBox& ScreenBox, const RBox& DataBox) {
  const Real W = ScreenBox.X2 - ScreenBox.X1;
  const Real N1 = DataBox.NoPunct - 1;
  if (N1 <= 0) return;
  for (long K = 1; K <= 3; ++K) {
    if (SBandCentre[K] < 0) continue;
    const int C = ScreenBox.X1 + Pixel(SBandCentre[K] * W / N1);
    if (SBandWidth[K] >= 0) {
      const int half = Pixel(SBandWidth[K] * W / N1);
      page.SetBrush(Colour::Red, BrushStyle::DiagonalHatch);
      page.Rectangle(C - half, ScreenBox.Y1, C + half, ScreenBox.Y2);
      page.SetBrush(Colour::White, BrushStyle::Clear);
    }
    page.MoveTo(C, ScreenBox.Y1);
    page.LineTo(C, ScreenBox.Y2);
  }
}

namespace {

void SpectrumLabels(Canvas& page, const IBox& box, LongInt Seasonality, bool annualAsQuarters) {
  if (Seasonality == Quarterly || (annualAsQuarters && Seasonality == Annual))
    ZeroPiAxis(page, box);
  else if (Seasonality == Monthly)
    DodecAxis(page, box);
}

void Overlay(Canvas& page, Workbench& wb, RBox& box, const LongVector& first,
             const LongVector& second) {
  ScreenFrame(page, box, wb.ScreenBox);
  ScreenPlot(page, box, wb.ScreenBox, first);
  page.SetPen(Colour::Red, 2, PenStyle::Solid);
  ScreenPlot(page, box, wb.ScreenBox, second);
  page.SetPen(Colour::Black, 1, PenStyle::Solid);
}

}  // namespace

void PaintFigure(Canvas& page, Workbench& wb) {
  if (wb.GraphType < DataGraph || wb.GraphType > SeasonsGraph) return;
  page.SetPen(Colour::Black, 1, PenStyle::Solid);
  page.SetBrush(Colour::White, BrushStyle::Clear);
  page.SetFont("Symbol", 10);
  IBox& box = wb.ScreenBox;
  switch (wb.GraphType) {
    case DataGraph:
      box.XScale = true;
      ScreenFrame(page, wb.PlotBox, box);
      if (wb.DoSmoothingBands)
        HighlightRegions(page, wb.SBandWidth, wb.SBandCentre, box, wb.DataBox);
      if (wb.DiscardFromStart) MakeDataLine(page, wb.TVert, box, wb.DataBox);
      if (wb.DiscardFromEnd) MakeDataLine(page, wb.TVert2, box, wb.DataBox);
      ScreenPlot(page, wb.PlotBox, box, wb.PlotVector);
      break;
    case PeriodoGraph:
      ScreenFrameLite(page, wb.SpectraBox, box);
      SpectrumLabels(page, box, wb.FilterSpec.Seasonality, true);
      ScreenPlot(page, wb.SpectraBox, box, wb.SpectraVec);
      break;
    case SpectraGraph:
      wb.PlotBox.YMin = 0;
      ScreenFrameLite(page, wb.PlotBox, box);
      SpectrumLabels(page, box, wb.FilterSpec.Seasonality, true);
      ScreenPlot(page, wb.PlotBox, box, wb.PlotVector);
      break;
    case DataOverplotGraph:
      Overlay(page, wb, wb.DataBox, wb.DataVector, wb.TrendVector);
      break;
    case ExtensionsGraph:
      ScreenFrame(page, wb.CycleBox, box);
      ScreenPlot(page, wb.CycleBox, box, wb.CycleVec);
      MakeDataLine(page, wb.TVert, box, wb.CycleBox);
      if (wb.Rotated) MakeDataLine(page, wb.TVert2, box, wb.CycleBox);
      break;
    case BackgroundPlot:
      ScreenFrameLite(page, wb.SpectraBox, box);
      SpectrumLabels(page, box, wb.FilterSpec.Seasonality, false);
      if (wb.FilterSpec.FilterFamily == LowSigmoid && !wb.DoSeasonalAdjustment) {
        wb.TVert = static_cast<LongInt>(RoundToLong(wb.FilterSpec.MB));
        wb.TVert2 = static_cast<LongInt>(RoundToLong(wb.FilterSpec.MC));
        MakeDottedLine(page, wb.TVert, box);
        MakeDottedLine(page, wb.TVert2, box);
      }
      InvisibleFrame(wb.PlotBox);
      page.SetPen(Colour::Red, 1, PenStyle::Solid);
      ScreenPlot(page, wb.PlotBox, box, wb.PlotVector);
      page.SetPen(Colour::Black, 1, PenStyle::Solid);
      ScreenPlot(page, wb.SpectraBox, box, wb.SpectraVec);
      break;
    case CycleGraph:
      Overlay(page, wb, wb.ResidueBox, wb.ResidueVec, wb.CycleVec);
      break;
    case SeasonsGraph:
      Overlay(page, wb, wb.DataBox, wb.DataVector, wb.AdjustedVec);
      break;
  }
  page.SetFont("Courier New", 12);
  ScreenCaption(page, box, wb.Legend);
}

#include "graphs/plan.h"

#include <cmath>

#include "core/datafile.h"
#include "core/text.h"
#include "core/workbench.h"
#include "graphs/framing.h"
#include "graphs/namespace.h"

namespace sa::graphs {

TickRun PlanTicks(Surface On, bool Vertical, Real XStart, Real YStart, Real Taly, Real FirstMark,
                  Real FarBound, Real Step) {
  TickRun run;
  run.Vertical = Vertical;
  if (Taly == 0 || !std::isfinite(Taly) || !std::isfinite(Step) || !std::isfinite(FirstMark))
    return run;
  Real Toly = FirstMark, X = XStart, Y = YStart;
  // The screen keeps the exact position apart from the rounded one it draws at.
  Real exact = Vertical ? YStart : XStart;
  for (int n = 0; std::fabs(Toly) <= std::fabs(FarBound) && n < MaxTicks; ++n) {
    run.Ticks.push_back({X, Y, TalyToString(Toly)});
    if (On == Surface::Screen) {
      exact += Vertical ? -Step : Step;
      (Vertical ? Y : X) = Pixel(exact);
    } else {
      (Vertical ? Y : X) += Step;
    }
    Toly += Taly;
  }
  return run;
}

TickRun SpacedTicks(const TickRun& run, const std::function<Real(const std::string&)>& Extent,
                    Real Gap) {
  const std::size_t n = run.Ticks.size();
  if (n < 2) return run;
  std::vector<Real> at(n), half(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Tick& t = run.Ticks[i];
    at[i] = run.Vertical ? t.Y : t.X;
    half[i] = 0.5 * Extent(t.Label);
  }
  auto clear = [&](std::size_t k) {
    for (std::size_t i = k; i < n; i += k)
      if (!(std::fabs(at[i] - at[i - k]) >= half[i] + half[i - k] + Gap)) return false;
    return true;
  };
  // 1, 2, 4, 5, 10, 20, 40, 50, ...: multiples of a round interval stay round.
  auto next = [](std::size_t k) {
    std::size_t decade = 1;
    while (k >= 10 * decade) decade *= 10;
    const std::size_t lead = k / decade;
    return (lead == 1 ? 2 : lead == 2 ? 4 : lead == 4 ? 5 : 10) * decade;
  };
  std::size_t k = 1;
  while (k < n && !clear(k)) k = next(k);
  if (k == 1) return run;
  TickRun spaced;
  spaced.Vertical = run.Vertical;
  for (std::size_t i = 0; i < n; i += k) spaced.Ticks.push_back(run.Ticks[i]);
  return spaced;
}

std::vector<bool> SpacedLabels(const std::vector<Real>& Left, const std::vector<Real>& Right,
                               Real Gap) {
  const std::size_t n = std::min(Left.size(), Right.size());
  std::vector<bool> keep(n, true);
  if (n < 2) return keep;
  for (std::size_t k = 1; k < n; ++k) {
    if ((n - 1) % k != 0) continue;
    bool clear = true;
    for (std::size_t i = k; i < n && clear; i += k) clear = Left[i] - Right[i - k] >= Gap;
    if (!clear && k < n - 1) continue;
    for (std::size_t i = 0; i < n; ++i) keep[i] = i % k == 0;
    break;
  }
  return keep;
}

namespace {

void AddRun(ScalePlan& scale, TickRun run) {
  if (!run.Ticks.empty()) scale.Runs.push_back(std::move(run));
}

ScalePlan VerticalScale(FramePlan& f, const SoundRange& y) {
  const bool screen = f.On == Surface::Screen;
  const IBox& box = f.Box;
  const Real X1 = box.X1, Y1 = box.Y1, Y2 = box.Y2, BoxHgt = box.BoxHgt;
  ScalePlan scale;
  if (OneSign(y)) {
    const OneSignScale s = OneSignVertical(y);
    f.YUB = s.YUB;
    f.YLB = s.YLB;
    const Real VStep = DivMul(BoxHgt, s.BoundRange, s.Taly);
    Real FirstHatch;
    if (screen) {
      const Real YCap = s.Sign == 1 ? Y2 : Y1;
      FirstHatch =
          s.Narrow ? Pixel(YCap + Pixel(MulDiv(s.NearBound - s.StartMark, BoxHgt, s.BoundRange)))
                   : Pixel(YCap);
    } else {
      const Real YCap = s.Sign == 1 ? Y1 : Y2;
      FirstHatch = s.Narrow ? YCap + MulDiv(s.StartMark - s.NearBound, BoxHgt, s.BoundRange) : YCap;
    }
    if (screen || f.Marks)
      AddRun(scale, PlanTicks(f.On, true, X1, FirstHatch, s.Sign * s.Taly, s.StartMark, s.FarBound,
                              s.Sign * VStep));
    return scale;
  }
  const BothSignsScale b = BothSignsVertical(y);
  f.YUB = b.RYPos;
  f.YLB = b.RYNeg;
  const Real lift = MulDiv(BoxHgt, b.RYNeg, b.RYPos - b.RYNeg);
  f.Y0 = screen ? Pixel(Y2 + Pixel(lift)) : box.Y1 - static_cast<LongInt>(RoundToLong(lift));
  if (box.XScale || box.XAxis) scale.ZeroLine = Rule{box.X1, f.Y0, box.X2, f.Y0};
  const Real Y0 = f.Y0;
  Real Taly, VStep;
  // The screen lets the positive side choose on a tie, the file the negative one.
  if (screen ? b.RYPos >= std::fabs(b.RYNeg) : b.RYPos > std::fabs(b.RYNeg)) {
    Taly = TickInterval(b.RYPos);
    VStep = Taly / b.RYPos * (screen ? Y0 - Y1 : Y2 - Y0);
  } else {
    Taly = TickInterval(-b.RYNeg);
    VStep = screen ? Taly / b.RYNeg * (Y0 - Y2) : (Y1 - Y0) * Taly / b.RYNeg;
  }
  if (screen || f.Marks) {
    AddRun(scale, PlanTicks(f.On, true, X1, Y0, Taly, 0, b.RYPos, VStep));
    AddRun(scale, PlanTicks(f.On, true, X1, Y0, -Taly, 0, b.RYNeg, -VStep));
  }
  return scale;
}

ScalePlan HorizontalScale(FramePlan& f, const RBox& DataBox) {
  const bool screen = f.On == Surface::Screen;
  const IBox& box = f.Box;
  const Real X1 = box.X1, X2 = box.X2, BoxWdt = box.BoxWdt;
  // The numbers hang under the bottom edge: Y2 on the screen, Y1 in the file.
  const Real edge = screen ? box.Y2 : box.Y1;
  const Real XMin = DataBox.XMin, XMax = DataBox.XMax;
  ScalePlan scale;
  if (!std::isfinite(XMin) || !std::isfinite(XMax) || !(XMax > XMin)) {
    // A single point (or no sound range): its index stands at the left edge.
    const Real only = std::isfinite(XMin) ? XMin : 0;
    if (screen || f.Marks) AddRun(scale, PlanTicks(f.On, false, X1, edge, 1, only, only, 0));
  } else if (XMin <= 0 && 0 <= XMax) {
    const Real RXPos = XMax, RXNeg = XMin;
    if (XMin < 0) {
      const Real shift = MulDiv(BoxWdt, RXNeg, RXPos - RXNeg);
      f.X0 = screen ? Pixel(X1 - Pixel(shift)) : box.X1 - static_cast<LongInt>(RoundToLong(shift));
      if (box.YScale) scale.ZeroLine = Rule{f.X0, box.Y1, f.X0, box.Y2};
    }
    const Real X0 = f.X0;
    const ZeroAxis a = HorizontalThroughZero(RXPos, RXNeg, X2 - X0, X1 - X0);
    // The file writes both runs, so a range from 0 gets its mark 0 twice.
    if (screen ? XMax > 0 : f.Marks)
      AddRun(scale, PlanTicks(f.On, false, X0, edge, a.Taly, 0, RXPos, a.Step));
    if (screen ? XMin < 0 : f.Marks)
      AddRun(scale, PlanTicks(f.On, false, X0, edge, -a.Taly, 0, RXNeg, -a.Step));
  } else {
    // The file counts an end within 0.001 of a multiple as one, the screen within 0.0001.
    const OneSignAxis a = HorizontalOneSign(XMin, XMax, BoxWdt, screen ? 0.0001 : 0.001);
    Real FirstHatch;
    if (screen)
      FirstHatch = a.Sign == 1 ? Pixel(X1 + Pixel(MulDiv(a.StartMark - XMin, BoxWdt, a.XRange)))
                               : Pixel(X2 - Pixel(MulDiv(XMax - a.StartMark, BoxWdt, a.XRange)));
    else
      FirstHatch = a.Sign == 1 ? X1 + MulDiv(a.StartMark - XMin, BoxWdt, a.XRange)
                               : X2 - MulDiv(XMax - a.StartMark, BoxWdt, a.XRange);
    AddRun(scale, PlanTicks(f.On, false, FirstHatch, edge, a.Sign * a.Taly, a.StartMark, a.FarBound,
                            a.Sign * a.Step));
  }
  return scale;
}

// The time axis of a dated series: a mark at the start of each year, or of every few years,
// labelled with the year; where a year takes room enough, a mark at every quarter or month
// (or every few months), labelled with its year and period. The marks are spaced for labels of
// the usual size; a canvas with a larger font leaves some of them out (SpacedTicks).
std::optional<ScalePlan> DatedScale(const FramePlan& f, const RBox& DataBox, const SeriesDates& d) {
  const Real XMin = DataBox.XMin, XMax = DataBox.XMax;
  const LongInt per = PeriodsPerYear(d.Frequency);
  if (!(d.Frequency == Annual || d.Frequency == Quarterly || d.Frequency == Monthly) ||
      !std::isfinite(XMin) || !std::isfinite(XMax) ||
      !(XMax > XMin) || d.Period < 1 || d.Period > per)
    return std::nullopt;
  const bool screen = f.On == Surface::Screen;
  const IBox& box = f.Box;
  const Real edge = screen ? box.Y2 : box.Y1;
  const Real across = box.BoxWdt / (XMax - XMin);  // from one point to the next
  // The room a label of the usual size takes with its gap, in pixels or points: a year, and a
  // year with its period.
  const Real yearRoom = screen ? 40 : 28, periodRoom = screen ? 64 : 46;
  // Periods counted from the start of year 0; point t is period origin + t.
  const long long origin = static_cast<long long>(d.Year) * per + (d.Period - 1);
  const long long first = origin + static_cast<long long>(std::ceil(XMin));
  const long long last = origin + static_cast<long long>(std::floor(XMax));
  // Marks every step periods, at periods that are multiples of it.
  long long step = 0;
  bool periods = false;
  if (per > 1) {
    const std::vector<long long> steps =
        per == 4 ? std::vector<long long>{1, 2} : std::vector<long long>{1, 3, 6};
    for (long long k : steps)
      if (k * across >= periodRoom) {
        step = k;
        periods = true;
        break;
      }
  }
  if (!periods) {
    // 1, 2, 5, 10, 20, 50, ... years.
    const Real yearWidth = across * per;
    long long years = 1;
    for (int i = 0; years * yearWidth < yearRoom && i < 60; ++i)
      years = (i % 3 == 1) ? years / 2 * 5 : years * 2;
    step = years * per;
  }
  const auto floorDiv = [](long long a, long long b) { return a / b - ((a % b != 0) && (a < 0)); };
  TickRun run;
  run.Vertical = false;
  for (long long a = floorDiv(first + step - 1, step) * step; a <= last && run.Ticks.size() < 2000;
       a += step) {
    const Real at = box.X1 + (Real(a - origin) - XMin) * across;
    const long long year = floorDiv(a, per);
    const long long period = a - year * per + 1;
    std::string label = std::to_string(year);
    if (periods) {
      if (per == 4) {
        label += " Q" + std::to_string(period);
      } else {
        label += period < 10 ? "-0" : "-";
        label += std::to_string(period);
      }
    }
    run.Ticks.push_back({screen ? Real(Pixel(at)) : at, edge, std::move(label)});
  }
  ScalePlan scale;
  AddRun(scale, std::move(run));
  return scale;
}

FramePlan NewFrame(const RBox& box, const IBox& frame, Surface On) {
  FramePlan f;
  f.On = On;
  f.Box = frame;
  f.YUB = box.YUB;
  f.YLB = box.YLB;
  f.YRange = box.YRange;
  f.XRange = box.XRange;
  f.XLB = box.XLB;
  f.XRB = box.XRB;
  f.X0 = frame.X1;
  f.Y0 = On == Surface::Screen ? frame.Y2 : frame.Y1;
  return f;
}

}  // namespace

std::optional<SeriesDates> DatesOf(const Workbench& wb) {
  if (!HasStartDate(wb)) return std::nullopt;
  const Frequency per = wb.DataBox.DataFrequency;
  const LongInt period = per == Quarterly ? wb.StartDate.QuartInt
                         : per == Monthly ? wb.StartDate.MonthInt
                                          : 1;
  return SeriesDates{per, wb.StartDate.YearInt, period, wb.DataBox.NoPunct};

}

FramePlan PlanSeriesFrame(const RBox& DataBox, const IBox& Box, Surface On,
                          const std::optional<SeriesDates>& Dates) {
  FramePlan f = NewFrame(DataBox, Box, On);
  f.Outline = Box.DoFrame;
  f.Marks = Box.DoMarks;
  const SoundRange y = SoundYRange(DataBox.YMin, DataBox.YMax);
  f.YUB = y.Max;
  f.YLB = y.Min;
  f.YRange = y.Max - y.Min;
  f.XRange = DataBox.XMax - DataBox.XMin;
  if (Box.YScale) f.YScale = VerticalScale(f, y);
  if (Box.XScale) {
    if (Dates && Dates->Points == DataBox.NoPunct && (On == Surface::Screen || f.Marks))
      f.XScale = DatedScale(f, DataBox, *Dates);
    if (!f.XScale) f.XScale = HorizontalScale(f, DataBox);
  }
  return f;
}

FramePlan PlanSpectrumFrame(const RBox& RealBox, const IBox& Box, Surface On) {
  FramePlan f = NewFrame(RealBox, Box, On);
  f.Spectrum = true;
  const Real UpperBound = SpectrumUpperBound(RealBox.YMax);
  const Real Taly = TickInterval(UpperBound);
  const Real VStep = DivMul(Box.BoxHgt, UpperBound, Taly);
  f.YScale = ScalePlan();
  AddRun(*f.YScale, PlanTicks(On, true, Box.X1, f.Y0, Taly, 0, UpperBound, VStep));
  f.YUB = UpperBound;
  f.YLB = 0;
  f.XLB = RealBox.XMin;
  f.XRB = RealBox.XMax;
  return f;
}

void KeepFrameRange(RBox& box, const FramePlan& frame) {
  box.YUB = frame.YUB;
  box.YLB = frame.YLB;
  box.YRange = frame.YRange;
  box.XRange = frame.XRange;
  box.XLB = frame.XLB;
  box.XRB = frame.XRB;
}

RBox InvisiblyFramed(const RBox& RealBox) {
  RBox box = RealBox;
  box.YUB = SpectrumUpperBound(RealBox.YMax);
  box.YLB = 0;
  box.XLB = RealBox.XMin;
  box.XRB = RealBox.XMax;
  return box;
}

FigureStyle ConsoleFigureStyle() {
  FigureStyle style;
  style.Paper = Colour::Blue;
  style.Ink = Colour::Yellow;
  style.OverlayColour = Colour::Red;
  style.OverlayWidth = 1;
  style.BackgroundColour = Colour::Red;
  style.BackgroundWidth = 3;
  style.CaptionFont = "Courier New";
  style.CaptionSize = 9;
  style.LabelSize = 9;
  style.CaptionGap = 15;
  style.Notice = std::string(ConsoleGraphNotice);
  style.SpectrumLabels = FigureStyle::Labels::MonthlyOrPlain;
  style.ConsolePost = true;
  return style;
}

FigureStyle StyleOf(FigureLook look) {
  return look == FigureLook::Console ? ConsoleFigureStyle() : FigureStyle();
}

IBox ScreenFrameOnPage(const Workbench& wb, int pageWidth, int pageHeight) {
  IBox screen = wb.ScreenBox, post = wb.PostBox;
  screen.XC = pageWidth / 2;
  screen.YC = pageHeight / 2;
  InitialiseIBox(screen, post, wb.BoxWidth, wb.BoxHeight);
  return screen;
}

namespace {

// Builds the items of one figure in drawing order.
class Planner {
 public:
  explicit Planner(FigurePlan& plan) : plan_(plan) {}

  void Screen(FigurePart part) { plan_.Items.push_back({true, false, std::move(part)}); }
  void Post(FigurePart part) { plan_.Items.push_back({false, true, std::move(part)}); }
  void Both(FigurePart part) { plan_.Items.push_back({true, true, std::move(part)}); }

  // The frames of both surfaces; the curves are scaled by the ranges they set.
  void Frames(FramePlan screen, FramePlan post) {
    screenFrame_ = screen;
    postFrame_ = post;
    Screen(std::move(screen));
    Post(std::move(post));
  }

  // A curve scaled by its box as each surface's frame set it: one item when both agree.
  void Curve(const RBox& box, const LongVector& values, Colour pen, int width,
             bool perPoint = false) {
    CurvePlan onScreen{box, values, pen, width, perPoint};
    KeepFrameRange(onScreen.Box, screenFrame_);
    CurvePlan onPost = onScreen;
    KeepFrameRange(onPost.Box, postFrame_);
    if (onScreen.Box.YUB == onPost.Box.YUB && onScreen.Box.YLB == onPost.Box.YLB) {
      Both(std::move(onScreen));
    } else {
      Screen(std::move(onScreen));
      Post(std::move(onPost));
    }
  }

 private:
  FigurePlan& plan_;
  FramePlan screenFrame_, postFrame_;
};

// The frequency labels of a spectrum's screen frame. In kestran's rule an annual series
// counts as quarterly where annualAsQuarters says so.
std::optional<FrequencyAxis> SpectrumAxis(const FigureStyle& style, Frequency Seasonality,
                                          bool annualAsQuarters) {
  if (Seasonality == Monthly) return FrequencyAxis::Twelfths;
  if (style.SpectrumLabels == FigureStyle::Labels::MonthlyOrPlain) return FrequencyAxis::Quarters;
  if (Seasonality == Quarterly || (annualAsQuarters && Seasonality == Annual))
    return FrequencyAxis::Quarters;
  return std::nullopt;
}

FigurePlan NewPlan(const IBox& ScreenBox, const IBox& PostBox, std::string caption,
                   const FigureStyle& style) {
  FigurePlan plan;
  plan.ScreenBox = ScreenBox;
  plan.PostBox = PostBox;
  plan.Caption = std::move(caption);
  plan.Style = style;
  return plan;
}

// A spectrum in the file is framed as a series without a horizontal scale, and carries the
// quarter labels whatever the seasonality.
void SpectrumCurve(Planner& p, const FigureSetting& set, RBox box, const LongVector& values,
                   bool gain) {
  IBox spectrumPost = set.PostBox;
  spectrumPost.XScale = false;
  // A gain curve is framed from zero up, whatever its smallest value.
  if (gain) box.YMin = 0;
  p.Frames(PlanSpectrumFrame(box, set.ScreenBox, Surface::Screen),
           PlanSeriesFrame(box, spectrumPost, Surface::Post));
  if (const auto axis = SpectrumAxis(set.Style, set.Seasonality, true)) p.Screen(*axis);
  p.Post(FrequencyAxis::Quarters);
  p.Curve(box, values, set.Style.Ink, set.Style.RuleWidth, gain);
}

void Overlay(Planner& p, const FigureSetting& set, const RBox& box, const LongVector& first,
             const LongVector& second) {
  p.Frames(PlanSeriesFrame(box, set.ScreenBox, Surface::Screen, set.Dates),
           PlanSeriesFrame(box, set.PostBox, Surface::Post, set.Dates));
  p.Curve(box, first, set.Style.Ink, set.Style.RuleWidth);
  p.Curve(box, second, set.Style.OverlayColour, set.Style.OverlayWidth);
}

// The gain framed by its own box, and the periodogram behind it on 0 .. 1.2 times its own
// maximum, without a scale of its own. Extra marks come between the axis and the curves.
template <class Marks>
void GainOverPeriodogram(Planner& p, const FigureSetting& set, const RBox& gainBox,
                         const LongVector& gain, const RBox& periodogramBox,
                         const LongVector& periodogram, Marks marks) {
  p.Frames(PlanSpectrumFrame(gainBox, set.ScreenBox, Surface::Screen),
           PlanSpectrumFrame(gainBox, set.PostBox, Surface::Post));
  if (const auto axis = SpectrumAxis(set.Style, set.Seasonality, false)) p.Both(*axis);
  marks();
  p.Both(CurvePlan{InvisiblyFramed(periodogramBox), periodogram, set.Style.BackgroundColour,
                   set.Style.BackgroundWidth, false});
  p.Curve(gainBox, gain, set.Style.Ink, set.Style.RuleWidth, true);
}

// The PostScript frame as a shown figure has it: frame, marks and scales switched on, as
// laying out the screen frame switches them on for both surfaces.
IBox ShownPostFrame(const Workbench& wb) {
  IBox screen = wb.ScreenBox, post = wb.PostBox;
  InitialiseIBox(screen, post, wb.BoxWidth, wb.BoxHeight);
  return post;
}

FigureSetting SettingOf(const Workbench& wb, const IBox& ScreenBox, const IBox& PostBox,
                        const FigureStyle& style) {
  return {ScreenBox, PostBox, wb.Legend, style, wb.FilterSpec.Seasonality, DatesOf(wb)};
}

DivisionLine AtPoint(LongInt TVert, const RBox& box) {
  return {Real(TVert), Real(box.NoPunct - 1)};
}

}  // namespace

FigurePlan PlanFigure(const Workbench& wb, const FigureStyle& style) {
  return PlanFigure(wb, wb.ScreenBox, style);
}

FigurePlan PlanFigure(const Workbench& wb, const IBox& ScreenBox, const FigureStyle& style) {
  const IBox PostBox = ShownPostFrame(wb);
  const FigureSetting set = SettingOf(wb, ScreenBox, PostBox, style);
  FigurePlan plan = NewPlan(ScreenBox, PostBox, wb.Legend, style);
  if (wb.GraphType < DataGraph || wb.GraphType > SeasonsGraph) return plan;
  plan.GraphType = wb.GraphType;
  Planner p(plan);
  const Colour ink = style.Ink;
  const int rule = style.RuleWidth;
  switch (wb.GraphType) {
    case DataGraph: {
      IBox screen = ScreenBox;
      screen.XScale = true;
      p.Frames(PlanSeriesFrame(wb.PlotBox, screen, Surface::Screen, set.Dates),
               PlanSeriesFrame(wb.PlotBox, PostBox, Surface::Post, set.Dates));
      if (wb.DoSmoothingBands)
        p.Screen(BreakBands{wb.SBandWidth, wb.SBandCentre, wb.DataBox.NoPunct});
      if (wb.DiscardFromStart) p.Screen(AtPoint(wb.TVert, wb.DataBox));
      if (wb.DiscardFromEnd) p.Screen(AtPoint(wb.TVert2, wb.DataBox));
      p.Curve(wb.PlotBox, wb.PlotVector, ink, rule);
      break;
    }
    case PeriodoGraph:
      SpectrumCurve(p, set, wb.SpectraBox, wb.SpectraVec, false);
      break;
    case SpectraGraph:
      SpectrumCurve(p, set, wb.PlotBox, wb.PlotVector, true);
      break;
    case DataOverplotGraph:
      Overlay(p, set, wb.DataBox, wb.DataVector, wb.TrendVector);
      break;
    case ExtensionsGraph:
      p.Frames(PlanSeriesFrame(wb.CycleBox, ScreenBox, Surface::Screen),
               PlanSeriesFrame(wb.CycleBox, PostBox, Surface::Post));
      // The file marks the junctions before the curve, the screen after it.
      p.Post(AtPoint(wb.TVert, wb.CycleBox));
      if (wb.Rotated) p.Post(AtPoint(wb.TVert2, wb.CycleBox));
      p.Curve(wb.CycleBox, wb.CycleVec, ink, rule);
      p.Screen(AtPoint(wb.TVert, wb.CycleBox));
      if (wb.Rotated) p.Screen(AtPoint(wb.TVert2, wb.CycleBox));
      break;
    case BackgroundPlot:
      GainOverPeriodogram(p, set, wb.SpectraBox, wb.SpectraVec, wb.PlotBox, wb.PlotVector, [&] {
        if (wb.FilterSpec.FilterFamily == LowSigmoid && !wb.DoSeasonalAdjustment) {
          // The bounds of the transition band, in whole degrees.
          p.Both(DivisionLine{Real(static_cast<LongInt>(RoundToLong(wb.FilterSpec.MB))), 180});
          p.Both(DivisionLine{Real(static_cast<LongInt>(RoundToLong(wb.FilterSpec.MC))), 180});
        }
      });
      break;
    case CycleGraph:
      Overlay(p, set, wb.ResidueBox, wb.ResidueVec, wb.CycleVec);
      break;
    case SeasonsGraph:
      Overlay(p, set, wb.DataBox, wb.DataVector, wb.AdjustedVec);
      break;
  }
  return plan;
}

namespace {

// A plan of the given graph type, filled by build.
template <class Build>
FigurePlan BlockFigure(const FigureSetting& set, Graph graphType, Build build) {
  FigurePlan plan = NewPlan(set.ScreenBox, set.PostBox, set.Caption, set.Style);
  plan.GraphType = graphType;
  Planner p(plan);
  build(p);
  return plan;
}

}  // namespace

FigurePlan SeriesFigure(const FigureSetting& set, const RBox& box, const LongVector& series) {
  return BlockFigure(set, DataGraph, [&](Planner& p) {
    IBox screen = set.ScreenBox;
    screen.XScale = true;
    p.Frames(PlanSeriesFrame(box, screen, Surface::Screen, set.Dates),
             PlanSeriesFrame(box, set.PostBox, Surface::Post, set.Dates));
    p.Curve(box, series, set.Style.Ink, set.Style.RuleWidth);
  });
}

FigurePlan OverlayFigure(const FigureSetting& set, const RBox& box, const LongVector& first,
                         const LongVector& second) {
  return BlockFigure(set, DataOverplotGraph,
                     [&](Planner& p) { Overlay(p, set, box, first, second); });
}

FigurePlan PeriodogramFigure(const FigureSetting& set, const RBox& box,
                             const LongVector& ordinates) {
  return BlockFigure(set, PeriodoGraph,
                     [&](Planner& p) { SpectrumCurve(p, set, box, ordinates, false); });
}

FigurePlan GainFigure(const FigureSetting& set, const RBox& box, const LongVector& gain) {
  return BlockFigure(set, SpectraGraph, [&](Planner& p) { SpectrumCurve(p, set, box, gain, true); });
}

FigurePlan GainOverPeriodogramFigure(const FigureSetting& set, const RBox& gainBox,
                                     const LongVector& gain, const RBox& periodogramBox,
                                     const LongVector& periodogram) {
  return BlockFigure(set, BackgroundPlot, [&](Planner& p) {
    GainOverPeriodogram(p, set, gainBox, gain, periodogramBox, periodogram, [] {});
  });
}

}  // namespace sa::graphs

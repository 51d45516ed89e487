// The plan of a figure: everything that is drawn, decided once from the Workbench. The
// screen painter and the PostScript writer both draw from a plan and never change the state
// it was made from; a console graphics window can draw from the same plan with its own style.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/host.h"
#include "core/types.h"
#include "graphs/canvas.h"
#include "graphs/namespace.h"

namespace sa::core {
struct Workbench;
}  // namespace sa::core

namespace sa::graphs {

// The two surfaces a figure is laid out on. Their frames differ in units and direction
// (screen y grows downwards, PostScript y upwards) and in how positions are rounded.
enum class Surface { Screen, Post };

// How a figure looks on a canvas: colours, pen widths, fonts and the caption's place.
struct FigureStyle {
  Colour Ink = Colour::Black;  // frame, axes, ticks, labels and single curves
  int RuleWidth = 1;           // pen width of the frame, the axes and single curves
  Colour OverlayColour = Colour::Red;
  int OverlayWidth = 2;  // the second curve of an overlay figure
  Colour BackgroundColour = Colour::Red;
  int BackgroundWidth = 1;  // the periodogram behind a gain curve
  // Tick labels: "Symbol" shows the letter p as pi.
  std::string LabelFont = "Symbol";
  int LabelSize = 10;
  std::string CaptionFont = "Courier New";
  int CaptionSize = 12;
  int CaptionDrop = 60;  // from the frame's bottom edge to the caption's top
  int CaptionGap = 20;   // between the two lines of a long caption
  // Whether a series of both signs gets its zero line (the axis rule) across the frame.
  bool AxisRule = true;
  Colour Paper = Colour::White;  // what the figure is drawn on
  // A line centred at the top of the surface, 10 pixels from its edge; none when empty.
  std::string Notice;
  // Which spectra get frequency labels in fractions of pi: by the seasonality (quarterly and
  // annual in quarters, monthly in twelfths, others none), or monthly in twelfths and all
  // others in quarters.
  enum class Labels { BySeasonality, MonthlyOrPlain } SpectrumLabels = Labels::BySeasonality;
  // PostScript: the header also defines showqhatch, and every curve drawn in a colour other
  // than the ink is written in red with a pen of 1.0.
  bool ConsolePost = false;
};

// A numbered tick: the foot of the tick on the frame's edge and the number written by it.
struct Tick {
  Real X = 0, Y = 0;
  std::string Label;
};

// One run of ticks along an axis, in drawing order.
struct TickRun {
  bool Vertical = true;
  std::vector<Tick> Ticks;
};

// A straight line in the frame's units.
struct Rule {
  LongInt X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// One scale of a frame: the zero line where the range runs through zero, then the ticks.
struct ScalePlan {
  std::optional<Rule> ZeroLine;
  std::vector<TickRun> Runs;
};

// A frame on one surface with its scales, and the range it maps onto its height.
struct FramePlan {
  Surface On = Surface::Screen;
  IBox Box;               // the frame's corners on its surface
  bool Spectrum = false;  // the frame of a spectrum: outline and vertical scale only
  bool Outline = true;
  bool Marks = true;  // PostScript: the label font is chosen (DoMarks)
  std::optional<ScalePlan> YScale, XScale;
  LongInt X0 = 0, Y0 = 0;  // where the axes cross
  Real YUB = 0, YLB = 0, YRange = 0, XRange = 0, XLB = 0, XRB = 0;
};

// The calendar of a dated series: its frequency (annual, quarterly or monthly), the year and
// period (from 1) of its point 0, and its number of points. A series of that many points is
// dated by it.
struct SeriesDates {
  core::Frequency Frequency{};
  LongInt Year = 0, Period = 1, Points = 0;
};

// The calendar of the data of the Workbench, when they are dated.
std::optional<SeriesDates> DatesOf(const Workbench& wb);

// The frame and scales of a series on a surface; Box's flags say what is drawn. A series
// that the dates given cover has its time axis marked in years (or in quarters or months
// with their years, when the span is short); any other keeps its point numbers.
FramePlan PlanSeriesFrame(const RBox& DataBox, const IBox& Box, Surface On,
                          const std::optional<SeriesDates>& Dates = std::nullopt);
// The frame and vertical scale of a spectrum or gain curve: 0 .. 1.2 times its maximum.
FramePlan PlanSpectrumFrame(const RBox& RealBox, const IBox& Box, Surface On);
// A run of numbered ticks from (XStart, YStart), Step apart, from FirstMark by Taly while
// |value| <= |FarBound|. On the screen the positions are rounded as they accumulate and a
// vertical run climbs upwards by Step; in PostScript they are not rounded.
TickRun PlanTicks(Surface On, bool Vertical, Real XStart, Real YStart, Real Taly, Real FirstMark,
                  Real FarBound, Real Step);
// The ticks of a run whose numbers stand clear of each other: every k-th tick from the
// first, with k the least of 1, 2, 4, 5, 10, 20, 40, 50, ... for which each number keeps Gap
// from its neighbours. Extent is a number's length along the run (its width on a horizontal
// run, its height on a vertical one); numbers are centred on their ticks. Each surface
// measures with its own fonts.
TickRun SpacedTicks(const TickRun& run, const std::function<Real(const std::string&)>& Extent,
                    Real Gap);
// The same for a row of labels along a horizontal axis, given their left and right ends:
// which to keep, every k-th from the first, k the least divisor of count - 1 (so that the
// last label stays) that leaves Gap between neighbours.
std::vector<bool> SpacedLabels(const std::vector<Real>& Left, const std::vector<Real>& Right,
                               Real Gap);
// The room left between two numbers of a run, in pixels on the screen and in points in
// PostScript.
inline constexpr Real ScreenLabelGap = 6, PostLabelGap = 4;
// The box with the range its frame maps onto the height (and the other framing results).
void KeepFrameRange(RBox& box, const FramePlan& frame);
// A spectrum scaled to 0 .. 1.2 times its own maximum, without a frame of its own.
RBox InvisiblyFramed(const RBox& RealBox);

// The labels in fractions of pi under a spectrum frame.
enum class FrequencyAxis { Quarters, Twelfths };

// Shaded break intervals of a data figure, over a series of NoPunct points.
struct BreakBands {
  TriIntVec Width, Centre;
  LongInt NoPunct = 0;
};

// A vertical line across the frame at At of Span (a point index of NoPunct - 1, or degrees
// of 180): dotted on the screen, dashed in PostScript.
struct DivisionLine {
  Real At = 0, Span = 0;
};

// A curve scaled by Box (its YUB, YLB and NoPunct). PerPoint curves hold one value for each
// point of the frame's width (the gain curves); PostScript writes them point by point.
struct CurvePlan {
  RBox Box;
  LongVector Values;
  Colour Pen = Colour::Black;
  int Width = 1;
  bool PerPoint = false;
};

using FigurePart = std::variant<FramePlan, FrequencyAxis, BreakBands, DivisionLine, CurvePlan>;

// One part of the figure and the surfaces it is drawn on.
struct FigureItem {
  bool OnScreen = true, OnPost = true;
  FigurePart Part;
};

struct FigurePlan {
  Graph GraphType{};  // Graph{}: nothing is drawn
  IBox ScreenBox, PostBox;
  std::vector<FigureItem> Items;  // in drawing order
  std::string Caption;
  FigureStyle Style;
};

// The top notice of every figure in brixold's graphics window.
inline constexpr std::string_view ConsoleGraphNotice =
    "To Continue, Close the Graph Window and Press <RETURN>";
// brixold's look: yellow ink on blue paper; the second curve of an overlay and the periodogram
// behind a gain in red, the periodogram thick; the monthly spectra on the seasonal axis and
// all others on the plain one; PostScript with the console's header and red second curves.
FigureStyle ConsoleFigureStyle();
// The style of a program's look: kestran's pages draw in the default style.
FigureStyle StyleOf(FigureLook look);

// The figure of wb.GraphType on the frames wb.ScreenBox and wb.PostBox.
FigurePlan PlanFigure(const Workbench& wb, const FigureStyle& style = FigureStyle());
// The same with the screen frame given, as a page laid out for its own size has it.
FigurePlan PlanFigure(const Workbench& wb, const IBox& ScreenBox,
                      const FigureStyle& style = FigureStyle());

// Building blocks: the figures of given series on given frames, for figures that no
// GraphType of the Workbench describes. Seasonality chooses the frequency labels of spectra.
struct FigureSetting {
  IBox ScreenBox, PostBox;
  std::string Caption;
  FigureStyle Style;
  Frequency Seasonality{};
  std::optional<SeriesDates> Dates = std::nullopt;  // the calendar of dated data
};
// One series in its own frame (as DataGraph).
FigurePlan SeriesFigure(const FigureSetting& set, const RBox& box, const LongVector& series);
// Two series in the frame of the first; the second in the overlay colour (as
// DataOverplotGraph).
FigurePlan OverlayFigure(const FigureSetting& set, const RBox& box, const LongVector& first,
                         const LongVector& second);
// A periodogram over 0 .. pi (as PeriodoGraph).
FigurePlan PeriodogramFigure(const FigureSetting& set, const RBox& box, const LongVector& ordinates);
// A gain curve, one value for each point of the frame's width, framed from zero (as
// SpectraGraph).
FigurePlan GainFigure(const FigureSetting& set, const RBox& box, const LongVector& gain);
// A gain curve over a periodogram drawn without a scale of its own (as BackgroundPlot).
FigurePlan GainOverPeriodogramFigure(const FigureSetting& set, const RBox& gainBox,
                                     const LongVector& gain, const RBox& periodogramBox,
                                     const LongVector& periodogram);

// The screen frame of the Workbench's frame size centred on a page of this size.
IBox ScreenFrameOnPage(const Workbench& wb, int pageWidth, int pageHeight);

}  // namespace sa::graphs

/*
 * These tests check the screen drawing of a figure. They cover frame geometry and the clamping of
 * page sizes, the tick interval chosen for a range, the numbers and positions ScreenFrame gives
 * its ticks and zero line, ScreenPlot's curve and gaps, decorations such as the pi axis and
 * highlighted intervals, and the figures that PaintFigure draws from PlanFigure's plans. Frame
 * gives a standard 510 by 348 pixel frame, and SeriesBox gives a data box indexed from 0.
 * VerticalLabels and HorizontalLabels sort the recorded texts by where they lie relative to the
 * frame. The last tests paint each figure twice and check that painting and writing leave the
 * Workbench unchanged.
 */
#include "graphs/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <variant>

#include "core/databox.h"
#include "core/datafile.h"
#include "figure_fixture.h"
#include "graphs/postscript.h"
#include "recording_canvas.h"
#include "support/scripted_host.h"

using namespace sa::graphs;
using namespace sa::core;

namespace {

// A screen frame 510 by 348 pixels from (257, 210), as on a 1024 by 768 page.
IBox Frame() {
  IBox box, post;
  box.XC = 512;
  box.YC = 384;
  // The frame is centred on (512, 384): 257 + 510 / 2 = 512 and 210 + 348 / 2 = 384.
  InitialiseIBox(box, post, 18, 12);
  return box;
}

RBox SeriesBox(LongInt n, Real ymin, Real ymax) {
  RBox box;
  box.NoPunct = n;
  box.XMin = 0;
  // The horizontal scale runs over point indices. For example, 120 points span 0 to 119.
  box.XMax = n - 1;
  box.YMin = ymin;
  box.YMax = ymax;
  return box;
}

// The labels of the vertical scale (left of the frame) in drawing order.
std::vector<std::string> VerticalLabels(const RecordingCanvas& page, const IBox& box) {
  std::vector<std::string> out;
  for (const auto& t : page.texts)
    if (t.x < box.X1 && t.y < box.Y2 + 10) out.push_back(t.text);
  return out;
}
std::vector<std::string> HorizontalLabels(const RecordingCanvas& page, const IBox& box) {
  std::vector<std::string> out;
  for (const auto& t : page.texts)
    if (t.y > box.Y2) out.push_back(t.text);
  return out;
}

// The cases show widths clamped to between 6 and 18 and heights to between 4 and 12, with NaN
// falling to the minimum of 6 by 4. A width of 18 gives 510 points and 6 gives 170. The screen
// frame keeps the post width, but its height is slightly greater: 348 against 340.
TEST(ScreenGeometry, FrameOnTheScreenAndPageParametersClamp) {
  const IBox box = Frame();
  EXPECT_EQ(box.X1, 257);
  EXPECT_EQ(box.Y1, 210);
  EXPECT_EQ(box.X2, 767);
  EXPECT_EQ(box.Y2, 558);
  EXPECT_EQ(box.BoxWdt, 510);
  EXPECT_EQ(box.BoxHgt, 348);
  EXPECT_TRUE(box.DoFrame && box.DoMarks && box.XScale && box.YScale);

  const struct {
    Real w, h, wantW, wantH;
    LongInt postW, postH, screenH;
  } cases[] = {
      {99, 3.75, 18, 4, 510, 114, 116},
      {5, 13, 6, 12, 170, 340, 348},
      {9, 6, 9, 6, 256, 170, 174},
      {12, 12, 12, 12, 340, 340, 348},
      {std::nan(""), std::nan(""), 6, 4, 170, 114, 116},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    Workbench wb(host);
    wb.BoxWidth = c.w;
    wb.BoxHeight = c.h;
    PageParameters(wb);
    EXPECT_EQ(wb.BoxWidth, c.wantW);
    EXPECT_EQ(wb.BoxHeight, c.wantH);
    EXPECT_EQ(wb.PostBox.X2, c.postW);
    EXPECT_EQ(wb.PostBox.Y2, c.postH);
    EXPECT_EQ(wb.PostBox.BoxWdt, c.postW);
    EXPECT_EQ(wb.ScreenBox.BoxWdt, c.postW);
    EXPECT_EQ(wb.ScreenBox.BoxHgt, c.screenH);
    EXPECT_EQ(wb.ScreenBox.X1, 450 - c.postW / 2);
    EXPECT_FALSE(wb.NoPageParameters);
  }
}

// TallyPoints picks a tick interval from a range. For example, 14 gives 2.5, 99 gives 20 and 250
// gives 50.
TEST(ScreenGeometry, TallyPointsExamples) {
  const struct {
    Real range, taly;
  } cases[] = {{0.05, 0.01}, {0.5, 0.1}, {1, 0.25}, {3, 1},    {7.3, 2},  {9.6, 2},
               {12.6, 2.5},  {14, 2.5},  {99, 20},  {119, 25}, {250, 50}, {12.4, 2.5}};
  for (const auto& c : cases) {
    Real taly = -1;
    TallyPoints(c.range, taly);
    // The tolerance is relative to the expected interval, so the small intervals such as 0.01 are
    // checked just as tightly.
    EXPECT_NEAR(taly, c.taly, 1e-12 * c.taly) << c.range;
  }
  Real kept = 7;
  // A zero range leaves the interval as it was: 7 stays 7.
  TallyPoints(0, kept);
  EXPECT_EQ(kept, 7);
}

// The bounds are widened past the data, as in 100..110 framed as 98..112. A range of both signs is
// labelled upward from 0 and then downward from a second 0: -3..7 gives 0 to 8 and then 0 to -4.
TEST(ScreenFrame, TickListsOfTheWorkedSeries) {
  const struct {
    Real ymin, ymax, yub, ylb;
    std::vector<std::string> labels;
  } cases[] = {
      {100, 110, 112, 98, {"100", "102.5", "105", "107.5", "110"}},
      {2, 10, 12, 0, {"0", "2.5", "5", "7.5", "10"}},
      {-3, 7, 8.4, -4, {"0", "2", "4", "6", "8", "0", "-2", "-4"}},
      {-10, -2, 0, -12, {"0", "-2.5", "-5", "-7.5", "-10"}},
      {-110, -100, -98, -112, {"-100", "-102.5", "-105", "-107.5", "-110"}},
  };
  for (const auto& c : cases) {
    RecordingCanvas page;
    IBox box = Frame();
    RBox data = SeriesBox(120, c.ymin, c.ymax);
    ScreenFrame(page, data, box);
    EXPECT_NEAR(data.YUB, c.yub, 1e-9);
    EXPECT_NEAR(data.YLB, c.ylb, 1e-9);
    EXPECT_EQ(VerticalLabels(page, box), c.labels) << c.ymin << " .. " << c.ymax;
    EXPECT_EQ(HorizontalLabels(page, box),
              (std::vector<std::string>{"0", "25", "50", "75", "100"}));
  }
}

TEST(ScreenFrame, PositionsOfTicksNumbersAndZeroLine) {
  RecordingCanvas page;
  IBox box = Frame();
  RBox data = SeriesBox(120, -3, 7);
  ScreenFrame(page, data, box);
  // Zero sits 4 of the 12.4 units above the bottom: 558 + round(-4 * 348 / 12.4) = 558 - 112 =
  // 446.
  const int zero = 558 + static_cast<int>(std::nearbyint(-4 * 348 / 12.4));
  EXPECT_EQ(box.Y0, zero);
  EXPECT_EQ(box.X0, 257);
  // The frame's outline, then the zero line across it.
  ASSERT_EQ(page.rects.size(), 1u);
  // The outline reaches one pixel past X2 and Y2.
  EXPECT_EQ(page.rects[0].x2, 768);
  EXPECT_EQ(page.rects[0].y2, 559);
  EXPECT_EQ(page.lines[0].y1, zero);
  EXPECT_EQ(page.lines[0].x1, 257);
  EXPECT_EQ(page.lines[0].x2, 767);
  // The first vertical tick: 5 pixels into the frame at the zero level, its number
  // right-aligned 15 pixels left of the edge and centred on the tick.
  EXPECT_EQ(page.lines[1].x1, 257);
  EXPECT_EQ(page.lines[1].x2, 262);
  EXPECT_EQ(page.lines[1].y1, zero);
  // "0" is 8 pixels wide and ends 15 pixels left of the edge: 257 - 8 - 15 = 234. It is raised by
  // half the text height of 12, to centre it on the tick.
  EXPECT_EQ(page.texts[0].x, 257 - 8 - 15);
  EXPECT_EQ(page.texts[0].y, zero - 6);
  // The horizontal "25": centred under its tick, which rises 5 pixels from the bottom edge.
  const DrawnText* t25 = page.Find("25");
  ASSERT_NE(t25, nullptr);
  // 25 / 119 * 510 = 107.14, which rounds to 107, giving x = 364. The two-character label starts 8
  // pixels to the left of that.
  const int x25 = 257 + static_cast<int>(std::nearbyint(25.0 / 119 * 510));
  EXPECT_EQ(t25->x, x25 - 8);
  EXPECT_EQ(t25->y, 558 + 20);
  bool tick = false;
  for (const auto& l : page.lines) tick |= l.x1 == x25 && l.y1 == 558 && l.y2 == 553;
  EXPECT_TRUE(tick);
}

// The zero level is Y2 + round(BoxHgt RYNeg / (RYPos - RYNeg)), multiplied before it is
// divided: the other order rounds some ranges to the neighbouring pixel.
TEST(ScreenFrame, ZeroLevelOfSeriesOfBothSigns) {
  const struct {
    Real height, ymin, ymax;
    int offset;  // of the zero line from the bottom edge
  } cases[] = {
      {12, -3, 7, -112},
      {6, -15, 23, -71},
      {6, -30, 46, -71},
      {4, -17, 57, -30},
      // Tiny values of both signs still straddle zero, though their product underflows.
      {12, -1e-200, 1e-200, -174},
  };
  for (const auto& c : cases) {
    RecordingCanvas page;
    IBox box, post;
    box.XC = 512;
    box.YC = 384;
    InitialiseIBox(box, post, 18, c.height);
    RBox data = SeriesBox(120, c.ymin, c.ymax);
    ScreenFrame(page, data, box);
    EXPECT_EQ(box.Y0 - box.Y2, c.offset) << c.ymin << " .. " << c.ymax;
    EXPECT_LT(data.YLB, 0) << c.ymin;
    ASSERT_FALSE(page.lines.empty());
    EXPECT_EQ(page.lines[0].y1, box.Y0);
  }
}

// Horizontal ranges that do not start at 0: through zero the longer side sets the ticks;
// of one sign they start at the first multiple beyond the end nearest zero.
TEST(ScreenFrame, HorizontalScalesOffZero) {
  const struct {
    Real xmin, xmax;
    std::vector<std::string> labels;
  } cases[] = {
      {-20, 110, {"0", "25", "50", "75", "100", "0"}},
      {-110, 20, {"0", "0", "-25", "-50", "-75", "-100"}},
      {5, 130, {"25", "50", "75", "100", "125"}},
      {-130, -5, {"-25", "-50", "-75", "-100", "-125"}},
      {50.025, 170.025, {"75", "100", "125", "150"}},
      {50.003, 170.003, {"50", "75", "100", "125", "150"}},
  };
  for (const auto& c : cases) {
    RecordingCanvas page;
    IBox box = Frame();
    // Turning off the vertical scale leaves only the horizontal labels below the frame.
    box.YScale = false;
    RBox data = SeriesBox(120, 1, 2);
    data.XMin = c.xmin;
    data.XMax = c.xmax;
    ScreenFrame(page, data, box);
    EXPECT_EQ(HorizontalLabels(page, box), c.labels) << c.xmin << " .. " << c.xmax;
  }
}

// Each degenerate series is framed and plotted. The bounds must be finite with upper above lower,
// both scales must have labels, no text may read as a non-number, and fewer than 40 texts may be
// drawn.
TEST(ScreenFrame, DegenerateSeriesFrameSoundly) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Real inf = std::numeric_limits<Real>::infinity();
  const struct {
    const char* what;
    LongInt n;
    Real values[4];
  } cases[] = {
      {"constant", 4, {5, 5, 5, 5}},
      {"zeros", 4, {0, 0, 0, 0}},
      {"largest exactly 0", 4, {-3, 0, -1, -2}},
      {"smallest exactly 0", 4, {3, 0, 1, 2}},
      {"single point", 1, {42}},
      {"single negative point", 1, {-0.001}},
      {"not a number", 4, {1, nan, 3, 2}},
      {"infinity", 4, {1, inf, 3, -inf}},
      {"tiny", 4, {1e-310, 2e-310, 0, 1e-310}},
      {"huge", 4, {-1e307, 4e307, 0, 4e307}},
  };
  for (const auto& c : cases) {
    RecordingCanvas page;
    IBox box = Frame();
    LongVector v;
    RBox data;
    data.NoPunct = c.n;
    for (LongInt t = 0; t < c.n; ++t) v[t] = c.values[t];
    MakeDataBox(data, v);
    ScreenFrame(page, data, box);
    ScreenPlot(page, data, box, v);
    EXPECT_TRUE(std::isfinite(data.YUB) && std::isfinite(data.YLB) && data.YUB > data.YLB)
        << c.what;
    EXPECT_FALSE(VerticalLabels(page, box).empty()) << c.what;
    EXPECT_FALSE(HorizontalLabels(page, box).empty()) << c.what;
    EXPECT_LT(page.texts.size(), 40u) << c.what;
    for (const auto& t : page.texts) {
      EXPECT_EQ(t.text.find("nan"), std::string::npos) << c.what;
      EXPECT_EQ(t.text.find("inf"), std::string::npos) << c.what;
    }
    // Every point of the curve lies within the frame, and something was drawn.
    int curve = 0;
    for (const auto& l : page.lines)
      if (l.y1 != l.y2 || l.x2 - l.x1 > 5) {
        EXPECT_GE(l.y2, box.Y1) << c.what;
        EXPECT_LE(l.y2, box.Y2) << c.what;
        ++curve;
      }
    EXPECT_GT(curve, 0) << c.what;
  }
}

// Three points, 0, 5 and 10, on bounds 0..10 go from the bottom-left corner (257, 558) through the
// centre (512, 384) to the top-right corner (767, 210).
TEST(ScreenPlot, CurveRunsEdgeToEdgeAndSkipsGaps) {
  RecordingCanvas page;
  IBox box = Frame();
  RBox data = SeriesBox(3, 0, 10);
  data.YUB = 10;
  data.YLB = 0;
  LongVector v;
  v[0] = 0;
  v[1] = 5;
  v[2] = 10;
  ScreenPlot(page, data, box, v);
  ASSERT_EQ(page.moves.size(), 1u);
  EXPECT_EQ(page.moves[0], std::make_pair(257, 558));
  ASSERT_EQ(page.lines.size(), 2u);
  EXPECT_EQ(page.lines[0].x2, 512);
  EXPECT_EQ(page.lines[0].y2, 384);
  EXPECT_EQ(page.lines[1].x2, 767);
  EXPECT_EQ(page.lines[1].y2, 210);

  // With the middle point not a number, both segments touching it are skipped. The pen instead
  // moves again, to the third point.
  v[1] = std::nan("");
  RecordingCanvas gap;
  ScreenPlot(gap, data, box, v);
  EXPECT_EQ(gap.moves.size(), 2u);
  EXPECT_TRUE(gap.lines.empty());
}

TEST(ScreenDecorations, FrequencyLabelsByPeriodicity) {
  const struct {
    Frequency seasonality;
    std::vector<std::string> labels;
  } cases[] = {
      {Quarterly, {"0", "p/4", "p/2", "3p/4", "p"}},
      {Monthly, {"0", "p/6", "p/3", "p/2", "2p/3", "5p/6", "p"}},
      {Other, {}},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    Workbench wb(host);
    MakeFigure(wb, PeriodoGraph);
    wb.FilterSpec.Seasonality = c.seasonality;
    RecordingCanvas page;
    PaintFigure(page, PlanFigure(wb));
    std::vector<std::string> below;
    for (const auto& t : page.texts)
      if (t.y == wb.ScreenBox.Y2 + 20) {
        below.push_back(t.text);
        EXPECT_EQ(t.font, "Symbol");
      }
    EXPECT_EQ(below, c.labels);
  }
  // Quarter positions: p/4 at X1 + round(W/4), its label 8 pixels to the left.
  RecordingCanvas page;
  const IBox box = Frame();
  ZeroPiAxis(page, box);
  // 510 / 4 = 127.5 rounds to 128, so p/4's tick is at 385 and 3p/4's is at 639.
  EXPECT_EQ(page.Find("p/4")->x, 257 + 128 - 8);
  EXPECT_EQ(page.Find("3p/4")->x, 767 - 128 - 12);
  EXPECT_EQ(page.Find("0")->x, 255);
  // Ticks are drawn at p/4, p/2 and 3p/4 only.
  EXPECT_EQ(page.lines.size(), 3u);  // the end labels have no tick
}

TEST(ScreenDecorations, BreakIntervalsAndDivisionLines) {
  RecordingCanvas page;
  const IBox box = Frame();
  RBox data = SeriesBox(120, 0, 1);
  // Entries 1 to 3 describe the intervals: a negative centre suppresses an interval entirely, and
  // a negative width leaves only its centre line.
  TriIntVec width, centre;
  centre[1] = 40;
  width[1] = 5;
  centre[2] = -1;
  width[2] = 5;
  centre[3] = 100;
  width[3] = -1;
  HighlightRegions(page, width, centre, box, data);
  // Centre 40 of 119 points: 257 + round(171.43) = 428. The half-width of 5 points is round(21.43)
  // = 21 pixels.
  const int c = 257 + static_cast<int>(std::nearbyint(40 * 510 / 119.0));
  const int h = static_cast<int>(std::nearbyint(5 * 510 / 119.0));
  ASSERT_EQ(page.rects.size(), 1u);
  EXPECT_EQ(page.rects[0].x1, c - h);
  EXPECT_EQ(page.rects[0].x2, c + h);
  EXPECT_EQ(page.rects[0].brush, BrushStyle::DiagonalHatch);
  ASSERT_EQ(page.lines.size(), 2u);  // centre lines of intervals 1 and 3
  EXPECT_EQ(page.lines[0].x1, c);

  RecordingCanvas lines;
  MakeDataLine(lines, 60, box, data);
  // The dotted line takes a position in degrees out of 180, so 90 lands at mid-width, 257 + 255.
  MakeDottedLine(lines, 90, box);
  ASSERT_EQ(lines.lines.size(), 2u);
  EXPECT_EQ(lines.lines[0].style, PenStyle::Dotted);
  // The data line takes a point index on the 0..119 scale, so 60 lands at 257 + round(257.14).
  EXPECT_EQ(lines.lines[0].x1, 257 + static_cast<int>(std::nearbyint(60 * 510 / 119.0)));
  EXPECT_EQ(lines.lines[1].x1, 257 + 255);
  EXPECT_EQ(lines.lines[1].y1, 210);
  EXPECT_EQ(lines.lines[1].y2, 558);
}

// The overplot, cycle and seasons figures draw their red curve with a width of 2, the background
// figure with a width of 1, and the others draw no red curve. Only the extensions figure draws
// dotted lines. The caption, in Courier New, is drawn last, and drops a further 20 pixels when the
// legend needs two lines.
TEST(PaintFigure, EveryGraphTypeDrawsItsCurvesAndCaption) {
  const struct {
    Graph type;
    int redWidth;  // pen width of the red curve, 0 for none
  } cases[] = {{DataGraph, 0},       {PeriodoGraph, 0},   {SpectraGraph, 0}, {DataOverplotGraph, 2},
               {ExtensionsGraph, 0}, {BackgroundPlot, 1}, {CycleGraph, 2},   {SeasonsGraph, 2}};
  for (const auto& c : cases) {
    ScriptedHost host;
    Workbench wb(host);
    MakeFigure(wb, c.type);
    RecordingCanvas page;
    PaintFigure(page, PlanFigure(wb));
    int red = 0, dotted = 0;
    for (const auto& l : page.lines) {
      if (l.colour == Colour::Red) {
        ++red;
        EXPECT_EQ(l.width, c.redWidth) << c.type;
      }
      dotted += l.style == PenStyle::Dotted;
    }
    EXPECT_EQ(red > 0, c.redWidth > 0) << c.type;
    EXPECT_EQ(dotted > 0, c.type == ExtensionsGraph) << c.type;
    ASSERT_FALSE(page.texts.empty());
    EXPECT_EQ(page.texts.back().font, "Courier New") << c.type;
    EXPECT_EQ(page.texts.back().y, wb.ScreenBox.Y2 + 60 + (wb.Legend.size() > 65 ? 20 : 0));
    // Painting again, as when the page is uncovered, gives the same picture.
    RecordingCanvas again;
    PaintFigure(again, PlanFigure(wb));
    EXPECT_EQ(again.Labels(), page.Labels()) << c.type;
    ASSERT_EQ(again.lines.size(), page.lines.size()) << c.type;
    for (std::size_t i = 0; i < page.lines.size(); ++i)
      EXPECT_TRUE(again.lines[i].x2 == page.lines[i].x2 && again.lines[i].y2 == page.lines[i].y2)
          << c.type << " line " << i;
  }
  RecordingCanvas nothing;
  ScriptedHost host;
  Workbench wb(host);
  // With no figure type set, nothing is drawn.
  wb.GraphType = {};
  PaintFigure(nothing, PlanFigure(wb));
  EXPECT_TRUE(nothing.texts.empty() && nothing.lines.empty());
}

TEST(PaintFigure, SigmoidBoundsAreDottedOnTheBackgroundFigure) {
  ScriptedHost host;
  Workbench wb(host);
  MakeFigure(wb, BackgroundPlot);
  // The sigmoid bounds 19.6 and 40.5 are drawn at 20 and 40 degrees.
  wb.FilterSpec.FilterFamily = LowSigmoid;
  wb.FilterSpec.MB = 19.6;
  wb.FilterSpec.MC = 40.5;
  RecordingCanvas page;
  PaintFigure(page, PlanFigure(wb));
  // The bounds in whole degrees: 20 and 40 of 180 across the frame.
  std::vector<int> dotted;
  for (const auto& l : page.lines)
    if (l.style == PenStyle::Dotted) dotted.push_back(l.x1);
  const IBox& box = wb.ScreenBox;
  EXPECT_EQ(dotted,
            (std::vector<int>{box.X1 + static_cast<int>(std::nearbyint(20 * 510 / 180.0)),
                              box.X1 + static_cast<int>(std::nearbyint(40 * 510 / 180.0))}));
  // The periodogram is scaled to its own maximum.
  const FigurePlan plan = PlanFigure(wb);
  int periodograms = 0;
  for (const auto& item : plan.Items)
    if (const auto* curve = std::get_if<CurvePlan>(&item.Part);
        curve && curve->Pen == Colour::Red) {
      // The red curve's plan is framed up to 1.2 times the largest value of the plot box.
      EXPECT_NEAR(curve->Box.YUB, 1.2 * wb.PlotBox.YMax, 1e-12);
      ++periodograms;
    }
  EXPECT_EQ(periodograms, 1);
}

TEST(PaintFigure, SpectrumOfZerosFramesWithoutDividingByZero) {
  ScriptedHost host;
  Workbench wb(host);
  MakeFigure(wb, BackgroundPlot);
  for (LongInt i = 0; i < 61; ++i) wb.PlotVector[i] = 0;
  MakeDataBox(wb.PlotBox, wb.PlotVector);
  // An all-zero spectrum must still give a positive upper bound, and no coordinate may run beyond
  // 2000 pixels.
  wb.SpectraBox.YMax = 0;
  RecordingCanvas page;
  PaintFigure(page, PlanFigure(wb));
  for (const auto& item : PlanFigure(wb).Items)
    if (const auto* curve = std::get_if<CurvePlan>(&item.Part)) {
      EXPECT_GT(curve->Box.YUB, 0);
    }
  for (const auto& l : page.lines) EXPECT_LE(std::abs(l.y2), 2000);
}

// Planning, painting and writing a figure read the Workbench and leave it as it was, and
// the file holds the ranges the screen shows: a gain curve framed from zero however it was
// painted.
TEST(PaintFigure, DrawingLeavesTheWorkbenchAsItWas) {
  for (Graph type : EveryGraph) {
    ScriptedHost host;
    Workbench wb(host);
    MakeFigure(wb, type);
    wb.FilterSpec.FilterFamily = LowSigmoid;
    wb.FilterSpec.MB = 19.6;
    wb.FilterSpec.MC = 40.5;
    if (type == SpectraGraph) {
      for (LongInt i = 0; i < 4; ++i) wb.PlotVector[i] = 5;
      wb.PlotBox.NoPunct = 4;
      MakeDataBox(wb.PlotBox, wb.PlotVector);
    }
    // A copy of the Workbench's state slice, for comparing after drawing.
    const WorkbenchState before = wb;
    const std::string unpainted = PostScriptOf(wb);
    RecordingCanvas page;
    // It is painted once into a frame planned for a 1280 by 1024 page and once into the
    // Workbench's own frame. Neither painting may change the file written before it.
    PaintFigure(page, PlanFigure(wb, ScreenFrameOnPage(wb, 1280, 1024)));
    PaintFigure(page, PlanFigure(wb));
    EXPECT_EQ(PostScriptOf(wb), unpainted) << type;
    EXPECT_TRUE(static_cast<const WorkbenchState&>(wb) == before) << type;
  }
}

}  // namespace

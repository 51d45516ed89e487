// No two numbers or frequency labels of a figure run together, at any frame size, on the
// screen or in PostScript: on a narrow frame fewer ticks are numbered.
#include <gtest/gtest.h>

#include <sstream>

#include "core/databox.h"
#include "figure_fixture.h"
#include "graphs/plan.h"
#include "graphs/postscript.h"
#include "graphs/screen.h"
#include "recording_canvas.h"
#include "support/scripted_host.h"

using namespace sa::core;
using namespace sa::graphs;

namespace {

struct Box {
  Real left, top, right, bottom;
  std::string label;
};

// The file writes the mark 0 of an axis through zero once for each direction: the same
// label printed twice on itself is one label.
bool Same(const Box& a, const Box& b) {
  return a.label == b.label && a.left == b.left && a.top == b.top;
}

bool Overlap(const Box& a, const Box& b) {
  return !Same(a, b) && a.left < b.right && b.left < a.right && a.top < b.bottom &&
         b.top < a.bottom;
}

// The first pair of labels that overlap, or an empty text.
std::string FirstOverlap(const std::vector<Box>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (Overlap(boxes[i], boxes[j]))
        return "\"" + boxes[i].label + "\" and \"" + boxes[j].label + "\"";
  return "";
}

// The labels a PostScript figure shows by its hatch procedures, with their inked extent.
std::vector<Box> PostLabels(const std::string& eps) {
  std::vector<Box> boxes;
  std::istringstream in(eps);
  std::string line;
  bool symbol = false;
  constexpr Real Ascent = 7.5, Descent = 2.2;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.ends_with("findfont")) symbol = line == "/Symbol findfont";
    const auto open = line.find('('), close = line.rfind(") show");
    if (open == std::string::npos || close == std::string::npos || line[0] == '/') continue;
    const std::string label = line.substr(open + 1, close - open - 1);
    const std::string how = line.substr(close + 2);
    if (how != "showxhatch" && how != "showyhatch") continue;
    Real x = 0, y = 0;
    std::istringstream(line.substr(0, open)) >> x >> y;
    const Real w = PostTextWidth(label, symbol, 10);
    if (how == "showxhatch")
      boxes.push_back({x - w / 2, y - 20 - Descent, x + w / 2, y - 20 + Ascent, label});
    else
      boxes.push_back({x - 15 - w, y - 2 - Descent, x - 15, y - 2 + Ascent, label});
  }
  return boxes;
}

// Figures in kestran's look and in brixold's (monthly spectra in twelfths, all others in
// quarters), on frames from the smallest either program allows to the largest.
struct Look {
  const char* name;
  FigureStyle style;
};

std::vector<Look> Looks() {
  FigureStyle console;
  console.SpectrumLabels = FigureStyle::Labels::MonthlyOrPlain;
  console.LabelSize = 9;
  console.ConsolePost = true;
  return {{"kestran", FigureStyle()}, {"brixold", console}};
}

// Longer series carry wider numbers: 511 points of values in the tens of thousands.
void Lengthen(Workbench& wb) {
  auto refill = [](LongVector& v, RBox& box, Real level) {
    FillSeries(v, box, 511,
               [level](LongInt t) { return level + 37.5 * t + 900 * std::sin(t / 7.0); });
  };
  refill(wb.DataVector, wb.DataBox, 12345.678);
  refill(wb.TrendVector, wb.TrendBox, 12345.678);
  refill(wb.AdjustedVec, wb.AdjustedBox, 12345.678);
  refill(wb.ResidueVec, wb.ResidueBox, -3000);
  refill(wb.CycleVec, wb.CycleBox, -3000);
  wb.PlotVector = wb.DataVector;
  wb.PlotBox = wb.DataBox;
}

}  // namespace

TEST(LabelSpacing, NoTwoLabelsOverlapAtAnyFrameSize) {
  const Graph types[] = {DataGraph,       PeriodoGraph,   SpectraGraph, DataOverplotGraph,
                           ExtensionsGraph, BackgroundPlot, CycleGraph,   SeasonsGraph};
  const struct { Real width, height; } sizes[] = {{5, 3}, {6, 4}, {9, 3.75}, {13.5, 9.5}, {18, 12}};
  for (const Look& look : Looks())
    for (const Graph type : types)
      for (const bool longer : {false, true})
        for (const auto& size : sizes) {
          SCOPED_TRACE(testing::Message()
                       << look.name << " graph type " << Code(type) << (longer ? " 511 points" : "")
                       << " frame " << size.width << " x " << size.height);
          ScriptedHost host;
          Workbench wb(host);
          MakeFigure(wb, type);
          if (longer && type != PeriodoGraph && type != SpectraGraph && type != BackgroundPlot)
            Lengthen(wb);
          wb.BoxWidth = size.width;
          wb.BoxHeight = size.height;
          wb.ScreenBox.XC = 512;
          wb.ScreenBox.YC = 384;
          InitialiseIBox(wb.ScreenBox, wb.PostBox, size.width, size.height);
          SizePostFrame(wb.PostBox, size.width, size.height);
          const FigurePlan plan = PlanFigure(wb, look.style);

          RecordingCanvas page;
          PaintFigure(page, plan);
          std::vector<Box> screen;
          for (const DrawnText& t : page.texts)
            if (t.font == look.style.LabelFont)
              screen.push_back({Real(t.x), Real(t.y), Real(t.x + page.TextWidth(t.text)),
                                Real(t.y + page.TextHeight(t.text)), t.text});
          EXPECT_GE(screen.size(), 3u);
          EXPECT_EQ(FirstOverlap(screen), "") << "on the screen";

          std::ostringstream eps;
          WritePostScriptFigure(plan, false, 1, eps);
          const std::vector<Box> post = PostLabels(eps.str());
          EXPECT_GE(post.size(), 3u);
          EXPECT_EQ(FirstOverlap(post), "") << "in PostScript";
        }
}

// Thinning keeps the first tick and a round step: a run of 0, 25, .. 500 that has no room
// for every number keeps 0, 50, 100, ...; one with room keeps all.
TEST(LabelSpacing, ThinnedRunsKeepRoundSteps) {
  TickRun run;
  run.Vertical = false;
  for (int i = 0; i <= 20; ++i) run.Ticks.push_back({10.0 + 16 * i, 0, std::to_string(25 * i)});
  auto width = [](const std::string& label) -> Real { return 8.0 * label.size(); };
  const TickRun thinned = SpacedTicks(run, width, 6);
  std::vector<std::string> labels;
  for (const Tick& t : thinned.Ticks) labels.push_back(t.Label);
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "50", "100", "150", "200", "250", "300", "350",
                                              "400", "450", "500"}));
  EXPECT_EQ(SpacedTicks(
                run, [](const std::string&) -> Real { return 4; }, 6)
                .Ticks.size(),
            21u);
  // Twelfths of pi under a narrow frame keep every other label, ends included.
  EXPECT_EQ(SpacedLabels({0, 20, 40, 60, 80, 100, 120}, {18, 38, 58, 78, 98, 118, 138}, 6),
            (std::vector<bool>{true, false, true, false, true, false, true}));
}

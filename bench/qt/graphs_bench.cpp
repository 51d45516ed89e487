// Painting and writing the two heaviest figures: a 521-point series and a gain curve over
// a periodogram, on a 1024 by 768 image through the QPainter canvas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <sstream>

#include "bench/silent_host.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "core/host.h"
#include "core/workbench.h"
#include "core/legends.h"
#include "graphs/postscript.h"
#include "graphs/qt/qpainter_canvas.h"
#include "graphs/screen.h"

using namespace sa::core;
using namespace sa::graphs;
using namespace sa::graphs_qt;

namespace {

// PageParameters runs before ScreenFrameOnPage, and both fix an 18 by 12 page on a 1024 by 768
// frame. Paint and WriteEps therefore plan the same figure from the same Workbench.
void Prepare(Workbench& wb, Graph type) {
  wb.BoxWidth = 18;
  wb.BoxHeight = 12;
  PageParameters(wb);
  wb.ScreenBox = ScreenFrameOnPage(wb, 1024, 768);
  wb.FilterSpec.Seasonality = Monthly;
  wb.GraphType = type;
  if (type == DataGraph) {
    wb.PlotBox.NoPunct = 521;
    for (LongInt t = 0; t < 521; ++t)
      wb.PlotVector[t] = 100 + 0.2 * t + 6 * std::sin(t * 0.5236) + std::sin(t * 1.9);
    MakeDataBox(wb.PlotBox, wb.PlotVector);
    wb.Legend = DataLegend(wb.PlotBox, "a long series");
  } else {
    // Any type other than DataGraph, here BackgroundPlot, gets 261 plotted values with 20 added at
    // every 43rd index (0, 43, 86 ...), under a gain curve as wide as the screen frame.
    wb.PlotBox.NoPunct = 261;
    for (LongInt j = 0; j < 261; ++j)
      wb.PlotVector[j] = 1 + std::sin(j * 0.7) + (j % 43 == 0 ? 20 : 0);
    MakeDataBox(wb.PlotBox, wb.PlotVector);
    const LongInt w = wb.ScreenBox.BoxWdt;
    wb.SpectraBox.NoPunct = w;
    // The loop writes w + 1 values, i from 0 to w inclusive, while NoPunct is w. The gain s / (s +
    // 0.05) is 0 where the sine vanishes, as at i = 0, and 1 / 1.05, about 0.95, where |sin| is 1.
    for (LongInt i = 0; i <= w; ++i) {
      const Real s = std::fabs(std::sin(6 * 3.141592653589793 * i / w));
      wb.SpectraVec[i] = s / (s + 0.05);
    }
    MakeDataBox(wb.SpectraBox, wb.SpectraVec);
    wb.Legend = SeasonalFilterGain(wb.FilterSpec);
  }
}

void Paint(benchmark::State& state, Graph type) {
  SilentHost host;
  Workbench wb(host);
  Prepare(wb, type);
  QImage image(1024, 768, QImage::Format_RGB32);
  // The image is filled white and a new painter and canvas are made on each pass, so every paint
  // starts blank and their setup is timed with it.
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(painter, 1024, 768);
    PaintFigure(canvas, PlanFigure(wb));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void WriteEps(benchmark::State& state, Graph type) {
  SilentHost host;
  Workbench wb(host);
  Prepare(wb, type);
  for (auto _ : state) {
    std::ostringstream out;
    // The figure is planned again on each pass and written to a fresh string stream, so no file or
    // disk time is counted.
    WritePostScriptFigure(PlanFigure(wb), wb.TexFormat, wb.FigNumber, out);
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_PaintDataGraph521(benchmark::State& state) { Paint(state, DataGraph); }
void BM_PaintBackgroundPlot(benchmark::State& state) { Paint(state, BackgroundPlot); }
void BM_EpsDataGraph521(benchmark::State& state) { WriteEps(state, DataGraph); }
void BM_EpsBackgroundPlot(benchmark::State& state) { WriteEps(state, BackgroundPlot); }

}  // namespace

BENCHMARK(BM_PaintDataGraph521)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBackgroundPlot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpsDataGraph521)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpsBackgroundPlot)->Unit(benchmark::kMillisecond);

// "Figure ready": from a 521-point series in the Workbench to its periodogram painted on a
// full-screen 1280 by 1024 image, the whole of what the user waits for after asking.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <optional>

#include "bench/silent_host.h"
#include "core/databox.h"
#include "core/workbench.h"
#include "graphs/qt/qpainter_canvas.h"
#include "graphs/screen.h"
#include "prep/fourier.h"

using namespace sa::core;
using namespace sa::graphs_qt;
using namespace sa::graphs;
using namespace sa::prep;

namespace {

constexpr int Width = 1280, Height = 1024;

// The figure the Workbench describes, planned for the screen and painted on the image.
void PaintOnTheScreen(const Workbench& wb, QImage& image) {
  image.fill(Qt::white);
  QPainter painter(&image);
  QPainterCanvas canvas(painter, Width, Height);
  PaintFigure(canvas, PlanFigure(wb, ScreenFrameOnPage(wb, Width, Height)));
  painter.end();
  benchmark::DoNotOptimize(image.constBits());
}

void BM_FigureReadyPeriodogram521(benchmark::State& state) {
  SilentHost host;
  Workbench wb(host);
  wb.BoxWidth = 18;
  wb.BoxHeight = 12;
  PageParameters(wb);
  wb.DataBox.NoPunct = 521;
  wb.DataBox.DataFrequency = Monthly;
  for (LongInt t = 0; t < 521; ++t)
    wb.DataVector[t] = 100 + 0.2 * t + 6 * std::sin(t * 0.5236) + std::sin(t * 1.9);
  MakeDataBox(wb.DataBox, wb.DataVector);
  QImage image(Width, Height, QImage::Format_RGB32);
  FourierVec alpha, beta;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SlowFourier(wb.Plans, wb.DataBox, wb.DataVector, alpha, beta).ok());
    (void)MakeThePeriodogram(wb.DataBox, wb.SpectraBox, wb.SpectraVec, alpha, beta);
    wb.FilterSpec.Seasonality = wb.DataBox.DataFrequency;
    wb.Legend = "The periodogram of a long series";
    wb.GraphType = PeriodoGraph;
    PaintOnTheScreen(wb, image);
  }
}
BENCHMARK(BM_FigureReadyPeriodogram521)->Unit(benchmark::kMillisecond);

// A series of 100,000 points drawn as a data figure on the full screen: each device column
// draws its extremes, so the figure is ready as quickly as a short one.
void BM_FigureReadySeries100000(benchmark::State& state) {
  SilentHost host;
  Workbench wb(host);
  wb.BoxWidth = 18;
  wb.BoxHeight = 12;
  PageParameters(wb);
  constexpr LongInt T = 100000;
  SizeTheSeries(wb, T);
  wb.DataBox.NoPunct = T;
  wb.DataBox.DataFrequency = Monthly;
  for (LongInt t = 0; t < T; ++t)
    wb.DataVector[t] = 300 + 0.001 * t + 3 * std::sin(t * 0.5236) + std::sin(t * 1.9);
  MakeDataBox(wb.DataBox, wb.DataVector);
  wb.DataBox.YUB = wb.DataBox.YMax;
  wb.DataBox.YLB = wb.DataBox.YMin;
  wb.PlotBox = wb.DataBox;
  wb.PlotVector = wb.DataVector;
  QImage image(Width, Height, QImage::Format_RGB32);
  for (auto _ : state) {
    wb.Legend = "A long series";
    wb.GraphType = DataGraph;
    PaintOnTheScreen(wb, image);
  }
}
BENCHMARK(BM_FigureReadySeries100000)->Unit(benchmark::kMillisecond);

}  // namespace

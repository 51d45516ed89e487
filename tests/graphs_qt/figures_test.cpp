// Renders every kind of figure through the QPainter canvas into PNG files of the build tree.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "graphs/figure_fixture.h"
#include "graphs/qt/qpainter_canvas.h"
#include "support/scripted_host.h"

using namespace sa::graphs;
using namespace sa::graphs_qt;

namespace {

// Counts pixels exactly equal to the colour, with both edges included because QRect's right and
// bottom are inclusive. The area is expected to lie inside the image.
int Count(const QImage& image, QRgb colour, QRect area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST(QtFigures, EveryGraphTypeRendersToPng) {
  for (Graph type : EveryGraph) {
    ScriptedHost host;
    Workbench wb(host);
    MakeFigure(wb, type);
    // The plan is made for the frame placed on a 1024×768 page and rendered at that same size, so
    // the ScreenBox coordinates below index the image directly.
    const QImage image = RenderFigure(PlanFigure(wb, ScreenFrameOnPage(wb, 1024, 768)), 1024, 768);
    const QString path = QString(WB_TEST_OUTPUT) + "/figure_" + QString::number(Code(type)) + ".png";
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    const IBox& box = wb.ScreenBox;
    const QRect frame(box.X1, box.Y1, box.BoxWdt, box.BoxHgt);
    // The outline is black at the frame's corners; the curves leave ink inside.
    EXPECT_EQ(image.pixel(box.X1, box.Y1), qRgb(0, 0, 0)) << type;
    EXPECT_EQ(image.pixel(box.X2, box.Y2), qRgb(0, 0, 0)) << type;
    // The frame is shrunk by 6 pixels on the left and 2 on the other sides, which leaves out the
    // outline. The black counted there comes from what is drawn inside the frame.
    EXPECT_GT(Count(image, qRgb(0, 0, 0), frame.adjusted(6, 2, -2, -2)), 200) << type;
    // Only these five types are expected to draw in pure red. For the others, more than 100 red
    // pixels fails the test.
    const bool red = type == DataGraph || type == DataOverplotGraph || type == BackgroundPlot ||
                     type == CycleGraph || type == SeasonsGraph;
    EXPECT_EQ(Count(image, qRgb(255, 0, 0), frame) > 100, red) << type;
    // The caption under the frame.
    EXPECT_GT(Count(image, qRgb(0, 0, 0), QRect(0, box.Y2 + 55, 1024, 50)), 100) << type;
  }
}

// With the Symbol font, Shown turns p into π; with Courier New it stays p. The last check needs a
// fixed-pitch face, so "iiii" and "MMMM" measure the same width.
TEST(QtFigures, SymbolFontShowsPi) {
  QImage image(200, 50, QImage::Format_RGB32);
  QPainter painter(&image);
  QPainterCanvas canvas(painter, 200, 50);
  canvas.SetFont("Symbol", 10);
  EXPECT_EQ(canvas.Shown("3p/4"), QString::fromUtf8("3\u03C0/4"));
  EXPECT_GT(canvas.TextWidth("p"), 0);
  canvas.SetFont("Courier New", 12);
  EXPECT_EQ(canvas.Shown("p"), QString("p"));
  // A fixed-pitch face for the caption.
  EXPECT_EQ(canvas.TextWidth("iiii"), canvas.TextWidth("MMMM"));
}

TEST(QtFigures, DegenerateSeriesRender) {
  ScriptedHost host;
  Workbench wb(host);
  MakeFigure(wb, DataGraph);
  for (LongInt t = 0; t < 120; ++t) wb.PlotVector[t] = 7;
  // A constant series with one NaN and a box of zero height (YMin equal to YMax) must still
  // render. The check looks for its level line in a 5-pixel band around the frame's middle.
  wb.PlotVector[50] = std::nan("");
  wb.PlotBox.YMin = wb.PlotBox.YMax = 7;
  wb.DoSmoothingBands = false;
  const QImage image = RenderFigure(PlanFigure(wb, ScreenFrameOnPage(wb, 1024, 768)), 1024, 768);
  ASSERT_TRUE(image.save(QString(WB_TEST_OUTPUT) + "/figure_constant.png"));
  // The level line lies in the middle of the frame.
  const int middle = (wb.ScreenBox.Y1 + wb.ScreenBox.Y2) / 2;
  EXPECT_GT(Count(image, qRgb(0, 0, 0), QRect(wb.ScreenBox.X1 + 6, middle - 2, 400, 5)), 300);
}

}  // namespace

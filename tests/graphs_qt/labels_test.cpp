// The numbers under and beside a frame, measured in the fonts the windows really use: none
// runs into another on the smallest frame or the largest.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "graphs/figure_fixture.h"
#include "graphs/qt/qpainter_canvas.h"
#include "support/scripted_host.h"

using namespace sa::graphs;
using namespace sa::graphs_qt;

namespace {

// Draws on a QPainter and keeps the box of every text written in the label font.
class MeasuringCanvas : public QPainterCanvas {
 public:
  using QPainterCanvas::QPainterCanvas;
  std::string labelFont = "Symbol";
  std::vector<QRect> boxes;
  std::vector<std::string> texts;

  void SetFont(std::string_view family, int size) override {
    font_ = std::string(family);
    QPainterCanvas::SetFont(family, size);
  }
  void TextOut(int x, int y, std::string_view text) override {
    if (font_ == labelFont) {
      boxes.emplace_back(x, y, TextWidth(text), TextHeight(text));
      texts.emplace_back(text);
    }
    QPainterCanvas::TextOut(x, y, text);
  }

 private:
  std::string font_;
};

}  // namespace

TEST(QtLabels, NoNumberRunsIntoAnotherInTheRealFonts) {
  // The data graph with the fixture's 120 points (numbered by 25) and with 511 of five digits.
  const struct {
    Graph type;
    bool longer;
  } types[] = {{DataGraph, false},
               {DataGraph, true},
               {PeriodoGraph, false},
               {SpectraGraph, false},
               {BackgroundPlot, false}};
  const struct { Real width, height; } sizes[] = {{5, 3}, {6, 4}, {13.5, 9.5}, {18, 12}};
  for (const auto& [type, longer] : types)
    for (const int labelSize : {9, 10})
      for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << "graph type " << type << " label size " << labelSize
                                        << " frame " << size.width << " x " << size.height);
        ScriptedHost host;
        Workbench wb(host);
        MakeFigure(wb, type);
        if (longer) {
          FillSeries(wb.PlotVector, wb.PlotBox, 511, [](LongInt t) { return 12345.6 + 40 * t; });
          wb.DataBox = wb.PlotBox;
          wb.DataVector = wb.PlotVector;
        }
        InitialiseIBox(wb.ScreenBox, wb.PostBox, size.width, size.height);
        FigureStyle style;
        style.LabelSize = labelSize;
        style.SpectrumLabels = FigureStyle::Labels::MonthlyOrPlain;
        const FigurePlan plan = PlanFigure(wb, style);
        QImage image(1024, 768, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        MeasuringCanvas page(painter, 1024, 768);
        PaintFigure(page, plan);
        painter.end();
        ASSERT_GE(page.boxes.size(), 3u);
        for (std::size_t i = 0; i < page.boxes.size(); ++i)
          for (std::size_t j = i + 1; j < page.boxes.size(); ++j)
            EXPECT_FALSE(page.boxes[i].intersects(page.boxes[j]))
                << "\"" << page.texts[i] << "\" and \"" << page.texts[j] << "\"";
      }
}

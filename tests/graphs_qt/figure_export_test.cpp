// Figures written as PDF, SVG and PNG from the paint path of the plot page, read back and
// compared with the screen paint.
#include "graphs/qt/figure_export.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSvgRenderer>
#include <cstdlib>
#include <fstream>

#include "core/fileerror.h"
#include "graphs/figure_fixture.h"
#include "graphs/qt/qpainter_canvas.h"
#include "support/scripted_host.h"

using namespace sa::graphs_qt;
using namespace sa::core;
using namespace sa::graphs;

namespace {

// The pixel size of the page used by every screen paint, export and fit in this file. All extents
// and probe points are in this pixel space.
constexpr int W = 1024, H = 768;
const std::string Out = WB_TEST_OUTPUT;

// Paints the plan zoomed onto a white W×H image, giving the screen picture that every exported
// file is compared with.
QImage ScreenPaint(const FigurePlan& plan) {
  QImage image(W, H, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintZoomed(painter, plan, W, H);
  return image;
}

// Whether there is ink (anything darker than light grey) within a pixel of (x, y).
bool InkNear(const QImage& image, int x, int y) {
  // Looks at the 3×3 block around the point and skips pixels outside the image, so a line drawn a
  // pixel off still counts. The threshold of 160 ignores light grey.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (image.valid(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < 160) return true;
  return false;
}

// The frame's corners carry ink in both pictures, and the page's white stays white between
// the frame and the caption.
void ExpectLikeTheScreen(const QImage& file, const QImage& screen, const QRect& extent,
                         const IBox& box, const std::string& what) {
  // A PDF page is measured in points, so its rendering may round to a pixel more or less.
  ASSERT_LE(std::abs(file.width() - extent.width()), 1) << what;
  ASSERT_LE(std::abs(file.height() - extent.height()), 1) << what;
  // The frame's four corners in screen pixels. In the file they are shifted by the extent's
  // top-left, because the file holds only the extent.
  const QPoint probes[] = {{int(box.X1), int(box.Y1)},
                           {int(box.X2), int(box.Y1)},
                           {int(box.X1), int(box.Y2)},
                           {int(box.X2), int(box.Y2)}};
  for (const QPoint& p : probes) {
    EXPECT_TRUE(InkNear(screen, p.x(), p.y())) << what;
    EXPECT_TRUE(InkNear(file, p.x() - extent.left(), p.y() - extent.top())) << what;
  }
  // Five pixels in from the frame's right edge and 45 below its bottom. The same point must be
  // pure white both on screen and in the file.
  const QPoint blank(box.X2 - 5, box.Y2 + 45);  // under the numbers, above the caption
  EXPECT_EQ(qGray(screen.pixel(blank)), 255) << what;
  EXPECT_EQ(qGray(file.pixel(blank - extent.topLeft())), 255) << what;
}

TEST(FigureExport, EveryGraphTypeToEachFormat) {
  for (Graph type : EveryGraph) {
    ScriptedHost host;
    Workbench wb(host);
    MakeFigure(wb, type, W, H);
    const FigurePlan plan = PlanFigure(wb);
    const QImage screen = ScreenPaint(plan);
    // The figure's extent grown by 10 pixels on each side. The PNG at zoom 1 must equal exactly
    // this crop of the screen paint, and the other formats must match its size to within a pixel.
    const QRect extent = FigureExtent(plan, W, H).adjusted(-10, -10, 10, 10);
    const std::string stem = Out + "/export_" + std::to_string(Code(type));

    // PNG at zoom 1 is the screen paint itself; at zoom 2 twice its size.
    const std::string png = FigureFile(plan, W, H, 1, FigureFormat::Png);
    // The PNG is converted to the screen image's RGB32 format before the pixel-for-pixel
    // comparison.
    const QImage image = QImage::fromData(QByteArray::fromStdString(png), "PNG")
                             .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image, screen.copy(extent)) << type;
    const QImage twice =
        QImage::fromData(QByteArray::fromStdString(FigureFile(plan, W, H, 2, FigureFormat::Png)));
    EXPECT_EQ(twice.size(), 2 * extent.size()) << type;

    // SVG read back.
    QSvgRenderer svg(QByteArray::fromStdString(FigureFile(plan, W, H, 1, FigureFormat::Svg)));
    ASSERT_TRUE(svg.isValid()) << type;
    // The SVG is drawn onto a white canvas of the extent's size, so its pixels line up with the
    // same offsets as the PNG crop.
    QImage drawn(extent.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
      QPainter painter(&drawn);
      svg.render(&painter);
    }
    ExpectLikeTheScreen(drawn, screen, extent, wb.ScreenBox, "svg " + std::to_string(Code(type)));

    // PDF rendered by pdftoppm at the screen's resolution.
    const std::string pdf = stem + ".pdf";
    std::ofstream(pdf, std::ios::binary) << FigureFile(plan, W, H, 1, FigureFormat::Pdf);
    // This step needs pdftoppm to be installed. -r 96 matches the screen's pixels, and -singlefile
    // writes stem_pdf.png without a page number, which is the name read back below.
    ASSERT_EQ(std::system(("pdftoppm -r 96 -png -singlefile '" + pdf + "' '" + stem +
                           "_pdf' >/dev/null 2>&1")
                              .c_str()),
              0)
        << "pdftoppm could not render " << pdf;
    const QImage page(QString::fromStdString(stem + "_pdf.png"));
    ExpectLikeTheScreen(page.convertToFormat(QImage::Format_RGB32), screen, extent, wb.ScreenBox,
                        "pdf " + std::to_string(Code(type)));
    // Every type except PeriodoGraph, SpectraGraph and ExtensionsGraph is expected to leave red on
    // the PDF page.
    const bool red = type != PeriodoGraph && type != SpectraGraph && type != ExtensionsGraph;
    int reds = 0;
    // A pixel counts as red when its red channel is above 200 and green and blue are below 100,
    // which leaves out greyish anti-aliased edges. More than 20 such pixels means red ink.
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        reds += c.red() > 200 && c.green() < 100 && c.blue() < 100;
      }
    EXPECT_EQ(reds > 20, red) << type;
  }
}

TEST(FigureExport, SavesByTheNameAndReportsWhyItCannot) {
  ScriptedHost host;
  Workbench wb(host);
  MakeFigure(wb, SeasonsGraph, W, H);
  const FigurePlan plan = PlanFigure(wb);
  // The upper-case .PDF checks that the format is chosen from the extension regardless of case.
  // Each file must exist and be non-empty after saving at zoom 1.5.
  for (const char* name : {"/saved.PDF", "/saved.svg", "/saved.png"}) {
    SaveFigure(plan, W, H, 1.5, Out + name);
    std::ifstream in(Out + name, std::ios::binary);
    EXPECT_TRUE(in.good() && in.peek() != EOF) << name;
  }
  const struct {
    std::string path, reason;
  } refused[] = {{Out + "/figure.eps", ".pdf, .svg or .png"},
                 {Out + "/no such folder/figure.png", "No such file or directory"}};
  for (const auto& c : refused) {
    try {
      SaveFigure(plan, W, H, 1, c.path);
      // Reached only if SaveFigure returns instead of throwing.
      ADD_FAILURE() << c.path;
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
    }
  }
}

TEST(FigureExport, FitZoomKeepsTheWholeFigureOnThePage) {
  for (const auto& [w, h] : {std::pair{6.0, 4.0}, std::pair{18.0, 12.0}}) {
    ScriptedHost host;
    Workbench wb(host);
    MakeFigure(wb, DataGraph, W, H);
    wb.BoxWidth = w;
    wb.BoxHeight = h;
    PageParameters(wb);
    wb.ScreenBox = ScreenFrameOnPage(wb, W, H);
    const FigurePlan plan = PlanFigure(wb);
    const double zoom = FitZoom(plan, W, H);
    const QRect extent = FigureExtent(plan, W, H);
    // Maps the extent through a zoom centred on the page: a point d pixels from the centre lands
    // d×zoom from it. For example, with zoom 2 a left edge at 312 lands at (312−512)×2+512 = 112.
    const QRectF shown((extent.left() - W / 2.0) * zoom + W / 2.0,
                       (extent.top() - H / 2.0) * zoom + H / 2.0, extent.width() * zoom,
                       extent.height() * zoom);
    EXPECT_TRUE(QRectF(0, 0, W, H).contains(shown)) << w;
    // The 6×4 frame must be enlarged more than twice, and the 18×12 frame more than once.
    EXPECT_GT(zoom, w == 6 ? 2.0 : 1.0) << w;  // the small stamp grows
  }
}

}  // namespace

namespace {

TEST(FigureExport, SvgFontsNameTheirGenericFallback) {
  ScriptedHost host;
  Workbench wb(host);
  MakeFigure(wb, PeriodoGraph, W, H);
  const std::string svg = FigureFile(PlanFigure(wb), W, H, 1, FigureFormat::Svg);
  const std::string caption = "font-family=\"'Courier New', monospace\"";
  const std::string labels = "font-family=\"'DejaVu Serif', serif\"";
  const std::string plain = "font-family=\"'Sans Serif', sans-serif\"";  // the painter's start
  std::size_t families = 0, fallbacks = 0;
  // Counts every font-family attribute and how many of them start with one of the three forms that
  // name a generic family. The test requires all of them to.
  for (std::size_t at = svg.find("font-family="); at != std::string::npos;
       at = svg.find("font-family=", at + 1)) {
    ++families;
    fallbacks += svg.compare(at, caption.size(), caption) == 0 ||
                 svg.compare(at, labels.size(), labels) == 0 ||
                 svg.compare(at, plain.size(), plain) == 0;
  }
  EXPECT_GT(families, 0u);
  EXPECT_EQ(fallbacks, families) << svg.substr(0, 2000);
  EXPECT_NE(svg.find(caption), std::string::npos);
  EXPECT_NE(svg.find(labels), std::string::npos);
  EXPECT_TRUE(QSvgRenderer(QByteArray::fromStdString(svg)).isValid());

  const struct {
    std::string_view in, out;
  } cases[] = {
      {R"(<g font-family="Courier New" font-size="9">)", R"(<g font-family="'Courier New', monospace" font-size="9">)"},
      {R"(<g font-family="DejaVu Sans Mono">)", R"(<g font-family="'DejaVu Sans Mono', monospace">)"},
      {R"(<g font-family="Times">)", R"(<g font-family="'Times', serif">)"},
      {R"(<g font-family="Sans Serif">)", R"(<g font-family="'Sans Serif', sans-serif">)"},
      {R"(<g font-family="Helvetica">)", R"(<g font-family="Helvetica">)"},      // no kind known
      {R"(<g font-family="'A', monospace">)", R"(<g font-family="'A', monospace">)"},  // already has one
      {R"(<g font-family="Courier)", R"(<g font-family="Courier)"},              // cut short
      {"", ""},
  };
  // WithGenericFonts appends a generic family to a name it knows. It leaves a name of unknown
  // kind, or one that already has a generic family, unchanged, and it passes a cut-off attribute
  // through as it is.
  for (const auto& c : cases) EXPECT_EQ(WithGenericFonts(c.in), c.out) << c.in;
}

}  // namespace

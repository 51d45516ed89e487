/*
 * Paints a planned figure onto Qt devices, either zoomed on screen or cut to its own extent for
 * export. The extent comes from one dry run of PaintFigure through ExtentCanvas, which records the
 * rectangle the drawing would cover. FitZoom scales that extent to the page, and FigureFile paints
 * it again into a PDF, SVG or PNG buffer at its own size. SaveFigure picks the format from the
 * file name and writes the bytes.
 */
#include "graphs/qt/figure_export.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/fileerror.h"
#include "core/wholefile.h"
#include "graphs/qt/qpainter_canvas.h"
#include "graphs/screen.h"
#include "graphs/qt/namespace.h"

namespace sa::graphs_qt {

namespace {

// A canvas that draws nothing and notes the rectangle that the drawing would cover; text
// is measured by the canvas it wraps.
class ExtentCanvas : public Canvas {
 public:
  // Text is measured by the wrapped canvas, so the extent uses the fonts of the real paint.
  explicit ExtentCanvas(Canvas& metrics) : metrics_(metrics) {}

  // Half the pen width, rounded up, widens each line's cover; a width of 3 covers 2 to either
  // side.
  void SetPen(Colour, int width, PenStyle) override { half_ = (width + 1) / 2; }
  void SetBrush(Colour, BrushStyle) override {}
  void SetFont(std::string_view family, int size) override { metrics_.SetFont(family, size); }
  void MoveTo(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  void LineTo(int x, int y) override {
    // The box spans both ends of the segment, whatever their order.
    Cover(QRect(QPoint(std::min(x, x_), std::min(y, y_)), QPoint(std::max(x, x_), std::max(y, y_)))
              .adjusted(-half_, -half_, half_, half_));
    MoveTo(x, y);
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    Cover(QRect(QPoint(x1, y1), QPoint(x2, y2)));
  }
  void TextOut(int x, int y, std::string_view text) override {
    // The text is covered from (x, y) as its top-left corner.
    Cover(QRect(x, y, metrics_.TextWidth(text), metrics_.TextHeight(text)));
  }
  int TextWidth(std::string_view text) override { return metrics_.TextWidth(text); }
  int TextHeight(std::string_view text) override { return metrics_.TextHeight(text); }
  int Width() const override { return metrics_.Width(); }
  int Height() const override { return metrics_.Height(); }

  QRect Covered() const { return covered_; }

 private:
  void Cover(const QRect& r) { covered_ = covered_.united(r); }
  Canvas& metrics_;
  QRect covered_;
  int x_ = 0, y_ = 0, half_ = 1;
};

constexpr int Margin = 10;
// The resolution at which fonts are sized on the plot page's images.
constexpr int ScreenDpi = 96;

// Paints the extent of the figure (with its margin) at the origin of the device.
void PaintExtent(QPainter& painter, const FigurePlan& plan, int pageWidth, int pageHeight,
                 const QRect& extent, double scale) {
  painter.fillRect(QRectF(0, 0, extent.width() * scale, extent.height() * scale), Qt::white);
  // Scaling first, then translating by the extent's corner, puts the extent's top-left at the
  // device origin.
  painter.scale(scale, scale);
  painter.translate(-extent.left(), -extent.top());
  QPainterCanvas canvas(painter, pageWidth, pageHeight);
  PaintFigure(canvas, plan);
}

}  // namespace

void PaintZoomed(QPainter& painter, const FigurePlan& plan, int pageWidth, int pageHeight,
                 double zoom) {
  painter.save();
  // The zoom is taken about the page centre, so the figure stays centred.
  if (zoom != 1) {
    painter.translate(pageWidth / 2.0, pageHeight / 2.0);
    painter.scale(zoom, zoom);
    painter.translate(-pageWidth / 2.0, -pageHeight / 2.0);
  }
  QPainterCanvas canvas(painter, pageWidth, pageHeight);
  PaintFigure(canvas, plan);
  painter.restore();
}

QRect FigureExtent(const FigurePlan& plan, int pageWidth, int pageHeight) {
  // The image serves only to give the painter a device, so that fonts can be measured.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  QPainterCanvas metrics(painter, pageWidth, pageHeight);
  ExtentCanvas extent(metrics);
  PaintFigure(extent, plan);
  return extent.Covered();
}

double FitZoom(const FigurePlan& plan, int pageWidth, int pageHeight, int footer) {
  const QRect r =
      FigureExtent(plan, pageWidth, pageHeight).adjusted(-Margin, -Margin, Margin, Margin);
  // An empty extent leaves the zoom at 1.
  if (r.isEmpty()) return 1;
  const double cx = pageWidth / 2.0, cy = pageHeight / 2.0;
  const double below = std::max(1.0, cy - footer);
  // Each side gives the largest zoom about the centre that keeps it on the page; below, the footer
  // is taken off first. For example cx 400 and a left edge at -40 give 400 / 440, about 0.91.
  const double zoom = std::min({cx / (cx - r.left()), cx / (r.right() + 1 - cx),
                                cy / (cy - r.top()), below / (r.bottom() + 1 - cy)});
  return std::clamp(zoom, MinZoom, MaxZoom);
}

std::optional<FigureFormat> FormatOfName(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto slash = path.find_last_of('/');
  // A dot that comes before the last slash belongs to a folder, not to the file name.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "pdf") return FigureFormat::Pdf;
  if (ext == "svg") return FigureFormat::Svg;
  if (ext == "png") return FigureFormat::Png;
  return std::nullopt;
}

std::string WithGenericFonts(std::string_view svg) {
  // Captions are set in a typewriter face and tick labels in a serif one: where the named
  // face is missing, the generic family of its kind keeps the look. A face of no known kind
  // is left as it is.
  constexpr std::string_view Attribute = "font-family=\"";
  std::string out;
  out.reserve(svg.size() + svg.size() / 16);
  for (;;) {
    const std::size_t at = svg.find(Attribute);
    const std::size_t end = at == std::string_view::npos
                                ? std::string_view::npos
                                : svg.find('"', at + Attribute.size());
    if (end == std::string_view::npos) break;
    const std::string_view family = svg.substr(at + Attribute.size(), end - at - Attribute.size());
    out.append(svg.substr(0, at + Attribute.size()));
    const auto has = [&](std::string_view part) { return family.find(part) != std::string_view::npos; };
    // "Mono" is checked before "Sans", so a sans mono face counts as monospace, and a face named
    // "... Sans Serif" counts as sans-serif.
    const std::string_view generic = has("Courier") || has("Mono") ? "monospace"
                                     : has("Sans")                  ? "sans-serif"
                                     : has("Serif") || has("Times") ? "serif"
                                                                    : "";
    // A value that already holds a comma is a list and is left alone; otherwise "DejaVu Sans"
    // becomes "'DejaVu Sans', sans-serif".
    if (!generic.empty() && !has(",")) {
      ((out += '\'') += family) += "', ";
      out += generic;
    } else {
      out += family;
    }
    // The closing quote stays in svg, so the next append copies it.
    svg.remove_prefix(end);
  }
  out.append(svg);
  return out;
}

std::string FigureFile(const FigurePlan& plan, int pageWidth, int pageHeight, double zoom,
                       FigureFormat format) {
  const QRect extent =
      FigureExtent(plan, pageWidth, pageHeight).adjusted(-Margin, -Margin, Margin, Margin);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case FigureFormat::Pdf: {
      // At the resolution of the screen paint, so that text and lines keep their proportions.
      QPdfWriter pdf(&buffer);
      pdf.setResolution(ScreenDpi);
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      // The page is the extent converted to points; 960 pixels wide at 96 per inch gives 720
      // points.
      pdf.setPageSize(QPageSize(QSizeF(extent.width(), extent.height()) * (72.0 / ScreenDpi),
                                QPageSize::Point));
      QPainter painter(&pdf);
      PaintExtent(painter, plan, pageWidth, pageHeight, extent, 1);
      break;
    }
    case FigureFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(extent.size());
      svg.setViewBox(QRect(QPoint(0, 0), extent.size()));
      svg.setResolution(ScreenDpi);
      QPainter painter(&svg);
      PaintExtent(painter, plan, pageWidth, pageHeight, extent, 1);
      break;
    }
    case FigureFormat::Png: {
      // Only the PNG takes the zoom, with at least one pixel each way.
      QImage image(std::max(1, static_cast<int>(std::lround(extent.width() * zoom))),
                   std::max(1, static_cast<int>(std::lround(extent.height() * zoom))),
                   QImage::Format_RGB32);
      image.fill(Qt::white);
      {
        QPainter painter(&image);
        PaintExtent(painter, plan, pageWidth, pageHeight, extent, zoom);
      }
      image.save(&buffer, "PNG");
      break;
    }
  }
  if (format == FigureFormat::Svg) return WithGenericFonts(buffer.data().toStdString());
  return buffer.data().toStdString();
}

void SaveFigure(const FigurePlan& plan, int pageWidth, int pageHeight, double zoom,
                const std::string& path) {
  const auto format = FormatOfName(path);
  // The name is checked before anything is painted, and an unknown ending throws without writing a
  // file.
  if (!format)
    throw FileError("The figure cannot be saved as " + path +
                    ": the name must end in .pdf, .svg or .png.");
  WriteWholeFile(path, FigureFile(plan, pageWidth, pageHeight, zoom, *format),
                 "Cannot write the file " + path);
}

}  // namespace sa::graphs_qt

// A planned figure on a QPainter, zoomed about the page's centre, and written as PDF, SVG or
// PNG from the same paint path as the plot page.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <optional>
#include <string>
#include <string_view>

#include "graphs/plan.h"
#include "graphs/qt/namespace.h"

namespace sa::graphs_qt {

// The smallest and largest zoom of the plot page, and the factor of one zoom step.
inline constexpr double MinZoom = 0.25, MaxZoom = 8, ZoomStep = 1.25;

// Paints the figure as the plot page shows it on a page of this size, scaled by zoom about
// the page's centre.
void PaintZoomed(QPainter& painter, const FigurePlan& plan, int pageWidth, int pageHeight,
                 double zoom = 1);

// The rectangle of the page (at zoom 1) that holds everything the figure draws.
QRect FigureExtent(const FigurePlan& plan, int pageWidth, int pageHeight);

// The largest zoom about the page's centre at which the whole figure lies on the page, clear
// of a strip of the given height at its foot.
double FitZoom(const FigurePlan& plan, int pageWidth, int pageHeight, int footer = 0);

enum class FigureFormat { Pdf, Svg, Png };

// The format of a file name's extension (any case); none for another one.
std::optional<FigureFormat> FormatOfName(const std::string& path);

// The file's bytes: the figure's extent with a small margin, as on the screen at 96 pixels
// per inch (PDF and SVG), or as an image scaled by zoom (PNG).
std::string FigureFile(const FigurePlan& plan, int pageWidth, int pageHeight, double zoom,
                       FigureFormat format);

// The SVG text with each typewriter family followed by the generic "monospace", each serif
// family by "serif" and each sans-serif one by "sans-serif" ("'Courier New', monospace"), so
// that a viewer without the face keeps the look.
std::string WithGenericFonts(std::string_view svg);

// Writes the figure in the format of the name's extension, beside the file first and then
// renamed. Throws FileError with the system's reason when it cannot be written, or when the
// extension is none of .pdf, .svg and .png.
void SaveFigure(const FigurePlan& plan, int pageWidth, int pageHeight, double zoom,
                const std::string& path);

}  // namespace sa::graphs_qt

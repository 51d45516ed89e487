// Figures as Encapsulated PostScript or as Textures fragments. Lines end in CR LF and every
// number is written without regard to the locale.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "core/types.h"
#include "graphs/plan.h"
#include "graphs/namespace.h"

namespace sa::graphs {

// An EPS bounding box in points of the page.
struct BoundingBox {
  long LLX = 0, LLY = 0, URX = 0, URY = 0;
};
// The frame's own box: 40 points on either side, 30 below and 10 above.
BoundingBox FrameBoundingBox(const IBox& PostBox);
// The frame's box, widened where a label of the figure reaches beyond it.
BoundingBox FigureBoundingBox(const FigurePlan& plan);
// The width of a text in Helvetica (or Symbol) of the given size, from the fonts' standard
// advance widths.
Real PostTextWidth(std::string_view text, bool symbol, Real size);

void PostHeader(std::ostream& F, const IBox& PostBox, bool TexFormat);
// QHatch also defines showqhatch, a hatch to the left of a point with its label on the right.
void PostHeader(std::ostream& F, const IBox& PostBox, bool TexFormat, const BoundingBox& Box,
                bool QHatch = false);
// Writes the closing lines with the figure number, then advances FigNumber.
void PostFooter(std::ostream& F, const IBox& PostBox, const std::string& Legend, bool TexFormat,
                LongInt& FigNumber);
// The framing routines write the frame and leave the plotted range in the box they frame
// and the axes' crossing in the frame.
void PostFrame(std::ostream& F, RBox& DataBox, IBox& PostBox);
void PostFrameLite(std::ostream& F, RBox& RealBox, IBox& PostBox);
void PostZeroPiAxis(std::ostream& F, const IBox& PostBox);
void PostDodecAxis(std::ostream& F, const IBox& PostBox);
void PostPlot(std::ostream& F, RBox& RealBox, const IBox& PostBox, const LongVector& DataVector);
void PostPlotMod(std::ostream& F, RBox& RealBox, const IBox& PostBox, const LongVector& DataVector);
void PostDashedLine(std::ostream& F, LongInt TVert, const IBox& PostBox);

// Writes a planned frame with its scales.
void WriteFrame(std::ostream& F, const FramePlan& frame);

// Writes the file items of the plan (EPS, or Textures when TexFormat) as figure FigNumber. A
// plan of nothing writes nothing.
void WritePostScriptFigure(const FigurePlan& plan, bool TexFormat, LongInt FigNumber,
                           std::ostream& out);

}  // namespace sa::graphs

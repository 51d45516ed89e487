// Plot frames, scales and curves on a Canvas, and the paint procedure of the plot page.
#pragma once

#include <string_view>

#include "core/types.h"
#include "graphs/canvas.h"
#include "graphs/framing.h"
#include "graphs/plan.h"
#include "graphs/namespace.h"

namespace sa::graphs {

// The framing routines draw the frame and leave the plotted range in the box they frame
// and the axes' crossing in the frame.
void ScreenFrame(Canvas& page, RBox& DataBox, IBox& ScreenBox);
void ZeroPiAxis(Canvas& page, const IBox& ScreenBox);
void DodecAxis(Canvas& page, const IBox& ScreenBox);
void ScreenPlot(Canvas& page, const RBox& RealBox, const IBox& ScreenBox,
                const LongVector& DataVector);
void MakeDataLine(Canvas& page, LongInt TVert, const IBox& ScreenBox, const RBox& ResidueBox);
void MakeDottedLine(Canvas& page, LongInt TVert, const IBox& ScreenBox);
// DataBox is the global data box: its NoPunct sets the horizontal scale.
void HighlightRegions(Canvas& page, const TriIntVec& SBandWidth, const TriIntVec& SBandCentre,
                      const IBox& ScreenBox, const RBox& DataBox);

// Draws a planned frame with its scales.
void DrawFrame(Canvas& page, const FramePlan& frame);
// Draws the screen items of the plan and its caption, in the plan's style.
void PaintFigure(Canvas& page, const FigurePlan& plan);

}  // namespace sa::graphs

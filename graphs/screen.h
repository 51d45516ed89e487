// Plot frames, scales and curves on the screen, and the paint procedure of the plot page.
#pragma once

#include <string_view>

#include "core/types.h"
#include "graphs/canvas.h"

struct Workbench;

// Lays out the screen frame round ScreenBox.XC, YC and switches frame, marks and scales on.
void InitialiseIBox(IBox& ScreenBox, IBox& PostBox, Real BoxWidth, Real BoxHeight);
// Clamps the frame size (width 6..18 cm, height 4..12 cm) and lays out both frames.
void PageParameters(IBox& ScreenBox, IBox& PostBox, Real& BoxWidth, Real& BoxHeight);
// The same on the Workbench's frames and sizes; also clears NoPageParameters.
void PageParameters(Workbench& wb);
// What the plot page does when it becomes active: centre the frame on a page of this size.
void PlotPageActivate(Workbench& wb, int pageWidth, int pageHeight);

// The spacing of the numbered ticks for a positive range (Taly keeps its value otherwise).
void TallyPoints(Real Range, Real& Taly);

void MarksAndNumbers(Canvas& page, LongInt XStart, LongInt YStart, Real Taly, Real FirstMark,
                     Real FarBound, Real Step, std::string_view Axis);
void ScreenFrame(Canvas& page, RBox& DataBox, IBox& ScreenBox);
void ScreenFrameLite(Canvas& page, RBox& RealBox, IBox& ScreenBox);
void InvisibleFrame(RBox& RealBox);
void VertAxis(Canvas& page, LongInt XStart, LongInt YStart, Real Taly, Real FirstMark,
              Real FarBound, Real VStep);
void ZeroPiAxis(Canvas& page, const IBox& ScreenBox);
void DodecAxis(Canvas& page, const IBox& ScreenBox);
void ScreenPlot(Canvas& page, const RBox& RealBox, const IBox& ScreenBox,
                const LongVector& DataVector);
void MakeDataLine(Canvas& page, LongInt TVert, const IBox& ScreenBox, const RBox& ResidueBox);
void MakeDottedLine(Canvas& page, LongInt TVert, const IBox& ScreenBox);
// DataBox is the global data box: its NoPunct sets the horizontal scale.
void HighlightRegions(Canvas& page, const TriIntVec& SBandWidth, const TriIntVec& SBandCentre,
                      const IBox& ScreenBox, const RBox& DataBox);

// Draws the figure of wb.GraphType with its caption (the plot page's paint procedure).
void PaintFigure(Canvas& page, Workbench& wb);

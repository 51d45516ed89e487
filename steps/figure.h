// Figures: every step shows its figures here, and here alone a figure is written to a file
// and its number used up.
#pragma once

#include <string>

#include "core/types.h"
#include "core/workbench.h"
#include "graphs/plan.h"
#include "steps/namespace.h"

namespace sa::steps {

// Writes the figure to the named file as PostScript (Textures when wb.TexFormat), numbered
// wb.FigNumber, beside its place and then renamed. The number advances once the file is
// written; a plan of nothing leaves the file empty and the number as it was. A file that
// cannot be written is reported through the host, keeps any earlier file and leaves the
// number free: false then.
bool WriteFigureFile(Workbench& wb, const FigurePlan& plan, const std::string& name);

// The width of the screen frame between its edges X1 and X2: the number of frequency steps
// of the gain curves of the trend filters and time-domain seasonal filters drawn in it.
inline LongInt ScreenFrameWidth(const Workbench& wb) { return wb.ScreenBox.X2 - wb.ScreenBox.X1; }

// Sets the caption and the kind of graph and hands the Workbench to the host, which draws
// the figure it describes and returns when the user leaves it. A file the user asked for on
// leaving is written in the look the figure was shown in; where the host keeps a figure on
// show after a file that cannot be written, it is shown again.
void ShowFigure(Workbench& wb, std::string legend, Graph graphType);

// The same for a series of its own: box and vector become PlotBox and PlotVector first.
void ShowFigure(Workbench& wb, std::string legend, Graph graphType, const RBox& box,
                const LongVector& vector);

// What a box of the frame size gives, "width" or "height" being what: the size in
// centimetres, moved to the nearest of lo and hi when outside them. Digits too many to hold
// are a number beyond the limits all the same. A text that is no decimal number is marked and
// gives nothing. A decimal text that is still no number (a lone point or minus sign) keeps
// the earlier size when there is one, and says so; with none it is marked and refused.
struct FrameSizeEntry {
  bool valid = false;   // a size was taken, or the earlier one kept
  bool marked = false;  // the box's text is to be shown in red
  std::string message;  // said to the user when not empty
};
FrameSizeEntry TakeFrameSize(const std::string& text, const std::string& what, Real& size,
                             Real lo, Real hi);

}  // namespace sa::steps

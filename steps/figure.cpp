/*
 * Writes and shows figures, and reads the frame size the user types. ShowFigure stores the legend
 * and graph type, then repeats the host's plot request. A request carrying a file name is planned
 * in its look and written by WriteFigureFile, which reports file failures through
 * RunFileOperation. The loop ends when the host returns no request, when the file is written, or
 * when a failed request does not ask to be shown again. TakeFrameSize parses, clamps and reports
 * one size entry.
 */
#include "steps/figure.h"

#include <sstream>
#include <utility>

#include "core/text.h"
#include "core/wholefile.h"
#include "graphs/postscript.h"
#include "steps/flow.h"
#include "steps/namespace.h"

namespace sa::steps {

bool WriteFigureFile(Workbench& wb, const FigurePlan& plan, const std::string& name) {
  std::ostringstream figure(std::ios::out | std::ios::binary);
  WritePostScriptFigure(plan, wb.TexFormat, wb.FigNumber, figure);
  if (!RunFileOperation(wb.host,
                        [&] { WriteWholeFile(name, figure.str(), "Cannot write the file " + name); }))
    return false;
  // A plan whose graph type is the empty Graph uses up no figure number.
  if (plan.GraphType != Graph{}) wb.FigNumber += 1;
  return true;
}

void ShowFigure(Workbench& wb, std::string legend, Graph graphType) {
  wb.Legend = std::move(legend);
  wb.GraphType = graphType;
  for (;;) {
    const auto request = wb.host.ShowPlot(wb);
    if (!request) return;
    // The write is tried first, so a written file ends the loop whatever ShowAgainIfUnwritten
    // says.
    if (WriteFigureFile(wb, PlanFigure(wb, StyleOf(request->Look)), request->FileName) ||
        !request->ShowAgainIfUnwritten)
      return;
  }
}

void ShowFigure(Workbench& wb, std::string legend, Graph graphType, const RBox& box,
                const LongVector& vector) {
  // The box may be PlotBox itself (a segment plotted in place): copy before assigning.
  const RBox plotBox = box;
  const LongVector plotVector = vector;
  wb.PlotBox = plotBox;
  wb.PlotVector = plotVector;
  ShowFigure(wb, std::move(legend), graphType);
}

FrameSizeEntry TakeFrameSize(const std::string& text, const std::string& what, Real& size,
                             Real lo, Real hi) {
  FrameSizeEntry entry;
  if (!DecimalString(text)) {
    entry.marked = true;
    return entry;
  }
  if (const auto value = ParseReal(text)) {
    size = *value;
  } else if (text.find_first_of("0123456789") != std::string::npos) {
    // Digits that still do not parse are treated as beyond the limits: a leading minus goes to lo,
    // anything else to hi.
    size = text[0] == '-' ? lo : hi;
  } else if (size > 0) {
    entry.valid = true;
    entry.message = "The " + what + " \"" + text + "\" is not a number. The previous " + what +
                    " of " + TalyToString(size) + " cm is kept.";
    return entry;
  } else {
    entry.marked = true;
    entry.message =
        "The " + what + " \"" + text + "\" is not a number. Please enter a number.";
    return entry;
  }
  // Clamps into [lo, hi]: with lo = 1, a size of 0.5 becomes 1.
  if (size > hi) size = hi;
  if (size < lo) size = lo;
  entry.valid = true;
  return entry;
}

}  // namespace sa::steps

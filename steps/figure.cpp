#include "steps/figure.h"

#include <sstream>
#include <utility>

#include "core/wholefile.h"
#include "graphs/postscript.h"
#include "steps/flow.h"

bool WriteFigureFile(Workbench& wb, const FigurePlan& plan, const std::string& name) {
  std::ostringstream figure(std::ios::out | std::ios::binary);
  WritePostScriptFigure(plan, wb.TexFormat, wb.FigNumber, figure);
  if (!RunFileOperation(wb.host,
                        [&] { WriteWholeFile(name, figure.str(), "Cannot write the file " + name); }))
    return false;
  if (plan.GraphType != 0) wb.FigNumber += 1;
  return true;
}

void ShowFigure(Workbench& wb, std::string legend, LongInt graphType) {
  wb.Legend = std::move(legend);
  wb.GraphType = graphType;
  for (;;) {
    const auto request = wb.host.ShowPlot(wb);
    if (!request) return;
    if (WriteFigureFile(wb, PlanFigure(wb, StyleOf(request->Look)), request->FileName) ||
        !request->ShowAgainIfUnwritten)
      return;
  }
}

void ShowFigure(Workbench& wb, std::string legend, LongInt graphType, const RBox& box,
                const LongVector& vector) {
  // The box may be PlotBox itself (a segment plotted in place): copy before assigning.
  const RBox plotBox = box;
  const LongVector plotVector = vector;
  wb.PlotBox = plotBox;
  wb.PlotVector = plotVector;
  ShowFigure(wb, std::move(legend), graphType);
}

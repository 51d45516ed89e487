#include "core/figure.h"

#include <utility>

void ShowFigure(Workbench& wb, std::string legend, LongInt graphType) {
  wb.Legend = std::move(legend);
  wb.GraphType = graphType;
  wb.host.ShowPlot(wb);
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

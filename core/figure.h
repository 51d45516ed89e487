// The one way any step asks for a figure.
#pragma once

#include <string>

#include "core/types.h"
#include "core/workbench.h"

// Sets the caption and the kind of graph, then hands the Workbench to the host, which draws
// the figure it describes and returns when the user leaves it.
void ShowFigure(Workbench& wb, std::string legend, LongInt graphType);

// The same for a series of its own: box and vector become PlotBox and PlotVector first.
void ShowFigure(Workbench& wb, std::string legend, LongInt graphType, const RBox& box,
                const LongVector& vector);

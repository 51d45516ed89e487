// The polynomial trend step that both programs share: the fit with its figures and the
// list of its coefficients.
#pragma once

#include <string>
#include <vector>

#include "core/status.h"
#include "core/workbench.h"

// Fits a polynomial of degree wb.PolyParas.PolyDegree to the data with the weights, then
// shows the data with the trend and the residuals. The new residuals span the data
// exactly, so they are not extrapolated, and no cycle has yet been drawn from them. A
// refusal changes nothing and shows nothing.
Status FitPolynomialTrend(Workbench& wb, LongVector& weights);
// The same fit without its figures.
Status MakePolynomialTrend(Workbench& wb, LongVector& weights);

// The coefficients of the last fit with rising powers of the time index, each after a line
// of one space: "  beta[0] = 1234.5". Fits of degree 10 and above are not turned into
// powers; for them one line says so.
std::vector<std::string> CoefficientLines(const PolyParameters& PolyParas);

#include "steps/trend.h"

#include <charconv>

#include "steps/figure.h"
#include "core/legends.h"
#include "prep/polyfit.h"
#include "steps/model.h"

namespace {

// General format with ten significant digits and a capital exponent mark, whatever the
// locale.
std::string General10(Real x) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 10);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

}  // namespace

Status MakePolynomialTrend(Workbench& wb, LongVector& weights) {
  PolyParameters fit = wb.PolyParas;
  RBox dataBox = wb.DataBox;
  LongVector data = wb.DataVector;
  TrendValue trend{{wb.TrendBox, wb.TrendVector}, {wb.ResidueBox, wb.ResidueVec}};
  if (Status s = MakePolyTrend(fit, dataBox, trend.Trend.Box, trend.Residuals.Box, data,
                               trend.Trend.Vector, trend.Residuals.Vector, weights);
      !s)
    return s;
  CommitPolynomialTrend(wb, fit, trend);
  return Status::Ok();
}

Status FitPolynomialTrend(Workbench& wb, LongVector& weights) {
  if (Status s = MakePolynomialTrend(wb, weights); !s) return s;
  ShowFigure(wb, PolynomialTrend(wb.PolyParas, wb.DataBox, wb.DataName), DataOverplotGraph);
  ShowFigure(wb, PolynomialResiduals(wb.PolyParas, wb.DataBox, wb.DataName), DataGraph,
             wb.ResidueBox, wb.ResidueVec);
  return Status::Ok();
}

std::vector<std::string> CoefficientLines(const PolyParameters& PolyParas) {
  if (PolyParas.PolyDegree >= 10)
    return {" ", "  For a degree of 10 or more the power-form coefficients are not shown"};
  std::vector<std::string> lines;
  for (LongInt i = 0; i <= PolyParas.PolyDegree; ++i) {
    lines.push_back(" ");
    lines.push_back("  beta[" + std::to_string(i) + "] = " + General10(PolyParas.Beta[i]));
  }
  return lines;
}

/*
 * The polynomial trend step: the checks of the dialog's values, the weights over the data, the
 * fit, its two figures and the list of coefficients. PolynomialWeightsOf serves both
 * CheckPolynomial, which throws its weights away, and FitPolynomialTrend, so a check and a fit
 * judge the same weights. The fit works on copies of the data, trend and residuals. Only after
 * MakePolyTrend succeeds are they committed and the step recorded. ShowPolynomialTrend reads what
 * was committed, so it belongs after a successful fit.
 */
#include "steps/trend.h"

#include <charconv>

#include "steps/figure.h"
#include "core/legends.h"
#include "prep/polyfit.h"
#include "steps/model.h"
#include "steps/recipesteps.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

// General format with ten significant digits and a capital exponent mark, whatever the
// locale.
std::string General10(Real x) {
  char buffer[64];
  // Ten significant digits in general format: 1234.5 stays "1234.5", while 0.00000015 comes out as
  // "1.5e-07" until the loop raises the mark.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 10);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

}  // namespace

Status CheckPolynomialDegree(LongInt degree) {
  if (degree < 1 || degree > 15)
    return Status::Refuse("You must enter an integer number from 1 to 15");
  return Status::Ok();
}

Status CheckMinimumWeight(Real weight) {
  // Written as a negation so that a NaN weight is refused too; a plain weight < 1 would let it
  // through.
  if (!(weight >= 1)) return Status::Refuse("The minumum weight must be no less than unity");
  return Status::Ok();
}

Status CheckMaximumWeight(Real weight) {
  if (!(weight >= 1)) return Status::Refuse("The maximum weight must be no less than unity");
  return Status::Ok();
}

Status CheckMiddleSegment(Real percent) {
  // The negated range test refuses a NaN percentage as well as one outside 0 to 80 inclusive.
  if (!(percent >= 0 && percent <= 80))
    return Status::Refuse("The percentage of the segment must be  the range (0, 80)");
  return Status::Ok();
}

Status CheckWeightRange(Real minWeight, Real maxWeight) {
  if (minWeight > maxWeight)
    return Status::Refuse("The maximum weight cannot be less than the minimum!");
  return Status::Ok();
}

Status PolynomialWeightsOf(const Workbench& wb, const PolynomialSettings& settings,
                           LongVector& weights, RBox& box) {
  // The range is checked before any profile is built, so no weights are ever made from a minimum
  // above the maximum.
  if (Status s = CheckWeightRange(settings.MinWeight, settings.MaxWeight); !s) return s;
  // The profile is built in copies and handed back only when it succeeds, so a refusal leaves
  // weights and box as they were.
  LongVector w = weights;
  RBox b = wb.DataBox;
  Real min = settings.MinWeight, max = settings.MaxWeight, middle = settings.MiddlePercent;
  Status made = Status::Ok();
  switch (settings.Weights) {
    // Uniform weights cannot fail, so made stays Ok for them.
    case WeightFunction::Uniform:
      UniformWgts(w, b);
      break;
    case WeightFunction::Quadratic:
      made = QuadraticWgts(w, min, max, middle, b);
      break;
    case WeightFunction::Crenellated:
      made = CrenellatedWgts(w, min, max, middle, b);
      break;
    case WeightFunction::CosineBell:
      made = CosBellWgts(w, min, max, middle, b);
      break;
  }
  if (!made) return made;
  weights = w;
  box = b;
  return Status::Ok();
}

Status CheckPolynomial(const Workbench& wb, const PolynomialSettings& settings) {
  LongVector weights;
  RBox box;
  return PolynomialWeightsOf(wb, settings, weights, box);
}

Status FitPolynomialTrend(Workbench& wb, const PolynomialSettings& settings) {
  LongVector weights;
  RBox weightBox;
  if (Status s = PolynomialWeightsOf(wb, settings, weights, weightBox); !s) return s;
  PolyParameters fit = wb.PolyParas;
  fit.PolyDegree = settings.Degree;
  RBox dataBox = wb.DataBox;
  LongVector data = wb.DataVector;
  // Starts from the committed trend and residuals, so that MakePolyTrend writes only into these
  // copies.
  TrendValue trend{{wb.TrendBox, wb.TrendVector}, {wb.ResidueBox, wb.ResidueVec}};
  if (Status s = MakePolyTrend(fit, dataBox, trend.Trend.Box, trend.Residuals.Box, data,
                               trend.Trend.Vector, trend.Residuals.Vector, weights);
      !s)
    return s;
  CommitPolynomialTrend(wb, fit, trend);
  RecordStep(wb, RecipeStage::Trend, PolynomialStep(settings));
  return Status::Ok();
}

void ShowPolynomialTrend(Workbench& wb) {
  ShowFigure(wb, PolynomialTrend(wb.PolyParas, wb.DataBox, wb.DataName), DataOverplotGraph);
  ShowFigure(wb, PolynomialResiduals(wb.PolyParas, wb.DataBox, wb.DataName), DataGraph,
             wb.ResidueBox, wb.ResidueVec);
}

std::vector<std::string> CoefficientLines(const PolyParameters& PolyParas) {
  // From degree 10 up, two lines replace the list. Degree 3 gives eight lines: a blank, then
  // beta[i], for i from 0 to 3.
  if (PolyParas.PolyDegree >= 10)
    return {" ", "  For a degree of 10 or more the power-form coefficients are not shown"};
  std::vector<std::string> lines;
  for (LongInt i = 0; i <= PolyParas.PolyDegree; ++i) {
    lines.push_back(" ");
    lines.push_back("  beta[" + std::to_string(i) + "] = " + General10(PolyParas.Beta[i]));
  }
  return lines;
}

}  // namespace sa::steps

// The polynomial trend step that both programs share: the settings of the fit, their checks,
// the fit itself, its figures and the list of its coefficients.
#pragma once

#include <string>
#include <vector>

#include "core/status.h"
#include "core/workbench.h"
#include "steps/namespace.h"

namespace sa::steps {

// How the weights of a fit run over the sample: equal, or U-shaped from the maximum at both
// ends to the minimum in the middle.
enum class WeightFunction { Uniform, Quadratic, Crenellated, CosineBell };

struct PolynomialSettings {
  LongInt Degree = 1;
  WeightFunction Weights = WeightFunction::Uniform;
  Real MinWeight = 1, MaxWeight = 1;
  // The percentage of the sample, in its middle, at the minimum weight; 0 or less keeps the
  // profile's own middle.
  Real MiddlePercent = 0;
};

// The rules of kestran's boxes, each with its sentence.
Status CheckPolynomialDegree(LongInt degree);  // from 1 to 15
Status CheckMinimumWeight(Real weight);        // no less than unity
Status CheckMaximumWeight(Real weight);        // no less than unity
Status CheckMiddleSegment(Real percent);       // from 0 to 80
// The maximum weight no less than the minimum.
Status CheckWeightRange(Real minWeight, Real maxWeight);

// The rules of the fit: the maximum weight no less than the minimum, and weights the sample
// can carry (a middle range below 100 percent, a sample long enough for the profile). The
// degree is judged against the data by the fit.
Status CheckPolynomial(const Workbench& wb, const PolynomialSettings& settings);

// The weights the settings give over the data, and the box of their figure (YMax the maximum
// weight, YMin the minimum). A refusal changes neither.
Status PolynomialWeightsOf(const Workbench& wb, const PolynomialSettings& settings,
                           LongVector& weights, RBox& box);

// The operation: checks, fits the polynomial to the data on copies and commits the trend, the
// residuals and the coefficients (in PolyParas). The new residuals span the data exactly, so
// they are not extrapolated, and no cycle has yet been drawn from them. No figure is shown;
// a refusal changes nothing.
Status FitPolynomialTrend(Workbench& wb, const PolynomialSettings& settings);
// The data with the trend just fitted, then the residuals (kestran's figures).
void ShowPolynomialTrend(Workbench& wb);

// The coefficients of the last fit with rising powers of the time index, each after a line
// of one space: "  beta[0] = 1234.5". Fits of degree 10 and above are not turned into
// powers; for them one line says so.
std::vector<std::string> CoefficientLines(const PolyParameters& PolyParas);

}  // namespace sa::steps

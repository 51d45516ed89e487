// Upper tail probabilities of the chi-square and F distributions, for the p-values of the
// seasonality tests. Both rest on the regularized incomplete gamma and beta functions, by
// their power series and continued fractions, to about 1e-13 relative.
#pragma once

#include "core/types.h"
#include "freqdomain/namespace.h"

namespace sa::freqdomain {

// Q(a, x) = Gamma(a, x) / Gamma(a), the upper regularized incomplete gamma function
// (a > 0, x >= 0); NaN outside.
Real UpperGammaRatio(Real a, Real x);

// I_x(a, b), the regularized incomplete beta function (a, b > 0, 0 <= x <= 1), with y = 1 - x
// given beside x so that neither loses digits when the other is near 1; NaN outside.
Real BetaRatio(Real a, Real b, Real x, Real y);

// P(X > x) for X chi-square with dof degrees of freedom (dof > 0); 1 for x <= 0.
Real ChiSquareTail(Real x, Real dof);

// P(X > f) for X with the F distribution of (d1, d2) degrees of freedom; 1 for f <= 0.
Real FTail(Real f, Real d1, Real d2);

}  // namespace sa::freqdomain

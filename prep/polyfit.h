// Polynomial trends by least squares with orthogonal polynomials, and the weight profiles.
#pragma once

#include "core/status.h"
#include "core/types.h"
#include "prep/namespace.h"

namespace sa::prep {

// Highest degree the coefficient vectors can carry (Gamma and Delta reach index Q + 1).
inline constexpr LongInt MaxPolyDegree = Dim - 1;

// Fits a polynomial of degree Q to (X[t], Y[t]), t = 0 .. N (N is the last index), with
// weights Wgt[t], by orthogonal polynomials of a three-term recurrence. Returns the
// orthogonal coefficients Alpha[0 .. Q], the recurrence constants Gamma[1 .. Q+1] and
// Delta[2 .. Q+1], and the fitted values in Poly. Refuses (changing nothing) a degree
// outside 0 .. MaxPolyDegree, a degree not below the number of points with positive
// weight, and all weights zero.
Status PolyRegress(LongVector& X, LongVector& Y, Vector& Alpha, Vector& Gamma, Vector& Delta,
                   LongVector& Poly, LongVector& Wgt, LongInt Q, LongInt N);

// Power-series coefficients Beta[0 .. Q] of the orthogonal form.
void OrthoToPower(Vector Alpha, Vector Gamma, Vector Delta, Vector& Beta, LongInt Q);

// The fitted polynomial of degree Q at any abscissa Z, by the backward recurrence over the
// orthogonal form.
Real PolyOrdinate(Real Z, const Vector& Alpha, const Vector& Gamma, const Vector& Delta,
                  LongInt Q);

// Fits a polynomial of degree PolyParas.PolyDegree in t = 0 .. n - 1 to the data with the
// weights: the trend goes to TrendVector, the residuals to ResidueVec, and both boxes start
// as copies of DataBox. Power coefficients are formed only below degree 10. Refuses as
// PolyRegress does.
Status MakePolyTrend(PolyParameters& PolyParas, RBox& DataBox, RBox& TrendBox,
                     RBox& ResidueBox, LongVector& DataVector, LongVector& TrendVector,
                     LongVector& ResidueVec, LongVector& PolyWgts);

// Weight profiles over n = DataBox.NoPunct points. Uniform: 1 everywhere. The others are
// U-shaped, MaxWgt at both ends and MinWgt in the middle; MidRange is the percentage of the
// sample, in its middle, at the minimum weight (0 or less for the profile's default). They
// set DataBox.YMax := MaxWgt and DataBox.YMin := MinWgt. They refuse (changing nothing) a
// MidRange of 100 or more and a sample too short for the profile.
void UniformWgts(LongVector& PolyWgts, RBox& DataBox);
Status QuadraticWgts(LongVector& PolyWgts, Real& MinWgt, Real& MaxWgt, Real& MidRange,
                     RBox& DataBox);
Status CrenellatedWgts(LongVector& PolyWgts, Real& MinWgt, Real& MaxWgt, Real& MidRange,
                       RBox& DataBox);
Status CosBellWgts(LongVector& PolyWgts, Real& MinWgt, Real& MaxWgt, Real& MidRange,
                   RBox& DataBox);

}  // namespace sa::prep

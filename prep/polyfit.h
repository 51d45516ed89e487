// Polynomial trends by least squares with orthogonal polynomials, and the weight profiles.
#pragma once

#include "core/status.h"
#include "core/types.h"
#include "core/workbench.h"

// The fitted polynomial of degree Q at any abscissa Z, by the backward recurrence over the
// orthogonal form (Alpha[0 .. Q], Gamma[1 .. Q], Delta[2 .. Q]).
Real PolyOrdinate(Real Z, const Vector& Alpha, const Vector& Gamma, const Vector& Delta,
                  LongInt Q);

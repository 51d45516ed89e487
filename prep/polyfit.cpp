#include "prep/polyfit.h"

Real PolyOrdinate(Real Z, const Vector& Alpha, const Vector& Gamma, const Vector& Delta,
                  LongInt Q) {
  if (Q <= 0) return Alpha[0];
  Real d2 = Alpha[Q];                            // D[J+2]
  Real d1 = Alpha[Q - 1] + (Z - Gamma[Q]) * d2;  // D[J+1]
  for (LongInt J = Q - 2; J >= 0; --J) {
    const Real d = Alpha[J] + (Z - Gamma[J + 1]) * d1 - Delta[J + 2] * d2;
    d2 = d1;
    d1 = d;
  }
  return d1;
}

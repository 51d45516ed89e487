#include "core/databox.h"

void MakeDataBox(RBox& DataBox, const LongVector& DataVector) {
  const LongInt n = DataBox.NoPunct;
  Real sum = 0, largest = 0, smallest = 0;
  if (n > 0) largest = smallest = DataVector[0];
  for (LongInt t = 0; t < n; ++t) {
    const Real y = DataVector[t];
    sum += y;
    if (y > largest) largest = y;
    if (y < smallest) smallest = y;
  }
  DataBox.YMean = n > 0 ? sum / n : 0;
  DataBox.XMin = 0;
  DataBox.XMax = n - 1;
  DataBox.XLB = 0;
  DataBox.XRB = n - 1;
  DataBox.YMin = smallest;
  DataBox.YMax = largest;
  DataBox.YUB = largest;
  DataBox.YLB = smallest;
  DataBox.YRange = largest - smallest;
}

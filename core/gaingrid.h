// Gain curves over a plot frame: one value for each device step from frequency 0 to pi.
#pragma once

#include "core/angles.h"
#include "core/types.h"

namespace sa::core {

// Fills V[0 .. BoxWdt] with gain(omega), omega running from 0 in steps of pi / BoxWdt
// (accumulated by repeated addition), and sets NoPunct, the frequency range and the gain
// bounds of Box, the bounds starting from 0. The other fields of Box stay. The caller has
// checked that BoxWdt lies in 1 .. MaxArray.
template <class Gain>
void FillGainGrid(LongInt BoxWdt, const Gain& gain, LongVector& V, RBox& Box) {
  const Real Inc = Pi / BoxWdt;
  Real omega = 0, YMax = 0, YMin = 0;
  for (LongInt i = 0; i <= BoxWdt; ++i) {
    const Real value = gain(omega);
    V[i] = value;
    if (value > YMax) YMax = value;
    if (value < YMin) YMin = value;
    omega = omega + Inc;
  }
  Box.NoPunct = BoxWdt;
  Box.XMax = Pi;
  Box.XMin = 0;
  Box.YMax = YMax;
  Box.YMin = YMin;
  Box.XRB = Pi;
  Box.XLB = 0;
  Box.YUB = YMax;
  Box.YLB = YMin;
}

}  // namespace sa::core

// The frame geometry and the scale decisions that the screen frame and the PostScript frame
// share.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "core/types.h"
#include "graphs/namespace.h"

namespace sa::core {
struct Workbench;
}  // namespace sa::core

namespace sa::graphs {

// Lays out the screen frame round ScreenBox.XC, YC and switches frame, marks and scales on.
void InitialiseIBox(IBox& ScreenBox, IBox& PostBox, Real BoxWidth, Real BoxHeight);
// Clamps the frame size (width 6..18 cm, height 4..12 cm) and lays out both frames.
void PageParameters(IBox& ScreenBox, IBox& PostBox, Real& BoxWidth, Real& BoxHeight);
// The PostScript frame of a figure of width by height centimetres, from (0, 0), in points.
void SizePostFrame(IBox& PostBox, Real BoxWidth, Real BoxHeight);
// The same on the Workbench's frames and sizes; also clears NoPageParameters.
void PageParameters(Workbench& wb);

// The spacing of the numbered ticks for a positive range (Taly keeps its value otherwise).
void TallyPoints(Real Range, Real& Taly);

// A screen position, rounded; positions far outside any page are held to a range an int
// can carry.
inline int Pixel(Real x) {
  if (std::isnan(x)) return 0;
  return static_cast<int>(RoundToLong(std::clamp(x, -1e6, 1e6)));
}

// A vertical range that can be framed: finite, lowest below highest. A constant series
// gets +-10 % of its magnitude, a series of zeros (or of nothing finite) -1..1.
struct SoundRange {
  Real Min, Max;
};
SoundRange SoundYRange(Real YMin, Real YMax);

// Whether the range lies on one side of zero, touching it included. Compared by sign, since
// the product of two tiny bounds underflows to zero.
inline bool OneSign(const SoundRange& r) { return !(r.Min < 0 && r.Max > 0); }

// The tick interval of TallyPoints, with a fallback for ranges it cannot read.
Real TickInterval(Real Range);

// The scale of a series of one sign: the zero level, or a widened band when the values lie
// far from zero. Sign is -1 for a series of values at or below zero.
struct OneSignScale {
  LongInt Sign = 1;
  bool Narrow = false;
  Real NearBound = 0, FarBound = 0, BoundRange = 1, Taly = 1, StartMark = 0;
  Real YUB = 0, YLB = 0;
};
OneSignScale OneSignVertical(const SoundRange& r);

// The range of a series that takes both signs, 0 included with room on either side.
struct BothSignsScale {
  Real RYPos = 0, RYNeg = 0;
};
BothSignsScale BothSignsVertical(const SoundRange& r);

// The horizontal scale of a range that runs through zero: the longer side chooses the tick
// interval. PosSpan and NegSpan are the distances from the origin to the right and to the
// left edge (the latter negative); Step is the tick spacing towards the right.
struct ZeroAxis {
  Real Taly = 1, Step = 0;
};
ZeroAxis HorizontalThroughZero(Real RXPos, Real RXNeg, Real PosSpan, Real NegSpan);

// The horizontal scale of a range of one sign, numbered from the first multiple of the tick
// interval at or beyond the end nearest zero. Threshold is the relative distance from that
// end below which it counts as a multiple itself (the screen and the file differ).
struct OneSignAxis {
  LongInt Sign = 1;
  Real XRange = 1, Taly = 1, NearBound = 0, FarBound = 0, StartMark = 0, Step = 0;
};
OneSignAxis HorizontalOneSign(Real XMin, Real XMax, Real BoxWdt, Real Threshold);

// Upper bound of a spectrum frame: 1.2 times its largest value, or 1.2 when that is not
// positive.
Real SpectrumUpperBound(Real YMax);

// a b / c, multiplied first as the positions are rounded; divided first only when a b
// would overflow.
inline Real MulDiv(Real a, Real b, Real c) {
  const Real product = a * b;
  return product - product == 0 ? product / c : a / c * b;
}

// a / b times c, divided first; multiplied first only when a / b would overflow (a range
// so small that its reciprocal is out of reach).
inline Real DivMul(Real a, Real b, Real c) {
  const Real quotient = a / b;
  return quotient - quotient == 0 ? quotient * c : a * (c / b);
}

// Largest number of ticks in one run; only a broken interval would need more.
inline constexpr int MaxTicks = 1000;

}  // namespace sa::graphs

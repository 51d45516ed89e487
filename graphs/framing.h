// The scale decisions that the screen frame and the PostScript frame share.
#pragma once

#include "core/types.h"

// A vertical range that can be framed: finite, lowest below highest. A constant series
// gets +-10 % of its magnitude, a series of zeros (or of nothing finite) -1..1.
struct SoundRange {
  Real Min, Max;
};
SoundRange SoundYRange(Real YMin, Real YMax);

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

// Upper bound of a spectrum frame: 1.2 times its largest value, or 1.2 when that is not
// positive.
Real SpectrumUpperBound(Real YMax);

// Largest number of ticks in one run; only a broken interval would need more.
inline constexpr int MaxTicks = 1000;

#include "graphs/framing.h"

#include <cmath>
#include <utility>

#include "graphs/screen.h"

namespace {
// Beyond this the widened range of a series would overflow.
constexpr Real Largest = 5e307;

Real Tame(Real x) { return std::fmax(-Largest, std::fmin(Largest, x)); }
}  // namespace

SoundRange SoundYRange(Real YMin, Real YMax) {
  const bool lowOk = std::isfinite(YMin), highOk = std::isfinite(YMax);
  if (!lowOk && !highOk) return {-1, 1};
  if (!lowOk) YMin = YMax;
  if (!highOk) YMax = YMin;
  YMin = Tame(YMin);
  YMax = Tame(YMax);
  if (YMax < YMin) std::swap(YMin, YMax);
  if (YMax == YMin) {
    if (YMin == 0) return {-1, 1};
    const Real margin = 0.1 * std::fabs(YMin);
    return {YMin - margin, YMax + margin};
  }
  return {YMin, YMax};
}

Real TickInterval(Real Range) {
  if (!(Range > 0) || !std::isfinite(Range)) return 1;
  Real Taly = Range / 5;
  TallyPoints(Range, Taly);
  if (!(Taly > 0) || !std::isfinite(Taly)) Taly = Range / 5;
  return Taly;
}

OneSignScale OneSignVertical(const SoundRange& r) {
  OneSignScale s;
  const Real YRange = r.Max - r.Min;
  // A largest value of exactly 0 over negative values is framed as the mirror of a
  // smallest value of 0 over positive ones.
  if (r.Max < 0 || (r.Max == 0 && r.Min < 0)) {
    s.Sign = -1;
    s.NearBound = r.Max;
    s.FarBound = r.Min;
  } else {
    s.Sign = 1;
    s.NearBound = r.Min;
    s.FarBound = r.Max;
  }
  s.Narrow = (s.FarBound - s.NearBound) / s.FarBound < 0.3;
  if (s.Narrow) {
    s.NearBound -= 0.2 * YRange * s.Sign;
    s.FarBound += 0.2 * YRange * s.Sign;
    if (s.Sign == 1) {
      s.YUB = s.FarBound;
      s.YLB = s.NearBound;
    } else {
      s.YLB = s.FarBound;
      s.YUB = s.NearBound;
    }
    s.BoundRange = std::fabs(s.FarBound - s.NearBound);
    s.Taly = TickInterval(s.BoundRange);
    s.StartMark = std::trunc(s.NearBound / s.Taly) * s.Taly;
    if (s.NearBound != 0 && std::fabs((s.StartMark - s.NearBound) / s.NearBound) > 0.0001)
      s.StartMark += s.Sign * s.Taly;
  } else {
    if (r.Max > 0) {
      s.FarBound = 1.2 * r.Max;
      s.YUB = s.FarBound;
      s.YLB = 0;
    } else {
      s.FarBound = 1.2 * r.Min;
      s.YUB = 0;
      s.YLB = s.FarBound;
    }
    s.BoundRange = std::fabs(s.FarBound);
    s.Taly = TickInterval(s.BoundRange);
    s.StartMark = 0;
  }
  return s;
}

BothSignsScale BothSignsVertical(const SoundRange& r) {
  BothSignsScale b;
  const Real Increment = 0.1 * (r.Max - r.Min);
  if (r.Max > std::fabs(r.Min)) {
    b.RYPos = 1.2 * r.Max;
    b.RYNeg = r.Min - Increment;
  } else {
    b.RYNeg = 1.2 * r.Min;
    b.RYPos = r.Max + Increment;
  }
  return b;
}

Real SpectrumUpperBound(Real YMax) {
  if (!(YMax > 0) || !std::isfinite(YMax)) return 1.2;
  return 1.2 * Tame(YMax);
}

/*
 * Turns frame sizes in centimetres into a screen box in pixels and a PostScript box in points, and
 * chooses axis scales. PageParameters clamps the sizes before either box is laid out. The scale
 * helpers return bounds, a tick interval and the first numbered tick. Their tick intervals come
 * from TallyPoints through TickInterval: 1, 2, 2.5 or 5 times a power of ten.
 */
#include "graphs/framing.h"

#include <cmath>
#include <utility>

#include "core/workbench.h"
#include "graphs/namespace.h"

namespace sa::graphs {

namespace {

// Half the width in points, at 36 / 2.54 per centimetre (72 per inch): 18 cm gives 255, a frame
// 510 wide. The screen frame uses the same half width.
LongInt HalfWidth(Real BoxWidth) { return static_cast<LongInt>(RoundToLong(36 * BoxWidth / 2.54)); }
LongInt ScreenHalfHeight(Real BoxHeight) {
  // 14.5 pixels per centimetre: 12 cm gives 174, a frame 348 high.
  return static_cast<LongInt>(RoundToLong(14.5 * BoxHeight));
}
LongInt PostHalfHeight(Real BoxHeight) {
  return static_cast<LongInt>(RoundToLong(36 * BoxHeight / 2.54));
}

void SetFlags(IBox& box) { box.DoFrame = box.DoMarks = box.YScale = box.XScale = true; }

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
  // A constant 50 becomes 45..55 and -50 becomes -55..-45, since the margin is taken from the
  // magnitude.
  if (YMax == YMin) {
    if (YMin == 0) return {-1, 1};
    const Real margin = 0.1 * std::fabs(YMin);
    return {YMin - margin, YMax + margin};
  }
  return {YMin, YMax};
}

namespace {
// The first multiple of Taly at or beyond NearBound, counting away from zero.
Real FirstMultiple(Real NearBound, Real Taly, LongInt Sign, Real Threshold) {
  // trunc moves toward zero. If that lands more than Threshold, relative, short of NearBound, one
  // Taly in direction Sign steps beyond it: 23 with Taly 5 gives 20, 13 % short, then 25.
  Real StartMark = std::trunc(NearBound / Taly) * Taly;
  if (NearBound != 0 && std::fabs((StartMark - NearBound) / NearBound) > Threshold)
    StartMark += Sign * Taly;
  return StartMark;
}
}  // namespace

Real TickInterval(Real Range) {
  // Zero, negative, NaN or infinite ranges get 1; Range / 5 stays if TallyPoints leaves Taly
  // alone.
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
  // FarBound is nonzero because Min < Max. The ratio, the spread over the far end, is positive for
  // either sign.
  s.Narrow = (s.FarBound - s.NearBound) / s.FarBound < 0.3;
  if (s.Narrow) {
    // For 100..120 the ratio is 0.17, and the band widens by 4 each way to 96..124; BoundRange 28
    // gives Taly 5 and a first mark of 100.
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
    s.StartMark = FirstMultiple(s.NearBound, s.Taly, s.Sign, 0.0001);
  } else {
    if (r.Max > 0) {
      // Framed from zero: 10..120 gives 0..144 with Taly 25.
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
  // The larger side gets 20 % headroom, the other a tenth of the range: -30..100 gives -43..120.
  if (r.Max > std::fabs(r.Min)) {
    b.RYPos = 1.2 * r.Max;
    b.RYNeg = r.Min - Increment;
  } else {
    b.RYNeg = 1.2 * r.Min;
    b.RYPos = r.Max + Increment;
  }
  return b;
}

ZeroAxis HorizontalThroughZero(Real RXPos, Real RXNeg, Real PosSpan, Real NegSpan) {
  ZeroAxis a;
  if (RXPos > std::fabs(RXNeg)) {
    a.Taly = TickInterval(RXPos);
    // Step is pixels per tick: RXPos 50 over 200 pixels gives Taly 10 and Step 40. On the left,
    // RXNeg and NegSpan are both negative.
    a.Step = a.Taly / RXPos * PosSpan;
  } else {
    a.Taly = TickInterval(-RXNeg);
    a.Step = a.Taly / RXNeg * NegSpan;
  }
  return a;
}

OneSignAxis HorizontalOneSign(Real XMin, Real XMax, Real BoxWdt, Real Threshold) {
  OneSignAxis a;
  a.Sign = XMax < 0 ? -1 : 1;
  a.XRange = XMax - XMin;
  a.Taly = TickInterval(a.XRange);
  a.FarBound = a.Sign == 1 ? XMax : XMin;
  a.NearBound = a.Sign == 1 ? XMin : XMax;
  a.StartMark = FirstMultiple(a.NearBound, a.Taly, a.Sign, Threshold);
  a.Step = a.Taly / a.XRange * BoxWdt;
  return a;
}

Real SpectrumUpperBound(Real YMax) {
  if (!(YMax > 0) || !std::isfinite(YMax)) return 1.2;
  return 1.2 * Tame(YMax);
}

// PostBox only gets its flags here; its size comes from SizePostFrame.
void InitialiseIBox(IBox& ScreenBox, IBox& PostBox, Real BoxWidth, Real BoxHeight) {
  const LongInt r = HalfWidth(BoxWidth), s = ScreenHalfHeight(BoxHeight);
  ScreenBox.X1 = ScreenBox.XC - r;
  ScreenBox.Y1 = ScreenBox.YC - s;
  ScreenBox.X2 = ScreenBox.XC + r;
  ScreenBox.Y2 = ScreenBox.YC + s;
  ScreenBox.BoxWdt = ScreenBox.X2 - ScreenBox.X1;
  ScreenBox.BoxHgt = ScreenBox.Y2 - ScreenBox.Y1;
  SetFlags(ScreenBox);
  SetFlags(PostBox);
}

void SizePostFrame(IBox& PostBox, Real BoxWidth, Real BoxHeight) {
  PostBox.X1 = 0;
  PostBox.Y1 = 0;
  PostBox.X2 = 2 * HalfWidth(BoxWidth);
  PostBox.Y2 = 2 * PostHalfHeight(BoxHeight);
  PostBox.BoxWdt = PostBox.X2;
  PostBox.BoxHgt = PostBox.Y2;
}

void PageParameters(IBox& ScreenBox, IBox& PostBox, Real& BoxWidth, Real& BoxHeight) {
  // A size that is not a number is taken as the smallest.
  if (!(BoxHeight <= 12)) BoxHeight = std::isnan(BoxHeight) ? 4 : 12;
  if (BoxHeight < 4) BoxHeight = 4;
  if (!(BoxWidth <= 18)) BoxWidth = std::isnan(BoxWidth) ? 6 : 18;
  if (BoxWidth < 6) BoxWidth = 6;
  const LongInt r = HalfWidth(BoxWidth), s = ScreenHalfHeight(BoxHeight);
  ScreenBox.X0 = 450;
  ScreenBox.Y0 = 340;
  ScreenBox.X1 = 450 - r;
  ScreenBox.Y1 = 340 - s;
  ScreenBox.X2 = 450 + r;
  ScreenBox.Y2 = 340 + s;
  ScreenBox.BoxWdt = ScreenBox.X2 - ScreenBox.X1;
  ScreenBox.BoxHgt = ScreenBox.Y2 - ScreenBox.Y1;
  SizePostFrame(PostBox, BoxWidth, BoxHeight);
}

void PageParameters(Workbench& wb) {
  PageParameters(wb.ScreenBox, wb.PostBox, wb.BoxWidth, wb.BoxHeight);
  wb.NoPageParameters = false;
}

void TallyPoints(Real Range, Real& Taly) {
  if (!(Range > 0) || !std::isfinite(Range)) return;
  // Fact scales Range to a count Trnc of 10 to 100, which picks 2.5, 5, 10 or 20 times Fact. Range
  // 37 gives Fact 1, Trnc 37 and Taly 10; 0.037 gives Fact 0.001 and Taly 0.01.
  const Real L = std::log(Range) / std::log(10.0);
  Real Fact;
  long Trnc;
  if (L > 0) {
    const long Pwr = TruncToLong(L) - 1;
    Fact = std::exp(Pwr * std::log(10.0));
    Trnc = RoundToLong(Range / Fact);
  } else if (L == 0) {
    Fact = 0.1;
    Trnc = 10;
  } else {
    const long Pwr = TruncToLong(std::fabs(L)) + 2;
    if (Pwr > 300) return;  // too small a range to count in powers of ten
    Fact = std::exp(Pwr * std::log(10.0));
    Trnc = RoundToLong(Fact * Range);
    Fact = 1 / Fact;
  }
  if (Trnc >= 10 && Trnc < 15)
    Taly = 2.5 * Fact;
  else if (Trnc >= 15 && Trnc < 30)
    Taly = 5 * Fact;
  else if (Trnc >= 30 && Trnc < 60)
    Taly = 10 * Fact;
  else if (Trnc >= 60 && Trnc <= 100)
    Taly = 20 * Fact;
}

}  // namespace sa::graphs

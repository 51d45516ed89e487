/*
 * Lengthens the residuals so that a circular filter meets a smooth join from the end of the sample
 * back to its start. It also builds a separate series that shows the extension.
 * ExtrapolateAndTaper draws both ends mirrored and faded, then appends to the residuals through
 * AddExtensions. CircularMorphing blends the last seasonal cycle into the first and uses
 * RotateData to move the blend into the middle of its picture. The routines check lengths and room
 * before they write, and set NoPunct and Extra to record the appended points.
 */
#include "prep/taper.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "core/text.h"
#include "prep/namespace.h"

namespace sa::prep {

namespace {

// The picture mirrors the data about their first and last observations, so it needs more
// than m points; the appended extension reaches back only as far as x[0], so m points do.
Status CheckRoom(LongInt T, LongInt needed) {
  if (needed > SeriesRoom(T))
    return Status::Refuse("The extended data would exceed " +
                          IntegerToString(SeriesRoom(T)) +
                          " points. Please specify a shorter extension.");
  return Status::Ok();
}

Status CheckReflection(LongInt m, LongInt longest, LongInt T, LongInt needed) {
  if (m < 1) return Status::Refuse("The extension must be at least one point long.");
  if (m > longest)
    return Status::Refuse("The extension must be shorter than the data themselves.");
  return CheckRoom(T, needed);
}

}  // namespace

Status ExtrapolateAndTaper(LongInt& ExtraPoints, RBox& ResidueBox, RBox& CycleBox,
                           LongVector& ResidueVec, LongVector& CycleVec, LongInt& TVert,
                           LongInt& TVert2) {
  const LongInt T = ResidueBox.NoPunct;
  const LongInt m = ExtraPoints;
  // Mirroring m points about x[0] reads x[m], so m is at most T - 1. Room for T + 2m also covers
  // AddExtensions' checks, so it cannot refuse after CycleVec is written.
  if (Status s = CheckReflection(m, T - 1, T, T + 2 * m); !s) return s;

  // The picture: the sample moved right by m, mirrored about either end and faded out.
  ResidueVec.Reserve(T + 2 * m - 1);
  CycleVec = ResidueVec;
  CycleBox = ResidueBox;
  CycleVec.Reserve(T + 2 * m);
  // Moving from the top down keeps each value from being overwritten before it is shifted.
  for (LongInt t = T - 1; t >= 0; --t) CycleVec[t + m] = CycleVec[t];
  const Real increment = Pi / (m + 1);
  Real angle = 0;
  for (LongInt t = 0; t <= m - 1; ++t) {
    angle += increment;
    const Real weight = 1 - (1 + std::cos(angle)) / 2;
    // 2m - t mirrors t about position m, which holds x[0]. The weight (1 - cos) / 2 rises towards
    // the sample: for m = 3 it is about 0.15, 0.5, 0.85.
    CycleVec[t] = weight * CycleVec[2 * m - t];
  }
  angle = 0;
  const LongInt last = T + m - 1;
  for (LongInt t = 1; t <= m; ++t) {
    angle += increment;
    const Real weight = (1 + std::cos(angle)) / 2;
    CycleVec[last + t] = weight * CycleVec[last - t];
  }
  CycleBox.NoPunct = T + 2 * m;
  CycleBox.Extra = m;
  MakeDataBox(CycleBox, CycleVec);

  if (Status s = AddExtensions(ExtraPoints, ResidueBox, ResidueVec); !s) return s;
  TVert = m;
  TVert2 = T + m;
  return Status::Ok();
}

Status AddExtensions(LongInt& TAdd, RBox& ResidueBox, LongVector& ResidueVec) {
  const LongInt T = ResidueBox.NoPunct;
  const LongInt m = TAdd;
  const LongInt M = 2 * m;
  if (Status s = CheckReflection(m, T, T, T + M - 1); !s) return s;
  ResidueVec.Reserve(T + M - 1);
  const Real increment = 2 * Pi / M;
  Real angle = 0;
  // Angle k pi / m makes the weight 0 at k = m and near 1 at both ends of the gap. For m = 2 the
  // three points are 0.5 x[T-2], 0, 0.5 x[1], the last mirroring about x[0].
  for (LongInt k = 1; k <= M - 1; ++k) {
    angle += increment;
    const Real weight = (1 + std::cos(angle)) / 2;
    if (k < m)
      ResidueVec[T - 1 + k] = weight * ResidueVec[T - 1 - k];
    else if (k == m)
      ResidueVec[T - 1 + k] = 0;
    else
      ResidueVec[T - 1 + k] = weight * ResidueVec[M - k];
  }
  ResidueBox.NoPunct = T + M - 1;
  ResidueBox.Extra = M - 1;
  return Status::Ok();
}

Status CircularMorphing(Frequency DataFrequency, LongInt& ExtraPoints, RBox& ResidueBox,
                        RBox& CycleBox, LongVector& ResidueVec, LongVector& CycleVec,
                        LongInt& TVert, LongInt& TVert2) {
  const LongInt T = ResidueBox.NoPunct;
  const LongInt m = ExtraPoints;
  LongInt s = 0;
  switch (DataFrequency) {
    case Monthly: s = 12; break;
    case Quarterly: s = 4; break;
    case Annual:
    case Other: s = m / 6; break;
    default:
      return Status::Refuse(
          "The frequency of the data has not been set, so the length of the seasonal cycle "
          "is unknown. Please set the data frequency.");
  }
  if (s <= 0)
    return Status::Refuse(
        "The interpolated segment is too short: it must be at least 6 points long.");
  // Rounding to an even number of whole cycles: monthly, m = 30 gives a = 24 and m = 40 gives a =
  // 48; annual, m = 30 has s = 5 and a = 30.
  LongInt r = m / s;
  if (r % 2 != 0) ++r;
  const LongInt a = r * s;
  if (a <= 0)
    return Status::Refuse(
        "The interpolated segment is too short to hold a whole seasonal cycle. Please "
        "specify a longer segment.");
  if (T < s)
    return Status::Refuse("The data are shorter than one seasonal cycle.");
  if (Status room = CheckRoom(T, T + a); !room) return room;
  ResidueVec.Reserve(T + a);

  const Real increment = Pi / a;
  Real angle = 0;
  for (LongInt t = 0; t <= a - 1; ++t) {
    // lambda falls from 1 towards 0, so the segment starts as the last cycle and ends near the
    // first. A whole number of cycles makes it close on x[0] in phase.
    const Real lambda = (1 + std::cos(angle)) / 2;
    const LongInt phase = t % s;
    ResidueVec[T + t] = (1 - lambda) * ResidueVec[phase] + lambda * ResidueVec[T - s + phase];
    angle += increment;
  }
  ResidueBox.NoPunct = T + a;
  ResidueBox.Extra = a;
  MakeDataBox(ResidueBox, ResidueVec);

  // The picture: the morphed stretch rotated into the middle; the residuals stay as they are.
  CycleVec = ResidueVec;
  CycleBox = ResidueBox;
  TVert = T / 2;
  TVert2 = TVert + a;
  // Rotating right by T div 2 + a puts the blend at T div 2 .. T div 2 + a - 1, for T = 100 and a
  // = 24 at 50 .. 73.
  RotateData(T / 2 + a, CycleBox, CycleVec);
  return Status::Ok();
}

void RotateData(LongInt RotENo, RBox& ResidueBox, LongVector& ResidueVec) {
  const LongInt L = ResidueBox.NoPunct;
  if (RotENo <= 0 || L <= 0) return;
  // For L = 5 and RotENo = 7, n = 2, and a b c d e becomes d e a b c.
  const LongInt n = RotENo % L;  // whole turns change nothing
  (void)ResidueVec[L - 1];  // the series lies within the vector
  std::rotate(ResidueVec.Data(), ResidueVec.Data() + (L - n), ResidueVec.Data() + L);
}

}  // namespace sa::prep

#include "prep/taper.h"

#include <cmath>

#include "core/angles.h"
#include "core/databox.h"
#include "core/datafile.h"
#include "core/text.h"

namespace {

constexpr LongInt MaxPoints = MaxArray + 1;  // the longest series a LongVector holds

// The picture mirrors the data about their first and last observations, so it needs more
// than m points; the appended extension reaches back only as far as x[0], so m points do.
Status CheckReflection(LongInt m, LongInt longest, LongInt needed) {
  if (m < 1) return Status::Refuse("The extension must be at least one point long.");
  if (m > longest)
    return Status::Refuse("The extension must be shorter than the data themselves.");
  if (needed > MaxPoints)
    return Status::Refuse("The extended data would exceed " + IntegerToString(MaxPoints) +
                          " points. Please specify a shorter extension.");
  return Status::Ok();
}

}  // namespace

Status ExtrapolateAndTaper(LongInt& ExtraPoints, RBox& ResidueBox, RBox& CycleBox,
                           LongVector& ResidueVec, LongVector& CycleVec, LongInt& TVert,
                           LongInt& TVert2) {
  const LongInt T = ResidueBox.NoPunct;
  const LongInt m = ExtraPoints;
  if (Status s = CheckReflection(m, T - 1, T + 2 * m); !s) return s;

  // The picture: the sample moved right by m, mirrored about either end and faded out.
  CycleVec = ResidueVec;
  CycleBox = ResidueBox;
  for (LongInt t = T - 1; t >= 0; --t) CycleVec[t + m] = CycleVec[t];
  const Real increment = Pi / (m + 1);
  Real angle = 0;
  for (LongInt t = 0; t <= m - 1; ++t) {
    angle += increment;
    const Real weight = 1 - (1 + std::cos(angle)) / 2;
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
  if (Status s = CheckReflection(m, T, T + M - 1); !s) return s;
  const Real increment = 2 * Pi / M;
  Real angle = 0;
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

Status CircularMorphing(LongInt DataFrequency, LongInt& ExtraPoints, RBox& ResidueBox,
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
  LongInt r = m / s;
  if (r % 2 != 0) ++r;
  const LongInt a = r * s;
  if (a <= 0)
    return Status::Refuse(
        "The interpolated segment is too short to hold a whole seasonal cycle. Please "
        "specify a longer segment.");
  if (T < s)
    return Status::Refuse("The data are shorter than one seasonal cycle.");
  if (T + a > MaxPoints)
    return Status::Refuse("The extended data would exceed " + IntegerToString(MaxPoints) +
                          " points. Please specify a shorter extension.");

  const Real increment = Pi / a;
  Real angle = 0;
  for (LongInt t = 0; t <= a - 1; ++t) {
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
  RotateData(T / 2 + a, CycleBox, CycleVec);
  return Status::Ok();
}

void RotateData(LongInt RotENo, RBox& ResidueBox, LongVector& ResidueVec) {
  const LongInt L = ResidueBox.NoPunct;
  if (RotENo <= 0 || L <= 0) return;
  LongInt n = RotENo % L;  // whole turns change nothing
  Real saved[50];
  while (n > 0) {
    const LongInt k = n < 50 ? n : 50;
    for (LongInt i = 0; i < k; ++i) saved[i] = ResidueVec[L - k + i];
    for (LongInt t = L - k - 1; t >= 0; --t) ResidueVec[t + k] = ResidueVec[t];
    for (LongInt i = 0; i < k; ++i) ResidueVec[i] = saved[i];
    n -= k;
  }
}

#include "core/databox.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/finite.h"

namespace sa::core {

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
  Real mean = n > 0 ? sum / n : 0;
  if (n > 0 && !std::isfinite(sum)) {
    // Values near the largest double overflow a sum of doubles; the wider range of an
    // extended sum keeps their mean, which always fits.
    Extended wide = 0;
    for (LongInt t = 0; t < n; ++t) wide += DataVector[t];
    mean = static_cast<Real>(wide / n);
  }
  DataBox.YMean = mean;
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

bool FiniteValues(const LongVector& V, LongInt n) {
  if (n <= 0) return true;
  (void)V[n - 1];  // the whole span lies inside the vector
  // A value is infinite or not a number exactly when every bit of its exponent is set. The
  // test runs on the bits, with no branch per value, so that it vectorises.
  constexpr std::uint64_t Exponent = 0x7ff0000000000000;
  const Real* v = V.Data();
  std::uint64_t bad = 0;
  for (LongInt t = 0; t < n; ++t)
    bad |= static_cast<std::uint64_t>((std::bit_cast<std::uint64_t>(v[t]) & Exponent) == Exponent);
  return bad == 0;
}

bool FiniteSeries(const RBox& Box, const LongVector& V) {
  for (const Real x : {Box.YMean, Box.YMin, Box.YMax, Box.YUB, Box.YLB, Box.YRange})
    if (!std::isfinite(x)) return false;
  return FiniteValues(V, Box.NoPunct);
}

Status NotFinite(const std::string& what) {
  return Status::Refuse("The " + what +
                        " could not be computed: the result would hold numbers too large to"
                        " be represented. Nothing has been changed.");
}

}  // namespace sa::core

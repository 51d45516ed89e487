// The periodogram of long series, even and odd in length, through the fast transform,
// against direct sums in long double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/databox.h"
#include "core/fourierplans.h"
#include "prep/fourier.h"

using namespace sa::core;
using namespace sa::prep;

TEST(LongPeriodogram, AgreesWithLongDoubleDirectSums) {
  using LD = long double;
  constexpr double kLongTol = 1e-10;  // relative to the largest ordinate
  FourierPlans plans;
  for (LongInt T : {4096, 4097}) {
    SCOPED_TRACE(T);
    LongVector x(T);
    for (LongInt t = 0; t < T; ++t)
      x[t] = 50 + 0.002 * t + 4 * std::sin(std::numbers::pi * t / 6) +
             std::cos(2.9 * t + 1) + (t % 7 == 0 ? 0.5 : 0);
    RBox box;
    box.NoPunct = T;
    MakeDataBox(box, x);
    FourierVec alpha, beta;
    ASSERT_TRUE(SlowFourier(plans, box, x, alpha, beta).ok());
    RBox spectraBox;
    LongVector spectra;
    ASSERT_TRUE(MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok());
    ASSERT_EQ(spectraBox.NoPunct, T / 2 + 1);

    // cos and sin of 2 pi k / T, k = 0 .. T - 1, each angle exact before its cosine.
    std::vector<LD> c(T), s(T);
    for (LongInt k = 0; k < T; ++k) {
      c[k] = std::cos(2 * std::numbers::pi_v<LD> * k / T);
      s[k] = std::sin(2 * std::numbers::pi_v<LD> * k / T);
    }
    std::vector<LD> want(T / 2 + 1, 0);
    for (LongInt j = 1; j <= T / 2; ++j) {
      LD a = 0, b = 0;
      for (LongInt t = 0; t < T; ++t) {
        const LongInt k = static_cast<LongInt>((static_cast<long>(j) * t) % T);
        a += x[t] * c[k];
        b += x[t] * s[k];
      }
      const bool nyquist = 2 * j == T;
      a *= (nyquist ? 1.0L : 2.0L) / T;
      b = nyquist ? 0 : b * 2 / T;
      want[j] = (a * a + b * b) * T / 2;
    }
    const LD largest = *std::max_element(want.begin(), want.end());
    EXPECT_EQ(spectra[0], 0);
    for (LongInt j = 1; j <= T / 2; ++j)
      ASSERT_LE(std::fabs(spectra[j] - want[j]), kLongTol * largest) << j;
  }
}

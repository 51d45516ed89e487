// The circle constants every angle and frequency is measured with.
#pragma once

#include <numbers>

#include "core/types.h"

namespace sa::core {

inline constexpr Real Pi = std::numbers::pi;
inline constexpr Real HalfPi = std::numbers::pi / 2;
inline constexpr Real TwoPi = 2 * std::numbers::pi;
// Radians in one degree, for the frequency ranges the user gives in degrees.
inline constexpr Real RadiansPerDegree = std::numbers::pi / 180;
// The same in the extended precision of the filter design.
inline constexpr Extended ExtendedPi = std::numbers::pi_v<Extended>;

}  // namespace sa::core

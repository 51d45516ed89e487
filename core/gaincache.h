// The gains of the last stop-band filter evaluated, kept with every setting they were
// formed from, so that one filter applied to series after series is evaluated once. Each
// Workbench owns one, as it owns its Fourier plans: using it changes no result.
#pragma once

#include <array>
#include <vector>

#include "core/types.h"

namespace sa::core {

struct StopBandGainCache {
  // The gain curve over a frame of Steps steps (values 0 .. Steps).
  struct Curve {
    bool valid = false;
    FilterRecord spec;
    CleftArray bands;
    TransitionProfile profile{};
    LongInt steps = 0;
    LongVector values;
  } curve;

  // The gain each band gives the Fourier ordinates 1 .. T div 2 of a series of T points;
  // 1 where the ordinate lies outside the band.
  struct Ordinates {
    bool valid = false;
    FilterRecord spec;
    CleftArray bands;
    LongInt points = 0;
    std::vector<std::array<Real, 6>> gains;  // ordinates 0 .. T div 2
  } ordinates;
};

}  // namespace sa::core

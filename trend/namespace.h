// The namespace of the lowpass trends;
// its names see those of the libraries it builds on.
#pragma once

#include "core/namespace.h"

namespace sa::trend {
using namespace sa::core;
}  // namespace sa::trend

// The namespace of the preparation of a series: transforms, regression, Fourier analysis, extension;
// its names see those of the libraries it builds on.
#pragma once

#include "core/namespace.h"

namespace sa::prep {
using namespace sa::core;
}  // namespace sa::prep

// The namespace of the time-domain seasonal filters;
// its names see those of the libraries it builds on.
#pragma once

#include "core/namespace.h"

namespace sa::seasonal {
using namespace sa::core;
}  // namespace sa::seasonal

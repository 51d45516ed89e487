// The namespace of the frequency-domain filters;
// its names see those of the libraries it builds on.
#pragma once

#include "prep/namespace.h"
#include "seasonal/namespace.h"
#include "trend/namespace.h"

namespace sa::freqdomain {
using namespace sa::prep;
using namespace sa::seasonal;
using namespace sa::trend;
}  // namespace sa::freqdomain

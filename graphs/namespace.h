// The namespace of the figures: plans, screen drawing, PostScript, captions;
// its names see those of the libraries it builds on.
#pragma once

#include "freqdomain/namespace.h"

namespace sa::graphs {
using namespace sa::freqdomain;
}  // namespace sa::graphs

// The namespace of the figures on Qt: the painter canvas and the exports;
// its names see those of the libraries it builds on.
#pragma once

#include "steps/namespace.h"

namespace sa::graphs_qt {
using namespace sa::steps;
}  // namespace sa::graphs_qt

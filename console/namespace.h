// The namespace of brixold's console;
// its names see those of the libraries it builds on.
#pragma once

#include "graphs/qt/namespace.h"

namespace sa::console {
using namespace sa::graphs_qt;
}  // namespace sa::console

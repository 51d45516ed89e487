// The namespace of kestran's pages;
// its names see those of the libraries it builds on.
#pragma once

#include "graphs/qt/namespace.h"

namespace sa::pages {
using namespace sa::graphs_qt;
}  // namespace sa::pages

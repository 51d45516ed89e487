// The namespace of the operations both programs share, the recipes and the batch;
// its names see those of the libraries it builds on.
#pragma once

#include "graphs/namespace.h"

namespace sa::steps {
using namespace sa::graphs;
}  // namespace sa::steps

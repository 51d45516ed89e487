// The namespace of the Python module; its names see those of the libraries it builds on.
#pragma once

#include "steps/namespace.h"

namespace sa::python {
using namespace sa::steps;
}  // namespace sa::python

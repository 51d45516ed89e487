// The statistics of a series held in its box.
#pragma once

#include "core/types.h"

namespace sa::core {

// Forms the statistics of the first DataBox.NoPunct elements; other fields stay.
void MakeDataBox(RBox& DataBox, const LongVector& DataVector);

}  // namespace sa::core

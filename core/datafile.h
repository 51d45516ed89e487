// Reading a series from a text file and saving one.
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"
#include "core/workbench.h"

// Forms the statistics of the first DataBox.NoPunct elements; other fields stay.
void MakeDataBox(RBox& DataBox, const LongVector& DataVector);

// The figures of a batch run, painted without a window.
#pragma once

#include "steps/batch.h"
#include "pages/namespace.h"

namespace sa::pages {

// Runs the batch; when the recipe has figures in PDF, SVG or PNG, an offscreen toolkit is
// started first to paint them (nothing of it is started otherwise).
int RunKestranBatch(const BatchRequest& request, const char* programName);

}  // namespace sa::pages

// Extending the residuals for the circular frequency-domain filters, and dropping the
// extension again.
#pragma once

#include "core/status.h"
#include "core/workbench.h"

struct ExtensionSettings {
  enum Kind { Tapered, Morphed };
  Kind kind = Tapered;
  LongInt ExtraPoints = 0;  // at each end (tapered) or the stretch to morph (morphed)
};

// Extends copies of the residuals, commits them, then shows the picture of the extension.
// A refusal changes nothing.
Status ExtendTheResiduals(Workbench& wb, const ExtensionSettings& settings);

// Residuals extended earlier go back to the span of the data.
void DropExtension(Workbench& wb);

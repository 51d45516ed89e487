// Extending the residuals for the circular frequency-domain filters, and dropping the
// extension again.
#pragma once

#include "core/status.h"
#include "core/workbench.h"
#include "steps/namespace.h"

namespace sa::steps {

struct ExtensionSettings {
  enum Kind { Tapered, Morphed };
  Kind kind = Tapered;
  LongInt ExtraPoints = 0;  // at each end (tapered) or the stretch to morph (morphed)
};

// Each tapered extension at most a quarter of the data (rounded), the morph at most half.
Status CheckExtension(const Workbench& wb, const ExtensionSettings& settings);

// Whether the user gives the length of a morph in years (monthly and quarterly data) rather
// than as a percentage of the data.
bool ExtensionInYears(const Workbench& wb);
// The settings for a length as the user gives it: a percentage of the data at each end for
// the tapered extensions (at most 25), years or a percentage for the morph (at most half the
// data). Refuses longer extensions with the sentence that names the limit.
Status ExtensionOfLength(const Workbench& wb, ExtensionSettings::Kind kind, LongInt length,
                         ExtensionSettings& settings);

// Whether the residuals carry an extension already: they are never extended a second time.
bool ResidualsExtended(const Workbench& wb);

// Checks, extends copies of the residuals, commits them, then shows the picture of the
// extension. A refusal changes nothing.
Status ExtendTheResiduals(Workbench& wb, const ExtensionSettings& settings);

// Residuals extended earlier go back to the span of the data.
void DropExtension(Workbench& wb);

}  // namespace sa::steps

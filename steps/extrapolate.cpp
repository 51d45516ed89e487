/*
 * Checks, builds, performs and removes the extension of the residuals used by the circular
 * frequency-domain filters. CheckExtension holds the length limits, and both ExtensionOfLength and
 * ExtendTheResiduals pass through it. ExtendTheResiduals extends copies of the residuals and
 * cycle. It writes the division lines, the rotated flag and the committed series only after the
 * chosen extension succeeds, then records the step and shows its figure. DropExtension trims the
 * residuals back to the data span when the data were extrapolated.
 */
#include "steps/extrapolate.h"

#include "steps/figure.h"
#include "core/text.h"
#include "freqdomain/lowpass.h"
#include "prep/taper.h"
#include "steps/model.h"
#include "steps/recipesteps.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

Status BeyondAQuarter() {
  return Status::Refuse(
      "The length of each extension should not exceed a quarter of the length of the original "
      "data");
}

Status BeyondAHalf() {
  return Status::Refuse(
      "The length of the extension should not exceed half the length of the original data");
}

}  // namespace

Status CheckExtension(const Workbench& wb, const ExtensionSettings& settings) {
  const LongInt n = wb.DataBox.NoPunct;
  // The quarter limit uses n/4 rounded: for n = 101, 25.25 gives 25, so 26 points are refused. The
  // morph is compared as a percentage of n, and n <= 0 is refused before the division: for n =
  // 120, 61 points give 50.8 % and are refused, while 60 pass.
  if (settings.kind == ExtensionSettings::Tapered) {
    if (settings.ExtraPoints > RoundToLong(n / 4.0)) return BeyondAQuarter();
  } else if (n <= 0 || static_cast<Real>(settings.ExtraPoints) / n * 100 > 50) {
    return BeyondAHalf();
  }
  return Status::Ok();
}

bool ExtensionInYears(const Workbench& wb) {
  const Frequency frequency = wb.DataBox.DataFrequency;
  return frequency == Monthly || frequency == Quarterly;
}

Status ExtensionOfLength(const Workbench& wb, ExtensionSettings::Kind kind, LongInt length,
                         ExtensionSettings& settings) {
  const LongInt n = wb.DataBox.NoPunct;
  // The percentage is turned into whole points: 10 % of n = 123 is 12.3, stored as 12.
  const Real percentOfData = static_cast<Real>(RoundToLong(length / 100.0 * n));
  Real points = 0;
  if (kind == ExtensionSettings::Tapered) {
    if (length > 25) return BeyondAQuarter();
    points = percentOfData;
  } else {
    // Years are multiplied by what Code gives for the data frequency; other frequencies fall back
    // to the percentage.
    points = ExtensionInYears(wb) ? static_cast<Real>(length) * Code(wb.DataBox.DataFrequency)
                                  : percentOfData;
    if (n <= 0 || points / n * 100 > 50) return BeyondAHalf();
  }
  // The half limit is tested here on the Real points and again in CheckExtension on the truncated
  // count; settings is written only when every test passes.
  const ExtensionSettings made{kind, static_cast<LongInt>(points)};
  if (Status s = CheckExtension(wb, made); !s) return s;
  settings = made;
  return Status::Ok();
}

bool ResidualsExtended(const Workbench& wb) {
  return wb.DataExtrapolated || wb.ResidueBox.Extra > 0;
}

Status ExtendTheResiduals(Workbench& wb, const ExtensionSettings& settings) {
  if (Status s = CheckExtension(wb, settings); !s) return s;
  // The extension functions change these copies and the local tVert values, so a refusal leaves
  // the Workbench as it was.
  SeriesValue residuals{wb.ResidueBox, wb.ResidueVec};
  SeriesValue picture{wb.CycleBox, wb.CycleVec};
  LongInt extra = settings.ExtraPoints;
  LongInt tVert = wb.TVert, tVert2 = wb.TVert2;
  // T is the point count as it stands before the extension runs, and the tapered legend reports
  // it.
  const LongInt T = residuals.Box.NoPunct;
  const bool morphed = settings.kind == ExtensionSettings::Morphed;
  if (Status s = morphed
                     ? CircularMorphing(wb.DataBox.DataFrequency, extra, residuals.Box, picture.Box,
                                        residuals.Vector, picture.Vector, tVert, tVert2)
                     : ExtrapolateAndTaper(extra, residuals.Box, picture.Box, residuals.Vector,
                                           picture.Vector, tVert, tVert2);
      !s)
    return s;
  // The division lines of the picture: both ends of the sample, or of the blend.
  wb.TVert = tVert;
  wb.TVert2 = tVert2;
  // Set for both kinds of extension, once the extension has succeeded.
  wb.Rotated = true;
  CommitExtension(wb, residuals, picture);
  RecordStep(wb, RecipeStage::Extension, ExtensionStep(settings));
  ShowFigure(wb,
             morphed ? std::string("The data rotated to place the interpolated segment in the "
                                   "middle.") +
                           " The segment assists the transition between the two ends."
                     : "A sequence of " + IntegerToString(T) + " points, extended at both ends by " +
                           IntegerToString(settings.ExtraPoints) + " points, tapered  to zero by " +
                           "a cosine decrement to reduce their extremities to zero",
             ExtensionsGraph);
  return Status::Ok();
}

void DropExtension(Workbench& wb) {
  if (!wb.DataExtrapolated) return;
  RBox residueBox = wb.ResidueBox, cycleBox = wb.CycleBox;
  // The boxes are copies here, while ResidueVec is handed over directly.
  DiscardExtrapolations(residueBox, cycleBox, wb.ResidueVec);
  // The data's right end follows the residuals that are left.
  CommitExtensionDropped(wb, residueBox, cycleBox, residueBox.XMax);
}

}  // namespace sa::steps

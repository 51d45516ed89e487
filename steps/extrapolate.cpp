#include "steps/extrapolate.h"

#include "core/figure.h"
#include "core/text.h"
#include "freqdomain/lowpass.h"
#include "prep/taper.h"
#include "steps/model.h"
#include "steps/recipesteps.h"

Status ExtendTheResiduals(Workbench& wb, const ExtensionSettings& settings) {
  SeriesValue residuals{wb.ResidueBox, wb.ResidueVec};
  SeriesValue picture{wb.CycleBox, wb.CycleVec};
  LongInt extra = settings.ExtraPoints;
  IBox screen = wb.ScreenBox, post = wb.PostBox;
  IntegerRect shaded = wb.ShadedBox;
  const LongInt T = residuals.Box.NoPunct;
  const bool morphed = settings.kind == ExtensionSettings::Morphed;
  if (Status s = morphed ? CircularMorphing(wb, extra, shaded, screen, post, residuals.Box,
                                            picture.Box, residuals.Vector, picture.Vector)
                         : ExtrapolateAndTaper(wb, extra, screen, post, residuals.Box,
                                               picture.Box, residuals.Vector, picture.Vector);
      !s)
    return s;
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
  const Real dataXMax = wb.DataBox.XMax;
  DiscardExtrapolations(wb, residueBox, cycleBox);
  // DiscardExtrapolations sets the data's right end from the residuals it was given.
  const Real newXMax = wb.DataBox.XMax;
  wb.DataBox.XMax = dataXMax;
  CommitExtensionDropped(wb, residueBox, cycleBox, newXMax);
}

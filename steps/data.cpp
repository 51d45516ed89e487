/*
 * Carries out the get-data menu's flows on a Workbench: reading a chosen text file into the data,
 * plotting the data, and making and showing periodograms. Reading lets the reader fill a
 * SeriesValue inside RunFileOperation, and only on success commits it and records the step. Each
 * periodogram flow runs SlowFourier and then MakeThePeriodogram into SpectraBox and SpectraVec
 * before ShowFigure is called with PeriodoGraph. When polynomial residuals exist, their figure
 * follows the data's.
 */
#include "steps/data.h"

#include <utility>

#include "core/datafile.h"
#include "steps/figure.h"
#include "core/legends.h"
#include "core/text.h"
#include "prep/fourier.h"
#include "steps/flow.h"
#include "steps/model.h"
#include "steps/needs.h"
#include "steps/recipesteps.h"
#include "steps/namespace.h"

namespace sa::steps {

bool ReadDataFile(Workbench& wb) {
  const auto fileName = wb.host.OpenFileName(DataFileFilter);
  if (!fileName) {
    wb.host.Message("You have chosen not to read the data!");
    return false;
  }
  // The reader fills data, which starts from the current box and vector; wb's own data change only
  // at CommitReadData, after RunFileOperation reports success.
  SeriesValue data{wb.DataBox, wb.DataVector};
  if (!RunFileOperation(wb.host,
                        [&] { ReadDataSafely(wb, *fileName, data.Box, data.Vector, MaxArray); }))
    return false;
  CommitReadData(wb, data);
  // The recorded read step notes whether the start date carries a frequency, meaning DataFrequency
  // differs from the default Frequency{}.
  RecordStep(wb, RecipeStage::Read, ReadStep(wb, wb.StartDate.DataFrequency != Frequency{}));
  return true;
}

Status PlotTheData(Workbench& wb) {
  if (Status s = CheckNeeds(wb, {DataReadFirst}); !s) return s;
  ShowFigure(wb, DataLegend(wb.DataBox, wb.DataName), DataGraph, wb.DataBox, wb.DataVector);
  if (wb.WeHavePolyResiduals)
    ShowFigure(wb, PolynomialResiduals(wb.PolyParas, wb.DataBox, wb.DataName), DataGraph,
               wb.ResidueBox, wb.ResidueVec);
  return Status::Ok();
}

Status PlotThePeriodogram(Workbench& wb) {
  // Seasonality is set before the needs check, so it changes even when the call is then refused.
  wb.FilterSpec.Seasonality = wb.DataBox.DataFrequency;
  if (Status s = CheckNeeds(wb, {DataReadFirst}); !s) return s;
  FourierVec Alpha, Beta;
  if (Status s = SlowFourier(wb.Plans, wb.DataBox, wb.DataVector, Alpha, Beta); !s) return s;
  if (Status s = MakeThePeriodogram(wb.DataBox, wb.SpectraBox, wb.SpectraVec, Alpha, Beta); !s)
    return s;
  ShowFigure(wb, "The periodogram of " + wb.DataName, PeriodoGraph);
  if (wb.WeHavePolyResiduals) {
    if (Status s = SlowFourier(wb.Plans, wb.ResidueBox, wb.ResidueVec, Alpha, Beta); !s) return s;
    // This overwrites SpectraBox and SpectraVec, so the data's figure has to be shown before this
    // point.
    if (Status s = MakeThePeriodogram(wb.DataBox, wb.SpectraBox, wb.SpectraVec, Alpha, Beta);
        !s)
      return s;
    ShowFigure(wb,
               "The periodogram of the residual deviations from a polynomial trend interpolated "
               "into " +
                   wb.DataName,
               PeriodoGraph);
  }
  return Status::Ok();
}

Status PeriodogramOf(const Workbench& wb, const RBox& box, const LongVector& vector,
                     RBox& ordinatesBox, LongVector& ordinates) {
  // Refuses without enough data or without points; for example, NoPunct 0 gives "There are 0 data
  // points. More points are needed…".
  if (!wb.EnoughData || box.NoPunct <= 0)
    return Status::Refuse("There are " + IntegerToString(box.NoPunct) + " data points. " +
                          "More points are needed for calculating the periodogram");
  // SlowFourier takes the box and series by non-const reference, so it works on these copies and
  // the caller's series stays as it was.
  RBox seriesBox = box;
  LongVector series = vector;
  FourierVec Alpha, Beta;
  if (Status s = SlowFourier(wb.Plans, seriesBox, series, Alpha, Beta); !s) return s;
  return MakeThePeriodogram(seriesBox, ordinatesBox, ordinates, Alpha, Beta);
}

Status PlotThePeriodogram(Workbench& wb, std::string legend, const RBox& box,
                          const LongVector& vector) {
  if (Status s = PeriodogramOf(wb, box, vector, wb.SpectraBox, wb.SpectraVec); !s) return s;
  // The marked seasonal frequencies follow this series' own box, and they are set only once its
  // periodogram has succeeded.
  wb.FilterSpec.Seasonality = box.DataFrequency;
  ShowFigure(wb, std::move(legend), PeriodoGraph);
  return Status::Ok();
}

}  // namespace sa::steps

#include "steps/lowpasstrend.h"

#include "core/figure.h"
#include "core/legends.h"
#include "prep/fourier.h"
#include "steps/flow.h"
#include "trend/smoother.h"
#include "trend/wiener.h"

namespace {

// Intervals are shaded on the data figures of a smoothing step only; cleared however the
// step ends.
class ShadingBands {
 public:
  explicit ShadingBands(Workbench& wb) : wb_(wb) { wb_.DoSmoothingBands = true; }
  ~ShadingBands() { wb_.DoSmoothingBands = false; }
  ShadingBands(const ShadingBands&) = delete;
  ShadingBands& operator=(const ShadingBands&) = delete;

 private:
  Workbench& wb_;
};

// The interval checks a smoothing step makes before showing the data; each refusal is shown.
bool IntervalsAccepted(Workbench& wb) {
  const bool viewing = Proceed(wb.host, CheckForViewing(wb, wb.SBandCentre, wb.SBandWidth));
  const bool overlap = Proceed(wb.host, CheckForOverlap(wb, wb.SBandCentre, wb.SBandWidth));
  return viewing && overlap;
}

}  // namespace

Status PlotTrendFilterGain(Workbench& wb) {
  FilterRecord& spec = wb.FilterSpec;
  spec.Seasonality = wb.DataBox.DataFrequency;
  const bool butterworth = spec.FilterFamily == Butterworth;
  const std::string legend =
      butterworth ? ButterworthGain(spec, wb.WeHavePolyResiduals) : HPFilterGain(spec);
  if (wb.WeHavePolyResiduals) {
    if (Status s = GetFilterGainVector(spec, wb.SpectraBox, wb.ScreenBox, wb.SpectraVec); !s)
      return s;
    FourierVec Alpha, Beta;
    SlowFourier(wb.ResidueBox, wb.ResidueVec, Alpha, Beta);
    if (Status s = MakeThePeriodogram(wb.ResidueBox, wb.PlotBox, wb.PlotVector, Alpha, Beta); !s)
      return s;
    ShowFigure(wb, legend, BackgroundPlot);
  } else {
    if (Status s = GetFilterGainVector(spec, wb.PlotBox, wb.ScreenBox, wb.PlotVector); !s) return s;
    wb.PlotBox.YMin = 0;
    ShowFigure(wb, legend, SpectraGraph);
  }
  return Status::Ok();
}

Status ApplyTrendFilter(Workbench& wb) {
  const FilterRecord& spec = wb.FilterSpec;
  const bool butterworth = spec.FilterFamily == Butterworth;
  const Status made = butterworth
                          ? MakeButterTrend(wb, wb.DataBox, wb.TrendBox, wb.ResidueBox, spec,
                                            wb.DataVector, wb.TrendVector, wb.ResidueVec)
                          : MakeHPTrend(wb, wb.DataBox, wb.TrendBox, wb.ResidueBox, spec,
                                        wb.DataVector, wb.TrendVector, wb.ResidueVec);
  if (!made) return made;
  ShowFigure(wb,
             butterworth ? ButterworthTrend(wb.DataBox, wb.DataName, spec)
                         : HPTrend(wb.DataBox, spec, wb.DataName),
             DataOverplotGraph);
  ShowFigure(wb,
             butterworth ? ButterworthResiduals(wb.DataBox, wb.DataName, spec)
                         : HPResiduals(wb.DataBox, spec, wb.DataName),
             DataGraph, wb.ResidueBox, wb.ResidueVec);
  wb.WeHaveATrendCycle = true;
  return Status::Ok();
}

void ViewSmoothingBands(Workbench& wb) {
  ShadingBands shading(wb);
  if (!IntervalsAccepted(wb)) return;
  ShowFigure(wb, DataLegend(wb.DataBox, wb.DataName), DataGraph, wb.DataBox, wb.DataVector);
}

Status ApplyVariableSmoothing(Workbench& wb) {
  ShadingBands shading(wb);
  const bool intervals = IntervalsAccepted(wb);
  const bool values = Proceed(wb.host, CheckForFiltering(wb, wb.SBandCentre, wb.SBandWidth,
                                                         wb.SmoothLambda, wb.FilterBand));
  if (!intervals || !values) return Status::Ok();
  if (Status s = MakeSmoothVector(wb, wb.SmoothLambda, wb.SBandWidth, wb.SBandCentre, wb.DataBox,
                                  wb.TrendBox, wb.ResidueBox, wb.DataVector, wb.TrendVector,
                                  wb.ResidueVec);
      !s)
    return s;
  ShowFigure(wb, VarismoothTrend(wb.DataBox, wb.DataName), DataOverplotGraph);
  wb.DoSmoothingBands = false;
  ShowFigure(wb, VarismoothResiduals(wb.DataBox, wb.DataName), DataGraph, wb.ResidueBox,
             wb.ResidueVec);
  // The residuals are offered as those of a regression, as the later steps expect.
  wb.WeHavePolyResiduals = true;
  return Status::Ok();
}

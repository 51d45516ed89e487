#include "steps/lowpasstrend.h"

#include "steps/figure.h"
#include "core/legends.h"
#include "prep/fourier.h"
#include "steps/flow.h"
#include "steps/model.h"
#include "trend/smoother.h"
#include "trend/wiener.h"

namespace {

// Intervals are shaded on the data figures of a smoothing step only; cleared however the
// step ends.
class ShadingBands {
 public:
  explicit ShadingBands(Workbench& wb) : wb_(wb) { CommitSmoothingBandsShown(wb_, true); }
  ~ShadingBands() { CommitSmoothingBandsShown(wb_, false); }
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
  LongInt graphType = 0;
  if (Status s = TrendFilterGainCurves(wb, spec, graphType); !s) return s;
  ShowFigure(wb, butterworth ? ButterworthGain(spec, wb.WeHavePolyResiduals) : HPFilterGain(spec),
             graphType);
  return Status::Ok();
}

Status TrendFilterGainCurves(Workbench& wb, const FilterRecord& spec, LongInt& graphType) {
  if (wb.WeHavePolyResiduals) {
    if (Status s = GetFilterGainVector(spec, wb.SpectraBox, wb.ScreenBox, wb.SpectraVec); !s)
      return s;
    FourierVec Alpha, Beta;
    if (Status s = SlowFourier(wb.Plans, wb.ResidueBox, wb.ResidueVec, Alpha, Beta); !s) return s;
    if (Status s = MakeThePeriodogram(wb.ResidueBox, wb.PlotBox, wb.PlotVector, Alpha, Beta); !s)
      return s;
    graphType = BackgroundPlot;
  } else {
    if (Status s = GetFilterGainVector(spec, wb.PlotBox, wb.ScreenBox, wb.PlotVector); !s) return s;
    wb.PlotBox.YMin = 0;
    graphType = SpectraGraph;
  }
  return Status::Ok();
}

Status MakeTrendFilterTrend(Workbench& wb, const FilterRecord& spec) {
  const bool butterworth = spec.FilterFamily == Butterworth;
  TrendValue trend{{wb.TrendBox, wb.TrendVector}, {wb.ResidueBox, wb.ResidueVec}};
  if (Status s = butterworth ? MakeButterTrend(wb.DataBox, trend.Trend.Box, trend.Residuals.Box,
                                               spec, wb.DataVector, trend.Trend.Vector,
                                               trend.Residuals.Vector)
                             : MakeHPTrend(wb.DataBox, trend.Trend.Box, trend.Residuals.Box,
                                           spec, wb.DataVector, trend.Trend.Vector,
                                           trend.Residuals.Vector);
      !s)
    return s;
  CommitLowpassTrend(wb,
                     butterworth ? Workbench::TrendMaker::Butterworth
                                 : Workbench::TrendMaker::HodrickPrescott,
                     trend);
  return Status::Ok();
}

Status ApplyTrendFilter(Workbench& wb) {
  const FilterRecord& spec = wb.FilterSpec;
  const bool butterworth = spec.FilterFamily == Butterworth;
  if (Status made = MakeTrendFilterTrend(wb, spec); !made) return made;
  ShowFigure(wb,
             butterworth ? ButterworthTrend(wb.DataBox, wb.DataName, spec)
                         : HPTrend(wb.DataBox, spec, wb.DataName),
             DataOverplotGraph);
  ShowFigure(wb,
             butterworth ? ButterworthResiduals(wb.DataBox, wb.DataName, spec)
                         : HPResiduals(wb.DataBox, spec, wb.DataName),
             DataGraph, wb.ResidueBox, wb.ResidueVec);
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
  // Doubtful smoothing values are questions; every one is asked, and a No declines.
  bool proceed = true;
  for (const std::string& question : SmoothingQuestions(wb, wb.SmoothLambda, wb.FilterBand))
    if (!wb.host.Confirm(question)) proceed = false;
  if (!proceed) return Status::Ok();
  TrendValue trend{{wb.TrendBox, wb.TrendVector}, {wb.ResidueBox, wb.ResidueVec}};
  TriRealVec lambda = wb.SmoothLambda;
  if (Status s = MakeSmoothVector(wb, lambda, wb.SBandWidth, wb.SBandCentre, wb.DataBox,
                                  trend.Trend.Box, trend.Residuals.Box, wb.DataVector,
                                  trend.Trend.Vector, trend.Residuals.Vector);
      !s)
    return s;
  wb.SmoothLambda = lambda;
  CommitSmoothedTrend(wb, trend);
  CommitSmoothingBandsShown(wb, true);
  ShowFigure(wb, VarismoothTrend(wb.DataBox, wb.DataName), DataOverplotGraph);
  CommitSmoothingBandsShown(wb, false);
  ShowFigure(wb, VarismoothResiduals(wb.DataBox, wb.DataName), DataGraph, wb.ResidueBox,
             wb.ResidueVec);
  return Status::Ok();
}

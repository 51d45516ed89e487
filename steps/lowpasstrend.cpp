/*
 * Implements the Butterworth, Hodrick-Prescott and variable-smoothing trend steps. Each public
 * operation checks its settings first, then builds the trend and residuals into a TrendValue
 * initialised from the workbench's trend and residue arrays. Only after that does it commit
 * through the model and record a recipe step. The gain-curve path forms its curves on local copies
 * and writes them back together, so FilterSpec and the plot arrays change only after every call
 * has succeeded. Variable smoothing shares its intervals with the data figures through
 * SBandCentre/SBandWidth and the DoSmoothingBands flag, which ShadingBands raises for one figure
 * and lowers again.
 */
#include "steps/lowpasstrend.h"

#include <cmath>

#include "core/angles.h"
#include "core/legends.h"
#include "prep/fourier.h"
#include "steps/figure.h"
#include "steps/model.h"
#include "steps/recipesteps.h"
#include "trend/smoother.h"
#include "trend/wiener.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

// The sentences of one check after another, one a line.
Status Joined(std::initializer_list<Status> checks) {
  // All checks have already run as arguments, so every failing one contributes its sentence. For
  // example, failing intervals and values with passing overlaps give two sentences joined by a
  // carriage return.
  std::string text;
  for (const Status& s : checks) {
    if (s) continue;
    // The separator goes only between sentences, so the text never begins or ends with one.
    if (!text.empty()) text += "\r";
    text += s.Refusal();
  }
  // No refusals at all, including an empty list, gives Ok.
  return text.empty() ? Status::Ok() : Status::Refuse(text);
}

// Intervals are shaded on the data figures of a smoothing step only; cleared however the
// step ends.
class ShadingBands {
 public:
  // The flag is raised on construction and lowered in the destructor, so it is lowered even when
  // the figure call returns early or throws.
  explicit ShadingBands(Workbench& wb) : wb_(wb) { CommitSmoothingBandsShown(wb_, true); }
  ~ShadingBands() { CommitSmoothingBandsShown(wb_, false); }
  // Copying is deleted because each copy's destructor would lower the flag again.
  ShadingBands(const ShadingBands&) = delete;
  ShadingBands& operator=(const ShadingBands&) = delete;

 private:
  Workbench& wb_;
};

// The intervals are read by the figures that shade them.
void RecordIntervals(Workbench& wb, const SmoothingSettings& settings) {
  wb.SBandCentre = settings.Centre;
  wb.SBandWidth = settings.Width;
}

// The recorded filter is copied and given the data's frequency. FilterSpec is written only after
// the curves have been formed, so a refusal leaves it alone.
Status PlotGain(Workbench& wb, const FilterRecord& recorded, bool butterworth) {
  FilterRecord spec = recorded;
  spec.Seasonality = wb.DataBox.DataFrequency;
  Graph graphType{};
  if (Status s = TrendFilterGainCurves(wb, spec, graphType); !s) return s;
  wb.FilterSpec = spec;
  // The Butterworth legend also takes whether polynomial residuals exist, matching the two layouts
  // TrendFilterGainCurves chooses between.
  ShowFigure(wb, butterworth ? ButterworthGain(spec, wb.WeHavePolyResiduals) : HPFilterGain(spec),
             graphType);
  return Status::Ok();
}

Status FitTrendFilter(Workbench& wb, const FilterRecord& spec) {
  // Any family other than Butterworth takes the Hodrick-Prescott path.
  const bool butterworth = spec.FilterFamily == Butterworth;
  TrendValue trend{{wb.TrendBox, wb.TrendVector}, {wb.ResidueBox, wb.ResidueVec}};
  // On failure the function returns before the commit and before FilterSpec is set.
  if (Status s = butterworth ? MakeButterTrend(wb.DataBox, trend.Trend.Box, trend.Residuals.Box,
                                               spec, wb.DataVector, trend.Trend.Vector,
                                               trend.Residuals.Vector)
                             : MakeHPTrend(wb.DataBox, trend.Trend.Box, trend.Residuals.Box,
                                           spec, wb.DataVector, trend.Trend.Vector,
                                           trend.Residuals.Vector);
      !s)
    return s;
  // CommitLowpassTrend drops the recorded trend steps and clears the whole trend stage before
  // storing, so no older cycle or extension flag survives.
  CommitLowpassTrend(wb,
                     butterworth ? Workbench::TrendMaker::Butterworth
                                 : Workbench::TrendMaker::HodrickPrescott,
                     trend);
  wb.FilterSpec = spec;
  return Status::Ok();
}

}  // namespace

// ---- Butterworth and Hodrick-Prescott

Status CheckButterworth(const Workbench&, const ButterworthSettings& settings) {
  // Degrees become radians for the shared check; for example, 90 degrees becomes Pi/2.
  return CheckButterworthSettings(settings.Order, settings.CutoffDegrees * Pi / 180);
}

// kestran words the filter's rules by its boxes; an order of 1 has no sharpest cut-off, and a
// right angle suits every order.
Status CheckButterworthCutoff(Real degrees) {
  if (!CheckButterworthSettings(1, degrees * Pi / 180))
    return Status::Refuse("The cut-off value must be between 0 and 180");
  return Status::Ok();
}

Status CheckButterworthOrder(LongInt order) {
  if (!CheckButterworthSettings(order, Pi / 2))
    return Status::Refuse("The order must be between 1 and 15");
  return Status::Ok();
}

Status CheckHodrickPrescott(const Workbench&, const HodrickPrescottSettings& settings) {
  // The negated form also refuses NaN, because every comparison with NaN is false. For example,
  // 1600 passes, while 0 and 20001 are refused.
  if (!(settings.Lambda > 0 && settings.Lambda <= 20000))
    return Status::Refuse("The value must be greater than 0 and no greater than 20,000");
  return Status::Ok();
}

FilterRecord TrendFilterRecord(const FilterRecord& spec, const ButterworthSettings& settings) {
  // Starting from the current record keeps every field not set here, such as Seasonality and the
  // other family's parameters.
  FilterRecord record = spec;
  record.FilterFamily = Butterworth;
  record.FilterType = Lowpass;
  record.Cutoff = settings.CutoffDegrees;
  record.FilterOrder = settings.Order;
  return record;
}

FilterRecord TrendFilterRecord(const FilterRecord& spec,
                               const HodrickPrescottSettings& settings) {
  FilterRecord record = spec;
  record.FilterFamily = HodrickPrescott;
  record.FilterType = Lowpass;
  record.SmoothingParameter = settings.Lambda;
  return record;
}

Status PlotButterworthGain(Workbench& wb, const ButterworthSettings& settings) {
  if (Status s = CheckButterworth(wb, settings); !s) return s;
  return PlotGain(wb, TrendFilterRecord(wb.FilterSpec, settings), true);
}

Status PlotHodrickPrescottGain(Workbench& wb, const HodrickPrescottSettings& settings) {
  if (Status s = CheckHodrickPrescott(wb, settings); !s) return s;
  return PlotGain(wb, TrendFilterRecord(wb.FilterSpec, settings), false);
}

Status TrendFilterGainCurves(Workbench& wb, const FilterRecord& spec, Graph& graphType) {
  // Formed on copies: a refusal part way leaves the figure's curves as they were.
  RBox spectraBox = wb.SpectraBox, plotBox = wb.PlotBox;
  LongVector spectra = wb.SpectraVec, plot = wb.PlotVector;
  // With polynomial residuals, the gain goes to the spectra arrays. The residuals' periodogram is
  // then recomputed from fresh Fourier coefficients into the plot arrays, and drawn behind the
  // gain.
  if (wb.WeHavePolyResiduals) {
    if (Status s = GetFilterGainVector(spec, spectraBox, ScreenFrameWidth(wb), spectra); !s)
      return s;
    FourierVec Alpha, Beta;
    if (Status s = SlowFourier(wb.Plans, wb.ResidueBox, wb.ResidueVec, Alpha, Beta); !s) return s;
    if (Status s = MakeThePeriodogram(wb.ResidueBox, plotBox, plot, Alpha, Beta); !s) return s;
    graphType = BackgroundPlot;
  } else {
    if (Status s = GetFilterGainVector(spec, plotBox, ScreenFrameWidth(wb), plot); !s) return s;
    // Without residuals the gain is drawn alone, and its scale is forced to start at 0.
    plotBox.YMin = 0;
    graphType = SpectraGraph;
  }
  // All four arrays are written back together, only once every step above has succeeded.
  wb.SpectraBox = spectraBox;
  wb.SpectraVec = spectra;
  wb.PlotBox = plotBox;
  wb.PlotVector = plot;
  return Status::Ok();
}

Status FitButterworthTrend(Workbench& wb, const ButterworthSettings& settings) {
  if (Status s = CheckButterworth(wb, settings); !s) return s;
  // The step is recorded after the fit because the commit drops the recorded trend steps;
  // recording first would lose it.
  if (Status s = FitTrendFilter(wb, TrendFilterRecord(wb.FilterSpec, settings)); !s) return s;
  RecordStep(wb, RecipeStage::Trend, ButterworthStep(settings));
  return Status::Ok();
}

Status FitHodrickPrescottTrend(Workbench& wb, const HodrickPrescottSettings& settings) {
  if (Status s = CheckHodrickPrescott(wb, settings); !s) return s;
  if (Status s = FitTrendFilter(wb, TrendFilterRecord(wb.FilterSpec, settings)); !s) return s;
  RecordStep(wb, RecipeStage::Trend, HodrickPrescottStep(settings));
  return Status::Ok();
}

// Any trend source other than Butterworth takes the Hodrick-Prescott figures. Note that the two
// legend builders take their arguments in different orders.
void ShowLowpassTrend(Workbench& wb) {
  const FilterRecord spec = wb.FilterSpec;
  const bool butterworth = wb.TrendSource == Workbench::TrendMaker::Butterworth;
  ShowFigure(wb,
             butterworth ? ButterworthTrend(wb.DataBox, wb.DataName, spec)
                         : HPTrend(wb.DataBox, spec, wb.DataName),
             DataOverplotGraph);
  ShowFigure(wb,
             butterworth ? ButterworthResiduals(wb.DataBox, wb.DataName, spec)
                         : HPResiduals(wb.DataBox, spec, wb.DataName),
             DataGraph, wb.ResidueBox, wb.ResidueVec);
}

// ---- Variable smoothing

SmoothingSettings UnsetSmoothing(DipProfile profile) {
  SmoothingSettings settings;
  TriIntVec bounds;
  // bounds receives both of the band outputs and is then discarded; only the centres, widths and
  // values are kept.
  FillTheVariCells(settings.Centre, settings.Width, bounds, bounds, settings.Lambda);
  settings.Profile = profile;
  return settings;
}

Status CheckSmoothingIntervals(const Workbench& wb, const SmoothingSettings& settings) {
  return CheckForViewing(wb.DataBox, settings.Centre, settings.Width);
}

Status CheckSmoothingOverlaps(const Workbench& wb, const SmoothingSettings& settings) {
  return CheckForOverlap(wb.DataBox, settings.Centre, settings.Width);
}

Status CheckSmoothingValues(const Workbench&, const SmoothingSettings& settings) {
  // The band marks this check produces are not needed here and are discarded.
  TriBooleanVec bands;
  return CheckForFiltering(settings.Profile, settings.Centre, settings.Width, settings.Lambda,
                           bands);
}

Status CheckSmoothing(const Workbench& wb, const SmoothingSettings& settings) {
  // The three checks are independent, so the user sees every sentence at once rather than one
  // refusal at a time.
  return Joined({CheckSmoothingIntervals(wb, settings), CheckSmoothingOverlaps(wb, settings),
                 CheckSmoothingValues(wb, settings)});
}

std::vector<std::string> SmoothingQuestionsFor(const Workbench& wb,
                                               const SmoothingSettings& settings) {
  TriBooleanVec bands;
  // When the values fail their check, no questions are asked. The same check produces the marked
  // intervals that the questions depend on.
  if (!CheckForFiltering(settings.Profile, settings.Centre, settings.Width, settings.Lambda,
                         bands))
    return {};
  return SmoothingQuestions(wb.DataBox.DataFrequency, settings.Lambda, bands);
}

Status ViewSmoothingBands(Workbench& wb, const SmoothingSettings& settings) {
  // The value check is left out because only the intervals are needed to view and shade the data.
  if (Status s = Joined({CheckSmoothingIntervals(wb, settings),
                         CheckSmoothingOverlaps(wb, settings)});
      !s)
    return s;
  // The intervals are recorded before the shading is raised, because the figure reads them while
  // drawing.
  RecordIntervals(wb, settings);
  ShadingBands shading(wb);
  ShowFigure(wb, DataLegend(wb.DataBox, wb.DataName), DataGraph, wb.DataBox, wb.DataVector);
  return Status::Ok();
}

Status FitSmoothedTrend(Workbench& wb, const SmoothingSettings& settings) {
  if (Status s = CheckSmoothing(wb, settings); !s) return s;
  const bool doubtful = !SmoothingQuestionsFor(wb, settings).empty();
  // Declined is returned before anything is computed or committed, so an unanswered question
  // changes nothing.
  if (doubtful && !settings.ProceedWithDoubtfulValues) return Status::Declined();
  TriBooleanVec bands;
  (void)CheckForFiltering(settings.Profile, settings.Centre, settings.Width, settings.Lambda,
                          bands);  // passed above; it marks the intervals that take part
  TrendValue trend{{wb.TrendBox, wb.TrendVector}, {wb.ResidueBox, wb.ResidueVec}};
  // The smoother may alter its values; for example, a break value of 0 becomes 0.001. The altered
  // copy is what gets stored in SmoothLambda.
  TriRealVec lambda = settings.Lambda;
  if (Status s = MakeSmoothVector(settings.Profile, bands, lambda, settings.Width,
                                  settings.Centre, wb.DataBox, trend.Trend.Box,
                                  trend.Residuals.Box, wb.DataVector, trend.Trend.Vector,
                                  trend.Residuals.Vector);
      !s)
    return s;
  // The commit also lowers DoSmoothingBands; the intervals recorded after it feed later figures.
  CommitSmoothedTrend(wb, trend);
  // The settings as the smoother took them (a break value of 0 stands as 0.001).
  RecordIntervals(wb, settings);
  wb.SmoothLambda = lambda;
  wb.SProfile = settings.Profile;
  wb.FilterBand = bands;
  // Whether the values were doubtful travels with the recorded step.
  RecordStep(wb, RecipeStage::Trend, SmoothingStep(settings, doubtful));
  return Status::Ok();
}

void ShowSmoothedTrend(Workbench& wb) {
  // Only the trend figure is shaded; the flag is lowered before the residuals are drawn.
  CommitSmoothingBandsShown(wb, true);
  ShowFigure(wb, VarismoothTrend(wb.DataBox, wb.DataName), DataOverplotGraph);
  CommitSmoothingBandsShown(wb, false);
  ShowFigure(wb, VarismoothResiduals(wb.DataBox, wb.DataName), DataGraph, wb.ResidueBox,
             wb.ResidueVec);
}

}  // namespace sa::steps

// The single state of a run: the series, their records, the trend and filter settings, the plot
// frames and the progress flags. Each program makes one; every test makes a fresh one.
#pragma once

#include <string>
#include <vector>

#include "core/fourierplans.h"
#include "core/gaincache.h"
#include "core/host.h"
#include "core/types.h"

namespace sa::core {

inline constexpr const char* UnnamedSeries = "an unnamed series";

// A step of the walk so far, as a recipe line, with the stage of the model it belongs to
// (steps/recipesteps).
struct RecordedStep {
  LongInt Stage = 0;
  std::string Line;
  friend bool operator==(const RecordedStep&, const RecordedStep&) = default;
};

// The value part of the state: everything but the host. Tests compare it whole, before and
// after a refused step.
struct WorkbenchState {

  // Series and their records.
  LongVector DataVector;   RBox DataBox;
  LongVector ResidueVec;   RBox ResidueBox;
  LongVector TrendVector;  RBox TrendBox;
  LongVector AdjustedVec;  RBox AdjustedBox;
  LongVector SeasonVec;    RBox SeasonBox;
  LongVector SpectraVec;   RBox SpectraBox;
  LongVector CycleVec;     RBox CycleBox;
  LongVector PlotVector;   RBox PlotBox;

  PolyParameters PolyParas;
  FilterRecord FilterSpec;
  DateRecord StartDate;
  // What a walk's recipe needs of the read: the dates the file gave (none for an undated
  // file), and the value column chosen from a file of several (empty for none).
  DateRecord FileStart;
  std::string DataColumn;
  std::string DataName = UnnamedSeries;
  std::string NameStore = UnnamedSeries;
  LongInt PunctStore = 0;

  // Plot frames and the figure to be drawn next.
  IBox ScreenBox, PostBox;
  Real BoxWidth = 0, BoxHeight = 0;
  LongInt FigNumber = 0;
  Graph GraphType{};
  std::string Legend;
  LongInt TVert = 0, TVert2 = 0;
  bool Rotated = false;
  IntegerRect ShadedBox;

  // Break intervals of the variable smoother.
  TriIntVec SBandCentre, SBandWidth;
  TriBooleanVec FilterBand;
  DipProfile SProfile{};

  // Stop and transition bands of the frequency-domain seasonal filter.
  CleftArray SeaCleft, SeaFreq;

  // Time-domain seasonal filter designs.
  Vector ZetaSub, ZetaSup;
  SeasVector SigmaVec, SigmaVec1, SigmaVec2, RhoVec, FirVec, Theta, Phi, Theta1, Phi1, Theta2,
      Phi2;
  bool Offset = false;
  // The FilterType of the time-domain filter designed last (SingleFilter, TaperedFilter,
  // DoubleFilter, TripleFilter), FilterKind{} while none is; and the degree of the smoothing kind's
  // moving average in FirVec.
  FilterKind SeasonalDesign{};
  LongInt SmoothingDegree = 0;

  // Figure files.
  bool PSPict = false;
  bool TexFormat = false;
  bool NoPageParameters = true;
  // Whether the last text taken from each box of the page-parameters page was a number;
  // kept between visits of the page.
  bool ValidWdt = false;
  bool ValidHgt = false;

  // Progress flags.
  bool ThereIsData = false;
  bool EnoughData = false;
  bool MeanAdjustedData = false;
  bool LogsTaken = false;
  bool BadElements = false;
  bool DiscardFromStart = false, DiscardFromEnd = false;
  bool WeHavePolyResiduals = false;
  bool WeHaveTrendCycleResiduals = false;
  bool DataAreTrended = true;
  bool DataExtrapolated = false;
  bool WeHaveATrendCycle = false;
  bool WeHaveACycle = false;
  // Which step made the cycle in CycleVec, for its caption: a lowpass filter or the
  // smoothing seasonal filter.
  enum class CycleMaker { None, Lowpass, SmoothingFilter };
  CycleMaker CycleSource = CycleMaker::None;
  // Which step made the trend in TrendVector and the residuals in ResidueVec: the trend
  // outlives the flags of a seasonal adjustment, and the save list names it.
  enum class TrendMaker { None, Polynomial, Butterworth, HodrickPrescott, VariableSmoothing, Lowpass };
  TrendMaker TrendSource = TrendMaker::None;
  bool MonthStopVisit = false;
  bool DoSmoothingBands = false;
  bool SeasChange = false;
  bool DoSeasonalAdjustment = false;
  bool WeHaveSeasonalComponent = false;
  bool WeHaveSeasonallyAdjustedData = false;

  // State that belongs to particular pages but lasts for the whole run.
  TriRealVec SmoothLambda;                       // variable-smoothing page
  FourierVec MonthAlpha, MonthBeta;              // monthly stop-band page
  FourierVec QuartAlpha, QuartBeta;              // quarterly stop-band page
  FourierVec LowAlpha, LowBeta;                  // lowpass page
  Real FourierInc = 0;                           // lowpass page
  LongInt LowerCutInt = 0, UpperCutInt = 0;      // lowpass page

  // The committed steps that made the present results, for kestran's "Save the Recipe".
  std::vector<RecordedStep> Recorded;

  friend bool operator==(const WorkbenchState&, const WorkbenchState&) = default;
};

struct Workbench : WorkbenchState {
  explicit Workbench(Host& h) : host(h) {}
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  // The Fourier transforms' plans and buffers, made at first use and kept for the run.
  mutable FourierPlans Plans;  // a cache: using it changes no result
  // The gains of the last stop-band filter, for the same filter on the next series.
  mutable StopBandGainCache StopBandGains;  // a cache: using it changes no result

  Host& host;
};

// Gives every series of the state the room of a new series of n points (SeriesRoom). Values
// within the room are kept.
void SizeTheSeries(WorkbenchState& wb, LongInt n);

// Clears the flags of results derived from the data; the data flags stay.
void ResetGlobalFlags(Workbench& wb);

// The state every run starts from; the title page performs it each time it is activated.
void StartUpReset(Workbench& wb);

}  // namespace sa::core

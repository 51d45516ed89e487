/*
 * Builds the two menus of the series that exist at present: one plots each series, the other plots
 * its periodogram. A row is offered only when the workbench flag for its series is set. Each row's
 * action pairs a caption with a function that fills a box and a vector when the row is chosen, so
 * the series are read at run time, not when the menu is built. FindSeries lets that function
 * either copy a stored series or form a difference that may be refused; a refusal ends the action
 * before any figure appears. The actions capture the workbench by reference, so it must outlive
 * the tables.
 */
#include "steps/series.h"

#include <type_traits>
#include <utility>

#include "core/databox.h"
#include "steps/figure.h"
#include "core/legends.h"
#include "prep/fourier.h"
#include "steps/data.h"
#include "steps/menus.h"
#include "steps/namespace.h"

namespace sa::steps {

std::string CycleCaption(const Workbench& wb) {
  // Only a smoothing-filter cycle has its own caption. Lowpass and None both fall through to the
  // lowpass caption, which is chosen by FilterSpec's family, so a cycle with no recorded source
  // still gets a lowpass caption.
  switch (wb.CycleSource) {
    case Workbench::CycleMaker::SmoothingFilter:
      return SmoothingFilterCycle();
    case Workbench::CycleMaker::Lowpass:
    case Workbench::CycleMaker::None:
      break;
  }
  return wb.FilterSpec.FilterFamily == IdealLowpass ? IdealLowpassCycle(wb.FilterSpec)
                                                    : SigmoidLowpassCycle(wb.FilterSpec);
}

namespace {

// The residuals over the data's length, in a box of their own: the residual box itself may
// cover an extension that the lowpass page still needs.
RBox ResidualsBox(const Workbench& wb) {
  // The record starts as the data's, so the box has the data's length. Rebuilding it from
  // ResidueVec gives the residuals' own figures without the extension that ResidueBox may carry.
  RBox box = wb.DataBox;
  MakeDataBox(box, wb.ResidueVec);
  return box;
}

// The seasonally adjusted data less the trend-cycle, over the data's length.
Status FormAdjustedTrendResiduals(Workbench& wb, RBox& box, LongVector& difference) {
  // The difference is formed over DataBox, and its Status is passed back unchanged, so a refused
  // difference stops the plot or periodogram row that asked for it.
  return SubtractComponent(wb.DataBox, box, wb.AdjustedVec, wb.TrendVector, difference);
}

// Finds a row's series; a series that has to be formed may be refused.
template <class Series>
Status FindSeries(const Series& series, RBox& box, LongVector& vector) {
  // The branch is chosen at compile time from the callable's return type. The copying lambdas
  // return void and always count as Ok, while the "e." rows return the Status of
  // FormAdjustedTrendResiduals.
  if constexpr (std::is_void_v<decltype(series(box, vector))>) {
    series(box, vector);
    return Status::Ok();
  } else {
    return series(box, vector);
  }
}

// Adds a lettered row and its blank row.
void Offer(MenuTable& table, const char* label, Action action) {
  // The key letter is the label's first character, so "d. Plot the data" is chosen with 'd'.
  table.entries.push_back(MenuEntry{label, label[0], {}, std::move(action)});
  table.entries.push_back(Separator());
}

}  // namespace

MenuTable PlotSeriesMenu(Workbench& wb) {
  MenuTable table{"PLOT THE SERIES", {}, LetteredMenuHint};
  // The caption callable runs only when the row is chosen, so the caption reflects names and
  // filter settings as they are at that moment. Both callables are captured by value, so they
  // outlive this function.
  auto plot = [&wb](auto legend, auto series) {
    return [&wb, legend, series] {
      RBox box;
      LongVector vector;
      if (Status s = FindSeries(series, box, vector); !s) return s;
      ShowFigure(wb, legend(), DataGraph, box, vector);
      return Status::Ok();
    };
  };
  // Both residual rows share this action. The caption uses the trend-cycle wording whenever a
  // trend-cycle exists and the polynomial wording otherwise. The series is boxed by ResidualsBox,
  // so the plot covers the data's length only.
  auto residuals = plot(
      [&wb] {
        return wb.WeHaveATrendCycle ? TrendCycleResidue(wb.DataBox, wb.DataName)
                                    : PolynomialResiduals(wb.PolyParas, wb.DataBox, wb.DataName);
      },
      [&wb](RBox& box, LongVector& vector) {
        box = ResidualsBox(wb);
        vector = wb.ResidueVec;
      });

  if (wb.ThereIsData)
    Offer(table, "d. Plot the data",
          plot([&wb] { return DataLegend(wb.DataBox, wb.DataName); },
               [&wb](RBox& box, LongVector& vector) {
                 box = wb.DataBox;
                 vector = wb.DataVector;
               }));
  if (wb.WeHavePolyResiduals) Offer(table, "r. Plot the Polynomial Residuals", residuals);
  if (wb.WeHaveATrendCycle) Offer(table, "r. Plot the Trend-cycle Residuals", residuals);
  if (wb.WeHaveACycle)
    Offer(table, "c. Plot the Cycle",
          plot([&wb] { return CycleCaption(wb); },
               [&wb](RBox& box, LongVector& vector) {
                 box = wb.CycleBox;
                 vector = wb.CycleVec;
               }));
  if (wb.WeHaveATrendCycle)
    Offer(table, "t. Plot the Trend Cycle",
          plot([&wb] { return TrendAndCycle(wb.DataBox, wb.DataName); },
               [&wb](RBox& box, LongVector& vector) {
                 box = wb.DataBox;
                 vector = wb.TrendVector;
               }));
  if (wb.WeHaveSeasonalComponent)
    Offer(table, "s. Plot the Seasonal Component",
          plot([&wb] { return SeasonalComponent(wb.DataBox, wb.DataName); },
               [&wb](RBox& box, LongVector& vector) {
                 box = wb.SeasonBox;
                 vector = wb.SeasonVec;
               }));
  if (wb.WeHaveSeasonallyAdjustedData)
    Offer(table, "a. Plot the Seasonally Adjusted Data",
          plot([&wb] { return SeasonallyAdjustedData(wb.DataBox, wb.DataName); },
               [&wb](RBox& box, LongVector& vector) {
                 box = wb.DataBox;
                 vector = wb.AdjustedVec;
               }));
  // Both flags are required because the series is the adjusted data less the trend-cycle.
  if (wb.WeHaveSeasonallyAdjustedData && wb.WeHaveATrendCycle)
    Offer(table, "e. Plot the Adjusted Trend Residuals",
          plot([] { return AdjustedTrendResiduals(); },
               [&wb](RBox& box, LongVector& vector) {
                 return FormAdjustedTrendResiduals(wb, box, vector);
               }));
  return table;
}

MenuTable PeriodogramMenu(Workbench& wb) {
  MenuTable table{"PERIODOGRAM ANALYSIS", {}, LetteredMenuHint};
  // Each row names its caption's ending and how to find its series.
  auto periodogram = [&wb](std::string opening, auto series) {
    // The caption is the row's opening followed by the data's name, read when the row runs. For
    // example, "The periodogram of " becomes "The periodogram of " + DataName.
    return [&wb, opening, series] {
      RBox box;
      LongVector vector;
      if (Status s = FindSeries(series, box, vector); !s) return s;
      return PlotThePeriodogram(wb, opening + wb.DataName, box, vector);
    };
  };
  // Unlike the plot menu, the periodogram of the residuals keeps ResidueBox as it stands. Both
  // residual rows use it.
  auto residuals = [&wb](RBox& box, LongVector& vector) {
    box = wb.ResidueBox;
    vector = wb.ResidueVec;
  };

  if (wb.ThereIsData)
    Offer(table, "d. Plot the Periodogram of the Data",
          periodogram("The periodogram of ", [&wb](RBox& box, LongVector& vector) {
            box = wb.DataBox;
            vector = wb.DataVector;
          }));
  if (wb.WeHaveATrendCycle)
    Offer(table, "t. Plot the Periodogram of the Trend-Cycle",
          periodogram("The periodogram of a trend extracted from ",
                      [&wb](RBox& box, LongVector& vector) {
                        box = wb.TrendBox;
                        vector = wb.TrendVector;
                      }));
  if (wb.WeHaveACycle)
    Offer(table, "c. Plot the Periodogram of the Cycle",
          periodogram(
              "The periodogram of a cyclical component extracted from a detrended version of ",
              [&wb](RBox& box, LongVector& vector) {
                box = wb.CycleBox;
                vector = wb.CycleVec;
              }));
  if (wb.WeHaveSeasonalComponent)
    Offer(table, "s. Plot the Periodogram of the Seasonal Component",
          periodogram(
              "The periodogram of a seasonal component extracted from the detrended version of",
              [&wb](RBox& box, LongVector& vector) {
                box = wb.SeasonBox;
                vector = wb.SeasonVec;
              }));
  if (wb.WeHavePolyResiduals)
    Offer(table, "r. Plot the Periodogram of the Polynomial Residuals",
          periodogram("The periodogram of the residual deviations from a polynomial trend "
                      "interpolated into ",
                      residuals));
  // This row follows WeHaveTrendCycleResiduals, whereas the plot menu's trend-cycle residual row
  // follows WeHaveATrendCycle.
  if (wb.WeHaveTrendCycleResiduals)
    Offer(table, "r. Plot the Periodogram of the Trend-cycle Residuals",
          periodogram("The periodogram of the residual deviations from the trend-cycle function "
                      "of ",
                      residuals));
  if (wb.WeHaveSeasonallyAdjustedData)
    Offer(table, "a. Plot the Periodogram of the Seasonally-Adjusted Data",
          periodogram("The periodogram of a seasonally-adjusted version of ",
                      [&wb](RBox& box, LongVector& vector) {
                        // The adjusted data are as long as the data, whatever the length
                        // of the seasonal component (which may cover an extension).
                        box = wb.DataBox;
                        vector = wb.AdjustedVec;
                        // The record is rebuilt from the adjusted vector, so its figures describe
                        // the adjusted data rather than the raw data.
                        MakeDataBox(box, vector);
                      }));
  if (wb.WeHaveSeasonallyAdjustedData && wb.WeHaveATrendCycle)
    Offer(table, "e. Plot the Periodogram of the Seasonally-Adjusted Trend Residuals",
          periodogram("The periodogram of the seasonally-adjusted residual deviations from the "
                      "trend-cycle function of ",
                      [&wb](RBox& box, LongVector& vector) {
                        return FormAdjustedTrendResiduals(wb, box, vector);
                      }));
  return table;
}

}  // namespace sa::steps

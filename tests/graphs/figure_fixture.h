// A Workbench holding a plausible figure of every graph type: 120 monthly points of a
// trending seasonal series, its trend, adjusted series, residuals, cycle, periodogram and
// the gain of a seasonal filter.
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "core/databox.h"
#include "core/datafile.h"
#include "core/workbench.h"
#include "core/legends.h"
#include "support/kinds.h"
#include "graphs/postscript.h"
#include "graphs/screen.h"

using namespace sa::core;
using namespace sa::graphs;

// Sets the count and the monthly frequency before MakeDataBox runs on the vector, so the box
// describes exactly the first n values; entries past n are left as they were.
inline void FillSeries(LongVector& v, RBox& box, LongInt n, auto value) {
  for (LongInt t = 0; t < n; ++t) v[t] = value(t);
  box.NoPunct = n;
  box.DataFrequency = Monthly;
  MakeDataBox(box, v);
}

// The data are trend plus season plus wiggle; the adjusted series drops the season, the residuals
// drop the trend and add the cycle 2 sin(t/10), so the curves of each figure agree with each
// other.
inline void MakeFigure(Workbench& wb, Graph graphType, int pageWidth = 1024,
                       int pageHeight = 768) {
  const Real pi = std::acos(-1.0);
  const LongInt n = 120;
  wb.BoxWidth = 18;
  wb.BoxHeight = 12;
  PageParameters(wb);
  // The screen frame depends on the page parameters set on the line above, and its width later
  // fixes how many gain values are made.
  wb.ScreenBox = ScreenFrameOnPage(wb, pageWidth, pageHeight);
  wb.DataName = "retail sales";
  wb.FilterSpec.Seasonality = Monthly;
  auto trend = [](LongInt t) { return 100 + 0.3 * t + 4 * std::sin(t / 15.0); };
  auto season = [pi](LongInt t) {
    return 5 * std::sin(2 * pi * t / 12) + 2 * std::cos(4 * pi * t / 12);
  };
  auto wiggle = [](LongInt t) { return 0.8 * std::sin(t * 1.7); };
  FillSeries(wb.DataVector, wb.DataBox, n,
             [&](LongInt t) { return trend(t) + season(t) + wiggle(t); });
  FillSeries(wb.TrendVector, wb.TrendBox, n, trend);
  FillSeries(wb.AdjustedVec, wb.AdjustedBox, n, [&](LongInt t) { return trend(t) + wiggle(t); });
  FillSeries(wb.ResidueVec, wb.ResidueBox, n,
             [&](LongInt t) { return season(t) + wiggle(t) + 2 * std::sin(t / 10.0); });
  FillSeries(wb.CycleVec, wb.CycleBox, n, [&](LongInt t) { return 2 * std::sin(t / 10.0); });
  // Periodogram of 61 ordinates with peaks at the seasonal frequencies.
  auto periodogram = [](LongInt j) {
    // Every tenth ordinate from 10 on is a peak of 12 - j/10 + 0.3, so 11.3 at j = 10 down to 6.3
    // at j = 60; the others stay between 0.3 and 1.3.
    return 0.3 + ((j % 10 == 0 && j > 0) ? 12.0 - j / 10.0 : 0.5 * std::sin(j * 0.9) + 0.5);
  };
  const LongInt wdt = wb.ScreenBox.BoxWdt;
  // A seasonal filter's gain with notches at multiples of pi/6, one value per point of width.
  auto gain = [&](LongInt i) {
    // As i goes from 0 to wdt, w runs from 0 to pi; the gain is 0 wherever sin(6w) is 0, at each
    // multiple of pi/6, and reaches 1/1.05, about 0.95, where |sin(6w)| is 1.
    const Real w = pi * i / wdt;
    return std::fabs(std::sin(6 * w)) / (std::fabs(std::sin(6 * w)) + 0.05);
  };
  wb.Legend = DataLegend(wb.DataBox, wb.DataName);
  wb.GraphType = graphType;
  switch (graphType) {
    case DataGraph:
      wb.PlotVector = wb.DataVector;
      wb.PlotBox = wb.DataBox;
      wb.DoSmoothingBands = true;
      wb.SBandCentre[1] = 40;
      wb.SBandWidth[1] = 5;
      wb.SBandCentre[2] = 90;
      wb.SBandWidth[2] = 8;
      wb.SBandCentre[3] = -1;
      wb.SBandWidth[3] = -1;
      break;
    case PeriodoGraph:
      FillSeries(wb.SpectraVec, wb.SpectraBox, 61, periodogram);
      wb.Legend = "The periodogram of the residuals from fitting a polynomial of degree 3";
      break;
    case SpectraGraph:
      FillSeries(wb.PlotVector, wb.PlotBox, wdt + 1, gain);
      // Values are made for i = 0 to wdt, so the last one is at w = pi, but the count is cut to
      // wdt after the box statistics were taken over all wdt + 1.
      wb.PlotBox.NoPunct = wdt;
      wb.Legend = SeasonalFilterGain(wb.FilterSpec);
      break;
    case DataOverplotGraph:
      wb.Legend = PolynomialTrend(wb.PolyParas, wb.DataBox, wb.DataName);
      break;
    case ExtensionsGraph:
      wb.TVert = 30;
      wb.TVert2 = 90;
      wb.Rotated = true;
      wb.Legend =
          "The data rotated to place the interpolated segment in the middle. The segment "
          "assists the transition between the two ends.";
      break;
    case BackgroundPlot:
      // Here the periodogram goes into the plot vector and the gain into the spectra vector, the
      // reverse of the periodogram and spectra cases.
      FillSeries(wb.PlotVector, wb.PlotBox, 61, periodogram);
      FillSeries(wb.SpectraVec, wb.SpectraBox, wdt + 1, gain);
      wb.SpectraBox.NoPunct = wdt;
      wb.Legend = SeasonalFilterGain(wb.FilterSpec);
      break;
    case CycleGraph:
      wb.Legend = SmoothCycleOverlay(wb.DataBox, wb.DataName);
      break;
    case SeasonsGraph:
      wb.Legend = DeseasonalisedOverlay(wb.DataBox, wb.DataName);
      break;
  }
}

// The figure of wb.GraphType as a file holds it, numbered wb.FigNumber.
inline std::string PostScriptOf(const Workbench& wb) {
  // Binary mode keeps the writer's bytes, line ends included, unchanged in the returned text.
  std::ostringstream out(std::ios::out | std::ios::binary);
  WritePostScriptFigure(PlanFigure(wb), wb.TexFormat, wb.FigNumber, out);
  return out.str();
}

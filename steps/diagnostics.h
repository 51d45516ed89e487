// The diagnostics of residual seasonality of a seasonal adjustment: the tests of
// freqdomain/diagnostics on the data ("before") and on the seasonally adjusted series
// ("after"), the table both programs show, the CSV a recipe's diagnose step writes and
// kestran's save page offers, and the periodogram figure of the differenced adjusted series.
#pragma once

#include <string>
#include <vector>

#include "core/status.h"
#include "core/workbench.h"
#include "freqdomain/diagnostics.h"
#include "steps/namespace.h"

namespace sa::steps {

struct AdjustmentDiagnostics {
  SeasonalityDiagnostics Before, After;
};

// The seasonality the diagnostics take: the data's own when monthly or quarterly, else that of
// the seasonal adjustment (a stop band of monthly bands on undated data); 0 for none.
LongInt DiagnosedSeasonality(const Workbench& wb);

// The period (1 .. S) of the first point: its month or quarter when the data are dated at the
// seasonality, else 1 (periods counted from the first point).
LongInt FirstPeriodOf(const Workbench& wb, LongInt seasonality);

// Whether the present state can be diagnosed: seasonally adjusted data of a seasonality of 4
// or 12, long enough. The sentence of the refusal.
Status CheckDiagnostics(const Workbench& wb);

// The diagnostics of the data and of the seasonally adjusted series (the Workbench's Fourier
// plans are used; nothing else changes).
Status DiagnoseAdjustment(const Workbench& wb, AdjustmentDiagnostics& out);

// The table as lines of fixed-pitch text: a heading, one row a test (its statistic and p-value
// before and after), one a seasonal frequency's peak ratio, and the verdicts.
std::vector<std::string> DiagnosticsTable(const AdjustmentDiagnostics& d);

// The same as CSV: "test,statistic before,p-value before,statistic after,p-value after", one
// line a test, a peak or the verdict, numbers written so that they read back the same; an
// undefined number is left empty. Lines end with LF.
std::string DiagnosticsCsv(const AdjustmentDiagnostics& d);

// A p-value as the table shows it: four decimals, or the power of ten below 0.0001.
std::string PValueText(Real p);
// A statistic as the table shows it: three decimals ("n/a" when undefined).
std::string StatisticText(Real x);

// Shows the periodogram of the first differences of the seasonally adjusted series, with the
// frequency axis of the seasonality (its seasonal frequencies marked).
Status ShowDiagnosticsFigure(Workbench& wb);

}  // namespace sa::steps

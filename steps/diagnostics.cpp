/*
 * Runs the residual-seasonality tests on the raw data and on the seasonally adjusted series,
 * formats the results as a table and as CSV, and shows a periodogram of the differenced adjusted
 * series. DiagnosedSeasonality chooses S, and FirstPeriodOf aligns the period count with the start
 * date. CheckDiagnostics guards DiagnoseAdjustment and ShowDiagnosticsFigure, so that both run
 * only with adjusted data, a usable seasonality and enough points. The table and the CSV share the
 * rows from TestRows, which reach each test through a pointer to a member of
 * SeasonalityDiagnostics.
 */
#include "steps/diagnostics.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/databox.h"
#include "core/datafile.h"
#include "core/text.h"
#include "prep/fourier.h"
#include "steps/figure.h"
#include "steps/namespace.h"

namespace sa::steps {

LongInt DiagnosedSeasonality(const Workbench& wb) {
  // The data's own frequency is tried first; the filter spec's seasonality is used only when the
  // data are neither monthly nor quarterly.
  for (Frequency f : {wb.DataBox.DataFrequency, wb.FilterSpec.Seasonality})
    if (f == Monthly || f == Quarterly) return Code(f);
  return 0;
}

LongInt FirstPeriodOf(const Workbench& wb, LongInt seasonality) {
  // Monthly data starting in March give 3 when S is 12. Undated data, or data whose periods per
  // year differ from S, count from 1.
  if (!HasStartDate(wb) || PeriodsPerYear(wb.DataBox.DataFrequency) != seasonality) return 1;
  return seasonality == 12 ? wb.StartDate.MonthInt : wb.StartDate.QuartInt;
}

Status CheckDiagnostics(const Workbench& wb) {
  if (!wb.WeHaveSeasonallyAdjustedData)
    return Status::Refuse("There are no seasonally adjusted data to diagnose: apply a seasonal "
                          "adjustment filter first.");
  const LongInt S = DiagnosedSeasonality(wb);
  if (S == 0)
    return Status::Refuse("The diagnostics of residual seasonality need monthly or quarterly "
                          "data.");
  const LongInt fewest = FewestDiagnosedPoints(S);
  // Both series need at least the fewest points, and the refusal quotes the shorter of the two.
  if (wb.DataBox.NoPunct < fewest || wb.AdjustedBox.NoPunct < fewest)
    return Status::Refuse("The diagnostics of residual seasonality need at least " +
                          IntegerToString(fewest) + " points; the series has " +
                          IntegerToString(std::min(wb.DataBox.NoPunct, wb.AdjustedBox.NoPunct)) +
                          ".");
  return Status::Ok();
}

Status DiagnoseAdjustment(const Workbench& wb, AdjustmentDiagnostics& out) {
  if (Status s = CheckDiagnostics(wb); !s) return s;
  const LongInt S = DiagnosedSeasonality(wb);
  const LongInt first = FirstPeriodOf(wb, S);
  AdjustmentDiagnostics d;
  // First(NoPunct) limits each vector to the points its box counts.
  if (Status s = DiagnoseSeasonality(wb.DataVector.First(wb.DataBox.NoPunct), S, first, wb.Plans,
                                     d.Before);
      !s)
    return s;
  if (Status s = DiagnoseSeasonality(wb.AdjustedVec.First(wb.AdjustedBox.NoPunct), S, first,
                                     wb.Plans, d.After);
      !s)
    return s;
  // out is written only after both runs succeed, so a refusal leaves it as it was.
  out = d;
  return Status::Ok();
}

namespace {

std::string Printed(const char* format, Real x) {
  char text[64];
  // The text goes into a fixed 64-byte buffer, and snprintf cuts anything longer.
  std::snprintf(text, sizeof text, format, x);
  return text;
}

// A number that reads back as itself; empty when undefined.
std::string Exact(Real x) {
  if (!std::isfinite(x)) return {};
  char text[32];
  // With no format given, to_chars writes the shortest text that reads back to the same value.
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

struct Row {
  std::string Name;
  // Test names one TestOutcome member, so the same Row reads from both Before and After.
  const TestOutcome SeasonalityDiagnostics::*Test = nullptr;
};

std::vector<Row> TestRows(const AdjustmentDiagnostics& d) {
  const SeasonalityDiagnostics& b = d.Before;
  // The F row's degrees of freedom come from Before: S 12 with 100 differences gives "F (11, 88)".
  return {{"QS", &SeasonalityDiagnostics::QS},
          {"F (" + IntegerToString(b.Seasonality - 1) + ", " +
               IntegerToString(b.Differences - b.Seasonality) + ")",
           &SeasonalityDiagnostics::F},
          {"Kruskal-Wallis", &SeasonalityDiagnostics::KruskalWallis},
          {"Friedman", &SeasonalityDiagnostics::Friedman}};
}

std::string PeakName(LongInt j, LongInt S) {
  return "peak at 2pi*" + IntegerToString(j) + "/" + IntegerToString(S);
}

std::string Padded(std::string text, std::size_t width, bool right) {
  // Text at or over the width is returned whole, which pushes the later columns to the right.
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

}  // namespace

std::string StatisticText(Real x) {
  if (std::isnan(x)) return "n/a";
  // From a magnitude of 1e7 upward the format switches to %.4g, so 12345678 prints as 1.235e+07.
  if (std::fabs(x) >= 1e7) return Printed("%.4g", x);
  return Printed("%.3f", x);
}

std::string PValueText(Real p) {
  if (std::isnan(p)) return "n/a";
  // Below 1e-4 the value is shown with an exponent, so 0.00003 prints as 3.0e-05, while exactly 0
  // prints as "0".
  if (p < 1e-4) return p == 0 ? "0" : Printed("%.1e", p);
  return Printed("%.4f", p);
}

std::vector<std::string> DiagnosticsTable(const AdjustmentDiagnostics& d) {
  constexpr std::size_t Name = 20, Cell = 12;
  auto line = [&](const std::string& name, const std::string& a, const std::string& b,
                  const std::string& c, const std::string& e) {
    std::string text = Padded(name, Name, false) + Padded(a, Cell, true) + Padded(b, Cell, true) +
                       Padded(c, Cell, true) + Padded(e, Cell, true);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  const LongInt S = d.Before.Seasonality;
  std::vector<std::string> lines;
  lines.push_back("Residual seasonality of the first differences (" +
                  std::string(S == 12 ? "monthly" : "quarterly") + ", " +
                  IntegerToString(d.Before.Differences) + " differences)");
  lines.push_back(line("", "before", "", "after", ""));
  lines.push_back(line("test", "statistic", "p-value", "statistic", "p-value"));
  for (const Row& r : TestRows(d)) {
    const TestOutcome& b = d.Before.*r.Test;
    const TestOutcome& a = d.After.*r.Test;
    lines.push_back(line(r.Name, StatisticText(b.Statistic), PValueText(b.PValue),
                         StatisticText(a.Statistic), PValueText(a.PValue)));
  }
  // There is one peak row for each seasonal harmonic j from 1 to S/2: six rows for monthly data
  // and two for quarterly data.
  for (LongInt j = 1; j <= S / 2; ++j)
    lines.push_back(line(PeakName(j, S), StatisticText(d.Before.PeakRatio[j - 1]), "",
                         StatisticText(d.After.PeakRatio[j - 1]), ""));
  lines.push_back("verdict before: " + std::string(VerdictText(d.Before.Verdict)));
  lines.push_back("verdict after:  " + std::string(VerdictText(d.After.Verdict)));
  return lines;
}

std::string DiagnosticsCsv(const AdjustmentDiagnostics& d) {
  std::string csv = "test,statistic before,p-value before,statistic after,p-value after\n";
  for (const Row& r : TestRows(d)) {
    const TestOutcome& b = d.Before.*r.Test;
    const TestOutcome& a = d.After.*r.Test;
    // The degrees of freedom hold a comma: the name is quoted.
    const bool quote = r.Name.find(',') != std::string::npos;
    csv += (quote ? "\"" + r.Name + "\"" : r.Name) + "," + Exact(b.Statistic) + "," +
           Exact(b.PValue) + "," + Exact(a.Statistic) + "," + Exact(a.PValue) + "\n";
  }
  const LongInt S = d.Before.Seasonality;
  for (LongInt j = 1; j <= S / 2; ++j)
    csv += PeakName(j, S) + "," + Exact(d.Before.PeakRatio[j - 1]) + ",," +
           Exact(d.After.PeakRatio[j - 1]) + ",\n";
  csv += std::string("verdict,") + VerdictText(d.Before.Verdict) + ",," +
         VerdictText(d.After.Verdict) + ",\n";
  return csv;
}

Status ShowDiagnosticsFigure(Workbench& wb) {
  if (Status s = CheckDiagnostics(wb); !s) return s;
  // The n = NoPunct − 1 first differences are built as adjusted[t+1] − adjusted[t].
  const LongInt n = wb.AdjustedBox.NoPunct - 1;
  RBox box;
  LongVector differences(n);
  for (LongInt t = 0; t < n; ++t) differences[t] = wb.AdjustedVec[t + 1] - wb.AdjustedVec[t];
  box.NoPunct = n;
  MakeDataBox(box, differences);
  FourierVec Alpha(n), Beta(n);
  if (Status s = SlowFourier(wb.Plans, box, differences, Alpha, Beta); !s) return s;
  if (Status s = MakeThePeriodogram(box, wb.SpectraBox, wb.SpectraVec, Alpha, Beta); !s) return s;
  // A diagnosed seasonality of 12 gives the Monthly axis; any other value gives Quarterly.
  wb.FilterSpec.Seasonality = DiagnosedSeasonality(wb) == 12 ? Monthly : Quarterly;
  ShowFigure(wb, "The periodogram of the differenced seasonally adjusted " + wb.DataName,
             PeriodoGraph);
  return Status::Ok();
}

}  // namespace sa::steps

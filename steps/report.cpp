/*
 * Builds what a batch writes about its files once every file has run. NoteTheRead fills a
 * summary's frequency and period range just after a read. FileCard turns the Workbench that still
 * holds one file's results into an HTML section with two inline SVG figures and, when diagnosed, a
 * table of the four tests; the page gets that card through FileSummary::Card. SummaryCsv and
 * ReportHtml then need only the summaries: the CSV keeps the given order, while the page sorts by
 * Rank and repeats each stored card. The table links to "#f" plus a file's index in the vector, so
 * a card matches its row only when FileCard was given that same index.
 */
#include "steps/report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "core/datafile.h"
#include "core/seriesreader.h"
#include "core/text.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

// ---- Text

void Append(std::string& out, long n) {
  // 24 characters hold any long in decimal with its sign; to_chars returns the end of what it
  // wrote, so only those characters are appended.
  char text[24];
  out.append(text, std::to_chars(text, text + sizeof text, n).ptr);
}

// A coordinate to a tenth of a pixel.
void AppendTenths(std::string& out, Real x) {
  // Non-finite input is drawn as 0. The sign is written apart because whole/10 drops it for values
  // under one: -0.5 gives tenths -5, then '-', "0" and ".5". A whole number gets no ".0" (5.0
  // gives "5"), and -0.04 rounds to 0 tenths and prints "0" with no sign.
  if (!std::isfinite(x)) x = 0;
  const long tenths = std::lround(x * 10);
  if (tenths < 0) out += '-';
  const long whole = std::labs(tenths);
  Append(out, whole / 10);
  if (whole % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + whole % 10);
  }
}

// Escapes the five characters special in HTML text and attributes. Any byte below 32, tab and line
// ends included, becomes '?', so a name stays on one line; bytes of 128 and above pass unchanged
// through the unsigned cast, so UTF-8 names survive.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += static_cast<unsigned char>(c) < 32 ? '?' : c;
    }
  }
}

// A CSV field: quoted when it holds a comma, a quote or a line end.
void AppendField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  // A quote inside is doubled: a,"b becomes "a,""b".
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string ExactText(Real x) {
  // Writes the shortest text that reads back to the same value, for the CSV's exact p-values; a
  // non-finite value leaves the field empty.
  if (!std::isfinite(x)) return {};
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

const char* FrequencyWord(Frequency frequency) {
  // Any frequency but these three is "other".
  switch (frequency) {
    case Monthly: return "monthly";
    case Quarterly: return "quarterly";
    case Annual: return "annual";
    default: return "other";
  }
}

const char* StateWord(FileSummary::State state) {
  // NotRun and any value outside the enum both give "not run".
  switch (state) {
    case FileSummary::State::Ok: return "ok";
    case FileSummary::State::Refused: return "refused";
    case FileSummary::State::Skipped: return "skipped";
    case FileSummary::State::NotRun: break;
  }
  return "not run";
}

// ---- Figures

constexpr int FigureWidth = 340, FigureHeight = 110, Margin = 4;

// Appends a polyline of the values over the frame's width, between lo and hi; a series of
// more points than twice the width is drawn by the least and greatest value of each column.
void AppendPolyline(std::string& out, std::span<const Real> values, Real lo, Real hi,
                    const char* colour, Real width) {
  const std::size_t n = values.size();
  // Nothing is drawn for fewer than two points, or when hi is not above lo, which also catches a
  // NaN bound. The y map puts hi at the top margin and lo at the bottom, and clamps values outside
  // them.
  if (n < 2 || !(hi > lo)) return;
  // The plot area is 332 by 102 inside the 4-pixel margin.
  const Real w = FigureWidth - 2 * Margin, h = FigureHeight - 2 * Margin;
  auto y = [&](Real v) { return Margin + h * (hi - std::clamp(v, lo, hi)) / (hi - lo); };
  out += "<polyline fill=\"none\" stroke=\"";
  out += colour;
  out += "\" stroke-width=\"";
  AppendTenths(out, width);
  out += "\" points=\"";
  auto point = [&](Real px, Real py) {
    AppendTenths(out, px);
    out += ',';
    AppendTenths(out, py);
    out += ' ';
  };
  // With n up to 664 (twice the 332 columns), each point gets its own x, evenly from 4 to 336.
  // Beyond that, column c covers indices c*n/332 up to (c+1)*n/332, at least one: for n = 1000,
  // column 0 takes 0 to 2 and column 1 takes 3 to 5, and each column draws its least and then its
  // greatest value at x = 4 + c.
  const std::size_t columns = static_cast<std::size_t>(w);
  if (n <= 2 * columns) {
    for (std::size_t i = 0; i < n; ++i)
      point(Margin + w * static_cast<Real>(i) / static_cast<Real>(n - 1), y(values[i]));
  } else {
    for (std::size_t c = 0; c < columns; ++c) {
      const std::size_t from = c * n / columns, to = std::max(from + 1, (c + 1) * n / columns);
      const auto [least, most] = std::minmax_element(values.begin() + static_cast<long>(from),
                                                     values.begin() + static_cast<long>(to));
      const Real px = Margin + static_cast<Real>(c);
      point(px, y(*least));
      point(px, y(*most));
    }
  }
  // Turns the space after the last point into the closing quote; at least one point was written,
  // since n is at least 2 here.
  out.back() = '"';
  out += "/>";
}

void OpenFigure(std::string& out, const char* title) {
  // The title goes in unescaped, so it must hold no markup; both callers pass fixed text. The
  // border rect sits half a unit in and one unit smaller, so its one-unit stroke stays inside the
  // viewBox.
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  Append(out, FigureWidth);
  out += "\" height=\"";
  Append(out, FigureHeight);
  out += "\" viewBox=\"0 0 ";
  Append(out, FigureWidth);
  out += ' ';
  Append(out, FigureHeight);
  out += "\" role=\"img\"><title>";
  out += title;
  out += "</title><rect x=\"0.5\" y=\"0.5\" width=\"";
  Append(out, FigureWidth - 1);
  out += "\" height=\"";
  Append(out, FigureHeight - 1);
  out += "\" fill=\"#fff\" stroke=\"#bbb\"/>";
}

// The data in grey and the seasonally adjusted series in red, on one scale.
void AppendSeriesFigure(std::string& out, std::span<const Real> data,
                        std::span<const Real> adjusted) {
  OpenFigure(out, "The data (grey) and the seasonally adjusted series (red)");
  // Both series share one scale taken from their finite values. Equal extremes are widened by one
  // each way so that AppendPolyline's hi > lo holds. With no finite value at all, lo stays above
  // hi and neither line is drawn; an empty adjusted span draws no red line.
  Real lo = INFINITY, hi = -INFINITY;
  for (std::span<const Real> s : {data, adjusted})
    for (Real v : s)
      if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  if (hi == lo) lo -= 1, hi += 1;
  AppendPolyline(out, data, lo, hi, "#888", 1);
  AppendPolyline(out, adjusted, lo, hi, "#c0392b", 1.2);
  out += "</svg>";
}

// The periodograms of the differences before and after on a scale of decibels (six decades
// below the highest ordinate), with the seasonal frequencies marked by dashed lines.
void AppendPeriodogramFigure(std::string& out, const std::vector<Real>& before,
                             const std::vector<Real>& after, LongInt S) {
  OpenFigure(out,
             "The periodograms of the differenced data (grey) and adjusted series (red); the "
             "seasonal frequencies dashed");
  const Real w = FigureWidth - 2 * Margin;
  // Harmonic j of S is placed at 2j/S of the width, so j = S/2 lands on the right edge: for S =
  // 12, lines are drawn at each sixth of the width. S below 2 draws no line.
  for (LongInt j = 1; j <= S / 2; ++j) {
    const Real x = Margin + w * 2 * static_cast<Real>(j) / static_cast<Real>(S);
    out += "<line x1=\"";
    AppendTenths(out, x);
    out += "\" y1=\"0\" x2=\"";
    AppendTenths(out, x);
    out += "\" y2=\"";
    Append(out, FigureHeight);
    out += "\" stroke=\"#2e86c1\" stroke-dasharray=\"3,3\"/>";
  }
  // Ordinate 0 is left out of both the scale and the lines. The scale spans six decades down from
  // the highest ordinate: top = 1000 gives log10 from 3 down to -3. A zero ordinate is set to the
  // bottom, and one of 1e-5 is clamped there by AppendPolyline. When no ordinate is positive, only
  // the dashed lines remain.
  Real top = 0;
  for (const std::vector<Real>* p : {&before, &after})
    for (std::size_t k = 1; k < p->size(); ++k) top = std::max(top, (*p)[k]);
  if (top > 0) {
    const Real hi = std::log10(top), lo = hi - 6;
    std::vector<Real> scaled;
    for (const std::vector<Real>* p : {&before, &after}) {
      if (p->size() < 2) continue;
      scaled.assign(p->begin() + 1, p->end());
      for (Real& v : scaled) v = v > 0 ? std::log10(v) : lo;
      AppendPolyline(out, scaled, lo, hi, p == &before ? "#888" : "#c0392b",
                     p == &before ? 1 : 1.2);
    }
  }
  out += "</svg>";
}

// Sets the order of the report's table: 0 is residual seasonality after adjustment, 1 doubtful, 2
// none left or not diagnosed, and 3 any file not adjusted (refused, skipped or not run).
// ReportHtml's counts of residual and doubtful files come from it too.
int Rank(const FileSummary& f) {
  if (f.What != FileSummary::State::Ok) return 3;
  if (!f.Diagnostics) return 2;
  switch (f.Diagnostics->After.Verdict) {
    case ResidualSeasonality: return 0;
    case DoubtfulSeasonality: return 1;
    case NoSeasonalityLeft: break;
  }
  return 2;
}

// Parallel to Tests: index t names the test whose outcome Tests[t] selects, and SummaryCsv's
// header lists the same four in the same order, so all three must change together.
const char* const TestNames[] = {"QS", "F", "Kruskal-Wallis", "Friedman"};
const TestOutcome SeasonalityDiagnostics::*const Tests[] = {
    &SeasonalityDiagnostics::QS, &SeasonalityDiagnostics::F,
    &SeasonalityDiagnostics::KruskalWallis, &SeasonalityDiagnostics::Friedman};

const char* VerdictClass(SeasonalityVerdict v) {
  // The classes are styled in ReportHtml's stylesheet; any verdict but the two named is "good".
  return v == ResidualSeasonality ? "bad" : v == DoubtfulSeasonality ? "doubt" : "good";
}

}  // namespace

void NoteTheRead(const Workbench& wb, FileSummary& summary) {
  const Frequency f = wb.DataBox.DataFrequency;
  summary.Frequency = FrequencyWord(f);
  // Start and End stay as they were when the data have no start date.
  if (!HasStartDate(wb)) return;
  const LongInt per = PeriodsPerYear(f);
  const LongInt period = per == 12 ? wb.StartDate.MonthInt : per == 4 ? wb.StartDate.QuartInt : 1;
  summary.Start = PeriodName(f, wb.StartDate.YearInt, period);
  // Counts periods from year zero. Monthly data starting in month 11 of 1995 with 5 points give
  // last = 1995*12 + 10 + 4 = 23954, so year 1996 and period 23954 % 12 + 1 = 3. A frequency of
  // neither 12 nor 4 periods a year takes period 1.
  const LongInt last = wb.StartDate.YearInt * per + (period - 1) + wb.DataBox.NoPunct - 1;
  summary.End = PeriodName(f, last / per, last % per + 1);
}

std::string FileCard(const Workbench& wb, const FileSummary& summary, std::size_t id) {
  std::string out;
  out.reserve(16384);
  out += "<section class=\"card\" id=\"f";
  Append(out, static_cast<long>(id));
  out += "\"><h2>";
  AppendEscaped(out, summary.File);
  out += "</h2><p class=\"meta\">";
  Append(out, summary.Points);
  out += " points, ";
  out += summary.Frequency;
  if (!summary.Start.empty()) out += ", " + summary.Start + " to " + summary.End;
  out += "</p><div class=\"figs\">";
  // Only the first NoPunct points of each vector are the series. Without a seasonal adjustment,
  // adjusted stays empty and only the grey line is drawn.
  const std::span<const Real> data = wb.DataVector.First(wb.DataBox.NoPunct);
  std::span<const Real> adjusted;
  if (wb.WeHaveSeasonallyAdjustedData) adjusted = wb.AdjustedVec.First(wb.AdjustedBox.NoPunct);
  AppendSeriesFigure(out, data, adjusted);
  std::vector<Real> before, after;
  // The periodogram figure is drawn only when the data's differenced periodogram can be made. If
  // the adjusted series' periodogram fails, after is emptied so the grey curve stands alone. The
  // dashed lines take S from DiagnosedSeasonality.
  if (DifferencedPeriodogram(data, wb.Plans, before)) {
    if (!adjusted.empty() && !DifferencedPeriodogram(adjusted, wb.Plans, after)) after.clear();
    AppendPeriodogramFigure(out, before, after, DiagnosedSeasonality(wb));
  }
  out += "</div>";
  if (summary.Diagnostics) {
    const AdjustmentDiagnostics& d = *summary.Diagnostics;
    // Writes four rows, one per test with statistic and p-value before and after, then a verdict
    // row whose cells each span both columns of their side and are coloured by VerdictClass.
    out += "<table class=\"diag\"><tr><th>test</th><th>before</th><th>p before</th>"
           "<th>after</th><th>p after</th></tr>";
    for (std::size_t t = 0; t < 4; ++t) {
      const TestOutcome& b = d.Before.*Tests[t];
      const TestOutcome& a = d.After.*Tests[t];
      out += "<tr><td>";
      out += TestNames[t];
      out += "</td><td>" + StatisticText(b.Statistic) + "</td><td>" + PValueText(b.PValue) +
             "</td><td>" + StatisticText(a.Statistic) + "</td><td>" + PValueText(a.PValue);
      out += "</td></tr>";
    }
    out += "<tr><td>verdict</td><td colspan=\"2\" class=\"";
    out += VerdictClass(d.Before.Verdict);
    out += "\">";
    out += VerdictText(d.Before.Verdict);
    out += "</td><td colspan=\"2\" class=\"";
    out += VerdictClass(d.After.Verdict);
    out += "\">";
    out += VerdictText(d.After.Verdict);
    out += "</td></tr></table>";
  }
  out += "</section>\n";
  return out;
}

std::string SummaryCsv(const std::vector<FileSummary>& files, bool diagnosed) {
  // Seven columns, plus eight p-value columns and two verdicts with diagnosed, seventeen in all. A
  // row without diagnostics still writes every comma, so the columns line up.
  std::string out = "file,status,sentence,points,frequency,start,end";
  if (diagnosed) {
    for (const char* t : {"qs", "f", "kruskal-wallis", "friedman"})
      out += std::string(",") + t + " p before," + t + " p after";
    out += ",verdict before,verdict after";
  }
  out += '\n';
  for (const FileSummary& f : files) {
    AppendField(out, f.File);
    out += ',';
    out += StateWord(f.What);
    out += ',';
    AppendField(out, f.Sentence);
    out += ',';
    // Points is blank for a file not run or passed over, and written for refused ones.
    if (f.What != FileSummary::State::NotRun && f.What != FileSummary::State::Skipped)
      Append(out, f.Points);
    out += ',' + f.Frequency + ',' + f.Start + ',' + f.End;
    if (diagnosed) {
      for (const auto test : Tests) {
        out += ',';
        // Writes p-values in full through ExactText, where the page uses PValueText.
        if (f.Diagnostics) out += ExactText((f.Diagnostics->Before.*test).PValue);
        out += ',';
        if (f.Diagnostics) out += ExactText((f.Diagnostics->After.*test).PValue);
      }
      out += ',';
      if (f.Diagnostics) out += VerdictText(f.Diagnostics->Before.Verdict);
      out += ',';
      if (f.Diagnostics) out += VerdictText(f.Diagnostics->After.Verdict);
    }
    out += '\n';
  }
  return out;
}

std::string ReportHtml(const std::vector<FileSummary>& files, bool diagnosed,
                       const std::string& recipeName) {
  std::vector<std::size_t> order(files.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The sort is stable, so files of equal Rank keep the order given: residual seasonality first,
  // then doubtful, then the rest, then those not adjusted.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return Rank(files[a]) < Rank(files[b]); });
  // The reserve is an estimate: the cards, about 400 characters for each table row, and 4096 for
  // the head.
  std::size_t size = 4096;
  for (const FileSummary& f : files) size += f.Card.size() + 400;
  std::string out;
  out.reserve(size);
  out += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\">"
         "<title>kestran batch report: ";
  AppendEscaped(out, recipeName);
  out += "</title><style>"
         "body{font-family:sans-serif;margin:1em 2em;color:#222}"
         "table{border-collapse:collapse;font-size:90%}"
         "td,th{border:1px solid #ccc;padding:2px 6px;text-align:left}"
         "th{background:#eee}.bad{background:#f5b7b1}.doubt{background:#fcf3cf}"
         ".good{background:#d5f5e3}.refused{background:#e5e7e9}"
         ".card{border:1px solid #bbb;border-radius:4px;padding:6px 10px;margin:12px 0;"
         "page-break-inside:avoid}.card h2{font-size:110%;margin:2px 0}"
         ".meta{margin:2px 0;color:#555}.figs svg{margin:4px 8px 4px 0}"
         "</style></head><body>\n<h1>Batch report: ";
  AppendEscaped(out, recipeName);
  out += "</h1>\n<p>";
  std::size_t ok = 0, refused = 0, residual = 0, doubtful = 0;
  // Residual and doubtful count only adjusted files with diagnostics, because Rank gives 3 to
  // every other state. Skipped and not-run files count in the total but in neither adjusted nor
  // refused.
  for (const FileSummary& f : files) {
    ok += f.What == FileSummary::State::Ok;
    refused += f.What == FileSummary::State::Refused;
    residual += Rank(f) == 0;
    doubtful += Rank(f) == 1;
  }
  Append(out, static_cast<long>(files.size()));
  out += " files: ";
  Append(out, static_cast<long>(ok));
  out += " adjusted, ";
  Append(out, static_cast<long>(refused));
  out += " refused";
  if (diagnosed) {
    out += "; after adjustment, ";
    Append(out, static_cast<long>(residual));
    out += " with residual seasonality and ";
    Append(out, static_cast<long>(doubtful));
    out += " doubtful";
  }
  out += ".</p>\n<p class=\"meta\">Each card: the data (grey) and the seasonally adjusted "
         "series (red); the periodograms of their first differences on a logarithmic scale, "
         "the seasonal frequencies dashed; the tests of residual seasonality before and after "
         "the adjustment.</p>\n<table class=\"files\"><tr><th>file</th><th>status</th><th>points</th>"
         "<th>frequency</th><th>from</th><th>to</th>";
  if (diagnosed) out += "<th>QS p after</th><th>F p after</th><th>verdict after</th>";
  out += "</tr>\n";
  for (std::size_t i : order) {
    const FileSummary& f = files[i];
    const bool done = f.What == FileSummary::State::Ok;
    out += "<tr><td>";
    // A row links to its card only when one was made, using the file's index in files, which
    // FileCard must have been given as id.
    if (!f.Card.empty()) {
      out += "<a href=\"#f";
      Append(out, static_cast<long>(i));
      out += "\">";
    }
    AppendEscaped(out, f.File);
    if (!f.Card.empty()) out += "</a>";
    out += "</td><td";
    // Every state but Ok gets the grey refused style.
    out += done ? ">" : " class=\"refused\">";
    out += StateWord(f.What);
    if (!f.Sentence.empty()) {
      out += ": ";
      AppendEscaped(out, f.Sentence);
    }
    out += "</td><td>";
    // Points shows for adjusted and refused files and is blank for skipped or not-run ones, as in
    // the CSV.
    if (done || f.What == FileSummary::State::Refused) Append(out, f.Points);
    out += "</td><td>" + f.Frequency + "</td><td>" + f.Start + "</td><td>" + f.End + "</td>";
    if (diagnosed) {
      if (f.Diagnostics) {
        const SeasonalityDiagnostics& a = f.Diagnostics->After;
        out += "<td>" + PValueText(a.QS.PValue) + "</td><td>" + PValueText(a.F.PValue) +
               "</td><td class=\"" + VerdictClass(a.Verdict) + "\">" + VerdictText(a.Verdict) +
               "</td>";
      } else {
        out += "<td></td><td></td><td></td>";
      }
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
  // The cards follow in the table's ranked order.
  for (std::size_t i : order) out += files[i].Card;
  out += "</body></html>\n";
  return out;
}

}  // namespace sa::steps

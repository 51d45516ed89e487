// The batch's report page and the table of the diagnostics: the order of the files in the
// report, what is escaped, the size of a card, and the table both programs show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/databox.h"
#include "steps/diagnostics.h"
#include "steps/menus.h"
#include "steps/recipesteps.h"
#include "steps/report.h"
#include "steps/save.h"
#include "support/scripted_host.h"

using namespace sa::steps;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

FileSummary Diagnosed(const std::string& name, SeasonalityVerdict after) {
  FileSummary f;
  f.File = name;
  f.What = FileSummary::State::Ok;
  AdjustmentDiagnostics d;
  d.Before.Seasonality = d.After.Seasonality = 12;
  d.After.Verdict = after;
  f.Diagnostics = d;
  f.Card = "<section id=\"" + name + "\"></section>\n";
  return f;
}

// Residual seasonality first, then doubtful, then the rest, then the files refused, each group
// in the order given; names and sentences escaped.
TEST(BatchReport, FilesAreOrderedByTheirVerdictAndTheRefusedComeLast) {
  FileSummary refused;
  refused.File = "r<1>.txt";
  refused.What = FileSummary::State::Refused;
  refused.Sentence = "line 2: the file holds no data & so on";
  const std::vector<FileSummary> files = {
      Diagnosed("a-none", NoSeasonalityLeft), refused,
      Diagnosed("b-residual", ResidualSeasonality), Diagnosed("c-doubtful", DoubtfulSeasonality),
      Diagnosed("d-residual", ResidualSeasonality), Diagnosed("e-none", NoSeasonalityLeft)};
  const std::string html = ReportHtml(files, true, "adjust.recipe");
  std::vector<std::size_t> at;
  for (const char* name : {"b-residual</a>", "d-residual</a>", "c-doubtful</a>", "a-none</a>",
                           "e-none</a>", "r&lt;1&gt;.txt"}) {
    at.push_back(html.find(name));
    ASSERT_NE(at.back(), std::string::npos) << name;
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
  EXPECT_THAT(html, HasSubstr("refused: line 2: the file holds no data &amp; so on"));
  EXPECT_THAT(html, Not(HasSubstr("r<1>")));
  // Self-contained: nothing fetched, no script.
  EXPECT_THAT(html, Not(HasSubstr("<script")));
  EXPECT_THAT(html, Not(HasSubstr("src=")));
  EXPECT_THAT(html, Not(HasSubstr("href=\"http")));
  // The cards follow the table in the same order.
  EXPECT_LT(html.find("id=\"b-residual\""), html.find("id=\"c-doubtful\""));
  EXPECT_LT(html.find("id=\"c-doubtful\""), html.find("id=\"a-none\""));
}

// A card stays small whatever the length of the series: long series are drawn by the least and
// greatest value of each column of the figure.
TEST(BatchReport, ACardStaysSmallForALongSeries) {
  for (LongInt n : {48, 480, 20000}) {
    Bench b;
    Workbench& wb = b.wb;
    SizeTheSeries(wb, n);
    for (LongInt t = 0; t < n; ++t) {
      wb.DataVector[t] = 100 + 10 * std::sin(t * 3.14159265 / 6) + std::fmod(t * 7.31, 3.0);
      wb.AdjustedVec[t] = 100 + std::fmod(t * 7.31, 3.0);
    }
    wb.DataBox.NoPunct = wb.AdjustedBox.NoPunct = n;
    wb.DataBox.DataFrequency = Monthly;
    wb.WeHaveSeasonallyAdjustedData = true;
    FileSummary f;
    f.File = "x.csv";
    f.Points = n;
    f.Frequency = "monthly";
    AdjustmentDiagnostics d;
    ASSERT_TRUE(DiagnoseAdjustment(wb, d));
    f.Diagnostics = d;
    const std::string card = FileCard(wb, f, 3);
    EXPECT_LT(card.size(), 50000u) << n << " points";
    EXPECT_EQ(std::count(card.begin(), card.end(), '\n'), 1);
    EXPECT_THAT(card, HasSubstr("<section class=\"card\" id=\"f3\"><h2>x.csv</h2>"));
    // Six seasonal frequencies marked on the periodogram.
    std::size_t marks = 0;
    for (std::size_t at = card.find("stroke-dasharray"); at != std::string::npos;
         at = card.find("stroke-dasharray", at + 1))
      ++marks;
    EXPECT_EQ(marks, 6u);
  }
}

// The table the programs show: the statistics before and after with their p-values, one line
// a seasonal frequency, and the verdicts.
TEST(DiagnosticsTable, ShowsEachTestBeforeAndAfterAndTheVerdicts) {
  Bench b;
  Workbench& wb = b.wb;
  const LongInt n = 120;
  for (LongInt t = 0; t < n; ++t) {
    const double noise = std::fmod(t * 7.31, 3.0);
    wb.DataVector[t] = 50 + 8 * std::cos(t * 3.14159265 / 2) + noise;
    wb.AdjustedVec[t] = 50 + noise;
  }
  wb.DataBox.NoPunct = wb.AdjustedBox.NoPunct = n;
  wb.DataBox.DataFrequency = Quarterly;
  EXPECT_EQ(CheckDiagnostics(wb).Refusal(),
            "There are no seasonally adjusted data to diagnose: apply a seasonal adjustment "
            "filter first.");
  wb.WeHaveSeasonallyAdjustedData = true;
  AdjustmentDiagnostics d;
  ASSERT_TRUE(DiagnoseAdjustment(wb, d));
  const std::vector<std::string> lines = DiagnosticsTable(d);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "Residual seasonality of the first differences (quarterly, 119 differences)");
  EXPECT_EQ(lines[2], "test                   statistic     p-value   statistic     p-value");
  EXPECT_THAT(lines[4], ::testing::StartsWith("F (3, 115)"));
  EXPECT_THAT(lines[7], ::testing::StartsWith("peak at 2pi*1/4"));
  EXPECT_THAT(lines[8], ::testing::StartsWith("peak at 2pi*2/4"));
  EXPECT_EQ(lines[9], "verdict before: residual seasonality");
  EXPECT_EQ(lines[10], "verdict after:  " + std::string(VerdictText(d.After.Verdict)));
  EXPECT_EQ(PValueText(0.5), "0.5000");
  EXPECT_EQ(PValueText(3.2e-9), "3.2e-09");
  EXPECT_EQ(PValueText(NAN), "n/a");
  // Annual data have no seasonality to diagnose.
  wb.DataBox.DataFrequency = Annual;
  wb.FilterSpec.Seasonality = Annual;
  EXPECT_EQ(CheckDiagnostics(wb).Refusal(),
            "The diagnostics of residual seasonality need monthly or quarterly data.");
}

// Item 9 of the main directory refuses until there are seasonally adjusted data; the save page
// then offers the table as CSV, and a walk's recipe diagnoses as well.
TEST(DiagnosticsSteps, TheMainDirectoryItemAndTheSavePage) {
  Bench b;
  Workbench& wb = b.wb;
  int opened = 0;
  MainMenuSteps steps{};
  steps.diagnostics = [&] { return ++opened, Status::Ok(); };
  wb.ThereIsData = wb.EnoughData = true;
  wb.NoPageParameters = false;
  const LongInt n = 96;
  for (LongInt t = 0; t < n; ++t) {
    wb.DataVector[t] = 10 + (t % 12 == 3 ? 5 : 0) + std::fmod(t * 3.7, 1.0);
    wb.AdjustedVec[t] = 10 + std::fmod(t * 3.7, 1.0);
  }
  wb.DataBox.NoPunct = wb.AdjustedBox.NoPunct = n;
  wb.DataBox.DataFrequency = Monthly;
  PerformEntry(wb, *EntryForKey(MainMenu(wb, steps), '9'));
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(b.host.Texts(HostCall::Message),
            std::vector<std::string>{"There are no seasonally adjusted data to diagnose: apply a "
                                     "seasonal adjustment filter first."});
  for (const MenuEntry& e : SaveMenu(wb).entries) EXPECT_NE(e.label, "g. Save the Diagnostics");

  wb.WeHaveSeasonallyAdjustedData = true;
  PerformEntry(wb, *EntryForKey(MainMenu(wb, steps), '9'));
  EXPECT_EQ(opened, 1);

  const std::string file =
      (std::filesystem::path(WB_TEST_OUTPUT) / "diagnostics_saved.csv").string();
  b.host.fileNames.push_back(file);
  PerformEntry(wb, *EntryForKey(SaveMenu(wb), 'g'));
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  AdjustmentDiagnostics d;
  ASSERT_TRUE(DiagnoseAdjustment(wb, d));
  EXPECT_EQ(text.str(), DiagnosticsCsv(d));
  EXPECT_THAT(text.str(), HasSubstr("\nverdict,residual seasonality,,none,\n"));
  EXPECT_THAT(RecordedRecipe(wb), HasSubstr("\ndiagnose\n"));
}

}  // namespace

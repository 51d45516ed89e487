// The figure step: a figure file is written here alone, and only a file written uses up a
// figure number.
#include "steps/figure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "core/databox.h"
#include "core/datafile.h"
#include "graphs/framing.h"
#include "graphs/postscript.h"
#include "support/scripted_host.h"
#include "support/small_disk.h"

using namespace sa::steps;
using namespace sa::core;
using namespace sa::graphs;

namespace {

const std::string Out = WB_TEST_OUTPUT;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Written(const FigurePlan& plan, bool tex, LongInt number) {
  std::ostringstream out(std::ios::out | std::ios::binary);
  WritePostScriptFigure(plan, tex, number, out);
  return out.str();
}

class FigureStepTest : public ::testing::Test {
 protected:
  Bench bench;
  Workbench& wb = bench.wb;
  ScriptedHost& host = bench.host;

  void SetUp() override {
    wb.BoxWidth = 12;
    wb.BoxHeight = 8;
    PageParameters(wb);
    wb.PlotBox.NoPunct = 48;
    for (int t = 0; t < 48; ++t) wb.PlotVector[t] = 10 + std::sin(2 * M_PI * t / 12.0);
    MakeDataBox(wb.PlotBox, wb.PlotVector);
    wb.PSPict = true;
  }
  static FigureFileRequest To(const std::string& name, FigureLook look = FigureLook::Pages,
                              bool again = false) {
    return {name, look, again};
  }
};

// Each figure is written in the look it was shown in, with the next number; a look without a
// file changes nothing.
TEST_F(FigureStepTest, AFileAskedForIsWrittenWithTheNextNumberInTheLookShown) {
  const std::string pages = Out + "/step_figure_pages.eps", console = Out + "/step_figure_console.eps";
  host.plotFiles = {std::nullopt, To(pages), To(console, FigureLook::Console)};
  const WorkbenchState start = wb;
  ShowFigure(wb, "A caption", DataGraph, wb.PlotBox, wb.PlotVector);
  WorkbenchState shown = wb;
  EXPECT_EQ(wb.Legend, "A caption");
  shown.Legend = start.Legend;
  shown.GraphType = start.GraphType;
  EXPECT_TRUE(shown == start);

  ShowFigure(wb, "A caption", DataGraph);
  EXPECT_EQ(Slurp(pages), Written(PlanFigure(wb), false, 0));
  EXPECT_EQ(wb.FigNumber, 1);
  ShowFigure(wb, "A caption", DataGraph);
  EXPECT_EQ(Slurp(console), Written(PlanFigure(wb, ConsoleFigureStyle()), false, 1));
  EXPECT_NE(Slurp(console).find("showqhatch"), std::string::npos);
  EXPECT_EQ(Slurp(pages).find("showqhatch"), std::string::npos);
  EXPECT_EQ(wb.FigNumber, 2);
  EXPECT_EQ(host.Plots().size(), 3u);
  EXPECT_TRUE(host.Texts(HostCall::ReportError).empty());
}

// A file that cannot be written is reported and leaves the number free. A host that keeps
// the figure on show shows it again until the user leaves it without a file; another goes on.
TEST_F(FigureStepTest, AnUnwritableFileIsReportedAndTheFigureShownAgainWhereTheHostKeepsIt) {
  const std::string nowhere = Out + "/no such folder/figure.eps", good = Out + "/step_again.eps";
  std::filesystem::remove(good);
  host.plotFiles = {To(nowhere, FigureLook::Pages, true), To(good, FigureLook::Pages, true)};
  ShowFigure(wb, "A caption", DataGraph);
  EXPECT_EQ(host.Plots().size(), 2u);
  ASSERT_EQ(host.Texts(HostCall::ReportError).size(), 1u);
  EXPECT_NE(host.Texts(HostCall::ReportError)[0].find("Cannot write the file " + nowhere),
            std::string::npos);
  EXPECT_EQ(wb.FigNumber, 1);
  EXPECT_TRUE(std::filesystem::exists(good));

  host.calls.clear();
  host.plotFiles = {To(nowhere, FigureLook::Console, false)};
  ShowFigure(wb, "A caption", DataGraph);
  EXPECT_EQ(host.Plots().size(), 1u);
  EXPECT_EQ(host.Texts(HostCall::ReportError).size(), 1u);
  EXPECT_EQ(wb.FigNumber, 1);
}

// A save that fails on a full disk or a write-protected file keeps the earlier figure byte
// for byte, leaves the figure number free, says why and leaves no stray file.
TEST_F(FigureStepTest, AFailedSaveKeepsTheEarlierFigureAndItsNumber) {
  wb.FigNumber = 3;
  wb.GraphType = DataGraph;
  const std::filesystem::path folder = Out + "/figure_failed_save";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string earlier = "%!PS-Adobe-2.0 EPSF\r\n";
  const struct {
    const char* name;
    mode_t mode;
    bool fullDisk;
    const char* reason;
  } cases[] = {
      {"full.eps", 0644, true, "File too large"},
      {"protected.eps", 0444, false, "Permission denied"},
  };
  for (const auto& c : cases) {
    const std::string path = (folder / c.name).string();
    std::ofstream(path, std::ios::binary) << earlier;
    ::chmod(path.c_str(), c.mode);
    host.calls.clear();
    {
      std::optional<SmallDisk> disk;
      if (c.fullDisk) disk.emplace(1000);
      EXPECT_FALSE(WriteFigureFile(wb, PlanFigure(wb), path)) << c.name;
    }
    const auto errors = host.Texts(HostCall::ReportError);
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_EQ(Slurp(path), earlier) << c.name;
    EXPECT_EQ(wb.FigNumber, 3) << c.name;
  }
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"full.eps", "protected.eps"}));
}

// A plan of nothing leaves an empty file and the number as it was; Textures when asked.
TEST_F(FigureStepTest, NothingPlannedWritesAnEmptyFileAndTexturesWhenAsked) {
  const std::string empty = Out + "/step_nothing.eps", tex = Out + "/step_textures.txt";
  wb.GraphType = {};
  EXPECT_TRUE(WriteFigureFile(wb, PlanFigure(wb), empty));
  EXPECT_EQ(Slurp(empty), "");
  EXPECT_EQ(wb.FigNumber, 0);
  wb.GraphType = DataGraph;
  wb.TexFormat = true;
  EXPECT_TRUE(WriteFigureFile(wb, PlanFigure(wb), tex));
  EXPECT_NE(Slurp(tex).find("{\\par\\noindent{\\bf Figure 0.} "), std::string::npos);
  EXPECT_EQ(wb.FigNumber, 1);
}

}  // namespace

// A box of the frame size: sizes move to the nearest limit, digits too many to hold count as
// beyond the limits, and a lone point keeps an earlier size but refuses when there is none.
TEST(FrameSizeTest, ABoxGivesASizeWithinTheLimitsOrSaysWhyNot) {
  const std::string huge(400, '9');
  struct Case {
    std::string text;
    Real before, after;
    bool valid, marked, message;
  } const cases[] = {
      {"12.5", 9, 12.5, true, false, false}, {"99", 9, 18, true, false, false},
      {"1", 9, 6, true, false, false},       {huge, 9, 18, true, false, false},
      {"-" + huge, 9, 6, true, false, false}, {"-3", 9, 6, true, false, false},
      {"12a", 9, 9, false, true, false},     {"", 9, 9, false, true, false},
      {".", 9, 9, true, false, true},        {"-", 0, 0, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    Real size = c.before;
    const FrameSizeEntry entry = TakeFrameSize(c.text, "width", size, 6, 18);
    EXPECT_EQ(size, c.after);
    EXPECT_EQ(entry.valid, c.valid);
    EXPECT_EQ(entry.marked, c.marked);
    EXPECT_EQ(!entry.message.empty(), c.message);
  }
  Real size = 9;
  EXPECT_EQ(TakeFrameSize(".", "height", size, 3.75, 12).message,
            "The height \".\" is not a number. The previous height of 9 cm is kept.");
}

// The time axis of a dated series: marks at the starts of years (or of quarters and months
// over a short span), labelled with their dates, at the points of those dates, on the screen
// and in PostScript alike; undated series, and series the dates do not cover, keep their
// point numbers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/databox.h"
#include "core/datafile.h"
#include "figure_fixture.h"
#include "graphs/plan.h"
#include "graphs/postscript.h"
#include "support/scripted_host.h"

using namespace sa::core;
using namespace sa::graphs;

namespace {

RBox SeriesBox(LongInt n) {
  RBox box;
  box.NoPunct = n;
  box.XMin = 0;
  box.XMax = n - 1;
  box.YMin = 1;
  box.YMax = 2;
  return box;
}

// An 18 by 12 cm frame on each surface, with its scales switched on.
void Frames(IBox& screen, IBox& post) {
  screen.XC = 512;
  screen.YC = 384;
  InitialiseIBox(screen, post, 18, 12);
  SizePostFrame(post, 18, 12);
  screen.XScale = post.XScale = true;
}

std::vector<std::string> Labels(const FramePlan& f) {
  std::vector<std::string> labels;
  for (const TickRun& run : f.XScale->Runs)
    for (const Tick& t : run.Ticks) labels.push_back(t.Label);
  return labels;
}

TEST(DatedAxis, MarksTheDatesAtTheirPoints) {
  const struct {
    const char* name;
    SeriesDates dates;
    std::vector<std::string> first;  // the first labels
    LongInt firstPoint;              // the point of the first mark
    LongInt pointsApart;             // from one mark to the next
  } cases[] = {
      {"12 years of months from January", {Monthly, 1990, 1, 144}, {"1990", "1991", "1992"}, 0, 12},
      {"12 years of months from March", {Monthly, 1990, 3, 144}, {"1991", "1992"}, 10, 12},
      {"416 years of months", {Monthly, 1700, 3, 5000}, {"1750", "1800", "1850"}, 598, 600},
      {"40 years", {Annual, 1981, 1, 40}, {"1985", "1990", "1995"}, 4, 5},
      {"2 years of quarters", {Quarterly, 2019, 3, 8}, {"2019 Q3", "2019 Q4", "2020 Q1"}, 0, 1},
      {"18 months", {Monthly, 2020, 11, 18}, {"2021-01", "2021-04", "2021-07"}, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IBox screen, post;
    Frames(screen, post);
    const RBox box = SeriesBox(c.dates.Points);
    for (const Surface on : {Surface::Screen, Surface::Post}) {
      const IBox& frame = on == Surface::Screen ? screen : post;
      const FramePlan f = PlanSeriesFrame(box, frame, on, c.dates);
      ASSERT_TRUE(f.XScale);
      ASSERT_EQ(f.XScale->Runs.size(), 1u);
      const std::vector<Tick>& ticks = f.XScale->Runs[0].Ticks;
      const std::vector<std::string> labels = Labels(f);
      ASSERT_GE(labels.size(), c.first.size());
      EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + c.first.size()), c.first);
      // Each mark stands at its point, under the frame.
      const Real across = Real(frame.BoxWdt) / (c.dates.Points - 1);
      for (std::size_t i = 0; i < ticks.size(); ++i) {
        const Real at = frame.X1 + (c.firstPoint + Real(i) * c.pointsApart) * across;
        EXPECT_NEAR(ticks[i].X, at, on == Surface::Screen ? 0.5 : 1e-9) << ticks[i].Label;
        EXPECT_EQ(ticks[i].Y, on == Surface::Screen ? frame.Y2 : frame.Y1);
        EXPECT_LE(ticks[i].X, frame.X2 + 0.5);
      }
      // The last point's date is past the last mark by less than one step.
      EXPECT_GT(c.firstPoint + LongInt(ticks.size()) * c.pointsApart, c.dates.Points - 1);
    }
  }
}

// Without dates, or with the dates of a series of another length (a segment, an extended
// series), the axis is numbered as ever.
TEST(DatedAxis, OtherSeriesKeepTheirPointNumbers) {
  IBox screen, post;
  Frames(screen, post);
  const RBox box = SeriesBox(120);
  for (const Surface on : {Surface::Screen, Surface::Post}) {
    const IBox& frame = on == Surface::Screen ? screen : post;
    const FramePlan plain = PlanSeriesFrame(box, frame, on);
    // (PostScript writes the run below 0 too, so a range from 0 has its 0 twice.)
    const std::vector<std::string> labels = Labels(plain);
    ASSERT_GE(labels.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 5),
              (std::vector<std::string>{"0", "25", "50", "75", "100"}));
    EXPECT_EQ(Labels(PlanSeriesFrame(box, frame, on, SeriesDates{Monthly, 1990, 1, 144})),
              Labels(plain));
    EXPECT_EQ(Labels(PlanSeriesFrame(box, frame, on, SeriesDates{Other, 1990, 1, 120})),
              Labels(plain));
  }
}

// The figures of a Workbench whose data have a start are dated on both surfaces; the same
// figures without a start are written exactly as before.
TEST(DatedAxis, FiguresOfDatedDataAreDatedOnTheScreenAndInPostScript) {
  ScriptedHost host;
  for (const Graph type : {DataGraph, DataOverplotGraph, CycleGraph, SeasonsGraph}) {
    SCOPED_TRACE(type);
    Workbench wb(host);
    MakeFigure(wb, type);
    std::ostringstream undated;
    WritePostScriptFigure(PlanFigure(wb), false, 0, undated);
    EXPECT_EQ(undated.str().find("(1990) showxhatch"), std::string::npos);
    EXPECT_NE(undated.str().find("(25) showxhatch"), std::string::npos);

    wb.StartDate.YearInt = 1990;
    wb.StartDate.MonthInt = 1;
    wb.StartDate.DataFrequency = Monthly;
    ASSERT_TRUE(HasStartDate(wb));
    const FigurePlan plan = PlanFigure(wb);
    std::ostringstream dated;
    WritePostScriptFigure(plan, false, 0, dated);
    EXPECT_NE(dated.str().find("(1990) showxhatch"), std::string::npos);
    EXPECT_EQ(dated.str().find("(25) showxhatch"), std::string::npos);
    int frames = 0;
    for (const FigureItem& item : plan.Items)
      if (const auto* f = std::get_if<FramePlan>(&item.Part); f && f->XScale) {
        ++frames;
        EXPECT_EQ(Labels(*f).front(), "1990");
      }
    EXPECT_EQ(frames, 2);
  }
}

}  // namespace

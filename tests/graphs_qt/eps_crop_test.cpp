// EPS figures rendered by Ghostscript cropped to their bounding box: every label lies whole
// inside the box, whatever the frame size and the size of the numbers.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/databox.h"
#include "graphs/figure_fixture.h"
#include "graphs/postscript.h"
#include "graphs/qt/figure_export.h"
#include "support/scripted_host.h"

using namespace sa::core;
using namespace sa::graphs;
using namespace sa::graphs_qt;

namespace {

// Every series of the figure mapped onto Low .. High (a spectrum onto 0 .. High).
void Rescale(Workbench& wb, Real Low, Real High) {
  const struct {
    LongVector* v;
    RBox* box;
    bool spectrum;
  } series[] = {{&wb.DataVector, &wb.DataBox, false},
                {&wb.TrendVector, &wb.TrendBox, false},
                {&wb.AdjustedVec, &wb.AdjustedBox, false},
                {&wb.ResidueVec, &wb.ResidueBox, false},
                {&wb.CycleVec, &wb.CycleBox, false},
                {&wb.SpectraVec, &wb.SpectraBox, true},
                {&wb.PlotVector, &wb.PlotBox, wb.GraphType != DataGraph}};
  // The overlays share the first series' box, so all map by the data's own range.
  const RBox reference = wb.DataBox;
  for (const auto& s : series) {
    const RBox own = *s.box;
    const Real from = s.spectrum ? 0
                      : (s.box == &wb.DataBox || s.box == &wb.TrendBox ||
                         s.box == &wb.AdjustedBox || s.box == &wb.PlotBox)
                          ? reference.YMin
                          : own.YMin;
    const Real to = s.spectrum ? own.YMax
                    : (s.box == &wb.DataBox || s.box == &wb.TrendBox || s.box == &wb.AdjustedBox ||
                       s.box == &wb.PlotBox)
                        ? reference.YMax
                        : own.YMax;
    const Real low = s.spectrum ? 0 : Low, high = s.spectrum ? std::fabs(High) : High;
    if (!(to > from)) continue;
    const long n = std::min<long>(MaxArray, wb.ScreenBox.BoxWdt + 1);
    for (long i = 0; i <= n; ++i) (*s.v)[i] = low + ((*s.v)[i] - from) / (to - from) * (high - low);
    MakeDataBox(*s.box, *s.v);
  }
}

std::string WriteEps(const Workbench& wb, const std::string& name) {
  std::ostringstream out;
  WritePostScriptFigure(PlanFigure(wb), false, 0, out);
  const std::string eps = std::string(WB_TEST_OUTPUT) + "/" + name + ".eps";
  std::ofstream(eps, std::ios::binary) << out.str();
  return eps;
}

// Renders the files in one run of Ghostscript, one PNG apiece at 72 pixels per inch: cropped
// to their boxes, or on a whole A4 page.
std::vector<QImage> Render(const std::vector<std::string>& eps, bool cropped,
                           const std::string& prefix = "") {
  const std::string stem =
      std::string(WB_TEST_OUTPUT) + "/" + prefix + (cropped ? "crop_" : "page_");
  std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -r72 -sDEVICE=pnggray ";
  command += cropped ? "-dEPSCrop" : "-sPAPERSIZE=a4 -dFIXEDMEDIA";
  command += " -sOutputFile='" + stem + "%03d.png'";
  for (const auto& path : eps) command += " '" + path + "'";
  EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << "Ghostscript failed";
  std::vector<QImage> images;
  for (std::size_t i = 1; i <= eps.size(); ++i)
    images.emplace_back(QString::asprintf((stem + "%03zu.png").c_str(), i));
  return images;
}

// The number of inked pixels of a whole page that lie outside the box.
int InkOutside(const QImage& page, const BoundingBox& box) {
  int outside = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const int px = x, py = page.height() - 1 - y;  // the page's points, y upwards
      const bool inside = px >= box.LLX && px < box.URX && py >= box.LLY && py < box.URY;
      outside += !inside && qGray(page.pixel(x, y)) < 255;
    }
  return outside;
}

// The darkest pixel on the outermost rows and columns of the image.
int DarkestEdge(const QImage& image) {
  int darkest = 255;
  const int w = image.width(), h = image.height();
  for (int x = 0; x < w; ++x)
    darkest = std::min({darkest, qGray(image.pixel(x, 0)), qGray(image.pixel(x, h - 1))});
  for (int y = 0; y < h; ++y)
    darkest = std::min({darkest, qGray(image.pixel(0, y)), qGray(image.pixel(w - 1, y))});
  return darkest;
}

TEST(EpsCrop, EveryFigureLiesWholeInsideItsBox) {
  const struct { Real w, h; } frames[] = {{6, 4}, {12, 8}, {18, 12}};
  const struct {
    const char* name;
    Real low, high;
  } ranges[] = {
      {"positive", 2.5e5, 1e6}, {"negative", -1e6, -2.5e5}, {"both", -1e6, 1e6}, {"plain", 0, 0}};
  std::vector<std::string> names, files;
  std::vector<BoundingBox> boxes;
  for (Graph type : EveryGraph)
    for (const auto& frame : frames)
      for (const auto& range : ranges) {
        ScriptedHost host;
        Workbench wb(host);
        MakeFigure(wb, type);
        wb.BoxWidth = frame.w;
        wb.BoxHeight = frame.h;
        PageParameters(wb);
        wb.ScreenBox = ScreenFrameOnPage(wb, 1024, 768);
        if (range.high != 0) Rescale(wb, range.low, range.high);
        const std::string name = "figure_" + std::to_string(Code(type)) + "_" +
                                 std::to_string(int(frame.w)) + "_" + range.name;
        names.push_back(name);
        files.push_back(WriteEps(wb, name));
        boxes.push_back(FigureBoundingBox(PlanFigure(wb)));
      }
  const std::vector<QImage> images = Render(files, true), pages = Render(files, false);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const QImage& image = images[i];
    ASSERT_FALSE(image.isNull()) << names[i];
    ASSERT_EQ(pages[i].height(), 842) << names[i];
    EXPECT_EQ(InkOutside(pages[i], boxes[i]), 0) << names[i] << ": a label lies outside the box";
    EXPECT_EQ(image.width(), boxes[i].URX - boxes[i].LLX) << names[i];
    EXPECT_EQ(image.height(), boxes[i].URY - boxes[i].LLY) << names[i];
    EXPECT_EQ(DarkestEdge(image), 255) << names[i] << ": ink touches the edge of the box";
  }
}

// Dated monthly series of 144 and of 5,000 points, from March 1990 and from March 1600, with
// their trends: the years mark the time axis of the EPS file, whose every label lies whole in
// its box, and of the PNG and PDF exports of the plot page. The pictures stay in the build
// tree to be looked at.
TEST(EpsCrop, DatedFiguresAreMarkedInYears) {
  const struct {
    const char* name;
    LongInt points, year;
    const char* firstYear;
  } series[] = {{"dated_144", 144, 1990, "1991"}, {"dated_5000", 5000, 1600, "1650"}};
  std::vector<std::string> files;
  std::vector<BoundingBox> boxes;
  for (const auto& c : series) {
    ScriptedHost host;
    Workbench wb(host);
    MakeFigure(wb, DataOverplotGraph);
    SizeTheSeries(wb, c.points);
    const Real pi = std::acos(-1.0);
    FillSeries(wb.DataVector, wb.DataBox, c.points, [&](LongInt t) {
      return 100 + 0.01 * t + 5 * std::sin(2 * pi * t / 12) + 8 * std::sin(t / 400.0);
    });
    FillSeries(wb.TrendVector, wb.TrendBox, c.points,
               [](LongInt t) { return 100 + 0.01 * t + 8 * std::sin(t / 400.0); });
    wb.StartDate = DateRecord{Monthly, c.year, 0, 3, 0};
    wb.Legend = "A dated series of " + std::to_string(c.points) + " months and its trend";
    const FigurePlan plan = PlanFigure(wb);
    std::ostringstream eps;
    WritePostScriptFigure(plan, false, 0, eps);
    EXPECT_NE(eps.str().find(std::string("(") + c.firstYear + ") showxhatch"), std::string::npos)
        << c.name;
    files.push_back(WriteEps(wb, c.name));
    boxes.push_back(FigureBoundingBox(plan));
    for (const char* format : {".png", ".pdf"})
      SaveFigure(plan, 1024, 768, 1, std::string(WB_TEST_OUTPUT) + "/" + c.name + format);
  }
  const std::vector<QImage> images = Render(files, true, "dated_"),
                            pages = Render(files, false, "dated_");
  for (std::size_t i = 0; i < files.size(); ++i) {
    ASSERT_FALSE(images[i].isNull()) << files[i];
    EXPECT_EQ(InkOutside(pages[i], boxes[i]), 0) << files[i] << ": a label lies outside the box";
    EXPECT_EQ(DarkestEdge(images[i]), 255) << files[i] << ": ink touches the edge of the box";
  }
}

}  // namespace

/*
 * These tests check the PostScript writer. They cover the EPS and Textures headers and footers,
 * the exact tick and curve coordinates of a worked series, the zero line and the numbering of
 * horizontal scales, and the labels and dashed bounds of spectrum frames. Lines splits the output
 * at CRLF so that lines can be compared one by one, and PostFrameOf gives the frame that page
 * parameters produce for a figure size. Finally, every figure type and a set of degenerate series
 * are written to files and run through Ghostscript. One combined run covers all the files, and a
 * file is only tried alone when that run fails.
 */
#include "graphs/postscript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/databox.h"
#include "core/datafile.h"
#include "core/fileerror.h"
#include "core/text.h"
#include "figure_fixture.h"
#include "recording_canvas.h"
#include "support/scripted_host.h"

using namespace sa::graphs;
using namespace sa::core;

namespace {

// Every line must end with CRLF. Lines returns them without their endings.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    out.push_back(text.substr(start, end - start));
  // start only reaches the end of the text when the text ends with a CRLF. Any unterminated tail
  // fails here and is left out of the result.
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// PageParameters may adjust W and H (the screen tests show sizes being clamped), so the adjusted
// copies are what InitialiseIBox receives. An 18 by 12 figure gives a post frame 510 by 340
// points.
IBox PostFrameOf(Real w, Real h) {
  IBox screen, post;
  Real W = w, H = h;
  PageParameters(screen, post, W, H);
  InitialiseIBox(screen, post, W, H);
  return post;
}

// Ghostscript reads the files through to the end; true when it finds no error.
bool GhostscriptAccepts(const std::vector<std::string>& paths) {
  // The nullpage device interprets the files without producing output. -dBATCH and -dNOPAUSE make
  // Ghostscript exit after the last file without waiting, so the exit status alone reports whether
  // an error occurred.
  std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage";
  // Each path is wrapped in single quotes so the shell keeps it as one argument.
  for (const auto& path : paths) command += " '" + path + "'";
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}
bool GhostscriptAccepts(const std::string& path) {
  return GhostscriptAccepts(std::vector<std::string>{path});
}
// One run for many files; only when it fails is each file tried alone to name it.
void ExpectGhostscriptAcceptsAll(const std::vector<std::string>& paths) {
  // One Ghostscript process for all files keeps the test quick when everything passes.
  if (GhostscriptAccepts(paths)) return;
  for (const auto& path : paths) EXPECT_TRUE(GhostscriptAccepts(path)) << path;
  // This is recorded even when each file passes alone, so a failure that only shows when the files
  // run together still fails the test.
  ADD_FAILURE() << "Ghostscript refused a figure";
}

std::string WriteFile(const std::string& name, const std::string& text) {
  // Binary mode writes the CRLF line ends unchanged.
  const std::string path = std::string(WB_TEST_OUTPUT) + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The bounding box and the translation both follow from the frame size. The 18 by 12 frame gives a
// lower-left corner at (2, 360) and an origin moved to (42, 390); the 9 by 6 frame gives (129,
// 530) and (169, 560). In both, the origin sits 40 points right of and 30 points above the box
// corner.
TEST(PostHeader, EpsBoundingBoxAndTranslate) {
  const struct {
    Real w, h;
    std::string box, translate;
  } cases[] = {
      {18, 12, "%%BoundingBox:  2  360  592  740", " 42  390 translate "},
      {9, 6, "%%BoundingBox:129  530  465  740", "169  560 translate "},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    PostHeader(out, PostFrameOf(c.w, c.h), false);
    const auto lines = Lines(out.str());
    // ASSERT_EQ stops the test before lines at fixed positions are read from a header of the wrong
    // length.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "%!PS-Adobe-2.0 EPSF-2.0");
    EXPECT_EQ(lines[1], "%%Creator: Veltrik");
    EXPECT_EQ(lines[2], c.box);
    EXPECT_EQ(lines[3], "/showxhatch");
    EXPECT_EQ(lines[18], " 5 0 rlineto");
    EXPECT_EQ(lines[23], c.translate);
    EXPECT_EQ(lines[24], "newpath");
    EXPECT_EQ(lines[25], "0.5 setlinewidth");
  }
}

// In Textures form the PostScript is wrapped in a \special, and a TeX footer follows it. The
// footer carries the caption exactly as given, including $, &, % and braces.
TEST(PostHeader, TexturesTranslateAndFooter) {
  const struct {
    Real w, h;
    std::string translate, vbox;
  } cases[] = {
      {12, 8, " 0  -241  translate", "\\vbox to 261 pt"},
      {18, 12, "-85  -355  translate", "\\vbox to 375 pt"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    const IBox box = PostFrameOf(c.w, c.h);
    LongInt fig = 0;
    PostHeader(out, box, true);
    PostFooter(out, box, "A caption with $\\alpha$ & 50% {braces}_x", true, fig);
    const auto lines = Lines(out.str());
    EXPECT_EQ(lines[0], "\\special{postscript");
    EXPECT_EQ(lines[21], c.translate);
    // The footer is the last seven lines.
    const std::vector<std::string> footer(lines.end() - 7, lines.end());
    EXPECT_EQ(footer, (std::vector<std::string>{
                          "showpage}", c.vbox, " {\\hrule width 12cm height 0cm depth 0cm \\vfill}",
                          "\\medskip", "{\\par\\noindent{\\bf Figure 0.} ",
                          "A caption with $\\alpha$ & 50% {braces}_x\\par}", "\\medskip"}));
    // PostFooter prints the figure number it was given (0) and then raises the counter it receives
    // by reference to 1.
    EXPECT_EQ(fig, 1);
  }
}

// The worked series: a 510 by 340 frame and values from 100 to 110. The expected labels show these
// values framed from 98 to 112 with ticks every 2.5.
TEST(PostFigure, TicksAndCurveOfTheWorkedSeries) {
  ScriptedHost host;
  Workbench wb(host);
  wb.BoxWidth = 18;
  wb.BoxHeight = 12;
  PageParameters(wb);
  // These are the same two steps as PostFrameOf, applied to the Workbench's own fields, which is
  // what PostScriptOf reads.
  InitialiseIBox(wb.ScreenBox, wb.PostBox, wb.BoxWidth, wb.BoxHeight);
  // 120 points between 100 and 110.
  wb.PlotBox.NoPunct = 120;
  for (LongInt t = 0; t < 120; ++t) wb.PlotVector[t] = 105 + 5 * std::sin(t * 0.3);
  // Points 7 and 8 fix the exact minimum and maximum, whatever the sine gives.
  wb.PlotVector[7] = 100;
  wb.PlotVector[8] = 110;
  wb.PlotVector[9] = 100.6845;  // scaled by 340 / 14 first, then multiplied: 65.19, not 65.20
  MakeDataBox(wb.PlotBox, wb.PlotVector);
  wb.GraphType = DataGraph;
  wb.Legend = "The plot of 120 points of x";
  std::ostringstream out;
  out << PostScriptOf(wb);
  const auto lines = Lines(out.str());
  // Vertical ticks sit at (v - 98) * 340 / 14. For example, 100 gives 48.57 and 102.5 gives
  // 109.29. Horizontal ticks sit at t * 510 / 119, so 25 gives 107.14. The origin's horizontal
  // label appears both first and last in the written order.
  const std::vector<std::string> ticks = {
      " 0.00  48.57  (100) showyhatch",  " 0.00  109.29  (102.5) showyhatch",
      " 0.00  170.00  (105) showyhatch", " 0.00  230.71  (107.5) showyhatch",
      " 0.00  291.43  (110) showyhatch", " 0.00   0.00  (0) showxhatch",
      "107.14   0.00  (25) showxhatch",  "214.29   0.00  (50) showxhatch",
      "321.43   0.00  (75) showxhatch",  "428.57   0.00  (100) showxhatch",
      " 0.00   0.00  (0) showxhatch"};
  std::vector<std::string> written;
  // This keeps the lines that call a hatch procedure, and leaves out the header lines that begin
  // with '/' or 'l' even though they also contain "hatch".
  for (const auto& l : lines)
    if (l.find("hatch") != std::string::npos && l[0] != '/' && l[0] != 'l') written.push_back(l);
  EXPECT_EQ(written, ticks);
  // The frame's outline runs from corner (0, 0) to corner (510, 340).
  EXPECT_TRUE(Has(lines, "  0    0  moveto"));
  EXPECT_TRUE(Has(lines, "510  340  lineto"));
  // The curve: 510 / 119 across, 340 / 14 up from the level 98.
  const auto level = [](Real v) { return FormatFixed((v - 98) * (340.0 / 14), 3, 2); };
  EXPECT_TRUE(Has(lines, "0.00  " + level(wb.PlotVector[0]) + "   moveto"));
  // Point 7, whose value is 100, lies at x = 7 * 510 / 119 = 30.00 and at the same height as the
  // tick for 100.
  EXPECT_TRUE(Has(lines, FormatFixed(7 * 510.0 / 119, 3, 2) + "  48.57   lineto"));
  EXPECT_TRUE(Has(lines, FormatFixed(9 * (510.0 / 119), 3, 2) + "  65.19   lineto"));
  EXPECT_TRUE(Has(lines, "510.00  " + level(wb.PlotVector[119]) + "   lineto"));
  // The file ends with a comment line holding the figure number and the legend. Changing FigNumber
  // changes only that number.
  EXPECT_EQ(lines.back(), "%% Figure 0. The plot of 120 points of x");
  wb.FigNumber = 1;
  EXPECT_EQ(Lines(PostScriptOf(wb)).back(), "%% Figure 1. The plot of 120 points of x");
  // The worked file must also run in Ghostscript.
  EXPECT_TRUE(GhostscriptAccepts(WriteFile("worked_series.eps", out.str())));
}

// The zero line of a series of both signs, at Y1 - round(BoxHgt RYNeg / (RYPos - RYNeg)).
TEST(PostFigure, ZeroLineOfSeriesOfBothSigns) {
  const struct {
    Real ymin, ymax;
    std::string moveto, lineto;
  } cases[] = {
      {-7, 31, "  0   77  moveto", "510   77  lineto"},
      {-41, 1, "  0  308  moveto", "510  308  lineto"},
      {-1e-200, 1e-200, "  0  170  moveto", "510  170  lineto"},
  };
  // Each range must give a zero line at one height across the full 510-point width. Values too
  // small to multiply without underflow still put it at mid-height, 170 of 340.
  for (const auto& c : cases) {
    std::ostringstream out;
    IBox box = PostFrameOf(18, 12);
    RBox data;
    data.NoPunct = 120;
    data.XMax = 119;
    data.YMin = c.ymin;
    data.YMax = c.ymax;
    PostFrame(out, data, box);
    const auto lines = Lines(out.str());
    EXPECT_TRUE(Has(lines, c.moveto)) << c.ymin << " .. " << c.ymax;
    EXPECT_TRUE(Has(lines, c.lineto)) << c.ymin << " .. " << c.ymax;
    // A negative lower bound shows that the range was framed as straddling zero.
    EXPECT_LT(data.YLB, 0);
  }
}

// A horizontal range of one sign is numbered from the first multiple of the tick interval
// beyond its near end; the file counts an end within 0.001 of a multiple as one.
TEST(PostFigure, HorizontalScaleOfOneSign) {
  // 50.025 gives a first label of 50 just left of the frame, at -0.11. 50.3 starts at 75, at
  // 104.98. The negative range is numbered from -25, close to the right end, at 428.40.
  const struct {
    Real xmin, xmax;
    std::string first;
  } cases[] = {
      {50.025, 170.025, "-0.11   0.00  (50) showxhatch"},
      {50.3, 170.3, "104.98   0.00  (75) showxhatch"},
      {-130, -5, "428.40   0.00  (-25) showxhatch"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    IBox box = PostFrameOf(18, 12);
    // With the vertical scale turned off, the only labels written are the horizontal ones.
    box.YScale = false;
    RBox data;
    data.XMin = c.xmin;
    data.XMax = c.xmax;
    PostFrame(out, data, box);
    std::string first;
    for (const auto& l : Lines(out.str()))
      if (first.empty() && l.find(") showxhatch") != std::string::npos) first = l;
    EXPECT_EQ(first, c.first) << c.xmin;
  }
}

TEST(PostFigure, SpectrumFrameLabelsAndDashedBounds) {
  std::ostringstream out;
  IBox box = PostFrameOf(18, 12);
  RBox gain;
  gain.YMax = 1;
  PostFrameLite(out, gain, box);
  PostZeroPiAxis(out, box);
  PostDodecAxis(out, box);
  // A dashed line at 30 of 180 degrees is drawn at 30 / 180 * 510 = 85 points.
  PostDashedLine(out, 30, box);
  const auto lines = Lines(out.str());
  for (const char* line :
       {" 0   0 moveto ", " 0  340  lineto", "510  340  lineto", "510    0  lineto",
        "0.00  0.00  (0) showyhatch", "0.00  70.83  (0.25) showyhatch",
        "0.00  283.33  (1) showyhatch", " 0.00   0.00  (0) showxhatch",
        "127.50   0.00  (p/4) showxhatch", "382.50   0.00  (3p/4) showxhatch",
        "510.00   0.00  (p) showxhatch", "85.00   0.00  (p/6) showxhatch",
        "425.00   0.00  (5p/6) showxhatch", "[3 3] 0 setdash", " 85    0   moveto",
        " 85  340   lineto", "[] 0 setdash"})
    EXPECT_TRUE(Has(lines, line)) << line;
  EXPECT_FALSE(Has(lines, "0.00  340.00  (1.25) showyhatch"));
  // The frame's top is 1.2 times YMax, and its bottom stays at zero.
  EXPECT_DOUBLE_EQ(gain.YUB, 1.2);
  EXPECT_EQ(gain.YLB, 0);
}

// Every figure type, and every degenerate series, gives a file that Ghostscript renders
// and that holds no number that is not a number.
TEST(PostFigure, GhostscriptAcceptsEveryFigure) {
  std::vector<std::string> written;
  // Each figure type is written twice: once as EPS and once in Textures form.
  for (Graph type : EveryGraph) {
    for (bool tex : {false, true}) {
      ScriptedHost host;
      Workbench wb(host);
      MakeFigure(wb, type);
      wb.TexFormat = tex;
      wb.FigNumber = 4;
      // The background figure gets a sigmoid filter with a band from 20 to 40, so the file
      // includes the band's bounds.
      if (type == BackgroundPlot) {
        wb.FilterSpec.FilterFamily = LowSigmoid;
        wb.FilterSpec.MB = 20;
        wb.FilterSpec.MC = 40;
      }
      std::ostringstream out;
      out << PostScriptOf(wb);
      const auto lines = Lines(out.str());
      if (tex) {
        EXPECT_TRUE(Has(lines, "{\\par\\noindent{\\bf Figure 4.} ")) << type;
        // The PostScript inside the special, moved up onto the page, must run as well.
        std::string body = "%!PS\r\n0 500 translate\r\n";
        // This copies everything from the line after the \special opening up to the closing
        // "showpage}".
        for (std::size_t i = 1; i < lines.size() && lines[i] != "showpage}"; ++i)
          body += lines[i] + "\r\n";
        written.push_back(
            WriteFile("figure_" + std::to_string(Code(type)) + "_textures.ps", body + "showpage\r\n"));
        continue;
      }
      EXPECT_EQ(lines.back(), "%% Figure 4. " + wb.Legend);
      written.push_back(WriteFile("figure_" + std::to_string(Code(type)) + ".eps", out.str()));
      // The extensions figure must set a dash pattern twice and draw a vertical line at x = 129,
      // starting from either the top or the bottom edge.
      if (type == ExtensionsGraph) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[3 3] 0 setdash"), 2);
        EXPECT_TRUE(Has(lines, "129  340   moveto") || Has(lines, "129    0   moveto"));
      }
      if (type == PeriodoGraph || type == SpectraGraph) {
        EXPECT_TRUE(Has(lines, "127.50   0.00  (p/4) showxhatch")) << type;
      }
    }
  }
  // All the files written in the loop go to Ghostscript together.
  ExpectGhostscriptAcceptsAll(written);
}

// Each degenerate series is fed into three figure types, and every file must be free of
// non-numbers, stay small and run in Ghostscript.
TEST(PostFigure, DegenerateSeriesWriteSoundFiles) {
  std::vector<std::string> written;
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const Real inf = std::numeric_limits<Real>::infinity();
  const struct {
    const char* name;
    LongInt n;
    Real values[4];
  } cases[] = {
      {"constant", 4, {5, 5, 5, 5}},
      {"zeros", 4, {0, 0, 0, 0}},
      {"largest_zero", 4, {-3, 0, -1, -2}},
      {"single", 1, {42}},
      {"nan", 4, {1, nan, 3, 2}},
      {"infinity", 4, {inf, 1, -inf, 2}},
      {"negative", 4, {-110, -100, -104, -101}},
      {"tiny", 4, {1e-310, 2e-310, 0, 1e-310}},
  };
  for (const auto& c : cases) {
    for (Graph type : {DataGraph, PeriodoGraph, SpectraGraph}) {
      ScriptedHost host;
      Workbench wb(host);
      MakeFigure(wb, type);
      // The periodogram figure draws from the spectra vector and box. The other two draw from the
      // plot vector and box.
      LongVector& v = type == PeriodoGraph ? wb.SpectraVec : wb.PlotVector;
      RBox& box = type == PeriodoGraph ? wb.SpectraBox : wb.PlotBox;
      // Resetting the vector drops the fixture's values beyond the case's n points.
      v = LongVector();
      box.NoPunct = c.n;
      for (LongInt t = 0; t < c.n; ++t) v[t] = c.values[t];
      MakeDataBox(box, v);
      const std::string text = PostScriptOf(wb);
      // A non-finite value formatted as text would show up as "nan" or "inf" anywhere in the file.
      EXPECT_EQ(text.find("nan"), std::string::npos) << c.name << type;
      EXPECT_EQ(text.find("inf"), std::string::npos) << c.name << type;
      // The size limit catches runaway tick or label loops caused by extreme ranges.
      EXPECT_LT(text.size(), 40000u) << c.name << type;
      // Every point of a curve framed by its own finite range lies on the frame. (The gain
      // curve's writer reads a full frame width of values whatever the box holds, and a
      // box with infinite bounds is framed without them.)
      const bool ownRange = type != SpectraGraph && std::string(c.name) != "infinity";
      for (const auto& line : Lines(text)) {
        if (!ownRange) break;
        Real x = 0, y = 0;
        char word[8] = {};
        // This picks out path lines, which have the form "x y moveto" or "x y lineto". The frame
        // is 510 by 340, and one point of slack is allowed on each side for rounding.
        if (std::sscanf(line.c_str(), "%lf %lf %7s", &x, &y, word) == 3 &&
            (std::string(word) == "moveto" || std::string(word) == "lineto")) {
          EXPECT_TRUE(x >= -1 && x <= 511 && y >= -1 && y <= 341) << c.name << type << line;
        }
      }
      written.push_back(WriteFile(
          std::string("degenerate_") + c.name + "_" + std::to_string(Code(type)) + ".eps", text));
    }
  }
  ExpectGhostscriptAcceptsAll(written);
}

// Tick numbers print as written in a roman font, the labels in fractions of pi in Symbol;
// the bounding box reaches round the widest number actually written.
TEST(PostFigure, NumbersInRomanPiInSymbolAndTheBoxHoldsEveryLabel) {
  // Widths come from font metrics at size 10. "1.25e+6" in the roman font is 36.42 points wide,
  // and "3p/4" in Symbol is 18.27.
  EXPECT_NEAR(PostTextWidth("1.25e+6", false, 10), 36.42, 1e-9);
  EXPECT_NEAR(PostTextWidth("3p/4", true, 10), 18.27, 1e-9);
  const struct {
    Real scale;
    std::string widest;
  } cases[] = {{1, "110"}, {1e4, "1.10e+6"}, {-1e4, "-1.10e+6"}};
  for (const auto& c : cases) {
    ScriptedHost host;
    Workbench wb(host);
    MakeFigure(wb, PeriodoGraph);
    // The spectra values are multiplied by the scale times 110 / 11.3, which sets the largest tick
    // numbers to the widest labels the cases expect: 110 and 1.10e+6.
    for (LongInt i = 0; i < 61; ++i) wb.SpectraVec[i] *= c.scale * 110 / 11.3;
    wb.SpectraBox.YMin = 0;
    MakeDataBox(wb.SpectraBox, wb.SpectraVec);
    if (c.scale < 0) {  // a series of negative values has its numbers on the left only
      wb.GraphType = DataGraph;
      wb.PlotVector = wb.SpectraVec;
      wb.PlotBox = wb.SpectraBox;
    }
    const auto lines = Lines(PostScriptOf(wb));
    std::string font;
    Real widest = 0;
    for (const auto& l : lines) {
      // The font that applies to a label is the one named by the most recent findfont line above
      // it.
      if (l.ends_with("findfont")) font = l;
      const auto open = l.find('('), close = l.find(") show");
      // This skips lines without a label, and the procedure definitions that begin with '/'.
      if (open == std::string::npos || close == std::string::npos || l[0] == '/') continue;
      const std::string label = l.substr(open + 1, close - open - 1);
      // Symbol only for what reads alike in it: digits, p for pi and the slash.
      if (font == "/Symbol findfont") {
        EXPECT_EQ(label.find_first_not_of("0123456789p/"), std::string::npos) << l;
      } else {
        EXPECT_EQ(font, "/Helvetica findfont") << l;
        EXPECT_EQ(label.find('p'), std::string::npos) << l;
        widest = std::max(widest, PostTextWidth(label, false, 10));
      }
    }
    EXPECT_NEAR(widest, PostTextWidth(c.widest, false, 10), 1e-9) << c.scale;
    // The labels end 15 points left of the frame, which starts 42 points into the page.
    long llx = 0;
    // In sscanf, "%%%%" matches the literal "%%" at the start of the line. %ld then reads the
    // box's left edge.
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "%%%%BoundingBox:%ld", &llx), 1) << lines[2];
    // The box must reach at least as far left as the widest label. Labels end 15 points left of
    // the frame's edge, which is at 42.
    EXPECT_LE(llx, 42 - 15 - widest) << c.scale;
    EXPECT_LE(llx, 2) << c.scale;
  }
}

}  // namespace

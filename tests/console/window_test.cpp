// The graphics window: the images it shows, its wait for Enter, and the figures' PostScript.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <optional>
#include <sstream>

#include "console/figures.h"
#include "console/graphwindow.h"
#include "console/reader.h"
#include "console_support.h"
#include "core/databox.h"
#include "core/legends.h"
#include "graphs/postscript.h"
#include "steps/figure.h"
#include "steps/menu.h"

using namespace sa::console;
using namespace sa::core;
using namespace sa::graphs;
using namespace sa::steps;

namespace {

// Pixels are compared exactly with these colours. The window is painted in Paper, and every pixel
// of another colour counts as ink.
const QRgb Paper = qRgb(0, 0, 170), Yellow = qRgb(255, 255, 0), Red = qRgb(255, 0, 0);

// The area is clipped to the image first, so a rectangle that runs past the edge is still read
// safely; QRect's bottom and right are inclusive, hence the <= in both loops.
int Count(const QImage& image, QRect area, auto counts) {
  int n = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += counts(image.pixel(x, y)) ? 1 : 0;
  return n;
}

int CountOf(const QImage& image, QRect area, QRgb colour) {
  return Count(image, area, [colour](QRgb p) { return p == colour; });
}

// The first rows of each run of rows that hold anything but paper.
std::vector<int> InkedBandTops(const QImage& image, int from, int to) {
  std::vector<int> tops;
  bool inBand = false;
  for (int y = from; y < to; ++y) {
    const bool inked =
        Count(image, QRect(0, y, image.width(), 1), [](QRgb p) { return p != Paper; }) > 0;
    if (inked && !inBand) tops.push_back(y);
    inBand = inked;
  }
  return tops;
}

// Length and monthly frequency are set before MakeDataBox, which builds the box from the first n
// values.
void FillSeries(LongVector& v, RBox& box, LongInt n, auto value) {
  for (LongInt t = 0; t < n; ++t) v[t] = value(t);
  box.NoPunct = n;
  box.DataFrequency = Monthly;
  MakeDataBox(box, v);
}

// Ghostscript renders the EPS to a PNG beside it at 72 dpi, cropped to its bounding box. The
// result is true only when gs exits with 0, so a missing gs also fails the check.
bool GhostscriptRendersCropped(const std::string& eps) {
  const std::string command =
      "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r72 -sOutputFile='" + eps +
      ".png' '" + eps + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A console run on strings: the window opens on the offscreen platform.
class GraphWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Offscreen is used only when the environment names no platform, so a run can still choose a
    // real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    StartConsoleState(s);
    // 99 by 99 is held to the largest frame, 13.5 by 9.5 cm, as the frame test shows.
    SetConsoleFrames(s.wb, 99, 99);
    const Real pi = std::acos(-1.0);
    // A rising trend of 0.3 a month, a 12-month sine of amplitude 5 and a faster irregular sine;
    // the adjusted series below leaves out the seasonal sine.
    FillSeries(data, dataBox, 120, [pi](LongInt t) {
      return 100 + 0.3 * t + 5 * std::sin(2 * pi * t / 12) + 0.8 * std::sin(t * 1.7);
    });
    FillSeries(adjusted, adjustedBox, 120,
               [](LongInt t) { return 100 + 0.3 * t + 0.8 * std::sin(t * 1.7); });
    // 61 ordinates with peaks at j = 10, 20 … 60, each of height 12 − j/10 + 0.3 (j = 10 gives
    // 11.3); every other ordinate is 0.8.
    FillSeries(periodogram, periodogramBox, 61,
               [](LongInt j) { return 0.3 + (j % 10 == 0 && j > 0 ? 12.0 - j / 10.0 : 0.5); });
    const LongInt wdt = s.wb.ScreenBox.BoxWdt;
    // wdt + 1 values of |s| / (|s| + 0.05), each in [0, 1), with three periods of |sin| across the
    // width. The box is built over all wdt + 1 values, and only afterwards is NoPunct set to wdt.
    FillSeries(gain, gainBox, wdt + 1, [&](LongInt i) {
      const Real w = std::fabs(std::sin(6 * pi * i / wdt));
      return w / (w + 0.05);
    });
    gainBox.NoPunct = wdt;
  }

  // Takes both boxes from the current frames with the console's style and a monthly frequency, the
  // same as the filled series.
  FigureSetting Setting(std::string caption) const {
    return {s.wb.ScreenBox, s.wb.PostBox, std::move(caption), ConsoleFigureStyle(), Monthly};
  }

  // Twenty empty lines: each figure shown waits for Enter and uses one of them, so the input ends
  // after 20 figures.
  std::istringstream in{std::string(20, '\n')};
  std::ostringstream out;
  // Members are constructed in declaration order, so in and out must come before the console that
  // holds them, and the console before s.
  Console console{in, out, PipedOptions()};
  ConsoleState s{console};
  LongVector data, adjusted, periodogram, gain;
  RBox dataBox, adjustedBox, periodogramBox, gainBox;
};

TEST_F(GraphWindowTest, FiguresAreYellowOnBlueWithRedSecondCurvesTheNoticeAndTheCaption) {
  // 70 characters: two lines.
  const std::string seventy =
      "The plot of 120 monthly observations of old data held in a dull ledger";
  // 70 characters wrap into two caption lines, which are checked at the end of the loop.
  ASSERT_EQ(seventy.size(), 70u);
  s.wb.DataName = "retail sales";
  struct Case {
    std::string name;
    FigurePlan plan;
    bool red;
  };
  // Gives the gain caption a monthly filter of order 6 with a cut-off of 22.5 degrees.
  FilterRecord filter;
  filter.Seasonality = Monthly;
  filter.FilterOrder = 6;
  filter.Cutoff = 22.5;
  const std::vector<Case> cases = {
      {"series", SeriesFigure(Setting(seventy), dataBox, data), false},
      {"overlay",
       OverlayFigure(Setting(DeseasonalisedOverlay(dataBox, "retail sales")), dataBox, data,
                     adjusted),
       true},
      {"gain",
       GainOverPeriodogramFigure(Setting(ButterworthGain(filter, true)), gainBox, gain,
                                 periodogramBox, periodogram),
       true},
      {"periodogram",
       PeriodogramFigure(Setting("The periodogram of the data"), periodogramBox, periodogram),
       false},
  };
  const IBox& box = s.wb.ScreenBox;
  // The largest frame, the caption and the notice fit the window.
  ASSERT_GT(box.Y1, 40);
  ASSERT_LT(box.Y2 + 60 + 15 + 16, GraphHeight);
  for (const Case& c : cases) {
    WindowDisplay display;
    // Show draws the figure, takes one line from in as the Enter, and hides the window, so the
    // image is read after the wait.
    display.Show(c.plan, console);
    GraphWindow& window = display.Window();
    EXPECT_FALSE(window.IsShown()) << c.name;  // gone once Enter was pressed
    const QImage& image = window.Image();
    ASSERT_EQ(image.size(), QSize(GraphWidth, GraphHeight));
    ASSERT_TRUE(image.save(QString::fromStdString(OutputFile("window_" + c.name + ".png"))));
    const QRect frame(box.X1, box.Y1, box.BoxWdt, box.BoxHgt);
    // The frame's lines are 3 pixels thick or less, so shrinking by 3 on each side keeps them out
    // of the counts.
    const QRect inside = frame.adjusted(3, 3, -3, -3);
    EXPECT_EQ(image.pixel(2, 2), Paper) << c.name;
    EXPECT_GT(CountOf(image, inside, Paper), inside.width() * inside.height() / 2) << c.name;
    EXPECT_EQ(image.pixel(box.X1, box.Y1), Yellow) << c.name;
    EXPECT_GT(CountOf(image, inside, Yellow), 150) << c.name;
    // Only the overlay and the gain figure have a second curve, and only they should show more
    // than 100 red pixels.
    EXPECT_EQ(CountOf(image, inside, Red) > 100, c.red) << c.name;
    // The notice at the top, and nothing drawn at the window's sides.
    EXPECT_GT(Count(image, QRect(0, 0, GraphWidth, 25), [](QRgb p) { return p != Paper; }), 200)
        << c.name;
    // A 3-pixel strip on each side must be pure paper: 3 × GraphHeight pixels each.
    EXPECT_EQ(CountOf(image, QRect(0, 0, 3, GraphHeight), Paper), 3 * GraphHeight) << c.name;
    EXPECT_EQ(CountOf(image, QRect(GraphWidth - 3, 0, 3, GraphHeight), Paper), 3 * GraphHeight)
        << c.name;
    // Its PostScript has the console's header, and Ghostscript renders it.
    std::ostringstream eps(std::ios::out | std::ios::binary);
    WritePostScriptFigure(c.plan, false, 0, eps);
    EXPECT_NE(eps.str().find("/showqhatch"), std::string::npos) << c.name;
    // Red in the PostScript matches red on screen: present for the same two cases.
    EXPECT_EQ(eps.str().find("1 0 0 setrgbcolor") != std::string::npos, c.red) << c.name;
    const std::string epsPath = OutputFile("window_" + c.name + ".eps");
    std::ofstream(epsPath, std::ios::binary) << eps.str();
    EXPECT_TRUE(GhostscriptRendersCropped(epsPath)) << epsPath;
    // The caption bands start 45 rows below the frame. The series caption's two lines start 15
    // rows apart.
    const std::vector<int> caption = InkedBandTops(image, box.Y2 + 45, GraphHeight);
    if (c.name == "series") {
      ASSERT_EQ(caption.size(), 2u) << c.name;
      EXPECT_EQ(caption[1] - caption[0], 15);
    } else {
      EXPECT_FALSE(caption.empty()) << c.name;
    }
  }
}

// A console reading from a pipe: lines arrive while the idle work runs.
struct PipedConsole {
  // fds[0] is the end read by the console and fds[1] the end the test writes; −1 marks the write
  // end as closed.
  int fds[2] = {-1, -1};
  // The optionals let the buffer, stream and console be built in order inside the constructor,
  // after pipe() has given the descriptors.
  std::optional<__gnu_cxx::stdio_filebuf<char>> buffer;
  std::optional<std::istream> in;
  std::ostringstream out;
  std::optional<Console> console;

  PipedConsole() {
    EXPECT_EQ(pipe(fds), 0);
    buffer.emplace(fds[0], std::ios::in);
    in.emplace(&*buffer);
    ConsoleOptions options = PipedOptions();
    // The console is also given the descriptor that its stream reads.
    options.InputFd = fds[0];
    console.emplace(*in, out, options);
  }
  ~PipedConsole() { CloseWriting(); }
  void Type(std::string_view text) {
    EXPECT_EQ(write(fds[1], text.data(), text.size()), ssize_t(text.size()));
  }
  // The write end is set to −1 after closing, so a second call, such as the one in the destructor,
  // does nothing.
  void CloseWriting() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
};

TEST(ConsoleIdle, TheIdleWorkRunsUntilALineArrivesAndNeverWithoutAnEnd) {
  PipedConsole piped;
  int calls = 0;
  // The idle work runs again and again while no line has arrived. Its third call writes two lines,
  // so the first ReadLine returns after exactly three calls.
  piped.console->SetIdle([&] {
    if (++calls == 3) piped.Type("first\nsecond\n");
  });
  EXPECT_EQ(piped.console->ReadLine(), "first");
  EXPECT_EQ(calls, 3);
  // The second line is in the stream's buffer already: no waiting.
  EXPECT_EQ(piped.console->ReadLine(), "second");
  EXPECT_EQ(calls, 3);
  // The end of the input ends the wait.
  piped.console->SetIdle([&] {
    if (++calls == 5) piped.CloseWriting();
  });
  EXPECT_THROW((void)piped.console->ReadLine(), EndOfInput);
  EXPECT_EQ(calls, 5);
}

TEST_F(GraphWindowTest, TheWindowStaysWhileEnterIsAwaitedAndGoesAtTheEndOfInput) {
  const FigurePlan plan =
      SeriesFigure(Setting("The plot of 120 points of retail sales"), dataBox, data);
  WindowDisplay display;
  int result = -1;
  // InitGraph is called before the timers are set, so that the toolkit exists to run them while
  // Show waits.
  display.Window().InitGraph(result);  // the toolkit runs the timers below
  ASSERT_EQ(result, GraphWindow::grOk);
  for (const bool enter : {true, false}) {
    PipedConsole piped;
    bool shownWhileWaiting = false;
    // The window's events are processed while the console waits.
    bool hiddenByClosing = false;
    // 60 ms after the wait begins, the timer checks that the window is shown and then either
    // closes it and types Enter later, or ends the input.
    QTimer::singleShot(60, [&] {
      shownWhileWaiting = display.Window().IsShown();
      if (enter) {
        // Closed as the window manager closes it: hidden, and the wait goes on.
        for (QWidget* widget : QApplication::topLevelWidgets())
          if (widget->windowTitle() == "brixold") widget->close();
        hiddenByClosing = !display.Window().IsShown();
        QTimer::singleShot(60, [&] { piped.Type("\n"); });
      } else {
        piped.CloseWriting();
      }
    });
    // Without an Enter, the end of the input makes Show throw EndOfInput, and the window must
    // still be gone afterwards.
    if (enter)
      display.Show(plan, *piped.console);
    else
      EXPECT_THROW(display.Show(plan, *piped.console), EndOfInput);
    EXPECT_TRUE(shownWhileWaiting) << enter;
    EXPECT_EQ(hiddenByClosing, enter);
    EXPECT_FALSE(display.Window().IsShown()) << enter;
  }
}

TEST_F(GraphWindowTest, WithoutADisplayNoWindowOpensAndTheStepGuardPassesTheFailureOn) {
  // All three variables are saved and removed so that no display can be found. At the end only
  // values that were not empty are put back.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), x = qgetenv("DISPLAY"),
                   w = qgetenv("WAYLAND_DISPLAY");
  qunsetenv("QT_QPA_PLATFORM");
  qunsetenv("DISPLAY");
  qunsetenv("WAYLAND_DISPLAY");
  WindowDisplay display;
  ConsoleState state(console, &display);
  int result = 0;
  display.Window().InitGraph(result);
  EXPECT_EQ(result, GraphWindow::grNotDetected);
  // The guard passes GraphicsUnavailable on to its caller, and the transcript must not report an
  // internal error.
  EXPECT_THROW(
      (void)GuardConsoleStep(
          state, [&] { ShowConsoleFigure(state, SeriesFigure(Setting("data"), dataBox, data)); }),
      GraphicsUnavailable);
  EXPECT_EQ(out.str().find("internal error"), std::string::npos);
  for (const auto& [name, value] :
       {std::pair{"QT_QPA_PLATFORM", platform}, {"DISPLAY", x}, {"WAYLAND_DISPLAY", w}})
    if (!value.isEmpty()) qputenv(name, value);
}

TEST_F(GraphWindowTest, AReadSeriesIsPlottedAndWrittenAsPostScriptAndAnUnwritableFileIsReported) {
  const std::string dataEps = OutputFile("console_data.eps"),
                    overlayEps = OutputFile("console_overlay.eps");
  std::filesystem::remove(dataEps);
  std::filesystem::remove(overlayEps);
  const std::string missing = OutputFile("no such folder/figure.eps");
  // For each figure the script gives an Enter to close it and then a file name. The name in a
  // missing folder is refused and followed by one more Enter; the last figure gets an empty name.
  std::istringstream script(
      Typed({Example("us_real_gdp_quarterly.txt"), "", "", "q", "", "n",  // read
             "y", "n", "99", "99",                                        // page
             "", dataEps,                                                 // data
             "", overlayEps,                                              // overlay
             "", missing, "",                                             // refused
             "", ""}));
  std::ostringstream transcript;
  Console run(script, transcript, PipedOptions());
  WindowDisplay display;
  ConsoleState state(run, &display);
  StartConsoleState(state);
  ReadDataDialog(state);
  PageParametersDialog(state);
  Workbench& wb = state.wb;
  // The example file holds 203 quarterly values.
  ASSERT_EQ(wb.DataBox.NoPunct, 203);
  ASSERT_TRUE(wb.PSPict);
  const FigureSetting set{wb.ScreenBox, wb.PostBox, DataLegend(wb.DataBox, wb.DataName),
                          ConsoleFigureStyle(), wb.DataBox.DataFrequency};
  ShowConsoleFigure(state, SeriesFigure(set, wb.DataBox, wb.DataVector));
  // FigNumber counts only the files written: 1 after the first figure and 2 after the overlay.
  EXPECT_EQ(wb.FigNumber, 1);
  LongVector halved = wb.DataVector;
  for (LongInt t = 0; t < wb.DataBox.NoPunct; ++t) halved[t] *= 0.5;
  ShowConsoleFigure(state, OverlayFigure(set, wb.DataBox, wb.DataVector, halved));
  EXPECT_EQ(wb.FigNumber, 2);
  // A file that cannot be written: the reason, and the run goes on with the number unused.
  ShowConsoleFigure(state, SeriesFigure(set, wb.DataBox, wb.DataVector));
  // The failed write leaves the number at 2, and the fourth figure, with an empty name, writes
  // nothing.
  EXPECT_EQ(wb.FigNumber, 2);
  ShowConsoleFigure(state, SeriesFigure(set, wb.DataBox, wb.DataVector));
  const std::string text = transcript.str();
  EXPECT_TRUE(InOrder(
      text, {"    Do you want to output in Postcript? Y/N?\ny\n",
             "Name the Postscript File = " + dataEps, "Name the Postscript File = " + overlayEps,
             "Name the Postscript File = " + missing, "Cannot write the file " + missing,
             "No such file or directory", "<RETURN>\n", "Name the Postscript File = \n"}))
      << text;
  // The folder does not exist, so no file may appear.
  EXPECT_FALSE(std::filesystem::exists(missing));

  const std::string dataText = FileText(dataEps), overlayText = FileText(overlayEps);
  EXPECT_TRUE(dataText.starts_with("%!PS-Adobe")) << dataText.substr(0, 40);
  EXPECT_NE(overlayText.find("1.0 setlinewidth"), std::string::npos);
  // The overlay's second curve is written in red.
  EXPECT_NE(overlayText.find("1 0 0 setrgbcolor"), std::string::npos);
}

TEST(ConsoleFrames, TheFrameIsHeldBetweenTheSmallestAndTheLargest) {
  // The window size asked for, the frame it is held to in cm, and the expected extents in screen
  // units and PostScript points.
  struct Case {
    Real width, height;
    Real boxWidth, boxHeight;
    LongInt screenW, screenH, postW, postH;
  };
  // Screen: twice round(width x 36/2.54) across, twice round(height x 14.5) down; PostScript:
  // twice round(size x 36/2.54) points.
  const Case cases[] = {
      {99, 99, 13.5, 9.5, 382, 276, 382, 270},
      {2, 1, 5, 3, 142, 88, 142, 86},
      {9, 3.75, 9, 3.75, 256, 108, 256, 106},
  };
  // SetConsoleFrames reads no input, so an empty stream is enough.
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out, PipedOptions());
  ConsoleState s(console);
  // For 99 by 99, clamped to 13.5 by 9.5: 191.34 rounds to 191 and doubles to 382; 9.5 × 14.5 =
  // 137.75 rounds to 138 and doubles to 276; 134.65 rounds to 135 and doubles to 270. For 2 by 1,
  // raised to 5 by 3: 3 × 14.5 = 43.5 rounds to 44, giving 88.
  for (const Case& c : cases) {
    SetConsoleFrames(s.wb, c.width, c.height);
    EXPECT_EQ(s.wb.BoxWidth, c.boxWidth) << c.width;
    EXPECT_EQ(s.wb.BoxHeight, c.boxHeight) << c.height;
    const IBox& screen = s.wb.ScreenBox;
    EXPECT_EQ(screen.X2 - screen.X1, c.screenW) << c.width;
    EXPECT_EQ(screen.Y2 - screen.Y1, c.screenH) << c.height;
    // Centred across the window, a little above its middle.
    EXPECT_EQ(screen.X1 + screen.X2, 2 * (GraphMaxX / 2)) << c.width;
    EXPECT_EQ(screen.Y1 + screen.Y2, 2 * (GraphMaxY / 2 - 20)) << c.height;
    EXPECT_EQ(s.wb.PostBox.X2, c.postW) << c.width;
    EXPECT_EQ(s.wb.PostBox.Y2, c.postH) << c.height;
  }
}

// The built program from a script, with the environment changed as given; the exit code, or
// -1 when it did not end by itself within 20 seconds.
int RunBuilt(const std::string& environment, const std::string& script, std::string& transcript) {
  const std::string input = Fixture("window_script.txt", script);
  const std::string output = OutputFile("window_transcript.txt");
  const std::string command = "env " + environment + " timeout 20 '" + std::string(WB_BRIXOLD) +
                              "' --no-bell < '" + input + "' > '" + output + "' 2>&1";
  const int status = std::system(command.c_str());
  transcript = FileText(output);
  // timeout exits with 124 when it stops the program, and that case, like a death by signal,
  // becomes −1.
  return WIFEXITED(status) && WEXITSTATUS(status) != 124 ? WEXITSTATUS(status) : -1;
}

TEST(BuiltBrixold, WithoutADisplayTheMenusWorkUntilAFigureIsAskedFor) {
  const std::string data = Fixture("window_data.txt", "1\n3\n2\n5\n4\n6\n");
  // Read the data, set the page parameters on the way to the plot menu, and plot the data.
  const std::string script =
      Typed({"", "2", "1", data, "", "a", "", "n", "6", "3", "n", "99", "99", "1"});
  std::string transcript;
  // env -u removes every variable that could name a display for the run.
  const int code = RunBuilt("-u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY", script, transcript);
  // If the plot menu reports the step as not available, there is no figure to fail on, so the test
  // is skipped.
  if (transcript.find(StepNotAvailable) != std::string::npos)
    GTEST_SKIP() << "the plot menu shows no figure yet";
  // Without a display the run stops with code 1 when the figure is asked for, and the graphics
  // failure message is the last output.
  EXPECT_EQ(code, 1) << transcript;
  EXPECT_TRUE(InOrder(transcript, {"    There are 6 data points\n",
                                   "    SPECIFY THE PAGE PARAMETERS\n", "    PLOT THE DATA\n",
                                   "<RETURN>\n", std::string(GraphicsFailureMessage) + "\n"}))
      << transcript;
  EXPECT_TRUE(transcript.ends_with(std::string(GraphicsFailureMessage) + "\n")) << transcript;

  // With a display the same script ends as its input does, while the figure waits.
  EXPECT_EQ(RunBuilt("QT_QPA_PLATFORM=offscreen", script, transcript), 0) << transcript;
  EXPECT_TRUE(InOrder(transcript, {"    PLOT THE DATA\n", "<RETURN>\n"})) << transcript;
  EXPECT_EQ(transcript.find(GraphicsFailureMessage), std::string::npos) << transcript;
  // Enter takes the figure away and the menu comes back.
  EXPECT_EQ(RunBuilt("QT_QPA_PLATFORM=offscreen", script + Typed({"", "2", "7", "3"}), transcript),
            0);
  EXPECT_EQ(Occurrences(transcript, "    PLOT THE DATA\n"), 2u) << transcript;
}

// A figure shown by a step both programs share goes through the same figure step: the
// console asks for the file after the figure, and the step writes it in the console's look
// and uses up a number; a look without a file leaves the Workbench as it was.
TEST(ConsoleFigureStep, ASharedStepsFigureIsWrittenInTheConsolesLook) {
  const std::string eps = OutputFile("console_step_figure.eps");
  std::filesystem::remove(eps);
  // Enter for the first figure then the file name; Enter for the second figure then an empty name.
  std::istringstream script(Typed({"", eps, "", ""}));
  std::ostringstream transcript;
  Console run(script, transcript, PipedOptions());
  ConsoleState state(run);
  StartConsoleState(state);
  Workbench& wb = state.wb;
  wb.PSPict = true;
  SetConsoleFrames(wb, 9, 6);
  RBox box;
  LongVector series;
  for (LongInt t = 0; t < 40; ++t) series[t] = std::sin(t * 0.5);
  box.NoPunct = 40;
  MakeDataBox(box, series);
  ShowFigure(wb, "A shared figure", DataGraph, box, series);
  EXPECT_EQ(wb.FigNumber, 1);
  const std::string text = FileText(eps);
  EXPECT_TRUE(text.starts_with("%!PS-Adobe")) << text.substr(0, 40);
  EXPECT_NE(text.find("showqhatch"), std::string::npos);
  // The file is labelled Figure 0, the number before the write; FigNumber then becomes 1.
  EXPECT_NE(text.find("%% Figure 0. A shared figure"), std::string::npos);
  const WorkbenchState before = wb;
  ShowFigure(wb, "A shared figure", DataGraph, box, series);  // no name: no file
  // Only the WorkbenchState part is compared, so the second figure, written to no file, must leave
  // all of it as it was.
  EXPECT_TRUE(static_cast<const WorkbenchState&>(wb) == before);
  EXPECT_TRUE(InOrder(transcript.str(), {"Name the Postscript File = " + eps,
                                          "Name the Postscript File = \n"}))
      << transcript.str();
}

}  // namespace

#include "console/figures.h"

#include <cmath>

#include "console/replacing.h"
#include "graphs/framing.h"
#include "steps/figure.h"
#include "console/namespace.h"

namespace sa::console {

void NoWindowDisplay::Show(const FigurePlan&, Console& console) { (void)console.ReadLine(); }

FigureSetting ConsoleSetting(const Workbench& wb, std::string caption, Frequency seasonality) {
  return {wb.ScreenBox,         wb.PostBox,  std::move(caption),
          ConsoleFigureStyle(), seasonality, DatesOf(wb)};
}

void SetConsoleFrames(Workbench& wb, Real width, Real height) {
  // The largest frame is the one the user is told of; a size that is not a number is the
  // smallest.
  width = std::isnan(width) ? 5 : std::fmin(std::fmax(width, 5.0), 13.5);
  height = std::isnan(height) ? 3 : std::fmin(std::fmax(height, 3.0), 9.5);
  wb.BoxWidth = width;
  wb.BoxHeight = height;
  // The window's figures stand about its middle, a little above it to leave the caption room.
  IBox& screen = wb.ScreenBox;
  screen.XC = GraphMaxX / 2;
  screen.YC = GraphMaxY / 2 - 20;
  InitialiseIBox(screen, wb.PostBox, width, height);
  screen.X0 = screen.XC;
  screen.Y0 = screen.YC;
  SizePostFrame(wb.PostBox, width, height);
}

void PageParametersDialog(ConsoleState& s) {
  Console& console = s.console;
  Workbench& wb = s.wb;
  console.ClearScreen();
  console.WriteLine();
  console.WriteLine("    SPECIFY THE PAGE PARAMETERS");
  console.WriteLine();
  wb.PSPict = console.YesOrNo("    Do you want to output in Postcript?");
  wb.TexFormat = wb.PSPict && console.YesOrNo("    Do you want a TeXtures Format?");
  console.ClearScreen();
  console.WriteLine();
  for (std::string_view line :
       {"Specify the frame surrounding the graph.", "5cm x 3cm <= width x height <= 13.5cm x 9.5cm.",
        "For two diagrams per page use 9cm times 6cm", "For three diagrams per page use 9cm times 3.75cm",
        "For the maximum values of width and height type", "99 in both cases"})
    console.WriteLine("    " + std::string(line));
  console.WriteLine();
  console.Write("    Specify the width ");
  const Real width = console.ReadReal();
  console.Write("    Specify the height ");
  const Real height = console.ReadReal();
  SetConsoleFrames(wb, width, height);
  wb.NoPageParameters = false;
}

std::optional<std::string> LookAtConsoleFigure(ConsoleState& s, const FigurePlan& plan) {
  Console& console = s.console;
  console.ClearScreen();
  // Where to press Enter; the display waits for it.
  console.WriteLine(std::string(ReturnBlanks, ' ') + "<RETURN>");
  s.Display().Show(plan, console);
  console.ClearScreen();
  if (!s.wb.PSPict || plan.GraphType == Graph{}) return std::nullopt;
  return NameToWrite(s, [&]() -> std::optional<std::string> {
    console.WriteLine();
    console.Write("Name the Postscript File = ");
    return console.ReadLine();
  });
}

void ShowConsoleFigure(ConsoleState& s, const FigurePlan& plan) {
  // A file that cannot be written is reported (the bell and its reason) and keeps its
  // number; the run goes on.
  if (const auto name = LookAtConsoleFigure(s, plan)) WriteFigureFile(s.wb, plan, *name);
}

}  // namespace sa::console

// The console's figures: the frame the page parameters fix, the look of the graphics window,
// and the one sequence every figure goes through: drawn and looked at, then written as
// PostScript when the user asked for PostScript.
#pragma once

#include <optional>
#include <string>

#include "console/display.h"
#include "console/state.h"
#include "graphs/plan.h"
#include "console/namespace.h"

namespace sa::console {

// The setting of a console figure on the Workbench's frames, in the console's style.
FigureSetting ConsoleSetting(const Workbench& wb, std::string caption, Frequency seasonality = {});

// The frames for a figure of width by height centimetres: the width is held to 5 .. 13.5 and
// the height to 3 .. 9.5, and the screen frame is centred where the window's figures stand.
void SetConsoleFrames(Workbench& wb, Real width, Real height);

// The page-parameters dialog: PostScript or not, Textures or not, and the frame.
void PageParametersDialog(ConsoleState& s);

// Shows a figure: the console is cleared with "<RETURN>" at its right, the display shows the
// plan and the console is cleared again. When PostScript is wanted, returns the file the user
// names for it (replacing a file only after a yes); nothing when no file is wanted.
std::optional<std::string> LookAtConsoleFigure(ConsoleState& s, const FigurePlan& plan);

// Shows a figure, then writes it to the file the user names through the figure step. A file
// that cannot be written is reported with the system's reason.
void ShowConsoleFigure(ConsoleState& s, const FigurePlan& plan);

}  // namespace sa::console

// The console's figures: the frame the page parameters fix, the look of the graphics window,
// and the one sequence every figure goes through: drawn and looked at, then written as
// PostScript when the user asked for PostScript.
#pragma once

#include "console/display.h"
#include "console/state.h"
#include "graphs/plan.h"

// Yellow ink on blue paper; the second curve of an overlay and the periodogram behind a gain
// in red, the periodogram thick; the monthly spectra on the seasonal axis and all others on
// the plain one; PostScript with the console's header and red second curves.
FigureStyle ConsoleFigureStyle();

// The setting of a console figure on the Workbench's frames, in the console's style.
FigureSetting ConsoleSetting(const Workbench& wb, std::string caption, LongInt seasonality = 0);

// The frames for a figure of width by height centimetres: the width is held to 5 .. 13.5 and
// the height to 3 .. 9.5, and the screen frame is centred where the window's figures stand.
void SetConsoleFrames(Workbench& wb, Real width, Real height);

// The page-parameters dialog: PostScript or not, Textures or not, and the frame.
void PageParametersDialog(ConsoleState& s);

// Shows a figure: the console is cleared with "<RETURN>" at its right, the display shows the
// plan, the console is cleared again and, when PostScript is wanted, the figure is written to
// a file the user names. A file that cannot be written is reported with the system's reason.
void ShowConsoleFigure(ConsoleState& s, const FigurePlan& plan);

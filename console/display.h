// Where the console's figures are seen: the graphics window, or no window at all.
#pragma once

#include <string_view>

#include "console/console.h"
#include "graphs/plan.h"
#include "console/namespace.h"

namespace sa::console {

// The graphics window's drawing surface in pixels, the classic BGI screen.
inline constexpr int GraphWidth = 640, GraphHeight = 480;
inline constexpr int GraphMaxX = GraphWidth - 1, GraphMaxY = GraphHeight - 1;

// The top notice of every figure in the window.
inline constexpr std::string_view GraphNotice = ConsoleGraphNotice;

// Raised when the graphics window cannot be opened; the program then ends with exit code 1.
// Like EndOfInput it ends the run, so that no guard of a step swallows it.
struct GraphicsUnavailable : EndOfRun {};
inline constexpr std::string_view GraphicsFailureMessage = "FATAL ERROR: graphics initialisation error";

// Where figures are seen. Show draws the plan, waits for Enter on the console and returns
// once the figure has gone. When the input ends while a figure waits, the figure goes and
// Show throws EndOfInput. When no window can be opened, Show throws GraphicsUnavailable.
class FigureDisplay {
 public:
  virtual ~FigureDisplay() = default;
  virtual void Show(const FigurePlan& plan, Console& console) = 0;
};

// A display without a window: the figure is not drawn, and Enter is awaited as with one.
class NoWindowDisplay : public FigureDisplay {
 public:
  void Show(const FigurePlan& plan, Console& console) override;
};

}  // namespace sa::console

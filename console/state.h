// The state of a brixold run: the shared Workbench and the console's own flags, and the Host
// through which the numerical code speaks at the console.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/display.h"
#include "core/host.h"
#include "core/workbench.h"
#include "steps/model.h"
#include "console/namespace.h"

namespace sa::console {

// Messages are written line by line (a CR or LF in the text starts a new line), each indented
// by four blanks, and wait for Enter; questions are answered with YesOrNo.
struct ConsoleState;

class ConsoleHost : public Host {
 public:
  explicit ConsoleHost(ConsoleState& state);
  void Message(std::string_view text) override;
  void Information(std::string_view text) override;
  bool Confirm(std::string_view text) override;
  bool Warn(std::string_view text) override;
  std::optional<FigureFileRequest> ShowPlot(const Workbench& wb) override;
  void ReportError(std::string_view text) override;
  std::optional<std::string> OpenFileName(std::string_view filter) override;
  std::optional<std::string> SaveFileName(std::string_view filter) override;

 private:
  ConsoleState& state_;
  Console& console_;
};

// The kinds of seasonal-adjustment filter the console offers.
inline constexpr LongInt BasicKind = 1, DoubleKind = 2, TripleKind = 3, SmoothingKind = 4;

// The console's own progress flags (WeHaveTrendResiduals, NoFilterSpec, NoDataFrequency) are
// those of the model in steps/, which alone writes them.
struct ConsoleState : ConsoleProgress {
  // Figures are shown on display; without one they are not drawn.
  explicit ConsoleState(Console& c, FigureDisplay* display = nullptr)
      : console(c), host(*this), wb(host), window_(display) {}
  ConsoleState(const ConsoleState&) = delete;
  ConsoleState& operator=(const ConsoleState&) = delete;

  Console& console;
  ConsoleHost host;
  Workbench wb;  // series, boxes, filter records and the flags both programs share

  // The console's own settings.
  bool NoButterworthSpec = true;
  bool Quit = false;
  // The file the data were last read from, so that writing over it is warned of.
  std::string DataFileName;
  LongInt FilterKind = 0;  // BasicKind .. SmoothingKind once a filter is specified
  // The Butterworth trend filter: its cut-off in degrees and radians, and its order.
  Real ButterCutoff = 0, ButterCutoffRadians = 0;
  LongInt ButterOrder = 0;

  FigureDisplay& Display() { return window_ ? *window_ : noWindow_; }

 private:
  FigureDisplay* window_;
  NoWindowDisplay noWindow_;
};

// Sets the flags and the name to the values a run starts with.
void StartConsoleState(ConsoleState& s);

// Writes each line of a text (split at CR and LF) indented by four blanks.
void WriteIndented(Console& console, std::string_view text);
// A message that stops the user: its lines, then "<RETURN>" at the right and a wait.
void StopMessage(Console& console, std::string_view text);
// The same after the bell: a refusal, or an error.
void RefusalMessage(Console& console, std::string_view text);
// Lines of a screen, each indented by four blanks; an empty line stays empty.
void WriteLines(Console& console, std::initializer_list<std::string_view> lines);
// A cleared screen headed by its title.
void ScreenTitle(Console& console, std::string_view title);

}  // namespace sa::console

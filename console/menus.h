// brixold's shell: the banner, the main menu and its sub-menus, the readiness detours in front
// of each step, and the end of the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/state.h"
#include "steps/menu.h"
#include "console/namespace.h"

namespace sa::console {

// Runs brixold on a console until the user leaves it or the input ends, with its figures on
// the display (none: figures are not drawn). Returns the exit code: 0, or 1 when a figure
// was asked for and no window could be opened.
int RunBrixold(Console& console, FigureDisplay* display = nullptr);

// Runs a step the user started. A fault in it (any std::exception) must not cost the user
// the data: it is reported and the program goes on. The end of the input is no fault and
// passes on, as does a graphics window that cannot be opened. True when the step completed.
bool GuardConsoleStep(ConsoleState& s, const std::function<void()>& step);

// Clears the screen and draws a menu table: its title, any lines of explanation, its rows
// (labels carry their numbers; separators are not drawn) and the closing line. Reads a
// number between 1 and the number of rows, performs that row, and returns the number.
LongInt RunMenu(ConsoleState& s, const MenuTable& table,
                const std::vector<std::string_view>& explanation = {});

// The readiness detours in front of a step. Each returns whether the need is met once the
// detour is over; a step whose need is still unmet returns to its menu.
// Without page parameters: the bell and the page-parameters dialog.
bool NeedPageParameters(ConsoleState& s);
// Without data: the warning and the Get the Data menu.
bool NeedDataByMenu(ConsoleState& s);
// Without data: the bell and the read-data dialog.
bool NeedDataByDialog(ConsoleState& s);

void MainMenu(ConsoleState& s);
void GetTheDataMenu(ConsoleState& s);
void PlotTheDataMenu(ConsoleState& s);
void PlotThePeriodogramsMenu(ConsoleState& s);
void DetrendTheDataMenu(ConsoleState& s);
void SpecifyTheFilterMenu(ConsoleState& s);
void DoSeasonalAdjustmentMenu(ConsoleState& s);
void SaveAndExitMenu(ConsoleState& s);
void SaveTheComponentsMenu(ConsoleState& s);

// A series the plot and save menus offer, with its item text.
struct SeriesItem {
  std::string Item;
  const LongVector* Vector = nullptr;
  const RBox* Box = nullptr;
  std::string Caption;  // of its figure
};

// The series that exist, in menu order: the data, then the residuals, trend-cycle and
// components that have been formed. `kind` picks the item texts of the plot or save menu.
enum class SeriesMenu { Plot, Save };
std::vector<SeriesItem> ExistingSeries(const ConsoleState& s, SeriesMenu kind);

}  // namespace sa::console

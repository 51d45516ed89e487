// brixold's shell: the banner, the main menu and its sub-menus, the readiness detours in front
// of each step, and the end of the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/state.h"

// Runs brixold on a console until the user leaves it or the input ends. Returns the exit code.
int RunBrixold(Console& console);

// Clears the screen, writes the title, any lines of explanation, the items numbered from 1
// and the closing line, and reads a choice between 1 and the number of items.
LongInt ChooseFromMenu(Console& console, std::string_view title,
                       const std::vector<std::string>& items,
                       const std::vector<std::string_view>& explanation = {});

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
};

// The series that exist, in menu order: the data, then the residuals, trend-cycle and
// components that have been formed. `kind` picks the item texts of the plot or save menu.
enum class SeriesMenu { Plot, Save };
std::vector<SeriesItem> ExistingSeries(const ConsoleState& s, SeriesMenu kind);

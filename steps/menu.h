// Menus as tables: kestran's menu pages and brixold's console menus render the same rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/status.h"
#include "core/workbench.h"
#include "steps/needs.h"
#include "steps/namespace.h"

namespace sa::steps {

// Said when a step belongs to a part of the program not built into this version.
inline constexpr const char* StepNotAvailable =
    "This step is not available in this version of the program.";

// What a menu row does once its needs are met; its refusal is shown like a failed need.
using Action = std::function<Status()>;

// One row of a menu. A row with an empty label is a blank separator: it is drawn, and
// choosing it does nothing.
struct MenuEntry {
  std::string label;  // as shown, "1. Page Parameters"
  char key = 0;       // the leading key that chooses it ('1', 'd'); 0 for a separator
  Needs needs;        // checked in order before the action
  Action action;
};

struct MenuTable {
  std::string title;               // "THE MAIN DIRECTORY"
  std::vector<MenuEntry> entries;  // the rows, separators included
  std::vector<std::string> hint;   // the lines of advice under the list
};

// A blank separator row.
MenuEntry Separator();

// A row whose step is not built yet: once its needs are met it says StepNotAvailable
// through host.Information (after the preparation, when one is given).
MenuEntry NotAvailable(Workbench& wb, std::string label, char key, Needs needs = {},
                       std::function<void()> prepare = {});

// The row chosen by a typed key (letters in either case), or nullptr.
const MenuEntry* EntryForKey(const MenuTable& table, char key);

// Performs a row: checks its needs, then runs its action; a refusal of either is shown
// through the host. A separator does nothing.
void PerformEntry(Workbench& wb, const MenuEntry& entry);

// The rows with a blank separator after each but the last, as the menus are laid out.
std::vector<MenuEntry> Spaced(std::vector<MenuEntry> rows);

}  // namespace sa::steps

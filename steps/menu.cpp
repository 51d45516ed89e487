/*
 * Builds and runs menu rows. Key lookup ignores letter case, performing a row checks its needs
 * before its action, refusals are shown through the host, and Spaced puts a separator between
 * rows.
 */
#include "steps/menu.h"

#include <cctype>
#include <utility>

#include "steps/flow.h"
#include "steps/namespace.h"

namespace sa::steps {

MenuEntry Separator() { return MenuEntry{}; }

MenuEntry NotAvailable(Workbench& wb, std::string label, char key, Needs needs,
                       std::function<void()> prepare) {
  // The workbench is captured by reference, so it must outlive the row.
  return MenuEntry{std::move(label), key, std::move(needs), [&wb, prepare = std::move(prepare)] {
                     if (prepare) prepare();
                     wb.host.Information(StepNotAvailable);
                     return Status::Ok();
                   }};
}

const MenuEntry* EntryForKey(const MenuTable& table, char key) {
  // Casting to unsigned char keeps tolower defined for negative chars; separators, with key 0,
  // never match.
  const int wanted = std::tolower(static_cast<unsigned char>(key));
  for (const MenuEntry& entry : table.entries)
    if (entry.key != 0 && std::tolower(static_cast<unsigned char>(entry.key)) == wanted)
      return &entry;
  return nullptr;
}

void PerformEntry(Workbench& wb, const MenuEntry& entry) {
  // A separator has no action and does nothing.
  if (!entry.action) return;
  // The action never runs when a need fails.
  if (!Proceed(wb.host, CheckNeeds(wb, entry.needs))) return;
  (void)Proceed(wb.host, entry.action());
}

std::vector<MenuEntry> Spaced(std::vector<MenuEntry> rows) {
  std::vector<MenuEntry> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out.push_back(Separator());
    out.push_back(std::move(rows[i]));
  }
  return out;
}

}  // namespace sa::steps

// kestran's command line, read before any window opens.
#pragma once

#include <optional>
#include <ostream>
#include <span>

#include "steps/batch.h"
#include "pages/namespace.h"

namespace sa::pages {

struct KestranOptions {
  // Set when the program ends at once: 0 after --help or --version, 2 after a wrong argument.
  std::optional<int> ExitNow;
  // --batch RECIPE --out DIR [--jobs N] FILE...: run the recipe over the files, no window.
  std::optional<BatchRequest> Batch;
};

// GNU-style options: --help and --version write to out; a wrong argument is named on err with
// a pointer to --help. The toolkit's own options (-platform NAME, -style NAME, ...) are left
// for it. args are the program's arguments without its name.
KestranOptions ReadKestranOptions(std::span<char* const> args, std::ostream& out,
                                  std::ostream& err);

}  // namespace sa::pages

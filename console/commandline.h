// brixold's command line.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include "console/namespace.h"

namespace sa::console {

struct BrixoldOptions {
  bool Bell = true;  // --no-bell clears it
  // Set when the program ends at once: 0 after --help or --version, 2 after a wrong argument.
  std::optional<int> ExitNow;
};

// GNU-style options: --help and --version write to out; a wrong argument is named on err with
// a pointer to --help. args are the program's arguments without its name.
BrixoldOptions ReadBrixoldOptions(std::span<char* const> args, std::ostream& out,
                                  std::ostream& err);

}  // namespace sa::console

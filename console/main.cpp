// brixold, the console edition of the seasonal-adjustment workbench.
#include <unistd.h>

#include <iostream>
#include <string_view>

#include "console/menus.h"

int main(int argc, char** argv) {
  ConsoleOptions options;
  options.Escapes = isatty(STDOUT_FILENO) == 1;
  options.Echo = isatty(STDIN_FILENO) != 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-bell") {
      options.Bell = false;
    } else {
      std::cerr << "usage: brixold [--no-bell]\n"
                << "  --no-bell  refusals are not preceded by the terminal's bell\n";
      return arg == "--help" ? 0 : 2;
    }
  }
  Console console(std::cin, std::cout, options);
  return RunBrixold(console);
}

// brixold, the console edition of the seasonal-adjustment workbench.
#include <unistd.h>

#include <iostream>
#include <string_view>

#include "console/graphwindow.h"
#include "console/menus.h"

int main(int argc, char** argv) {
  // Standard input is read through its own buffer, so that the console can tell whether a
  // line is already waiting there while a figure is shown.
  std::ios::sync_with_stdio(false);
  ConsoleOptions options;
  options.Escapes = isatty(STDOUT_FILENO) == 1;
  options.Echo = isatty(STDIN_FILENO) != 1;
  options.InputFd = STDIN_FILENO;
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
  // The window's toolkit is started by the first figure.
  WindowDisplay display;
  return RunBrixold(console, &display);
}

// brixold, the console edition of the seasonal-adjustment workbench.
#include <unistd.h>

#include <iostream>
#include <span>

#include "console/commandline.h"
#include "console/graphwindow.h"
#include "console/menus.h"

using namespace sa::console;

int main(int argc, char** argv) {
  // Standard input is read through its own buffer, so that the console can tell whether a
  // line is already waiting there while a figure is shown.
  std::ios::sync_with_stdio(false);
  const std::span<char* const> args(argv, static_cast<std::size_t>(argc));
  const BrixoldOptions command = ReadBrixoldOptions(args.subspan(args.empty() ? 0 : 1), std::cout, std::cerr);
  if (command.ExitNow) return *command.ExitNow;
  ConsoleOptions options;
  options.Bell = command.Bell;
  options.Escapes = isatty(STDOUT_FILENO) == 1;
  options.Echo = isatty(STDIN_FILENO) != 1;
  options.InputFd = STDIN_FILENO;
  Console console(std::cin, std::cout, options);
  // The window's toolkit is started by the first figure.
  WindowDisplay display;
  return RunBrixold(console, &display);
}

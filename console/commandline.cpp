/*
 * Reads brixold's arguments from left to right into BrixoldOptions. --no-bell only clears Bell and
 * may appear any number of times. The first --help, --version or wrong argument ends the reading
 * at once: its text goes to out or err, and ExitNow holds the exit status for the caller to
 * return.
 */
#include "console/commandline.h"

#include <string>
#include <string_view>
#include "console/namespace.h"

namespace sa::console {

namespace {

constexpr std::string_view Help =
    "Usage: brixold [OPTION]...\n"
    "The console edition of the seasonal-adjustment workbench: numbered menus and typed\n"
    "answers, with figures in a graphics window of its own.\n"
    "\n"
    "      --no-bell  refusals are not preceded by the terminal's bell\n"
    "  -h, --help     display this help and exit\n"
    "  -V, --version  output version information and exit\n"
    "\n"
    "Answers may be piped in, one a line: each is then written after its prompt, so that\n"
    "the transcript reads like the session, and the end of the input ends the program.\n"
    "Colours and clearing are used only when the output is a terminal.\n"
    "\n"
    "Figures need a display (DISPLAY or WAYLAND_DISPLAY), or a Qt platform named in\n"
    "QT_QPA_PLATFORM such as offscreen; the menus work without one.\n"
    "\n"
    "Exit status: 0 when the program ends, 1 when a figure finds no display,\n"
    "2 for a wrong option.\n"
    "\n"
    "Full documentation: man brixold\n";

// Returns 2 so that the caller can store the result straight into ExitNow as the exit status for a
// wrong argument.
int Refuse(std::ostream& err, const std::string& what) {
  err << "brixold: " << what << "\nTry 'brixold --help' for more information.\n";
  return 2;
}

}  // namespace

BrixoldOptions ReadBrixoldOptions(std::span<char* const> args, std::ostream& out,
                                  std::ostream& err) {
  BrixoldOptions options;
  // Order matters: "--no-bell --help" prints the help, but "--bogus --help" is refused with status
  // 2 before --help is reached.
  for (const char* text : args) {
    const std::string_view arg = text;
    if (arg == "--no-bell") {
      options.Bell = false;
    } else if (arg == "--help" || arg == "-h") {
      out << Help;
      options.ExitNow = 0;
      return options;
    } else if (arg == "--version" || arg == "-V") {
      out << "brixold (seasonal adjustment workbench) " WB_VERSION "\n";
      options.ExitNow = 0;
      return options;
    } else {
      // A leading "--" gives "unrecognized option" and a single "-" gives "invalid option", so "-"
      // on its own is also an invalid option. Any other text is refused as an extra operand, since
      // no operands are accepted.
      options.ExitNow =
          arg.starts_with("-")
              ? Refuse(err, (arg.starts_with("--") ? "unrecognized option '" : "invalid option '") +
                                std::string(arg) + "'")
              : Refuse(err, "extra operand '" + std::string(arg) + "'");
      return options;
    }
  }
  // With no arguments, Bell stays on and ExitNow stays empty, so the program goes on to run.
  return options;
}

}  // namespace sa::console

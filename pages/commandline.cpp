#include "pages/commandline.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Help =
    "Usage: kestran [OPTION]...\n"
    "The seasonal-adjustment workbench: read an economic time series, detrend it, design\n"
    "and apply a seasonal-adjustment filter, plot the results and save the components.\n"
    "\n"
    "  -h, --help     display this help and exit\n"
    "  -V, --version  output version information and exit\n"
    "\n"
    "The window needs a graphical session (DISPLAY or WAYLAND_DISPLAY), or a Qt platform\n"
    "named in QT_QPA_PLATFORM. Qt's own options, such as -platform NAME, -style NAME and\n"
    "-reverse, are passed on to Qt.\n"
    "\n"
    "Exit status: 0 when the program is closed, 1 when no window can be opened,\n"
    "2 for a wrong option.\n"
    "\n"
    "The console edition is brixold. Full documentation: man kestran\n";

// Qt's own options, and whether each takes a value.
struct ToolkitOption {
  std::string_view Name;
  bool TakesValue;
};
constexpr std::array<ToolkitOption, 14> ToolkitOptions{{{"-platform", true},
                                                        {"-platformpluginpath", true},
                                                        {"-platformtheme", true},
                                                        {"-plugin", true},
                                                        {"-display", true},
                                                        {"-geometry", true},
                                                        {"-qwindowgeometry", true},
                                                        {"-qwindowtitle", true},
                                                        {"-style", true},
                                                        {"-stylesheet", true},
                                                        {"-session", true},
                                                        {"-name", true},
                                                        {"-reverse", false},
                                                        {"-widgetcount", false}}};

const ToolkitOption* FindToolkitOption(std::string_view arg) {
  if (arg.starts_with("--")) arg.remove_prefix(1);  // Qt takes --style as well as -style
  for (const ToolkitOption& option : ToolkitOptions)
    if (option.Name == arg) return &option;
  return nullptr;
}

int Refuse(std::ostream& err, std::string_view what) {
  err << "kestran: " << what << "\nTry 'kestran --help' for more information.\n";
  return 2;
}

}  // namespace

KestranOptions ReadKestranOptions(std::span<char* const> args, std::ostream& out,
                                  std::ostream& err) {
  KestranOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << Help;
      options.ExitNow = 0;
      return options;
    }
    if (arg == "--version" || arg == "-V") {
      out << "kestran (seasonal adjustment workbench) " WB_VERSION "\n";
      options.ExitNow = 0;
      return options;
    }
    if (const ToolkitOption* toolkit = FindToolkitOption(arg)) {
      if (toolkit->TakesValue && ++i == args.size()) {
        options.ExitNow = Refuse(err, "option '" + std::string(arg) + "' requires an argument");
        return options;
      }
      continue;
    }
    options.ExitNow =
        arg.starts_with("-")
            ? Refuse(err, (arg.starts_with("--") ? "unrecognized option '" : "invalid option '") +
                              std::string(arg) + "'")
            : Refuse(err, "extra operand '" + std::string(arg) + "'");
    return options;
  }
  return options;
}

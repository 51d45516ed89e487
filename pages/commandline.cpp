/*
 * Reads the program's arguments before any window opens and decides among help, version, a
 * refusal, a batch run, or leaving the rest to Qt. ReadKestranOptions first looks for --batch
 * anywhere. If it is there, --help or -h still wins; otherwise ReadBatchOptions parses the
 * arguments with its own rules. Without --batch, the arguments are read in order, and the first
 * help, version or wrong argument ends the reading. Refusals are written to err and give exit
 * status 2; help and version are written to out and give 0.
 */
#include "pages/commandline.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include "pages/namespace.h"

namespace sa::pages {

namespace {

constexpr std::string_view Help =
    "Usage: kestran [OPTION]...\n"
    "  or:  kestran --batch RECIPE --out DIR [--jobs N] FILE...\n"
    "The seasonal-adjustment workbench: read an economic time series, detrend it, design\n"
    "and apply a seasonal-adjustment filter, plot the results and save the components.\n"
    "\n"
    "  -h, --help          display this help and exit\n"
    "  -V, --version       output version information and exit\n"
    "      --batch RECIPE  run the recipe over each FILE (a folder stands for the files in\n"
    "                      it), without a window; needs --out\n"
    "      --out DIR       where the batch writes DIR/STEM-COMPONENT.csv (dated series) or\n"
    "                      .txt, figures DIR/STEM-KIND.FORMAT, and a copy of the recipe\n"
    "      --jobs N        files run at once (default: one a core)\n"
    "\n"
    "A batch writes one line a file on standard output: the file, its points, and ok or\n"
    "the sentence of the refusal with the recipe's line. A file's outputs appear all\n"
    "together or not at all, and no existing file is replaced.\n"
    "\n"
    "The window needs a graphical session (DISPLAY or WAYLAND_DISPLAY), or a Qt platform\n"
    "named in QT_QPA_PLATFORM. Qt's own options, such as -platform NAME, -style NAME and\n"
    "-reverse, are passed on to Qt.\n"
    "\n"
    "Exit status: 0 when the program is closed, 1 when no window can be opened,\n"
    "2 for a wrong option. A batch: 0 when every file succeeded, 1 when any was\n"
    "refused, 2 for a bad recipe or wrong options.\n"
    "\n"
    "The console edition is brixold. Full documentation: man kestran\n";

// Qt's own options, and whether each takes a value.
struct ToolkitOption {
  std::string_view Name;
  bool TakesValue;
};
// Searched in order by FindToolkitOption. TakesValue tells the window-mode loop to skip the next
// argument as the option's value: with -style NAME, NAME is consumed.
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

// Returns a pointer into ToolkitOptions, or null. One dash is dropped from a double-dash argument,
// so --style matches -style; ---style becomes --style and matches nothing.
const ToolkitOption* FindToolkitOption(std::string_view arg) {
  if (arg.starts_with("--")) arg.remove_prefix(1);  // Qt takes --style as well as -style
  for (const ToolkitOption& option : ToolkitOptions)
    if (option.Name == arg) return &option;
  return nullptr;
}

// Returns 2 so that callers can store the result straight into ExitNow.
int Refuse(std::ostream& err, std::string_view what) {
  err << "kestran: " << what << "\nTry 'kestran --help' for more information.\n";
  return 2;
}

std::optional<long> ParseWhole(const std::string& text) {
  // Only one to six decimal digits are accepted, with no sign or spaces. Six digits keep n at most
  // 999999, so the sum cannot overflow a long. For example, "0012" gives 12, while "-3" and
  // "1234567" give nullopt.
  if (text.empty() || text.size() > 6) return std::nullopt;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The options of a batch run; the arguments begin at --batch.
KestranOptions ReadBatchOptions(std::span<char* const> args, std::ostream& err) {
  KestranOptions options;
  BatchRequest request;
  bool haveOut = false, optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Advances i onto the option's value. At the end of args it stores the refusal in options and
    // yields nullopt, and each caller then returns options with ExitNow already set.
    const auto value = [&](std::string_view name) -> std::optional<std::string> {
      if (++i == args.size()) {
        options.ExitNow = Refuse(err, "option '" + std::string(name) + "' requires an argument");
        return std::nullopt;
      }
      return std::string(args[i]);
    };
    // After --, every argument, even one beginning with a dash, is taken as a FILE.
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && arg == "--batch") {
      // A second --batch is refused once a recipe has been recorded.
      if (!request.RecipeFile.empty()) {
        options.ExitNow = Refuse(err, "option '--batch' given twice");
        return options;
      }
      const auto v = value(arg);
      if (!v) return options;
      request.RecipeFile = *v;
    } else if (!optionsEnd && arg == "--out") {
      const auto v = value(arg);
      if (!v) return options;
      request.OutFolder = *v;
      haveOut = true;
    } else if (!optionsEnd && arg == "--jobs") {
      const auto v = value(arg);
      if (!v) return options;
      const auto n = ParseWhole(*v);
      // ParseWhole has already refused anything longer than six digits; this check narrows the
      // value to 1 through 256, so "0" and "300" are both refused.
      if (!n || *n < 1 || *n > 256) {
        options.ExitNow = Refuse(err, "--jobs takes a whole number from 1 to 256, not '" + *v + "'");
        return options;
      }
      request.Jobs = static_cast<unsigned>(*n);
    } else if (!optionsEnd && arg.starts_with("-") && arg.size() > 1) {
      options.ExitNow = Refuse(err, "unrecognized option '" + std::string(arg) + "' in a batch");
      return options;
    } else {
      request.Files.emplace_back(arg);
    }
  }
  // haveOut alone is not enough: an --out given an empty string is refused as well.
  if (!haveOut || request.OutFolder.empty()) {
    options.ExitNow = Refuse(err, "a batch needs --out DIR, the folder of its outputs");
    return options;
  }
  if (request.Files.empty()) {
    options.ExitNow = Refuse(err, "a batch needs at least one FILE to run the recipe on");
    return options;
  }
  // Batch is filled only after every check passes, so on any refusal it stays empty.
  options.Batch = std::move(request);
  return options;
}

}  // namespace

KestranOptions ReadKestranOptions(std::span<char* const> args, std::ostream& out,
                                  std::ostream& err) {
  KestranOptions options;
  // Any argument equal to --batch switches to batch parsing, even one that stands as a Qt option's
  // value, as in -style --batch.
  for (char* const arg : args)
    if (std::string_view(arg) == "--batch") {
      for (char* const a : args) {  // help and version still win
        if (std::string_view(a) == "--help" || std::string_view(a) == "-h") {
          out << Help;
          options.ExitNow = 0;
          return options;
        }
      }
      return ReadBatchOptions(args, err);
    }
  // In window mode the first help, version or wrong argument ends the loop, so in "-x --help" the
  // -x is refused before --help is reached.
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
      // A value-taking Qt option at the end of args is refused. Otherwise ++i skips its value, so
      // in "-style --help" the --help is read as the style name and no help is shown.
      if (toolkit->TakesValue && ++i == args.size()) {
        options.ExitNow = Refuse(err, "option '" + std::string(arg) + "' requires an argument");
        return options;
      }
      continue;
    }
    // Any other argument ends the reading. -x is an invalid option, --xyz an unrecognized one, and
    // a bare word an extra operand; a lone "-" counts as an invalid option.
    options.ExitNow =
        arg.starts_with("-")
            ? Refuse(err, (arg.starts_with("--") ? "unrecognized option '" : "invalid option '") +
                              std::string(arg) + "'")
            : Refuse(err, "extra operand '" + std::string(arg) + "'");
    return options;
  }
  // Nothing stopped the reading: ExitNow and Batch stay empty, and the caller goes on to open the
  // window.
  return options;
}

}  // namespace sa::pages

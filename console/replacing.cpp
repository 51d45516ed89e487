#include "console/replacing.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include "console/namespace.h"

namespace sa::console {

namespace fs = std::filesystem;

namespace {

// Whether the two names lead to one file, through links and other spellings included.
bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  const bool same = fs::equivalent(a, b, ec);
  return !ec && same;
}

}  // namespace

bool MayWriteFile(ConsoleState& s, const std::string& name) {
  Console& console = s.console;
  std::error_code ec;
  const fs::file_status status = fs::status(name, ec);
  if (!fs::exists(status) || fs::is_directory(status)) return true;

  const std::string kept = "The file " + name + " has been kept. Nothing has been written.";
  console.Beep(3);
  if (SameFile(name, s.DataFileName))
    console.WriteLine("    Warning: the file " + name + " holds the data that were read.");
  const std::optional<bool> replace =
      console.YesOrNoUntilEnd("    The file " + name + " already exists. Do you wish to replace it?");
  if (!replace) {
    // The input has ended: the file is kept, and the run ends as at any prompt (control flow,
    // caught only by the program's outer loop).
    console.WriteLine("    " + kept);
    throw EndOfInput{};
  }
  // The prompt asks again at once: no wait for RETURN in between.
  if (!*replace) WriteIndented(console, kept);
  return *replace;
}

std::optional<std::string> NameToWrite(ConsoleState& s,
                                       const std::function<std::optional<std::string>()>& ask) {
  for (;;) {
    std::optional<std::string> name = ask();
    if (!name || name->empty()) return std::nullopt;
    if (MayWriteFile(s, *name)) return name;
  }
}

}  // namespace sa::console

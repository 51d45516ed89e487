/*
 * Decides from environment variables and socket files whether a display can be reached, without
 * starting the toolkit. A list in QT_QPA_PLATFORM is tried entry by entry; with no such list, a
 * Wayland or an X display is looked for.
 */
#include "graphs/qt/display.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include "graphs/qt/namespace.h"

namespace sa::graphs_qt {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool HasWaylandDisplay() {
  const std::string wayland = Variable("WAYLAND_DISPLAY");
  if (wayland.empty()) return false;
  // An absolute WAYLAND_DISPLAY names the socket itself; otherwise the socket lives in the runtime
  // folder.
  if (wayland.front() == '/') return Exists(wayland);
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  return !runtime.empty() && Exists(runtime + "/" + wayland);
}

bool HasXDisplay() {
  const std::string x = Variable("DISPLAY");
  if (x.empty()) return false;
  if (x.front() != ':') return true;  // a display on another host
  const std::size_t dot = x.find('.');
  // ":1.0" gives "1", so the socket /tmp/.X11-unix/X1 must exist; a bare ":" gives an empty number
  // and fails.
  const std::string number = x.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
  return !number.empty() && Exists("/tmp/.X11-unix/X" + number);
}

// A platform by its name; what follows a ':' are its options.
bool PlatformCanStart(std::string_view platform) {
  platform = platform.substr(0, platform.find(':'));
  if (platform == "xcb") return HasXDisplay();
  // Variants such as "wayland-egl" count as Wayland too.
  if (platform.starts_with("wayland")) return HasWaylandDisplay();
  // An empty entry, such as one between two ';', cannot start.
  return !platform.empty();  // offscreen, minimal, vnc and the like need no display here
}

}  // namespace

bool HasDisplay() {
  const std::string chosen = Variable("QT_QPA_PLATFORM");
  if (!chosen.empty()) {
    std::string_view rest = chosen;
    for (;;) {
      const std::size_t semicolon = rest.find(';');
      // The first entry that can start decides; reaching the last entry without one gives false.
      if (PlatformCanStart(rest.substr(0, semicolon))) return true;
      if (semicolon == std::string_view::npos) return false;
      rest.remove_prefix(semicolon + 1);
    }
  }
  return HasWaylandDisplay() || HasXDisplay();
}

}  // namespace sa::graphs_qt

// kestran: the windowed workbench. It starts with the title page alone.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/workbench.h"
#include "pages/application.h"
#include "pages/navigator.h"
#include "pages/qthost.h"
#include "pages/titlepage.h"

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Whether a display can plausibly be reached, decided before the toolkit tries and aborts.
// A local X display (":0") needs its socket; a Wayland display needs its socket in the
// runtime folder. A chosen Qt platform and remote X displays are trusted.
bool HasDisplay() {
  if (!Variable("QT_QPA_PLATFORM").empty()) return true;
  const std::string wayland = Variable("WAYLAND_DISPLAY");
  if (!wayland.empty()) {
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    if (wayland.front() == '/'
            ? std::filesystem::exists(wayland)
            : !runtime.empty() && std::filesystem::exists(runtime + "/" + wayland))
      return true;
  }
  const std::string x = Variable("DISPLAY");
  if (x.empty()) return false;
  if (x.front() != ':') return true;  // a display on another host
  const std::string number =
      x.substr(1, x.find('.') == std::string::npos ? std::string::npos : x.find('.') - 1);
  return std::filesystem::exists("/tmp/.X11-unix/X" + number);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "kestran: no display to open a window on; start it from a graphical desktop "
                 "session (DISPLAY or WAYLAND_DISPLAY).\n");
    return 1;
  }
  GuardedApplication app(argc, argv);
  Navigator nav;
  QtHost host(nav);
  app.SetHost(&host);
  Workbench wb(host);
  TFtitlepage title(wb, nav);
  nav.StartRoot(title);
  title.show();
  return app.exec();
}

// kestran: the windowed workbench. It starts with the title page alone.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "core/workbench.h"
#include "pages/navigation.h"
#include "pages/qthost.h"
#include "pages/titlepage.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "kestran: no display found (DISPLAY and WAYLAND_DISPLAY are not set); it needs "
                 "a graphical desktop to run.\n");
    return 1;
  }
  QApplication app(argc, argv);
  QtHost host;
  Workbench wb(host);
  host.SetWorkbench(wb);
  TFtitlepage title(wb);
  StartRootPage(title);
  title.show();
  return app.exec();
}

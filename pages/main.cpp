// kestran: the windowed workbench. It starts with the title page alone.
#include <cstdio>
#include <iostream>

#include "core/workbench.h"
#include "graphs/qt/display.h"
#include "pages/application.h"
#include "pages/batchfigures.h"
#include "pages/commandline.h"
#include "pages/navigator.h"
#include "pages/qthost.h"
#include "pages/titlepage.h"

using namespace sa::core;
using namespace sa::graphs_qt;
using namespace sa::pages;

int main(int argc, char* argv[]) {
  const std::span<char* const> args(argv, static_cast<std::size_t>(argc));
  // The program name is skipped before the options are read; an empty argv gives an empty span
  // instead of a subspan past the end.
  const KestranOptions options = ReadKestranOptions(args.subspan(args.empty() ? 0 : 1), std::cout, std::cerr);
  if (options.ExitNow) return *options.ExitNow;
  // A batch run returns before the display check, so it needs no window system; the program name
  // is passed when there is one.
  if (options.Batch) return RunKestranBatch(*options.Batch, args.empty() ? nullptr : args[0]);
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "kestran: no display to open a window on; start it from a graphical desktop "
                 "session (DISPLAY or WAYLAND_DISPLAY).\n");
    return 1;
  }
  // Each object is built after the one it is given: the host gets the navigator, the application
  // the host, and the workbench the host.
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

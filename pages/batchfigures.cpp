#include "pages/batchfigures.h"

#include <unistd.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <memory>
#include <vector>

#include "graphs/framing.h"
#include "graphs/plan.h"
#include "graphs/qt/figure_export.h"
#include "steps/recipesteps.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

// The page the batch paints on: the plot page's size at its start.
constexpr int PageWidth = 1024, PageHeight = 768;

void PaintBatchFigure(const Workbench& wb, const std::string& path) {
  SaveFigure(PlanFigure(wb, ScreenFrameOnPage(wb, PageWidth, PageHeight)), PageWidth, PageHeight,
             1, path);
}

// Qt wants a private runtime folder and warns on the standard error when none is named: a
// batch without XDG_RUNTIME_DIR makes one of its own (mode 0700) for the toolkit's life.
class RuntimeFolder {
 public:
  RuntimeFolder() {
    const char* named = std::getenv("XDG_RUNTIME_DIR");
    if (named != nullptr && *named != '\0') return;
    std::error_code error;
    std::string folder =
        (std::filesystem::temp_directory_path(error) / "kestran-XXXXXX").string();
    if (error) folder = "/tmp/kestran-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return;
    path_ = folder;
    ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
  }
  ~RuntimeFolder() {
    if (path_.empty()) return;
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

 private:
  std::string path_;
};

}  // namespace

int RunKestranBatch(const BatchRequest& asked, const char* programName) {
  // Blocked before the toolkit makes any thread, so that a stopping signal reaches the batch.
  const BlockBatchSignals blocked;
  BatchRequest request = asked;
  request.StopOnSignals = true;
  FigurePainter painter;
  std::optional<RuntimeFolder> runtime;  // declared first, so that it outlives the toolkit
  std::unique_ptr<QGuiApplication> toolkit;
  // Qt's offscreen platform paints fonts without a display; it is named here, not taken from
  // the environment, so that a batch never opens a window.
  std::vector<char*> argv;
  std::string name = programName ? programName : "kestran", platform = "-platform",
              offscreen = "offscreen";
  int argc = 3;
  if (RecipeNeedsPainter(request.RecipeFile)) {
    runtime.emplace();
    argv = {name.data(), platform.data(), offscreen.data(), nullptr};
    toolkit = std::make_unique<QGuiApplication>(argc, argv.data());
    painter = PaintBatchFigure;
  }
  return RunBatch(request, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, painter);
}

}  // namespace sa::pages

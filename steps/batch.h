// The batch runner: one recipe over many files, each file's outputs written all together or
// not at all.
#pragma once

#include <signal.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/workbench.h"
#include "steps/namespace.h"

namespace sa::steps {

struct BatchRequest {
  std::string RecipeFile;
  std::string OutFolder;
  unsigned Jobs = 0;  // 0: one a core
  // Files to run; a folder stands for the ordinary files in it (not its subfolders, nor
  // hidden files), in the order of their names.
  std::vector<std::string> Files;
  // Whether SIGINT, SIGTERM and SIGHUP stop the batch cleanly: no file is begun after one,
  // a file whose outputs are not yet placed is given up, every file placed has its line, the
  // staging folders go, and RunBatch returns 128 + the signal's number. The signals must be
  // blocked in every thread of the program (BlockBatchSignals, before any thread is made).
  bool StopOnSignals = false;
};

// Blocks SIGINT, SIGTERM and SIGHUP in the calling thread and in the threads it makes later,
// so that a batch run with StopOnSignals takes them; the mask it replaced comes back at its end.
class BlockBatchSignals {
 public:
  BlockBatchSignals();
  ~BlockBatchSignals();
  BlockBatchSignals(const BlockBatchSignals&) = delete;
  BlockBatchSignals& operator=(const BlockBatchSignals&) = delete;

 private:
  sigset_t before_;
};

// Paints a figure as PDF, SVG or PNG by the path's extension (throws FileError); empty where
// the program cannot paint.
using FigurePainter = std::function<void(const Workbench&, const std::string&)>;

// Whether the recipe in the file has a figure step that needs painting (PDF, SVG or PNG):
// the program then makes its painter before running. False for a recipe that cannot be read.
bool RecipeNeedsPainter(const std::string& recipeFile);

// Runs the batch. Writes one line a file on out ("FILE: N points: ok", or the refusal's
// sentence in place of ok), a progress bar on err when progress is set, and a bad recipe or
// output folder on err. Returns the exit status: 0 when every file succeeded, 1 when any was
// refused, 2 for a bad recipe or output folder (nothing is then read or written), and 128 + the
// signal's number for a batch stopped by a signal (request.StopOnSignals).
int RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err, bool progress,
             const FigurePainter& painter);

}  // namespace sa::steps

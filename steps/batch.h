// The batch runner: one recipe over many files, each file's outputs written all together or
// not at all.
#pragma once

#include <signal.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/workbench.h"
#include "steps/recipe.h"
#include "steps/report.h"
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

// ---- One file at a time, for a batch spread over other processes or machines (the Python
// module's kestran.dask): the same outputs, placed in the same way, as RunBatch's.

// What one file of a batch came to: its line, and what the end of the batch writes from.
struct BatchFileResult {
  std::string File;
  bool Ok = false;
  bool Skipped = false;      // passed over (a twin, an undated file of a folder): not refused
  LongInt Points = 0;
  LongInt PointsInFile = 0;  // more than Points: the file was cut to its layout's limit
  std::string Sentence;      // the refusal, or why it was passed over
  bool Done = true;          // false: not run, the batch having been stopped first
  FileSummary Summary;       // what the batch's summary and report tell of it
};

// The result as text and back, to be carried between processes unchanged. A text that is not
// one gives false.
std::string BatchResultText(const BatchFileResult& result);
bool BatchResultFromText(std::string_view text, BatchFileResult& result);

// The file's line of the batch ("FILE: N points: ok"), without its line end.
std::string BatchLine(const BatchFileResult& result);

// Readies the output folder as RunBatch does before its first file: reads and checks the
// recipe, makes the folder, copies the recipe into it and finishes what a batch killed earlier
// left half placed. Returns 0, or 2 with the sentence on err (nothing is then read or written).
int PrepareBatchFolder(const std::string& recipeFile, const std::string& outFolder,
                       Recipe& recipe, std::ostream& err);

// The files a request names, in the batch's order, folders opened: for each, whether it came
// from a folder, and the results of those decided before running (a twin, a second file of the
// same stem), which are not run. err: an output folder named as an input.
struct BatchFiles {
  std::vector<std::string> Files;
  std::vector<bool> FromFolder;
  std::vector<bool> Decided;
  std::vector<BatchFileResult> Results;
};
BatchFiles ListBatchFiles(const BatchRequest& request, std::ostream& err);

// Runs the recipe on files of a prepared folder, one after another, as a job of the batch
// does: each file's outputs placed there, all or none, through a staging folder of its own
// that it keeps while it lives. Any process may run any file.
class BatchFileRunner {
 public:
  BatchFileRunner(const Recipe& recipe, const std::string& outFolder, const FigurePainter& painter);
  ~BatchFileRunner();
  BatchFileRunner(const BatchFileRunner&) = delete;
  BatchFileRunner& operator=(const BatchFileRunner&) = delete;

  // named: the name the batch was given for file (which this process opens by file); index:
  // the file's place in the batch, which names its card in the report.
  BatchFileResult Run(const std::string& file, const std::string& named, bool fromFolder,
                      std::size_t index);
  // Waits for the files placed so far to reach the disk (before the batch's end commits them).
  void WaitForItsFiles();

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

// One file with a runner of its own, its outputs waited for.
BatchFileResult RunBatchFile(const Recipe& recipe, const std::string& outFolder,
                             const std::string& file, bool fromFolder, std::size_t index,
                             const FigurePainter& painter);

// What the batch writes at its end, from the results of every file in order: the summary and
// the report of the run (recipeName, the recipe file's name, heads the report; a failure to
// write them is said on err), then the folder's changes are committed to the disk. Returns
// the exit status of a batch not stopped: 0 when every file succeeded, 1 when any was refused.
int FinishBatch(const Recipe& recipe, const std::string& recipeName, const std::string& outFolder,
                const std::vector<BatchFileResult>& results, std::ostream& err);

// Runs the batch. Writes one line a file on out ("FILE: N points: ok", or the refusal's
// sentence in place of ok), a progress bar on err when progress is set, and a bad recipe or
// output folder on err. Returns the exit status: 0 when every file succeeded, 1 when any was
// refused, 2 for a bad recipe or output folder (nothing is then read or written), and 128 + the
// signal's number for a batch stopped by a signal (request.StopOnSignals).
int RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err, bool progress,
             const FigurePainter& painter);

}  // namespace sa::steps

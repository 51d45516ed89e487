// The steps of a recipe run on a Workbench, and the steps a walk through kestran records.
// recipesteps.cpp is the one place where a recipe's steps meet the operations: a parsed step
// becomes the operation's settings there, and an operation's settings become a recipe line.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/seriesreader.h"
#include "core/status.h"
#include "core/workbench.h"
#include "steps/recipe.h"
#include "steps/report.h"
#include "steps/namespace.h"

namespace sa::steps {

struct ButterworthSettings;
struct PolynomialSettings;
struct SmoothingSettings;
struct LowpassSettings;
struct DeletionSettings;
struct HodrickPrescottSettings;
struct ExtensionSettings;
enum class Component;

// The host of a recipe run: nothing is shown, each question is answered as the running step's
// settings say, and a figure goes to the file the figure step names.
class RecipeHost : public Host {
 public:
  void Message(std::string_view) override {}
  void Information(std::string_view) override {}
  bool Confirm(std::string_view text) override { return Answer(text); }
  bool Warn(std::string_view text) override { return Answer(text); }
  std::optional<FigureFileRequest> ShowPlot(const Workbench& wb) override;
  void ReportError(std::string_view text) override { Reported = text; }
  std::optional<std::string> OpenFileName(std::string_view) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(std::string_view) override { return std::nullopt; }

  // The answer to every question while a step runs, and the questions answered No.
  bool Yes = false;
  std::string Declined;
  std::string Reported;

  // Writes a figure as PDF, SVG or PNG (by the path's extension); supplied by a program that
  // can paint. Without it a figure step in one of those formats is refused.
  std::function<void(const Workbench&, const std::string&)> PaintFigure;
  // Where ShowPlot writes the figure of the running figure step; empty: figures are not drawn.
  std::string FigurePath;

 private:
  bool Answer(std::string_view text) {
    if (!Yes) Declined = text;
    return Yes;
  }
};

// What a recipe run writes for one file: STEM-COMPONENT.csv (dated data) or .txt, and
// STEM-KIND.FORMAT for figures, all in Folder, a staging folder of the run's own (files are
// written there in place, and the batch places and flushes them).
struct RecipeOutputs {
  std::string Folder;
  std::string Stem;
  std::vector<std::string> Written;  // the names, in the order written
  // The points an undated file holds when it holds more than its layout keeps (the first
  // ones are read, as the pages read them); 0 otherwise.
  LongInt PointsInFile = 0;
  // The output folder the staged files will be placed in: sentences about a file name it
  // there, never the staging folder. Empty: Folder is where the files stay.
  std::string FinalFolder = {};
  // A file a folder stood for: when it has no dates and the recipe gives no frequency= for a
  // seasonal filter that needs one, it is passed over (Skipped, with the sentence of why)
  // rather than refused.
  bool SkipUndated = false;
  bool Skipped = false;
  // What the batch's summary and report tell of the file: its read, and what a diagnose step
  // found.
  FileSummary Summary = {};
  // A series held in memory (the Python module's): when Given is set, the read step takes it in
  // place of reading the file, and when Kept is set, each save keeps its component there in
  // place of writing a file, and figures are not drawn.
  const SeriesRead* Given = nullptr;
  struct KeptSeries {
    std::string Word;          // the component, as the save step names it
    std::vector<Real> Values;  // its points, as the file would hold them
    DateRecord Start;          // the first period of dated data (DataFrequency 0: undated)
  };
  std::vector<KeptSeries>* Kept = nullptr;
};

// Reads the file and runs every step of the recipe on it. The Workbench should be fresh (a
// job's Workbench is reset with ResetForRecipe). points is the number of points read (0 when
// the file could not be read). A refusal's sentence begins "line N: " with the line of the
// step that refused.
Status RunRecipe(Workbench& wb, RecipeHost& host, const Recipe& recipe, const std::string& file,
                 RecipeOutputs& outputs, LongInt& points);

// What the steps of a recipe make, learnt from the model's own commits (steps/model) on a
// scratch state of no data, step by step, and asked of a save or a figure as the run asks it.
// The check of a recipe refuses with it a save or figure of a component that the chain before
// cannot make.
class RecipeMakes {
 public:
  RecipeMakes();
  ~RecipeMakes();
  RecipeMakes(const RecipeMakes&) = delete;
  RecipeMakes& operator=(const RecipeMakes&) = delete;
  // Takes the step's commits; a save or figure of a component not made is refused with a
  // sentence that names the steps that make it (without the line).
  Status Take(const RecipeStep& step);

 private:
  struct Scratch;
  std::unique_ptr<Scratch> scratch_;
};

// The state a run starts from, keeping the Workbench's Fourier plans.
void ResetForRecipe(Workbench& wb);

// ---- Recording a walk

// The stages of the model a recorded step belongs to; a commit of a stage drops the steps of
// the stages after it (see steps/model).
enum class RecipeStage : LongInt { Read = 0, Data = 1, Trend = 2, Extension = 3, Cycle = 4,
                                   Seasonal = 5 };

// Records a committed step of the stage. A save records in the stage of what it saves.
void RecordStep(Workbench& wb, RecipeStage stage, const RecipeStep& step);
// Drops the recorded steps from stage `from` on.
void DropRecordedSteps(Workbench& wb, RecipeStage from);

// The recipe of the walk so far: the chain that made the present results.
std::string RecordedRecipe(const Workbench& wb);

// The steps of the operations, as a walk records them.
// The read with the data's frequency and (when the file gave no dates) the start.
RecipeStep ReadStep(const Workbench& wb, bool fileDated);
RecipeStep TransformStep(const char* keyword);
RecipeStep ButterworthStep(const ButterworthSettings& settings);
RecipeStep HodrickPrescottStep(const HodrickPrescottSettings& settings);
RecipeStep DeletionStep(const DeletionSettings& settings);
RecipeStep ExtensionStep(const ExtensionSettings& settings);
RecipeStep PolynomialStep(const PolynomialSettings& settings);
// doubtfulAnswered: the walk was asked about doubtful smoothing values and answered Yes.
RecipeStep SmoothingStep(const SmoothingSettings& settings, bool doubtfulAnswered);
RecipeStep LowpassStep(const LowpassSettings& settings);
// The time-domain seasonal filter designed last, as it stands in the Workbench; cycleKept: the
// smoothed cycle did not overwrite the adjusted data.
RecipeStep SeasonalFilterStep(const Workbench& wb, bool cycleKept);
// The stop-band filter applied last: its profile and the widths of every seasonal frequency.
RecipeStep StopBandStep(const Workbench& wb);
// valuesAlone: dated data saved without their dates.
RecipeStep SaveStepOf(Component component, bool valuesAlone = false);
// The stage a saved component was made in.
RecipeStage StageOf(Component component);

}  // namespace sa::steps

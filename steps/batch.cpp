#include "steps/batch.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "core/fileerror.h"
#include "core/seriesreader.h"
#include "core/text.h"
#include "core/wholefile.h"
#include "steps/flow.h"
#include "steps/recipe.h"
#include "steps/recipesteps.h"

namespace fs = std::filesystem;

namespace {

// A name as it can be shown on one line.
std::string Printable(const std::string& text) {
  std::string shown;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    shown += u < 32 || u == 127 ? '?' : c;
  }
  return shown;
}

struct Outcome {
  bool Done = false;
  bool Ok = false;
  LongInt Points = 0;
  std::string Sentence;
};

// The files a request names, folders opened one level.
std::vector<std::string> ExpandFiles(const BatchRequest& request) {
  std::vector<std::string> files;
  std::error_code ec;
  const fs::path out = fs::weakly_canonical(request.OutFolder, ec);
  for (const std::string& name : request.Files) {
    if (!fs::is_directory(name, ec)) {
      files.push_back(name);
      continue;
    }
    std::vector<std::string> inside;
    for (const fs::directory_entry& entry : fs::directory_iterator(name, ec)) {
      const std::string leaf = entry.path().filename().string();
      if (leaf.starts_with(".")) continue;
      std::error_code e;
      if (entry.is_directory(e)) continue;  // the output folder among them too
      inside.push_back(entry.path().string());
    }
    std::sort(inside.begin(), inside.end());
    files.insert(files.end(), inside.begin(), inside.end());
  }
  return files;
}

// Puts a staged file in place under its final name, never over an existing file: a rename
// that refuses a taken name, or where the file system has none, a link and an unlink.
int PlaceOne(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// Moves the outputs from the temporary folder into place, none over an existing file; if any
// cannot be placed, the ones already placed are taken away again.
Status PlaceOutputs(const std::string& temp, const std::string& folder,
                    const std::vector<std::string>& names, std::vector<std::string>& placed) {
  const std::size_t before = placed.size();
  for (const std::string& name : names) {
    const std::string from = (fs::path(temp) / name).string();
    const std::string to = (fs::path(folder) / name).string();
    if (const int code = PlaceOne(from, to); code != 0) {
      for (std::size_t k = before; k < placed.size(); ++k) ::unlink(placed[k].c_str());
      placed.resize(before);
      if (code == EEXIST)
        return Status::Refuse("the output folder already holds " + name +
                              "; nothing was written for this file.");
      return Status::Refuse("the output " + name + " could not be written: " +
                            std::strerror(code) + "; nothing was written for this file.");
    }
    placed.push_back(to);
  }
  return Status::Ok();
}

// Flushes the placed files to the disk, each by its own descriptor, so that the batch waits
// for its own writes alone and not for every pending write of the file system.
void FlushFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    (void)::fdatasync(fd);
    ::close(fd);
  }
}

void FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

class Job {
 public:
  Job(const Recipe& recipe, const std::string& folder, const FigurePainter& painter)
      : recipe_(recipe), folder_(folder), wb_(host_) {
    host_.PaintFigure = painter;
  }
  ~Job() {
    std::error_code ec;
    if (!temp_.empty()) fs::remove_all(temp_, ec);
  }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  Outcome Run(const std::string& file, const std::string& stem) {
    Outcome outcome;
    outcome.Done = true;
    // One private folder a job, inside the output folder so that its files move into place.
    if (temp_.empty()) {
      std::string pattern = (fs::path(folder_) / ".kestran-XXXXXX").string();
      if (!::mkdtemp(pattern.data())) {
        outcome.Sentence = std::string("no temporary folder could be made in the output "
                                       "folder: ") + std::strerror(errno) + ".";
        return outcome;
      }
      temp_ = pattern;
    }
    RecipeOutputs outputs{temp_, stem, {}};
    ResetForRecipe(wb_);
    Status s =
        GuardedStatus([&] { return RunRecipe(wb_, host_, recipe_, file, outputs, outcome.Points); });
    if (s) s = PlaceOutputs(temp_, folder_, outputs.Written, placed_);
    // The folder is left empty for the next file, whatever happened: placed files have left
    // it, and after a refusal whatever the run wrote is removed.
    if (!s) {
      std::error_code ec;
      for (const fs::directory_entry& entry : fs::directory_iterator(temp_, ec))
        fs::remove_all(entry.path(), ec);
    }
    outcome.Ok = s.ok();
    if (!s) outcome.Sentence = s.Refusal();
    return outcome;
  }

  // The files this job placed, flushed to the disk.
  void Flush() { FlushFiles(placed_); }

 private:
  const Recipe& recipe_;
  std::string folder_;
  std::string temp_;
  std::vector<std::string> placed_;
  RecipeHost host_;
  Workbench wb_;
};

// Copies the recipe into the output folder; a different recipe of that name is kept, and the
// batch is refused.
Status CopyRecipe(const std::string& recipeFile, const std::string& text,
                  const std::string& folder) {
  const fs::path target = fs::path(folder) / fs::path(recipeFile).filename();
  std::error_code ec;
  if (fs::exists(target, ec)) {
    const LoadedFile there = LoadDataFile(target.string());
    if (there.Ok && there.Text == text) return Status::Ok();
    return Status::Refuse("the output folder already holds a different " +
                          target.filename().string() +
                          "; remove it or choose another folder. Nothing was read or written.");
  }
  return FileStatus([&] {
    WriteWholeFile(target.string(), text, "The recipe could not be copied to " + target.string());
    return Status::Ok();
  });
}

void DrawProgress(std::ostream& err, std::size_t done, std::size_t total) {
  constexpr std::size_t Width = 40;
  const std::size_t filled = total == 0 ? Width : done * Width / total;
  err << "\r[" << std::string(filled, '#') << std::string(Width - filled, ' ') << "] " << done
      << "/" << total << (done == total ? "\n" : "") << std::flush;
}

}  // namespace

bool RecipeNeedsPainter(const std::string& recipeFile) {
  const LoadedFile loaded = LoadDataFile(recipeFile);
  Recipe recipe;
  if (!loaded.Ok || !ParseRecipe(loaded.Text, recipe)) return false;
  return std::any_of(recipe.Steps.begin(), recipe.Steps.end(), [](const RecipeStep& s) {
    return s.Keyword == "figure" && s.Text("format") != "eps";
  });
}

int RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err, bool progress,
             const FigurePainter& painter) {
  const LoadedFile loaded = LoadDataFile(request.RecipeFile);
  if (!loaded.Ok) {
    err << "kestran: the recipe " << Printable(request.RecipeFile) << " " << loaded.Why << ".\n";
    return 2;
  }
  Recipe recipe;
  if (Status s = ParseRecipe(loaded.Text, recipe); !s) {
    err << "kestran: " << Printable(request.RecipeFile) << ": " << s.Refusal() << "\n";
    return 2;
  }
  std::error_code ec;
  fs::create_directories(request.OutFolder, ec);
  if (!fs::is_directory(request.OutFolder, ec)) {
    err << "kestran: the output folder " << Printable(request.OutFolder)
        << " is not a folder and cannot be made one.\n";
    return 2;
  }
  if (Status s = CopyRecipe(request.RecipeFile, loaded.Text, request.OutFolder); !s) {
    err << "kestran: " << s.Refusal() << "\n";
    return 2;
  }

  const std::vector<std::string> files = ExpandFiles(request);
  std::vector<std::string> stems(files.size());
  std::vector<Outcome> outcomes(files.size());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < files.size(); ++i) {
    stems[i] = fs::path(files[i]).stem().string();
    if (!seen.insert(stems[i]).second) {
      outcomes[i].Done = true;
      outcomes[i].Sentence =
          "an earlier file of this batch has the same name before its extension, and its "
          "outputs would be mixed with these.";
    }
  }

  unsigned jobs = request.Jobs != 0 ? request.Jobs : std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(files.size(), 1)));
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};
  auto work = [&](Job& job) {
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= files.size()) return;
      if (outcomes[i].Done) {  // refused before running
        std::lock_guard lock(mutex);
        finished.notify_all();
        continue;
      }
      Outcome outcome = job.Run(files[i], stems[i]);
      std::lock_guard lock(mutex);
      outcomes[i] = std::move(outcome);
      finished.notify_all();
    }
  };
  // Each job flushes the files it placed once it has no file left to run.
  auto workAndFlush = [&] {
    Job job(recipe, request.OutFolder, painter);
    work(job);
    job.Flush();
  };
  std::vector<std::thread> workers;
  for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(workAndFlush);

  // The lines in the order of the files, each as soon as its file and those before it are done.
  bool anyRefused = false;
  {
    std::unique_lock lock(mutex);
    for (std::size_t i = 0; i < files.size(); ++i) {
      finished.wait(lock, [&] { return outcomes[i].Done; });
      const Outcome& o = outcomes[i];
      anyRefused = anyRefused || !o.Ok;
      if (progress) err << "\r" << std::string(60, ' ') << "\r";
      out << Printable(files[i]) << ": " << o.Points << " points: "
          << (o.Ok ? std::string("ok") : Printable(o.Sentence)) << "\n"
          << std::flush;
      if (progress) DrawProgress(err, i + 1, files.size());
    }
  }
  for (std::thread& worker : workers) worker.join();
  // The names of the placed files, in the folder's own entry.
  FlushFolder(request.OutFolder);
  return anyRefused ? 1 : 0;
}

#include "steps/batch.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "core/fileerror.h"
#include "core/seriesreader.h"
#include "core/text.h"
#include "core/wholefile.h"
#include "steps/flow.h"
#include "steps/recipe.h"
#include "steps/recipesteps.h"
#include "steps/report.h"
#include "steps/namespace.h"

namespace sa::steps {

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
  bool Skipped = false;  // passed over (a twin, an undated file of a folder): not refused
  LongInt Points = 0;
  LongInt PointsInFile = 0;  // more than Points: the file was cut to its layout's limit
  std::string Sentence;
  FileSummary Summary;  // for summary.csv and report.html
};

// The endings of the files the reader takes, as a folder's members are chosen by them.
bool SeriesFileName(const fs::path& path) {
  std::string ending = path.extension().string();
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ending == ".txt" || ending == ".csv" || ending == ".tsv";
}

// The files a request names, folders opened one level; a member of a folder that has the
// stem of an earlier member (a series kept as .csv and as .txt) is its twin, and is noted
// beside the file it names.
struct FileList {
  std::vector<std::string> Files;
  std::vector<std::string> TwinOf;  // the earlier member of the same stem; empty for none
  std::vector<bool> FromFolder;     // a member of a folder named, not a file named
};

FileList ExpandFiles(const BatchRequest& request, std::ostream& err) {
  FileList list;
  std::error_code ec;
  for (const std::string& name : request.Files) {
    if (!fs::is_directory(name, ec)) {
      list.Files.push_back(name);
      list.TwinOf.emplace_back();
      list.FromFolder.push_back(false);
      continue;
    }
    // The output folder given as an input: what is in it are outputs, never inputs.
    std::error_code e;
    if (fs::equivalent(name, request.OutFolder, e)) {
      err << "kestran: " << Printable(name)
          << " is the output folder; the files in it are not read.\n";
      continue;
    }
    std::vector<fs::path> inside;
    // The output folder of an earlier batch: its summary is no series.
    const bool batchOutputs = fs::exists(fs::path(name) / "report.html", e);
    for (const fs::directory_entry& entry : fs::directory_iterator(name, ec)) {
      const std::string leaf = entry.path().filename().string();
      if (leaf.starts_with(".") || !SeriesFileName(entry.path())) continue;
      if (batchOutputs && leaf == "summary.csv") continue;
      if (entry.is_directory(e)) continue;  // the output folder among them too
      inside.push_back(entry.path());
    }
    std::sort(inside.begin(), inside.end());
    std::map<std::string, std::string> firstOfStem;
    for (const fs::path& path : inside) {
      const auto [at, fresh] = firstOfStem.emplace(path.stem().string(), path.string());
      list.Files.push_back(path.string());
      list.TwinOf.push_back(fresh ? std::string() : at->second);
      list.FromFolder.push_back(true);
    }
  }
  return list;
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

// A job's folder holds, while the outputs of a file with several are being placed, the list
// of their names. A batch killed meanwhile leaves it behind, and the next batch into the same
// folder finishes that placement (or, when it cannot, takes the placed ones away again).
constexpr const char* PlacingList = ".placing";

// Writes the names to place, one a line, and a line "." that says the list is whole; returns
// the errno of a failure, or 0.
int WritePlacingList(const std::string& temp, const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  text += ".\n";
  const std::string path = (fs::path(temp) / PlacingList).string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = 0;
  for (std::size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) error = put < 0 ? errno : EIO;
    else done += static_cast<std::size_t>(put);
  }
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

// The folders of earlier jobs that no running batch holds: each one's placement is finished or
// undone, so that every file's outputs are complete or absent, and the folder goes.
void FinishEarlierRuns(const std::string& folder, std::vector<std::string>& placed) {
  std::error_code ec;
  std::vector<fs::path> earlier;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::error_code e;
    if (entry.path().filename().string().starts_with(".kestran-") && entry.is_directory(e) &&
        !entry.is_symlink(e))
      earlier.push_back(entry.path());
  }
  for (const fs::path& temp : earlier) {
    const int fd = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // a batch running now holds it
      ::close(fd);
      continue;
    }
    // A list cut short was being written when the batch was killed: nothing was placed yet.
    const LoadedFile list = LoadDataFile((temp / PlacingList).string());
    if (list.Ok && (list.Text == ".\n" || list.Text.ends_with("\n.\n"))) {
      std::vector<std::string> names;
      for (std::size_t at = 0; at < list.Text.size();) {
        std::size_t end = list.Text.find('\n', at);
        if (end == std::string::npos) end = list.Text.size();
        const std::string name = list.Text.substr(at, end - at);
        at = end + 1;
        // Only plain names of this folder, never a path elsewhere.
        if (!name.empty() && name.find('/') == std::string::npos && name != "." && name != "..")
          names.push_back(name);
      }
      bool complete = true;
      for (const std::string& name : names) {
        const std::string from = (temp / name).string();
        const std::string to = (fs::path(folder) / name).string();
        struct stat staged {}, there {};
        if (::lstat(from.c_str(), &staged) != 0) continue;  // placed before the kill
        // Linked into place but not yet unlinked from the job's folder: placed.
        if (::lstat(to.c_str(), &there) == 0 && there.st_ino == staged.st_ino &&
            there.st_dev == staged.st_dev) {
          ::unlink(from.c_str());
          continue;
        }
        if (PlaceOne(from, to) != 0) {
          complete = false;
          break;
        }
      }
      for (const std::string& name : names) {
        const std::string to = (fs::path(folder) / name).string();
        if (!complete) {
          // Those of the list no longer waiting in the job's folder were placed by it.
          if (!fs::exists(fs::symlink_status(temp / name, ec))) ::unlink(to.c_str());
        } else {
          placed.push_back(to);
        }
      }
    }
    fs::remove_all(temp, ec);
    ::close(fd);
  }
}

// The outputs reach the disk in two steps, so that the batch waits for its own writes alone
// and not for every pending write of the file system (as a sync of the whole file system
// would): each job waits for the write-back of the files it placed (begun as each was written)
// and then removes its folder; at its end the batch commits the output folder, which on a
// journaled file system (ext4, XFS) commits every change made before it with a flush of the
// disk's cache: the files' sizes and blocks, their names, and so their data. One commit for
// the batch costs what one fdatasync costs, where an fdatasync a file costs a flush a file.
void WaitForFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                          SYNC_FILE_RANGE_WAIT_AFTER);
    ::close(fd);
  }
}

void CommitFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

class Job {
 public:
  Job(const Recipe& recipe, const std::string& folder, const FigurePainter& painter,
      const std::atomic<int>& stop)
      : stop_(stop), recipe_(recipe), folder_(folder), wb_(host_) {
    host_.PaintFigure = painter;
  }
  ~Job() {
    std::error_code ec;
    if (!temp_.empty()) fs::remove_all(temp_, ec);
    if (lock_ >= 0) ::close(lock_);
  }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  // index: the file's place in the batch, which names its card in the report; shown: the
  // file's name there (the name the batch was given, where another process opens the file).
  Outcome Run(const std::string& file, const std::string& stem, bool fromFolder,
              std::size_t index, const std::string& shown) {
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
      // Held while the job lives, so that another batch into this folder leaves it alone.
      lock_ = ::open(temp_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (lock_ >= 0) (void)::flock(lock_, LOCK_EX);
    }
    RecipeOutputs outputs{temp_, stem, {}};
    outputs.FinalFolder = folder_;
    outputs.SkipUndated = fromFolder;
    // The state a run starts from is made once a job and copied in for each file.
    if (!fresh_) {
      ResetForRecipe(wb_);
      fresh_ = std::make_unique<WorkbenchState>(wb_);
    } else {
      static_cast<WorkbenchState&>(wb_) = *fresh_;
    }
    Status s =
        GuardedStatus([&] { return RunRecipe(wb_, host_, recipe_, file, outputs, outcome.Points); });
    // A batch being stopped places nothing more: the file is given up, as if never begun.
    if (s && stop_.load() != 0) {
      Clear();
      return Outcome{};
    }
    outcome.PointsInFile = outputs.PointsInFile;
    if (s) s = Place(outputs.Written);
    // The folder is left empty for the next file, whatever happened: placed files have left
    // it, and after a refusal whatever the run wrote is removed.
    if (!s) Clear();
    outcome.Ok = s.ok();
    outcome.Skipped = outputs.Skipped;
    if (!s) outcome.Sentence = s.Refusal();
    outcome.Summary = std::move(outputs.Summary);
    // The card is drawn here, in the job's thread, while the file's state is at hand.
    if (s) {
      outcome.Summary.File = Printable(shown);
      outcome.Summary.Points = outcome.Points;
      // A card that cannot be drawn costs the report its card, never the batch.
      try {
        outcome.Summary.Card = FileCard(wb_, outcome.Summary, index);
      } catch (const std::exception&) {
        outcome.Summary.Card.clear();
      }
    }
    return outcome;
  }

  // The files this job placed, written to the disk.
  void WaitForItsFiles() { WaitForFiles(placed_); }

 private:
  void Clear() {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp_, ec))
      fs::remove_all(entry.path(), ec);
  }

  // Places the outputs of one file, all or none. Several are listed first, so that a kill
  // in the middle of their placement is finished or undone by the next batch.
  Status Place(const std::vector<std::string>& names) {
    if (names.size() < 2) return PlaceOutputs(temp_, folder_, names, placed_);
    if (const int error = WritePlacingList(temp_, names); error != 0)
      return Status::Refuse(std::string("the list of this file's outputs could not be written: ") +
                            std::strerror(error) + "; nothing was written for this file.");
    Status placed = PlaceOutputs(temp_, folder_, names, placed_);
    ::unlink((fs::path(temp_) / PlacingList).c_str());
    return placed;
  }

  const std::atomic<int>& stop_;
  int lock_ = -1;
  std::unique_ptr<const WorkbenchState> fresh_;
  const Recipe& recipe_;
  std::string folder_;
  std::string temp_;
  std::vector<std::string> placed_;
  RecipeHost host_;
  Workbench wb_;
};

// Copies the recipe into the output folder; a different recipe of that name is kept, and the
// batch is refused. The copy is staged in a job folder of its own and placed from there, so
// that a kill leaves nothing but that folder, which the next batch removes.
Status CopyRecipe(const std::string& recipeFile, const std::string& text,
                  const std::string& folder) {
  const std::string name = fs::path(recipeFile).filename().string();
  const fs::path target = fs::path(folder) / name;
  auto same = [&] {
    const LoadedFile there = LoadDataFile(target.string());
    if (there.Ok && there.Text == text) return Status::Ok();
    return Status::Refuse("the output folder already holds a different " + name +
                          "; remove it or choose another folder. Nothing was read or written.");
  };
  std::error_code ec;
  if (fs::exists(fs::symlink_status(target, ec))) return same();
  std::string temp = (fs::path(folder) / ".kestran-XXXXXX").string();
  if (!::mkdtemp(temp.data()))
    return Status::Refuse("The recipe could not be copied to " + target.string() + ": " +
                          std::strerror(errno) + ".");
  const int lock = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock >= 0) (void)::flock(lock, LOCK_EX);
  const std::string staged = (fs::path(temp) / name).string();
  // Flushed with the outputs, at the end of the batch.
  Status s = FileStatus([&] {
    WriteWholeFile(staged, text, "The recipe could not be copied to " + target.string(),
                   Durable::Staged);
    return Status::Ok();
  });
  if (s) {
    const int code = PlaceOne(staged, target.string());
    if (code == EEXIST) s = same();
    else if (code != 0)
      s = Status::Refuse("The recipe could not be copied to " + target.string() + ": " +
                         std::strerror(code) + ".");
  }
  fs::remove_all(temp, ec);
  if (lock >= 0) ::close(lock);
  return s;
}

void DrawProgress(std::ostream& err, std::size_t done, std::size_t total) {
  constexpr std::size_t Width = 40;
  const std::size_t filled = total == 0 ? Width : done * Width / total;
  err << "\r[" << std::string(filled, '#') << std::string(Width - filled, ' ') << "] " << done
      << "/" << total << (done == total ? "\n" : "") << std::flush;
}

// The signals that stop a batch.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// Takes the stopping signals, blocked in every thread, while the batch runs: the first one
// caught is kept in stop, which the jobs look at between their steps.
class SignalWatch {
 public:
  explicit SignalWatch(bool watch) {
    if (!watch) return;
    thread_ = std::thread([this] {
      const sigset_t set = StopSignals();
      const timespec wait{0, 50'000'000};
      while (!done_.load()) {
        const int caught = ::sigtimedwait(&set, nullptr, &wait);
        if (caught > 0) {
          int none = 0;
          stop.compare_exchange_strong(none, caught);
        }
      }
    });
  }
  ~SignalWatch() {
    done_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  std::atomic<int> stop{0};  // the signal that stops the batch; 0 for none

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

// The summary and the report of a run belong to the run: each run writes them afresh. Both are
// written whole in a job folder of their own (which a kill leaves to the next batch to
// remove) and put in place by a rename, which replaces an earlier run's file at once, so that
// neither is ever seen partly written.
Status WriteRunFiles(const Recipe& recipe, const std::string& recipeName,
                     const std::string& outFolder, const std::vector<BatchFileResult>& results) {
  const bool diagnosed = std::any_of(recipe.Steps.begin(), recipe.Steps.end(),
                                     [](const RecipeStep& s) { return s.Keyword == "diagnose"; });
  std::vector<FileSummary> summaries(results.size());
  for (std::size_t i = 0; i < results.size(); ++i) {
    const BatchFileResult& r = results[i];
    FileSummary& f = summaries[i];
    if (r.Done) f = r.Summary;
    f.File = Printable(r.File);
    f.Points = r.Points;
    f.What = !r.Done     ? FileSummary::State::NotRun
             : r.Ok      ? FileSummary::State::Ok
             : r.Skipped ? FileSummary::State::Skipped
                         : FileSummary::State::Refused;
    f.Sentence = r.Done && !r.Ok ? Printable(r.Sentence) : std::string();
    if (f.What != FileSummary::State::Ok) f.Card.clear();
  }
  std::string temp = (fs::path(outFolder) / ".kestran-XXXXXX").string();
  if (!::mkdtemp(temp.data()))
    return Status::Refuse(std::string("the summary and the report could not be written: ") +
                          std::strerror(errno) + ".");
  const int lock = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock >= 0) (void)::flock(lock, LOCK_EX);
  std::vector<std::string> placed;
  Status s = FileStatus([&] {
    for (const char* name : {"summary.csv", "report.html"}) {
      const std::string staged = (fs::path(temp) / name).string();
      const std::string target = (fs::path(outFolder) / name).string();
      const std::string text = name[0] == 's' ? SummaryCsv(summaries, diagnosed)
                                              : ReportHtml(summaries, diagnosed, recipeName);
      WriteWholeFile(staged, text, "The batch's " + std::string(name) + " could not be written",
                     Durable::Staged);
      if (::rename(staged.c_str(), target.c_str()) != 0)
        return Status::Refuse("The batch's " + std::string(name) + " could not be placed in " +
                              target + ": " + std::strerror(errno) + ".");
      placed.push_back(target);
    }
    return Status::Ok();
  });
  WaitForFiles(placed);
  std::error_code ec;
  fs::remove_all(temp, ec);
  if (lock >= 0) ::close(lock);
  return s;
}

}  // namespace

BlockBatchSignals::BlockBatchSignals() {
  const sigset_t set = StopSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &before_);
}

BlockBatchSignals::~BlockBatchSignals() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

bool RecipeNeedsPainter(const std::string& recipeFile) {
  const LoadedFile loaded = LoadDataFile(recipeFile);
  Recipe recipe;
  if (!loaded.Ok || !ParseRecipe(loaded.Text, recipe)) return false;
  return std::any_of(recipe.Steps.begin(), recipe.Steps.end(), [](const RecipeStep& s) {
    return s.Keyword == "figure" && s.Text("format") != "eps";
  });
}

namespace {

BatchFileResult ResultOf(const std::string& file, const Outcome& o) {
  BatchFileResult r;
  r.File = file;
  r.Ok = o.Ok;
  r.Skipped = o.Skipped;
  r.Points = o.Points;
  r.PointsInFile = o.PointsInFile;
  r.Sentence = o.Sentence;
  r.Done = o.Done;
  r.Summary = o.Summary;
  return r;
}

// The diagnostics of a file as text: none, or every number of before and after in the
// shortest form that reads back to the same bits.
void DiagnosticsText(const std::optional<AdjustmentDiagnostics>& d, std::string& text) {
  if (!d) return;
  auto number = [&](double v) {
    char buffer[64];
    const auto made = std::to_chars(buffer, buffer + sizeof buffer, v);
    text.append(buffer, made.ptr);
    text += ' ';
  };
  for (const SeasonalityDiagnostics* x : {&d->Before, &d->After}) {
    number(x->Seasonality);
    number(x->Differences);
    number(x->CompleteYears);
    for (const TestOutcome* t : {&x->QS, &x->F, &x->KruskalWallis, &x->Friedman}) {
      number(t->Statistic);
      number(t->PValue);
    }
    for (Real r : x->PeakRatio) number(r);
    for (LongInt k : x->PeakOrdinate) number(k);
    number(static_cast<int>(x->Verdict));
  }
}

bool DiagnosticsFromText(std::string_view text, std::optional<AdjustmentDiagnostics>& out) {
  out.reset();
  if (text.empty()) return true;
  std::vector<double> v;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return false;
    double x = 0;
    const std::string_view word = text.substr(0, blank);
    const auto read = std::from_chars(word.data(), word.data() + word.size(), x);
    if (read.ec != std::errc() || read.ptr != word.data() + word.size()) return false;
    v.push_back(x);
    text.remove_prefix(blank + 1);
  }
  constexpr std::size_t each = 3 + 8 + 2 * MostHarmonics + 1;
  if (v.size() != 2 * each) return false;
  AdjustmentDiagnostics d;
  std::size_t at = 0;
  auto whole = [&](LongInt& n) {
    const double x = v[at++];
    if (!(x >= 0 && x <= 1e9) || x != std::floor(x)) return false;
    n = static_cast<LongInt>(x);
    return true;
  };
  for (SeasonalityDiagnostics* x : {&d.Before, &d.After}) {
    if (!whole(x->Seasonality) || !whole(x->Differences) || !whole(x->CompleteYears)) return false;
    for (TestOutcome* t : {&x->QS, &x->F, &x->KruskalWallis, &x->Friedman}) {
      t->Statistic = v[at++];
      t->PValue = v[at++];
    }
    for (Real& r : x->PeakRatio) r = v[at++];
    for (LongInt& k : x->PeakOrdinate)
      if (!whole(k)) return false;
    LongInt verdict = 0;
    if (!whole(verdict) || verdict > static_cast<LongInt>(ResidualSeasonality)) return false;
    x->Verdict = static_cast<SeasonalityVerdict>(verdict);
  }
  out = d;
  return true;
}

}  // namespace

std::string BatchResultText(const BatchFileResult& r) {
  // Each field as its length, a blank and its bytes, so that any text goes through.
  std::string text;
  auto field = [&](const std::string& value) {
    text += std::to_string(value.size()) + " " + value;
  };
  field(r.File);
  field(r.Ok ? "1" : "0");
  field(r.Skipped ? "1" : "0");
  field(std::to_string(r.Points));
  field(std::to_string(r.PointsInFile));
  field(r.Sentence);
  field(r.Done ? "1" : "0");
  field(r.Summary.Frequency);
  field(r.Summary.Start);
  field(r.Summary.End);
  field(r.Summary.Card);
  std::string diagnostics;
  DiagnosticsText(r.Summary.Diagnostics, diagnostics);
  field(diagnostics);
  return text;
}

bool BatchResultFromText(std::string_view text, BatchFileResult& r) {
  std::vector<std::string> fields;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank == 0 || blank > 9) return false;
    std::size_t size = 0;
    for (char c : text.substr(0, blank)) {
      if (c < '0' || c > '9') return false;
      size = size * 10 + static_cast<std::size_t>(c - '0');
    }
    text.remove_prefix(blank + 1);
    if (size > text.size()) return false;
    fields.emplace_back(text.substr(0, size));
    text.remove_prefix(size);
  }
  if (fields.size() != 12) return false;
  auto number = [](const std::string& f, LongInt& n) {
    try {
      std::size_t used = 0;
      const long v = std::stol(f, &used);
      if (used != f.size() || v < 0 || v > std::numeric_limits<LongInt>::max()) return false;
      n = static_cast<LongInt>(v);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };
  BatchFileResult parsed;
  parsed.File = fields[0];
  parsed.Ok = fields[1] == "1";
  parsed.Skipped = fields[2] == "1";
  parsed.Sentence = fields[5];
  if (!number(fields[3], parsed.Points) || !number(fields[4], parsed.PointsInFile)) return false;
  parsed.Done = fields[6] == "1";
  parsed.Summary.Frequency = fields[7];
  parsed.Summary.Start = fields[8];
  parsed.Summary.End = fields[9];
  parsed.Summary.Card = fields[10];
  if (!DiagnosticsFromText(fields[11], parsed.Summary.Diagnostics)) return false;
  r = std::move(parsed);
  return true;
}

std::string BatchLine(const BatchFileResult& o) {
  if (o.Skipped) return Printable(o.File) + ": skipped: " + o.Sentence;
  std::string line = Printable(o.File) + ": " + std::to_string(o.Points);
  if (o.PointsInFile > o.Points)
    line += " of " + std::to_string(o.PointsInFile) + " points (the first " +
            std::to_string(o.Points) + " are kept): ";
  else
    line += " points: ";
  return line + (o.Ok ? std::string("ok") : Printable(o.Sentence));
}

int PrepareBatchFolder(const std::string& recipeFile, const std::string& outFolder,
                       Recipe& recipe, std::ostream& err) {
  const LoadedFile loaded = LoadDataFile(recipeFile);
  if (!loaded.Ok) {
    err << "kestran: the recipe " << Printable(recipeFile) << " " << loaded.Why << ".\n";
    return 2;
  }
  if (Status s = ParseRecipe(loaded.Text, recipe); !s) {
    err << "kestran: " << Printable(recipeFile) << ": " << s.Refusal() << "\n";
    return 2;
  }
  std::error_code ec;
  fs::create_directories(outFolder, ec);
  if (!fs::is_directory(outFolder, ec)) {
    err << "kestran: the output folder " << Printable(outFolder)
        << " is not a folder and cannot be made one.\n";
    return 2;
  }
  if (Status s = CopyRecipe(recipeFile, loaded.Text, outFolder); !s) {
    err << "kestran: " << s.Refusal() << "\n";
    return 2;
  }

  // What a batch killed earlier left half placed is finished (or undone) before this one starts.
  std::vector<std::string> recovered{(fs::path(outFolder) /
                                      fs::path(recipeFile).filename()).string()};
  FinishEarlierRuns(outFolder, recovered);
  WaitForFiles(recovered);
  return 0;
}

BatchFiles ListBatchFiles(const BatchRequest& request, std::ostream& err) {
  const FileList listed = ExpandFiles(request, err);
  BatchFiles list;
  list.Files = listed.Files;
  list.FromFolder = listed.FromFolder;
  list.Decided.assign(list.Files.size(), false);
  list.Results.resize(list.Files.size());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list.Files.size(); ++i) {
    BatchFileResult& r = list.Results[i];
    r.File = list.Files[i];
    if (!listed.TwinOf[i].empty()) {
      list.Decided[i] = r.Skipped = true;
      r.Sentence = Printable(listed.TwinOf[i]) +
                   ", of the same name before its extension, is run in its place.";
      continue;
    }
    if (!seen.insert(fs::path(list.Files[i]).stem().string()).second) {
      list.Decided[i] = true;
      r.Sentence =
          "an earlier file of this batch has the same name before its extension, and its "
          "outputs would be mixed with these.";
    }
  }
  return list;
}

struct BatchFileRunner::Held {
  Held(const Recipe& r, const std::string& folder, const FigurePainter& painter)
      : recipe(r), job(recipe, folder, painter, stop) {}
  const Recipe recipe;
  const std::atomic<int> stop{0};
  Job job;
};

BatchFileRunner::BatchFileRunner(const Recipe& recipe, const std::string& outFolder,
                                 const FigurePainter& painter)
    : held_(std::make_unique<Held>(recipe, outFolder, painter)) {}

BatchFileRunner::~BatchFileRunner() = default;

BatchFileResult BatchFileRunner::Run(const std::string& file, const std::string& named,
                                     bool fromFolder, std::size_t index) {
  return ResultOf(named,
                  held_->job.Run(file, fs::path(file).stem().string(), fromFolder, index, named));
}

void BatchFileRunner::WaitForItsFiles() { held_->job.WaitForItsFiles(); }

BatchFileResult RunBatchFile(const Recipe& recipe, const std::string& outFolder,
                             const std::string& file, bool fromFolder, std::size_t index,
                             const FigurePainter& painter) {
  BatchFileRunner runner(recipe, outFolder, painter);
  BatchFileResult result = runner.Run(file, file, fromFolder, index);
  runner.WaitForItsFiles();
  return result;
}

int FinishBatch(const Recipe& recipe, const std::string& recipeName, const std::string& outFolder,
                const std::vector<BatchFileResult>& results, std::ostream& err) {
  // The summary and the report of this run, in place of an earlier run's.
  if (Status s = WriteRunFiles(recipe, recipeName, outFolder, results); !s)
    err << "kestran: " << s.Refusal() << "\n";
  CommitFolder(outFolder);
  const bool anyRefused = std::any_of(results.begin(), results.end(), [](const BatchFileResult& r) {
    return r.Done && !r.Ok && !r.Skipped;
  });
  return anyRefused ? 1 : 0;
}

int RunBatch(const BatchRequest& request, std::ostream& out, std::ostream& err, bool progress,
             const FigurePainter& painter) {
  // A signal that came before the watch began waits, blocked, and is taken at once.
  SignalWatch signals(request.StopOnSignals);
  Recipe recipe;
  if (const int refused = PrepareBatchFolder(request.RecipeFile, request.OutFolder, recipe, err))
    return refused;

  const BatchFiles listed = ListBatchFiles(request, err);
  const std::vector<std::string>& files = listed.Files;
  std::vector<std::string> stems(files.size());
  std::vector<Outcome> outcomes(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    stems[i] = fs::path(files[i]).stem().string();
    if (!listed.Decided[i]) continue;
    outcomes[i].Done = true;
    outcomes[i].Skipped = listed.Results[i].Skipped;
    outcomes[i].Sentence = listed.Results[i].Sentence;
  }

  unsigned jobs = request.Jobs != 0 ? request.Jobs : std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, std::max<std::size_t>(files.size(), 1)));
  std::mutex mutex;
  std::atomic<std::size_t> next{0};
  std::size_t printed = 0;
  bool anyRefused = false;
  // The lines in the order of the files, each as soon as its file and those before it are
  // done: the job that completes a run of them writes them, with the lock held, so that no
  // thread is woken for a line. They are flushed at once beside a progress bar, and otherwise
  // five times a second, not with a write of their own a file.
  using Clock = std::chrono::steady_clock;
  Clock::time_point flushed = Clock::now();
  auto writeLine = [&](std::size_t i) {
    out << BatchLine(ResultOf(files[i], outcomes[i])) << "\n";
  };
  auto report = [&] {
    for (; printed < files.size() && outcomes[printed].Done; ++printed) {
      const Outcome& o = outcomes[printed];
      anyRefused = anyRefused || (!o.Ok && !o.Skipped);
      if (progress) err << "\r" << std::string(60, ' ') << "\r";
      writeLine(printed);
      if (progress || Clock::now() - flushed >= std::chrono::milliseconds(200)) {
        out.flush();
        flushed = Clock::now();
      }
      if (progress) DrawProgress(err, printed + 1, files.size());
    }
  };
  auto work = [&](Job& job) {
    for (;;) {
      if (signals.stop.load() != 0) return;
      const std::size_t i = next.fetch_add(1);
      if (i >= files.size()) return;
      // A file refused before running was marked so before the jobs began.
      const bool run = !outcomes[i].Done;
      Outcome outcome = run ? job.Run(files[i], stems[i], listed.FromFolder[i], i, files[i]) : Outcome{};
      std::lock_guard lock(mutex);
      if (run) outcomes[i] = std::move(outcome);
      report();
    }
  };
  // Each job waits for the files it placed once it has no file left to run, then removes
  // its folder (a change of the output folder that its commit below covers).
  auto workAndWait = [&] {
    Job job(recipe, request.OutFolder, painter, signals.stop);
    work(job);
    job.WaitForItsFiles();
  };
  if (jobs == 1) {
    workAndWait();
  } else {
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(workAndWait);
    for (std::thread& worker : workers) worker.join();
  }
  report();
  // Stopped: the files done after one that was given up have their lines too, and those not
  // run are counted.
  const int stoppedBy = signals.stop.load();
  std::size_t notRun = 0;
  for (; printed < files.size(); ++printed) {
    if (!outcomes[printed].Done) {
      ++notRun;
      continue;
    }
    writeLine(printed);
  }
  out.flush();
  std::vector<BatchFileResult> results;
  results.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) results.push_back(ResultOf(files[i], outcomes[i]));
  (void)FinishBatch(recipe, fs::path(request.RecipeFile).filename().string(), request.OutFolder,
                    results, err);
  if (stoppedBy != 0) {
    if (progress) err << "\n";
    err << "kestran: the batch was stopped by " << SignalName(stoppedBy) << "; " << notRun
        << (notRun == 1 ? " file was" : " files were") << " not run, and nothing of "
        << (notRun == 1 ? "it" : "theirs") << " was written.\n";
    return 128 + stoppedBy;
  }
  return anyRefused ? 1 : 0;
}

}  // namespace sa::steps

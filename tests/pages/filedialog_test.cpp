// kestran's file dialogs: a special file never holds them, and the save dialog shows its
// columns whole.
#include "pages/filedialog.h"

#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "page_support.h"

using namespace sa::pages;

namespace {

// Ends the whole test program when the main thread has not come back in time: a dialog
// blocked in a read never returns, and the run must still end with a plain failure.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return disarmed_; })) {
            std::fprintf(stderr, "A file dialog has not answered for %lld s, at: %s\n",
                         static_cast<long long>(limit.count()), stage_.load());
            std::_Exit(1);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      disarmed_ = true;
    }
    done_.notify_one();
    thread_.join();
  }
  void Stage(const char* what) { stage_ = what; }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool disarmed_ = false;
  std::atomic<const char*> stage_{"opening"};
  std::thread thread_;
};

// Lets the dialog work for a while; returns the longest single pass of the event loop.
qint64 Work(int ms) {
  QElapsedTimer total, pass;
  qint64 longest = 0;
  total.start();
  while (total.elapsed() < ms) {
    pass.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    longest = std::max(longest, pass.elapsed());
  }
  return longest;
}

// Asks the dialog's model for every row's icon and type, as the view does when it paints.
void DescribeEveryRow(QFileDialog& dialog, const QString& folder) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QModelIndex parent = model->index(folder);
  for (int row = 0; row < model->rowCount(parent); ++row) {
    (void)model->data(model->index(row, 0, parent), Qt::DecorationRole);
    (void)model->data(model->index(row, 2, parent), Qt::DisplayRole);
  }
}

// Opens a save dialog at folder, browses it, types a name in it and closes it, each step
// within a second.
void BrowseAndType(const QString& folder, const QString& typed) {
  App();
  Watchdog watchdog(std::chrono::seconds(20));
  QElapsedTimer step;
  step.start();
  {
    FileDialog dialog(nullptr, folder, QString(), true);
    dialog.show();
    watchdog.Stage("listing the folder");
    EXPECT_LT(Work(1500), 1000);
    watchdog.Stage("describing its files");
    step.restart();
    DescribeEveryRow(dialog, folder);
    EXPECT_LT(step.elapsed(), 1000);
    watchdog.Stage("typing a name");
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    step.restart();
    QTest::keyClicks(edit, typed);
    EXPECT_LT(step.elapsed(), 1000);
    EXPECT_LT(Work(1000), 1000);
    watchdog.Stage("closing");
    step.restart();
    dialog.reject();
  }
  EXPECT_LT(step.elapsed(), 1000);
}

}  // namespace

// /proc/kmsg blocks a reader until the kernel has something to say; as root Qt's own dialog
// read it to find its type and froze. Typing into /proc or /sys leads there too.
TEST(FileDialog, ProcAndSysNeverHoldIt) {
  BrowseAndType(QStringLiteral("/proc"), QStringLiteral("/proc/km"));
  BrowseAndType(QStringLiteral("/sys/kernel"), QStringLiteral("/dev/"));
}

// A pipe nobody writes to, beside ordinary files in a folder the user browses.
TEST(FileDialog, APipeInABrowsedFolderNeverHoldsIt) {
  const std::filesystem::path folder = std::filesystem::path(WB_TEST_OUTPUT) / "dialog_pipe";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ASSERT_EQ(::mkfifo((folder / "series.txt").c_str(), 0600), 0);
  std::ofstream(folder / "other.dat") << "1\n2\n";
  const QString name = QString::fromStdString(folder.string());
  BrowseAndType(name, name + "/ser");
}

// The save dialog shows the size, type and date columns whole, and names by their file
// type from the name alone.
TEST(FileDialog, TheSaveDialogShowsItsColumns) {
  App();
  const std::filesystem::path folder = std::filesystem::path(WB_TEST_OUTPUT) / "dialog_columns";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "a_long_name_for_a_monthly_series_of_retail_sales.txt")
      << std::string(13000, '1');
  std::ofstream(folder / "figure.eps") << "%!PS";
  FileDialog dialog(nullptr, QString::fromStdString(folder.string()), QString(), true);
  dialog.show();
  (void)Work(800);
  auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(tree->isVisible());
  QHeaderView* header = tree->header();
  const QModelIndex root = tree->rootIndex();
  const QAbstractItemModel* model = tree->model();
  ASSERT_EQ(model->rowCount(root), 2);
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    EXPECT_FALSE(header->isSectionHidden(column));
    for (int row = 0; row < model->rowCount(root); ++row) {
      const QModelIndex index = model->index(row, column, root);
      EXPECT_GE(header->sectionSize(column), tree->sizeHintForIndex(index).width())
          << model->data(index).toString().toStdString();
    }
  }
  SaveShot(dialog, "save_dialog");
}

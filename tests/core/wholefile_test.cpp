// Writing a whole file: nothing but the target changes, and a failure changes nothing.
#include "core/wholefile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/fileerror.h"
#include "support/small_disk.h"

using namespace sa::core;

namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, so that a stray file shows.
fs::path Folder(const std::string& name) {
  // The folder is removed and made again, so a rerun starts empty and Listing sees only what this
  // test made.
  const fs::path folder = fs::path(WB_TEST_OUTPUT) / ("wholefile_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void Put(const fs::path& path, const std::string& text) {
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before the next step reads or changes it.
  std::ofstream(path, std::ios::binary) << text;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so the
  // result compares directly with a chmod mode.
  return info.st_mode & 07777;
}

// Returns the FileError message, or an empty string when the write succeeded. Any other exception
// is left to propagate and fails the test.
std::string FailureOf(const fs::path& path, const std::string& text) {
  try {
    WriteWholeFile(path.string(), text, "Cannot write " + path.string());
  } catch (const FileError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(WriteWholeFile, TouchesNoFileButItsTarget) {
  // Files a user may own under any name a careless writer might pick.
  const fs::path folder = Folder("neighbours");
  const fs::path target = folder / "x.txt";
  for (const char* name : {"x.txt.part", "x.txt.tmp", "x.txt~", ".x.txt", "x.txt.new"})
    Put(folder / name, std::string("mine: ") + name);
  const auto before = Listing(folder);

  // The two writes check both creation and replacement of x.txt, the second with a longer text.
  // Afterwards the listing, less x.txt, must equal the one taken before.
  for (const char* text : {"first\r\n", "second, longer\r\n"}) {
    WriteWholeFile(target.string(), text, "Cannot write");
    EXPECT_EQ(Slurp(target), text);
  }
  auto after = Listing(folder);
  after.erase("x.txt");
  EXPECT_EQ(after, before);
  for (const char* name : {"x.txt.part", "x.txt.tmp", "x.txt~", ".x.txt", "x.txt.new"})
    EXPECT_EQ(Slurp(folder / name), std::string("mine: ") + name);
}

TEST(WriteWholeFile, AReplacedFileKeepsItsModeAndANewOneGetsTheUsual) {
  const fs::path folder = Folder("modes");
  for (const mode_t mode : {0600, 0640, 0664, 0755}) {
    const fs::path target = folder / ("kept_" + std::to_string(mode));
    Put(target, "earlier");
    ::chmod(target.c_str(), mode);
    WriteWholeFile(target.string(), "new", "Cannot write");
    EXPECT_EQ(Slurp(target), "new");
    EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
  }
  // The umask can only be read by setting it, so it is set to 0 and at once restored. A file that
  // did not exist before must get 0666 less that mask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  const fs::path fresh = folder / "fresh.txt";
  WriteWholeFile(fresh.string(), "new", "Cannot write");
  EXPECT_EQ(ModeOf(fresh), 0666 & ~mask);
}

TEST(WriteWholeFile, AWriteProtectedFileIsRefusedAndUnchanged) {
  const fs::path folder = Folder("protected");
  const fs::path target = folder / "kept.eps";
  Put(target, "%!PS-Adobe earlier figure");
  ::chmod(target.c_str(), 0444);
  // With mode 0444 the write must fail with the system's reason in the message. The content, the
  // mode and the folder listing must all stay as they were.
  const std::string failure = FailureOf(target, "a new figure");
  EXPECT_NE(failure.find("Permission denied"), std::string::npos) << failure;
  EXPECT_EQ(Slurp(target), "%!PS-Adobe earlier figure");
  EXPECT_EQ(ModeOf(target), 0444u);
  EXPECT_EQ(Listing(folder), std::set<std::string>{"kept.eps"});
}

TEST(WriteWholeFile, AFullDiskKeepsTheEarlierFileAndLeavesNoTrace) {
  const fs::path folder = Folder("full");
  const fs::path target = folder / "figure.eps";
  Put(target, "%!PS-Adobe-2.0 EPSF\r\n");  // 21 bytes, as small as an earlier figure gets
  std::string failure;
  {
    // The SmallDisk object is scoped so that it ends before the checks read the folder. Writing
    // 4096 bytes must fail, and the earlier 21-byte file must stay whole.
    SmallDisk disk(64);
    failure = FailureOf(target, std::string(4096, 'x'));
  }
  EXPECT_NE(failure.find("File too large"), std::string::npos) << failure;
  // rfind at position 0 checks that the message begins with the context text passed to
  // WriteWholeFile.
  EXPECT_EQ(failure.rfind("Cannot write " + target.string(), 0), 0u) << failure;
  EXPECT_EQ(Slurp(target), "%!PS-Adobe-2.0 EPSF\r\n");
  EXPECT_EQ(Listing(folder), std::set<std::string>{"figure.eps"});

  // On Linux, /dev/full opens normally but fails every write with ENOSPC, so the message must name
  // that reason.
  const std::string full = FailureOf("/dev/full", "text");
  EXPECT_NE(full.find("No space left on device"), std::string::npos) << full;
}

TEST(WriteWholeFile, ALinkIsFollowedAndStays) {
  const fs::path folder = Folder("link");
  Put(folder / "real.txt", "earlier");
  // The link holds a relative name, which is resolved against the link's own folder.
  fs::create_symlink("real.txt", folder / "link.txt");
  WriteWholeFile((folder / "link.txt").string(), "new", "Cannot write");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.txt")));
  EXPECT_EQ(Slurp(folder / "real.txt"), "new");
  EXPECT_EQ(Listing(folder), (std::set<std::string>{"link.txt", "real.txt"}));
}

// A link to a file not yet there creates it, through a chain of links and a relative one
// into another folder; a link into a folder that does not exist is refused in plain words.
TEST(WriteWholeFile, ADanglingLinkCreatesItsTargetOrSaysItPointsNowhere) {
  const fs::path folder = Folder("dangling");
  fs::create_directories(folder / "sub");
  fs::create_symlink("sub/made.txt", folder / "first.txt");
  fs::create_symlink("first.txt", folder / "chain.txt");
  // The chain leads through first.txt into sub/made.txt. The file is created there, and sub must
  // hold nothing else.
  WriteWholeFile((folder / "chain.txt").string(), "new", "Cannot write");
  EXPECT_EQ(Slurp(folder / "sub" / "made.txt"), "new");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "chain.txt")));
  EXPECT_EQ(Listing(folder / "sub"), std::set<std::string>{"made.txt"});

  fs::create_symlink("missing/figure.eps", folder / "nowhere.eps");
  // The link's target folder must not be created as a side effect; the message must say instead
  // that the link points nowhere.
  const std::string failure = FailureOf(folder / "nowhere.eps", "text");
  EXPECT_NE(failure.find("points nowhere"), std::string::npos) << failure;
  EXPECT_FALSE(fs::exists(folder / "missing"));

  // A link that names itself must produce the loop error rather than a new file.
  fs::create_symlink("loop.txt", folder / "loop.txt");
  EXPECT_NE(FailureOf(folder / "loop.txt", "text").find("Too many levels"), std::string::npos);
}

TEST(WriteWholeFile, APipeNobodyReadsIsRefusedAtOnce) {
  const fs::path folder = Folder("pipe");
  const fs::path pipe = folder / "figure.eps";
  // ENXIO is what a non-blocking open for writing gives on a FIFO with no reader. The expected
  // message shows the write is refused at once instead of waiting.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string failure = FailureOf(pipe, "text");
  EXPECT_NE(failure.find("No such device or address"), std::string::npos) << failure;
  // A folder as target must be refused with a message that says so. A path through a missing
  // folder must report ENOENT.
  EXPECT_NE(FailureOf(folder, "text").find("folder"), std::string::npos);
  EXPECT_NE(FailureOf(folder / "none" / "x.txt", "text").find("No such file or directory"),
            std::string::npos);
}

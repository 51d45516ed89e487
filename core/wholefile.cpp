#include "core/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>

#include "core/fileerror.h"

namespace sa::core {

namespace fs = std::filesystem;

namespace {

// Writes all of text; returns the errno of a failure, or 0.
int WriteAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno != 0 ? errno : EIO;
    if (put == 0) return EIO;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

// Closes the descriptor; returns the errno of a failure, or 0.
int CloseFile(int fd) { return ::close(fd) != 0 && errno != EINTR ? errno : 0; }

// A device or a pipe: written where it is. Opening does not wait, so that a pipe nobody
// reads is refused at once instead of holding the program.
int WriteInPlace(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int error = WriteAll(fd, text);
  const int closed = CloseFile(fd);
  return error != 0 ? error : closed;
}

// Creates a file of a fresh name in the folder of target, exclusively, so that no file of
// anybody's is ever opened or truncated by mistake. Returns the descriptor, or -1 with errno.
int CreateBeside(const fs::path& target, mode_t mode, std::string& name) {
  const fs::path folder = target.parent_path();
  const std::string stem = "." + target.filename().string() + ".";
  std::random_device device;
  std::mt19937_64 draw((std::uint64_t{device()} << 32) ^ device());
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (int k = 0; k < 10; ++k) suffix += kDigits[draw() % 36];
    name = (folder / (stem + suffix)).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view text, const std::string& what,
                    Durable durable) {
  auto refuse = [&](int error) { throw FileError(what + ErrnoReason(error) + "."); };

  if (durable == Durable::Staged) {
    // Nobody else writes in a staging folder: one open, one write, and the write-back begun,
    // so that the final flush of the batch finds little left to do.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NOCTTY |
                                            O_CLOEXEC, 0666);
    if (fd < 0) refuse(errno);
    int error = WriteAll(fd, text);
    if (error == 0) (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    const int closed = CloseFile(fd);
    if (error == 0) error = closed;
    if (error != 0) {
      ::unlink(path.c_str());
      refuse(error);
    }
    return;
  }

  // A link is followed, so that the file it names is replaced and the link stays. A link
  // to a file that does not exist yet creates that file, as editors do; its folder must exist.
  fs::path target = path;
  std::error_code ec;
  for (int hops = 0; fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
    if (hops == 40) refuse(ELOOP);
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) refuse(ec.value());
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  if (target != fs::path(path) && !fs::exists(target, ec) &&
      !fs::is_directory(target.has_parent_path() ? target.parent_path() : fs::path("."), ec))
    throw FileError(what + ": it is a link to " + target.string() +
                    ", which points nowhere (its folder does not exist).");

  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) refuse(errno);
  if (exists && S_ISDIR(info.st_mode)) throw FileError(what + ": it is a folder.");
  if (exists && !S_ISREG(info.st_mode)) {
    if (int error = WriteInPlace(target.string(), text)) refuse(error);
    return;
  }
  if (exists) {
    // A write-protected file is refused as an ordinary save would refuse it. A file that
    // grants writing to nobody counts as protected even where the system would let us
    // through, since its owner has plainly asked for it to be kept.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) refuse(EACCES);
    const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) refuse(errno);
    ::close(probe);
  }

  // A new file gets the permissions an ordinary save would give it; a replaced one keeps
  // its own, and its owner and group where the system allows.
  std::string temporary;
  const int fd = CreateBeside(target, exists ? S_IRUSR | S_IWUSR : 0666, temporary);
  if (fd < 0) refuse(errno);
  int error = 0;
  if (exists) {
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid())
      (void)!::fchown(fd, info.st_uid, info.st_gid);
    if (::fchmod(fd, info.st_mode & 07777) != 0) error = errno;
  }
  if (error == 0) error = WriteAll(fd, text);
  if (error == 0 && durable == Durable::Now && ::fsync(fd) != 0) error = errno;
  const int closed = CloseFile(fd);
  if (error == 0) error = closed;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    refuse(error);
  }
}

}  // namespace sa::core

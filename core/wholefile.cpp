#include "core/wholefile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/fileerror.h"

namespace fs = std::filesystem;

namespace {

// Returns the errno of a failure, or 0 when everything reached the file.
int WriteDirectly(const std::string& path, std::string_view text, bool& opened) {
  errno = 0;
  std::ofstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
  opened = file.is_open();
  if (!opened) return errno != 0 ? errno : EIO;
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.flush();
  const bool written = file.good();
  const int error = errno;
  file.close();
  if (!written || file.fail()) return error != 0 ? error : EIO;
  return 0;
}

}  // namespace

std::string PartFileName(const std::string& path) { return path + ".part"; }

void WriteWholeFile(const std::string& path, std::string_view text, const std::string& what) {
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(path, ec);
  if (fs::is_directory(link)) throw FileError(what + ": it is a folder.");
  const bool inPlace = fs::exists(link) && !fs::is_regular_file(link);

  bool opened = false;
  if (inPlace) {
    if (int error = WriteDirectly(path, text, opened))
      throw FileError(what + ErrnoReason(error) + ".");
    return;
  }
  const std::string part = PartFileName(path);
  if (int error = WriteDirectly(part, text, opened)) {
    if (opened) fs::remove(part, ec);
    throw FileError(what + ErrnoReason(error) + ".");
  }
  fs::rename(part, path, ec);
  if (ec) {
    fs::remove(part, ec);
    throw FileError(what + ": " + ec.message() + ".");
  }
}

// The floor of the batch: what merely reading, parsing and writing its files costs. For each
// monthly CSV ("date,value", then 2000-01,123.4 ...) it makes one read, parses the dates and
// the values with from_chars, and writes STEM-adjusted.csv with one write: a "date,value"
// heading and a line a value in the shortest form that reads back to the same double, CR LF,
// as the batch saves a dated series. Durability is the batch's: the write-back of each file is
// started as it is written, waited for at the end, and the folder is then committed (fsync).
//
// Usage: batch_floor --out DIR [--jobs N] FILE|FOLDER...
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool ReadOnce(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return false;
  }
  text.resize(static_cast<std::size_t>(info.st_size) + 1);
  const ssize_t got = ::read(fd, text.data(), text.size());
  ::close(fd);
  if (got < 0) return false;
  text.resize(static_cast<std::size_t>(got));
  return true;
}

// Parses "YYYY-MM,value" lines after the heading; false for anything else.
bool Parse(std::string_view text, int& year, int& month, std::vector<double>& values) {
  values.clear();
  std::size_t at = text.find('\n');
  if (at == std::string_view::npos) return false;
  ++at;
  bool first = true;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    int y = 0, m = 0;
    const char* p = line.data();
    auto r = std::from_chars(p, p + comma, y);
    if (r.ec != std::errc() || *r.ptr != '-') return false;
    r = std::from_chars(r.ptr + 1, p + comma, m);
    if (r.ec != std::errc()) return false;
    double v = 0;
    r = std::from_chars(p + comma + 1, p + line.size(), v);
    if (r.ec != std::errc()) return false;
    if (first) year = y, month = m, first = false;
    values.push_back(v);
  }
  return !values.empty();
}

void Format(int year, int month, const std::vector<double>& values, std::string& out) {
  out.clear();
  out += "date,value\r\n";
  char line[96];
  char* const end = line + 80;  // room left for the separators
  int ordinal = year * 12 + month - 1;
  for (double v : values) {
    char* p = std::to_chars(line, end, ordinal / 12).ptr;
    *p++ = '-';
    const int m = ordinal % 12 + 1;
    if (m < 10) *p++ = '0';
    p = std::to_chars(p, end, m).ptr;
    *p++ = ',';
    p = std::to_chars(p, end, v).ptr;
    *p++ = '\r';
    *p++ = '\n';
    out.append(line, p);
    ++ordinal;
  }
}

bool WriteOnce(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (ok) (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
  return ok;
}

void WaitFor(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                        SYNC_FILE_RANGE_WAIT_AFTER);
  ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  unsigned jobs = 1;
  std::vector<std::string> files;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--out" && a + 1 < argc) {
      out = argv[++a];
    } else if (arg == "--jobs" && a + 1 < argc) {
      jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++a])));
    } else if (fs::is_directory(arg)) {
      std::vector<std::string> inside;
      for (const auto& entry : fs::directory_iterator(arg))
        if (!entry.path().filename().string().starts_with(".")) inside.push_back(entry.path().string());
      std::sort(inside.begin(), inside.end());
      files.insert(files.end(), inside.begin(), inside.end());
    } else {
      files.push_back(arg);
    }
  }
  if (out.empty() || files.empty()) {
    std::fprintf(stderr, "usage: batch_floor --out DIR [--jobs N] FILE|FOLDER...\n");
    return 2;
  }
  fs::create_directories(out);

  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::vector<std::string>> written(jobs);
  auto work = [&](unsigned j) {
    std::string text, formatted;
    std::vector<double> values;
    for (;;) {
      const std::size_t i = next.fetch_add(1);
      if (i >= files.size()) break;
      int year = 0, month = 0;
      const std::string target =
          (fs::path(out) / (fs::path(files[i]).stem().string() + "-adjusted.csv")).string();
      if (!ReadOnce(files[i], text) || !Parse(text, year, month, values)) {
        failed = true;
        continue;
      }
      Format(year, month, values, formatted);
      if (!WriteOnce(target, formatted)) {
        failed = true;
        continue;
      }
      written[j].push_back(target);
    }
    for (const std::string& file : written[j]) WaitFor(file);
  };
  std::vector<std::thread> threads;
  for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(work, j);
  for (std::thread& t : threads) t.join();
  const int folder = ::open(out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    (void)::fsync(folder);
    ::close(folder);
  }
  return failed ? 1 : 0;
}

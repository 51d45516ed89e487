// A full disk that needs no privileges, for tests of failed writes.
#pragma once

#include <sys/resource.h>

#include <csignal>

// Lets no file of this process grow beyond a few bytes while it lives; a write past the
// limit fails with "File too large" instead of raising SIGXFSZ.
class SmallDisk {
 public:
  explicit SmallDisk(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~SmallDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

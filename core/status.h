// How a core routine declines work it cannot do soundly.
#pragma once

#include <string>
#include <utility>

// Every core routine that can refuse returns a Status. A refusal carries a sentence the
// caller can show as it stands; a refused routine leaves its vectors and flags untouched.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Refuse(std::string why) { return Status(std::move(why)); }

  bool ok() const { return refusal_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& Refusal() const { return refusal_; }

 private:
  Status() = default;
  explicit Status(std::string why) : refusal_(why.empty() ? "refused" : std::move(why)) {}
  std::string refusal_;
};

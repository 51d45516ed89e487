// How a core routine declines work it cannot do soundly.
#pragma once

#include <string>
#include <utility>

namespace sa::core {

// Every routine that can refuse returns a Status. A refusal carries a sentence the caller
// can show as it stands; a refused routine leaves its vectors and flags untouched. A step
// the user declined (a No to a question already asked) is a refusal with nothing left to
// say: its sentence is empty.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Refuse(std::string why) {
    return Status(why.empty() ? std::string("refused") : std::move(why), false);
  }
  static Status Declined() { return Status(std::string(), false); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok(); }
  // The sentence to show; empty for Ok and for a declined step.
  const std::string& Refusal() const { return refusal_; }

 private:
  Status() = default;
  Status(std::string why, bool ok) : refusal_(std::move(why)), ok_(ok) {}
  std::string refusal_;
  bool ok_ = true;
};

// Refuses a series of n points that its vector, of `held` values, does not hold: a record
// and its series that disagree, which no routine should read past.
inline Status CheckHeld(long n, long held) {
  if (n <= held) return Status::Ok();
  return Status::Refuse("The series has " + std::to_string(n) + " points, but only " +
                        std::to_string(held) + " values are held.");
}

}  // namespace sa::core

// Opening pages one above another, and ending the program from any depth. main owns the
// one Navigator and hands it to the Qt host and to every page; a test owns its own.
#pragma once

#include <functional>
#include <vector>
#include "pages/namespace.h"

namespace sa::pages {

class PageFrame;

class Navigator {
 public:
  // Tests take over the modal wait: the interceptor receives each opened page after its
  // activation and drives it; returning from the interceptor counts as the page closing.
  using Interceptor = std::function<void(PageFrame&)>;

  // Makes page the bottom of the stack (the title page) and runs its activation.
  void StartRoot(PageFrame& page);

  // Opens page modally over the page on top: runs its activation, waits until it closes,
  // runs the "then open" request it left, then the activation of the page below again.
  // Does nothing once the program is ending.
  void Open(PageFrame& page);

  // Asks that, once the page on top has closed, open() runs (to open another page over the
  // page below it). A later request replaces an earlier one.
  void ThenOpen(std::function<void()> open) { thenOpen_ = std::move(open); }

  // The page on top of the stack, or nullptr.
  PageFrame* Top() const { return stack_.empty() ? nullptr : stack_.back(); }

  void SetInterceptor(Interceptor interceptor) { interceptor_ = std::move(interceptor); }

  // Ends the whole program: closes every open page and stops the event loop.
  void End();
  bool Ending() const { return ending_; }

 private:
  std::vector<PageFrame*> stack_;
  Interceptor interceptor_;
  std::function<void()> thenOpen_;
  bool ending_ = false;
};

}  // namespace sa::pages

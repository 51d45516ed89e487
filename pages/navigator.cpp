#include "pages/navigator.h"

#include <QCoreApplication>
#include <utility>

#include "pages/page.h"
#include "pages/namespace.h"

namespace sa::pages {

void Navigator::StartRoot(PageFrame& page) {
  stack_.clear();
  stack_.push_back(&page);
  page.FormActivate();
}

void Navigator::Open(PageFrame& page) {
  if (ending_) return;
  stack_.push_back(&page);
  page.FormActivate();
  if (interceptor_)
    interceptor_(page);
  else
    page.exec();
  stack_.pop_back();
  if (auto then = std::exchange(thenOpen_, nullptr); then && !ending_) then();
  if (!ending_ && !stack_.empty()) {
    PageFrame* parent = stack_.back();
    parent->FormActivate();
    // Give the keyboard back to the page below, so that its list answers typed keys again.
    if (!interceptor_) parent->activateWindow();
  }
}

void Navigator::End() {
  ending_ = true;
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) (*it)->done(QDialog::Rejected);
  // Under a test's interceptor there is no event loop to stop.
  if (!interceptor_) QCoreApplication::exit(0);
}

}  // namespace sa::pages

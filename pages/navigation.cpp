#include "pages/navigation.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

#include "pages/page.h"

namespace {

std::vector<Page*>& Stack() {
  static std::vector<Page*> stack;
  return stack;
}

PageInterceptor& Interceptor() {
  static PageInterceptor interceptor;
  return interceptor;
}

bool ending = false;

}  // namespace

void StartRootPage(Page& page) {
  Stack().clear();
  Stack().push_back(&page);
  page.FormActivate();
}

void OpenPage(Page& page) {
  if (ending) return;
  Stack().push_back(&page);
  page.FormActivate();
  if (Interceptor())
    Interceptor()(page);
  else
    page.exec();
  Stack().pop_back();
  if (!ending && !Stack().empty()) {
    Page* parent = Stack().back();
    parent->FormActivate();
    // Give the keyboard back to the page below, so that its list answers typed keys again.
    if (!Interceptor()) {
      parent->activateWindow();
    }
  }
}

Page* TopPage() { return Stack().empty() ? nullptr : Stack().back(); }

void SetPageInterceptor(PageInterceptor interceptor) { Interceptor() = std::move(interceptor); }

void EndProgram() {
  ending = true;
  for (auto it = Stack().rbegin(); it != Stack().rend(); ++it) (*it)->done(QDialog::Rejected);
  // Under a test's interceptor there is no event loop to stop.
  if (!Interceptor()) QCoreApplication::exit(0);
}

bool ProgramEnding() { return ending; }

void ResetProgramEnd() {
  ending = false;
  Stack().clear();
}

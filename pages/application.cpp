#include "pages/application.h"

#include <cstdio>
#include <exception>
#include <string>

#include "core/host.h"
#include "steps/flow.h"
#include "pages/namespace.h"

namespace sa::pages {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  std::string report;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    report = InternalErrorText(error.what());
  } catch (...) {
    report = InternalErrorText("unknown error");
  }
  // Reported outside the handler, so that a message box may run its own events.
  if (host_)
    host_->ReportError(report);
  else
    std::fprintf(stderr, "kestran: %s\n", report.c_str());
  return false;
}

}  // namespace sa::pages

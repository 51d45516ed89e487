// kestran's application object: the event-loop boundary of every step.
#pragma once

#include <QApplication>
#include "pages/namespace.h"

namespace sa::core {
class Host;
}  // namespace sa::core

namespace sa::pages {

// A programming error that escapes a handler connected without Page::Guarded (or raised
// by an event handler) is caught where Qt delivers the event: it is reported through the
// host as "An internal error stopped this step: ..." and the program goes on with the
// Workbench as the step left it.
class GuardedApplication : public QApplication {
  Q_OBJECT
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  // Where the reports go; without a host they are written to the standard error.
  void SetHost(Host* host) { host_ = host; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Host* host_ = nullptr;
};

}  // namespace sa::pages

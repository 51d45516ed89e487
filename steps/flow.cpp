/*
 * Turns a Status into a go-on answer, showing any refusal sentence, and builds the report of a
 * caught programming error.
 */
#include "steps/flow.h"
#include "steps/namespace.h"

namespace sa::steps {

bool Proceed(Host& host, const Status& status) {
  if (status.ok()) return true;
  if (!status.Refusal().empty()) host.Message(status.Refusal());
  return false;
}

std::string InternalErrorText(std::string_view what) {
  return "An internal error stopped this step: " + std::string(what);
}

}  // namespace sa::steps

// How a step ends: a refusal shown, a file failure reported, a programming error caught.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/fileerror.h"
#include "core/host.h"
#include "core/status.h"
#include "steps/namespace.h"

namespace sa::steps {

// Consumes a Status: a refusal with a sentence is shown through host.Message (a declined
// step has nothing to show). True when the step may go on.
//   if (!Proceed(wb.host, CheckNeeds(wb, {DataRead}))) return;
bool Proceed(Host& host, const Status& status);

// Runs a file operation. A FileError is reported through host.ReportError; the operation
// has left the earlier data and files as they were. True when the operation completed.
template <class Operation>
bool RunFileOperation(Host& host, Operation&& operation) {
  try {
    operation();
    return true;
  } catch (const FileError& error) {
    host.ReportError(error.what());
    return false;
  }
}

// Runs a file operation that returns a Status, for runs with no one to report to (the
// batch): a FileError becomes the refusal of the step, with its sentence.
template <class Operation>
Status FileStatus(Operation&& operation) {
  try {
    return operation();
  } catch (const FileError& error) {
    return Status::Refuse(error.what());
  }
}

// The end of a run signalled from inside a step (brixold's input has ended, or no window can
// show its figures). It is control flow, not an error, and no std::exception: GuardStep lets
// it pass to the program's outer loop, the only place that catches it.
struct EndOfRun {};

// The report of a programming error that stopped a step.
std::string InternalErrorText(std::string_view what);

// The boundary of each step a user starts: a std::exception escaping the handler (an index
// outside a BoundedArray, say) is reported through host.ReportError and the program goes
// on with the Workbench as the step left it. True when the handler returned normally.
template <class Handler>
bool GuardStep(Host& host, Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const EndOfRun&) {
    throw;
  } catch (const std::exception& error) {
    host.ReportError(InternalErrorText(error.what()));
  } catch (...) {
    host.ReportError(InternalErrorText("unknown error"));
  }
  return false;
}

// The boundary of one series of a batch run: a programming error refuses that series, with
// the report GuardStep gives, and the run goes on with the next.
template <class Step>
Status GuardedStatus(Step&& step) {
  try {
    return step();
  } catch (const std::exception& error) {
    return Status::Refuse(InternalErrorText(error.what()));
  } catch (...) {
    return Status::Refuse(InternalErrorText("unknown error"));
  }
}

}  // namespace sa::steps

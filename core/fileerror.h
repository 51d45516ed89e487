// Input/output failures of reading and writing files.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

namespace sa::core {

// Thrown by the file reader and writer; the operation that started the read or write
// catches it and passes its text to Host::ReportError.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ": <system reason>" for an errno value, or nothing when there is none.
inline std::string ErrnoReason(int error) {
  return error != 0 ? std::string(": ") + std::strerror(error) : "";
}

}  // namespace sa::core

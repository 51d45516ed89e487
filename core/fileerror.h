// Input/output failures of reading and writing files.
#pragma once

#include <stdexcept>
#include <string>

// Thrown by the file reader and writer; the operation that started the read or write
// catches it and passes its text to Host::ReportError.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

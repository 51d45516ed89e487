// Writing a whole file so that a failure never destroys what was there before.
#pragma once

#include <string>
#include <string_view>

// Writes text to the named file. An ordinary file (or a new one) is written beside its final
// place first and then put in place by a rename, so that a failed write leaves any earlier
// file as it was. Devices, links and other special files are written directly. Throws
// FileError, whose text begins with `what`, when the file cannot be created or written.
void WriteWholeFile(const std::string& path, std::string_view text, const std::string& what);

// The name of the file written beside `path` before it is put in place.
std::string PartFileName(const std::string& path);

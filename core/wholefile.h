// Writing a whole file so that a failure never destroys what was there before.
#pragma once

#include <string>
#include <string_view>

namespace sa::core {

// Writes text to the named file. An ordinary file (or a new one) is written to a fresh
// temporary file beside its final place, created for this write alone, and then put in
// place by a rename, so that a failed write leaves any earlier file as it was and no other
// file is touched; a replaced file keeps its permissions. A link is followed to the file it
// names, and a link to a file that does not exist yet creates that file in the same way, as
// editors do; a link into a folder that does not exist is refused as pointing nowhere. A
// file that may not be written (write-protected, or on a read-only place) is refused as an
// ordinary save would be. Devices and pipes are written directly, and a pipe nobody reads
// is refused at once. Throws FileError, whose text begins with `what` and ends
// with the system's reason, when the file cannot be created or written.
//
// Durable::Later leaves the flush to the disk to the caller; the file still appears whole or
// not at all.
//
// Durable::Staged is for a staging folder that the caller alone writes in (a batch job's):
// the file is written straight under its name there (a file of that name, the caller's own,
// is replaced; a link is refused), its write-back to the disk is started, and the caller
// places it and flushes it when it is complete. A failed write leaves no file of the name.
enum class Durable { Now, Later, Staged };
void WriteWholeFile(const std::string& path, std::string_view text, const std::string& what,
                    Durable durable = Durable::Now);

}  // namespace sa::core

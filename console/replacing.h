// Asking before a file is written over. Every writer of brixold (figures, saved series, and
// any file written later) asks here first, so that no existing file is ever replaced without
// the user's yes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/state.h"
#include "console/namespace.h"

namespace sa::console {

// Whether the named file may be written. A file that does not exist yet may; an existing one
// only after "The file NAME already exists. Do you wish to replace it?" is answered Yes, and
// when it is the file the data were read from, the user is first warned that it holds them.
// No keeps the file and says that nothing has been written; so does the end of the input,
// which then ends the run as at any prompt. A folder is let through: the write refuses it.
bool MayWriteFile(ConsoleState& s, const std::string& name);

// The name of a file to write, asked by ask (which writes its prompt and reads the answer):
// after a No to replacing an existing file the same prompt asks for another name. An empty
// answer (nothing from ask) gives up.
std::optional<std::string> NameToWrite(ConsoleState& s,
                                       const std::function<std::optional<std::string>()>& ask);

}  // namespace sa::console

// The namespace of the core: the state, the numbers and texts, the data files, the Host seam.
#pragma once

namespace sa::core {
}  // namespace sa::core

// Whether a window can be opened, asked before the toolkit is started: Qt ends the process
// when its platform cannot reach a display, so both programs look first.
#pragma once
#include "graphs/qt/namespace.h"

namespace sa::graphs_qt {

// True when a display can plausibly be reached. A platform named in QT_QPA_PLATFORM decides
// ("offscreen" needs no display, "xcb" needs an X display, "wayland" a Wayland one; a list
// separated by ';' is tried in order); without one, a Wayland or an X display will do. A
// local X display (":0") needs its socket, a Wayland display its socket in the runtime
// folder; a remote X display is trusted.
bool HasDisplay();

}  // namespace sa::graphs_qt

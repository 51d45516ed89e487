// The caption of a figure on the screen.
#pragma once

#include <string>

#include "core/types.h"
#include "graphs/namespace.h"

namespace sa::graphs {

class Canvas;

// Draws the caption Drop pixels under the frame, centred on the canvas; one that is longer
// than 65 characters is split into two lines LineGap pixels apart.
void ScreenCaption(Canvas& page, const IBox& ScreenBox, const std::string& Legend, int LineGap = 20,
                   int Drop = 60);
// The width of the wider of the lines ScreenCaption draws, in the canvas's current font.
int CaptionWidth(Canvas& page, const std::string& Legend);

}  // namespace sa::graphs

/*
 * Draws and measures a figure's caption, split at the position CaptionBreak gives. A cut of 0, or
 * one at or past the end, leaves a single line. Each line is centred on the canvas midpoint, and
 * CaptionWidth splits the same way, so its width matches the drawn lines.
 */
#include "graphs/caption.h"

#include <algorithm>

#include "core/legends.h"
#include "graphs/canvas.h"
#include "graphs/namespace.h"

namespace sa::graphs {

void ScreenCaption(Canvas& page, const IBox& ScreenBox, const std::string& Legend, int LineGap,
                   int Drop) {
  const int X0 = page.Width() / 2;
  const int Y = ScreenBox.Y2 + Drop;
  const std::size_t cut = CaptionBreak(Legend);
  const std::string first = cut == 0 ? Legend : Legend.substr(0, cut);
  page.MoveTo(X0 - page.TextWidth(first) / 2, Y);
  page.TextOut(X0 - page.TextWidth(first) / 2, Y, first);
  if (cut != 0 && cut < Legend.size()) {
    const std::string second = Legend.substr(cut);
    page.TextOut(X0 - page.TextWidth(second) / 2, Y + LineGap, second);
  }
}

int CaptionWidth(Canvas& page, const std::string& Legend) {
  const std::size_t cut = CaptionBreak(Legend);
  if (cut == 0 || cut >= Legend.size()) return page.TextWidth(Legend);
  return std::max(page.TextWidth(Legend.substr(0, cut)), page.TextWidth(Legend.substr(cut)));
}

}  // namespace sa::graphs

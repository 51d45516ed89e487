// The one way numerical and file code reaches the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sa::core {

struct Workbench;

// The look a program gives its figures, on its screen and in the files it writes.
enum class FigureLook { Pages, Console };

// What the user asked for on leaving a figure: that it be written as PostScript (or Textures,
// as the page parameters say) to a file, in the look it was shown in.
struct FigureFileRequest {
  std::string FileName;
  FigureLook Look = FigureLook::Pages;
  // A file that cannot be written leaves the figure on show, so that leaving it asks again
  // (the plot page); otherwise the run goes on (the console).
  bool ShowAgainIfUnwritten = false;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual void Message(std::string_view text) = 0;      // plain box with OK
  virtual void Information(std::string_view text) = 0;  // information icon, OK
  virtual bool Confirm(std::string_view text) = 0;      // Yes / No question; true for Yes
  virtual bool Warn(std::string_view text) = 0;         // warning with Yes / No
  // Draw the figure the Workbench describes; return when the user leaves it, with the file
  // the user asked the figure to be written to, if any. The host writes nothing: the step
  // that showed the figure writes the file (steps/figure).
  virtual std::optional<FigureFileRequest> ShowPlot(const Workbench& wb) = 0;
  // The general error report, for input/output failures.
  virtual void ReportError(std::string_view text) = 0;
  // File choice: the chosen name, or nothing when the user cancels.
  // Filter is "description|pattern", for example "Text files only|*.txt".
  virtual std::optional<std::string> OpenFileName(std::string_view filter) = 0;
  virtual std::optional<std::string> SaveFileName(std::string_view filter) = 0;
  // One of the options, shown as a list under the question (0-based); nothing when the user
  // gives up. A host that cannot show a list gives up.
  virtual std::optional<std::size_t> Choose(std::string_view question,
                                            const std::vector<std::string>& options) {
    (void)question;
    (void)options;
    return std::nullopt;
  }
};

}  // namespace sa::core

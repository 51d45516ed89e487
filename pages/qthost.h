// The Host of the windowed program: Qt message boxes, file dialogs and the plot page.
#pragma once

#include <QString>

#include "core/host.h"
#include "pages/plotscreen.h"
#include "pages/namespace.h"

namespace sa::pages {

class Navigator;

class QtHost : public Host {
 public:
  // Message boxes and dialogs open over the navigator's top page.
  explicit QtHost(Navigator& nav) : nav_(nav) {}

  void Message(std::string_view text) override;
  void Information(std::string_view text) override;
  bool Confirm(std::string_view text) override;
  bool Warn(std::string_view text) override;
  // Opens a plot page for the figure and returns what the user asked for on CLOSE.
  std::optional<FigureFileRequest> ShowPlot(const Workbench& wb) override;
  void ReportError(std::string_view text) override;
  std::optional<std::string> OpenFileName(std::string_view filter) override;
  std::optional<std::string> SaveFileName(std::string_view filter) override;
  std::optional<std::size_t> Choose(std::string_view question,
                                    const std::vector<std::string>& options) override;

  // "Text files only|*.txt" becomes "Text files only (*.txt)", and "A|*.a|B|*.b;*.c" becomes
  // "A (*.a);;B (*.b *.c)"; an empty filter shows all.
  static QString DialogFilter(std::string_view filter);
  // Where the next dialog starts: the folder last used in this run, else the current one.
  QString StartFolder() const;
  // The zoom chosen on the plot page, kept for the rest of the run.
  const PlotZoom& KeptZoom() const { return plotZoom_; }

 private:
  void Remember(const QString& fileName);

  Navigator& nav_;
  QString lastFolder_;
  PlotZoom plotZoom_;
};

}  // namespace sa::pages

// The Host of the windowed program: Qt message boxes, file dialogs and the plot page.
#pragma once

#include <QString>

#include "core/host.h"

struct Workbench;

class QtHost : public Host {
 public:
  // The Workbench is set once it exists (it holds a reference to this host).
  void SetWorkbench(Workbench& wb) { wb_ = &wb; }

  void Message(std::string_view text) override;
  void Information(std::string_view text) override;
  bool Confirm(std::string_view text) override;
  bool Warn(std::string_view text) override;
  void ShowPlot() override;
  void ReportError(std::string_view text) override;
  std::optional<std::string> OpenFileName(std::string_view filter) override;
  std::optional<std::string> SaveFileName(std::string_view filter) override;

  // "Text files only|*.txt" becomes "Text files only (*.txt)"; an empty filter shows all.
  static QString DialogFilter(std::string_view filter);
  // Where the next dialog starts: the folder last used in this run, else the current one.
  QString StartFolder() const;

 private:
  void Remember(const QString& fileName);

  Workbench* wb_ = nullptr;
  QString lastFolder_;
};

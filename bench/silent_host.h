// A host for benchmarks: it shows nothing, answers Yes to every question and never
// chooses a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/host.h"

using namespace sa::core;

class SilentHost : public Host {
 public:
  void Message(std::string_view) override {}
  void Information(std::string_view) override {}
  bool Confirm(std::string_view) override { return true; }
  bool Warn(std::string_view) override { return true; }
  std::optional<FigureFileRequest> ShowPlot(const Workbench&) override { return std::nullopt; }
  void ReportError(std::string_view) override {}
  std::optional<std::string> OpenFileName(std::string_view) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(std::string_view) override { return std::nullopt; }
};

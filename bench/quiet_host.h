// A Host for timing runs: it shows nothing and gives one fixed answer to every question.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/host.h"

class QuietHost : public Host {
 public:
  explicit QuietHost(bool answer = true) : answer_(answer) {}
  void Message(std::string_view) override {}
  void Information(std::string_view) override {}
  bool Confirm(std::string_view) override { return answer_; }
  bool Warn(std::string_view) override { return answer_; }
  void ShowPlot() override {}
  void ReportError(std::string_view) override {}
  std::optional<std::string> OpenFileName(std::string_view) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(std::string_view) override { return std::nullopt; }

 private:
  bool answer_;
};

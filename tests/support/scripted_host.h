// A Host for tests: records every call in order and answers from queues.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/workbench.h"
#include "support/kinds.h"

using namespace sa::core;

struct HostCall {
  enum Kind { Message, Information, Confirm, Warn, ShowPlot, ReportError, OpenFile, SaveFile, Choose };
  Kind kind = Message;
  std::string text;  // the message, or the file filter
  // For ShowPlot: what the Workbench asked to draw.
  Graph graphType{};
  std::string legend;
  RBox plotBox;
  // For Confirm and Warn: the answer given.
  bool answer = false;
};

class ScriptedHost : public Host {
 public:
  std::vector<HostCall> calls;
  std::deque<bool> answers;                             // for Confirm and Warn
  std::deque<std::optional<std::string>> fileNames;     // for the file dialogs
  std::deque<std::optional<std::size_t>> choices;       // for Choose
  std::deque<std::optional<FigureFileRequest>> plotFiles;  // for ShowPlot
  std::vector<std::vector<std::string>> offered;        // the options of each Choose

  void Message(std::string_view text) override { Record(HostCall::Message, text); }
  void Information(std::string_view text) override { Record(HostCall::Information, text); }
  bool Confirm(std::string_view text) override { return Answer(HostCall::Confirm, text); }
  bool Warn(std::string_view text) override { return Answer(HostCall::Warn, text); }
  void ReportError(std::string_view text) override { Record(HostCall::ReportError, text); }
  // Leaving a figure asks for no file unless plotFiles holds a request.
  std::optional<FigureFileRequest> ShowPlot(const Workbench& wb) override {
    HostCall call = Make(HostCall::ShowPlot, {});
    call.graphType = wb.GraphType;
    call.legend = wb.Legend;
    call.plotBox = wb.PlotBox;
    calls.push_back(call);
    if (plotFiles.empty()) return std::nullopt;
    auto request = plotFiles.front();
    plotFiles.pop_front();
    return request;
  }
  std::optional<std::string> OpenFileName(std::string_view filter) override {
    return File(HostCall::OpenFile, filter);
  }
  std::optional<std::string> SaveFileName(std::string_view filter) override {
    return File(HostCall::SaveFile, filter);
  }

  std::optional<std::size_t> Choose(std::string_view question,
                                    const std::vector<std::string>& options) override {
    if (choices.empty()) {
      ADD_FAILURE() << "unexpected choice: " << question;
      throw std::runtime_error("the scripted host has no choice left");
    }
    Record(HostCall::Choose, question);
    offered.push_back(options);
    auto choice = choices.front();
    choices.pop_front();
    return choice;
  }

  // The texts of the calls of one kind, in order.
  std::vector<std::string> Texts(HostCall::Kind kind) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.kind == kind) out.push_back(c.text);
    return out;
  }
  std::vector<HostCall> Plots() const {
    std::vector<HostCall> out;
    for (const auto& c : calls)
      if (c.kind == HostCall::ShowPlot) out.push_back(c);
    return out;
  }

 private:
  static HostCall Make(HostCall::Kind kind, std::string_view text) {
    HostCall call;
    call.kind = kind;
    call.text = std::string(text);
    return call;
  }
  void Record(HostCall::Kind kind, std::string_view text) {
    calls.push_back(Make(kind, text));
  }
  bool Answer(HostCall::Kind kind, std::string_view text) {
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      throw std::runtime_error("the scripted host has no answer left");
    }
    HostCall call = Make(kind, text);
    call.answer = answers.front();
    answers.pop_front();
    calls.push_back(call);
    return call.answer;
  }
  std::optional<std::string> File(HostCall::Kind kind, std::string_view filter) {
    if (fileNames.empty()) {
      ADD_FAILURE() << "unexpected file dialog: " << filter;
      throw std::runtime_error("the scripted host has no file name left");
    }
    Record(kind, filter);
    auto name = fileNames.front();
    fileNames.pop_front();
    return name;
  }
};

// A fresh Workbench wired to a scripted host.
struct Bench {
  ScriptedHost host;
  Workbench wb{host};
};

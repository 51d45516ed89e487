// Driving brixold and its parts with typed lines, and reading what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/menus.h"
#include "console/state.h"

using namespace sa::console;

// A script of typed lines, each ended as Enter ends it.
inline std::string Typed(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) (text += line) += '\n';
  return text;
}

// Plain text, no bell, answers echoed: what a piped run writes.
inline ConsoleOptions PipedOptions() {
  ConsoleOptions options;
  options.Escapes = false;
  options.Bell = false;
  options.Echo = true;
  return options;
}

struct ProgramRun {
  std::string transcript;
  int code = -1;
};

inline ProgramRun RunProgram(const std::string& script, ConsoleOptions options = PipedOptions()) {
  std::istringstream in(script);
  std::ostringstream out;
  Console console(in, out, options);
  const int code = RunBrixold(console);
  return {out.str(), code};
}

// Each piece appears in the text, in this order.
inline ::testing::AssertionResult InOrder(const std::string& text,
                                          const std::vector<std::string>& pieces) {
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    const std::size_t found = text.find(piece, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure()
             << "missing, or out of order: \"" << piece << "\"\nin:\n" << text;
    at = found + piece.size();
  }
  return ::testing::AssertionSuccess();
}

inline std::size_t Occurrences(const std::string& text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++count;
  return count;
}

// A file in the tests' output folder, written as given.
inline std::string OutputFile(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(WB_TEST_OUTPUT) / "console";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

inline std::string Fixture(const std::string& name, std::string_view content) {
  const std::string path = OutputFile(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

inline std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::string Example(const std::string& name) { return std::string(WB_EXAMPLES) + "/" + name; }

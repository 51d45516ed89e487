#include "console/console.h"

#include <poll.h>

#include <cerrno>

#include "core/text.h"
#include "console/namespace.h"

namespace sa::console {

namespace {

constexpr std::string_view BlueScreen = "\x1b[37;44m";
constexpr std::string_view BlackScreen = "\x1b[0m\x1b[40m";
constexpr std::string_view Clear = "\x1b[2J\x1b[H";
constexpr std::string_view Plain = "\x1b[0m";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal text that also holds a digit: "." and "-." are not numbers.
bool NumberText(std::string_view text) {
  if (!DecimalString(text)) return false;
  for (char c : text)
    if (IsDigit(c)) return true;
  return false;
}

void StripBlanksAndTabs(std::string& text) {
  StripTrailingBlanks(text);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  text.erase(0, i);
}

}  // namespace

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

Console::Console(std::istream& in, std::ostream& out, ConsoleOptions options)
    : in_(in), out_(out), options_(options) {}

void Console::Write(std::string_view text) { out_ << text; }

void Console::WriteLine(std::string_view text) { out_ << text << '\n'; }

void Console::Flush() { out_.flush(); }

void Console::AwaitInput() {
  if (!idle_ || options_.InputFd < 0) return;
  // What the stream has buffered already is read at once; otherwise the descriptor is
  // watched, and the idle work done between looks. An end of input or an error also ends
  // the wait: the read that follows reports it.
  constexpr int LookEveryMs = 30;
  while (in_.good() && in_.rdbuf()->in_avail() <= 0) {
    pollfd fd{options_.InputFd, POLLIN, 0};
    const int ready = poll(&fd, 1, LookEveryMs);
    if (ready > 0 || (ready < 0 && errno != EINTR)) return;
    idle_();
  }
}

std::string Console::ReadLine() {
  auto line = NextLine();
  // The end of the input is control flow, not an error: it ends the run at the outer loop.
  if (!line) throw EndOfInput{};
  return *line;
}

std::optional<std::string> Console::NextLine() {
  out_.flush();
  AwaitInput();
  std::string line;
  if (!std::getline(in_, line) && line.empty()) return std::nullopt;
  // A script written on another system may end its lines with CR LF.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (options_.Echo) out_ << line << '\n';
  return line;
}

void Console::StartScreen() {
  if (options_.Escapes) out_ << BlueScreen;
  ClearScreen();
}

void Console::ClearScreen() {
  if (options_.Escapes) out_ << Clear;
}

void Console::Finish() {
  if (options_.Escapes) out_ << BlackScreen << Clear << Plain;
  out_.flush();
}

void Console::Beep(int n) {
  // A terminal bell has its own length; one ring stands for n x 30 ms of tone.
  if (options_.Bell && n > 0) out_ << '\a';
}

bool Console::YesOrNo(std::string_view question) {
  const auto answer = YesOrNoUntilEnd(question);
  // The end of the input is control flow, not an error: it ends the run at the outer loop.
  if (!answer) throw EndOfInput{};
  return *answer;
}

std::optional<bool> Console::YesOrNoUntilEnd(std::string_view question) {
  for (;;) {
    WriteLine(std::string(question) + " Y/N?");
    const auto answer = NextLine();
    if (!answer) return std::nullopt;
    if (answer->empty()) continue;
    const char c = LowerCase((*answer)[0]);
    if (c == 'y') return true;
    if (c == 'n') return false;
  }
}

LongInt Console::ReadIntegerInInterval(LongInt lower, LongInt upper) {
  for (;;) {
    const std::string text = ReadLine();
    if (text.empty()) continue;
    if (!IntegerString(text)) {
      Beep(3);
      WriteLine("    Type an integer in the interval [" + IntegerToString(lower) + ", " +
                IntegerToString(upper) + "] ");
      WriteLine();
      continue;
    }
    // At most five characters: the value fits 32 bits and never wraps.
    LongInt value = 0;
    for (char c : text)
      if (IsDigit(c)) value = value * 10 + (c - '0');
    if (text[0] == '-') value = -value;
    if (value > upper) {
      Beep(3);
      WriteLine("    This integer exceeds " + IntegerToString(upper) + "! (Try again).");
    } else if (value < lower) {
      Beep(3);
      WriteLine("    This integer is less than " + IntegerToString(lower) + "! (Try again).");
    } else {
      return value;
    }
  }
}

LongInt Console::ReadInteger() { return ReadIntegerInInterval(-9999, 99999); }

Real Console::ReadReal() {
  for (;;) {
    std::string text = ReadLine();
    StripBlanksAndTabs(text);
    if (NumberText(text)) {
      // A decimal text of digits and one point; a text too long for a double is refused.
      if (const auto value = ParseReal(text)) return *value;
    }
    Beep(3);
    Write("Type a number ! ");
  }
}

Real Console::ReadRealInRange(Real lower, Real upper) {
  for (;;) {
    const Real value = ReadReal();
    if (value < lower) {
      Beep(3);
      if (lower == 0)
        WriteLine("    The number should be positive!");
      else
        WriteLine("    This number is less that the minimum value " + FormatFixed(lower, 5, 2));
      WriteLine("    Input another number");
    } else if (value > upper) {
      Beep(3);
      WriteLine("    This number is greater that the maximum value " + FormatFixed(upper, 5, 2));
      WriteLine("    Input another number");
    } else {
      return value;
    }
  }
}

void Console::WaitForReturn(int blanks) {
  WriteLine(std::string(static_cast<std::size_t>(blanks > 0 ? blanks : 0), ' ') + "<RETURN>");
  (void)ReadLine();
}

char Console::ReadCharacter() {
  const std::string line = ReadLine();
  return line.empty() ? '\0' : line[0];
}

}  // namespace sa::console

// The text console of brixold: lines in and out, the screen, the bell and the prompts that
// every answer passes through.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "core/types.h"
#include "steps/flow.h"
#include "console/namespace.h"

namespace sa::console {

// Raised when the console's input has ended: the end of a run, which no guard of a step
// swallows; only the program's outer loop catches it.
struct EndOfInput : EndOfRun {};

// How the console writes to the screen. Escapes are for a terminal only; a script or a file
// gets plain text.
struct ConsoleOptions {
  bool Escapes = false;  // ANSI colours and clearing
  bool Bell = true;      // the beep that precedes a refusal
  bool Echo = false;     // answers read from a script are written out, as a terminal shows them
  // The descriptor the input stream reads, when it reads one (standard input: 0). Only with
  // it can the console wait for a line and do other work meanwhile.
  int InputFd = -1;
};

// The blanks before "<RETURN>" in the dialogs, so that it stands at the right of the screen.
inline constexpr int ReturnBlanks = 65;

class Console {
 public:
  Console(std::istream& in, std::ostream& out, ConsoleOptions options);

  // Writing.
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  void Flush();

  // One whole line of input, without its line end. Throws EndOfInput when nothing is left.
  // While the input holds nothing yet, the idle work (if any) is done every few hundredths
  // of a second.
  std::string ReadLine();

  // Work to do while a line is awaited, such as keeping a window alive; none when empty.
  void SetIdle(std::function<void()> idle) { idle_ = std::move(idle); }

  // The screen: the working background is blue; Finish sets it black again and clears it.
  void StartScreen();
  void ClearScreen();
  void Finish();

  // A short tone; every refusal uses Beep(3). The terminal's bell stands for the tone.
  void Beep(int n);

  // The prompts. Each reads until the answer is acceptable, or until the input ends.
  bool YesOrNo(std::string_view question);
  // The same question for a caller that has something to say when the input ends: no answer.
  std::optional<bool> YesOrNoUntilEnd(std::string_view question);
  LongInt ReadIntegerInInterval(LongInt lower, LongInt upper);
  LongInt ReadInteger();
  Real ReadReal();
  Real ReadRealInRange(Real lower, Real upper);
  Real ReadRealInInterval(Real lower, Real upper) { return ReadRealInRange(lower, upper); }
  // The given number of blanks and "<RETURN>", then a line that is discarded.
  void WaitForReturn(int blanks = ReturnBlanks);
  // The first character of a line, the rest discarded; an empty line gives '\0'.
  char ReadCharacter();

 private:
  // The next line, or nothing when the input has ended.
  std::optional<std::string> NextLine();
  std::istream& in_;
  std::ostream& out_;
  ConsoleOptions options_;
  std::function<void()> idle_;

  void AwaitInput();
};

char LowerCase(char c);

}  // namespace sa::console

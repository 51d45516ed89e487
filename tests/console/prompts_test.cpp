// The console's prompts: what each refuses, how it says so, and what it returns.
#include <cmath>
#include <functional>

#include "console_support.h"

namespace {

// One scripted call of a prompt: the typed input, the exact output expected and the value that
// must be returned.
struct PromptCase {
  const char* name;
  std::function<Real(Console&)> prompt;
  std::string typed;
  std::string written;  // everything the prompt writes, bells shown as '\a'
  Real value;
};

// These adapters give each prompt the same signature, so one table can drive them all. The integer
// is returned as a Real.
Real IntegerIn1To7(Console& c) { return c.ReadIntegerInInterval(1, 7); }
Real AReal(Console& c) { return c.ReadReal(); }
Real RealIn0To1(Console& c) { return c.ReadRealInRange(0, 1); }
Real RealInHalfTo2(Console& c) { return c.ReadRealInInterval(0.5, 2); }

// Default options ring the bell, so every expected refusal starts with '\a'.
const std::string Interval17 = "\a    Type an integer in the interval [1, 7] \n\n";
const std::string Positive = "\a    The number should be positive!\n    Input another number\n";

// Output is compared whole, so an answer accepted at once must write nothing. Each case gives the
// first refusal and then an acceptable answer.
TEST(Prompts, RefuseUntilTheAnswerIsAcceptable) {
  const PromptCase cases[] = {
      {"in range", IntegerIn1To7, "7\n", "", 7},
      {"above", IntegerIn1To7, "8\n3\n", "\a    This integer exceeds 7! (Try again).\n", 3},
      {"below", IntegerIn1To7, "0\n3\n", "\a    This integer is less than 1! (Try again).\n", 3},
      // Five digits accumulate without wrapping: too large, never negative.
      {"99999", IntegerIn1To7, "99999\n3\n", "\a    This integer exceeds 7! (Try again).\n", 3},
      {"letter", IntegerIn1To7, "a\n3\n", Interval17, 3},
      {"leading blank", IntegerIn1To7, " 3\n3\n", Interval17, 3},
      {"six characters", IntegerIn1To7, "123456\n3\n", Interval17, 3},
      {"empty line is ignored", IntegerIn1To7, "\n\n3\n", "", 3},
      {"lone minus is 0", IntegerIn1To7, "-\n2\n", "\a    This integer is less than 1! (Try again).\n", 2},
      {"blanks round a real", AReal, "  2.5 \t\n", "", 2.5},
      {"exponent, plus, two points", AReal, "1e3\n+2\n2.5.1\n-4\n",
       "\aType a number ! \aType a number ! \aType a number ! ", -4},
      // A text without a digit is no number.
      {"point, minus point, empty", AReal, ".\n-.\n\n.5\n",
       "\aType a number ! \aType a number ! \aType a number ! ", 0.5},
      {"too large for a double", AReal, "1" + std::string(400, '0') + "\n1.\n", "\aType a number ! ", 1},
      {"negative for a lower bound of 0", RealIn0To1, "-0.2\n1\n", Positive, 1},
      {"lower bound accepted", RealIn0To1, "0\n", "", 0},
      {"below a lower bound", RealInHalfTo2, "0.2\n2\n",
       "\a    This number is less that the minimum value  0.50\n    Input another number\n", 2},
      {"above an upper bound", RealInHalfTo2, "3\n.5\n",
       "\a    This number is greater that the maximum value  2.00\n    Input another number\n", 0.5},
  };
  // Every case gets fresh streams and a fresh console, so unread input from one case cannot reach
  // the next.
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.typed);
    std::ostringstream out;
    ConsoleOptions options;
    Console console(in, out, options);
    EXPECT_EQ(c.prompt(console), c.value);
    EXPECT_EQ(out.str(), c.written);
  }
}

// Only the first character counts, in either case. An empty line or a leading blank is refused,
// and the question is asked again; for example, " y" then "Y" asks twice.
TEST(Prompts, YesOrNoTakesTheFirstCharacterAndAsksAgainOtherwise) {
  struct Case {
    std::string typed;
    bool answer;
    std::size_t questions;
  } cases[] = {{"yes\n", true, 1}, {"N\n", false, 1}, {"x\n\nn\n", false, 3}, {" y\nY\n", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::istringstream in(c.typed);
    std::ostringstream out;
    Console console(in, out, ConsoleOptions{});
    EXPECT_EQ(console.YesOrNo("    Go on"), c.answer);
    EXPECT_EQ(Occurrences(out.str(), "    Go on Y/N?\n"), c.questions);
  }
}

// Every prompt must raise EndOfInput when the input runs out. For prompts that refuse answers,
// this must also happen after a run of refusals.
TEST(Prompts, EveryPromptEndsWhenTheInputEnds) {
  const std::function<void(Console&)> prompts[] = {
      [](Console& c) { (void)c.ReadIntegerInInterval(1, 7); },
      [](Console& c) { (void)c.ReadReal(); },
      [](Console& c) { (void)c.ReadRealInRange(0, 1); },
      [](Console& c) { (void)c.YesOrNo("Go on"); },
      [](Console& c) { c.WaitForReturn(65); },
      [](Console& c) { (void)c.ReadCharacter(); },
  };
  for (std::size_t i = 0; i < std::size(prompts); ++i) {
    // Nothing left, or (for the prompts that refuse) only refused answers left.
    for (const std::string typed : {"", "x\n\n-.\n1.2.3"}) {
      // Prompts 4 and 5, WaitForReturn and ReadCharacter, accept the first line they get, so they
      // are tried only on empty input.
      if (i >= 4 && !typed.empty()) continue;
      SCOPED_TRACE(i);
      std::istringstream in(typed);
      std::ostringstream out;
      Console console(in, out, ConsoleOptions{});
      EXPECT_THROW(prompts[i](console), EndOfInput);
    }
  }
}

TEST(Prompts, WaitForReturnPushesItToTheRightAndTakesOneLine) {
  std::istringstream in("anything\nnext\n");
  std::ostringstream out;
  Console console(in, out, ConsoleOptions{});
  // The pause takes exactly one line, whatever it holds, and leaves the next line to be read.
  console.WaitForReturn(65);
  EXPECT_EQ(out.str(), std::string(65, ' ') + "<RETURN>\n");
  EXPECT_EQ(console.ReadLine(), "next");
}

// A 300-character line comes back whole with its CR LF removed. A last line without a line end is
// still returned, and only the read after it raises EndOfInput.
TEST(Prompts, LinesAreReadWholeAndTheirCrLfEndsAreDropped) {
  const std::string longLine(300, '7');
  std::istringstream in(longLine + "\r\nlast");
  std::ostringstream out;
  Console console(in, out, ConsoleOptions{});
  EXPECT_EQ(console.ReadLine(), longLine);
  EXPECT_EQ(console.ReadLine(), "last");
  EXPECT_THROW((void)console.ReadLine(), EndOfInput);
}

// The same refusal of 9 is followed by the accepted 1. The only difference is whether '\a' is
// written.
TEST(Prompts, TheBellRingsOnlyWhenItIsOn) {
  for (const bool bell : {true, false}) {
    std::istringstream in("9\n1\n");
    std::ostringstream out;
    ConsoleOptions options;
    options.Bell = bell;
    Console console(in, out, options);
    EXPECT_EQ(console.ReadIntegerInInterval(1, 7), 1);
    EXPECT_EQ(out.str().find('\a') != std::string::npos, bell);
  }
}

// These are the ANSI codes: white on blue and a clear screen at the start, a clear before each
// menu, and a reset with a black clear at the end.
TEST(Prompts, EscapesColourAndClearTheScreenOnlyWhenAsked) {
  ConsoleOptions terminal = PipedOptions();
  terminal.Escapes = true;
  const ProgramRun run = RunProgram(Typed({"", "7", "3"}), terminal);
  EXPECT_EQ(run.code, 0);
  // Blue while running, every menu on a cleared screen, black and cleared at the end.
  EXPECT_EQ(run.transcript.rfind("\x1b[37;44m\x1b[2J\x1b[H", 0), 0u);
  EXPECT_TRUE(InOrder(run.transcript, {"\x1b[2J\x1b[H    brixold: Enhanced Seasonal Adjustment",
                                       "\x1b[2J\x1b[H    SAVE AND EXIT"}));
  EXPECT_TRUE(run.transcript.ends_with("\x1b[0m\x1b[40m\x1b[2J\x1b[H\x1b[0m"));

  // Default piped options write no escape codes at all.
  const ProgramRun plain = RunProgram(Typed({"", "7", "3"}));
  EXPECT_EQ(plain.transcript.find('\x1b'), std::string::npos);
}

}  // namespace

/*
 * Console side of the run's shared state: helpers that write indented text lines and stop for
 * RETURN, and ConsoleHost, which turns each Host request from the numerical code into those
 * helpers, YesOrNo questions, figure viewing and file-name prompts. ConsoleHost keeps references
 * to the ConsoleState and its Console, so the state must outlive it. StartConsoleState sets the
 * Workbench flags and the console's settings that a run starts with.
 */
#include "console/state.h"

#include "console/figures.h"
#include "console/replacing.h"
#include "console/namespace.h"

namespace sa::console {

// A CR LF pair counts as one break, so "a\r\nb" gives two lines, and "a\n\nb" gives a line of four
// blanks between them. A final break adds no line. An empty text still writes one line of four
// blanks, because the loop body runs once before its test.
void WriteIndented(Console& console, std::string_view text) {
  std::size_t start = 0;
  do {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    console.WriteLine("    " + std::string(text.substr(start, end - start)));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  } while (start < text.size());
}

void StopMessage(Console& console, std::string_view text) {
  WriteIndented(console, text);
  console.WaitForReturn(ReturnBlanks);
}

void RefusalMessage(Console& console, std::string_view text) {
  console.Beep(3);
  StopMessage(console, text);
}

void WriteLines(Console& console, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) console.WriteLine(line.empty() ? "" : "    " + std::string(line));
}

void ScreenTitle(Console& console, std::string_view title) {
  console.ClearScreen();
  console.WriteLine();
  console.WriteLine("    " + std::string(title));
  console.WriteLine();
}

// Message and Information look alike at the console: both stop for RETURN.
void ConsoleHost::Message(std::string_view text) { StopMessage(console_, text); }

void ConsoleHost::Information(std::string_view text) { StopMessage(console_, text); }

namespace {
// A question of several lines (split at CR and LF), each indented, so that it is asked again
// whole after an answer that is neither yes nor no.
std::string IndentedQuestion(std::string_view text) {
  std::string question;
  std::size_t start = 0;
  do {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    // Lines are joined by LF alone, whatever break the text used.
    if (!question.empty()) question += '\n';
    question += "    " + std::string(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  } while (start < text.size());
  return question;
}
}  // namespace

bool ConsoleHost::Confirm(std::string_view text) {
  return console_.YesOrNo(IndentedQuestion(text));
}

// Differs from Confirm only by the bell before the question.
bool ConsoleHost::Warn(std::string_view text) {
  console_.Beep(3);
  return console_.YesOrNo(IndentedQuestion(text));
}

ConsoleHost::ConsoleHost(ConsoleState& state) : state_(state), console_(state.console) {}

std::optional<FigureFileRequest> ConsoleHost::ShowPlot(const Workbench& wb) {
  const auto name = LookAtConsoleFigure(state_, PlanFigure(wb, ConsoleFigureStyle()));
  if (!name) return std::nullopt;
  return FigureFileRequest{*name, FigureLook::Console, false};
}

void ConsoleHost::ReportError(std::string_view text) { RefusalMessage(console_, text); }

// The filter is not used, and an empty line means no file.
std::optional<std::string> ConsoleHost::OpenFileName(std::string_view) {
  console_.WriteLine();
  console_.Write("Name the new data file = ");
  std::string name = console_.ReadLine();
  if (name.empty()) return std::nullopt;
  return name;
}

// After each No to replacing, NameToWrite calls OpenFileName again, so the same prompt asks for
// another name.
std::optional<std::string> ConsoleHost::SaveFileName(std::string_view filter) {
  return NameToWrite(state_, [&] { return OpenFileName(filter); });
}

void StartConsoleState(ConsoleState& s) {
  Workbench& wb = s.wb;
  wb.NoPageParameters = true;
  wb.PSPict = false;
  wb.TexFormat = false;
  // DataName is set after StartConsoleRun, so the run starts unnamed whatever that call leaves in
  // it.
  StartConsoleRun(s, wb);
  wb.DataName = UnnamedSeries;
  s.NoButterworthSpec = true;
  s.Quit = false;
  s.FilterKind = 0;
}

}  // namespace sa::console

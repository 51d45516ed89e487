// brixold never writes over a file without a yes: each of its writers against an existing
// file, answered No, by the end of the input, and Yes.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "console/figures.h"
#include "console_support.h"
#include "core/databox.h"
#include "graphs/plan.h"

using namespace sa::console;
using namespace sa::core;
using namespace sa::graphs;

namespace {

const std::string Earlier = "earlier contents\n";

// The built program from a script, with an offscreen window; the exit code, or -1 when it
// did not end by itself. Each test has files of its own, since tests run side by side.
int RunPipedBrixold(const std::string& script, std::string& transcript) {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string input = Fixture("replace_script_" + test + ".txt", script);
  const std::string output = OutputFile("replace_transcript_" + test + ".txt");
  const std::string command = "env QT_QPA_PLATFORM=offscreen timeout 20 '" +
                              std::string(WB_BRIXOLD) + "' --no-bell < '" + input + "' > '" +
                              output + "' 2>&1";
  const int status = std::system(command.c_str());
  transcript = FileText(output);
  return WIFEXITED(status) && WEXITSTATUS(status) != 124 ? WEXITSTATUS(status) : -1;
}

// The lines that read a small annual series and lead to the prompt of a writer.
struct Writer {
  const char* name;
  std::vector<std::string> (*lead)(const std::string& data);
  const char* prompt;
  const char* written;  // how the new file begins
};

std::vector<std::string> ReadData(const std::string& data) {
  return {"", "2", "1", data, "", "a", "", "n"};
}

const Writer Writers[] = {
    {"figure",
     [](const std::string& data) {
       auto lines = ReadData(data);
       // The plot menu asks for the page parameters first: PostScript, no Textures.
       for (const char* l : {"6", "3", "y", "n", "99", "99", "1", ""}) lines.push_back(l);
       return lines;
     },
     "Name the Postscript File = ", "%!PS-Adobe"},
    {"saved series",
     [](const std::string& data) {
       auto lines = ReadData(data);
       for (const char* l : {"6", "7", "1", "1", "n"}) lines.push_back(l);
       return lines;
     },
     "Name the new data file =", "     1.00000\r\n"},
};

std::string Script(std::vector<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) (text += line) += '\n';
  return text;
}

}  // namespace

TEST(NeverReplacedWithoutAYes, EveryWriterAsksAndKeepsTheFileUnlessTheAnswerIsYes) {
  const std::string data = Fixture("replace_data.txt", "1\n3\n2\n5\n4\n6\n");
  const struct {
    const char* name;
    std::vector<std::string> answer;
    bool replaced;
  } answers[] = {{"No", {"n", ""}, false},
                 {"end of input", {}, false},
                 {"an unclear answer, then Yes", {"maybe", "y"}, true}};
  for (const Writer& w : Writers)
    for (const auto& a : answers) {
      SCOPED_TRACE(std::string(w.name) + ", " + a.name);
      const std::string target = Fixture(std::string("replace_") + w.name + ".txt", Earlier);
      std::vector<std::string> lines = w.lead(data);
      lines.push_back(target);
      lines.insert(lines.end(), a.answer.begin(), a.answer.end());
      std::string transcript;
      EXPECT_EQ(RunPipedBrixold(Script(lines), transcript), 0) << transcript;
      const std::string question =
          "    The file " + target + " already exists. Do you wish to replace it? Y/N?\n";
      EXPECT_TRUE(InOrder(transcript, {w.prompt + target + "\n", question})) << transcript;
      const std::string contents = FileText(target);
      if (a.replaced) {
        EXPECT_EQ(Occurrences(transcript, question), 2u) << transcript;
        EXPECT_TRUE(contents.starts_with(w.written)) << contents.substr(0, 40);
        EXPECT_EQ(transcript.find("Nothing has been written"), std::string::npos);
      } else {
        EXPECT_EQ(contents, Earlier);
        EXPECT_TRUE(InOrder(
            transcript,
            {question, "    The file " + target + " has been kept. Nothing has been written.\n"}))
            << transcript;
      }
    }
  // A new file is written without a question.
  const std::string fresh = OutputFile("replace_fresh.eps");
  std::filesystem::remove(fresh);
  std::vector<std::string> lines = Writers[0].lead(data);
  lines.push_back(fresh);
  std::string transcript;
  EXPECT_EQ(RunPipedBrixold(Script(lines), transcript), 0);
  EXPECT_EQ(transcript.find("already exists"), std::string::npos) << transcript;
  EXPECT_TRUE(FileText(fresh).starts_with("%!PS-Adobe"));
}

// A No asks for another name with the same prompt; the file named then is written, and an
// empty answer gives up as the first one would.
TEST(NeverReplacedWithoutAYes, ANoAsksForAnotherName) {
  const std::string data = Fixture("replace_again_data.txt", "1\n3\n2\n5\n4\n6\n");
  for (const Writer& w : Writers)
    for (const bool another : {true, false}) {
      SCOPED_TRACE(std::string(w.name) + (another ? ", another name" : ", an empty answer"));
      const std::string target = Fixture(std::string("replace_again_") + w.name + ".txt", Earlier);
      const std::string fresh = OutputFile(std::string("replace_again_fresh_") + w.name + ".txt");
      std::filesystem::remove(fresh);
      std::vector<std::string> lines = w.lead(data);
      lines.insert(lines.end(), {target, "n", another ? fresh : ""});
      std::string transcript;
      EXPECT_EQ(RunPipedBrixold(Script(lines), transcript), 0) << transcript;
      const std::string kept =
          "    The file " + target + " has been kept. Nothing has been written.\n";
      EXPECT_TRUE(
          InOrder(transcript, {w.prompt + target + "\n", "Do you wish to replace it? Y/N?\n", kept,
                               w.prompt + (another ? fresh : "") + "\n"}))
          << transcript;
      EXPECT_EQ(FileText(target), Earlier);
      if (another) {
        EXPECT_TRUE(FileText(fresh).starts_with(w.written)) << FileText(fresh).substr(0, 40);
      } else {
        EXPECT_FALSE(std::filesystem::exists(fresh));
      }
      EXPECT_EQ(Occurrences(transcript, "already exists"), 1u) << transcript;
    }
}

// Naming the file the data came from, by another spelling of its path, warns that it holds
// them; No keeps it.
TEST(NeverReplacedWithoutAYes, TheDataFileIsNamedAsHoldingTheData) {
  const std::string data = Fixture("replace_own_data.txt", "1\n3\n2\n5\n4\n6\n");
  const std::filesystem::path path(data);
  const std::string spelled = (path.parent_path() / "." / path.filename()).string();
  for (const Writer& w : Writers) {
    SCOPED_TRACE(w.name);
    std::vector<std::string> lines = w.lead(data);
    lines.insert(lines.end(), {spelled, "n", ""});
    std::string transcript;
    EXPECT_EQ(RunPipedBrixold(Script(lines), transcript), 0) << transcript;
    EXPECT_TRUE(InOrder(transcript,
                        {"    Warning: the file " + spelled + " holds the data that were read.\n",
                         "    The file " + spelled + " already exists."}))
        << transcript;
    EXPECT_EQ(FileText(data), "1\n3\n2\n5\n4\n6\n");
  }
}

// A figure's number is used up only by a file written.
TEST(NeverReplacedWithoutAYes, AFigureNumberIsUsedOnlyByAFileWritten) {
  const std::string target = Fixture("replace_numbered.eps", Earlier);
  std::istringstream script(Typed({"", target, "n", "", "", target, "y"}));
  std::ostringstream transcript;
  Console console(script, transcript, PipedOptions());
  ConsoleState s(console);
  StartConsoleState(s);
  s.wb.PSPict = true;
  s.wb.TexFormat = false;
  SetConsoleFrames(s.wb, 9, 6);
  RBox box;
  LongVector series;
  for (LongInt t = 0; t < 20; ++t) series[t] = t % 4;
  box.NoPunct = 20;
  MakeDataBox(box, series);
  const FigureSetting set = ConsoleSetting(s.wb, "A caption");
  const LongInt first = s.wb.FigNumber;
  ShowConsoleFigure(s, SeriesFigure(set, box, series));
  EXPECT_EQ(s.wb.FigNumber, first);
  EXPECT_EQ(FileText(target), Earlier);
  ShowConsoleFigure(s, SeriesFigure(set, box, series));
  EXPECT_EQ(s.wb.FigNumber, first + 1);
  EXPECT_NE(FileText(target).find("Figure " + std::to_string(first) + ". A caption"),
            std::string::npos)
      << FileText(target);
}

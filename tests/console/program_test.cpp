// The whole of brixold driven by scripts of typed lines.
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "console/reader.h"
#include "steps/menu.h"
#include "console_support.h"
#include "core/text.h"

using namespace sa::console;
using namespace sa::steps;
using namespace sa::core;

namespace {

// The pause prompt as the console writes it: 65 blanks, then "<RETURN>" and a line end. The same
// text comes from Console::WaitForReturn(65) in the prompt tests.
const std::string Return = std::string(65, ' ') + "<RETURN>\n";

// Turns an example file into one string per observation, for building expected file contents. The
// first line is dropped as a heading, commas are removed, and empty lines are skipped. For
// example, "2,710.349" becomes "2710.349".
std::vector<std::string> ExampleValues(const std::string& name) {
  std::istringstream file(FileText(Example(name)));
  std::vector<std::string> values;
  std::string line;
  // The program's reader skips the same heading, with its ALERT, so values here line up with the
  // points it reads.
  std::getline(file, line);  // the heading
  while (std::getline(file, line)) {
    // Without this, std::stod would stop at the thousands separator and read "2,710.349" as 2.
    std::erase(line, ',');
    if (!line.empty()) values.push_back(line);
  }
  return values;
}

// One whole session in a single script. It reads the quarterly GDP file past its ALERT and
// single-number notices, names it, and takes logarithms twice, the second time being refused. It
// then saves twice, once with anti-logarithms and no serials and once as logarithms with serials.
// Next it reads the El Nino table by joining its lines, saves that, and quits through Save and
// Exit.
TEST(Brixold, ReadsTakesLogarithmsSavesAndQuits) {
  const std::string plain = OutputFile("gdp_plain.txt"), serial = OutputFile("gdp_serial.txt");
  const std::string elnino = OutputFile("elnino.txt");
  // Earlier runs' files are removed first, so a stale file cannot satisfy the comparisons of
  // FileText below.
  for (const std::string& path : {plain, serial, elnino}) std::filesystem::remove(path);
  // Each string in Typed is one typed line. RunProgram drives the program with them and keeps the
  // exit code and the transcript.
  const ProgramRun run = RunProgram(Typed({
      "",                                                      // banner
      "2", "1", Example("us_real_gdp_quarterly.txt"), "", "",  // alert, single number
      "q", "", "y", "US real GDP",                             // frequency, count, name
      "2", "",                                                 // logarithms
      "2", "",                                                 // logarithms again
      "6", "7", "1", "",                                       // save, the logarithm screen
      "1", "y", "n", plain,                                    // anti-logarithms, no serials
      "1", "n", "y", serial,                                   // logarithms with serials
      "2",                                                     // back
      "2", "1", Example("elnino_monthly_table.txt"), "y", "m", "", "n",
      "6", "7", "1", "1", "n", elnino, "2",
      "7", "2",                                                // Return to the Main Menu
      "7", "3"}));
  // Exit code 0 means the program left through "3. EXIT the Program" and not through a fault.
  EXPECT_EQ(run.code, 0);
  // InOrder requires each fragment to appear after the previous one. This checks the order of
  // screens, not only that they appear.
  EXPECT_TRUE(InOrder(
      run.transcript,
      {"      This program implements time-domain procedures for the seasonal\n", Return,
       "    brixold: Enhanced Seasonal Adjustment\n\n         1. Page Parameters\n",
       "         7. Save and Exit\n\n                      Select a number and press RETURN\n",
       "    GET THE DATA\n", "    READ A DATA FILE\n", "Name the new data file = ", "    ALERT!\n",
       "contains a single number.", "    There are 203 data points\n", Return,
       "    Do you wish to rename the data Y/N?\ny\n",
       "    The name of the data = US real GDP\n",
       "    The data have been replaced by their logarithms\n" + Return,
       "    You have already taken logarithms of the data\n" + Return, "    SAVE AND EXIT\n",
       "    The data sequence has  been  subjected to a logarithmic transformation.\n",
       "         1. Save the Data Sequence\n         2. Return to the Main Menu\n",
       "    Do you wish to take anti-logarithms? Y/N?\ny\n",
       "    Do you want to have serial numbers Y/N?\nn\nName the new data file =" + plain,
       "    DECIDE!\n", "joining the lines. Y/N?\ny\n", "    There are 480 data points\n",
       "    SAVE AND EXIT\n", "    SAVE AND EXIT\n", "         3. EXIT the Program\n"}));
  // The El Nino table has no logarithms: no question of anti-logarithms on its save.
  EXPECT_EQ(Occurrences(run.transcript, "anti-logarithms? Y/N?"), 2u);

  // The expected files are rebuilt from the example itself. The check counts 203 values, the same
  // as the "There are 203 data points" line in the transcript.
  const std::vector<std::string> gdp = ExampleValues("us_real_gdp_quarterly.txt");
  ASSERT_EQ(gdp.size(), 203u);
  std::string expectedPlain, expectedSerial;
  // Serial numbers start at 0, matching the index the single-number notice describes.
  for (std::size_t i = 0; i < gdp.size(); ++i) {
    const Real value = std::stod(gdp[i]);
    // The plain save took anti-logarithms, so it must hold the original values. Each line is two
    // blanks, the value in width 10 with 5 decimals, and CR LF; 2710.349 gives "  2710.34900\r\n".
    expectedPlain += "  " + FormatFixed(value, 10, 5) + "\r\n";
    // The serial save kept the logarithms. Each line is the index in width 3, for example "  0",
    // two blanks, then the logarithm in the same format.
    expectedSerial += FormatInt(static_cast<long>(i), 3) + "  " + FormatFixed(std::log(value), 10, 5) + "\r\n";
  }
  // An exact match means exp of the stored logarithm, rounded to 5 decimals, gives back each
  // original value.
  EXPECT_EQ(FileText(plain), expectedPlain);
  EXPECT_EQ(FileText(serial), expectedSerial);
  EXPECT_TRUE(FileText(plain).starts_with("  2710.34900\r\n  2778.80100\r\n"));

  // The table is split on any whitespace, row after row, which is the joined order the reader was
  // asked for with "y". Its values are written as read: no logarithms were taken and no serials
  // were asked for.
  std::string table = FileText(Example("elnino_monthly_table.txt")), expectedTable;
  std::istringstream numbers(table);
  for (std::string number; numbers >> number;) expectedTable += "  " + FormatFixed(std::stod(number), 10, 5) + "\r\n";
  EXPECT_EQ(FileText(elnino), expectedTable);
}

// Checks where the program goes when an item needs data that are not there. The script reads a
// three-point fixture in the middle, so the detours are seen both without data and with it.
TEST(Brixold, ReadinessDetoursReturnWhenTheNeedIsStillUnmet) {
  // Plot before any data: the warning, the Get the Data menu, and back to the main menu when
  // nothing was read. With data the plot menu follows.
  const std::string data = Fixture("detour.txt", "1\n2\n3\n");
  const ProgramRun run = RunProgram(Typed({"", "3", "", "6", "3", "", "1", data, "", "a", "", "n", "6",
                                           "n", "9", "6", "1", "", "2", "7", "3"}));
  EXPECT_TRUE(InOrder(run.transcript,
                      {"    First you must read some data!\n", "    GET THE DATA\n",
                       "    brixold: Enhanced Seasonal Adjustment\n", "    First you must read some data!\n",
                       "    There are 3 data points\n", "    PLOT THE DATA\n\n         1. Plot the Data Sequence\n"
                       "         2. Return to the Main Menu\n",
                       std::string(65, ' ') + "<RETURN>\n", "    PLOT THE DATA\n"}));
  // The plot heading appears twice: once when the menu follows the read, and once more after a
  // plot. The first detour, which read nothing, adds no heading.
  EXPECT_EQ(Occurrences(run.transcript, "    PLOT THE DATA\n"), 2u);

  // Logarithms without data go to the read-data dialog; a failed read ends the step.
  const ProgramRun logs = RunProgram(Typed({"", "2", "2", "missing.txt", "", "", "6", "7", "3"}));
  EXPECT_TRUE(InOrder(logs.transcript, {"    READ A DATA FILE\n", "    There is no such file in the directory\n",
                                        "    You have not found the data. Try again.\n", "    GET THE DATA\n"}));
  // With the read failed, no logarithms may have been taken.
  EXPECT_EQ(logs.transcript.find("replaced by their logarithms"), std::string::npos);

  // The save menu without data.
  const ProgramRun save = RunProgram(Typed({"", "7", "1", "1", "7", "3"}));
  // With no data, the save screen offers nothing but the way back.
  EXPECT_TRUE(InOrder(save.transcript, {"    There are no data\n\n         1. Return to the Main Menu\n"}));
}

// ExistingSeries builds menu items only from flags in the workbench. The flags are set by hand
// here, without running any step, and each one is set with the point count of its box.
TEST(Brixold, MenusOfferOnlyTheSeriesThatExist) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out, ConsoleOptions{});
  ConsoleState s(console);
  StartConsoleState(s);
  auto items = [&](SeriesMenu kind) {
    std::vector<std::string> texts;
    for (const SeriesItem& item : ExistingSeries(s, kind)) texts.push_back(item.Item);
    return texts;
  };
  // With no data flag set, the save menu lists nothing.
  EXPECT_TRUE(items(SeriesMenu::Save).empty());
  s.wb.ThereIsData = true;
  s.wb.DataBox.NoPunct = s.wb.ResidueBox.NoPunct = s.wb.SeasonBox.NoPunct = 24;
  s.wb.WeHavePolyResiduals = true;
  EXPECT_EQ(items(SeriesMenu::Plot),
            (std::vector<std::string>{"Plot the Data Sequence", "Plot the Polynomial Residuals"}));
  // A seasonal component without the adjusted series offers the component alone.
  s.wb.WeHaveSeasonalComponent = true;
  // Three items: the data, the polynomial residuals and the seasonal component, with no adjusted
  // series yet.
  EXPECT_EQ(items(SeriesMenu::Save).size(), 3u);
  s.wb.WeHaveSeasonallyAdjustedData = true;
  s.wb.AdjustedBox.NoPunct = 24;
  // Items keep a fixed order whatever order the flags were set in.
  EXPECT_EQ(items(SeriesMenu::Save),
            (std::vector<std::string>{"Save the Data Sequence", "Save the Polynomial Residuals",
                                      "Save the Seasonal Component", "Save the Seasonally Adjusted Data"}));
  s.wb.WeHavePolyResiduals = false;
  s.wb.WeHaveATrendCycle = true;
  s.wb.TrendBox.NoPunct = s.wb.CycleBox.NoPunct = 24;
  // Once polynomial residuals give way to a trend-cycle, the plot list gains the threefold
  // decomposition's series. The expected plot list has no seasonally adjusted entry, although that
  // flag is still set and the save list offers it.
  EXPECT_EQ(items(SeriesMenu::Plot),
            (std::vector<std::string>{"Plot the Data Sequence", "Plot the Trend-Cycle Function",
                                      "Plot the Seasonal Component",
                                      "Plot the Residue of the Threefold Decomposition",
                                      "Plot the Butterworth Residuals"}));
}

// GuardConsoleStep runs a step and catches a fault inside it. It reports the fault, waits for
// Return, and returns false. The single "\n" input answers that pause.
TEST(Brixold, AFaultInAStepIsReportedAndTheDataStay) {
  std::istringstream in("\n");
  std::ostringstream out;
  Console console(in, out, ConsoleOptions{});
  ConsoleState s(console);
  StartConsoleState(s);
  s.wb.ThereIsData = true;
  s.wb.DataBox.NoPunct = 1;
  s.wb.DataVector[0] = 42;
  // DataVector checks its index, allowing 0..520 by the message, so reading element 600 raises the
  // fault the guard must catch.
  EXPECT_FALSE(GuardConsoleStep(s, [&s] { (void)s.wb.DataVector[600]; }));
  EXPECT_TRUE(InOrder(out.str(), {"    An internal error stopped this step: index 600 outside 0..520\n",
                                  "<RETURN>\n"}));
  // The guard undoes nothing and needs to undo nothing: the data and the data flag are as they
  // were before the step.
  EXPECT_EQ(s.wb.DataVector[0], 42);
  EXPECT_TRUE(s.wb.ThereIsData);
  // The end of the input is no fault: it passes the guard, and no report is made.
  const std::string before = out.str();
  // EndOfInput is let through unchanged, so the program can end at any prompt. Nothing is written
  // for it.
  EXPECT_THROW((void)GuardConsoleStep(s, [] { throw EndOfInput{}; }), EndOfInput);
  EXPECT_EQ(out.str(), before);
}

TEST(Brixold, RefusedChoicesAndTheQuitItem) {
  // Input 8 is above the range, 0 is below it, and "x" is no integer. Then 7 opens Save and Exit,
  // 2 goes back to the main menu, and 7 and 3 leave the program. The final "7" is left unread.
  const ProgramRun run = RunProgram(Typed({"", "8", "0", "x", "7", "2", "7", "3", "7"}));
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(InOrder(run.transcript, {"    This integer exceeds 7! (Try again).\n",
                                       "    This integer is less than 1! (Try again).\n",
                                       "    Type an integer in the interval [1, 7] \n\n",
                                       "    SAVE AND EXIT\n", "    brixold: Enhanced Seasonal Adjustment\n",
                                       "    SAVE AND EXIT\n"}));
  // "3. EXIT the Program" ends the run: the last line typed is never read.
  EXPECT_FALSE(run.transcript.ends_with("7\n"));
}

// The program must exit with 0 wherever the input ends: at the start, after any line of a full
// session, or inside prompts that the session does not reach.
TEST(Brixold, TheEndOfInputEndsTheProgramAtAnyPrompt) {
  const std::string data = Fixture("cut.txt", "Heading\n1\n2\n3\n");
  const std::string table = Fixture("cut_table.txt", "1 2 3\n4 5 6\n");
  const std::vector<std::string> full = {"", "2", "1", data, "", "", "n", "", "y", "Name", "2", "", "6",
                                         "7", "1", "", "1", "y", "y"};
  // Every cut of a whole session, and cuts inside other prompts.
  std::vector<std::string> scripts;
  // Cuts run from 0 to the full size inclusive, so the empty script and the whole script are both
  // tried. The 19 lines give 20 scripts.
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    std::string script;
    for (std::size_t i = 0; i < cut; ++i) script += full[i] + "\n";
    scripts.push_back(script);
  }
  scripts.push_back(Typed({"", "2", "1", table}));              // at DECIDE
  scripts.push_back(Typed({"", "2", "1", data, "", "", "x"}));  // at the frequency after a refusal
  scripts.push_back(Typed({"", "5"}));                          // inside the filter screen
  // The last "1" has no line end, so the reader meets end of file in the middle of a line.
  scripts.push_back(Typed({"", "7", "1"}) + "1");               // a last line without its end
  for (const std::string& script : scripts) {
    const ProgramRun run = RunProgram(script);
    EXPECT_EQ(run.code, 0) << script;
  }
}

// The built program, from a pipe, as a user's script runs it.
int RunPiped(const std::string& script, const std::string& transcript) {
  // A script file of its own for each transcript, since the tests may run at once.
  const std::string input =
      Fixture(std::filesystem::path(transcript).stem().string() + "_script.txt", script);
  // "timeout 10" ends a run that hangs instead of letting the test wait forever. "--no-bell" turns
  // off the bell. Standard output and standard error both go to the transcript, so error text is
  // kept as well.
  const std::string command = "timeout 10 '" + std::string(WB_BRIXOLD) + "' --no-bell < '" + input +
                              "' > '" + transcript + "' 2>&1";
  const int status = std::system(command.c_str());
  // A run that did not end by exit, such as one ended by a signal, gives -1, so it can never pass
  // as 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Brixold, APipedScriptRunsToItsEndAndAClosedInputEndsCleanly) {
  const std::string transcript = OutputFile("piped_transcript.txt");
  // The script stops right after "y" at DECIDE. The next prompt, on the frequency screen, finds
  // the input closed and must still exit with 0.
  EXPECT_EQ(RunPiped(Typed({"", "2", "1", Example("elnino_monthly_table.txt"), "y"}), transcript), 0);
  const std::string text = FileText(transcript);
  EXPECT_TRUE(InOrder(text, {"Name the new data file = " + Example("elnino_monthly_table.txt") + "\n",
                             "    DECIDE!\n", "Y/N?\ny\n", "    READ THE DATA FILE: THE DATA FREQUENCY\n"}));
  // With output going to a file, the transcript must hold no escape sequence, and with --no-bell
  // no bell character.
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.find('\a'), std::string::npos);

  EXPECT_EQ(RunPiped(Typed({"", "7", "3"}), transcript), 0);
  // The typed answer "3" is echoed after the prompt, and nothing is written after it.
  EXPECT_TRUE(FileText(transcript).ends_with("    SAVE AND EXIT\n\n         1. Save the Data Components\n"
                                             "         2. Return to the Main Menu\n"
                                             "         3. EXIT the Program\n\n"
                                             "                      Select a number and press RETURN\n3\n"));
}

TEST(Brixold, APipedScriptReadsADatedFileThroughTheFrequencyScreen) {
  const std::string transcript = OutputFile("piped_dated_transcript.txt");
  // The two empty lines accept the dates' monthly interval and pass the pause, and "n" declines to
  // rename the data.
  EXPECT_EQ(RunPiped(Typed({"", "2", "1", Example("eu_electrical_equipment_monthly.csv"), "", "", "n"}),
                     transcript),
            0);
  EXPECT_TRUE(InOrder(FileText(transcript),
                      {"    READ THE DATA FILE: THE DATA FREQUENCY\n",
                       "    The dates in the file show monthly data from 1995-01.\n",
                       "    Press Enter to take them, or choose another interval.\n",
                       "    There are 257 data points\n", "    NAME THE DATA\n"}));
}

}  // namespace

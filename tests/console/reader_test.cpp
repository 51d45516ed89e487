// brixold's data reader: line classes, layouts, limits and messages; logarithms and saving.
#include <sys/stat.h>

#include <cmath>
#include <numbers>

#include "console/reader.h"
#include "console_support.h"
#include "core/text.h"

using namespace sa::console;
using namespace sa::core;

namespace {

// A console state whose answers come from a script; the transcript is kept.
struct Bench {
  // The twenty empty lines answer the pauses and empty replies a read may ask for.
  explicit Bench(const std::string& answers = std::string(20, '\n'))
      : in(answers), console(in, out, ConsoleOptions{}), s(console) {
    StartConsoleState(s);
  }
  // ReadDialogLimit is passed as the cap, so a read stops at 510 points, as later tests show.
  LongInt Read(const std::string& path) { return ReadNamedDataFile(s, path, ReadDialogLimit); }
  std::string Text() const { return out.str(); }
  // Copies only the first NoPunct values, the points of the latest successful read.
  std::vector<Real> Data() const {
    std::vector<Real> values;
    for (LongInt i = 0; i < s.wb.DataBox.NoPunct; ++i) values.push_back(s.wb.DataVector[i]);
    return values;
  }

  std::istringstream in;
  std::ostringstream out;
  Console console;
  ConsoleState s;
};

// One integer per line, both ends included; for example, Lines(1, 3) is "1\n2\n3\n".
std::string Lines(LongInt from, LongInt to) {
  std::string text;
  for (LongInt i = from; i <= to; ++i) text += IntegerToString(i) + "\n";
  return text;
}

const std::string SingleNumber =
    "    The line which  has just been read contains a single number. This\n"
    "    will be regarded as an observation  on a univariate  series which\n"
    "    will be  associated with  an index  sequence starting at zero and\n"
    "    increasing by one with each new observation.\n";
const std::string Alert =
    "    ALERT!\n"
    "    This file  contains non-numeric symbols. Unless these  are confined\n"
    "    to the top of the file, the attempt to read it will be discontinued\n";
const std::string Abort =
    "    ABORT!\n"
    "    This  file contains non-numeric symbols which are  not confined to\n"
    "    the top of the file. The attempt to read it has been discontinued.\n";

// The two text lines at the top raise one ALERT with a bell and a pause, and the blank line is
// skipped. The points 5, 6, 7 are indexed from 0, giving XMin 0 and XMax 2. The mean is 6, and the
// variance (1+0+1)/3 = 2/3 divides by the count, not by count-1.
TEST(ConsoleReader, HeadingLinesAlertOnceThenOneNumberALine) {
  Bench b;
  EXPECT_EQ(b.Read(Fixture("heading.txt", "Sales of something\nin dollars\n5\n6\n\n7\n")), 3);
  EXPECT_EQ(b.Text(), "\a" + Alert + std::string(65, ' ') + "<RETURN>\n" + SingleNumber +
                          std::string(65, ' ') + "<RETURN>\n");
  EXPECT_EQ(b.Data(), (std::vector<Real>{5, 6, 7}));
  EXPECT_EQ(b.s.wb.DataBox.XMin, 0);
  EXPECT_EQ(b.s.wb.DataBox.XMax, 2);
  EXPECT_EQ(b.s.wb.DataBox.YMean, 6);
  EXPECT_DOUBLE_EQ(b.s.wb.DataBox.YVar, 2.0 / 3);
  EXPECT_TRUE(b.s.wb.ThereIsData);
}

// Text after numbers have begun stops the read, and the points already read are kept. Only the
// first case is told the count of points read.
TEST(ConsoleReader, TextBelowTheTopAbortsAndKeepsThePointsRead) {
  struct Case {
    const char* name;
    std::string content;
    std::size_t points;
    std::string told;
  } cases[] = {
      {"a word on line 7", Lines(1, 6) + "total\n8\n", 6,
       Abort + "    A total of 6 data points have been read.\n"},
      // A run that passes the line class but is not a number is no silent 0.
      {"1.2.3 on line 8", Lines(1, 7) + "1.2.3\n9\n", 7, Abort},
      {"+5 on line 6", Lines(1, 5) + "+5\n", 5, Abort},
      {"a symbol on line 9", Lines(1, 8) + "4 * 2\n", 8, Abort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    EXPECT_EQ(b.Read(Fixture("abort.txt", c.content)), static_cast<LongInt>(c.points));
    EXPECT_TRUE(InOrder(b.Text(), {SingleNumber, c.told}));
    EXPECT_EQ(b.Data().size(), c.points);
  }
}

// "+5", "1.2.3" and "-" fall at the top, so they count as heading with the single ALERT. The
// numbers come from the lines after them.
TEST(ConsoleReader, BadNumbersInTheTopLinesAreSkippedWithTheAlert) {
  Bench b;
  EXPECT_EQ(b.Read(Fixture("top.txt", "+5\n1.2.3\n-\n10\n11\n")), 2);
  EXPECT_EQ(Occurrences(b.Text(), "ALERT!"), 1u);
  EXPECT_EQ(b.Data(), (std::vector<Real>{10, 11}));
}

// Three rows of 12 numbers hold 1..36. Joined row by row, DataVector[t] is t+1.
TEST(ConsoleReader, ManyNumbersALineAreJoinedOnRequest) {
  std::string table;
  for (int row = 0; row < 3; ++row) {
    for (int month = 1; month <= 12; ++month) table += IntegerToString(row * 12 + month) + " ";
    table += "\n";
  }
  const std::string path = Fixture("table.txt", table);
  {
    Bench b("y\n");
    EXPECT_EQ(b.Read(path), 36);
    EXPECT_TRUE(InOrder(b.Text(), {"    DECIDE!\n",
                                   "    The line which has been read contains 12 numbers. The requirement\n",
                                   "    to construct a univariate series by joining the lines. Y/N?\n"}));
    for (LongInt t = 0; t < 36; ++t) EXPECT_EQ(b.s.wb.DataVector[t], t + 1);
  }
  {
    // A refused join reads nothing, and the earlier data stay.
    Bench b("\nn\n\n");
    ASSERT_EQ(b.Read(Fixture("earlier.txt", "3\n4\n")), 2);
    EXPECT_EQ(b.Read(path), 0);
    EXPECT_TRUE(InOrder(b.Text(), {"    ABORT!\n    The attempt to read the file has been discontinued .\n"}));
    EXPECT_EQ(b.Data(), (std::vector<Real>{3, 4}));
    EXPECT_TRUE(b.s.wb.ThereIsData);
  }
}

TEST(ConsoleReader, EveryNumberOfAJoinedLineIsTakenUpTo510) {
  // 50 numbers on the first line: none is dropped, or the season would shift.
  std::string wide;
  for (int i = 0; i < 50; ++i) wide += IntegerToString(i) + "\t";
  Bench b("y\n");
  EXPECT_EQ(b.Read(Fixture("wide.txt", wide + "\n50 51 52\n")), 53);
  for (LongInt t = 0; t < 53; ++t) EXPECT_EQ(b.s.wb.DataVector[t], t);
  // 51 are more than a line may hold: the read is refused rather than cut short.
  Bench wider;
  // A first line of 51 numbers is refused outright, so nothing is read.
  EXPECT_EQ(wider.Read(Fixture("wider.txt", wide + "50\n")), 0);
  EXPECT_TRUE(InOrder(wider.Text(), {"could not be read at line 1: the line holds more than 50 numbers."}));

  // The cap falls inside a joined line.
  std::string rows;
  // 50 rows of 11 numbers make 550. After 46 rows, 506 points are read, so the cap of 510 is
  // reached 4 numbers into row 47.
  for (int row = 0; row < 50; ++row) rows += std::string("1 2 3 4 5 6 7 8 9 10 11\n");
  // "y" joins the lines, and the empty line answers the pause after the cap message.
  Bench capped("y\n\n");
  EXPECT_EQ(capped.Read(Fixture("rows.txt", rows)), 510);
  EXPECT_TRUE(InOrder(capped.Text(),
                      {"    The number of data points has reached 510. No further points will be read\n"}));
}

TEST(ConsoleReader, SixHundredLinesGive510Points) {
  Bench b;
  // Lines start at 1, so the last point kept, at index 509, holds 510. The cap message is given
  // once, not for every line after it.
  EXPECT_EQ(b.Read(Fixture("600.txt", Lines(1, 600))), 510);
  EXPECT_EQ(b.s.wb.DataVector[509], 510);
  EXPECT_EQ(Occurrences(b.Text(), "has reached 510"), 1u);
}

// With two numbers a line, the first is an index. Equal steps make it linear, rising but unequal
// steps make it monotonic, and a step back makes it neither.
TEST(ConsoleReader, TheIndexIsReportedAsLinearMonotonicOrNeither) {
  struct Case {
    const char* content;
    const char* told;
  } cases[] = {
      {"1 10\n2 11\n3 12\n5 13\n", "    The index which accompanies the series is monotonic\n"},
      {"1 10\n3 11\n2 12\n", "    The index which accompanies  the series is non-monotonic\n"},
      // Decimal steps are equal, though 0.1 has no exact binary form.
      {"0.1 5\n0.2 6\n0.3 7\n0.4 8\n", "    The index which accompanies the series is linear\n"},
      {"1990\t5\n1991\t6\n1992\t7\n", "    The index which accompanies the series is linear\n"},
      {"1,5\n2,6\n", "    The index which accompanies the series is linear\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    Bench b;
    EXPECT_GT(b.Read(Fixture("index.txt", c.content)), 0);
    EXPECT_TRUE(InOrder(b.Text(), {"contains two numbers.", c.told}));
  }
  Bench b;
  // The index 1990, 1991, 1993 is monotonic, not linear. The data are the second column, and XMin
  // and XRB take the first and last index, 1990 and 1993.
  ASSERT_EQ(b.Read(Fixture("index.txt", "1990\t5\n1991\t6\n1993\t7\n")), 3);
  EXPECT_EQ(b.Data(), (std::vector<Real>{5, 6, 7}));
  EXPECT_EQ(b.s.wb.DataBox.XMin, 1990);
  EXPECT_EQ(b.s.wb.DataBox.XRB, 1993);
}

TEST(ConsoleReader, ThousandsSeparatorsJoinTheirDigits) {
  Bench b;
  EXPECT_EQ(b.Read(Fixture("thousands.txt", "2,710.349\n12,345,678\n-1,000\n")), 3);
  EXPECT_EQ(b.Data(), (std::vector<Real>{2710.349, 12345678, -1000}));
}

TEST(ConsoleReader, AnIndexedLineWithoutItsObservationStopsTheRead) {
  Bench b;
  // After lines that carry an index, a line with one number has lost either its index or its
  // observation, so the read stops there with 2 points.
  EXPECT_EQ(b.Read(Fixture("lost.txt", "1 5\n2 6\n7\n4 8\n")), 2);
  EXPECT_TRUE(InOrder(b.Text(), {"    Line 3 holds a single number"}));
}

// Each file here gives no points. The earlier data and the derived flag must survive, because a
// read that fails must not clear them.
TEST(ConsoleReader, FilesThatGiveNothingKeepTheEarlierData) {
  const std::string folder = OutputFile("a_folder");
  std::filesystem::create_directories(folder);
  std::string binary;
  // Since 7919 is odd, each run of 256 bytes holds every byte value once.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  struct Case {
    const char* name;
    std::string path;
    const char* told;
  } cases[] = {
      {"empty", Fixture("empty.txt", ""), ""},
      {"folder", folder, "is a folder, not a file. Nothing has been read."},
      {"device", "/dev/zero", "is not an ordinary file"},
      {"binary", Fixture("binary.bin", binary), ""},
      {"too large", Fixture("huge.txt", "1" + std::string(308, '0') + "\n-1" + std::string(308, '0') + "\n"),
       "could not be read at line 1: the number \"100000000000000000000000...\" is too large: "
       "numbers may be at most 1E150 in size. Nothing has been read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    ASSERT_EQ(b.Read(Fixture("earlier.txt", "3\n4\n")), 2);
    b.s.wb.WeHavePolyResiduals = true;
    EXPECT_EQ(b.Read(c.path), 0);
    EXPECT_TRUE(InOrder(b.Text(), {c.told}));
    EXPECT_EQ(b.Data(), (std::vector<Real>{3, 4}));
    EXPECT_TRUE(b.s.wb.ThereIsData);
    EXPECT_TRUE(b.s.wb.WeHavePolyResiduals);
  }
}

TEST(ConsoleReader, AFileThatCannotBeOpenedGivesTheSystemsReason) {
  const std::string path = Fixture("locked.txt", "1\n2\n");
  // Mode 0 removes all permissions. The probe tells whether this process can still open the file,
  // and the expectation follows from that.
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  std::ifstream probe(path);
  const bool readable = probe.is_open();  // the superuser reads it all the same
  Bench b;
  EXPECT_EQ(b.Read(path), readable ? 2 : 0);
  if (!readable) {
    EXPECT_TRUE(InOrder(b.Text(), {"could not be opened: Permission denied."}));
  }
  // Permissions are restored so the fixture can be rewritten or removed later.
  chmod(path.c_str(), 0644);
}

TEST(ConsoleReader, TheDialogAsksFrequencyAndNameAndTestsTheSlope) {
  const std::string path = Fixture("rising.txt", "10\n12\n14\n16\n");
  // "x" is refused at the frequency and "Q" is taken as quarterly. The name "  Exports  " is
  // stored without its outer blanks.
  Bench b(Typed({path, "", "x", "Q", "", "y", "  Exports  "}));
  ReadDataDialog(b.s);
  EXPECT_EQ(b.s.wb.DataBox.DataFrequency, Quarterly);
  EXPECT_EQ(b.s.wb.DataName, "Exports");
  EXPECT_FALSE(b.s.wb.LogsTaken);
  // The points rise by 2 per step, so the slope is atan(2), about 63.4 degrees, which is well over
  // the one degree that counts as a trend.
  EXPECT_NEAR(b.s.wb.DataBox.SlopeDegrees, std::atan(2.0) * 180 / std::numbers::pi, 1e-12);
  EXPECT_TRUE(b.s.wb.DataAreTrended);
  EXPECT_TRUE(InOrder(b.Text(), {"    READ A DATA FILE", "Name the new data file = ",
                                 "    READ THE DATA FILE: THE DATA FREQUENCY",
                                 "    There are 4 data points\n", "    NAME THE DATA\n",
                                 "    <<an unidentified data series>>\n",
                                 "    Do you wish to rename the data Y/N?\n",
                                 "    The name of the data = "}));

  // Missing files, and an empty name, are not found; the slope of one point is 0.
  Bench missing(Typed({"no_such_file.txt", "", "", "", ""}));
  ReadDataDialog(missing.s);
  EXPECT_TRUE(InOrder(missing.Text(), {"    There is no such file in the directory\n",
                                       "    You have not found the data. Try again.\n"}));
  EXPECT_FALSE(missing.s.wb.ThereIsData);

  Bench one(Typed({Fixture("one.txt", "42\n"), "", "a", "", "n"}));
  ReadDataDialog(one.s);
  // A single point has no slope to fit, so 0 is reported and the data are not trended.
  EXPECT_EQ(one.s.wb.DataBox.SlopeDegrees, 0);
  EXPECT_FALSE(one.s.wb.DataAreTrended);
}

// A slope of a degree or more either way is a trend; a flatter series is not.
TEST(ConsoleReader, SteepSeriesCountAsTrendedWhetherRisingOrFalling) {
  struct Case {
    const char* content;
    bool trended;
  } cases[] = {{"16\n14\n12\n10\n", true}, {"5\n5\n5\n", false}, {"0\n0.01\n0.02\n0.03\n", false},
               {"0\n0.02\n0.04\n0.06\n", true}, {"0\n-0.01\n-0.02\n-0.03\n", false},
               {"0\n-0.02\n-0.04\n-0.06\n", true}};
  for (const Case& c : cases) {
    Bench b;
    ASSERT_GT(b.Read(Fixture("slope.txt", c.content)), 0);
    ConsoleSlopeTest(b.s);
    EXPECT_EQ(b.s.wb.DataAreTrended, c.trended) << c.content;
  }
}

// ln 1 = 0 and ln e = 1, so the mean is 0.5 and the variance, divided by the count, is 0.25.
// Series derived from the old data no longer fit it, so their flags are cleared.
TEST(ConsoleLogarithms, ReplaceTheDataAndClearWhatWasDerived) {
  Bench b;
  ASSERT_EQ(b.Read(Fixture("positive.txt", "1\n2.718281828459045\n")), 2);
  b.s.wb.WeHavePolyResiduals = b.s.wb.WeHaveSeasonalComponent = b.s.WeHaveTrendResiduals = true;
  EXPECT_TRUE(TakeLogarithms(b.s));
  EXPECT_TRUE(b.s.wb.LogsTaken);
  EXPECT_NEAR(b.s.wb.DataVector[1], 1, 1e-15);
  EXPECT_NEAR(b.s.wb.DataBox.YMean, 0.5, 1e-15);
  EXPECT_NEAR(b.s.wb.DataBox.YVar, 0.25, 1e-15);
  EXPECT_FALSE(b.s.wb.WeHavePolyResiduals || b.s.wb.WeHaveSeasonalComponent || b.s.WeHaveTrendResiduals);

  Bench zero;
  ASSERT_EQ(zero.Read(Fixture("zero.txt", "3\n0\n")), 2);
  // A zero makes the logarithm undefined, so the whole operation is refused and the data stay as
  // they were.
  EXPECT_FALSE(TakeLogarithms(zero.s));
  EXPECT_TRUE(InOrder(zero.Text(),
                      {"    The data contains elements with values that are zero or negative.\n"
                       "    The operation of taking logarithms of the data must be aborted\n"}));
  EXPECT_EQ(zero.Data(), (std::vector<Real>{3, 0}));
  EXPECT_FALSE(zero.s.wb.LogsTaken);
}

TEST(ConsoleSaver, WritesFixedPointLinesWithOrWithoutSerialNumbers) {
  LongVector v;
  v[0] = 2710.349;
  v[1] = -0.5;
  v[2] = 123456.789012;
  // Each value is width 10 with 5 decimals. 123456.78901 needs 12 characters, so it widens its
  // field instead of being cut. Serials are width 3.
  EXPECT_EQ(SavedSeriesText(v, 3, false), "  2710.34900\r\n    -0.50000\r\n  123456.78901\r\n");
  EXPECT_EQ(SavedSeriesText(v, 3, true), "  0  2710.34900\r\n  1    -0.50000\r\n  2  123456.78901\r\n");
}

TEST(ConsoleSaver, AntilogarithmsGoToTheFileAndNotToTheSeries) {
  const std::string path = OutputFile("antilogs.txt");
  std::filesystem::remove(path);
  // The blanks around the second path are trimmed, so both saves write the same file.
  Bench b(Typed({"", "y", "n", path, "n", "y", " " + path + " ", "y"}));
  ASSERT_EQ(b.Read(Fixture("logs.txt", "1\n100\n")), 2);
  ASSERT_TRUE(TakeLogarithms(b.s));
  const LongVector logs = b.s.wb.DataVector;
  SaveVectorDialog(b.s, b.s.wb.DataVector, b.s.wb.DataBox);
  // Anti-logarithms of 0 and ln 100 give back 1 and 100. Only the file gets them: the series keeps
  // its logarithms.
  EXPECT_EQ(FileText(path), "     1.00000\r\n   100.00000\r\n");
  EXPECT_TRUE(b.s.wb.LogsTaken);
  EXPECT_EQ(b.s.wb.DataVector, logs);
  // The next save is asked again; this time the logarithms are written.
  SaveVectorDialog(b.s, b.s.wb.DataVector, b.s.wb.DataBox);
  // The second save keeps the logarithms, 0 and ln 100 = 4.60517, with serials from 0.
  EXPECT_EQ(FileText(path), "  0     0.00000\r\n  1     4.60517\r\n");
  EXPECT_EQ(Occurrences(b.Text(), "Do you wish to take anti-logarithms? Y/N?"), 2u);
}

TEST(ConsoleSaver, FailuresAreReportedAndKeepTheEarlierFile) {
  const std::string path = Fixture("kept.txt", "earlier\n");
  // Anti-logarithms that overflow are not written.
  Bench b(Typed({"", "y", "n", path, "y", "", "n", OutputFile("no_folder/x.txt"), "", "n", ""}));
  ASSERT_EQ(b.Read(Fixture("big.txt", "800\n1\n")), 2);
  b.s.wb.LogsTaken = true;
  SaveVectorDialog(b.s, b.s.wb.DataVector, b.s.wb.DataBox);
  EXPECT_TRUE(InOrder(b.Text(), {"point 0 is not a finite number. No file has been written."}));
  // The refused save leaves the file's earlier text untouched.
  EXPECT_EQ(FileText(path), "earlier\n");
  b.s.wb.LogsTaken = false;
  SaveVectorDialog(b.s, b.s.wb.DataVector, b.s.wb.DataBox);
  // A path into a folder that does not exist cannot be written, and the failure names the path.
  EXPECT_TRUE(InOrder(b.Text(), {"The series could not be saved in " + OutputFile("no_folder/x.txt")}));
  // An empty name writes nothing and says nothing.
  const std::string before = b.Text();
  SaveVectorDialog(b.s, b.s.wb.DataVector, b.s.wb.DataBox);
  EXPECT_EQ(b.Text().substr(before.size()), "    Do you want to have serial numbers Y/N?\nName the new data file =");
}

}  // namespace

namespace {

// brixold's transcript of a dated read through the read-data dialog.
TEST(ConsoleDatedReader, TheFrequencyScreenSaysWhatTheDatesShowAndEnterTakesIt) {
  // The file is semicolon-separated with decimal commas, so "10,5" reads as 10.5. Column 2,
  // Imports, is the one chosen.
  const std::string path = Fixture("dated.csv", "DATE;Exports;Imports\n1999-12;1,5;10,5\n2000-01;2,5;20,5\n");
  Bench b(Typed({path, "2", "", "", "n"}));
  ReadDataDialog(b.s);
  EXPECT_TRUE(InOrder(b.Text(), {"    The file has several columns of values:\n",
                                 "      1. Exports\n", "      2. Imports\n",
                                 "    Which column shall be read? (0 for none) = ",
                                 "    READ THE DATA FILE: THE DATA FREQUENCY\n",
                                 "    The dates in the file show monthly data from 1999-12.\n",
                                 "    Press Enter to take them, or choose another interval.\n",
                                 "    There are 2 data points\n"}));
  EXPECT_EQ(b.Data(), (std::vector<Real>{10.5, 20.5}));
  // The empty reply takes the monthly interval the dates show, and the start date comes from the
  // first line, 1999-12.
  EXPECT_EQ(b.s.wb.DataBox.DataFrequency, Monthly);
  EXPECT_EQ(b.s.wb.StartDate.YearInt, 1999);
  EXPECT_EQ(b.s.wb.StartDate.MonthInt, 12);

  // Another interval than the dates show leaves the series without a start date.
  Bench other(Typed({path, "1", "q", "", "n"}));
  ReadDataDialog(other.s);
  EXPECT_EQ(other.s.wb.DataBox.DataFrequency, Quarterly);
  // Choosing quarterly against monthly dates drops the dates, so the start year stays 0.
  EXPECT_EQ(other.s.wb.StartDate.YearInt, 0);
}

TEST(ConsoleDatedReader, ARefusalNamesTheLineAndKeepsTheData) {
  Bench b;
  ASSERT_EQ(b.Read(Fixture("earlier.txt", "3\n4\n")), 2);
  const std::string path = Fixture("repeat.csv", "DATE,V\n2000-Q1,1\n2000-Q1,2\n");
  // A repeated quarter is refused with both line numbers, nothing is read, and the earlier points
  // stay.
  EXPECT_EQ(b.Read(path), 0);
  EXPECT_TRUE(InOrder(b.Text(), {"    The data file " + path +
                                 " could not be read at line 3: the date 2000-Q1 repeats the "
                                 "date of line 2. Nothing has been read.\n"}));
  EXPECT_EQ(b.Data(), (std::vector<Real>{3, 4}));
}

TEST(ConsoleDatedReader, ACsvSaveReadsBackWithTheSameDatesAndBits) {
  const std::string path = Fixture("q.csv", "Quarter,GDP\n1959 Q4,2710.349\n1960 Q1,2778.801\n");
  Bench b(Typed({path, "", "", "n"}));
  ReadDataDialog(b.s);
  // Dividing by 7 gives values with long decimal expansions, for example 2710.349/7 =
  // 387.1927142857143, so the save must write enough digits.
  for (LongInt t = 0; t < 2; ++t) b.s.wb.DataVector[t] /= 7;
  const std::string saved = OutputFile("saved_dates.csv");
  std::filesystem::remove(saved);
  Bench save(Typed({"y", saved}));
  save.s.wb.DataVector = b.s.wb.DataVector;
  save.s.wb.DataBox = b.s.wb.DataBox;
  save.s.wb.StartDate = b.s.wb.StartDate;
  SaveVectorDialog(save.s, save.s.wb.DataVector, save.s.wb.DataBox);
  // With a start date, the save offers a CSV file with dates instead of asking about serial
  // numbers.
  EXPECT_TRUE(InOrder(save.Text(), {"    Do you want a CSV file with dates Y/N?\n"}));
  EXPECT_EQ(Occurrences(save.Text(), "serial numbers"), 0u);
  // Quarters are written as "1959-Q4" under a "date,value" heading with CR LF ends.
  EXPECT_EQ(FileText(saved), "date,value\r\n1959-Q4,387.1927142857143\r\n1960-Q1,396.9715714285714\r\n");

  Bench again(Typed({saved, "", "", "n"}));
  ReadDataDialog(again.s);
  EXPECT_EQ(again.s.wb.StartDate.QuartInt, 4);
  // The values are compared exactly: reading the save back must give the very same doubles, not
  // just close ones.
  EXPECT_EQ(again.s.wb.DataVector[0], b.s.wb.DataVector[0]);
  EXPECT_EQ(again.s.wb.DataVector[1], b.s.wb.DataVector[1]);
}

}  // namespace

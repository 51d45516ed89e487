/*
 * Tests the series reader and writer. LineStatus sorts lines, ReadANumericLine splits one line
 * into numbers, and ReadDataSafely reads a whole file into the workbench's DataVector and DataBox,
 * speaking to the user through a scripted host that records every message and answers
 * confirmations from a queue. Each file test builds a fresh Bench, reads, and compares the series,
 * the box statistics and the exact texts shown. The failure test shows that a thrown FileError
 * leaves the previous data, statistics and flags as they were. The slope measure, its two-degree
 * trend threshold and SaveDataVector's output format and errors are checked too.
 */
#include "core/datafile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <tuple>
#include <vector>

#include "core/fileerror.h"
#include "support/scripted_host.h"

using namespace sa::core;

namespace {

const std::string Data = WB_TEST_DATA;
const std::string CRs = "\r";

// The texts the reader shows, written out here in full so that a slip in the reader shows.
const std::string SingleNote =
    "The line which  has just been read contains a single number. This will be regarded as an"
    " observation on a univariate  series which will be associated with an index sequence"
    " starting at zero and increasing by one with each new observation.";
const std::string TwoNote =
    "The line which  has been read contains two numbers. The requirement is for a univariate"
    " series  which may be accompanied by a serial or index number which must preceed the"
    " observation. The first number will be regarded as the index. It will be checked for"
    " consistency.";
// Shown when text appears near the top of the file; reading then goes on.
const std::string Alert =
    "ALERT!\rThis file contains non-numeric symbols. Unless these are confined to the top of"
    " the file, the attempt to read it will be discontinued.";
// Shown when text appears after the top of the file; the points read before it are kept.
const std::string Abort =
    "ABORT!\rThis  file contains non-numeric symbols, which are not confined to the top of the"
    " file. The attempt to read it has been discontinued.";
const std::string Limit =
    "The number of datapoints has reached the limit of 510. No further points can be read.";

// The reader adds this message when the series is short: reads of 3 and 7 points draw it below,
// while reads of 10 and 12 do not.
std::string Count(int n) {
  return " You have read " + std::to_string(n) + " points, whick is an insufficient number";
}

std::string Scratch(const std::string& name, const std::string& content) {
  // The file opens in binary mode so that CR and CRLF line ends reach the reader exactly as
  // written, and any earlier content is replaced.
  const std::string path = std::string(WB_TEST_OUTPUT) + "/" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// A monthly dated file of `count` points from 1000-01.
std::string LongDatedFile(int count) {
  std::string text = "date,value\n";
  // i=0 gives "1000-01,0", i=9 gives "1000-10,9" and i=12 gives "1001-01,12".
  for (int i = 0; i < count; ++i)
    text += std::to_string(1000 + i / 12) + (i % 12 < 9 ? "-0" : "-") + std::to_string(i % 12 + 1) +
            "," + std::to_string(i) + "\n";
  return text;
}

std::vector<Real> Series(const Workbench& wb) {
  std::vector<Real> out;
  // Only the first NoPunct entries belong to the series.
  for (LongInt i = 0; i < wb.DataBox.NoPunct; ++i) out.push_back(wb.DataVector[i]);
  return out;
}

void Read(Bench& b, const std::string& path) {
  ReadDataSafely(b.wb, path, b.wb.DataBox, b.wb.DataVector, MaxArray);
}

// Gathers every box field into a tuple so that one == compares them all at once.
auto Fields(const RBox& b) {
  return std::make_tuple(b.XMax, b.XMin, b.YMax, b.YMin, b.XMean, b.YMean, b.XVar, b.YVar, b.YUB,
                         b.YLB, b.XLB, b.XRB, b.YRange, b.XRange, b.NoPunct, b.Extra, b.SegLength,
                         b.NumbOfSegs, b.SegResidue, b.DiffOrder, b.DataChar, b.DataFrequency,
                         b.SlopeDegrees);
}

// Marks every result derived from data as present, so that a read must clear them.
void PretendDerivedResults(Workbench& wb) {
  wb.EnoughData = wb.LogsTaken = wb.BadElements = wb.MeanAdjustedData = true;
  wb.DataExtrapolated = wb.WeHavePolyResiduals = wb.WeHaveSeasonalComponent = true;
  wb.WeHaveATrendCycle = wb.WeHaveACycle = wb.WeHaveSeasonallyAdjustedData = true;
  // Set opposite to the true flags so that a successful read visibly recomputes it, as at 45
  // degrees below, while a failed read must leave it false.
  wb.DataAreTrended = false;
  wb.DataBox.Extra = 7;
  wb.DataBox.DiffOrder = 2;
  wb.DataName = "logarithms of sales";
}

}  // namespace

TEST(LineStatus, ClassifiesLines) {
  // Only the empty string counts as blank: spaces alone, signs or separators without a digit,
  // exponent notation, letters, semicolons, parentheses and slashes all make a line non-numeric.
  const struct {
    const char* line;
    std::int16_t status;
  } cases[] = {
      {"", BlankLine},
      {"12", NumericLine},
      {"  -1,234.5 ", NumericLine},
      {"1990\t123.4", NumericLine},
      {"   ", NonNumeric},
      {"+-.,", NonNumeric},
      {"1.5E3", NonNumeric},
      {"12 apples", NonNumeric},
      {"1;2", NonNumeric},
      {"(3)", NonNumeric},
      {"7 /", NonNumeric},
  };
  for (const auto& c : cases) EXPECT_EQ(LineStatus(c.line), c.status) << '"' << c.line << '"';
}

TEST(ReadANumericLine, SplitsTokens) {
  const struct {
    const char* line;
    std::vector<Real> numbers;
  } cases[] = {
      {"  1990   123.4  ", {1990, 123.4}},
      {"1,2", {1, 2}},  // a comma left in the line separates numbers
      {"-5 +3 .5 7. -0.25", {-5, 3, 0.5, 7, -0.25}},
      {"42", {42}},
  };
  for (const auto& c : cases) {
    LongInt found = -1;
    Vector v;
    ASSERT_TRUE(ReadANumericLine(c.line, found, v).ok()) << c.line;
    ASSERT_EQ(found, static_cast<LongInt>(c.numbers.size())) << c.line;
    // Numbers are stored from index 1, so v[1] is the first number and found is the count.
    for (LongInt j = 1; j <= found; ++j) EXPECT_EQ(v[j], c.numbers[j - 1]) << c.line;
  }
}

TEST(ReadANumericLine, RefusesBadTokensAndOverlongLinesUntouched) {
  std::string hundred, hundredAndOne;
  // One hundred numbers is the most a line may hold; hundredAndOne is one too many.
  for (int k = 1; k <= 100; ++k) hundred += std::to_string(k) + " ";
  hundredAndOne = hundred + "101";

  LongInt found = 0;
  Vector v;
  ASSERT_TRUE(ReadANumericLine(hundred, found, v).ok());
  EXPECT_EQ(found, 100);
  EXPECT_EQ(v[100], 100);

  for (const std::string& bad : {std::string("1 1.2.3 4"), std::string("-"), std::string("1-2"),
                                 std::string(". 5"), hundredAndOne}) {
    // Count and vector are preset so that the checks below can show a refused line changes
    // neither.
    LongInt count = 3;
    Vector before;
    before[1] = 9;
    Vector w = before;
    EXPECT_FALSE(ReadANumericLine(bad, count, w).ok()) << bad;
    EXPECT_EQ(count, 3) << bad;
    EXPECT_TRUE(w == before) << bad;
  }
}

TEST(ReadDataSafely, HeadingThousandsSeparatorsAndTabs) {
  Bench b;
  PretendDerivedResults(b.wb);
  b.wb.DataBox.DataFrequency = Monthly;
  Read(b, Data + "/heading_univariate.txt");

  // The Alert comes first, from the heading, and then the single-number layout note.
  ASSERT_EQ(b.host.calls.size(), 2u);
  EXPECT_EQ(b.host.calls[0].kind, HostCall::Message);
  EXPECT_EQ(b.host.calls[0].text, Alert);
  EXPECT_EQ(b.host.calls[1].kind, HostCall::Information);
  EXPECT_EQ(b.host.calls[1].text, SingleNote);

  // 1,234.5 is one number; 1 TAB 2 is two numbers, and the univariate layout keeps the
  // first of them, as it ignores the second number of "8 99".
  const std::vector<Real> expected = {1234.5, 1, -3.25, 4, 0.5, 6, 7, 8, 9, 10, 11, 12000};
  EXPECT_EQ(Series(b.wb), expected);

  const RBox& box = b.wb.DataBox;
  // With one number per line the index runs from 0, so XMin is 0 and XMax is 11. YRange is 12000 -
  // (-3.25) = 12003.25, and the values sum to 13287.75, which gives YMean.
  EXPECT_EQ(box.NoPunct, 12);
  EXPECT_EQ(box.XMin, 0);
  EXPECT_EQ(box.XMax, 11);
  EXPECT_EQ(box.XLB, 0);
  EXPECT_EQ(box.XRB, 11);
  EXPECT_EQ(box.YMin, -3.25);
  EXPECT_EQ(box.YMax, 12000);
  EXPECT_EQ(box.YLB, -3.25);
  EXPECT_EQ(box.YUB, 12000);
  EXPECT_EQ(box.YRange, 12003.25);
  EXPECT_DOUBLE_EQ(box.YMean, 13287.75 / 12);
  // Extra and DiffOrder were preset to 7 and 2, so a read must reset them.
  EXPECT_EQ(box.Extra, 0);
  EXPECT_EQ(box.DiffOrder, 0);
  EXPECT_EQ(box.DataFrequency, Monthly);  // not the reader's business

  // The read step commits the flags (tests/steps); the reader names and counts the series.
  const Workbench& wb = b.wb;
  EXPECT_EQ(wb.PunctStore, 12);
  EXPECT_EQ(wb.DataName, "an unnamed series");
  // The slope was measured: the jump to 12000 at the end makes the line rise steeply.
  EXPECT_GT(box.SlopeDegrees, 2);
  EXPECT_TRUE(SlopeIsTrended(box.SlopeDegrees));
}

TEST(ReadDataSafely, IndexedLayoutJudgesTheIndex) {
  const struct {
    const char* file;
    std::string verdict;
  } cases[] = {
      {"1990 10.5\n1991 11\n1992 12.25\n",
       " The index which accompanies the series is linear (i.e. it has a constant increment). "},
      {"1 10.5\n2 11\n4 12.25\n",
       " The index which accompanies the series is monotonic (i.e. it increases with each"
       " observation), but it is nonlinear i.e. it contains unequal increments)."},
      {"3 10.5\n2 11\n4 12.25\n",
       " The index which accompanies the series is non-monotonic (i.e. it both increases and"
       " decreases.) This will cause problems in plotting the series."},
  };
  for (const auto& c : cases) {
    Bench b;
    Read(b, Scratch("indexed.txt", c.file));
    const std::vector<Real> expected = {10.5, 11, 12.25};
    EXPECT_EQ(Series(b.wb), expected);
    const std::vector<std::string> infos = {TwoNote};
    EXPECT_EQ(b.host.Texts(HostCall::Information), infos);
    const std::vector<std::string> messages = {c.verdict, Count(3)};
    EXPECT_EQ(b.host.Texts(HostCall::Message), messages);
  }
}

TEST(ReadDataSafely, IndexedFixtureWithHeading) {
  Bench b;
  Read(b, Data + "/indexed.txt");
  EXPECT_EQ(b.wb.DataBox.NoPunct, 11);
  EXPECT_EQ(b.wb.DataVector[0], 10.5);
  EXPECT_EQ(b.wb.DataVector[10], 20);
}

TEST(ReadDataSafely, IndexedLineWithoutItsPairStopsAndKeepsWhatCameBefore) {
  Bench b;
  Read(b, Scratch("lost_index.txt", "1 10\n2 20\n3 30\n40\n5 50\n"));
  const std::vector<Real> expected = {10, 20, 30};
  EXPECT_EQ(Series(b.wb), expected);
  const auto messages = b.host.Texts(HostCall::Message);
  ASSERT_EQ(messages.size(), 3u);
  // The ABORT message names the line; the middle message is left unchecked.
  EXPECT_EQ(messages[0].rfind("ABORT!\r", 0), 0u);
  EXPECT_NE(messages[0].find("Line 4 "), std::string::npos);
  EXPECT_EQ(messages[2], Count(3));
}

TEST(ReadDataSafely, JoinedLinesReadRowByRowWhenTheUserAgrees) {
  Bench b;
  // The queued true answers the one confirmation asked, which joins the 12-number rows of the
  // table into 36 points.
  b.host.answers = {true};
  Read(b, Data + "/monthly_table.txt");
  ASSERT_EQ(b.host.Texts(HostCall::Confirm).size(), 1u);
  EXPECT_EQ(b.host.Texts(HostCall::Confirm)[0],
            "The line which has been read contains 12 numbers. The requirement is for a univariate"
            " series, which may be accompanied by a serial or index number that must preceed the"
            " observation. Do you wish to construct a univariate series by joining the lines.");
  ASSERT_EQ(b.wb.DataBox.NoPunct, 36);
  for (LongInt i = 0; i < 36; ++i) EXPECT_EQ(b.wb.DataVector[i], i + 1);
  EXPECT_TRUE(b.wb.DataAreTrended);  // 1..36 rises at 45 degrees
  // A least-squares rise of 1 per step is atan(1), which is 45 degrees.
  EXPECT_NEAR(b.wb.DataBox.SlopeDegrees, 45, 1e-12);
}

TEST(ReadDataSafely, TextAfterLineFiveStopsAndKeepsThePoints) {
  Bench b;
  Read(b, Data + "/text_after_line5.txt");
  const std::vector<std::string> messages = {Abort, Count(7)};
  EXPECT_EQ(b.host.Texts(HostCall::Message), messages);
  EXPECT_EQ(Series(b.wb), (std::vector<Real>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(ReadDataSafely, FiveHeadingLinesAreOneAlert) {
  Bench b;
  // The heading includes a blank line, yet all five lines together draw a single Alert.
  std::string text = "a\nb\n\nc\n---\n";  // a line of signs alone is text too
  for (int k = 0; k < 10; ++k) text += std::to_string(k) + "\n";
  Read(b, Scratch("five_headings.txt", text));
  const std::vector<std::string> messages = {Alert};
  EXPECT_EQ(b.host.Texts(HostCall::Message), messages);
  EXPECT_EQ(b.wb.DataBox.NoPunct, 10);
}

TEST(ReadDataSafely, StopsAtTheLimitOf511Points) {
  // Exactly 511 lines still draws the Limit message, just as 600 lines do.
  for (const int lines : {511, 600}) {
    Bench b;
    std::string text;
    for (int k = 0; k < lines; ++k) text += std::to_string(k * 2) + "\n";
    Read(b, Scratch("long.txt", text));
    const std::vector<std::string> messages = {Limit};
    EXPECT_EQ(b.host.Texts(HostCall::Message), messages) << lines;
    ASSERT_EQ(b.wb.DataBox.NoPunct, 511) << lines;
    // The last point kept is 2*510.
    EXPECT_EQ(b.wb.DataVector[510], 1020);
    EXPECT_EQ(b.wb.PunctStore, 511);
  }
}

TEST(ReadDataSafely, JoinedLinesMayFillTheWholeVector) {
  // Rows of 12 pass index 510 without landing on it; the row that would not fit is dropped.
  Bench b;
  b.host.answers = {true};
  std::string text;
  for (int row = 0; row < 50; ++row) {
    for (int m = 0; m < 12; ++m) text += std::to_string(row * 12 + m) + " ";
    text += "\n";
  }
  Read(b, Scratch("many_rows.txt", text));
  // 43 rows of 12 give 516 points, and a 44th row would need 528, so it is dropped without a
  // message.
  ASSERT_EQ(b.wb.DataBox.NoPunct, 516);
  EXPECT_EQ(b.wb.DataVector[515], 515);
  EXPECT_TRUE(b.host.Texts(HostCall::Message).empty());
}

TEST(ReadDataSafely, LineEndsDoNotMatter) {
  // Covers LF, CRLF, CR alone and a last line with no line end; the blank line is skipped in each.
  for (const std::string& text : {std::string("5\n6\n\n7\n"), std::string("5\r\n6\r\n\r\n7\r\n"),
                                  std::string("5\r6\r\r7\r"), std::string("5\n6\n\n7")}) {
    Bench b;
    Read(b, Scratch("ends.txt", text));
    EXPECT_EQ(Series(b.wb), (std::vector<Real>{5, 6, 7}));
    EXPECT_EQ(b.host.calls.size(), 2u);  // the layout note and the count message
  }
}

TEST(ReadDataSafely, TabsSeparateNumbers) {
  // As R and spreadsheets write them: an index, a TAB, the observation.
  Bench b;
  Read(b, Scratch("tabs.txt", "1\t112\r\n2\t118\r\n3\t132\r\n"));
  EXPECT_EQ(Series(b.wb), (std::vector<Real>{112, 118, 132}));
  EXPECT_EQ(b.host.Texts(HostCall::Information), std::vector<std::string>{TwoNote});

  LongInt found = 0;
  Vector v;
  // Two TABs in a row make no empty token, so this line holds three numbers.
  ASSERT_TRUE(ReadANumericLine("4\t5\t\t6", found, v).ok());
  EXPECT_EQ(found, 3);
  EXPECT_EQ(v[3], 6);
}

TEST(ReadDataSafely, ValuesUpToTheLimitGiveFiniteStatistics) {
  // 521 values of the largest size taken, alternating in sign and rising: every sum the
  // reader and the slope test form stays finite.
  Bench b;
  // big is 1e150; its square is 1e300, and 511 such squares stay below the largest double.
  const std::string big = "1" + std::string(150, '0');
  std::string text;
  for (int k = 0; k < 600; ++k) text += (k % 2 ? "-" : "") + big + "\n";
  Read(b, Scratch("largest.txt", text));
  ASSERT_EQ(b.wb.DataBox.NoPunct, 511);
  EXPECT_EQ(b.wb.DataVector[0], 1e150);
  const RBox& box = b.wb.DataBox;
  for (Real x : {box.YMean, box.YMax, box.YMin, box.YRange, box.SlopeDegrees})
    EXPECT_TRUE(std::isfinite(x)) << x;
}

TEST(ReadDataSafely, FailedAndEmptyReadsLeaveEverythingAsItWas) {
  std::string overlong;
  for (int k = 0; k < 101; ++k) overlong += "1 ";
  // A file of non-text bytes and NULs that must yield no point.
  std::string binary = std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(40, '\0');
  for (int k = 0; k < 300; ++k) binary += static_cast<char>((k * 37) % 256);
  const std::string fifo = std::string(WB_TEST_OUTPUT) + "/reader.fifo";
  std::filesystem::remove(fifo);
  // A named pipe, which has no end a read could wait for.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // huge, 1.5e308, is still a double but its sums overflow; tooLarge, 2e308, is not a double at
  // all; and above.txt holds -1e151, just past the 1e150 accepted earlier.
  const std::string huge = "15" + std::string(307, '0');
  const std::string tooLarge = "2" + std::string(308, '0');  // beyond a double

  const struct {
    std::string path;
    const char* mention;
    std::deque<bool> answers;
  } cases[] = {
      {Data + "/bad_token.txt", "line 4", {}},
      {Scratch("lone_minus.txt", "1\n2\n3\n- 4\n"), "line 4", {}},
      {Scratch("overlong.txt", "5\n" + overlong + "\n"), "line 2", {}},
      {Data + "/no_such_file.txt", "could not be opened: No such file", {}},
      {Data, "folder", {}},
      // Reads that yield no point at all.
      {Scratch("empty.txt", ""), "no data", {}},
      {Scratch("binary.bin", binary), "no data", {}},
      {Data + "/monthly_table.txt", "no data", {false}},  // joining refused
      // What cannot be read in bounded time and memory.
      {fifo, "not an ordinary file", {}},
      {"/dev/zero", "not an ordinary file", {}},
      {Scratch("endless.txt", "1\n" + std::string(20000, '7') + "\n"),
       "line 2: the line is longer than 10000",
       {}},
      // Numbers whose sums would overflow.
      {Scratch("huge.txt", "1\n2\n" + huge + "\n"),
       "line 3: the number \"150000000000000000000000...\" is too large",
       {}},
      {Scratch("too_large.txt", "1 2\n3 " + tooLarge + "\n"), "line 2", {}},
      {Scratch("above.txt", "-1" + std::string(151, '0') + "\n"), "line 1", {}},
      // A dated file longer than the reader takes.
      {Scratch("long_dated.csv", LongDatedFile(100001)),
       "could not be read: the file holds 100,001 points; at most 100,000 can be read.", {}},
  };
  for (const auto& c : cases) {
    Bench b;
    // A successful read of the 11-point fixture sets up the state that each failure must preserve.
    Read(b, Data + "/indexed.txt");
    PretendDerivedResults(b.wb);
    b.wb.ThereIsData = b.wb.EnoughData = true;  // as the read step left them
    b.wb.DataBox.SlopeDegrees = 1.5;
    // Snapshots are taken after all presets, so any write at all by the failed read shows up in
    // the comparisons below.
    const LongVector vector = b.wb.DataVector;
    const RBox box = b.wb.DataBox;
    b.host.calls.clear();
    b.host.answers = c.answers;

    try {
      Read(b, c.path);
      // Reached only if the read returned normally, which counts as a failure.
      ADD_FAILURE() << c.path << " read without an error";
    } catch (const FileError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find(c.mention), std::string::npos) << text;
      // Every error text must name its cause and also state that the old data stand.
      EXPECT_NE(text.find("The data are as they were before."), std::string::npos) << text;
    }
    EXPECT_TRUE(b.wb.DataVector == vector) << c.path;
    EXPECT_TRUE(Fields(b.wb.DataBox) == Fields(box)) << c.path;
    EXPECT_TRUE(b.wb.ThereIsData && b.wb.EnoughData && b.wb.LogsTaken && b.wb.WeHaveACycle);
    EXPECT_FALSE(b.wb.DataAreTrended);
    EXPECT_EQ(b.wb.PunctStore, 11);
    EXPECT_EQ(b.wb.DataName, "logarithms of sales") << c.path;
    // Every queued answer must be used; for the refused join this proves the confirmation was
    // asked before the read failed.
    EXPECT_TRUE(b.host.answers.empty()) << c.path;
  }
}

TEST(SlopeIsTrended, TwoDegreesIsTheThreshold) {
  const struct {
    double degrees;
    bool trended;
    LongInt n;
  } cases[] = {{1.99, false, 40}, {1.9999, false, 521}, {2, true, 10},
               {2, true, 40},     {2, true, 511},       {2.01, true, 40},
               {30, true, 12},    {-10, false, 40},     {0, false, 40}};
  for (const auto& c : cases) {
    LongVector y;
    // The line is built with tan of the angle, so SlopeDegrees should give the angle back; 2
    // degrees itself counts as trended, and a falling line never does.
    const double slope = std::tan(c.degrees * std::numbers::pi / 180);
    for (LongInt t = 0; t < c.n; ++t) y[t] = 100 + slope * t;
    const Real degrees = SlopeDegrees(y, c.n);
    EXPECT_NEAR(degrees, c.degrees, 1e-9);
    EXPECT_EQ(SlopeIsTrended(degrees), c.trended) << c.degrees << " degrees over " << c.n;
  }
}

TEST(SlopeDegrees, NoiseAroundAFlatLineAndASinglePoint) {
  LongVector y;
  for (LongInt t = 0; t < 12; ++t) y[t] = t % 2 ? 5 : -5;  // N = 30 and D = 143
  // The least-squares slope is N/D = 30/143, about 0.21, which is close to 11.8 degrees and so not
  // trended.
  EXPECT_NEAR(SlopeDegrees(y, 12), std::atan(30.0 / 143) * 180 / std::numbers::pi, 1e-12);
  // A single point has no slope and gives 0.
  EXPECT_EQ(SlopeDegrees(y, 1), 0);
  EXPECT_FALSE(SlopeIsTrended(SlopeDegrees(y, 1)));
}

namespace {
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(SaveDataVector, FixedPointFourDecimalsCRLF) {
  LongVector v;
  const Real values[] = {3.14159265, -0.5, 12345.6789, 0, 1e20, 1e-9, -2.00006, 7};
  RBox box;
  // Only NoPunct values are written, so 7 is not.
  box.NoPunct = 7;  // the last value is beyond the series and must not be written
  for (int i = 0; i < 8; ++i) v[i] = values[i];
  const std::string path = Scratch("saved.txt", "old contents that must go");
  SaveDataVector(box, v, path);
  // Every line has four decimals and CRLF: 3.14159265 rounds to 3.1416, -2.00006 to -2.0001, 1e-9
  // to 0.0000, and 1e20 is written out in full.
  EXPECT_EQ(Slurp(path),
            "3.1416\r\n-0.5000\r\n12345.6789\r\n0.0000\r\n100000000000000000000.0000\r\n"
            "0.0000\r\n-2.0001\r\n");
}

TEST(SaveDataVector, SavedSeriesReadsBackAsUnivariate) {
  LongVector v;
  RBox box;
  box.NoPunct = 511;
  // The values are rounded to four decimals, so the fixed-point file loses nothing, and the 1e-9
  // tolerance below covers decimal-to-binary conversion.
  for (LongInt i = 0; i < 511; ++i) v[i] = std::round(1e4 * (1000 * std::sin(i * 0.1) - i)) / 1e4;
  const std::string path = std::string(WB_TEST_OUTPUT) + "/roundtrip.txt";
  SaveDataVector(box, v, path);

  Bench b;
  Read(b, path);
  const std::vector<std::string> infos = {SingleNote};
  EXPECT_EQ(b.host.Texts(HostCall::Information), infos);
  ASSERT_EQ(b.wb.DataBox.NoPunct, 511);
  for (LongInt i = 0; i < 511; ++i) EXPECT_NEAR(b.wb.DataVector[i], v[i], 1e-9) << i;
}

TEST(SaveDataVector, FailuresAreReportedNeverSilent) {
  LongVector v;
  RBox box;
  box.NoPunct = 3;
  v[0] = 1;
  // /dev/full fails on writing, Data is a folder, and the last path lies in a folder that does not
  // exist.
  const std::string cases[] = {"/dev/full", Data, Data + "/no_such_folder/out.txt"};
  for (const auto& path : cases) EXPECT_THROW(SaveDataVector(box, v, path), FileError) << path;

  // A value that could not be read back is refused before anything is written.
  v[1] = std::nan("");
  const std::string path = Scratch("nan.txt", "kept");
  EXPECT_THROW(SaveDataVector(box, v, path), FileError);
  EXPECT_EQ(Slurp(path), "kept");
}

TEST(ReadDataSafely, ExamplesReadInTheirLayouts) {
  const std::string Examples = WB_EXAMPLES;
  const struct {
    const char* file;
    bool join;
    LongInt points;
    Real first, last;
    // The two text examples draw one message each, and the dated files and the joined table draw
    // none.
    std::size_t messages;  // the heading alert or the index verdict
  } cases[] = {
      {"us_real_gdp_quarterly.txt", false, 203, 2710.349, 12990.341, 1},
      {"eu_electrical_equipment_monthly.txt", false, 257, 66.19, 97.86, 1},
      {"elnino_monthly_table.txt", true, 480, 23.33, 22.07, 0},
      // The dated ones say nothing: their dates give the frequency and the start.
      {"eu_electrical_equipment_monthly.csv", false, 257, 66.19, 97.86, 0},
      {"us_real_gdp_quarterly_semicolon.csv", false, 203, 2710.349, 12990.341, 0},
  };
  for (const auto& c : cases) {
    Bench b;
    if (c.join) b.host.answers = {true};
    Read(b, Examples + "/" + c.file);
    ASSERT_EQ(b.wb.DataBox.NoPunct, c.points) << c.file;
    EXPECT_EQ(b.wb.DataVector[0], c.first) << c.file;
    EXPECT_EQ(b.wb.DataVector[c.points - 1], c.last) << c.file;
    EXPECT_EQ(b.host.Texts(HostCall::Message).size(), c.messages) << c.file;
  }
}

// The one reader on dated files in the layouts people download, on the drift between the two
// programs' undated rules, and on the CSV it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/datafile.h"
#include "core/datedfile.h"
#include "core/seriesreader.h"
#include "support/scripted_host.h"

using namespace sa::core;

namespace {

// Records what the reader tells and answers its questions from a list.
struct RecordingSink : ReadSink {
  std::vector<ReadEvent> events;
  std::vector<std::string> said;
  std::vector<std::vector<std::string>> offered;
  std::vector<std::optional<std::size_t>> answers;
  bool join = true;
  void Tell(const ReadNote& note) override { events.push_back(note.Event); }
  void Say(const std::vector<std::string>& lines) override {
    std::string text;
    for (const auto& l : lines) text += (text.empty() ? "" : " ") + l;
    said.push_back(text);
  }
  bool JoinTheLines(LongInt) override { return join; }
  std::optional<std::size_t> Choose(ReadQuestion, const std::vector<std::string>& options) override {
    offered.push_back(options);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

SeriesRead Read(const std::string& text, const ReaderRules& rules = WindowedReaderRules(),
                RecordingSink* sink = nullptr, const ReadChoices& choices = {}) {
  RecordingSink own;
  return ReadSeries(text, rules, choices, sink ? *sink : own);
}

std::string MonthlyFile(int count, int year = 1947) {
  std::string text = "DATE,CPIAUCSL\n";
  for (int i = 0; i < count; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%d-%02d-01,%d.25\n", year + i / 12, i % 12 + 1, 100 + i);
    text += line;
  }
  return text;
}

}  // namespace

TEST(DatedReader, LayoutsPeopleDownload) {
  struct Case {
    const char* name;
    std::string text;
    Frequency frequency;
    LongInt year, period;
    std::size_t count;
    Real first, last;
  } cases[] = {
      {"FRED monthly, ISO dates", "DATE,CPIAUCSL\n1947-01-01,21.48\n1947-02-01,21.62\n1947-03-01,22.0\n", Monthly, 1947, 1, 3, 21.48, 22.0},
      {"FRED quarterly, CRLF, every third month", "observation_date,GDP\r\n1947-01-01,243.164\r\n1947-04-01,245.968\r\n1947-07-01,249.585\r\n", Quarterly, 1947, 1, 3, 243.164, 249.585},
      {"BOM, semicolons, decimal commas", "\xEF\xBB\xBFPeriod;Value\n2000-01;100,5\n2000-02;101,25\n", Monthly, 2000, 1, 2, 100.5, 101.25},
      {"quoted quarters under a preamble", "\"Title\",\"Gross domestic product\"\n\"CDID\",\"ABMI\"\n\"2000 Q1\",\"102.3\"\n\"2000 Q2\",\"103.1\"\n", Quarterly, 2000, 1, 2, 102.3, 103.1},
      {"thousands inside quotes", "date,value\n1990-01,\"1,234.5\"\n1990-02,\"12,345,678\"\n", Monthly, 1990, 1, 2, 1234.5, 12345678},
      {"TAB and 1947M01", "Date\tIndex\n1947M01\t10\n1947M02\t11\n", Monthly, 1947, 1, 2, 10, 11},
      {"1947m1 without a header", "1947m11,5\n1947m12,6\n1948m1,7\n", Monthly, 1947, 11, 3, 5, 7},
      {"blanks and 1947 JAN", "Month Value\n1947 JAN 5.5\n1947 FEB 6.5\n", Monthly, 1947, 1, 2, 5.5, 6.5},
      {"Jan 1947", "Jan 1947,5\nFeb 1947,6\n", Monthly, 1947, 1, 2, 5, 6},
      {"Jan-1947 and semicolons", "Jan-1947;5\nFeb-1947;6\n", Monthly, 1947, 1, 2, 5, 6},
      {"01/1947", "12/1947,5\n01/1948,6\n", Monthly, 1947, 12, 2, 5, 6},
      {"1947/01", "1947/01,5\n1947/02,6\n", Monthly, 1947, 1, 2, 5, 6},
      {"1947-Q1", "date,v\n1947-Q3,1\n1947-Q4,2\n1948-Q1,3\n", Quarterly, 1947, 3, 3, 1, 3},
      {"1947Q1", "1947Q4,1\n1948Q1,2\n", Quarterly, 1947, 4, 2, 1, 2},
      {"1947 Q1 with blanks", "Quarter Value\n1947 Q1 1\n1947 Q2 2\n", Quarterly, 1947, 1, 2, 1, 2},
      {"Q1 1947", "Q1 1947;1\nQ2 1947;2\n", Quarterly, 1947, 1, 2, 1, 2},
      {"years under a header", "Year,Value\n1990,1\n1991,2\n1992,3\n", Annual, 1990, 0, 3, 1, 3},
      {"years with semicolons", "1990;1,5\n1991;2,5\n", Annual, 1990, 0, 2, 1.5, 2.5},
      {"years under a date heading, TAB", "Year\tGDP\n1990\t1\n1991\t2\n", Annual, 1990, 0, 2, 1, 2},
      {"ends of months", "2000-01-31,1\n2000-02-29,2\n2000-03-31,3\n", Monthly, 2000, 1, 3, 1, 3},
      {"ends of quarters", "2000-03-31,1\n2000-06-30,2\n2000-09-30,3\n", Quarterly, 2000, 1, 3, 1, 3},
      {"ends of years", "DATE,X\n1990-12-31,1\n1991-12-31,2\n", Annual, 1990, 0, 2, 1, 2},
      {"a central bank's preamble",
       "\"Series Description\",\"Market yield at 10-year constant maturity\"\n\"Unit:\",\"Percent:_Per_Year\"\n"
       "\"Multiplier:\",\"1\"\n\"Currency:\",\"NA\"\n\"Unique Identifier: \",\"H15/H15/RIFLGFCY10_N.M\"\n"
       "\"Time Period\",\"RIFLGFCY10_N.M\"\n1962-01,4.08\n1962-02,4.04\n1962-03,3.93\n",
       Monthly, 1962, 1, 3, 4.08, 3.93},
      {"a long table: the date in a later column, text columns left",
       "LOCATION,FREQUENCY,TIME,Value,Flag Codes\nAUS,Q,2000-Q1,1.5,\nAUS,Q,2000-Q2,1.7,\n", Quarterly, 2000, 1, 2, 1.5, 1.7},
      {"notes after the data", "DATE,V\n2000-01,1\n2000-02,2\n\nSource: Eurostat\n", Monthly, 2000, 1, 2, 1, 2},
      {"a spreadsheet's times of day", "Date,Value\n2000-01-01 00:00:00,5\n2000-02-01 00:00:00,6\n", Monthly, 2000, 1, 2, 5, 6},
      {"31 Jan 1975", "DATE,XUMAUSS\n31 Jan 1975,1\n28 Feb 1975,2\n", Monthly, 1975, 1, 2, 1, 2},
      {"31.01.1975 and an exponent", "Datum;Wert\n31.01.1975;1,5E3\n28.02.1975;2\n", Monthly, 1975, 1, 2, 1500, 2},
      {"a US spreadsheet's 1/1/1947", "Date,Value\n1/1/1947,1\n2/1/1947,2\n3/1/1947,3\n", Monthly, 1947, 1, 3, 1, 3},
      {"a European spreadsheet's 1/2/1947", "Date;Value\n1/1/1947;1\n1/2/1947;2\n", Monthly, 1947, 1, 2, 1, 2},
      {"ends of months, month first", "Date,Value\n1/31/1947,1\n2/28/1947,2\n", Monthly, 1947, 1, 2, 1, 2},
      {"CR line ends", "DATE,V\r2000-01,1\r2000-02,2\r", Monthly, 2000, 1, 2, 1, 2},
      {"a value below the smallest double", "DATE,V\n2000-01,0." + std::string(330, '0') + "1\n2000-02,2\n", Monthly, 2000, 1, 2, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SeriesRead r = Read(c.text);
    ASSERT_EQ(r.What, SeriesRead::Outcome::Read) << r.Why;
    EXPECT_EQ(r.Frequency, c.frequency);
    EXPECT_EQ(r.StartYear, c.year);
    EXPECT_EQ(r.StartPeriod, c.period);
    ASSERT_EQ(r.Values.size(), c.count);
    EXPECT_DOUBLE_EQ(r.Values.front(), c.first);
    EXPECT_DOUBLE_EQ(r.Values.back(), c.last);
  }
}

TEST(DatedReader, RefusalsNameTheLineAndSayWhy) {
  struct Case {
    std::string text;
    std::string why;  // the whole sentence
  } cases[] = {
      {"DATE,X\n2000-01-01,1\n2000-02-01,.\n", "line 3: the value for 2000-02 is missing (\".\"); a series with missing values cannot be read"},
      {"DATE,X\n2000-01,1\n2000-02,:\n2000-03,3\n", "line 3: the value for 2000-02 is missing (\":\"); a series with missing values cannot be read"},
      {"DATE,X\n2000-01,5\n2000-02,NA\n", "line 3: the value for 2000-02 is missing (\"NA\"); a series with missing values cannot be read"},
      {"DATE,X\n2000-01,1\n2000-02,\n", "line 3: the value for 2000-02 is missing (an empty field); a series with missing values cannot be read"},
      {"DATE;X\n2000-Q1;1\n2000-Q2;#N/A\n", "line 3: the value for 2000-Q2 is missing (\"#N/A\"); a series with missing values cannot be read"},
      {"2000-01,1\n2000-03,2\n", "line 2: there is a gap in the dates: 2000-03 follows 2000-01 (line 1), so 2000-02 is missing"},
      {"2000-Q1,1\n2000-Q4,2\n", "line 2: there is a gap in the dates: 2000-Q4 follows 2000-Q1 (line 1), so 2000-Q2 to 2000-Q3 are missing"},
      {"2000-01,1\n2000-02,2\n2000-02,3\n", "line 3: the date 2000-02 repeats the date of line 2"},
      {"2000-02,1\n2000-01,2\n", "line 2: the dates are out of order: 2000-01 comes after 2000-02 (line 1)"},
      {"DATE,V\n2000-01,1\n2000-13,2\n", "line 3: \"2000-13\" is not a date this program reads"},
      {"DATE,V\n2000-01,1\n,2\n", "line 3: the date is missing"},
      {"Jan-47,1\nFeb-47,2\n", "line 1: the year of the date \"Jan-47\" has two digits, which is ambiguous: write the year in full"},
      {"47Q1;1\n47Q2;2\n", "line 1: the year of the date \"47Q1\" has two digits, which is ambiguous: write the year in full"},
      {"Date,V\n01/02/2000,1\n", "line 2: the date \"01/02/2000\" may be day/month or month/day: write the dates as 2000-02-01"},
      {"2000-01,1\n2000-02,abc\n", "line 2: the value for 2000-02, \"abc\", is not a number"},
      {"2000-01,1\n2000-02,1e200\n", "line 2: the number \"1e200\" is too large: numbers may be at most 1E150 in size"},
      {"2000-01-01,1\n2000-01-02,2\n2000-01-03,3\n", "line 2: the dates are less than a month apart: daily and weekly data cannot be read"},
      {"2000-01-01,1\n2000-07-01,2\n2001-01-01,3\n", "the dates are 6 months apart: only monthly, quarterly and annual series can be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SeriesRead r = Read(c.text);
    EXPECT_EQ(r.What, SeriesRead::Outcome::Refused);
    EXPECT_EQ(r.Why, c.why);
    EXPECT_TRUE(r.Values.empty());
  }
}

TEST(DatedReader, TheUserChoosesTheColumnAndTheBlock) {
  const std::string twoColumns = "DATE,Exports,Imports\n2000-01,1,10\n2000-02,2,20\n";
  RecordingSink sink;
  sink.answers = {1};
  SeriesRead r = Read(twoColumns, WindowedReaderRules(), &sink);
  ASSERT_EQ(sink.offered.size(), 1u);
  EXPECT_EQ(sink.offered[0], (std::vector<std::string>{"Exports", "Imports"}));
  EXPECT_EQ(r.Values, (std::vector<Real>{10, 20}));
  EXPECT_EQ(r.Column, "Imports");
  // Chosen beforehand by its heading, in any case; a heading that is not there is refused.
  r = Read(twoColumns, WindowedReaderRules(), nullptr, ReadChoices{"exports", {}, {}});
  EXPECT_EQ(r.Values, (std::vector<Real>{1, 2}));
  r = Read(twoColumns, WindowedReaderRules(), nullptr, ReadChoices{"Tariffs", {}, {}});
  EXPECT_EQ(r.Why, "the file has no column headed \"Tariffs\"");
  // Giving up the choice reads nothing.
  RecordingSink giveUp;
  EXPECT_EQ(Read(twoColumns, WindowedReaderRules(), &giveUp).What, SeriesRead::Outcome::GivenUp);

  // An office's file with annual, then quarterly, then monthly rows.
  const std::string blocks =
      "\"Title\",\"CPI annual rate\"\n\"CDID\",\"D7G7\"\n\"1989\",\"5.2\"\n\"1990\",\"7.0\"\n"
      "\"1989 Q1\",\"4.9\"\n\"1989 Q2\",\"5.3\"\n\"1989 JAN\",\"4.8\"\n\"1989 FEB\",\"4.9\"\n"
      "\"1989 MAR\",\"5.0\"\n";
  RecordingSink chooser;
  chooser.answers = {2};
  r = Read(blocks, WindowedReaderRules(), &chooser);
  ASSERT_EQ(chooser.offered.size(), 1u);
  EXPECT_EQ(chooser.offered[0],
            (std::vector<std::string>{"Annual data, 1989 to 1990 (2 values, lines 3 to 4)",
                                      "Quarterly data, 1989-Q1 to 1989-Q2 (2 values, lines 5 to 6)",
                                      "Monthly data, 1989-01 to 1989-03 (3 values, lines 7 to 9)"}));
  EXPECT_EQ(r.Frequency, Monthly);
  EXPECT_EQ(r.Values, (std::vector<Real>{4.8, 4.9, 5.0}));
  r = Read(blocks, WindowedReaderRules(), nullptr, ReadChoices{{}, Annual, {}});
  EXPECT_EQ(r.Frequency, Annual);
  EXPECT_EQ(r.Values, (std::vector<Real>{5.2, 7.0}));
}

// Both programs' rules take a dated file whole, past the 511 and 510 points of the plain
// layouts, and say nothing about it.
TEST(DatedReader, BothProgramsTakeEveryPointOfALongDatedFile) {
  for (const ReaderRules& rules : {WindowedReaderRules(), ConsoleReaderRules()}) {
    RecordingSink sink;
    const SeriesRead r = Read(MonthlyFile(600), rules, &sink);
    ASSERT_EQ(r.Values.size(), 600u);
    EXPECT_EQ(r.StartYear, 1947);
    EXPECT_EQ(r.StartPeriod, 1);
    EXPECT_EQ(r.Values.back(), 699.25);
    EXPECT_TRUE(sink.said.empty());
  }
}

TEST(DatedReader, TakesEveryPointUpToTheLimitAndRefusesALongerFile) {
  // Monthly from the year 1000, so that every year has four digits.
  auto file = [](int count) {
    std::string text = "date,value\n";
    for (int i = 0; i < count; ++i) {
      char line[48];
      std::snprintf(line, sizeof line, "%d-%02d,%d.5\n", 1000 + i / 12, i % 12 + 1, i);
      text += line;
    }
    return text;
  };
  const ReaderRules rules = WindowedReaderRules();
  ASSERT_EQ(rules.DatedLimit, 100000);
  std::string text = file(100000);
  SeriesRead r = Read(text);
  ASSERT_EQ(r.What, SeriesRead::Outcome::Read) << r.Why;
  ASSERT_EQ(r.Values.size(), 100000u);
  EXPECT_EQ(r.Values.front(), 0.5);
  EXPECT_EQ(r.Values[54321], 54321.5);
  EXPECT_EQ(r.Values.back(), 99999.5);
  EXPECT_EQ(r.StartYear, 1000);
  EXPECT_EQ(r.StartPeriod, 1);

  text += "9333-05,100000.5\n";
  r = Read(text);
  EXPECT_EQ(r.What, SeriesRead::Outcome::Refused);
  EXPECT_EQ(r.Why, "the file holds 100,001 points; at most 100,000 can be read");
  EXPECT_TRUE(r.Values.empty());
}

TEST(DatedReader, TheFirstLinesDecideWhetherAFileIsDated) {
  struct Case {
    const char* name;
    std::string text;
    Frequency frequency;  // 0: read by the undated rules
    std::size_t count;
  } cases[] = {
      // Numbers first: the file is undated, whatever comes later.
      {"numbers, then dated lines", "1\n2\n3\n4\n5\n6\nJan 2000,7\nFeb 2000,8\n", Frequency{}, 6},
      {"a text heading, then numbers and a date later", "Sales\n10.5\n11\nMarch 2000 12\n", Frequency{}, 2},
      {"years with values after blanks, a date later", "1990 5\n1991 6\nJan 1992 7\n", Frequency{}, 2},
      // Dated lines that hold numbers only, or come under a heading and a preamble.
      {"bare years with commas and no heading", "1990,5\n1991,6\n1992,7\n", Annual, 3},
      {"months with semicolons and no heading", "2000-11;1\n2000-12;2\n", Monthly, 2},
      {"a heading of two words", "Date Value\n2000-01 5\n2000-02 6\n", Monthly, 2},
      {"a preamble with a number in it",
       "Series,Exports\nMultiplier,1000\nUnit,EUR\nDate,Value\n2000-Q1,5\n2000-Q2,6\n", Quarterly, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SeriesRead r = Read(c.text);
    EXPECT_EQ(r.What, SeriesRead::Outcome::Read) << r.Why;
    EXPECT_EQ(r.Frequency, c.frequency);
    EXPECT_EQ(r.Values.size(), c.count);
  }
  // A dated file whose first value is missing is still a dated file, refused for the value.
  const SeriesRead r = Read("DATE,V\n2000-01,.\n2000-02,1\n");
  EXPECT_EQ(r.Why, "line 2: the value for 2000-01 is missing (\".\"); a series with missing "
                   "values cannot be read");
}

TEST(DatedReader, UndatedFilesAreLeftToTheUndatedRules) {
  // An index of years beside the values, with blanks or a TAB and no date heading, stays an
  // indexed file; so does a heading that names a quarter.
  for (const char* text : {"Index and value\n1990 10.5\n1991 11\n", "1990\t5\n1991\t6\n",
                           "1990 123.4\n", "GDP, quarterly 1959Q1-2009Q3\n2,710.349\n2,778.801\n"}) {
    SCOPED_TRACE(text);
    RecordingSink sink;
    const SeriesRead r = Read(text, WindowedReaderRules(), &sink);
    EXPECT_EQ(r.Frequency, Frequency{});
    EXPECT_EQ(r.What, SeriesRead::Outcome::Read);
  }
}

TEST(OneReader, TheTwoProgramsNoLongerDrift) {
  const std::string overLong = std::string(320, '9') + "\n1\n";
  const std::string large = "1" + std::string(151, '0') + "\n1\n";
  const std::string underflow = "0." + std::string(330, '0') + "1\n2\n";
  for (const ReaderRules& rules : {WindowedReaderRules(), ConsoleReaderRules()}) {
    SCOPED_TRACE(rules.NumbersKept);
    SeriesRead r = Read(overLong, rules);
    EXPECT_EQ(r.Why, "line 1: the number \"999999999999999999999999...\" is too large: numbers "
                     "may be at most 1E150 in size");
    EXPECT_EQ(Read(large, rules).What, SeriesRead::Outcome::Refused);
    r = Read("1" + std::string(150, '0') + "\n1\n", rules);
    EXPECT_EQ(r.Values.at(0), 1e150);
    r = Read(underflow, rules);
    ASSERT_EQ(r.What, SeriesRead::Outcome::Read);
    EXPECT_EQ(r.Values, (std::vector<Real>{0, 2}));
  }
  // brixold takes at most 50 numbers from a line, kestran 100.
  std::string fifty, hundred;
  for (int i = 0; i < 50; ++i) fifty += "1 ";
  for (int i = 0; i < 100; ++i) hundred += "1 ";
  EXPECT_EQ(Read(fifty + "\n", ConsoleReaderRules()).Values.size(), 50u);
  EXPECT_EQ(Read(fifty + "1\n", ConsoleReaderRules()).Why, "line 1: the line holds more than 50 numbers");
  EXPECT_EQ(Read(hundred + "\n").Values.size(), 100u);
  EXPECT_EQ(Read(hundred + "1\n").Why, "line 1: the line holds more than 100 numbers");
}

TEST(DatedWriter, CsvReadsBackWithTheSameDatesAndTheSameBits) {
  std::mt19937_64 draw(26);
  std::uniform_real_distribution<double> exponent(-300, 150);
  struct Case {
    Frequency frequency;
    LongInt year, period, count;
  } cases[] = {{Monthly, 1947, 11, 511}, {Quarterly, 1959, 3, 203}, {Annual, 1800, 0, 40}};
  for (const Case& c : cases) {
    LongVector values;
    for (LongInt i = 0; i < c.count; ++i) {
      const double magnitude = std::pow(10.0, exponent(draw)) * (draw() % 2 ? -1 : 1);
      values[i] = i % 7 == 0 ? std::nextafter(1.0 / 3, 1.0) : magnitude;
    }
    values[1] = 1e150;
    values[2] = -0.0;
    const std::string text = DatedSeriesText(values, c.count, c.frequency, c.year, c.period);
    EXPECT_TRUE(text.starts_with("date,value\r\n"));
    const SeriesRead r = Read(text);
    ASSERT_EQ(r.What, SeriesRead::Outcome::Read) << r.Why;
    EXPECT_EQ(r.Frequency, c.frequency);
    EXPECT_EQ(r.StartYear, c.year);
    EXPECT_EQ(r.StartPeriod, c.period);
    ASSERT_EQ(r.Values.size(), static_cast<std::size_t>(c.count));
    for (LongInt i = 0; i < c.count; ++i) {
      if (i == 2) continue;  // -0 reads as 0
      EXPECT_EQ(std::memcmp(&r.Values[static_cast<std::size_t>(i)], &values[i], sizeof(double)), 0)
          << i << " " << values[i];
    }
  }
  LongVector v;
  v[0] = 21.48;
  v[1] = 0.1;
  EXPECT_EQ(DatedSeriesText(v, 2, Monthly, 1947, 12), "date,value\r\n1947-12,21.48\r\n1948-01,0.1\r\n");
  EXPECT_EQ(DatedSeriesText(v, 2, Quarterly, 1947, 4), "date,value\r\n1947-Q4,21.48\r\n1948-Q1,0.1\r\n");
  EXPECT_EQ(DatedSeriesText(v, 1, Annual, 1947, 0), "date,value\r\n1947,21.48\r\n");
}

TEST(DatedWriter, PointsDeletedFromTheStartMoveTheStartDate) {
  struct Case {
    Frequency frequency;
    LongInt year, month, quarter, periods;
    LongInt wantYear, wantMonth, wantQuarter;
  } cases[] = {{Monthly, 1947, 11, 0, 3, 1948, 2, 0},
               {Quarterly, 1959, 0, 4, 5, 1961, 0, 1},
               {Annual, 1990, 0, 0, 10, 2000, 0, 0}};
  for (const Case& c : cases) {
    Bench b;
    b.wb.DataBox.DataFrequency = c.frequency;
    b.wb.StartDate = {c.frequency, c.year, c.quarter, c.month, 0};
    AdvanceStartDate(b.wb, c.periods);
    EXPECT_EQ(b.wb.StartDate.YearInt, c.wantYear);
    EXPECT_EQ(b.wb.StartDate.MonthInt, c.wantMonth);
    EXPECT_EQ(b.wb.StartDate.QuartInt, c.wantQuarter);
  }
  // Without a start date nothing moves.
  Bench none;
  none.wb.DataBox.DataFrequency = Other;
  none.wb.StartDate.YearInt = 1990;
  AdvanceStartDate(none.wb, 4);
  EXPECT_EQ(none.wb.StartDate.YearInt, 1990);
}

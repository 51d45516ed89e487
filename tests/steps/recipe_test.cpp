// Recipes: the parser's refusals, the steps run on real series, the batch runner's output
// sets, and the steps a walk records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "core/datafile.h"
#include "steps/data.h"
#include "core/wholefile.h"
#include "steps/batch.h"
#include "steps/extrapolate.h"
#include "steps/model.h"
#include "steps/recipe.h"
#include "steps/recipesteps.h"
#include "steps/save.h"
#include "steps/transform.h"
#include "support/scripted_host.h"

using namespace sa::core;
using namespace sa::steps;

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Folder of the sample series that the tests copy or read; every use appends '/' and a file name
// to it.
const std::string Examples = WB_EXAMPLES;

// Reads the whole file in binary mode, so CRLF line ends stay intact for exact comparisons such as
// "date,value\r\n". A file that cannot be opened gives empty text, so a check on its contents then
// fails.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary mode writes the bytes exactly, embedded NULs and CR included. The temporary stream is
// closed at the end of the statement, so the file is complete before the next line reads or runs
// on it.
void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder under the build tree's output.
fs::path Fresh(const std::string& name) {
  // Clearing the folder first means a rerun starts with no outputs from an earlier run. Old
  // outputs would otherwise trigger the batch's "already holds" refusals.
  const fs::path dir = fs::path(WB_TEST_OUTPUT) / "recipes" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// One refusal case. line is the 1-based recipe line the refusal must begin with, and words must
// occur somewhere in its sentence.
struct BadRecipe {
  const char* text;
  int line;
  const char* words;  // a part of the sentence
};

}  // namespace

TEST(RecipeParser, EachBadRecipeGivesItsLineAndASentence) {
  const BadRecipe cases[] = {
      {"", 1, "begins with the line '# kestran recipe 1'"},
      {"# kestran recipe 2\nsave data\n", 1, "begins with the line"},
      {"# kestran recipe 1\n", 1, "has no steps"},
      {"# kestran recipe 1\n\n# only comments\n", 3, "has no steps"},
      {"# kestran recipe 1\nbutterwort order=8 cutoff=30\n", 2, "unknown step 'butterwort'"},
      {"# kestran recipe 1\nbutterworth order=8 cutof=30\n", 2, "no setting 'cutof'"},
      {"# kestran recipe 1\nmean fast=yes\n", 2, "it takes none"},
      {"# kestran recipe 1\nbutterworth order= cutoff=30\n", 2, "order= has no value"},
      {"# kestran recipe 1\nbutterworth cutoff=30\n", 2, "needs order="},
      {"# kestran recipe 1\nbutterworth order=20 cutoff=30\n", 2, "from 1 to 15, not '20'"},
      {"# kestran recipe 1\nbutterworth order=8.5 cutoff=30\n", 2, "a whole number"},
      {"# kestran recipe 1\nbutterworth order=8 cutoff=0\n", 2, "a number above 0"},
      {"# kestran recipe 1\nhodrick-prescott lambda=nan\n", 2, "not 'nan'"},
      {"# kestran recipe 1\nhodrick-prescott lambda=1600 lambda=3\n", 2, "given twice"},
      {"# kestran recipe 1\nread frequency=weekly\n", 2, "annual, quarterly, monthly or other"},
      {"# kestran recipe 1\nread start=71-01\n", 2, "written 1971, 1971-01 or 1971-Q1"},
      {"# kestran recipe 1\nread name=\"open\n", 2, "quoted value is not closed"},
      {"# kestran recipe 1\nsave\n", 2, "needs a component"},
      {"# kestran recipe 1\nsave everything\n", 2, "not 'everything'"},
      {"# kestran recipe 1\nfigure data format=gif\n", 2, "pdf, svg, png or eps"},
      {"# kestran recipe 1\nbasic rho=1.5\n", 2, "from 0 to 1"},
      {"# kestran recipe 1\nsmoothing span=5 cycle=drop\n", 2, "overwrite or keep, not 'drop'"},
      {"# kestran recipe 1\nsmoothing span=2\n", 2, "from 3 to 23, not '2'"},
      {"# kestran recipe 1\nlowpass cutoff=20 upper=30\n", 2, "belong to lowpass kind=sigmoid"},
      {"# kestran recipe 1\nlowpass kind=sigmoid lower=10 upper=30 cutoff=20\n", 2,
       "cutoff= belongs to lowpass kind=ideal"},
      {"# kestran recipe 1\nstopband profile=none power=2\n", 2, "not profile=none"},
      {"# kestran recipe 1\nstopband truncation=0.5\n", 2, "belongs to the cosine profiles"},
      {"# kestran recipe 1\nsmoothing span=3 average=mu\n", 2, "must be 2 or 4, not '3'"},
      {"# kestran recipe 1\nsmoothing span=5 mu=0.5\n", 2, "belongs to the average of average=mu"},
      {"# kestran recipe 1\nstopband widths=1,2,3\n", 2, "four numbers for each"},
      {"# kestran recipe 1\nstopband widths=2,3,3,2/2,3,3\n", 2, "four numbers for each"},
      {"# kestran recipe 1\nstopband widths=2,3,3,181\n", 2, "from 0 to 180, not '181'"},
      {"# kestran recipe 1\nstopband widths=1,1,1,1/1,1,1,1/1,1,1,1/1,1,1,1/1,1,1,1/1,1,1,1/"
       "1,1,1,1\n", 2, "at most 6 groups"},
      {"# kestran recipe 1\npolynomial degree=2 weights=quadratic\n", 2, "needs max="},
      {"# kestran recipe 1\npolynomial degree=2 max=4\n", 2, "uniform weights are unity"},
      {"# kestran recipe 1\npolynomial degree=2 weights=cosine-bell min=3 max=2\n", 2,
       "cannot be less than the minimum"},
      {"# kestran recipe 1\npolynomial degree=2 weights=quadratic max=3 middle=90\n", 2,
       "from 0 to 80"},
      {"# kestran recipe 1\nsmooth lambda=1600\n", 2, "needs profile="},
      {"# kestran recipe 1\nlowpass kind=sigmoid lower=40 upper=30\n", 2, "lower edge"},
      {"# kestran recipe 1\nsmooth profile=bell lambda=10 centre1=40\n", 2, "needs all of"},
      {"# kestran recipe 1\nmean\nrea\x01d\n", 3, "control character"},
      // Steps in an impossible order.
      {"# kestran recipe 1\nmean\nread\n", 3, "read must come before"},
      {"# kestran recipe 1\nbasic\n", 2, "needs detrended data"},
      {"# kestran recipe 1\nextend points=10\n", 2, "needs detrended data"},
      {"# kestran recipe 1\nread\nsave adjusted\n", 3,
       "save adjusted: the steps before it leave no adjusted to save; a seasonal filter"},
      {"# kestran recipe 1\nhodrick-prescott lambda=1600\nbasic\nmean\nsave seasonal\n", 5,
       "leave no seasonal to save"},
      {"# kestran recipe 1\nread start=1971-01 restart=1980-01\n", 2, "not both"},
      // What the chain before a save or figure makes, as the model has it.
      {"# kestran recipe 1\nhodrick-prescott lambda=1600\nbasic\nsave residue\n", 4,
       "leave no residue (the adjusted data less the trend-cycle) to save; stopband after"},
      {"# kestran recipe 1\nbutterworth order=6 cutoff=20\nsmoothing span=5\nsave residue\n", 4,
       "leave no residue"},
      {"# kestran recipe 1\nsmooth profile=bell lambda=1600\ntwopass offset=2\nfigure residue\n",
       4, "figure residue: the steps before it leave no residue (the adjusted data less the "
          "trend-cycle) to draw"},
      {"# kestran recipe 1\nhodrick-prescott lambda=1600\ntriple\nsave residue\n", 4,
       "leave no residue"},
      {"# kestran recipe 1\npolynomial degree=2\nstopband\nsave residue\n", 4,
       "leave no residue"},
      {"# kestran recipe 1\npolynomial degree=2\nlowpass cutoff=20\nbasic\nsave cycle\n", 5,
       "leave no cycle to save; lowpass makes it"},
      {"# kestran recipe 1\npolynomial degree=2\nextend points=10\nsave cycle\n", 4,
       "leave no cycle"},
      {"# kestran recipe 1\nread\nfigure trend\n", 3, "leave no trend to draw; polynomial,"},
      {"# kestran recipe 1\ndifference\ndifference\ndifference\n", 4, "second differences"},
      {"# kestran recipe 1\nlog\nlog\n", 3, "already taken logarithms"},
      {"# kestran recipe 1\npolynomial degree=2\nlowpass cutoff=20\nlowpass cutoff=20\n", 4,
       "already extracted the cycle"},
  };
  for (const BadRecipe& c : cases) {
    SCOPED_TRACE(c.text);
    Recipe recipe;
    // The placeholder step is there to show that a refusal clears steps already in the recipe, not
    // just that parsing adds none.
    recipe.Steps.push_back(RecipeStep{});
    const Status s = ParseRecipe(c.text, recipe);
    ASSERT_FALSE(s.ok());
    // Every refusal must begin with "line N: " for the case's line.
    EXPECT_THAT(s.Refusal(), StartsWith("line " + std::to_string(c.line) + ": "));
    EXPECT_THAT(s.Refusal(), HasSubstr(c.words));
    EXPECT_TRUE(recipe.Steps.empty());
  }
}

TEST(RecipeParser, ASaveOrFigureOfWhatTheChainMakesIsTaken) {
  const char* const recipes[] = {
      "hodrick-prescott lambda=1600\nstopband\nsave residue\nfigure residue\n",
      "smooth profile=bell lambda=1600\nstopband\nsave residue\n",
      "polynomial degree=2\nlowpass cutoff=20\nstopband\nsave cycle\nsave residue\n",
      "polynomial degree=2\nlowpass cutoff=20\nsmoothing span=5\nsave cycle\n",
      "butterworth order=6 cutoff=20\nbasic\nsave trend\nsave residuals\nsave adjusted\n",
      "read\nsave data\nfigure periodogram\nlog\nsave data\n",
  };
  // The header is added here, so each entry lists only steps. The last entry saves data both
  // before and after log, so a save may stand between data steps.
  for (const char* steps : recipes) {
    Recipe recipe;
    const Status s = ParseRecipe(std::string("# kestran recipe 1\n") + steps, recipe);
    EXPECT_TRUE(s.ok()) << steps << s.Refusal();
  }
}

TEST(RecipeParser, ReadsStepsCommentsQuotesAndDefaults) {
  Recipe recipe;
  // One text exercises the lexical rules. It has a CRLF header, a blank line, an indented comment,
  // a tab as separator, doubled quotes inside a quoted value, a '#' inside quotes and a trailing
  // comment. Blank and comment lines give no steps, so five steps remain: page, read,
  // hodrick-prescott, stopband and save.
  const Status s = ParseRecipe(
      "# kestran recipe 1\r\n"
      "\n"
      "  # a comment line\n"
      "page width=12\n"
      "read frequency=monthly start=1971-01 name=\"El \"\"Nino\"\" # sea\"  # trailing\n"
      "hodrick-prescott\tlambda=1600\n"
      "stopband profile=lower-cosine widths=2,3,3,2\n"
      "save adjusted\n",
      recipe);
  ASSERT_TRUE(s.ok()) << s.Refusal();
  ASSERT_EQ(recipe.Steps.size(), 5u);
  // Blank and comment lines still count: header 1, blank 2, comment 3, page 4, read 5.
  EXPECT_EQ(recipe.Steps[1].Line, 5);
  // Each doubled quote reads as one quote. The '#' inside the quotes is kept, while the one after
  // the closing quote starts a comment.
  EXPECT_EQ(recipe.Steps[1].Text("name"), "El \"Nino\" # sea");
  // height is not written on the page line, so Number gives the step's default.
  EXPECT_EQ(recipe.Steps[0].Number("height"), 10);  // the default
  EXPECT_EQ(recipe.Steps[2].Number("lambda"), 1600);
  EXPECT_EQ(recipe.Steps[3].Numbers("widths"), (std::vector<Real>{2, 3, 3, 2}));
  // power is not written on the stopband line either, so 3 also comes from the defaults.
  EXPECT_EQ(recipe.Steps[3].Integer("power"), 3);
  EXPECT_EQ(recipe.Steps[4].Word, "adjusted");
  // A step written back reads as the same step.
  Recipe again;
  // StepLine writes a step back as text, and RecipeText makes a whole recipe of such lines that
  // ParseRecipe accepts. For the settings to compare equal, the name with its spaces and quotes
  // has to be written back quoted.
  ASSERT_TRUE(ParseRecipe(RecipeText({StepLine(recipe.Steps[1])}), again).ok());
  EXPECT_EQ(again.Steps[0].Settings, recipe.Steps[1].Settings);
}

// A batch over a folder of real series with hostile members among them.
class Batch : public ::testing::Test {
 protected:
  // Each test gets a folder named after itself, so tests never share outputs, and Fresh empties it
  // on every run.
  void SetUp() override {
    dir = Fresh(::testing::UnitTest::GetInstance()->current_test_info()->name());
    in = dir / "in";
    // out is not created here. The batch creates it, and tests that need it to exist beforehand
    // create it themselves.
    out = dir / "out";
    fs::create_directories(in);
    // The CSV has dates of its own. The table has none, as a later test's skip message shows, and
    // takes its dates from the recipe's read.
    fs::copy_file(Examples + "/eu_electrical_equipment_monthly.csv", in / "electrical.csv");
    fs::copy_file(Examples + "/elnino_monthly_table.txt", in / "elnino.txt");
    recipe = dir / "adjust.recipe";
    // The default recipe reads monthly data from 1995-01 and adjusts them. It saves two
    // components, so each good input gives <stem>-adjusted and <stem>-seasonal.
    Write(recipe,
          "# kestran recipe 1\n"
          "read frequency=monthly start=1995-01\n"
          "hodrick-prescott lambda=1600\n"
          "stopband profile=sigmoid power=3\n"
          "save adjusted\n"
          "save seasonal\n");
  }

  // Clears the captured streams so each call's text stands alone. Returns RunBatch's status: in
  // these tests 0 when every file is run, 1 when some file is refused, and 2 when the recipe or
  // the output folder is refused before any file is read.
  int Run(std::vector<std::string> files, unsigned jobs = 2) {
    BatchRequest request{recipe.string(), out.string(), jobs, std::move(files)};
    stdoutText.str("");
    stderrText.str("");
    return RunBatch(request, stdoutText, stderrText, false, {});
  }

  fs::path dir, in, out, recipe;
  std::ostringstream stdoutText, stderrText;
};

TEST_F(Batch, AFolderWithBadFilesGivesCompleteGoodOutputsAndNamesTheBadOnes) {
  // The length argument keeps all ten bytes. Without it, the string would end at the first NUL and
  // be empty.
  Write(in / "garbage.txt", std::string("\x00\x01\x02 binary", 10));
  Write(in / "empty.txt", "");
  // A named pipe: opening one for reading can wait for a writer, so the batch must refuse it as
  // not an ordinary file instead of opening it.
  ASSERT_EQ(::mkfifo((in / "pipe.txt").c_str(), 0600), 0);  // must not hang the batch
  // The dates jump from 2000-01 to 2000-03, so the file is refused at its third line.
  Write(in / "short.csv", "date,value\n2000-01,1\n2000-03,2\n");  // a gap in the dates
  // Good and bad files together give status 1, not 2: the bad files are reported and the rest
  // still run.
  EXPECT_EQ(Run({in.string()}), 1);
  const std::string lines = stdoutText.str();
  EXPECT_THAT(lines, HasSubstr("electrical.csv: 257 points: ok\n"));
  EXPECT_THAT(lines, HasSubstr("elnino.txt: 480 points: ok\n"));
  EXPECT_THAT(lines, HasSubstr("empty.txt: 0 points: line 2: the file holds no data"));
  EXPECT_THAT(lines, HasSubstr("garbage.txt: 0 points: line 2: "));
  EXPECT_THAT(lines, HasSubstr("pipe.txt: 0 points: line 2: the file is not an ordinary file"));
  EXPECT_THAT(lines, HasSubstr("short.csv: 0 points: line 2: the file could not be read at line 3"));
  // Good outputs complete, the dated one as CSV; nothing of the bad ones; no temporary left.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(out)) names.insert(entry.path().filename());
  // The output folder holds a byte copy of the recipe, two outputs per good file, the summary and
  // the report. The refused files leave no trace.
  EXPECT_EQ(names, (std::set<std::string>{"adjust.recipe", "electrical-adjusted.csv",
                                          "electrical-seasonal.csv", "elnino-adjusted.csv",
                                          "elnino-seasonal.csv", "summary.csv", "report.html"}));
  EXPECT_EQ(Slurp(out / "adjust.recipe"), Slurp(recipe));
  // elnino.txt has no dates, but the recipe's frequency and start supply them. Its output is
  // therefore CSV with CRLF lines beginning at 1995-01.
  EXPECT_THAT(Slurp(out / "elnino-adjusted.csv"), StartsWith("date,value\r\n1995-01,"));
}

// A recipe that diagnoses: each file's table beside its outputs, and the p-values and verdicts
// in the summary, whose rows keep the order of the files given, refused ones included.
TEST_F(Batch, TheDiagnoseStepWritesItsTableAndTheSummaryItsPValues) {
  // This recipe has no save step: diagnose alone produces the per-file table and the summary's
  // extra columns.
  Write(recipe,
        "# kestran recipe 1\n"
        "read frequency=monthly start=1995-01\n"
        "hodrick-prescott lambda=1600\n"
        "stopband\n"
        "diagnose\n");
  Write(in / "empty.txt", "");
  // The files are given out of name order, with a refused one in the middle, to show that the
  // summary rows follow the order given.
  EXPECT_EQ(Run({(in / "elnino.txt").string(), (in / "empty.txt").string(),
                 (in / "electrical.csv").string()}),
            1);
  const std::string table = Slurp(out / "elnino-diagnostics.csv");
  EXPECT_THAT(table, StartsWith("test,statistic before,p-value before,statistic after,"
                                "p-value after\nQS,"));
  // The label contains a comma, so the CSV writer quotes the cell.
  EXPECT_THAT(table, HasSubstr("\n\"F (11, 467)\","));
  EXPECT_THAT(table, HasSubstr("\npeak at 2pi*6/12,"));
  // The sea temperatures are strongly seasonal; the stop band leaves none of it.
  EXPECT_THAT(table, HasSubstr("\nverdict,residual seasonality,,none,\n"));
  // A refused file produces no diagnostics table.
  EXPECT_FALSE(fs::exists(out / "empty-diagnostics.csv"));

  std::istringstream summary(Slurp(out / "summary.csv"));
  std::vector<std::string> rows;
  for (std::string row; std::getline(summary, row);) rows.push_back(row);
  // One header row, then one row per file given.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0],
            "file,status,sentence,points,frequency,start,end,qs p before,qs p after,f p before,"
            "f p after,kruskal-wallis p before,kruskal-wallis p after,friedman p before,"
            "friedman p after,verdict before,verdict after");
  // 480 monthly points from 1995-01 end 479 months later, at 2034-12.
  EXPECT_THAT(rows[1], StartsWith((in / "elnino.txt").string() + ",ok,,480,monthly,1995-01,2034-12,"));
  EXPECT_THAT(rows[1], testing::EndsWith(",residual seasonality,none"));
  // A refused row carries the status word, the refusal sentence and 0 points.
  EXPECT_THAT(rows[2], StartsWith((in / "empty.txt").string() +
                                  ",refused,line 2: the file holds no data that could be read.,0,"));
  EXPECT_THAT(rows[3], StartsWith((in / "electrical.csv").string() +
                                  ",ok,,257,monthly,1995-01,2016-05,"));
  // Every p-value of the adjusted series reads back as a number.
  std::istringstream fields(rows[1]);
  std::vector<std::string> cells;
  for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
  // Splitting on commas works only because this row has no quoted cell. Its 17 cells match the
  // header: cells 7 to 14 are the eight p-values and 15 and 16 the verdicts.
  ASSERT_EQ(cells.size(), 17u);
  for (std::size_t c = 7; c < 15; ++c) {
    // stod throws on text that is not a number, which fails the test.
    const double p = std::stod(cells[c]);
    EXPECT_TRUE(p >= 0 && p <= 1) << cells[c];
  }
}

// The summary and the report belong to the run: the next run into the folder replaces them
// whole, and neither leaves a staging folder behind.
TEST_F(Batch, EachRunWritesItsOwnSummaryAndReport) {
  ASSERT_EQ(Run({(in / "elnino.txt").string()}), 0);
  EXPECT_THAT(Slurp(out / "summary.csv"), HasSubstr("elnino.txt,ok,"));
  const std::string report = Slurp(out / "report.html");
  EXPECT_THAT(report, StartsWith("<!DOCTYPE html>"));
  EXPECT_THAT(report, HasSubstr("elnino.txt</a>"));
  // The second run goes into the same folder with another file. Its outputs have new names, so
  // nothing is refused, yet the summary and the report are rebuilt from this run alone.
  ASSERT_EQ(Run({(in / "electrical.csv").string()}), 0);
  const std::string summary = Slurp(out / "summary.csv");
  // Without diagnose, the row ends at the end date.
  EXPECT_THAT(summary, HasSubstr("electrical.csv,ok,,257,monthly,1995-01,2016-05\n"));
  EXPECT_THAT(summary, Not(HasSubstr("elnino")));
  // Without a diagnose step the summary has no columns of p-values.
  EXPECT_THAT(summary, StartsWith("file,status,sentence,points,frequency,start,end\n"));
  EXPECT_THAT(Slurp(out / "report.html"), Not(HasSubstr("elnino")));
  // Staging folders have names that begin with '.', as the killed-batch test's ".kestran-" folder
  // shows. None may remain after a finished run.
  for (const auto& entry : fs::directory_iterator(out))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
  // The folder as the input of another batch: its series are read, its summary is not.
  const fs::path first = out;
  out = dir / "again";
  // A former output folder used as input: its four series are read in name order, while the recipe
  // copy, summary and report are passed over.
  EXPECT_EQ(Run({first.string()}), 0) << stdoutText.str();
  EXPECT_EQ(stdoutText.str(), (first / "electrical-adjusted.csv").string() + ": 257 points: ok\n" +
                                  (first / "electrical-seasonal.csv").string() +
                                  ": 257 points: ok\n" +
                                  (first / "elnino-adjusted.csv").string() + ": 480 points: ok\n" +
                                  (first / "elnino-seasonal.csv").string() + ": 480 points: ok\n");
}

TEST(RecipeParserDiagnose, DiagnoseNeedsASeasonalFilterBeforeIt) {
  Recipe recipe;
  const Status early = ParseRecipe("# kestran recipe 1\nhodrick-prescott lambda=1600\ndiagnose\n",
                                   recipe);
  EXPECT_EQ(early.Refusal(),
            "line 3: diagnose needs seasonally adjusted data: put a seasonal filter (basic, "
            "smoothing, twopass, triple or stopband) before it.");
  // Status is used directly as a condition here, true on success as the next check shows. diagnose
  // takes no settings, so level=1 is refused.
  EXPECT_FALSE(ParseRecipe("# kestran recipe 1\nhodrick-prescott lambda=1600\nstopband\n"
                           "diagnose level=1\n",
                           recipe));
  EXPECT_TRUE(ParseRecipe("# kestran recipe 1\nhodrick-prescott lambda=1600\nstopband\n"
                          "diagnose\nsave adjusted\n",
                          recipe));
}

TEST_F(Batch, ResultsDoNotDependOnTheJobsAndExistingOutputsAreKept) {
  // One job, then two: the outputs must be byte-identical.
  ASSERT_EQ(Run({in / "electrical.csv", in / "elnino.txt"}, 1), 0);
  const std::string adjusted = Slurp(out / "elnino-adjusted.csv");
  // Removing the folder keeps the second run from meeting the first run's outputs.
  fs::remove_all(out);
  ASSERT_EQ(Run({in / "electrical.csv", in / "elnino.txt"}, 2), 0);
  EXPECT_EQ(Slurp(out / "elnino-adjusted.csv"), adjusted);
  // Run again into the same folder: each file is refused whole, nothing is replaced.
  Write(out / "elnino-adjusted.csv", "mine");
  fs::remove(out / "elnino-seasonal.csv");
  EXPECT_EQ(Run({in / "elnino.txt"}), 1);
  EXPECT_THAT(stdoutText.str(), HasSubstr("already holds elnino-adjusted.csv"));
  EXPECT_EQ(Slurp(out / "elnino-adjusted.csv"), "mine");
  EXPECT_FALSE(fs::exists(out / "elnino-seasonal.csv"));
}

TEST_F(Batch, ABadRecipeOrOutputFolderReadsAndWritesNothing) {
  // An order of 99 is outside the allowed 1 to 15. The recipe is refused with status 2, before any
  // input is read.
  Write(recipe, "# kestran recipe 1\nread\nbutterworth order=99 cutoff=30\n");
  EXPECT_EQ(Run({in.string()}), 2);
  // Recipe refusals go to stderr, prefixed with the recipe's file name.
  EXPECT_THAT(stderrText.str(), HasSubstr("adjust.recipe: line 3: the order"));
  EXPECT_EQ(stdoutText.str(), "");
  EXPECT_FALSE(fs::exists(out / "adjust.recipe"));
  // A different recipe of the same name in the output folder is kept, and stops the batch.
  Write(recipe, "# kestran recipe 1\nsave data\n");
  fs::create_directories(out);
  Write(out / "adjust.recipe", "# kestran recipe 1\nmean\nsave data\n");
  EXPECT_EQ(Run({in.string()}), 2);
  EXPECT_THAT(stderrText.str(), HasSubstr("already holds a different adjust.recipe"));
  EXPECT_EQ(Slurp(out / "adjust.recipe"), "# kestran recipe 1\nmean\nsave data\n");
}

TEST_F(Batch, AStepThatRefusesNamesItsLineAndWritesNoneOfTheFilesOutputs) {
  // Too many points to delete is known only once the file is read; the save before it is
  // not left behind.
  Write(recipe,
        "# kestran recipe 1\n"
        "read\n"
        "save data\n"
        "delete start=300\n");
  EXPECT_EQ(Run({(in / "electrical.csv").string()}), 1);
  EXPECT_THAT(stdoutText.str(), StartsWith("" + (in / "electrical.csv").string() +
                                           ": 257 points: line 4: "));
  EXPECT_FALSE(fs::exists(out / "electrical-data.csv"));
}

TEST_F(Batch, WhatAKilledBatchLeftHalfPlacedIsFinishedOrUndoneByTheNext) {
  // The folder of a job killed while it placed the two outputs of x: the adjusted series was
  // in place, the seasonal one still waiting.
  struct Case {
    const char* name;
    bool listed;        // the job had listed the outputs it was placing
    bool taken;         // a file of the user's had the seasonal name meanwhile
    std::set<std::string> after;
  } cases[] = {
      {"placement finished", true, false, {"x-adjusted.csv", "x-seasonal.csv"}},
      {"placement undone", true, true, {"x-seasonal.csv"}},
      {"a run not yet placing", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(out);
    // A hidden job folder inside the output folder, where outputs wait before they are moved into
    // place.
    const fs::path job = out / ".kestran-AbC123";
    fs::create_directories(job);
    Write(job / "x-seasonal.csv", "seasonal");
    if (c.listed) {
      Write(out / "x-adjusted.csv", "adjusted");
      // The listed case puts the adjusted output in place already, with the seasonal one still in
      // the job folder.
      Write(job / ".placing", "x-adjusted.csv\nx-seasonal.csv\n.\n");
    } else {
      Write(job / "x-adjusted.csv", "adjusted");
    }
    if (c.taken) Write(out / "x-seasonal.csv", "mine");
    // The next batch, run on an unrelated file, must succeed and settle the leftover job first.
    ASSERT_EQ(Run({(in / "elnino.txt").string()}), 0) << stdoutText.str();
    std::set<std::string> names;
    // Only the x- names are collected, because this run's own elnino outputs land in the same
    // folder.
    for (const auto& entry : fs::directory_iterator(out))
      if (fs::path(entry.path()).filename().string().starts_with("x-"))
        names.insert(entry.path().filename());
    EXPECT_EQ(names, c.after);
    // In every case the job folder itself is gone afterwards.
    EXPECT_FALSE(fs::exists(job));
    // The expected seasonal contents: the user's file when the name was taken, the staged file
    // when placement was finished, and nothing to check when neither exists.
    const char* seasonal = c.taken ? "mine" : c.listed ? "seasonal" : nullptr;
    if (seasonal != nullptr) {
      EXPECT_EQ(Slurp(out / "x-seasonal.csv"), seasonal);
    }
  }
}

TEST_F(Batch, AFolderStandsForItsSeriesFilesAndNeverForItsOutputs) {
  // A second file with the same stem as electrical.csv but another extension, so the two compete
  // for the same output names.
  fs::copy_file(Examples + "/eu_electrical_equipment_monthly.txt", in / "electrical.txt");
  // Files that are not series and a subfolder. The expected output has no line for any of them, so
  // they are passed over silently and the subfolder is not entered.
  Write(in / "notes.md", "# not a series\n");
  Write(in / "extract.py", "print(1)\n");
  fs::create_directories(in / "sub");
  Write(in / "sub" / "inner.txt", "1\n2\n3\n");
  // The output folder inside the input folder: a second run reads none of the first's outputs.
  out = in / "adjusted";
  EXPECT_EQ(Run({in.string()}), 0) << stdoutText.str() << stderrText.str();
  EXPECT_EQ(stdoutText.str(), (in / "electrical.csv").string() + ": 257 points: ok\n" +
                                  (in / "electrical.txt").string() + ": skipped: " +
                                  (in / "electrical.csv").string() +
                                  ", of the same name before its extension, is run in its "
                                  "place.\n" +
                                  (in / "elnino.txt").string() + ": 480 points: ok\n");
  // The second run does not read the adjusted/ folder, but the first run's outputs are still
  // there, so the files are refused and the status is 1.
  EXPECT_EQ(Run({in.string()}), 1);
  EXPECT_THAT(stdoutText.str(), Not(HasSubstr("adjusted/")));
  EXPECT_THAT(stdoutText.str(), HasSubstr("already holds elnino-adjusted.csv"));
  // The output folder given as the input folder: nothing in it is read.
  out = in;
  EXPECT_EQ(Run({in.string()}), 0);
  EXPECT_EQ(stdoutText.str(), "");
  EXPECT_THAT(stderrText.str(), HasSubstr(in.string() + " is the output folder; the files in it "
                                                         "are not read."));
}

TEST_F(Batch, AnUndatedFolderMemberIsPassedOverWhenTheRecipeGivesItNoFrequency) {
  // No read step, so the recipe gives no frequency. A dated file supplies its own; an undated one
  // cannot.
  Write(recipe, "# kestran recipe 1\nhodrick-prescott lambda=14400\nstopband\nsave adjusted\n");
  // In a folder, the undated file is skipped rather than refused, so the status stays 0.
  EXPECT_EQ(Run({in.string()}), 0);
  EXPECT_EQ(stdoutText.str(), (in / "electrical.csv").string() + ": 257 points: ok\n" +
                                  (in / "elnino.txt").string() +
                                  ": skipped: the file has no dates, and the recipe's read gives "
                                  "no frequency= for its seasonal filter.\n");
  EXPECT_TRUE(fs::exists(out / "electrical-adjusted.csv"));
  // Named on the command line, it is refused.
  EXPECT_EQ(Run({(in / "elnino.txt").string()}), 1);
  EXPECT_THAT(stdoutText.str(), HasSubstr("elnino.txt: 480 points: line 3: "));
}

TEST_F(Batch, AnUndatedFileLongerThanItsLayoutKeepsItsFirstPointsAndSaysSo) {
  std::string values;
  // 3000 undated values cycling from 100 to 111.
  for (int i = 0; i < 3000; ++i) values += std::to_string(100 + i % 12) + "\n";
  Write(in / "long.txt", values);
  Write(recipe, "# kestran recipe 1\nread\nsave data\n");
  // Only the long file is cut; elnino's 480 points are kept whole.
  EXPECT_EQ(Run({(in / "long.txt").string(), (in / "elnino.txt").string()}), 0);
  EXPECT_EQ(stdoutText.str(),
            (in / "long.txt").string() + ": 511 of 3000 points (the first 511 are kept): ok\n" +
                (in / "elnino.txt").string() + ": 480 points: ok\n");
  const std::string saved = Slurp(out / "long-data.txt");
  // The saved text has one line per point and no header, so 511 line ends mean 511 points.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 511);
}

TEST_F(Batch, ADatedFileKeepsItsStartUnlessTheRecipeRestartsItAndEachDifferenceMovesItOn) {
  // read is the recipe's read line and steps are any steps between it and the save. A begins value
  // that starts with "line " is a refusal; any other is the start of the saved CSV.
  struct Case {
    const char* read;
    const char* steps;
    const char* begins;  // the saved data, or the refusal
  } cases[] = {
      {"read start=1995-01", "", "date,value\r\n1995-01,66.19\r\n"},
      {"read start=1971-01", "",
       "line 2: the file's dates begin in 1995-01, but the recipe reads data beginning in "
       "1971-01 (restart= takes a start in place of the file's own)."},
      {"read frequency=monthly restart=1971-03", "", "date,value\r\n1971-03,66.19\r\n"},
      {"read", "difference\n", "date,value\r\n1995-02,"},
      {"read", "difference\ndifference\n", "date,value\r\n1995-03,"},
      {"read restart=1971-12", "difference\n", "date,value\r\n1972-01,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read + std::string(" ") + c.steps);
    fs::remove_all(out);
    Write(recipe, std::string("# kestran recipe 1\n") + c.read + "\n" + c.steps + "save data\n");
    const int status = Run({(in / "electrical.csv").string()});
    if (std::string(c.begins).starts_with("line ")) {
      EXPECT_EQ(status, 1);
      EXPECT_THAT(stdoutText.str(), HasSubstr(c.begins));
    } else {
      EXPECT_EQ(status, 0) << stdoutText.str();
      EXPECT_THAT(Slurp(out / "electrical-data.csv"), StartsWith(c.begins));
    }
  }
}

TEST_F(Batch, FileByFileInAnyOrderGivesTheBatchsOutputsAndLines) {
  Write(in / "garbage.txt", std::string("\x00\x01\x02 binary", 10));
  // The whole batch first. Its outputs and stdout lines are the reference for the piecewise run.
  EXPECT_EQ(Run({in.string()}), 1);
  const fs::path whole = out;
  out = dir / "by-file";
  Recipe parsed;
  std::ostringstream said;
  // Checks and readies the output folder and parses the recipe. It returns 0 when the batch may go
  // on, so no file is run before this succeeds.
  ASSERT_EQ(PrepareBatchFolder(recipe.string(), out.string(), parsed, said), 0) << said.str();
  const BatchFiles listed = ListBatchFiles(BatchRequest{"", out.string(), 0, {in.string()}}, said);
  // electrical.csv, elnino.txt and garbage.txt; the garbage file is still listed and is refused
  // only when it is run.
  ASSERT_EQ(listed.Files.size(), 3u);
  std::vector<BatchFileResult> results(listed.Files.size());
  // The last first, as workers may finish them; each result goes through its text.
  for (std::size_t i = listed.Files.size(); i-- > 0;) {
    BatchFileResult r;
    ASSERT_TRUE(BatchResultFromText(
        BatchResultText(RunBatchFile(parsed, out.string(), listed.Files[i], true, i, {})), r));
    results[i] = r;
  }
  std::string lines;
  for (const BatchFileResult& r : results) lines += BatchLine(r) + "\n";
  // The whole batch's stdout is exactly one BatchLine per result, in the order the files were
  // listed.
  EXPECT_EQ(lines, stdoutText.str());
  // FinishBatch gives status 1, like the whole batch, because one file was refused.
  EXPECT_EQ(FinishBatch(parsed, recipe.filename().string(), out.string(), results, said), 1);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(out)) {
    names.insert(entry.path().filename());
    // Every file, the summary and the report included, matches the whole batch's copy byte for
    // byte.
    EXPECT_EQ(Slurp(entry.path()), Slurp(whole / entry.path().filename()));
  }
  // The recipe, two outputs of each good file, the summary and the report; nothing staged.
  EXPECT_EQ(names.size(), 7u);
}

TEST(BatchResult, TextGoesThroughWholeAndAnythingElseIsRefused) {
  // The file name contains a space and a newline, and the sentence contains a semicolon, so the
  // text form must quote or escape them to read back whole.
  BatchFileResult r{"dir/a b\n.csv", false, false, 12, 600, "line 3: a sentence; with 7 words",
                    true, {}};
  BatchFileResult back;
  ASSERT_TRUE(BatchResultFromText(BatchResultText(r), back));
  EXPECT_EQ(BatchLine(back), BatchLine(r));
  // 12 points kept of the 600 in the file.
  EXPECT_EQ(back.Points, 12);
  EXPECT_EQ(back.PointsInFile, 600);
  EXPECT_FALSE(back.Summary.Diagnostics);
  // What the summary and the report take goes through to the bit, a number that is none too.
  r.Summary.Frequency = "monthly";
  r.Summary.Card = "<div>\n 5 </div>";
  AdjustmentDiagnostics d;
  d.Before.Seasonality = 12;
  // Statistic, then p-value. The exact comparison below means the text keeps every bit of the
  // double, even near 1e-101.
  d.Before.QS = {463.998, 1.754329685867823e-101};
  // A NaN must come back as a NaN.
  d.After.F.Statistic = std::numeric_limits<double>::quiet_NaN();
  // One third has no short decimal form, so it survives only if the text carries full precision.
  d.After.PeakRatio[5] = 1.0 / 3;
  d.After.PeakOrdinate[5] = 128;
  d.After.Verdict = DoubtfulSeasonality;
  r.Summary.Diagnostics = d;
  ASSERT_TRUE(BatchResultFromText(BatchResultText(r), back));
  EXPECT_EQ(back.Summary.Frequency, "monthly");
  EXPECT_EQ(back.Summary.Card, r.Summary.Card);
  ASSERT_TRUE(back.Summary.Diagnostics);
  EXPECT_EQ(back.Summary.Diagnostics->Before.Seasonality, 12);
  EXPECT_EQ(back.Summary.Diagnostics->Before.QS.PValue, 1.754329685867823e-101);
  EXPECT_TRUE(std::isnan(back.Summary.Diagnostics->After.F.Statistic));
  EXPECT_EQ(back.Summary.Diagnostics->After.PeakRatio[5], 1.0 / 3);
  EXPECT_EQ(back.Summary.Diagnostics->After.PeakOrdinate[5], 128);
  EXPECT_EQ(back.Summary.Diagnostics->After.Verdict, DoubtfulSeasonality);
  const std::string good = BatchResultText(r);
  // Empty text, the good text cut short by one character, the good text with extra items appended,
  // and malformed ones: each must be refused rather than partly read.
  for (const std::string& bad : {std::string(), good.substr(0, good.size() - 1), good + "1 x",
                                 std::string("99999999999 x"), std::string("x 1 a"),
                                 std::string("1 a1 01 01 -51 01 x")})
    EXPECT_FALSE(BatchResultFromText(bad, back)) << bad;
}

TEST(RecipeRun, ARefusedSaveNamesTheOutputAskedForAndNotTheStagingFolder) {
  const fs::path dir = Fresh("staging");
  Recipe recipe;
  ASSERT_TRUE(ParseRecipe("# kestran recipe 1\nread\nsave data\n", recipe).ok());
  RecipeHost host;
  Workbench wb(host);
  // Sets the workbench up for a recipe run before RunRecipe.
  ResetForRecipe(wb);
  // A staging folder that cannot take the file (gone, as a full disk would refuse it).
  RecipeOutputs outputs{(dir / ".kestran-Gone12").string(), "gdp", {}};
  // The refusal must name the output in the final folder, where the user expects it, not the
  // hidden staging path.
  outputs.FinalFolder = (dir / "adjusted").string();
  LongInt points = 0;
  const Status s =
      RunRecipe(wb, host, recipe, Examples + "/us_real_gdp_quarterly.txt", outputs, points);
  EXPECT_EQ(s.Refusal(), "line 3: The series could not be saved in " +
                             (dir / "adjusted" / "gdp-data.txt").string() +
                             ": No such file or directory.");
}

TEST(RecipeRun, AStepThatTheDataRefuseGivesItsLineAndASentence) {
  struct Case {
    const char* steps;  // after the read of quarterly data, from line 3
    const char* sentence;
  };
  const Case cases[] = {
      // Widths and offsets for seasonal frequencies that quarterly data do not have.
      {"hodrick-prescott lambda=14400\nstopband widths=1,2,2,1/1,2,2,1/1,2,2,1\n",
       "line 4: widths= gives bands for 3 seasonal frequencies, but quarterly data have 2"},
      {"hodrick-prescott lambda=14400\ntriple above=3,3,3,3,3,3\n",
       "line 4: above= gives 6 offsets, but quarterly data have 2 seasonal frequencies"},
      {"smooth profile=bell lambda=14400 centre1=300 width1=10 lambda1=1\n",
       "line 3: The centre of the first band is beyond the limit of the data."},
      {"smooth profile=triangle lambda=100\n",
       "line 3: For Quarterly data, the regular smoothing parameter should be no less than "
       "14400. Do you wish to proceed? (doubtful=proceed answers Yes.)"},
      {"polynomial degree=1\nbasic partyears=refuse\n", "(partyears=proceed answers Yes.)"},
      {"polynomial degree=1\nsave residuals format=csv\n", "line 4: save format=csv needs dated"},
  };
  const fs::path dir = Fresh("run");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    Recipe recipe;
    ASSERT_TRUE(ParseRecipe(std::string("# kestran recipe 1\nread frequency=quarterly\n") +
                                c.steps + "save data\n",
                            recipe)
                    .ok());
    RecipeHost host;
    Workbench wb(host);
    ResetForRecipe(wb);
    RecipeOutputs outputs{dir.string(), "gdp", {}};
    LongInt points = 0;
    const Status s =
        RunRecipe(wb, host, recipe, Examples + "/us_real_gdp_quarterly.txt", outputs, points);
    ASSERT_FALSE(s.ok());
    EXPECT_THAT(s.Refusal(), HasSubstr(c.sentence));
    // A refused run lists no written outputs.
    EXPECT_TRUE(outputs.Written.empty());
  }
  {
    Recipe recipe;
    ASSERT_TRUE(ParseRecipe("# kestran recipe 1\nread join=no\nsave data\n", recipe).ok());
    RecipeHost host;
    Workbench wb(host);
    ResetForRecipe(wb);
    RecipeOutputs outputs{dir.string(), "elnino", {}};
    LongInt points = 0;
    const Status s =
        RunRecipe(wb, host, recipe, Examples + "/elnino_monthly_table.txt", outputs, points);
    EXPECT_THAT(s.Refusal(), StartsWith("line 2: line 1 of the file holds several numbers, and "
                                        "join=no"));
  }
  // The same widths for every seasonal frequency, or a group for each, run.
  const std::pair<const char*, LongInt> bands[] = {{"2,3,3,2", 2}, {"2,3,3,2/1,1,1,1", 1}};
  for (const auto& [widths, secondLowerTransition] : bands) {
    Recipe recipe;
    ASSERT_TRUE(ParseRecipe(std::string("# kestran recipe 1\nread frequency=quarterly\n"
                                        "hodrick-prescott lambda=14400\nstopband widths=") +
                                widths + "\n",
                            recipe)
                    .ok());
    RecipeHost host;
    Workbench wb(host);
    ResetForRecipe(wb);
    RecipeOutputs outputs{dir.string(), "gdp", {}};
    LongInt points = 0;
    EXPECT_TRUE(
        RunRecipe(wb, host, recipe, Examples + "/us_real_gdp_quarterly.txt", outputs, points).ok())
        << widths;
    EXPECT_EQ(wb.SeaCleft[2].LT, secondLowerTransition);
  }
  // The mu average of the smoothing filter.
  Recipe recipe;
  ASSERT_TRUE(ParseRecipe("# kestran recipe 1\nread frequency=quarterly\npolynomial degree=2\n"
                          "smoothing span=4 average=mu mu=0.5\nsave cycle\n",
                          recipe)
                  .ok());
  RecipeHost host;
  Workbench wb(host);
  ResetForRecipe(wb);
  RecipeOutputs outputs{dir.string(), "gdp-mu", {}};
  LongInt points = 0;
  EXPECT_TRUE(
      RunRecipe(wb, host, recipe, Examples + "/us_real_gdp_quarterly.txt", outputs, points).ok());
  // span=4 becomes the workbench's smoothing degree.
  EXPECT_EQ(wb.SmoothingDegree, 4);
  // The only output is the saved cycle, named after the stem and the component.
  EXPECT_EQ(outputs.Written, std::vector<std::string>{"gdp-mu-cycle.txt"});
}

TEST(Recording, TheRecipeHoldsTheChainThatMadeThePresentResults) {
  ScriptedHost host;
  Workbench wb(host);
  // Each step is recorded under a stage, and a later change to a stage drops what was recorded
  // from it onward.
  RecordStep(wb, RecipeStage::Read, MakeStep("read", {}, {{"frequency", "monthly"}}));
  RecordStep(wb, RecipeStage::Data, TransformStep("log"));
  RecordStep(wb, RecipeStage::Trend, MakeStep("hodrick-prescott", {}, {{"lambda", "1600"}}));
  RecordStep(wb, RecipeStage::Trend, SaveStepOf(Component::Residuals));
  RecordStep(wb, RecipeStage::Seasonal, MakeStep("basic"));
  // Re-detrending replaces the detrending and drops what was made from it.
  SeriesValue data{wb.DataBox, wb.DataVector};
  // The data serve for both parts of the trend; only the commit's effect on the record is checked.
  TrendValue trend{data, data};
  // Committing a new trend removes the hodrick-prescott step and everything recorded after it, the
  // basic filter and the save included, while read and log stay.
  CommitLowpassTrend(wb, Workbench::TrendMaker::Butterworth, trend);
  RecordStep(wb, RecipeStage::Trend, MakeStep("butterworth", {}, {{"order", "8"}, {"cutoff", "30"}}));
  RecordStep(wb, RecipeStage::Trend, SaveStepOf(Component::Residuals));
  // Recording the same save twice keeps one line.
  RecordStep(wb, RecipeStage::Trend, SaveStepOf(Component::Residuals));  // the same file
  EXPECT_EQ(RecordedRecipe(wb),
            "# kestran recipe 1\nread frequency=monthly\nlog\nbutterworth order=8 cutoff=30\n"
            "save residuals\n");
  Recipe parsed;
  // The recorded text must itself parse as a recipe.
  EXPECT_TRUE(ParseRecipe(RecordedRecipe(wb), parsed).ok());
  // A seasonal filter of another seasonality goes with what it made, from the recipe too.
  RecordStep(wb, RecipeStage::Seasonal, MakeStep("basic"));
  wb.FilterSpec.Seasonality = Monthly;
  // Changing the frequency away from the filter's monthly seasonality removes that filter's
  // recorded step, so the record ends again at the save.
  CommitDataFrequency(wb, Quarterly);
  EXPECT_EQ(wb.Recorded.back().Line, "save residuals");
  // A new read starts a new recipe.
  CommitReadData(wb, data);
  EXPECT_TRUE(wb.Recorded.empty());
}

TEST(Recording, DatedDataSavedWithoutTheirDatesAreSavedSoByTheBatch) {
  const fs::path dir = Fresh("layout");
  ScriptedHost host;
  Workbench wb(host);
  // The scripted host hands out file names in the order they are pushed: first the file to read,
  // then each save target.
  host.fileNames.push_back(Examples + "/eu_electrical_equipment_monthly.csv");
  ASSERT_TRUE(ReadDataFile(wb));
  host.fileNames.push_back((dir / "hand.txt").string());
  SaveStep(wb, Component::Data);
  host.fileNames.push_back((dir / "hand.csv").string());
  SaveStep(wb, Component::Data);
  // A dated series saved to a .txt is recorded with format=text; the CSV save needs no format.
  EXPECT_EQ(RecordedRecipe(wb),
            "# kestran recipe 1\nread frequency=monthly\nsave data format=text\nsave data\n");
  Write(dir / "walk.recipe", RecordedRecipe(wb));
  std::ostringstream out, err;
  ASSERT_EQ(RunBatch(BatchRequest{(dir / "walk.recipe").string(), (dir / "out").string(), 1,
                                  {Examples + "/eu_electrical_equipment_monthly.csv"}},
                     out, err, false, {}),
            0)
      << out.str() << err.str();
  EXPECT_EQ(Slurp(dir / "out" / "eu_electrical_equipment_monthly-data.txt"), Slurp(dir / "hand.txt"));
  // Both outputs of the batch equal the files saved by hand, byte for byte.
  EXPECT_EQ(Slurp(dir / "out" / "eu_electrical_equipment_monthly-data.csv"), Slurp(dir / "hand.csv"));
}

TEST(Recording, CommittedOperationsRecordThemselvesAndARefusedOneDoesNot) {
  ScriptedHost host;
  Workbench wb(host);
  host.fileNames.push_back(Examples + "/elnino_monthly_table.txt");
  // The table's rows hold several numbers each; this answer accepts joining them into one series.
  host.answers.push_back(true);  // join the rows
  ASSERT_TRUE(ReadDataFile(wb));
  ASSERT_TRUE(DeleteData(wb, DeletionSettings{2, 1}).ok());
  // Deleting from point 600 is refused and leaves no line in the record.
  ASSERT_FALSE(DeleteData(wb, DeletionSettings{600, 0}).ok());
  ASSERT_TRUE(SubtractTheMean(wb).ok());
  // The data have no dates, so the read is recorded with frequency=other. Only the steps that were
  // carried out appear.
  EXPECT_EQ(RecordedRecipe(wb), "# kestran recipe 1\nread frequency=other\ndelete start=2 end=1\nmean\n");
}

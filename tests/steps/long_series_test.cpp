// A dated monthly series of 5,000 points (four centuries of a rising, seasonal series) taken
// through every operation by recipes: each run must read every point, finish, and save
// finite series of the right length.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "steps/recipe.h"
#include "steps/recipesteps.h"

using namespace sa::steps;

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

constexpr LongInt Points = 5000;

// A long co2-like series: drift, a yearly cycle and its first harmonic, and a little noise
// from a fixed generator, dated monthly from 1600-01.
std::string LongDatedCsv(LongInt n) {
  std::ostringstream csv;
  csv << "date,value\n";
  unsigned state = 12345;
  for (LongInt t = 0; t < n; ++t) {
    state = state * 1103515245u + 12345u;
    const double noise = ((state >> 16) % 1000) / 1000.0 - 0.5;
    const double value = 300 + 0.01 * t + 3 * std::sin(2 * 3.141592653589793 * t / 12) +
                         std::cos(4 * 3.141592653589793 * t / 12) + 0.2 * noise;
    const LongInt year = 1600 + t / 12, month = 1 + t % 12;
    csv << year << '-' << (month < 10 ? "0" : "") << month << "-01," << value << '\n';
  }
  return csv.str();
}

fs::path Fresh(const std::string& name) {
  const fs::path dir = fs::path(WB_TEST_OUTPUT) / ("long_series_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The values of a saved dated series, one a line after the header.
std::vector<double> SavedValues(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::vector<double> values;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) values.push_back(std::stod(line.substr(line.find(',') + 1)));
  return values;
}

struct Road {
  const char* steps;       // between the read and the saves
  const char* saved;       // the component saved
  LongInt length;          // the points it holds
};

TEST(LongSeries, EveryOperationRunsOnFiveThousandDatedPoints) {
  const fs::path dir = Fresh("roads");
  const fs::path input = dir / "long.csv";
  std::ofstream(input) << LongDatedCsv(Points);
  const Road roads[] = {
      {"polynomial degree=15\nbasic rho=0.9 lambda=0.5\n", "adjusted", Points},
      {"polynomial degree=3 weights=cosine-bell min=1 max=4\nsmoothing rho=0.8 lambda=0.5 "
       "span=13 cycle=overwrite\n",
       "adjusted", Points},
      {"butterworth order=8 cutoff=60\ntwopass rho=0.8 lambda=0.5 offset=2\n", "adjusted",
       Points},
      {"hodrick-prescott lambda=14400\ntriple rho=0.8 lambda=0.5 above=3,3,3,3,3,3 below=2.5\n",
       "seasonal", Points},
      {"hodrick-prescott lambda=14400\nstopband profile=sigmoid power=3\n", "adjusted", Points},
      {"polynomial degree=2\nextend kind=taper points=600\nstopband profile=upper-cosine "
       "power=2 truncation=0.5\n",
       "adjusted", Points},
      {"polynomial degree=2\nextend kind=morph points=120\nlowpass kind=ideal cutoff=20\n",
       "cycle", Points},
      {"polynomial degree=2\nlowpass kind=sigmoid lower=20 upper=40 power=3\n", "cycle",
       Points},
      {"smooth profile=bell lambda=14400 centre1=2500 width1=300 lambda1=10 "
       "doubtful=proceed\nbasic rho=0.9 lambda=0.5\n",
       "trend", Points},
      {"delete start=1000 end=500\nlog\ndifference\nmean\nhodrick-prescott lambda=14400\n"
       "basic rho=0.9 lambda=0.5\n",
       "adjusted", Points - 1501},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.steps);
    Recipe recipe;
    const std::string text = std::string("# kestran recipe 1\nread frequency=monthly\n") +
                             road.steps + "save " + road.saved + "\n";
    ASSERT_TRUE(ParseRecipe(text, recipe).ok()) << ParseRecipe(text, recipe).Refusal();
    RecipeHost host;
    host.Yes = true;
    Workbench wb(host);
    ResetForRecipe(wb);
    RecipeOutputs outputs{dir.string(), "long", {}};
    LongInt points = 0;
    const Status s = RunRecipe(wb, host, recipe, input.string(), outputs, points);
    ASSERT_TRUE(s.ok()) << s.Refusal();
    EXPECT_EQ(points, Points);
    ASSERT_EQ(outputs.Written.size(), 1u);
    const std::vector<double> values = SavedValues(dir / outputs.Written[0]);
    ASSERT_EQ(static_cast<LongInt>(values.size()), road.length);
    for (double v : values) ASSERT_TRUE(std::isfinite(v));
    fs::remove(dir / outputs.Written[0]);
  }
}

// The ranges that once came from the arrays follow the data: a deletion, a break interval and
// an extension past the old 521-point room run on a long series, and a refusal names the
// bound of the series at hand.
TEST(LongSeries, RangesFollowTheLengthOfTheData) {
  const fs::path dir = Fresh("ranges");
  const fs::path input = dir / "long.csv";
  std::ofstream(input) << LongDatedCsv(Points);
  struct Case {
    const char* steps;
    const char* refusal;  // empty: the run succeeds
  };
  const Case cases[] = {
      {"delete start=3000 end=1000\n", ""},
      {"delete start=3000 end=2000\n", "more than the available number of points"},
      {"smooth profile=square lambda=14400 centre1=4000 width1=200 lambda1=5 "
       "doubtful=proceed\n",
       ""},
      {"smooth profile=square lambda=14400 centre1=6000 width1=20 lambda1=5\n",
       "beyond the limit of the data"},
      {"polynomial degree=1\nextend kind=taper points=1200\n", ""},
      {"polynomial degree=1\nextend kind=taper points=1300\n", "a quarter of the length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    Recipe recipe;
    const std::string text =
        std::string("# kestran recipe 1\nread frequency=monthly\n") + c.steps + "save data\n";
    ASSERT_TRUE(ParseRecipe(text, recipe).ok()) << ParseRecipe(text, recipe).Refusal();
    RecipeHost host;
    Workbench wb(host);
    ResetForRecipe(wb);
    RecipeOutputs outputs{dir.string(), "long", {}};
    LongInt points = 0;
    const Status s = RunRecipe(wb, host, recipe, input.string(), outputs, points);
    if (std::string(c.refusal).empty()) {
      EXPECT_TRUE(s.ok()) << s.Refusal();
    } else {
      ASSERT_FALSE(s.ok());
      EXPECT_THAT(s.Refusal(), HasSubstr(c.refusal));
    }
    for (const std::string& name : outputs.Written) fs::remove(dir / name);
  }
}

}  // namespace

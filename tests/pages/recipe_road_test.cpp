// A walk through the pages saved as a recipe, and the recipe run by the batch runner on the
// same file: the files saved by hand and by the batch are the same bytes.
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data_pages.h"
#include "pages/datatransforms.h"
#include "pages/deletedata.h"
#include "pages/detrend.h"
#include "pages/wienerfilts.h"
#include "pages/readdata.h"
#include "pages/saveandexit.h"
#include "core/angles.h"
#include "core/datafile.h"
#include "freqdomain/stopband.h"
#include "graphs/framing.h"
#include "steps/batch.h"
#include "steps/extrapolate.h"
#include "steps/freqfilter.h"
#include "steps/lowpasstrend.h"
#include "steps/model.h"
#include "steps/recipesteps.h"
#include "steps/save.h"
#include "steps/timefilter.h"
#include "steps/transform.h"
#include "steps/trend.h"

using namespace sa::pages;
using namespace sa::core;
using namespace sa::freqdomain;
using namespace sa::graphs;
using namespace sa::steps;

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int RowOf(const QListWidget* list, const QString& label) {
  for (int r = 0; r < list->count(); ++r)
    if (list->item(r)->text() == label) return r;
  return -1;
}

}  // namespace

namespace {
struct Road;
}  // namespace

class RecipeRoadTest : public DataPageTest {
 protected:
  fs::path dir;
  // Reads the series through the get-data page, walks the road, saves its components by hand
  // and as a recipe, runs the recipe in the batch and compares the bytes.
  void WalkRoad(const Road& road, const fs::path& series, bool join);
  void SetUp() override {
    DataPageTest::SetUp();
    dir = fs::path(WB_TEST_OUTPUT) / "recipe_road" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  // Saves the components by label on the save page, then the recipe.
  void SaveOnThePage(const std::vector<std::pair<QString, std::string>>& items,
                     const fs::path& recipe) {
    TFsaveandexit save(wb, nav);
    save.FormActivate();
    for (const auto& [label, file] : items) {
      host.fileNames.push_back((dir / file).string());
      const int row = RowOf(save.ListBox, label);
      ASSERT_GE(row, 0) << label.toStdString();
      save.ListBoxClick(row);
    }
    save.FormActivate();
    host.fileNames.push_back(recipe.string());
    const int row = RowOf(save.ListBox, "k. Save the Recipe");
    ASSERT_GE(row, 0);
    save.ListBoxClick(row);
  }
};

TEST_F(RecipeRoadTest, ADataRoadSavedAsARecipeGivesTheSameBytesInTheBatch) {
  // The El Nino table, undated: the start is typed on the data-parameters page.
  const fs::path series = dir / "elnino.txt";
  fs::copy_file(std::string(WB_EXAMPLES) + "/elnino_monthly_table.txt", series);
  TFgetdata get(wb, nav);
  host.fileNames.push_back(series.string());
  host.answers.push_back(true);  // join the rows
  steps.push_back(On<TFreaddata>([](TFreaddata& read) {
    read.RadioBtnMonthly->setChecked(true);
    read.EditYear->setText("1971");
    read.EditMonthOrQuarter->setText("January");
    read.BtnRETURNClick();
  }));
  get.ListDataClick(0);
  // Three points off the start, two off the end.
  steps.push_back(On<TFdeletedata>([](TFdeletedata& page) {
    Type(page.EdtPointsStart, "3");
    Type(page.EdtPointsEnd, "2");
    page.ListBoxClick(3);
    page.BtnRETURN->click();
  }));
  get.ListDataClick(8);
  // Logarithms, then the mean taken away.
  steps.push_back(On<TFdatatransforms>([](TFdatatransforms& page) {
    page.TransformListClick(4);
    page.TransformListClick(0);
    page.BtnRETURNClick();
  }));
  get.ListDataClick(4);
  ASSERT_EQ(wb.DataBox.NoPunct, 475);

  const fs::path recipe = dir / "walk.recipe";
  SaveOnThePage({{"d. Save the Data", "hand-data.csv"}}, recipe);
  EXPECT_EQ(Slurp(recipe),
            "# kestran recipe 1\n"
            "read frequency=monthly start=1971-01\n"
            "delete start=3 end=2\n"
            "log\n"
            "mean\n"
            "save data\n");
  EXPECT_THAT(Slurp(dir / "hand-data.csv"), ::testing::StartsWith("date,value\r\n1971-04,"));

  std::ostringstream out, err;
  const int status =
      RunBatch(BatchRequest{recipe.string(), (dir / "out").string(), 1, {series.string()}}, out,
               err, false, {});
  EXPECT_EQ(status, 0) << out.str() << err.str();
  EXPECT_EQ(out.str(), series.string() + ": 480 points: ok\n");
  EXPECT_EQ(Slurp(dir / "out" / "elnino-data.csv"), Slurp(dir / "hand-data.csv"));
  EXPECT_EQ(Slurp(dir / "out" / "walk.recipe"), Slurp(recipe));
}

TEST_F(RecipeRoadTest, AHodrickPrescottRoadOfADatedFileGivesTheSameBytesInTheBatch) {
  const fs::path series = dir / "electrical.csv";
  fs::copy_file(std::string(WB_EXAMPLES) + "/eu_electrical_equipment_monthly.csv", series);
  TFgetdata get(wb, nav);
  host.fileNames.push_back(series.string());
  steps.push_back(On<TFreaddata>([](TFreaddata& read) { read.BtnRETURNClick(); }));
  get.ListDataClick(0);
  TFdetrend detrend(wb, nav);
  steps.push_back(On<TFwienerfilts>([](TFwienerfilts& page) {
    page.RadioBtnLeserClick();
    page.EditLambda->setText("14400");
    page.ListBoxClick(3);
    page.BtnRETURNClick();
  }));
  detrend.ListDetrendClick(3);

  const fs::path recipe = dir / "hp.recipe";
  SaveOnThePage({{"t. Save the Trend-Cycle", "hand-trend.csv"},
                 {"w. Save the Hodrick-Prescott Residuals", "hand-residuals.csv"}},
                recipe);
  EXPECT_EQ(Slurp(recipe),
            "# kestran recipe 1\n"
            "read frequency=monthly\n"
            "hodrick-prescott lambda=14400\n"
            "save trend\n"
            "save residuals\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunBatch(BatchRequest{recipe.string(), (dir / "out").string(), 2, {series.string()}},
                     out, err, false, {}),
            0)
      << out.str() << err.str();
  EXPECT_EQ(Slurp(dir / "out" / "electrical-trend.csv"), Slurp(dir / "hand-trend.csv"));
  EXPECT_EQ(Slurp(dir / "out" / "electrical-residuals.csv"), Slurp(dir / "hand-residuals.csv"));
}

namespace {

void Must(const Status& s) {
  if (!s) ADD_FAILURE() << "a step of the walk was refused: " << s.Refusal();
}

// The steps as the pages take them.
void Polynomial(Workbench& wb, LongInt degree, WeightFunction weights = WeightFunction::Uniform,
                Real min = 1, Real max = 1, Real middle = 0) {
  Must(FitPolynomialTrend(wb, PolynomialSettings{degree, weights, min, max, middle}));
}

void Smooth(Workbench& wb, DipProfile profile, Real lambda, LongInt centre, LongInt width,
            Real breakLambda) {
  SmoothingSettings settings = UnsetSmoothing(profile);
  settings.Lambda[0] = lambda;
  settings.Centre[1] = centre;
  settings.Width[1] = width;
  settings.Lambda[1] = breakLambda;
  // Every question about a doubtful value answered Yes.
  settings.ProceedWithDoubtfulValues = true;
  Must(FitSmoothedTrend(wb, settings));
}

void CycleByLowpass(Workbench& wb, LowpassFamily family, Real a, Real b = 0) {
  Must(LowpassPeriodogram(wb));  // the page's activation
  LowpassSettings settings;
  settings.Family = family;
  settings.Cutoff = a;
  settings.LowerBound = a;
  settings.UpperBound = b;
  Must(ApplyLowpassFilter(wb, settings));
}

void TimeFilter(Workbench& wb, SeasonalFilterSettings settings) {
  settings.Seasonality = wb.DataBox.DataFrequency;
  Must(DesignSeasonalFilter(wb, settings));
  Must(AdjustSeasonally(wb, {}));
}

SeasonalFilterSettings Filter(SeasonalKind kind, Real rho, Real lambda) {
  SeasonalFilterSettings settings;
  settings.Kind = kind;
  settings.Rho = rho;
  settings.Lambda = lambda;
  return settings;
}

// The settings page, the band page with the profile's widths and the edits given (harmonic,
// lower transition, lower stop, upper stop, upper transition), then the filter.
void StopBand(Workbench& wb, TransitionProfile profile, LongInt power, Real truncation,
              const std::vector<std::array<LongInt, 5>>& edits = {}) {
  CommitSeasonalAdjustmentChosen(wb);
  FilterRecord& spec = wb.FilterSpec;
  spec.Seasonality = wb.DataBox.DataFrequency;
  spec.Profile = spec.OldProfile = profile;
  spec.NPower = power;
  spec.TruncParam = truncation;
  MakeCleftArray(wb.SeaCleft, wb.SeaFreq, spec);
  for (const auto& [J, lt, ls, us, ut] : edits) {
    wb.SeaCleft[J].LT = lt;
    wb.SeaCleft[J].LS = ls;
    wb.SeaCleft[J].US = us;
    wb.SeaCleft[J].UT = ut;
    CommitStopBandsEdited(wb, true);
  }
  Must(ApplyStopBandFilter(wb, StopBandSettingsOf(wb)));
}

struct Road {
  const char* name;
  const char* file;  // in the examples
  Frequency frequency;
  std::function<void(Workbench&)> walk;
  std::vector<Component> saves;
  const char* recipe;  // the recipe the walk records, after its first line
  // On the data-parameters page: a start typed over the one the file's dates give (year and
  // month), and the second value column chosen from a file of two (the series, and the same
  // doubled, headed "double").
  const char* restartYear = nullptr;
  const char* restartMonth = nullptr;
  bool twoColumns = false;
};

}  // namespace

namespace {

const char* const ElNino = "elnino_monthly_table.txt";

// One road for each kind of trend and each kind of seasonal filter.
std::vector<Road> Roads() {
  const char* const Electrical = "eu_electrical_equipment_monthly.csv";
  const char* const Gdp = "us_real_gdp_quarterly.txt";
  return {
      {"ols-basic", ElNino, Monthly,
       [](Workbench& wb) {
         Polynomial(wb, 2);
         TimeFilter(wb, Filter(SeasonalKind::Basic, 0.9, 0.5));
       },
       {Component::Residuals, Component::Seasonal, Component::Adjusted},
       "read frequency=monthly name=\"a road\"\npolynomial degree=2\nbasic rho=0.9 lambda=0.5\n"
       "save residuals\nsave seasonal\nsave adjusted\n"},
      {"wls-smoothing", ElNino, Monthly,
       [](Workbench& wb) {
         Polynomial(wb, 3, WeightFunction::Quadratic, 1, 5, 40);
         SeasonalFilterSettings s = Filter(SeasonalKind::Smoothing, 0.8, 0.4);
         s.Span = 6;  // taken as 7
         TimeFilter(wb, s);
       },
       {Component::Cycle, Component::Seasonal, Component::Adjusted},
       "read frequency=monthly name=\"a road\"\n"
       "polynomial degree=3 weights=quadratic min=1 max=5 middle=40\n"
       "smoothing rho=0.8 lambda=0.4 span=7\nsave cycle\nsave seasonal\nsave adjusted\n"},
      {"hp-smoothing-cycle-kept", Electrical, Monthly,
       [](Workbench& wb) {
         Must(FitHodrickPrescottTrend(wb, HodrickPrescottSettings{1600}));
         SeasonalFilterSettings s = Filter(SeasonalKind::Smoothing, 0.8, 0.5);
         s.Seasonality = Monthly;
         s.Span = 9;
         Must(DesignSeasonalFilter(wb, s));
         SeasonalAdjustmentSettings no;  // the No to overwriting the cycle
         no.AddToTheTrend = true;
         no.OverwriteCycle = false;
         Must(AdjustSeasonally(wb, no));
       },
       {Component::Cycle, Component::Seasonal, Component::Adjusted},
       "read frequency=monthly name=\"a road\"\nhodrick-prescott lambda=1600\n"
       "smoothing rho=0.8 lambda=0.5 span=9 cycle=keep\nsave cycle\nsave seasonal\n"
       "save adjusted\n"},
      {"butterworth-twopass", Electrical, Monthly,
       [](Workbench& wb) {
         Must(FitButterworthTrend(wb, ButterworthSettings{6, 22.5}));
         SeasonalFilterSettings s = Filter(SeasonalKind::TwoPass, 0.85, 0.5);
         s.Zeta = 2.5;
         TimeFilter(wb, s);
       },
       {Component::TrendCycle, Component::Adjusted},
       "read frequency=monthly name=\"a road\"\nbutterworth order=6 cutoff=22.5\n"
       "twopass rho=0.85 lambda=0.5 offset=2.5\nsave trend\nsave adjusted\n"},
      {"redetrended-hp-triple", Electrical, Monthly,
       [](Workbench& wb) {
         // A first detrending and its filter are replaced by the second.
         Polynomial(wb, 1);
         TimeFilter(wb, Filter(SeasonalKind::Basic, 0.8, 0.5));
         Must(FitHodrickPrescottTrend(wb, HodrickPrescottSettings{14400}));
         SeasonalFilterSettings s = Filter(SeasonalKind::Triple, 0.8, 0.5);
         s.OffsetsAbove = {3, 3, 2, 2, 1, 0};
         s.OffsetsBelow = {3, 3, 3, 3, 3, 3};
         TimeFilter(wb, s);
       },
       {Component::Adjusted, Component::Residuals},
       "read frequency=monthly name=\"a road\"\nhodrick-prescott lambda=14400\n"
       "triple rho=0.8 lambda=0.5 above=3,3,2,2,1,0 below=3\nsave adjusted\nsave residuals\n"},
      {"smooth-stopband", ElNino, Monthly,
       [](Workbench& wb) {
         // A regular value below 1600 for monthly data is doubtful: the walk said Yes.
         Smooth(wb, Bell, 400, 240, 24, 2);
         StopBand(wb, Sigmoid, 4, 0.5);
       },
       {Component::TrendCycle, Component::Seasonal, Component::Adjusted,
        Component::AdjustedTrendResiduals},
       "read frequency=monthly name=\"a road\"\n"
       "smooth profile=bell lambda=400 centre1=240 width1=24 lambda1=2 doubtful=proceed\n"
       "stopband profile=sigmoid power=4 widths=12,2,2,12\n"
       "save trend\nsave seasonal\nsave adjusted\nsave residue\n"},
      {"ideal-lowpass-upper-cosine", ElNino, Monthly,
       [](Workbench& wb) {
         Polynomial(wb, 2);
         Must(ExtendTheResiduals(wb, ExtensionSettings{ExtensionSettings::Tapered, 20}));
         CycleByLowpass(wb, LowpassFamily::Ideal, 20);
         LowpassSettings again;  // refused, and not recorded: the cycle is there already
         again.Cutoff = 25;
         EXPECT_FALSE(ApplyLowpassFilter(wb, again).ok());
         StopBand(wb, UpperHalfCosine, 2, 0.75, {{2, 1, 2, 2, 1}, {6, 3, 5, 0, 0}});
       },
       {Component::Cycle, Component::TrendCycle, Component::Adjusted},
       "read frequency=monthly name=\"a road\"\npolynomial degree=2\nextend kind=taper points=20\n"
       "lowpass kind=ideal cutoff=20\n"
       "stopband profile=upper-cosine power=2 truncation=0.75 "
       "widths=12,3,3,12/1,2,2,1/12,3,3,12/12,3,3,12/12,3,3,12/3,5,0,0\n"
       "save cycle\nsave trend\nsave adjusted\n"},
      {"sigmoid-lowpass-lower-cosine", Gdp, Quarterly,
       [](Workbench& wb) {
         Must(TakeLogarithms(wb));
         Polynomial(wb, 2, WeightFunction::Crenellated, 1, 3, 50);
         CycleByLowpass(wb, LowpassFamily::Sigmoid, 15, 30);
         StopBand(wb, LowerHalfCosine, 3, 1);
       },
       {Component::Cycle, Component::Seasonal, Component::Adjusted},
       "read frequency=quarterly name=\"a road\"\nlog\n"
       "polynomial degree=2 weights=crenellated min=1 max=3 middle=50\n"
       "lowpass kind=sigmoid lower=15 upper=30 power=3\n"
       "stopband profile=lower-cosine power=3 truncation=1 widths=7,3,3,7\n"
       "save cycle\nsave seasonal\nsave adjusted\n"},
      {"cosine-bell-no-transitions", Gdp, Quarterly,
       [](Workbench& wb) {
         Polynomial(wb, 1, WeightFunction::CosineBell, 1, 2, 0);
         StopBand(wb, NoTransition, 3, 0.5, {{1, 6, 6, 6, 6}});
       },
       {Component::Residuals, Component::Adjusted},
       "read frequency=quarterly name=\"a road\"\n"
       "polynomial degree=1 weights=cosine-bell min=1 max=2 middle=0\n"
        "stopband profile=none widths=6,6,6,6/0,3,3,0\nsave residuals\nsave adjusted\n"},
      // A dated file of two value columns, the second chosen, with a start typed over its own.
      {"restart-column-hp-basic", Electrical, Monthly,
       [](Workbench& wb) {
         Must(FitHodrickPrescottTrend(wb, HodrickPrescottSettings{14400}));
         TimeFilter(wb, Filter(SeasonalKind::Basic, 0.8, 0.5));
       },
       {Component::Seasonal, Component::Adjusted},
       "read frequency=monthly restart=1971-03 column=double name=\"a road\"\n"
       "hodrick-prescott lambda=14400\nbasic rho=0.8 lambda=0.5\nsave seasonal\n"
       "save adjusted\n",
       "1971", "March", true},
  };
}

// A dated series of n points from 1700 (monthly or quarterly): a rising level, a seasonal
// pattern that drifts, a slow cycle and a little irregular wiggle.
std::string LongDatedSeries(LongInt n, Frequency frequency, bool twoColumns) {
  std::ostringstream csv;
  csv << (twoColumns ? "date,value,double\n" : "date,value\n");
  for (LongInt t = 0; t < n; ++t) {
    const LongInt year = 1700 + t / Code(frequency), period = 1 + t % Code(frequency);
    const double season = (3 + 0.0004 * t) * std::sin(2 * Pi * t / Code(frequency) + 0.4) +
                          std::cos(4 * Pi * t / Code(frequency));
    const double value = 200 + 0.02 * t + season + 4 * std::sin(2 * Pi * t / 233) +
                         0.3 * std::sin(0.7 * t * t);
    csv << year << (frequency == Monthly ? "-" : "-Q")
        << (frequency == Monthly && period < 10 ? "0" : "") << period << ',' << value;
    if (twoColumns) csv << ',' << 2 * value;
    csv << '\n';
  }
  return csv.str();
}

}  // namespace

// Each road walked by the steps as the pages take them, saved by hand and as a recipe, and
// run again by the batch: the same bytes.
TEST_F(RecipeRoadTest, EveryKindOfTrendAndSeasonalFilterGivesTheSameBytesInTheBatch) {
  PageParameters(wb);  // the frame of the figures, as the page-parameters page sets it
  for (const Road& road : Roads()) {
    const fs::path folder = dir / road.name;
    fs::create_directories(folder);
    const fs::path series = folder / road.file;
    if (road.twoColumns) {
      // The example's values, and the same doubled in a second column.
      std::ifstream in(fs::path(WB_EXAMPLES) / road.file);
      std::ofstream csv(series);
      std::string line;
      std::getline(in, line);
      csv << "date,value,double\n";
      while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        csv << line << ',' << 2 * std::stod(line.substr(comma + 1)) << '\n';
      }
    } else {
      fs::copy_file(fs::path(WB_EXAMPLES) / road.file, series);
    }
    WalkRoad(road, series, std::string(road.file) == ElNino);
  }
}

// The same roads on dated series of 5,000 points, far past the 521 values of the plain
// layouts: every kind of trend, extension, lowpass and seasonal filter, saved by hand and
// by the batch.
TEST_F(RecipeRoadTest, EveryRoadRunsOnFiveThousandDatedPoints) {
  PageParameters(wb);
  for (const Road& road : Roads()) {
    const fs::path folder = dir / road.name;
    fs::create_directories(folder);
    const fs::path series = folder / "long.csv";
    std::ofstream(series) << LongDatedSeries(5000, road.frequency, road.twoColumns);
    WalkRoad(road, series, false);
    EXPECT_EQ(wb.PunctStore, 5000);
  }
}

void RecipeRoadTest::WalkRoad(const Road& road, const fs::path& series, bool join) {
  SCOPED_TRACE(road.name);
  const fs::path folder = series.parent_path();
  TFgetdata get(wb, nav);
  if (join) host.answers.push_back(true);  // join the rows
  if (road.twoColumns) host.choices.push_back(1);  // the column headed "double"
  host.fileNames.push_back(series.string());
  steps.push_back(On<TFreaddata>([&road](TFreaddata& read) {
    if (road.frequency == Monthly) read.RadioBtnMonthly->setChecked(true);
    if (road.frequency == Quarterly) read.RadioBtnQuarter->setChecked(true);
    read.EditDataName->setText("a road");
    if (road.restartYear) {
      read.EditYear->setText(road.restartYear);
      read.EditMonthOrQuarter->setText(road.restartMonth);
    }
    read.BtnRETURNClick();
  }));
  get.ListDataClick(0);
  ASSERT_TRUE(wb.ThereIsData);
  road.walk(wb);

  std::vector<std::string> names;
  const std::string stem = series.stem().string();
  const std::string extension = HasStartDate(wb) ? ".csv" : ".txt";
  for (Component component : road.saves) {
    const std::string word = StepLine(SaveStepOf(component)).substr(5);
    names.push_back(stem + "-" + word + extension);
    host.fileNames.push_back((folder / ("hand-" + names.back())).string());
    SaveStep(wb, component);
  }
  const fs::path recipe = folder / "walk.recipe";
  host.fileNames.push_back(recipe.string());
  SaveRecipeStep(wb);
  EXPECT_EQ(Slurp(recipe), "# kestran recipe 1\n" + std::string(road.recipe));

  std::ostringstream out, err;
  EXPECT_EQ(RunBatch(BatchRequest{recipe.string(), (folder / "out").string(), 1,
                                  {series.string()}},
                     out, err, false, {}),
            0)
      << out.str() << err.str();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(folder / ("hand-" + name)));
    EXPECT_EQ(Slurp(folder / "out" / name), Slurp(folder / ("hand-" + name)));
  }
}

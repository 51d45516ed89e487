// The transforms page, opened from the get-data menu.
#include <cmath>

#include "data_pages.h"
#include "pages/datatransforms.h"

using namespace sa::pages;

namespace {

// The series read by the first test below; it holds 203 quarterly points, so the two differences
// taken there leave 201.
const std::string Example = std::string(WB_EXAMPLES) + "/us_real_gdp_quarterly.txt";

}  // namespace

// Fixture for the transforms page, reached the way a user reaches it: the page is built by the
// get-data page, not by the test.
class TransformsTest : public DataPageTest {
 protected:
  // Opens the transforms page from the get-data menu and clicks the rows in turn.
  void Click(std::vector<int> rows) {
    // The step is queued before the row-4 press because that press opens the transforms page, and
    // the queued step is what runs on it. The rows are captured by value, so the lambda holds its
    // own copy of the list.
    TFgetdata get(wb, nav);
    steps.push_back(On<TFdatatransforms>([rows](TFdatatransforms& page) {
      for (int row : rows) page.TransformListClick(row);
    }));
    get.ListDataClick(4);
  }
};

TEST_F(TransformsTest, ARealSeriesTransformedStepByStepIsRenamedEachTime) {
  TFgetdata get(wb, nav);
  Read(get, Example, "US real GDP", Quarterly);
  host.calls.clear();
  std::vector<double> logs0;
  // The logarithms of the first four raw values are kept before the page overwrites DataVector, so
  // the transformed values can be checked against them afterwards.
  for (int t = 0; t < 4; ++t) logs0.push_back(std::log(wb.DataVector[t]));

  // The single yes answers the one confirmation in this run, asked on the second press of row 2
  // when first differences already exist.
  host.answers = {true};
  std::vector<std::string> names;
  steps.push_back(On<TFdatatransforms>([&](TFdatatransforms& page) {
    EXPECT_EQ(page.windowTitle(), "Data Transforms");
    // In order: logarithms, first differences, second differences after the confirmation, a
    // refused third difference, refused second logarithms, mean adjustment, a refused second
    // adjustment, and the empty row 1. The confirmed press says nothing, so eight presses give six
    // messages.
    for (int row : {4, 2, 2, 2, 4, 0, 0, 1}) {
      page.TransformListClick(row);
      // The name is read after every press. Only the first three presses change it, because
      // neither the refusals nor the mean adjustment rename the series.
      names.push_back(wb.DataName);
    }
  }));
  get.ListDataClick(4);

  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "The original data have been replaced by their logrithms",
                            "You have taken first differences of the data",
                            "You have already taken second differences of the data",
                            "You have already taken logarithms of the data",
                            "The data are now mean-adjusted",
                            "you have already mean-adjusted the data"}));
  EXPECT_EQ(host.Texts(HostCall::Confirm),
            std::vector<std::string>{"You have already taken first differences of the data, Do "
                                     "you wish to take second differences?"});
  const std::string logs = "the logarithms of US real GDP";
  const std::string seconds = "the second differences of " + logs;
  EXPECT_EQ(names, (std::vector<std::string>{logs, "the first differences of " + logs, seconds,
                                             seconds, seconds, seconds, seconds, seconds}));
  // NameStore keeps the name of the logarithms from before the differences, not the current name.
  EXPECT_EQ(wb.NameStore, logs);
  // One point is lost per difference: 203 - 2 = 201.
  EXPECT_EQ(wb.DataBox.NoPunct, 201);
  EXPECT_EQ(wb.DataBox.DiffOrder, 2);
  // The second differences of the logarithms, less their mean.
  auto d2 = [&](int t) { return logs0[t + 2] - 2 * logs0[t + 1] + logs0[t]; };
  // The difference between neighbours cancels the subtracted mean, (d2(1) - m) - (d2(0) - m), so
  // the raw second differences serve without adjusting them.
  EXPECT_NEAR(wb.DataVector[1] - wb.DataVector[0], d2(1) - d2(0), 1e-12);
  EXPECT_NEAR(wb.DataBox.YMean, 0, 1e-12);
}

TEST_F(TransformsTest, EveryRowSaysThereAreNoDataWithoutData) {
  wb.ThereIsData = false;
  TFdatatransforms page(wb, nav);
  // With no data, every row that names a transform gives the same refusal, so rows 0, 2, 4 and 6
  // make four messages.
  for (int row : {0, 2, 4, 6}) page.TransformListClick(row);
  page.TransformListClick(1);  // an empty row does nothing
  EXPECT_EQ(Messages(), std::vector<std::string>(4, " There are no data"));
}

TEST_F(TransformsTest, LogarithmsOfDataWithAZeroChangeNothingButTheResiduals) {
  // Point t = 2 is zero, so no logarithm is taken. The refusal still sets BadElements and clears
  // the polynomial-residual flag, while the values and the name stay.
  Series(12, [](int t) { return t == 2 ? 0.0 : t + 1.0; }, Other, "sales");
  wb.WeHavePolyResiduals = true;
  Click({4});
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "The data contains elements with values which are zero or negative. "
                            "The operation of taking logarithms of the data has been aborted"});
  EXPECT_EQ(wb.DataName, "sales");
  EXPECT_DOUBLE_EQ(wb.DataVector[0], 1);
  EXPECT_TRUE(wb.BadElements);
  EXPECT_FALSE(wb.WeHavePolyResiduals);
}

TEST_F(TransformsTest, ADeclinedSecondDifferenceLeavesTheData) {
  // The squares of 0 to 11. Refusing the confirmation leaves only the first differences, 11
  // points, named once.
  Series(12, [](int t) { return t * t; });
  host.answers = {false};
  Click({2, 2});
  EXPECT_EQ(wb.DataBox.NoPunct, 11);
  EXPECT_EQ(wb.DataName, "the first differences of a test series");
}

// The differences of a single point cannot be taken: the refusal is said, and the series
// keeps its name (it would otherwise be called the differences of itself).
TEST_F(TransformsTest, DifferencesOfOnePointAreRefusedAndNothingIsRenamed) {
  Series(1, [](int) { return 5.0; }, Other, "one point");
  wb.WeHavePolyResiduals = true;
  Click({2});
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"There are too few data points to take differences."});
  EXPECT_EQ(wb.DataName, "one point");
  EXPECT_EQ(wb.DataBox.DiffOrder, 0);
  // The length stays at one, and the residual flag survives, unlike the refused logarithms above,
  // which clear it.
  EXPECT_EQ(wb.DataBox.NoPunct, 1);
  EXPECT_TRUE(wb.WeHavePolyResiduals);
}

// Anti-logarithms that would overflow are refused, not announced as taken.
TEST_F(TransformsTest, AntilogarithmsThatOverflowAreRefused) {
  // exp(7000) lies far beyond the largest double, which is about e^709.8. The whole series is
  // refused and left as it was, trend-cycle flag included.
  Series(20, [](int t) { return 7000.0 + t; });
  wb.WeHaveATrendCycle = true;
  Click({6});
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0], "The anti-logarithms of the data have been taken");
  EXPECT_EQ(Messages()[0],
            "The data are too large for their anti-logarithms to be taken. The data are "
            "unchanged.");
  EXPECT_DOUBLE_EQ(wb.DataVector[19], 7019);
  EXPECT_TRUE(wb.WeHaveATrendCycle);
}

// The trend and components found for the logarithms are given up with them.
TEST_F(TransformsTest, AntilogarithmsGiveUpWhatWasDerivedFromTheLogarithms) {
  Series(20, [](int t) { return 100.0 + t; });
  // Logarithms come first so the anti-logarithms have something to undo. The flags set after them
  // stand for results derived from the logarithms.
  Click({4});
  wb.WeHaveATrendCycle = wb.WeHaveSeasonalComponent = wb.WeHaveSeasonallyAdjustedData = true;
  wb.WeHaveACycle = true;
  Click({6});
  EXPECT_EQ(Messages().back(), "The anti-logarithms of the data have been taken");
  // exp(log(119)) comes back to 119 within rounding.
  EXPECT_NEAR(wb.DataVector[19], 119, 1e-9);
  EXPECT_FALSE(wb.WeHaveATrendCycle || wb.WeHaveSeasonalComponent ||
               wb.WeHaveSeasonallyAdjustedData || wb.WeHaveACycle);
  EXPECT_FALSE(wb.LogsTaken);
  EXPECT_EQ(wb.DataName, "the logarithms of a test series");  // the name is not changed back
}

TEST_F(TransformsTest, ThePageAsItLooks) {
  Series(20, [](int t) { return 1.0 + t; });
  TFgetdata get(wb, nav);
  // The step shows the page and saves its picture once the get-data row opens it.
  steps.push_back(On<TFdatatransforms>([](TFdatatransforms& page) {
    page.show();
    SaveShot(page, "datatransforms_page");
  }));
  get.ListDataClick(4);
}

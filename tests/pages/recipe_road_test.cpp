// A walk through the pages saved as a recipe, and the recipe run by the batch runner on the
// same file: the files saved by hand and by the batch are the same bytes.
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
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
#include "steps/batch.h"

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

class RecipeRoadTest : public DataPageTest {
 protected:
  fs::path dir;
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

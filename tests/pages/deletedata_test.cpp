// The delete-data page, opened from the get-data menu.
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "data_pages.h"
#include "pages/deletedata.h"
#include "pages/widgets.h"

namespace {

const std::string TooMany =
    "You are proposing to delete more than the available number of points. Please respecify";

}  // namespace

class DeleteDataTest : public DataPageTest {
 protected:
  void SetUp() override {
    DataPageTest::SetUp();
    Series(97, [](int t) { return 100.0 + t; });
  }
  // Opens the page from the get-data menu and drives it.
  void OnPage(std::function<void(TFdeletedata&)> drive) {
    TFgetdata get(wb, nav);
    steps.push_back(On<TFdeletedata>([drive](TFdeletedata& page) {
      page.show();
      drive(page);
    }));
    get.ListDataClick(8);
  }
  static QString Text(const QLineEdit* box) { return box->text(); }
};

TEST_F(DeleteDataTest, CountsAreConvertedShownMarkedAndDeleted) {
  wb.WeHavePolyResiduals = true;
  OnPage([&](TFdeletedata& page) {
    EXPECT_EQ(page.windowTitle(), "DELETE SOME DATA");
    EXPECT_EQ(Text(page.EdtPointsNo), "97");
    EXPECT_TRUE(page.EdtPointsStart->isEnabled());
    EXPECT_FALSE(page.EdtPercentStart->isEnabled());
    EXPECT_TRUE(page.EdtPercentStart->font().bold());

    page.ListBoxClick(1);  // nothing marked yet
    page.RadioBtnPercentStart->setChecked(true);
    EXPECT_TRUE(page.EdtPointsStart->font().bold());
    Type(page.EdtPercentStart, "20");  // 20 percent of 97 is round(19.4) = 19 points
    EXPECT_EQ(Text(page.EdtPointsStart), "19");
    Type(page.EdtPointsEnd, "3");  // 3 points of 97 is round(3.09) = 3 percent
    EXPECT_EQ(Text(page.EdtPercentEnd), "3");
    EXPECT_TRUE(wb.DiscardFromStart && wb.DiscardFromEnd);

    page.ListBoxClick(1);
    EXPECT_EQ(wb.TVert, 19);
    EXPECT_EQ(wb.TVert2, 93);
    page.ListBoxClick(2);  // an empty row does nothing
    page.ListBoxClick(3);
    EXPECT_EQ(Text(page.EdtPointsNo), "75");
    for (QLineEdit* box :
         {page.EdtPointsStart, page.EdtPercentStart, page.EdtPointsEnd, page.EdtPercentEnd})
      EXPECT_TRUE(box->text().isEmpty());
    page.BtnRETURN->click();
  });
  EXPECT_EQ(Legends(),
            (std::vector<std::string>{
                "The current set of available data points.",
                "The full data set with the segments to be deleted bounded by the dotted lines."}));
  EXPECT_EQ(host.Plots()[1].plotBox.NoPunct, 97);
  EXPECT_EQ(host.Plots()[1].graphType, DataGraph);
  EXPECT_EQ(wb.DataBox.NoPunct, 75);
  EXPECT_DOUBLE_EQ(wb.DataVector[0], 119);
  EXPECT_DOUBLE_EQ(wb.DataVector[74], 193);
  EXPECT_DOUBLE_EQ(wb.DataBox.YMax, 193);
  EXPECT_FALSE(wb.WeHavePolyResiduals);
  EXPECT_FALSE(wb.DiscardFromStart || wb.DiscardFromEnd);
  EXPECT_TRUE(Messages().empty());
}

// The page is activated again when the figure closes: the marks and counts are gone, so
// the counts are typed again before deleting.
TEST_F(DeleteDataTest, ShowingTheDataResetsThePage) {
  RealPlotPages("deletedata_show");
  OnPage([&](TFdeletedata& page) {
    Type(page.EdtPointsStart, "10");
    Type(page.EdtPointsEnd, "5");
    page.ListBoxClick(1);
    EXPECT_TRUE(page.EdtPointsStart->text().isEmpty());
    EXPECT_EQ(page.Counts().PointsFromStart, 0);
    EXPECT_FALSE(wb.DiscardFromStart);
    page.ListBoxClick(3);
    EXPECT_EQ(wb.DataBox.NoPunct, 97);
    Type(page.EdtPointsStart, "10");
    Type(page.EdtPointsEnd, "5");
    page.ListBoxClick(3);
  });
  EXPECT_EQ(host.Plots().size(), 1u);
  EXPECT_EQ(wb.DataBox.NoPunct, 82);
  EXPECT_DOUBLE_EQ(wb.DataVector[0], 110);
}

// After a refusal, a corrected deletion is carried out.
TEST_F(DeleteDataTest, ACorrectedDeletionProceedsAfterARefusal) {
  Series(50, [](int t) { return t; });
  OnPage([&](TFdeletedata& page) {
    Type(page.EdtPointsStart, "30");
    Type(page.EdtPointsEnd, "20");
    page.ListBoxClick(3);
    EXPECT_EQ(wb.DataBox.NoPunct, 50);
    Erase(page.EdtPointsEnd);
    Type(page.EdtPointsEnd, "10");
    page.ListBoxClick(3);
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{TooMany});
  EXPECT_EQ(wb.DataBox.NoPunct, 10);
  EXPECT_DOUBLE_EQ(wb.DataVector[0], 30);
}

// A count whose box was emptied, by the user or by a change of the group's button, is no
// longer deleted: only what the boxes show is.
TEST_F(DeleteDataTest, CountsThatNoBoxShowsAreNotDeleted) {
  OnPage([&](TFdeletedata& page) {
    Type(page.EdtPointsStart, "5");
    page.RadioBtnPercentStart->setChecked(true);
    EXPECT_TRUE(page.EdtPointsStart->text().isEmpty());
    EXPECT_FALSE(wb.DiscardFromStart);
    Type(page.EdtPointsEnd, "7");
    Erase(page.EdtPointsEnd);
    EXPECT_TRUE(page.EdtPercentEnd->text().isEmpty());
    EXPECT_FALSE(wb.DiscardFromEnd);
    page.ListBoxClick(3);
    EXPECT_EQ(Text(page.EdtPointsNo), "97");
    // A percentage typed and then cut back to 0 marks nothing either.
    Type(page.EdtPercentStart, "10");
    Erase(page.EdtPercentStart);
    Type(page.EdtPercentStart, "0");
    EXPECT_FALSE(wb.DiscardFromStart);
    page.ListBoxClick(3);
  });
  EXPECT_EQ(wb.DataBox.NoPunct, 97);
}

// Nothing marked: the data are as they were, and so is what was derived from them.
TEST_F(DeleteDataTest, DeletingNothingKeepsTheResults) {
  wb.WeHavePolyResiduals = wb.WeHaveSeasonalComponent = true;
  OnPage([&](TFdeletedata& page) { page.ListBoxClick(3); });
  EXPECT_EQ(wb.DataBox.NoPunct, 97);
  EXPECT_TRUE(wb.WeHavePolyResiduals && wb.WeHaveSeasonalComponent);
  EXPECT_TRUE(host.calls.empty());
}

// Numbers too large to be counts are more than the series has; they never wrap round to a
// small count.
TEST_F(DeleteDataTest, HugeCountsAreRefusedNeverWrapped) {
  struct Case {
    const char* points;
    const char* percent;
  };
  const Case cases[] = {{"4294967301", ""}, {"", "101"}, {"98", ""}, {"", "99999999999"}};
  for (const Case& c : cases) {
    host.calls.clear();
    OnPage([&](TFdeletedata& page) {
      Type(page.EdtPointsEnd, c.points);
      page.RadioBtnPercentStart->setChecked(true);
      Type(page.EdtPercentStart, c.percent);
      page.ListBoxClick(3);
    });
    EXPECT_EQ(Messages(), std::vector<std::string>{TooMany}) << c.points << c.percent;
    EXPECT_EQ(wb.DataBox.NoPunct, 97);
  }
}

TEST_F(DeleteDataTest, BoxesTakeDigitsOnly) {
  OnPage([&](TFdeletedata& page) {
    Type(page.EdtPointsStart, "1x2");
    EXPECT_EQ(Text(page.EdtPointsStart), "12");
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{"Enter an integer number)"});
}

// Leaving without deleting takes the marks away, so that later figures of the data do not
// show cut lines.
TEST_F(DeleteDataTest, LeavingWithoutDeletingClearsTheMarks) {
  for (bool byWindow : {false, true}) {
    OnPage([&](TFdeletedata& page) {
      Type(page.EdtPointsStart, "10");
      Type(page.EdtPointsEnd, "10");
      ASSERT_TRUE(wb.DiscardFromStart && wb.DiscardFromEnd);
      if (byWindow)
        page.close();
      else
        page.BtnRETURNClick();
      EXPECT_TRUE(page.Closed());
    });
    EXPECT_FALSE(wb.DiscardFromStart || wb.DiscardFromEnd) << byWindow;
  }
}

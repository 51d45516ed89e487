// The delete-data page, opened from the get-data menu.
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <deque>

#include "room_check.h"
#include "modal_support.h"

#include "data_pages.h"
#include "pages/deletedata.h"
#include "graphs/framing.h"
#include "pages/qthost.h"
#include "pages/widgets.h"

using namespace sa::pages;
using namespace sa::graphs;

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

// The page is activated again when the figure closes: what was typed stays, so that the
// deletion shown is the one made.
TEST_F(DeleteDataTest, ShowingTheDataKeepsTheCounts) {
  RealPlotPages("deletedata_show");
  OnPage([&](TFdeletedata& page) {
    Type(page.EdtPointsStart, "10");
    page.RadioBtnPercentEnd->setChecked(true);
    Type(page.EdtPercentEnd, "5");
    page.ListBoxClick(1);
    EXPECT_EQ(Text(page.EdtPointsStart), "10");
    EXPECT_EQ(Text(page.EdtPercentEnd), "5");
    EXPECT_EQ(Text(page.EdtPointsEnd), "5");
    EXPECT_TRUE(page.RadioBtnPercentEnd->isChecked());
    EXPECT_FALSE(page.EdtPointsEnd->isEnabled());
    EXPECT_EQ(page.Counts().PointsFromStart, 10);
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

TEST_F(DeleteDataTest, NothingIsCutAtALargerFont) {
  OnPage([&](TFdeletedata& page) {
    SaveShot(page, "deletedata_page");
    ExpectRoomAtALargerFont(page, "deletedata_page_large");
  });
}

// ---------------------------------------------------------------- in kestran's own loops

// The page opened by the navigator in its own modal loop, over the real Qt host: its figure
// is a real plot page, left by its RETURN, and every window is handled by a timer as a user
// would, once the window's own loop runs.
class DeleteDataLoopTest : public ::testing::Test, public ModalAnswers {
 protected:
  Navigator nav;
  QtHost host{nav};
  Workbench wb{host};

  void SetUp() override {
    App().SetHost(&host);
    wb.BoxWidth = 12;
    wb.BoxHeight = 8;
    PageParameters(wb);
    wb.DataBox.NoPunct = 97;
    for (int t = 0; t < 97; ++t) wb.DataVector[t] = 100.0 + t;
    MakeDataBox(wb.DataBox, wb.DataVector);
    wb.ThereIsData = true;
  }
  void TearDown() override { App().SetHost(nullptr); }

  static void ClickRow(MenuList* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }
};

TEST_F(DeleteDataLoopTest, TheCountsShownAreTheCountsDeleted) {
  TFdeletedata page(wb, nav);
  actions.push_back([](QWidget* w) {
    auto& del = dynamic_cast<TFdeletedata&>(*w);
    QTest::keyClicks(del.EdtPointsStart, "10");
    QTest::keyClicks(del.EdtPointsEnd, "5");
    ClickRow(del.ListBox, 1);  // the figure opens in its own loop and is left
    EXPECT_EQ(del.EdtPointsStart->text(), "10");
    ClickRow(del.ListBox, 3);
    EXPECT_EQ(del.EdtPointsNo->text(), "82");
    ClickRow(del.ListBox, 3);  // nothing is marked now: nothing more is deleted
    QTest::mouseClick(del.BtnRETURN, Qt::LeftButton);
  });
  actions.push_back([](QWidget* w) {
    auto* plot = dynamic_cast<TFplotScreen*>(w);
    ASSERT_NE(plot, nullptr);
    SaveShot(*plot, "deletedata_loop_figure");
    QTest::mouseClick(plot->BtnRETURN, Qt::LeftButton);
  });
  nav.Open(page);
  EXPECT_TRUE(page.Closed());
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(seen, (std::vector<std::string>{"DELETE SOME DATA", "FplotScreen"}));
  EXPECT_EQ(wb.DataBox.NoPunct, 82);
  EXPECT_DOUBLE_EQ(wb.DataVector[0], 110);
  EXPECT_DOUBLE_EQ(wb.DataVector[81], 191);
  EXPECT_FALSE(wb.DiscardFromStart || wb.DiscardFromEnd);
}

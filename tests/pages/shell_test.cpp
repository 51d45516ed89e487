// The title page, the main directory with its checks, the detrend menu, and the lists.
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "page_support.h"
#include "pages/detrend.h"
#include "pages/freqfiltsettings.h"
#include "pages/mainpage.h"
#include "pages/timeseafilt.h"
#include "pages/pageparams.h"
#include "pages/periodgram.h"
#include "pages/titlepage.h"
#include "pages/widgets.h"
#include "steps/needs.h"

using namespace sa::pages;
using namespace sa::steps;

namespace {

// Question the warning text is expected to end with.
const char* const ProceedQuestion = "\r Do you wish to proceed?";

struct AlertCase {
  Frequency frequency;
    LongInt points;
  // A null expected text means the case must make no host call and pass.
  const char* expected;  // nullptr: no warning
};

}  // namespace

// Monthly 121 leaves 121 mod 12 = 1 point ("one point"), 130 leaves 10, and quarterly 42 leaves 2
// of 4. Counts that divide evenly never warn, and neither do annual and other data at any count.
TEST(DataAlertTest, WarnsOnlyWhenTheYearsAreIncomplete) {
  const AlertCase cases[] = {
      {Monthly, 121,
       " The number of monthly observations is 121, which is not divisible by 12. It is advised "
       "that, before seasonally adjusting the data, you should discard one point."},
      {Monthly, 130,
       " The number of monthly observations is 130, which is not divisible by 12. It is advised "
       "that, before seasonally adjusting the data, you should discard 10 points."},
      {Quarterly, 42,
       " The number of quarterly observations is 42, which is not divisible by 4. It is advised "
       "that, before seasonally adjusting the data, you should discard 2 points."},
      {Monthly, 120, nullptr},
      {Quarterly, 40, nullptr},
      {Annual, 121, nullptr},
      {Other, 7, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh bench per case keeps host calls from building up across cases.
    Bench b;
    b.wb.DataBox.DataFrequency = c.frequency;
    b.wb.DataBox.NoPunct = c.points;
    // The refusal queued here is the answer a warning case must hand back through ok(). A case
    // with no warning must pass without asking.
    b.host.answers = {false};
    const bool answer = DataAlert(b.wb, b.wb.DataBox).ok();
    if (c.expected) {
      ASSERT_EQ(b.host.calls.size(), 1u) << c.points;
      EXPECT_EQ(b.host.calls[0].kind, HostCall::Warn);
      EXPECT_EQ(b.host.calls[0].text, std::string(c.expected) + ProceedQuestion);
      EXPECT_FALSE(answer);  // the answer given is passed back
    } else {
      EXPECT_TRUE(b.host.calls.empty()) << c.points;
      EXPECT_TRUE(answer);
    }
  }
}

class MainPageTest : public PageTest {
 protected:
  // Marks page parameters present and data read, and stands in polynomial residuals for
  // detrending.
  void Ready(Frequency frequency, LongInt points, bool detrended) {
    wb.NoPageParameters = false;
    wb.ThereIsData = true;
    wb.DataBox.DataFrequency = frequency;
    wb.DataBox.NoPunct = points;
    wb.WeHavePolyResiduals = detrended;
  }
};

// Checks run in order: page parameters, then data, then frequency, then detrending. Only the first
// failure speaks, so each case makes exactly one host call. That holds even though 121 points
// would otherwise warn. "Other" data that are not detrended report the frequency, because
// frequency is checked first.
TEST_F(MainPageTest, ChecksComeInOrderAndTheFirstFailureSpeaks) {
  struct Case {
    bool pageParams, data;
    Frequency frequency;
    bool detrended;
    int row;
    const char* message;
  };
  const Case cases[] = {
      {false, true, Monthly, true, 4, "There are no page parameters"},
      {false, false, Monthly, true, 10, "There are no page parameters"},
      {true, false, Monthly, true, 4, "No data have yet been read"},
      {true, false, Monthly, true, 6, "No data have yet been read"},
      {true, false, Monthly, true, 8, "No data have yet been read"},
      {true, true, Annual, true, 10, "The data frequency must be Monthly of Quarterly"},
      {true, true, Annual, true, 12, "The data frequency must be Monthly of Quarterly"},
      {true, true, Other, false, 12, "The data frequency must be Monthly of Quarterly"},
      {true, true, Monthly, false, 10, "The data have yet to be detrended"},
      {true, true, Quarterly, false, 12, "The data have yet to be detrended"},
  };
  for (const auto& c : cases) {
    host.calls.clear();
    wb.NoPageParameters = !c.pageParams;
    wb.ThereIsData = c.data;
    wb.DataBox.DataFrequency = c.frequency;
    wb.DataBox.NoPunct = 121;
    wb.WeHavePolyResiduals = c.detrended;
    TFmainpage page(wb, nav);
    page.ListMainClick(c.row);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << "row " << c.row;
    EXPECT_EQ(host.calls.size(), 1u);
  }
  EXPECT_TRUE(opened.empty());
  // No case got far enough to set the seasonal-adjustment flag.
  EXPECT_FALSE(wb.DoSeasonalAdjustment);
}

TEST_F(MainPageTest, TheDataAlertDecidesWhetherASeasonalStepOpens) {
  // 42 quarterly points trigger the alert. A "no" answer leaves the flag off, opens nothing and
  // gives no information call.
  Ready(Quarterly, 42, true);
  TFmainpage page(wb, nav);
  host.answers = {false};
  page.ListMainClick(12);
  EXPECT_FALSE(wb.DoSeasonalAdjustment);
  EXPECT_TRUE(host.Texts(HostCall::Information).empty());

  // A "yes" opens the frequency-filter page and sets the flag. Two warnings have now been shown,
  // one per click.
  host.answers = {true};
  steps.push_back(On<TFfreqfiltspec>([](TFfreqfiltspec&) {}));
  page.ListMainClick(12);
  EXPECT_TRUE(wb.DoSeasonalAdjustment);
  EXPECT_EQ(host.Texts(HostCall::Warn).size(), 2u);
  EXPECT_EQ(opened, std::vector<std::string>{"FREQUENCY FILTER SPEC"});

  // A whole number of years asks nothing; a trend-cycle counts as detrended.
  host.calls.clear();
  // 120 monthly points leave no remainder, so no warning. A trend-cycle without polynomial
  // residuals still passes the detrended check, and row 10 opens the chooser, whose RETURN closes
  // it.
  Ready(Monthly, 120, false);
  wb.WeHaveATrendCycle = true;
  steps.push_back(On<TFtimeseafilt>([](TFtimeseafilt& chooser) { chooser.BtnRETURNClick(); }));
  page.ListMainClick(10);
  EXPECT_TRUE(host.Texts(HostCall::Warn).empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MainPageTest, PeriodogramItemSetsTheSeasonality) {
  Ready(Monthly, 100, false);
  TFmainpage page(wb, nav);
  steps.push_back(On<TFperiodgram>(
      [&](TFperiodgram&) { EXPECT_EQ(wb.FilterSpec.Seasonality, Monthly); }));
  page.ListMainClick(8);
  EXPECT_EQ(opened, std::vector<std::string>{"PERIODOGRAM ANALYSIS"});
  page.ListMainClick(1);  // an empty line does nothing
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MainPageTest, TitlePageStartsAfreshOnEveryActivation) {
  TFtitlepage title(wb, nav);
  wb.NoPageParameters = false;
  wb.ThereIsData = true;
  wb.DataName = "gdp";
  wb.FilterSpec.Seasonality = Monthly;
  wb.PSPict = true;  // not part of the start-up state
  // Activation resets the page parameters, the data flag, the name and the seasonality. It leaves
  // PSPict as it was.
  nav.StartRoot(title);
  EXPECT_TRUE(wb.NoPageParameters);
  EXPECT_FALSE(wb.ThereIsData);
  EXPECT_EQ(wb.DataName, "an unnamed series");
  EXPECT_EQ(wb.FilterSpec.Seasonality, Frequency{});
  EXPECT_TRUE(wb.PSPict);

  steps.push_back(On<TFmainpage>([&](TFmainpage& main) {
    SaveShot(main, "main_page");
    wb.NoPageParameters = false;
    wb.ThereIsData = true;
    wb.DataName = "gdp";
    // The queued "yes" lets RETURN close the main page. Control then returns to the title page,
    // which resets the state again, NameStore included.
    host.answers.push_back(true);  // leave the main directory, data and all
    main.BtnRETURN->click();
    EXPECT_TRUE(main.Closed());
  }));
  SaveShot(title, "title_page");
  title.BtnPROCEED->click();
  EXPECT_EQ(opened, std::vector<std::string>{"MAIN PAGE"});
  EXPECT_TRUE(wb.NoPageParameters);  // reset on return from the main directory
  EXPECT_FALSE(wb.ThereIsData);
  EXPECT_EQ(wb.NameStore, "an unnamed series");
}

TEST_F(MainPageTest, ItemsOpenTheirPages) {
  Ready(Monthly, 120, false);
  TFmainpage page(wb, nav);
  steps.push_back(On<TFpageparams>([](TFpageparams&) {}));
  steps.push_back(On<TFdetrend>([&](TFdetrend& d) { SaveShot(d, "detrend_page"); }));
  page.ListMainClick(0);
  page.ListMainClick(4);
  // Titles are compared as the pages show them, spelling included.
  EXPECT_EQ(opened, (std::vector<std::string>{"Page Parameters", "DRTREND THE DATA"}));
}

TEST_F(MainPageTest, DetrendFrequencyDomainItemAnswersByTheState) {
  struct Case {
    bool trended, trendCycle;
    const char* message;
  };
  const Case cases[] = {
      {true, false, "To proceed, you must first detend the data by a polynomial regression"},
      {true, true, "To proceed, you must first detend the data by a polynomial regression"},
      {false, true,
       "The current residuals are deviations from a trend-cycle function. To apply a "
       "frequency-domain filter, you must regenerate the polynomial residuals"},
  };
  // Data still marked trended always get the polynomial-regression message, whatever the
  // trend-cycle flag says. Only untrended data with a trend-cycle get the message about
  // regenerating residuals.
  for (const auto& c : cases) {
    host.calls.clear();
    wb.DataAreTrended = c.trended;
    wb.WeHaveATrendCycle = c.trendCycle;
    TFdetrend page(wb, nav);
    page.ListDetrendClick(7);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
  host.calls.clear();
  TFdetrend page(wb, nav);
  // Neither row 0 nor row 2 makes any host call.
  page.ListDetrendClick(0);  // the empty first line
  page.ListDetrendClick(2);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(MainPageTest, ListsPerformAnItemOnItsLeadingCharacter) {
  Ready(Monthly, 120, false);
  wb.NoPageParameters = true;
  TFmainpage page(wb, nav);
  page.show();
  // Key 3 selects row 4 and performs it, and that item needs page parameters.
  QTest::keyClick(page.ListMain, Qt::Key_3);
  EXPECT_EQ(page.ListMain->currentRow(), 4);
  EXPECT_EQ(Messages(), std::vector<std::string>{"There are no page parameters"});
  QTest::keyClick(page.ListMain, Qt::Key_0);  // no such item: nothing happens
  EXPECT_EQ(host.calls.size(), 1u);

  steps.push_back(On<TFpageparams>([](TFpageparams&) {}));
  // Key 1 performs row 0, which opens the page-parameters page with no check. The empty step
  // leaves NoPageParameters set, so the later click on row 6 is refused.
  QTest::keyClick(page.ListMain, Qt::Key_1);
  EXPECT_EQ(opened, std::vector<std::string>{"Page Parameters"});

  // A click performs the item as well.
  QListWidget* list = page.ListMain;
  const QRect r = list->visualItemRect(list->item(6));
  // The click lands at the centre of row 6's rectangle in the viewport.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(Messages().back(), "There are no page parameters");
}

TEST_F(MainPageTest, ButtonsCarryTheirAccelerators) {
  TFtitlepage title(wb, nav);
  TFmainpage main(wb, nav);
  TFdetrend detrend(wb, nav);
  // The '&' marks each button's keyboard accelerator.
  EXPECT_EQ(title.BtnCLOSE->text(), "&CLOSE");
  EXPECT_EQ(title.BtnPROCEED->text(), "&PROCEED");
  EXPECT_EQ(main.BtnRETURN->text(), "&RETURN");
  EXPECT_EQ(detrend.BtnRETURN->text(), "&RETURN");
}

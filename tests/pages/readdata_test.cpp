// The data-parameters page: frequency, start date, name.
#include "pages/readdata.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "page_support.h"
#include "pages/widgets.h"
#include "steps/dates.h"

using namespace sa::pages;
using namespace sa::steps;

namespace {

// The page's three refusal texts. The Return tests compare the host's recorded messages with them
// word for word, so any change to the page's wording must be copied here.
const char* const MonthMessage =
    "Enter a month from January to December or some abbreviation thereof to signify the "
    "beginning date, or else clear the edit box";
const char* const QuarterMessage =
    "Enter Q1, Q2, Q3, or Q4 to signify a start date, or else clear the edit box";
const char* const YearMessage =
    "The beginning year is implausible. Please enter another year, or else clear the edit box";

}  // namespace

TEST(StartDateTest, MonthsQuartersAndYears) {
  struct Case {
    const char* text;
    bool ok;
    LongInt value;
  };
  // Each case gives the text, whether the parser accepts it, and the number it stores. "ju" must
  // give 7 while "jun" gives 6. An empty text is accepted as 0, and a text split by a space is
  // refused.
  const Case months[] = {{"Sept", true, 9}, {"SEPTEMBER", true, 9}, {"ju", true, 7},
                         {"jun", true, 6},  {"jan", true, 1},       {"", true, 0},
                         {"xyz", false, 0}, {"janu ary", false, 0}, {"may", true, 5}};
  for (const auto& c : months) {
    // Starting at -1 lets the refused cases show that a refusal leaves the output untouched.
    LongInt m = -1;
    EXPECT_EQ(MonthFromText(c.text, m), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(m, c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_EQ(m, -1) << c.text;
    }  // a refusal stores nothing
  }
  // A leading Q in either case is required: a bare "3" and a bare "q" are refused, as is Q5, which
  // is past Q4.
  const Case quarters[] = {{"Q3", true, 3},  {"q1", true, 1}, {"", true, 0},
                           {"Q5", false, 0}, {"3", false, 0}, {"q", false, 0}};
  for (const auto& c : quarters) {
    LongInt q = -1;
    EXPECT_EQ(QuarterFromText(c.text, q), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(q, c.value) << c.text;
    }
  }
}

class ReadDataTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Seeding 121 points and a Monthly frequency lets the activation test see the count displayed
    // and the frequency replaced.
    wb.DataBox.NoPunct = 121;
    wb.DataBox.DataFrequency = Monthly;
  }
};

TEST_F(ReadDataTest, ActivationShowsTheCountAndStartsAsOther) {
  TFreaddata page(wb, nav);
  // Activation sets DataFrequency to Other whatever it held before, and disables every start-date
  // label and edit.
  page.FormActivate();
  EXPECT_EQ(page.EditNOPUNCT->text(), "121");
  EXPECT_EQ(wb.DataBox.DataFrequency, Other);
  EXPECT_TRUE(page.RadioBtnOther->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{
           page.LblStartDate, page.LblBeginYear, page.LblYearEg, page.LblMonthOrQuarter,
           page.LblQuartOrMonthEg, page.EditYear, page.EditMonthOrQuarter})
    EXPECT_FALSE(w->isEnabled());
  SaveShot(page, "readdata_page");
  // Closing at once leaves the frequency Other.
  page.BtnRETURNClick();
  EXPECT_TRUE(page.Closed());
  // An empty call record means Return raised no message on the untouched page.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(wb.DataBox.DataFrequency, Other);
}

// The page opens right after the reader's message boxes, whose owner has the keyboard;
// the shown page must take it, on its checked frequency button.
TEST_F(ReadDataTest, ShownPageTakesTheKeyboard) {
  // An active window owns a message box that a timer accepts after 50 ms, so exec returns with the
  // keyboard last held by that owner. The page is then created as its child.
  QWidget before;
  before.show();
  before.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&before));
  QMessageBox box(QMessageBox::NoIcon, "kestran", "a note from the reader", QMessageBox::Ok,
                  &before);
  QTimer::singleShot(50, &box, [&box] { box.accept(); });
  box.exec();
  TFreaddata page(wb, nav, &before);
  page.FormActivate();
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  QApplication::processEvents();
  // Focus must land on the checked Other button. The Up key then moves to the previous radio
  // button, which this test expects to be Monthly, enabling the month edit.
  EXPECT_EQ(QApplication::focusWidget(), page.RadioBtnOther);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(wb.DataBox.DataFrequency, Monthly);
  EXPECT_TRUE(page.EditMonthOrQuarter->isEnabled());
}

TEST_F(ReadDataTest, FrequencyButtonsSetTheFrequencyAndTheStartDateControls) {
  TFreaddata page(wb, nav);
  page.FormActivate();
  // Calling setChecked without any click handler is enough to update the frequency and labels. The
  // page reacts to the check state itself.
  page.RadioBtnMonthly->setChecked(true);
  EXPECT_EQ(wb.DataBox.DataFrequency, Monthly);
  EXPECT_TRUE(page.EditMonthOrQuarter->isEnabled());
  EXPECT_EQ(page.LblMonthOrQuarter->text(), "Beginning Month");
  EXPECT_EQ(page.LblQuartOrMonthEg->text(), "January to December");
  EXPECT_EQ(page.LblStartDate->text(), "Specify the Start Date");
  // The month and year typed here show which edits each later switch clears. Annual empties only
  // the month, while Other empties the year too.
  page.EditMonthOrQuarter->setText("Sept");
  page.EditYear->setText("1984");
  SaveShot(page, "readdata_monthly");

  page.RadioBtnQuarter->setChecked(true);
  EXPECT_EQ(wb.DataBox.DataFrequency, Quarterly);
  EXPECT_EQ(page.LblMonthOrQuarter->text(), "Beginning Quarter");
  EXPECT_EQ(page.LblQuartOrMonthEg->text(), "   Q1, Q2, Q3 or Q4");

  page.RadioBtnAnnual->setChecked(true);
  EXPECT_EQ(wb.DataBox.DataFrequency, Annual);
  EXPECT_TRUE(page.EditYear->isEnabled());
  EXPECT_FALSE(page.EditMonthOrQuarter->isEnabled());
  EXPECT_TRUE(page.EditMonthOrQuarter->text().isEmpty());
  EXPECT_EQ(page.LblMonthOrQuarter->text(), "");
  EXPECT_EQ(page.EditYear->text(), "1984");

  page.RadioBtnOther->setChecked(true);
  EXPECT_EQ(wb.DataBox.DataFrequency, Other);
  EXPECT_TRUE(page.EditYear->text().isEmpty());
  EXPECT_FALSE(page.LblYearEg->isEnabled());
  EXPECT_EQ(page.LblYearEg->text(), "");
}

TEST_F(ReadDataTest, ReturnRefusesABadStartDateAndStaysOpen) {
  struct Case {
    // A pointer to member picks which radio button each case checks on a fresh page.
    QRadioButton* TFreaddata::*button;
    const char* period;
    const char* year;
    std::vector<std::string> messages;
  };
  // The second case shows that one Return reports both a bad month and an implausible year, in
  // that order. The quarter case shows an empty year draws no year message, and the annual case
  // shows 2021 is refused.
  const Case cases[] = {
      {&TFreaddata::RadioBtnMonthly, "xyz", "1990", {MonthMessage}},
      {&TFreaddata::RadioBtnMonthly, "xyz", "1065", {MonthMessage, YearMessage}},
      {&TFreaddata::RadioBtnQuarter, "Q5", "", {QuarterMessage}},
      {&TFreaddata::RadioBtnAnnual, "", "2021", {YearMessage}},
  };
  for (const auto& c : cases) {
    // Clearing the record keeps each case's messages apart from the last one's.
    host.calls.clear();
    TFreaddata page(wb, nav);
    page.FormActivate();
    (page.*c.button)->setChecked(true);
    page.EditMonthOrQuarter->setText(c.period);
    page.EditYear->setText(c.year);
    page.BtnRETURNClick();
    EXPECT_EQ(Messages(), c.messages) << c.period << " " << c.year;
    EXPECT_FALSE(page.Closed());
  }
}

TEST_F(ReadDataTest, ReturnStoresAValidStartDate) {
  TFreaddata page(wb, nav);
  page.FormActivate();
  page.RadioBtnMonthly->setChecked(true);
  page.EditMonthOrQuarter->setText("ju");
  page.EditYear->setText("1984");
  // "ju" is stored as month 7 beside year 1984, and the frequency stays Monthly.
  page.BtnRETURNClick();
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(page.Closed());
  EXPECT_EQ(wb.StartDate.MonthInt, 7);
  EXPECT_EQ(wb.StartDate.YearInt, 1984);
  EXPECT_EQ(wb.DataBox.DataFrequency, Monthly);
}

TEST_F(ReadDataTest, YearBoxDropsAnythingButDigits) {
  TFreaddata page(wb, nav);
  page.FormActivate();
  page.RadioBtnAnnual->setChecked(true);
  // The "a" is dropped with one message, while the 8 after it is still taken, giving "198".
  QTest::keyClicks(page.EditYear, "19a8");
  EXPECT_EQ(page.EditYear->text(), "198");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Enter numeric values only"});
  // Backspace removes the 8 and Left only moves the cursor, so editing keys raise no further
  // message.
  QTest::keyClick(page.EditYear, Qt::Key_Backspace);
  QTest::keyClick(page.EditYear, Qt::Key_Left);
  EXPECT_EQ(page.EditYear->text(), "19");
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ReadDataTest, NameBoxNamesTheSeries) {
  // Both fields start equal. Each keystroke copies the box into both, and clearing puts the
  // earlier value back into both.
  wb.DataName = wb.NameStore = "an unnamed series";
  TFreaddata page(wb, nav);
  page.FormActivate();
  QTest::keyClicks(page.EditDataName, "UK GDP");
  EXPECT_EQ(wb.DataName, "UK GDP");
  EXPECT_EQ(wb.NameStore, "UK GDP");
  page.EditDataName->clear();  // an emptied box gives back the earlier name
  EXPECT_EQ(wb.DataName, "an unnamed series");
  EXPECT_EQ(wb.NameStore, "an unnamed series");
}

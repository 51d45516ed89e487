// The page kit: number fields, closing through the window system, and the boundary that
// keeps a programming error from ending the program.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <limits>
#include <stdexcept>

#include "page_support.h"
#include "pages/mainpage.h"
#include "pages/menupage.h"
#include "pages/plotscreen.h"
#include "pages/readdata.h"
#include "pages/widgets.h"

using namespace sa::pages;

namespace {

// Refusal text given to each field. Every refused entry must produce it once.
const char* const Refusal = "Enter numeric values only";

// Adds nothing to PageTest.
class KitTest : public PageTest {};

// Pasted and inserted text is refused whole, so "19x4" and "12a" leave the field empty. Typed keys
// are refused one by one, so "2b" keeps "2". That gives three refusals in all.
TEST_F(KitTest, PastedOrDroppedLettersAreRefusedLikeTypedOnes) {
  NumberField field(host, NumberField::DigitsOnly, Refusal);
  field.show();
  QApplication::clipboard()->setText("19x4");
  field.paste();
  EXPECT_EQ(field.text(), "");
  QCoreApplication::processEvents();  // the refusal is said once the paste is over
  QApplication::clipboard()->setText("1984");
  field.paste();
  EXPECT_EQ(field.text(), "1984");
  field.clear();
  field.insert("12a");  // what a drop and the context menu do
  EXPECT_EQ(field.text(), "");
  QTest::keyClicks(&field, "2b");
  EXPECT_EQ(field.text(), "2");
  QCoreApplication::processEvents();
  EXPECT_EQ(Messages(), (std::vector<std::string>{Refusal, Refusal, Refusal}));
}

// Take stores only on success, so a refused text leaves the variable at the last accepted value.
TEST_F(KitTest, NumbersAreRangeCheckedAndNeverWrap) {
  NumberField field(host, NumberField::DigitsOnly, Refusal);
  LongInt year = 7;
  struct Case {
    const char* text;
    bool ok;
    LongInt value;
  };
  // The cases run in order and share year. Each expected value is what the last accepted case
  // left. "4294969280" is 2^32 + 1984 and must not wrap to 1984. "2147483648" is one past the
  // 32-bit maximum. "3000" exceeds 2020, and an empty text is refused.
  const Case cases[] = {{"1984", true, 1984},  {"4294969280", false, 1984},
                        {"3000", false, 1984}, {"", false, 1984},
                        {"1066", true, 1066},  {"2147483648", false, 1066}};
  for (const Case& c : cases) {
    field.setText(c.text);
    const Status s = field.Take(year, 1066, 2020, "out");
    EXPECT_EQ(s.ok(), c.ok) << c.text;
    EXPECT_EQ(year, c.value) << c.text;
  }
  LongInt big = 0;
  // The largest LongInt is accepted at its own upper bound.
  field.setText("2147483647");
  EXPECT_TRUE(field.Take(big, 0, std::numeric_limits<LongInt>::max(), "out").ok());
  EXPECT_EQ(big, std::numeric_limits<LongInt>::max());
  field.setText("");
  // With the last argument true, an empty field passes and stores 0, even though 0 lies outside
  // [1, 2].
  EXPECT_TRUE(field.Take(big, 1, 2, "out", true).ok());
  EXPECT_EQ(big, 0);
}

// Alt+F4 on the data-parameters page runs the checks of its RETURN.
TEST_F(KitTest, ClosingTheDataParametersPageMakesItsChecks) {
  // A series length, so the page has data to describe.
  wb.DataBox.NoPunct = 120;
  TFreaddata page(wb, nav);
  page.FormActivate();
  page.show();
  page.RadioBtnAnnual->setChecked(true);
  page.EditYear->setText("3000");
  // close() returns false while the checks refuse year 3000, and the page stays open.
  EXPECT_FALSE(page.close());
  EXPECT_FALSE(page.Closed());
  EXPECT_EQ(Messages(), std::vector<std::string>{"The beginning year is implausible. Please "
                                                 "enter another year, or else clear the edit box"});
  page.EditYear->setText("1984");
  page.close();
  EXPECT_TRUE(page.Closed());
  EXPECT_EQ(wb.StartDate.YearInt, 1984);
}

// A menu page whose row indexes outside the data, as a faulty step would.
TEST_F(KitTest, AnInternalErrorIsReportedAndTheSeriesStaysLoaded) {
  wb.ThereIsData = true;
  wb.DataBox.NoPunct = 3;
  wb.DataVector[0] = 1, wb.DataVector[1] = 2, wb.DataVector[2] = 3;
  const LongVector data = wb.DataVector;
  MenuPage page(wb, nav, "FAULTY");
  page.ShowTable(MenuTable{"FAULTY",
                           {{"1. Fault",
                             '1',
                             {DataRead},
                             [this] {
                               // Writes one past High(). The report below shows the index is
                               // range-checked rather than the memory being written.
                               wb.DataVector[wb.DataVector.High() + 1] = 0;
                               return Status::Ok();
                             }}},
                           {}});
  page.show();
  // Clicks the centre of the first row, as a user would, so its action runs through the page's own
  // handling.
  QTest::mouseClick(page.List->viewport(), Qt::LeftButton, {},
                    page.List->visualItemRect(page.List->item(0)).center());
  const auto reports = host.Texts(HostCall::ReportError);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "An internal error stopped this step: index 521 outside 0..520");
  EXPECT_TRUE(wb.ThereIsData);
  EXPECT_EQ(wb.DataVector, data);
  // The page stays open after the report, and the data are unchanged.
  EXPECT_FALSE(page.Closed());
}

// The boundary where Qt delivers events catches what no guarded handler did.
class Throwing : public QObject {
 public:
  // Throws on any event it receives.
  bool event(QEvent*) override { throw std::logic_error("a faulty handler"); }
};

TEST_F(KitTest, TheEventLoopBoundaryReportsAnEscapedError) {
  Throwing object;
  QEvent event(QEvent::User);
  // sendEvent returns false after the throw is caught, and the error is reported through the host.
  EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
  EXPECT_EQ(host.Texts(HostCall::ReportError),
            std::vector<std::string>{"An internal error stopped this step: a faulty handler"});
}

TEST_F(KitTest, MenuPagesRenderTheirTable) {
  TFmainpage page(wb, nav);
  // Seventeen rows, with an empty row between entries, as the blank text at index 1 shows.
  ASSERT_EQ(page.ListMain->count(), 17);
  EXPECT_EQ(page.ListMain->item(16)->text(), "9. Diagnose Residual Seasonality");
  EXPECT_EQ(page.ListMain->item(0)->text(), "1. Page Parameters");
  EXPECT_EQ(page.ListMain->item(1)->text(), "");
  page.show();
  page.ListMain->setFocus();
  // The key sequence must give exactly two identical refusals, because the workbench holds no page
  // parameters.
  QTest::keyClick(page.ListMain, Qt::Key_4);
  QTest::keyClick(page.ListMain, Qt::Key_Down);
  QTest::keyClick(page.ListMain, Qt::Key_Down);
  QTest::keyClick(page.ListMain, Qt::Key_Return);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"There are no page parameters",
                                                  "There are no page parameters"}));
}

// Escape does what the page's leave button does, checks included: RETURN on a menu and on a
// page with checks, CLOSE on a figure.
TEST_F(KitTest, EscapeLeavesAsTheLeaveButtonDoes) {
  MenuPage menu(wb, nav, "A MENU");
  menu.show();
  menu.List->setFocus();
  // Escape on a menu closes it.
  QTest::keyClick(menu.List, Qt::Key_Escape);
  EXPECT_TRUE(menu.Closed());

  wb.DataBox.NoPunct = 120;
  TFreaddata data(wb, nav);
  data.FormActivate();
  data.show();
  data.RadioBtnAnnual->setChecked(true);
  data.EditYear->setText("3000");
  data.EditYear->setFocus();
  // Escape with year 3000 runs the RETURN checks. The page stays open and keeps the typed text.
  QTest::keyClick(data.EditYear, Qt::Key_Escape);
  EXPECT_FALSE(data.Closed());
  EXPECT_EQ(data.EditYear->text(), "3000");
  EXPECT_EQ(Messages(), std::vector<std::string>{"The beginning year is implausible. Please "
                                                 "enter another year, or else clear the edit box"});
  data.EditYear->setText("1984");
  QTest::keyClick(data.EditYear, Qt::Key_Escape);
  EXPECT_TRUE(data.Closed());

  // With PSPict set, leaving the figure asks whether to save the PostScript. The queued false
  // declines, and the figure still closes.
  wb.PSPict = true;
  host.answers = {false};
  TFplotScreen figure(wb, nav);
  figure.show();
  QTest::keyClick(&figure, Qt::Key_Escape);
  EXPECT_TRUE(figure.Closed());
  EXPECT_EQ(host.Texts(HostCall::Confirm),
            std::vector<std::string>{"You have chosen an EPS format. Do you wish to save the "
                                     "PostScript code of the graphic?"});
}

// Leaving the main directory with data read asks first; No stays. Without data it leaves at
// once. RETURN, closing the window and Escape all ask.
TEST_F(KitTest, LeavingTheMainDirectoryWithDataAsksFirst) {
  const std::string question =
      "Leaving the main directory discards the data and every result. Do you wish to leave?";
  const struct {
    const char* how;
    // A plain function pointer, which each captureless lambda below converts to.
    void (*leave)(TFmainpage&);
  } ways[] = {{"RETURN", [](TFmainpage& p) { QTest::mouseClick(p.BtnRETURN, Qt::LeftButton); }},
              {"the window closed", [](TFmainpage& p) { p.close(); }},
              {"Escape", [](TFmainpage& p) { QTest::keyClick(p.ListMain, Qt::Key_Escape); }}};
  // Each way of leaving is tried with and without data. With data, the first answer, No, keeps the
  // page and the data, and the second, Yes, closes it, giving two confirmations. Without data, no
  // confirmation is asked.
  for (const auto& way : ways)
    for (const bool data : {true, false}) {
      SCOPED_TRACE(std::string(way.how) + (data ? ", data read" : ", no data"));
      host.calls.clear();
      wb.ThereIsData = data;
      TFmainpage page(wb, nav);
      page.show();
      page.ListMain->setFocus();
      if (data) {
        host.answers = {false};
        way.leave(page);
        EXPECT_FALSE(page.Closed());
        EXPECT_EQ(host.Texts(HostCall::Confirm), std::vector<std::string>{question});
        EXPECT_TRUE(wb.ThereIsData);
        host.answers = {true};
      }
      way.leave(page);
      EXPECT_TRUE(page.Closed());
      EXPECT_EQ(host.Texts(HostCall::Confirm).size(), data ? 2u : 0u);
    }
}

// A page may ask that another opens once it has closed, over the page below it.
TEST_F(KitTest, ThenOpenRunsOnceThePageHasClosed) {
  TFmainpage main(wb, nav);
  // The main page is the root, so it becomes the top again once the other pages close.
  nav.StartRoot(main);
  std::vector<std::string> order;
  // The first step runs on FIRST and registers a callback. The callback runs only after FIRST has
  // closed, which is why it sees the main page on top. It then opens NEXT over the main page.
  steps.push_back([&](Page& page) {
    order.push_back(page.windowTitle().toStdString());
    nav.ThenOpen([&] {
      order.push_back("then, top is " + nav.Top()->windowTitle().toStdString());
      MenuPage next(wb, nav, "NEXT");
      nav.Open(next);
    });
  });
  // Runs on NEXT, recording that it opened after the callback.
  steps.push_back([&](Page& page) { order.push_back(page.windowTitle().toStdString()); });
  MenuPage first(wb, nav, "FIRST");
  nav.Open(first);
  EXPECT_EQ(order, (std::vector<std::string>{"FIRST", "then, top is MAIN PAGE", "NEXT"}));
  // Once NEXT has also closed, the root is on top again.
  EXPECT_EQ(nav.Top(), &main);
}

}  // namespace

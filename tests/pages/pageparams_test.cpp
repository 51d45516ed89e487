// The page-parameters page.
#include "pages/pageparams.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "modal_support.h"
#include "page_support.h"
#include "pages/qthost.h"
#include "pages/widgets.h"

using namespace sa::pages;

class PageParamsTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    wb.ValidWdt = false;  // as at the start of a run
    wb.ValidHgt = false;
  }
  static void Type(TFpageparams& page, const char* width, const char* height) {
    if (width) {
      page.edWidth->setText(width);
      page.edWidthExit();
    }
    if (height) {
      page.edHeight->setText(height);
      page.edHeightExit();
    }
  }
  static bool Red(QLineEdit* box) { return box->palette().color(QPalette::Text) == Qt::red; }
};

TEST_F(PageParamsTest, SizesAreClampedAndTheFrameLaidOut) {
  struct Case {
    const char *width, *height;
    Real boxWidth, boxHeight;
  };
  const Case cases[] = {{"99", "99", 18, 12},
                        {"5", "6", 6, 6},
                        {"9", "3.75", 9, 4},
                        {"12.5", "-2", 12.5, 4},
                        {".5", "7.", 6, 7}};
  for (const auto& c : cases) {
    host.calls.clear();
    wb.NoPageParameters = true;
    TFpageparams page(wb, nav);
    Type(page, c.width, c.height);
    page.BtnRETURNClick();
    EXPECT_TRUE(host.calls.empty()) << c.width;
    EXPECT_TRUE(page.Closed());
    EXPECT_FALSE(wb.NoPageParameters);
    EXPECT_DOUBLE_EQ(wb.BoxWidth, c.boxWidth) << c.width;
    EXPECT_DOUBLE_EQ(wb.BoxHeight, c.boxHeight) << c.height;
  }
}

TEST_F(PageParamsTest, ReturnNamesWhatIsMissing) {
  struct Case {
    const char *width, *height, *message;
  };
  const Case cases[] = {
      {nullptr, nullptr, "You must enter valid numbers for the width and the height!"},
      {"12.5.1", "6", "You must enter a valid number for the width!"},
      {"9", "abc", "You must enter a valid numbers for the height!"},
      {"", "", "You must enter valid numbers for the width and the height!"},
  };
  for (const auto& c : cases) {
    wb.ValidWdt = wb.ValidHgt = false;
    TFpageparams page(wb, nav);
    Type(page, c.width, c.height);
    page.BtnRETURNClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(page.Closed());
    EXPECT_TRUE(wb.NoPageParameters);
    host.calls.clear();
  }
  TFpageparams page(wb, nav);
  Type(page, "12.5.1", "6");
  EXPECT_TRUE(Red(page.edWidth));
  EXPECT_FALSE(Red(page.edHeight));
  SaveShot(page, "pageparams_red_width");
  Type(page, "12", nullptr);  // mended: black again
  EXPECT_FALSE(Red(page.edWidth));
}

TEST_F(PageParamsTest, ALonePointKeepsThePreviousSizeAndSaysSo) {
  {
    TFpageparams page(wb, nav);
    Type(page, "9", "6");
    page.BtnRETURNClick();
  }
  TFpageparams page(wb, nav);
  Type(page, ".", "-");
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "The width \".\" is not a number. The previous width of 9 cm is kept.",
                "The height \"-\" is not a number. The previous height of 6 cm is kept."}));
  page.BtnRETURNClick();
  EXPECT_TRUE(page.Closed());
  EXPECT_DOUBLE_EQ(wb.BoxWidth, 9);
  EXPECT_DOUBLE_EQ(wb.BoxHeight, 6);

  // With no earlier size there is nothing to keep: the box counts as not valid.
  Bench fresh;
  TFpageparams first(fresh.wb, nav);
  first.edWidth->setText(".");
  first.edWidthExit();
  EXPECT_FALSE(fresh.wb.ValidWdt);
  EXPECT_TRUE(Red(first.edWidth));
}

TEST_F(PageParamsTest, LaterVisitsKeepTheAcceptedSize) {
  {
    TFpageparams page(wb, nav);
    Type(page, "15", "10");
    page.BtnRETURNClick();
  }
  wb.NoPageParameters = true;  // as after a return to the title page
  TFpageparams page(wb, nav);
  page.BtnRETURNClick();
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(wb.NoPageParameters);
  EXPECT_DOUBLE_EQ(wb.BoxWidth, 15);
  EXPECT_DOUBLE_EQ(wb.BoxHeight, 10);
}

// The width box has the keyboard when the page opens; Alt+R at once on a later visit
// must keep the earlier size, as a click on RETURN does.
TEST_F(PageParamsTest, AcceleratorOnALaterVisitKeepsTheAcceptedSize) {
  {
    TFpageparams page(wb, nav);
    Type(page, "15", "10");
    page.BtnRETURNClick();
  }
  TFpageparams page(wb, nav);
  page.show();
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  page.edWidth->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(page.edWidth->hasFocus());
  QTest::keyClick(&page, Qt::Key_R, Qt::AltModifier);  // the button animates its click
  EXPECT_TRUE(QTest::qWaitFor([&] { return page.Closed() || !host.calls.empty(); }, 2000));
  EXPECT_TRUE(host.calls.empty()) << (host.calls.empty() ? "" : host.calls.front().text);
  EXPECT_TRUE(page.Closed());
  EXPECT_FALSE(Red(page.edWidth));
  EXPECT_DOUBLE_EQ(wb.BoxWidth, 15);

  // Typed and then left by Alt+R, the text is taken.
  TFpageparams typed(wb, nav);
  typed.show();
  typed.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&typed));
  typed.edWidth->setFocus();
  QTest::keyClicks(typed.edWidth, "12");
  QTest::keyClick(&typed, Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return typed.Closed(); }, 2000));
  EXPECT_DOUBLE_EQ(wb.BoxWidth, 12);
}

TEST_F(PageParamsTest, PostScriptChoices) {
  TFpageparams page(wb, nav);
  SaveShot(page, "pageparams_page");
  EXPECT_FALSE(page.CheckBxPostScript->isChecked());
  EXPECT_TRUE(page.RadioBtnEPS->isChecked());
  EXPECT_FALSE(page.RadioBtnEPS->isEnabled());
  EXPECT_FALSE(page.RadioBtnTextures->isEnabled());

  page.CheckBxPostScript->setChecked(true);
  EXPECT_TRUE(wb.PSPict);
  EXPECT_TRUE(page.RadioBtnTextures->isEnabled());
  page.RadioBtnTextures->setChecked(true);
  EXPECT_TRUE(wb.TexFormat);
  page.RadioBtnEPS->setChecked(true);
  EXPECT_FALSE(wb.TexFormat);
  page.RadioBtnTextures->setChecked(true);
  page.CheckBxPostScript->setChecked(false);
  EXPECT_FALSE(wb.PSPict);
  EXPECT_FALSE(page.RadioBtnEPS->isEnabled());
  EXPECT_TRUE(wb.TexFormat);  // kept until the buttons change again

  // A new visit shows the initial states, whatever the flags.
  TFpageparams again(wb, nav);
  EXPECT_FALSE(again.CheckBxPostScript->isChecked());
  EXPECT_TRUE(again.RadioBtnEPS->isChecked());
  EXPECT_TRUE(wb.TexFormat);
}

// The page in its own modal loop, with the program's message boxes: RETURN with a width that
// is no number is refused in a box and the page stays; a width of hundreds of digits is a
// number beyond the limit and is moved to it.
TEST(PageParamsLoopTest, RefusalsInTheRealLoop) {
  App();
  Navigator nav;
  QtHost host(nav);
  Workbench wb(host);
  App().SetHost(&host);
  BoxAnswerer boxes;
  bool stayed = false;
  TFpageparams page(wb, nav);
  WhenShown<TFpageparams>([&](TFpageparams& shown) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
    shown.edWidth->setFocus();
    QTest::keyClicks(shown.edWidth, "12.5.1");
    shown.edHeight->setFocus();  // leaving the width box takes it
    QTest::keyClicks(shown.edHeight, "6");
    shown.BtnRETURN->click();
    stayed = !shown.Closed();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));  // the box has given the keyboard back
    shown.edWidth->setFocus();
    shown.edWidth->clear();
    QTest::keyClicks(shown.edWidth, std::string(400, '7').c_str());
    shown.BtnRETURN->click();
    if (!shown.Closed()) {
      ADD_FAILURE() << "the page stayed open";
      shown.ClosePage();
    }
  });
  nav.Open(page);
  App().SetHost(nullptr);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(boxes.texts, QStringList{"You must enter a valid number for the width!"});
  EXPECT_TRUE(page.Closed());
  EXPECT_FALSE(wb.NoPageParameters);
  EXPECT_DOUBLE_EQ(wb.BoxWidth, 18);
  EXPECT_DOUBLE_EQ(wb.BoxHeight, 6);
}

// The plot page: painting, and writing the figure on CLOSE.
#include "pages/plotscreen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "core/databox.h"
#include "core/datafile.h"
#include "graphs/qt/figure_export.h"
#include "page_support.h"

using namespace sa::pages;
using namespace sa::core;
using namespace sa::graphs_qt;

namespace {

const std::string Out = WB_TEST_OUTPUT;
const char* const EpsQuestion =
    "You have chosen an EPS format. Do you wish to save the PostScript code of the graphic?";
const char* const TexQuestion =
    "You have chosen a Textures format. Do you wish to save the PostScript code of the graphic?";

}  // namespace

class PlotScreenTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    wb.BoxWidth = 18;
    wb.BoxHeight = 12;
    wb.ScreenBox = IBox();
    wb.PostBox.X2 = wb.PostBox.BoxWdt = 510;
    wb.PostBox.Y2 = wb.PostBox.BoxHgt = 340;
    wb.NoPageParameters = false;
    const int n = 120;
    wb.PlotBox.NoPunct = n;
    for (int t = 0; t < n; ++t)
      wb.PlotVector[t] = 100 + 0.5 * t + 8 * std::sin(2 * M_PI * t / 12.0);
    MakeDataBox(wb.PlotBox, wb.PlotVector);
    wb.GraphType = DataGraph;
    wb.Legend = "A test series of 120 monthly points";
  }
};

// Closed by the window system, the page still asks the question of its CLOSE button.
TEST_F(PlotScreenTest, WindowCloseAsksAsCloseDoes) {
  wb.PSPict = true;
  wb.TexFormat = false;
  host.answers.push_back(false);
  TFplotScreen page(wb, nav);
  QCloseEvent event;
  QCoreApplication::sendEvent(&page, &event);
  EXPECT_EQ(host.Texts(HostCall::Confirm), std::vector<std::string>{EpsQuestion});
  EXPECT_TRUE(page.Closed());

  wb.PSPict = false;
  host.calls.clear();
  TFplotScreen plain(wb, nav);
  QCloseEvent again;
  QCoreApplication::sendEvent(&plain, &again);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(plain.Closed());
}

TEST_F(PlotScreenTest, PaintsTheFigureCentredOnThePage) {
  const WorkbenchState before = wb;
  TFplotScreen page(wb, nav);
  page.resize(1024, 768);
  page.FormActivate();
  EXPECT_EQ(page.Plan().ScreenBox.XC, 512);
  EXPECT_EQ(page.Plan().ScreenBox.YC, 384);
  EXPECT_TRUE(static_cast<const WorkbenchState&>(wb) == before);
  EXPECT_EQ(page.windowTitle(), "FplotScreen");
  EXPECT_EQ(page.BtnRETURN->text(), "&CLOSE");
  page.layout()->activate();
  EXPECT_EQ(page.BtnRETURN->geometry(), QRect(32, 24, 122, 44));
  SaveShot(page, "plot_datagraph");
}

TEST_F(PlotScreenTest, CloseWithoutPostScriptAsksNothing) {
  TFplotScreen page(wb, nav);
  page.BtnRETURNClick();
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(page.Closed());
}

// CLOSE asks the question of the format chosen and returns the file named; the page writes
// nothing itself.
TEST_F(PlotScreenTest, CloseAsksForTheFigureInTheChosenFormat) {
  wb.PSPict = true;
  const std::string eps = Out + "/plot_close.eps";
  std::filesystem::remove(eps);
  struct Case {
    bool texFormat, yes;
    std::optional<std::string> file;
    const char* question;
  };
  const Case cases[] = {
      {false, false, std::nullopt, EpsQuestion},  // No: nothing asked for
      {true, true, std::nullopt, TexQuestion},    // dialog cancelled: nothing asked for
      {false, true, eps, EpsQuestion},
      {true, true, eps, TexQuestion},
  };
  const WorkbenchState before = wb;
  for (const auto& c : cases) {
    host.calls.clear();
    wb.TexFormat = c.texFormat;
    host.answers = {c.yes};
    if (c.yes) host.fileNames = {c.file};
    TFplotScreen page(wb, nav);
    page.BtnRETURNClick();
    EXPECT_TRUE(page.Closed());
    EXPECT_EQ(host.Texts(HostCall::Confirm), std::vector<std::string>{c.question});
    EXPECT_EQ(host.Texts(HostCall::SaveFile).size(), c.yes ? 1u : 0u);
    ASSERT_EQ(page.Request().has_value(), c.file.has_value());
    if (c.file) {
      EXPECT_EQ(page.Request()->FileName, *c.file);
      EXPECT_EQ(page.Request()->Look, FigureLook::Pages);
      EXPECT_TRUE(page.Request()->ShowAgainIfUnwritten);
    }
  }
  wb.TexFormat = before.TexFormat;
  EXPECT_TRUE(static_cast<const WorkbenchState&>(wb) == before);
  EXPECT_FALSE(std::filesystem::exists(eps));
}

// The keys zoom the whole figure about the page's centre, F fits it, and Ctrl+S saves it at
// the zoom shown; the EPS question stays on CLOSE.
TEST_F(PlotScreenTest, ZoomKeysAndSavingTheFigure) {
  TFplotScreen page(wb, nav);
  page.resize(1024, 768);
  page.FormActivate();
  EXPECT_NE(page.LblKeys->text().indexOf("Ctrl+S"), -1);
  // The figure opens fitted to the page; Ctrl+0 shows it at the frame size of the page
  // parameters.
  EXPECT_DOUBLE_EQ(page.Zoom(), FitZoom(page.Plan(), 1024, 768, 24));
  QTest::keyClick(&page, Qt::Key_0, Qt::ControlModifier);
  const QImage plain = page.grab().toImage();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double zoom;
  } keys[] = {
      {Qt::Key_Plus, Qt::ControlModifier, 1.25},  {Qt::Key_Plus, Qt::ControlModifier, 1.5625},
      {Qt::Key_Minus, Qt::ControlModifier, 1.25}, {Qt::Key_0, Qt::ControlModifier, 1},
      {Qt::Key_Minus, Qt::ControlModifier, 0.8},  {Qt::Key_0, Qt::ControlModifier, 1}};
  for (const auto& k : keys) {
    QTest::keyClick(&page, k.key, k.modifiers);
    EXPECT_DOUBLE_EQ(page.Zoom(), k.zoom);
  }
  EXPECT_EQ(page.grab().toImage(), plain);  // back at the figure's own size
  QTest::keyClick(&page, Qt::Key_F);
  EXPECT_GT(page.Zoom(), 1.2);
  SaveShot(page, "plot_fitted");
  // The frame's top-left corner moves away from the centre by the zoom.
  const QImage zoomed = page.grab().toImage();
  const IBox& box = page.Plan().ScreenBox;
  const int x = static_cast<int>(512 + (box.X1 - 512) * page.Zoom());
  const int y = static_cast<int>(384 + (box.Y1 - 384) * page.Zoom());
  int ink = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) ink += qGray(zoomed.pixel(x + dx, y + dy)) < 128;
  EXPECT_GT(ink, 0);
  EXPECT_EQ(qGray(plain.pixel(x, y)), 255);

  const std::string png = Out + "/plot_zoomed.png";
  std::filesystem::remove(png);
  host.fileNames = {png, Out + "/no such folder/plot.pdf", Out + "/plot.eps"};
  for (int i = 0; i < 3; ++i) QTest::keyClick(&page, Qt::Key_S, Qt::ControlModifier);
  const QImage saved(QString::fromStdString(png));
  ASSERT_FALSE(saved.isNull());
  // At the zoom shown: larger than the figure at its own size.
  EXPECT_GT(saved.width(), box.BoxWdt * 1.2);
  const auto errors = host.Texts(HostCall::ReportError);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("No such file or directory"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find(".pdf, .svg or .png"), std::string::npos) << errors[1];
  EXPECT_FALSE(page.Closed());

  wb.PSPict = true;
  host.calls.clear();
  host.answers = {false};
  page.BtnRETURNClick();
  EXPECT_EQ(host.Texts(HostCall::Confirm), std::vector<std::string>{EpsQuestion});
  EXPECT_TRUE(page.Closed());
}

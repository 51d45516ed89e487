// The plot page: painting, and writing the figure on CLOSE.
#include "pages/plotscreen.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "core/databox.h"
#include "core/datafile.h"
#include "page_support.h"
#include "support/small_disk.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  TFplotScreen page(wb, nav);
  page.resize(1024, 768);
  page.FormActivate();
  EXPECT_EQ(wb.ScreenBox.XC, 512);
  EXPECT_EQ(wb.ScreenBox.YC, 384);
  EXPECT_EQ(page.windowTitle(), "FplotScreen");
  EXPECT_EQ(page.BtnRETURN->text(), "&CLOSE");
  EXPECT_EQ(page.BtnRETURN->geometry(), QRect(32, 24, 122, 44));
  SaveShot(page, "plot_datagraph");
}

TEST_F(PlotScreenTest, CloseWithoutPostScriptAsksNothing) {
  TFplotScreen page(wb, nav);
  page.BtnRETURNClick();
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(page.Closed());
}

TEST_F(PlotScreenTest, CloseOffersTheFigureInTheChosenFormat) {
  wb.PSPict = true;
  const std::string eps = Out + "/plot_close.eps";
  const std::string tex = Out + "/plot_close_textures.txt";
  std::filesystem::remove(eps);
  std::filesystem::remove(tex);

  struct Case {
    bool texFormat, yes;
    std::optional<std::string> file;
    const char* question;
  };
  const Case cases[] = {
      {false, false, std::nullopt, EpsQuestion},  // No: nothing written
      {true, true, std::nullopt, TexQuestion},    // dialog cancelled: nothing written
      {false, true, eps, EpsQuestion},
      {true, true, tex, TexQuestion},
  };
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
    EXPECT_TRUE(host.Texts(HostCall::ReportError).empty());
  }
  EXPECT_EQ(wb.FigNumber, 2);  // one number for each figure written
  ASSERT_TRUE(std::filesystem::exists(eps));
  ASSERT_TRUE(std::filesystem::exists(tex));
  EXPECT_NE(Slurp(eps), Slurp(tex));
}

TEST_F(PlotScreenTest, AFileThatCannotBeWrittenIsReportedAndThePageStaysOpen) {
  wb.PSPict = true;
  const std::string places[] = {Out, "/nonexistent-folder/figure.eps", "/dev/full"};
  for (const auto& place : places) {
    host.calls.clear();
    host.answers = {true};
    host.fileNames = {place};
    TFplotScreen page(wb, nav);
    page.BtnRETURNClick();
    EXPECT_FALSE(page.Closed()) << place;
    const auto errors = host.Texts(HostCall::ReportError);
    ASSERT_EQ(errors.size(), 1u) << place;
    EXPECT_NE(errors[0].find(place), std::string::npos) << errors[0];
    // Pressing CLOSE again asks again.
    host.answers = {false};
    page.BtnRETURNClick();
    EXPECT_TRUE(page.Closed());
    EXPECT_EQ(host.Texts(HostCall::Confirm).size(), 2u);
  }
}

// A save that fails on a full disk or a write-protected file keeps the earlier figure byte
// for byte, leaves the figure number free and says why; the page stays open.
TEST_F(PlotScreenTest, AFailedSaveKeepsTheEarlierFigureAndItsNumber) {
  wb.PSPict = true;
  wb.FigNumber = 3;
  const std::filesystem::path folder = Out + "/plot_failed_save";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string earlier = "%!PS-Adobe-2.0 EPSF\r\n";  // 21 bytes

  const struct {
    const char* name;
    mode_t mode;
    bool fullDisk;
    const char* reason;
  } cases[] = {
      {"full.eps", 0644, true, "File too large"},
      {"protected.eps", 0444, false, "Permission denied"},
  };
  for (const auto& c : cases) {
    const std::string path = (folder / c.name).string();
    std::ofstream(path, std::ios::binary) << earlier;
    ::chmod(path.c_str(), c.mode);
    host.calls.clear();
    host.answers = {true};
    host.fileNames = {path};
    TFplotScreen page(wb, nav);
    {
      std::optional<SmallDisk> disk;
      if (c.fullDisk) disk.emplace(1000);
      page.BtnRETURNClick();
    }
    EXPECT_FALSE(page.Closed()) << c.name;
    const auto errors = host.Texts(HostCall::ReportError);
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_EQ(Slurp(path), earlier) << c.name;
    EXPECT_EQ(wb.FigNumber, 3) << c.name;
  }
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"full.eps", "protected.eps"}));  // no leftovers
}

// The keys zoom the whole figure about the page's centre, F fits it, and Ctrl+S saves it at
// the zoom shown; the EPS question stays on CLOSE.
TEST_F(PlotScreenTest, ZoomKeysAndSavingTheFigure) {
  TFplotScreen page(wb, nav);
  page.resize(1024, 768);
  page.FormActivate();
  EXPECT_NE(page.LblKeys->text().indexOf("Ctrl+S"), -1);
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
  const IBox& box = wb.ScreenBox;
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

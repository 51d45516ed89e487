// The plot page: painting, and writing the figure on CLOSE.
#include "pages/plotscreen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/databox.h"
#include "core/datafile.h"
#include "page_support.h"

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

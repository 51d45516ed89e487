// The figure step through the real Qt host: each figure opens a real plot page in its own
// modal loop, and its boxes and dialogs are answered by a timer, as a user would answer them.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/databox.h"
#include "core/datafile.h"
#include "graphs/framing.h"
#include "graphs/postscript.h"
#include "graphs/qt/figure_export.h"
#include "modal_support.h"
#include "page_support.h"
#include "pages/plotscreen.h"
#include "pages/qthost.h"
#include "steps/figure.h"

using namespace sa::core;
using namespace sa::graphs;
using namespace sa::graphs_qt;
using namespace sa::pages;
using namespace sa::steps;

namespace {

const std::string Out = WB_TEST_OUTPUT;
const char* const EpsQuestion =
    "You have chosen an EPS format. Do you wish to save the PostScript code of the graphic?";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers the modal windows as they open, one action each, in order. An action that gets a
// window it does not expect fails the test and closes the window, so that no loop waits.
class ModalDriver : public ModalAnswers {
 public:
  static Action OnPlot(std::function<void(TFplotScreen&)> drive) {
    return [drive](QWidget* w) {
      auto* page = dynamic_cast<TFplotScreen*>(w);
      if (!page) return Refuse(w, "a plot page");
      drive(*page);
      page->BtnRETURN->click();
    };
  }
  static Action Answer(QMessageBox::StandardButton button) {
    return [button](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return Refuse(w, "a message box");
      box->button(button)->click();
    };
  }
  static Action Name(const std::string& path) {
    return [path](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return Refuse(w, "a file dialog");
      // Typed into the name box, then Enter, as a user saves.
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!edit) return Refuse(w, "a name box");
      edit->setText(QString::fromStdString(path));
      QTest::keyClick(edit, Qt::Key_Return);
    };
  }

 private:
  static void Refuse(QWidget* w, const char* wanted) {
    ADD_FAILURE() << "expected " << wanted << ", got " << w->metaObject()->className();
    if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
  }
};

class ShowPlotTest : public ::testing::Test {
 protected:
  Navigator nav;
  QtHost host{nav};
  Workbench wb{host};

  void SetUp() override {
    App().SetHost(&host);
    wb.BoxWidth = 12;
    wb.BoxHeight = 8;
    PageParameters(wb);
    wb.PlotBox.NoPunct = 120;
    for (int t = 0; t < 120; ++t)
      wb.PlotVector[t] = 100 + 0.5 * t + 8 * std::sin(2 * M_PI * t / 12.0);
    MakeDataBox(wb.PlotBox, wb.PlotVector);
    wb.Legend = "A test series of 120 monthly points";
    wb.GraphType = DataGraph;
  }
  void TearDown() override { App().SetHost(nullptr); }

  // Shows the figure through the step, as every operation does.
  void Show() { ShowFigure(wb, wb.Legend, wb.GraphType); }
};

// A plain look changes nothing; only a file written uses up a figure number, and the file is
// an EPS file Ghostscript renders.
TEST_F(ShowPlotTest, ALookChangesNothingAndAWrittenFileTakesTheNextNumber) {
  using D = ModalDriver;
  const std::string eps = Out + "/showplot_figure.eps";
  std::filesystem::remove(eps);
  const WorkbenchState start = wb;
  {
    D driver;
    driver.actions = {D::OnPlot([](TFplotScreen&) {})};
    Show();
    EXPECT_TRUE(driver.actions.empty());
    EXPECT_EQ(driver.seen, std::vector<std::string>{"FplotScreen"});
  }
  EXPECT_TRUE(static_cast<const WorkbenchState&>(wb) == start);

  wb.PSPict = true;
  const WorkbenchState asked = wb;
  {
    D driver;  // No: nothing written, nothing changed
    driver.actions = {D::OnPlot([](TFplotScreen&) {}), D::Answer(QMessageBox::No)};
    Show();
    EXPECT_EQ(driver.seen, (std::vector<std::string>{"FplotScreen", EpsQuestion}));
  }
  EXPECT_TRUE(static_cast<const WorkbenchState&>(wb) == asked);
  EXPECT_FALSE(std::filesystem::exists(eps));

  FigurePlan shown;
  {
    D driver;
    driver.actions = {D::OnPlot([&](TFplotScreen& page) { shown = page.Plan(); }),
                      D::Answer(QMessageBox::Yes), D::Name(eps)};
    Show();
    EXPECT_TRUE(driver.actions.empty());
  }
  EXPECT_EQ(wb.FigNumber, asked.FigNumber + 1);
  WorkbenchState after = wb;
  after.FigNumber = asked.FigNumber;
  EXPECT_TRUE(after == asked);
  const std::string text = Slurp(eps);
  // The figure shown, at the size of the page parameters whatever the zoom.
  std::ostringstream planned(std::ios::out | std::ios::binary);
  WritePostScriptFigure(shown, false, 0, planned);
  EXPECT_EQ(text, planned.str());
  EXPECT_NE(text.find("showyhatch"), std::string::npos);  // the scales are there
  EXPECT_TRUE(text.starts_with("%!PS-Adobe-2.0 EPSF-2.0")) << text.substr(0, 40);
  EXPECT_NE(text.find("%% Figure 0. A test series of 120 monthly points"), std::string::npos);
  const std::string png = Out + "/showplot_figure.png";
  const std::string gs = "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -o '" + png +
                         "' '" + eps + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(gs.c_str()), 0);
}

// A file that cannot be written is reported and the figure comes back; CLOSE asks again, and
// the number stays free.
TEST_F(ShowPlotTest, AnUnwritableFileBringsTheFigureBack) {
  using D = ModalDriver;
  wb.PSPict = true;
  const std::string nowhere = "/proc/showplot_figure.eps";
  D driver;
  driver.actions = {D::OnPlot([](TFplotScreen&) {}), D::Answer(QMessageBox::Yes),
                    D::Name(nowhere),                D::Answer(QMessageBox::Ok),
                    D::OnPlot([](TFplotScreen&) {}), D::Answer(QMessageBox::No)};
  Show();
  EXPECT_TRUE(driver.actions.empty());
  ASSERT_EQ(driver.seen.size(), 6u);
  EXPECT_NE(driver.seen[3].find("Cannot write the file " + nowhere), std::string::npos)
      << driver.seen[3];
  EXPECT_EQ(driver.seen[4], "FplotScreen");
  EXPECT_EQ(driver.seen[5], EpsQuestion);
  EXPECT_EQ(wb.FigNumber, 0);
}

// The first figure opens fitted to the page; a zoom the user chooses holds for the figures
// that follow, Ctrl+0 gives the frame of the page parameters and F fits again.
TEST_F(ShowPlotTest, TheChosenZoomHoldsForTheRestOfTheRun) {
  using D = ModalDriver;
  std::vector<double> zooms;
  double fitted = 0;
  auto look = [&](std::function<void(TFplotScreen&)> keys) {
    return D::OnPlot([&, keys](TFplotScreen& page) {
      zooms.push_back(page.Zoom());
      if (keys) keys(page);
    });
  };
  D driver;
  driver.actions = {
      look([&](TFplotScreen& page) {
        fitted = FitZoom(page.Plan(), page.width(), page.height(), 24);
        SaveShot(page, "plot_first_fitted");
        QTest::keyClick(&page, Qt::Key_Plus, Qt::ControlModifier);
      }),
      look([](TFplotScreen& page) { QTest::keyClick(&page, Qt::Key_0, Qt::ControlModifier); }),
      look([](TFplotScreen& page) { QTest::keyClick(&page, Qt::Key_F); }),
      look(nullptr)};
  for (int i = 0; i < 4; ++i) Show();
  EXPECT_TRUE(driver.actions.empty());
  ASSERT_EQ(zooms.size(), 4u);
  EXPECT_GT(fitted, 1);
  EXPECT_DOUBLE_EQ(zooms[0], fitted);
  EXPECT_DOUBLE_EQ(zooms[1], fitted * ZoomStep);
  EXPECT_DOUBLE_EQ(zooms[2], 1);
  EXPECT_DOUBLE_EQ(zooms[3], fitted);
  EXPECT_FALSE(host.KeptZoom().Chosen);
}

}  // namespace

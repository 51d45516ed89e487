// The Qt host: its file-dialog details, and its boxes and plot pages in their real modal loops,
// answered by a timer as a user would answer them.
#include "pages/qthost.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <functional>

#include "core/databox.h"
#include "graphs/qt/figure_export.h"
#include "modal_support.h"
#include "page_support.h"
#include "pages/navigator.h"

using namespace sa::pages;
using namespace sa::core;
using namespace sa::graphs_qt;


TEST(QtHostTest, FiltersAndTheFirstFolder) {
  App();
  EXPECT_EQ(QtHost::DialogFilter("Text files only|*.txt"), "Text files only (*.txt)");
  EXPECT_EQ(QtHost::DialogFilter("Text files only|*.txt;*.csv|All files|*"),
            "Text files only (*.txt *.csv);;All files (*)");
  EXPECT_EQ(QtHost::DialogFilter(""), "");
  Navigator nav;
  QtHost host(nav);
  EXPECT_EQ(host.StartFolder(), QDir::currentPath());
}

// A box breaks its lines only at blanks: a value of hundreds of digits is shortened, so that
// no box is wider than the screen, and the rest of the sentence is kept whole.
TEST(QtHostTest, NoBoxIsWiderThanTheScreen) {
  App();
  Navigator nav;
  QtHost host(nav);
  const std::string digits(400, '7');
  const std::string text = "The width \"" + digits + "\" is not a number. Please enter a number.";
  const int screenWidth = QApplication::primaryScreen()->availableGeometry().width();
  const std::function<void()> shows[] = {[&] { host.Message(text); },
                                         [&] { host.ReportError(text); },
                                         [&] { host.Information(text); },
                                         [&] { (void)host.Confirm(text); }};
  for (const auto& show : shows) {
    QString shown;
    int width = 0;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      shown = box.text();
      width = box.frameGeometry().width();
      box.buttons().front()->click();
    });
    show();
    EXPECT_GT(width, 0);
    EXPECT_LE(width, screenWidth);
    EXPECT_TRUE(shown.startsWith("The width \"777")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("777\" is not a number. Please enter a number.")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LT(shown.size(), 120);
  }
  // Ordinary sentences, and long ones with blanks, are shown as they are.
  const std::string plain = "The file /tmp/a/b/c.txt could not be read: " + std::string(30, 'x') +
                            "\rIt is kept " + std::string(200, 'y').replace(50, 1, " ");
  QString shown;
  WhenShown<QMessageBox>([&](QMessageBox& box) {
    shown = box.text();
    box.buttons().front()->click();
  });
  host.Message(plain);
  EXPECT_EQ(shown.size(), static_cast<qsizetype>(plain.size() - 200 + 50 + 1 + 24 * 2 + 1));
  EXPECT_TRUE(shown.contains("could not be read: " + QString(30, 'x') + "\nIt is kept "));
}

// The first figure of the run opens fitted to its page; the zoom the user then chooses holds
// for the figures that follow, and Ctrl+0 shows the frame of the page parameters.
TEST(QtHostTest, ThePlotPageKeepsTheZoomChosen) {
  App();
  Navigator nav;
  QtHost host(nav);
  Workbench wb(host);
  wb.BoxWidth = 18;
  wb.BoxHeight = 12;
  wb.NoPageParameters = false;
  const int n = 96;
  wb.PlotBox.NoPunct = n;
  for (int t = 0; t < n; ++t) wb.PlotVector[t] = 50 + 4 * std::sin(2 * M_PI * t / 12.0);
  MakeDataBox(wb.PlotBox, wb.PlotVector);
  wb.GraphType = DataGraph;
  wb.Legend = "A monthly series";

  struct Seen {
    double zoom = 0, fitted = 0;
  };
  auto figure = [&](std::function<void(TFplotScreen&)> then) {
    Seen seen;
    WhenShown<TFplotScreen>([&](TFplotScreen& page) {
      seen.zoom = page.Zoom();
      seen.fitted = FitZoom(page.Plan(), page.width(), page.height(), 24);
      then(page);
      page.BtnRETURN->click();
    });
    EXPECT_FALSE(host.ShowPlot(wb).has_value());
    return seen;
  };
  const Seen first = figure([](TFplotScreen& page) {
    QTest::keyClick(&page, Qt::Key_Plus, Qt::ControlModifier);
  });
  EXPECT_DOUBLE_EQ(first.zoom, first.fitted);
  ASSERT_TRUE(host.KeptZoom().Chosen.has_value());
  EXPECT_DOUBLE_EQ(*host.KeptZoom().Chosen, first.fitted * 1.25);

  const Seen second = figure([](TFplotScreen& page) {
    QTest::keyClick(&page, Qt::Key_0, Qt::ControlModifier);
  });
  EXPECT_DOUBLE_EQ(second.zoom, first.fitted * 1.25);
  EXPECT_DOUBLE_EQ(*host.KeptZoom().Chosen, 1);
  EXPECT_DOUBLE_EQ(figure([](TFplotScreen& page) { QTest::keyClick(&page, Qt::Key_F); }).zoom, 1);
  const Seen fourth = figure([](TFplotScreen&) {});
  EXPECT_DOUBLE_EQ(fourth.zoom, fourth.fitted);
}

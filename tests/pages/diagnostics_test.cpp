// The diagnostics page, opened from item 9 of the main directory: the table before and after
// the adjustment, and the periodogram of the differenced adjusted series on the plot page.
#include <QLabel>
#include <QPushButton>

#include "data_pages.h"
#include "pages/diagnostics.h"
#include "pages/mainpage.h"
#include "pages/plotscreen.h"

using namespace sa::core;
using namespace sa::pages;

namespace {

class DiagnosticsPageTest : public DataPageTest {
 protected:
  // Eight years of monthly data with a seasonal swing, and an adjusted series without it.
  void Adjusted() {
    Series(96, [](int t) { return 100 + 0.5 * t + 3 * std::cos(t * 0.5236) + 0.2 * ((t * 7) % 5); },
           Monthly, "sales");
    wb.AdjustedBox = wb.DataBox;
    for (int t = 0; t < 96; ++t) wb.AdjustedVec[t] = 100 + 0.5 * t + 0.2 * ((t * 7) % 5);
    MakeDataBox(wb.AdjustedBox, wb.AdjustedVec);
    wb.StartDate = DateRecord{Monthly, 2001, 0, 1, 0};
    wb.WeHaveSeasonalComponent = wb.WeHaveSeasonallyAdjustedData = true;
  }
};

TEST_F(DiagnosticsPageTest, ShowsTheTableAndPlotsThePeriodogramOfTheAdjustedDifferences) {
  Adjusted();
  RealPlotPages("diagnostics_periodogram");
  TFmainpage main(wb, nav);
  main.show();
  steps.push_back(On<TFdiagnostics>([&](TFdiagnostics& page) {
    EXPECT_EQ(page.windowTitle(), "DIAGNOSE RESIDUAL SEASONALITY");
    page.FormActivate();
    const QString table = page.LblTable->text();
    EXPECT_TRUE(table.startsWith("Residual seasonality of the first differences (monthly, 95 "
                                 "differences)\n"))
        << table.toStdString();
    for (const char* row : {"\nQS  ", "\nF (11, 83)  ", "\nKruskal-Wallis  ", "\nFriedman  ",
                            "\npeak at 2pi*1/12  ", "\nverdict before: residual seasonality",
                            "\nverdict after:  none"})
      EXPECT_TRUE(table.contains(row)) << row << " in\n" << table.toStdString();
    page.resize(920, 680);
    SaveShot(page, "diagnostics_page");
    QTest::mouseClick(page.BtnPLOT, Qt::LeftButton);
    page.BtnRETURNClick();
  }));
  QTest::keyClick(main.ListMain, Qt::Key_9);
  EXPECT_EQ(opened, (std::vector<std::string>{"DIAGNOSE RESIDUAL SEASONALITY", "FplotScreen"}));
  ASSERT_EQ(host.Plots().size(), 1u);
  EXPECT_EQ(host.Plots()[0].graphType, PeriodoGraph);
  EXPECT_EQ(host.Plots()[0].legend, "The periodogram of the differenced seasonally adjusted sales");
  // The frequency axis is the seasonality's, and the ordinates those of the 95 differences.
  EXPECT_EQ(wb.FilterSpec.Seasonality, Monthly);
  EXPECT_EQ(wb.SpectraBox.NoPunct, 95 / 2 + 1);
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// Before a seasonal adjustment the item says why and opens nothing.
TEST_F(DiagnosticsPageTest, TheItemRefusesBeforeASeasonalAdjustment) {
  Series(96, [](int t) { return std::cos(t * 0.5236); }, Monthly, "sales");
  TFmainpage main(wb, nav);
  main.show();
  QTest::keyClick(main.ListMain, Qt::Key_9);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Messages(), std::vector<std::string>{"There are no seasonally adjusted data to "
                                                 "diagnose: apply a seasonal adjustment filter "
                                                 "first."});
}

}  // namespace

// The Wiener-Kolmogorov and variable smoothing pages: their checks, what they plot, and
// that a refusal plots and flags nothing.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <memory>

#include "core/databox.h"
#include "graphs/screen.h"
#include "room_check.h"
#include "page_support.h"
#include "pages/plotscreen.h"
#include "pages/varismoooth.h"
#include "pages/widgets.h"
#include "pages/wienerfilts.h"

using namespace sa::core;
using namespace sa::graphs;
using namespace sa::pages;

namespace {

using Strings = std::vector<std::string>;

}  // namespace

// Each page is opened over a page standing for the detrend menu; every figure goes on a real
// plot page, whose closing activates the page below again.
class LowpassPageTest : public PageTest {
 protected:
  std::unique_ptr<Page> below;  // made once the application is
  std::vector<bool> shaded;     // DoSmoothingBands while each figure was up

  void SetUp() override {
    PageTest::SetUp();
    PageParameters(wb);
    // A quarterly series with a kink: 100 points.
    for (LongInt t = 0; t < 100; ++t)
      wb.DataVector[t] = 100 + 0.5 * t + (t > 60 ? 2.0 * (t - 60) : 0) + 3 * std::sin(t * 1.3);
    wb.DataBox.NoPunct = 100;
    MakeDataBox(wb.DataBox, wb.DataVector);
    wb.DataBox.DataFrequency = Quarterly;
    wb.ThereIsData = true;
    wb.DataName = "a kinked series";
    below = std::make_unique<Page>(wb, nav, "below");
    nav.StartRoot(*below);
    host.onPlot = [this] {
      shaded.push_back(wb.DoSmoothingBands);
      steps.push_front([](PageFrame& page) { ASSERT_NE(dynamic_cast<TFplotScreen*>(&page), nullptr); });
      TFplotScreen plot(wb, nav);
      nav.Open(plot);
    };
  }

  // Opens page P, lets drive act on it, and returns after it closes.
  template <class P>
  void OnPage(std::function<void(P&)> drive) {
    steps.push_back(On<P>([drive](P& page) {
      drive(page);
      page.ClosePage();
    }));
    P page(wb, nav, below.get());
    nav.Open(page);
  }

  std::vector<Graph> PlotTypes() const {
    std::vector<Graph> types;
    for (const HostCall& c : host.Plots()) types.push_back(c.graphType);
    return types;
  }
};

// Checks of the Butterworth parameters, made by a click on "1. Plot the Frequency Response
// Function": one box for the click, the first check's own sentence, and the boxes keep what
// was typed.
TEST_F(LowpassPageTest, ButterworthChecks) {
  struct Case {
    const char *cutoff, *order;
    Strings messages;
  };
  const Case cases[] = {
      {"30", "4", {}},
      {"180", "15", {}},
      {"200", "4", {"The cut-off value must be between 0 and 180"}},
      {"", "", {"No cutoff frequency has been specified"}},
      {"30", "", {"No filter order has been specified"}},
      {"30", "16", {"The order must be between 1 and 15"}},
      // A cut-off of 0 and an order of 0 give the filter no form.
      {"0", "4", {"The cut-off value must be between 0 and 180"}},
      {"30", "0", {"The order must be between 1 and 15"}},
      // A filled box is refused for what it holds: a lone point is no cut-off.
      {".", "4", {"The cut-off value must be between 0 and 180"}},
      // An order beyond 32 bits is out of range, not wrapped into it (4294967300 = 2^32 + 4).
      {"30", "4294967300", {"The order must be between 1 and 15"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cutoff) + " / " + c.order);
    host.calls.clear();
    OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
      page.RadioBtnButterClick();
      EXPECT_TRUE(page.EditCutOff->isEnabled());
      EXPECT_FALSE(page.EditLambda->isEnabled());
      page.EditCutOff->setText(c.cutoff);
      page.EditOrder->setText(c.order);
      emit page.ListBox->itemChosen(1);
      EXPECT_EQ(Messages(), c.messages);
      EXPECT_EQ(host.Plots().size(), c.messages.empty() ? 1u : 0u);
      EXPECT_EQ(page.EditCutOff->text().toStdString(), c.cutoff);
      EXPECT_EQ(page.EditOrder->text().toStdString(), c.order);
    });
  }
}

TEST_F(LowpassPageTest, HodrickPrescottChecks) {
  const std::string range = "The value must be greater than 0 and no greater than 20,000";
  // A box visibly filled is never said to be empty: 400 digits are out of range.
  const std::string digits400(400, '9');
  const std::pair<const char*, Strings> cases[] = {
      {"1600", {}},
      {"20000", {}},
      {"0.5", {}},
      {"20001", {range}},
      {"30000", {range}},
      {"0", {range}},
      {"", {"No smoothing parameter has been specified"}},
      {".", {range}},
      {digits400.c_str(), {range}},
  };
  for (const auto& [lambda, messages] : cases) {
    SCOPED_TRACE(lambda);
    host.calls.clear();
    OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
      page.RadioBtnLeserClick();
      EXPECT_FALSE(page.EditOrder->isEnabled());
      page.EditLambda->setText(lambda);
      emit page.ListBox->itemChosen(3);
      EXPECT_EQ(Messages(), messages);
      EXPECT_EQ(host.Plots().size(), messages.empty() ? 2u : 0u);
      EXPECT_EQ(wb.WeHaveATrendCycle, messages.empty());
      EXPECT_EQ(page.EditLambda->text().toStdString(), lambda);
      wb.WeHaveATrendCycle = false;
    });
  }
}

TEST_F(LowpassPageTest, KeysOutsideABoxRuleAreRefused) {
  OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
    page.RadioBtnButterClick();
    QTest::keyClicks(page.EditOrder, "1.2a");
    QTest::keyClicks(page.EditCutOff, "2.5x");
    EXPECT_EQ(page.EditOrder->text(), "12");
    EXPECT_EQ(page.EditCutOff->text(), "2.5");
  });
  OnPage<TFvarismoooth>([&](TFvarismoooth& page) { QTest::keyClicks(page.EdtReguLamb, "16.0"); });
  EXPECT_EQ(Messages(), (Strings{"Enter integer values only", "Enter integer values only",
                                 "Enter numeric values only", "Enter integer values only"}));
}

TEST_F(LowpassPageTest, TheGainIsShownAloneOrOverThePeriodogramOfTheResiduals) {
  OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
    page.RadioBtnButterClick();
    page.EditCutOff->setText("30");
    page.EditOrder->setText("6");
    SaveShot(page, "wienerfilts_page");
    page.ListBoxClick(1);
    // After the plot the boxes keep their values and stay open for another; the family
    // chosen again keeps them too.
    EXPECT_TRUE(page.EditCutOff->isEnabled());
    EXPECT_TRUE(page.EditOrder->isEnabled());
    EXPECT_FALSE(page.EditLambda->isEnabled());
    page.RadioBtnButterClick();
    EXPECT_EQ(page.EditCutOff->text(), "30");
    EXPECT_EQ(page.EditOrder->text(), "6");
    page.EditCutOff->setText("35");
    wb.ResidueVec = wb.DataVector;
    wb.ResidueBox = wb.DataBox;
    wb.WeHavePolyResiduals = true;
    page.ListBoxClick(1);
  });
  const auto plots = host.Plots();
  ASSERT_EQ(plots.size(), 2u);
  EXPECT_EQ(plots[0].graphType, SpectraGraph);
  EXPECT_EQ(plots[0].plotBox.YMin, 0);
  EXPECT_EQ(plots[1].graphType, BackgroundPlot);
  EXPECT_EQ(wb.SpectraBox.NoPunct, wb.ScreenBox.X2 - wb.ScreenBox.X1);
  EXPECT_EQ(wb.FilterSpec.Seasonality, Quarterly);
  EXPECT_EQ(wb.FilterSpec.Cutoff, 35.0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LowpassPageTest, EmptyLinesAndOtherFamiliesComputeNothing) {
  OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
    page.RadioBtnLeserClick();
    emit page.ListBox->itemChosen(0);  // the checks run
    page.EditLambda->setText("1600");
    emit page.ListBox->itemChosen(2);
  });
  EXPECT_EQ(Messages(), (Strings{"No smoothing parameter has been specified"}));
  host.calls.clear();
  // A family chosen on the lowpass page, and no button here: a click does nothing at all.
  wb.FilterSpec.FilterFamily = IdealLowpass;
  OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
    EXPECT_FALSE(page.RadioBtnButter->isChecked());
    EXPECT_FALSE(page.RadioBtnLeser->isChecked());
    page.ListBoxClick(1);
    page.ListBoxClick(3);
  });
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(wb.WeHaveATrendCycle);
}

// A filter the core cannot compute, or a frame it cannot fill, is refused with its reason:
// nothing is plotted and no flag is set.
TEST_F(LowpassPageTest, CoreRefusalsAreShownAndNothingIsFlagged) {
  OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
    page.RadioBtnButterClick();
    page.EditCutOff->setText("0.5");
    page.EditOrder->setText("15");
    page.ListBoxClick(3);
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("For a Butterworth filter of order 15 the cut-off value must be at least", 0),
            0u);
  wb.ScreenBox.X2 = wb.ScreenBox.X1;
  OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
    page.RadioBtnLeserClick();
    page.EditLambda->setText("1600");
    page.ListBoxClick(1);
  });
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].rfind("The plot frame is 0 points wide", 0), 0u);
  wb.DataBox.NoPunct = 2;  // too short for second differences
  OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
    page.RadioBtnLeserClick();
    page.EditLambda->setText("1600");
    page.ListBoxClick(3);
  });
  ASSERT_EQ(Messages().size(), 3u);
  EXPECT_EQ(Messages()[2].rfind("A trend filter needs a series of at least 3", 0), 0u);
  EXPECT_TRUE(host.Plots().empty());
  EXPECT_FALSE(wb.WeHaveATrendCycle);
  EXPECT_FALSE(wb.WeHaveTrendCycleResiduals);
}

TEST_F(LowpassPageTest, ViewingShadesTheIntervalAndKeepsTheBoxes) {
  wb.SProfile = Square;
  OnPage<TFvarismoooth>([&](TFvarismoooth& page) {
    // The profile chosen before is shown.
    EXPECT_TRUE(page.RadioBtnSquare->isChecked());
    page.EdtFirstC->setText("50");
    page.EdtFirstL->setText("5");
    page.EdtReguLamb->setText("1600");
    page.ListBoxClick(0);
    EXPECT_EQ(page.Settings().Centre[1], 50);
    EXPECT_EQ(page.Settings().Width[1], 5);
    EXPECT_EQ(page.Settings().Lambda[0], 1600);
    EXPECT_EQ(page.Settings().Centre[2], -10);
    EXPECT_EQ(page.Settings().Lambda[1], -10.0);
    // The intervals shaded are recorded for the figures.
    EXPECT_EQ(wb.SBandCentre[1], 50);
    SaveShot(page, "varismooth_page");
    // The figure has closed: what was typed is still there.
    EXPECT_EQ(page.EdtFirstC->text(), "50");
    EXPECT_EQ(page.EdtFirstL->text(), "5");
    EXPECT_EQ(page.EdtReguLamb->text(), "1600");
    EXPECT_EQ(page.Settings().Profile, Square);
    EXPECT_TRUE(page.RadioBtnSquare->isChecked());
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(PlotTypes(), std::vector<Graph>{DataGraph});
  EXPECT_EQ(shaded, std::vector<bool>{true});
  EXPECT_FALSE(wb.DoSmoothingBands);
}

// The refusals of the interval and value checks, on 100 points (BandLimit 25).
TEST_F(LowpassPageTest, VariableSmoothingChecks) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> boxes;  // box number (C1 L1 Λ1 C2 .. Λ3 Reg), text
    int line;
    Strings messages;
  };
  const Case cases[] = {
      {"no profile", {{9, "1600"}}, 2, {"You must select a Smoothing Profile"}},
      {"width 26",
       {{0, "50"}, {1, "26"}},
       0,
       {"The width of the first band is excessive. It exceeds half the span of the data."}},
      // The third band is refused with its own sentence, as the other two are.
      {"third width",
       {{6, "50"}, {7, "26"}},
       0,
       {"The width of the third band is excessive. It exceeds half the span of the data."}},
      {"overlap",
       {{0, "40"}, {1, "12"}, {3, "60"}, {4, "12"}},
       0,
       {" The first band overlaps with the second band"}},
      // A centre beyond 32 bits stays beyond the data (4294967346 = 2^32 + 50).
      {"huge centre",
       {{0, "4294967346"}, {1, "5"}},
       0,
       {"The centre of the first band is beyond the limit of the data."}},
      // A smoothing value too large to mean anything is refused for its box.
      {"huge regular value",
       {{9, "1000000000000000000000000000000000000000"}},
       2,
       {"The regular smoothing parameter is too large."}},
      {"no regular value",
       {{0, "50"}, {1, "5"}, {2, "1"}},
       2,
       {"You must select a value for the regular smoothing parameter.\r"
        "You must select a Smoothing Profile"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.calls.clear();
    wb.SProfile = {};
    OnPage<TFvarismoooth>([&](TFvarismoooth& page) {
      NumberField* boxes[10] = {page.EdtFirstC,  page.EdtFirstL,  page.EdtFirstLamb,
                                page.EdtSecondC, page.EdtSecondL, page.EdtSecondLamb,
                                page.EdtThirdC,  page.EdtThirdL,  page.EdtThirdLamb,
                                page.EdtReguLamb};
      for (const auto& [box, text] : c.boxes) boxes[box]->setText(text);
      page.ListBoxClick(c.line);
    });
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_TRUE(host.Plots().empty());
    EXPECT_FALSE(wb.WeHaveATrendCycle);
  }
}

// A regular value of 0 is refused by the smoother with its reason; a No to a question stops
// the step; nothing is computed either way.
TEST_F(LowpassPageTest, SmoothingRefusalsAndQuestions) {
  wb.SProfile = Triangle;
  host.answers = {true, false};
  OnPage<TFvarismoooth>([&](TFvarismoooth& page) {
    page.EdtReguLamb->setText("0");
    page.ListBoxClick(2);
  });
  OnPage<TFvarismoooth>([&](TFvarismoooth& page) {
    page.EdtReguLamb->setText("1600");
    page.ListBoxClick(2);
  });
  EXPECT_EQ(Messages(), Strings{"The regular smoothing parameter must be greater than zero."});
  EXPECT_EQ(host.Texts(HostCall::Confirm),
            Strings(2,
                    "For Quarterly data, the regular smoothing parameter should be no less "
                    "than 14400. Do you wish to proceed?"));
  EXPECT_TRUE(host.Plots().empty());
  EXPECT_FALSE(wb.WeHaveATrendCycle);
  EXPECT_FALSE(wb.WeHavePolyResiduals);
  EXPECT_FALSE(wb.DoSmoothingBands);
}

TEST_F(LowpassPageTest, SmoothingMakesTheTrendAndOffersItsResiduals) {
  wb.SProfile = Bell;
  OnPage<TFvarismoooth>([&](TFvarismoooth& page) {
    page.EdtFirstC->setText("60");
    page.EdtFirstL->setText("8");
    page.EdtFirstLamb->setText("0");
    page.EdtReguLamb->setText("14400");
    page.ListBoxClick(2);
  });
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(PlotTypes(), (std::vector<Graph>{DataOverplotGraph, DataGraph}));
  EXPECT_EQ(shaded, (std::vector<bool>{true, false}));
  const auto plots = host.Plots();
  EXPECT_EQ(plots[1].plotBox.NoPunct, 100);
  EXPECT_TRUE(wb.WeHaveATrendCycle);
  EXPECT_TRUE(wb.WeHavePolyResiduals);
  EXPECT_FALSE(wb.DoSmoothingBands);
  for (LongInt t = 0; t < 100; ++t) {
    ASSERT_TRUE(std::isfinite(wb.TrendVector[t]));
    EXPECT_NEAR(wb.TrendVector[t] + wb.ResidueVec[t], wb.DataVector[t], 1e-9);
  }
}

TEST_F(LowpassPageTest, NothingIsCutAtALargerFont) {
  OnPage<TFwienerfilts>([&](TFwienerfilts& page) {
    page.RadioBtnLeserClick();
    ExpectRoomAtALargerFont(page, "wienerfilts_page_large");
  });
  OnPage<TFvarismoooth>(
      [&](TFvarismoooth& page) { ExpectRoomAtALargerFont(page, "varismooth_page_large"); });
}

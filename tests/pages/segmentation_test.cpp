// The segmentation page, opened from the get-data menu.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "data_pages.h"
#include "room_check.h"
#include "pages/deletedata.h"
#include "pages/segmentation.h"
#include "pages/widgets.h"

using namespace sa::pages;

namespace {

// Message expected whenever the segments to be plotted would be shorter than 50 points.
const std::string TooShort =
    "The minimum length of a data segment is 50 points. Please respecify the length.";

}  // namespace

class SegmentationTest : public DataPageTest {
 protected:
  // Queues drive for the segmentation page and then clicks row 6 of a get-data page, which opens
  // it. drive runs while that page is open and shown, before ListDataClick returns.
  void OnPage(std::function<void(TFsegmentation&)> drive) {
    TFgetdata get(wb, nav);
    steps.push_back(On<TFsegmentation>([drive](TFsegmentation& page) {
      page.show();
      drive(page);
    }));
    get.ListDataClick(6);
  }
  // Point counts of the plotted boxes, in the order they were plotted.
  std::vector<LongInt> PlottedLengths() const {
    std::vector<LongInt> out;
    for (const auto& p : host.Plots()) out.push_back(p.plotBox.NoPunct);
    return out;
  }
};

// 520 points in 10 segments gives a length of 52 with 0 left over. Once a count is typed, the
// residual text is rebuilt without the spaces before its line breaks.
TEST_F(SegmentationTest, TenSegmentsOf520PointsArePlottedOneAfterAnother) {
  Series(520, [](int t) { return std::sin(t / 9.0) + t / 100.0; });
  OnPage([&](TFsegmentation& page) {
    EXPECT_EQ(page.windowTitle(), "SEGMENT THE DATA");
    EXPECT_EQ(page.EdtPointsNo->text(), "520");
    EXPECT_EQ(page.ResidualsText->text(),
              "The residual data points \nwill be shared amongst \nthe data segments");
    EXPECT_FALSE(page.EdDataLength->isEnabled());
    EXPECT_TRUE(page.EdDataLength->font().bold());
    Type(page.EdtNoOfSegs, "10");
    EXPECT_EQ(page.EdDataLength->text(), "52");
    EXPECT_EQ(page.EdtNoOfRes->text(), "0");
    EXPECT_EQ(page.ResidualsText->text(),
              "The residual data points\nwill be shared amongst\nthe data segments");
    // Row 3 plots each segment in turn. The legends give ordinals for the first three, numbers for
    // the middle ones, and "final" for the last.
    page.ListBoxClick(3);
  });
  const auto plots = host.Plots();
  ASSERT_EQ(plots.size(), 10u);
  EXPECT_EQ(plots[0].legend, "The first segment of the data");
  EXPECT_EQ(plots[1].legend, "The second segment of the data");
  EXPECT_EQ(plots[2].legend, "The third segment of the data");
  EXPECT_EQ(plots[3].legend, "The 4th segment of the data");
  EXPECT_EQ(plots[9].legend, "The final segment of the data");
  EXPECT_EQ(PlottedLengths(), std::vector<LongInt>(10, 52));
  EXPECT_TRUE(Messages().empty());
}

// 130 points. A length of 49 gives 2 segments, but 49 is under 50, so the first click is refused.
// A length of 50 gives 2 segments with 30 left over, and those 30 are appended to the last
// segment, so the plots are 50 and 80 points long.
TEST_F(SegmentationTest, ALengthAppendsTheResidueToTheFinalSegment) {
  Series(130, [](int t) { return t % 7; });
  OnPage([&](TFsegmentation& page) {
    page.RadioBtnSegLength->setChecked(true);
    // In length mode the residual text is cleared and the count box is disabled, since the count
    // is worked out from the length.
    EXPECT_TRUE(page.ResidualsText->text().isEmpty());
    EXPECT_FALSE(page.EdtNoOfSegs->isEnabled());
    Type(page.EdDataLength, "49");
    EXPECT_EQ(page.EdtNoOfSegs->text(), "2");
    page.ListBoxClick(3);
    Erase(page.EdDataLength);
    Type(page.EdDataLength, "50");
    EXPECT_EQ(page.EdtNoOfSegs->text(), "2");
    EXPECT_EQ(page.EdtNoOfRes->text(), "30");
    EXPECT_EQ(page.ResidualsText->text(),
              "The residual data points\nwill be appended to the\nfinal segment");
    page.ListBoxClick(3);
    // 4 segments of 130 points are 32 long: too short to plot.
    page.RadioBtnNoOfSegs->setChecked(true);
    EXPECT_TRUE(page.EdDataLength->text().isEmpty());
    Erase(page.EdtNoOfSegs);  // it still shows the count worked out from the length
    Type(page.EdtNoOfSegs, "4");
    EXPECT_EQ(page.EdDataLength->text(), "32");
    EXPECT_EQ(page.EdtNoOfRes->text(), "2");
    page.ListBoxClick(3);
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{TooShort, TooShort}));
  EXPECT_EQ(PlottedLengths(), (std::vector<LongInt>{50, 80}));
}

// A count or length of 0, or one too large to hold, leaves no segmentation to plot.
TEST_F(SegmentationTest, ZeroAndHugeEntriesAreRefused) {
  // Three clicks and the edits between them must yield exactly these five messages, in this order,
  // and no plot.
  Series(200, [](int t) { return t; });
  OnPage([&](TFsegmentation& page) {
    Type(page.EdtNoOfSegs, "2");
    Erase(page.EdtNoOfSegs);
    Type(page.EdtNoOfSegs, "0");
    EXPECT_TRUE(page.EdDataLength->text().isEmpty());
    page.ListBoxClick(3);
    Erase(page.EdtNoOfSegs);
    Type(page.EdtNoOfSegs, "2");
    // Appending ten zeros to the "2" already typed makes a count too large to hold, and the length
    // box stays blank.
    Type(page.EdtNoOfSegs, "0000000000");  // 20000000000
    EXPECT_TRUE(page.EdDataLength->text().isEmpty());
    page.ListBoxClick(3);
    page.RadioBtnSegLength->setChecked(true);
    Type(page.EdDataLength, "0");
    page.ListBoxClick(3);
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "The number of segments must be at least 1. Please respecify.",
                            TooShort, TooShort,
                            "The segment length must be at least 1. Please respecify.",
                            TooShort}));
  EXPECT_TRUE(host.Plots().empty());
}

// A segmentation made before the data were shortened is not kept for them: the page, opened
// again with empty boxes, asks for one, and nothing is plotted.
TEST_F(SegmentationTest, ASegmentationOfLongerDataIsRefused) {
  // 500 points, with a length of 100 typed and then RETURN. Row 8 of the get-data menu opens the
  // delete page, which cuts the data to 250 points. Reopened, the page plots nothing and answers
  // with the too-short message.
  Series(500, [](int t) { return t; });
  OnPage([&](TFsegmentation& page) {
    page.RadioBtnSegLength->setChecked(true);
    Type(page.EdDataLength, "100");
    page.BtnRETURNClick();
  });
  TFgetdata get(wb, nav);
  steps.push_back(On<TFdeletedata>([&](TFdeletedata& page) {
    page.show();
    Type(page.EdtPointsEnd, "250");
    page.ListBoxClick(3);
    page.BtnRETURNClick();
  }));
  get.ListDataClick(8);
  ASSERT_EQ(wb.DataBox.NoPunct, 250);
  OnPage([&](TFsegmentation& page) { page.ListBoxClick(3); });
  EXPECT_EQ(Messages(), std::vector<std::string>{TooShort});
  EXPECT_TRUE(host.Plots().empty());
}

// After every figure the page is activated again: the series chosen and the segmentation
// typed stay, and the segments of the residuals all come from the residuals.
TEST_F(SegmentationTest, TheChosenSeriesAndSegmentationSurviveTheFigures) {
  // 120 monthly points from 50 to 169. The residuals stay within 1 + 0.002 * 119, about 1.24, so
  // every plot of them has YMax under 2.
  Series(120, [](int t) { return 50.0 + t; }, Monthly);
  wb.ResidueBox = wb.DataBox;
  for (int t = 0; t < 120; ++t) wb.ResidueVec[t] = std::cos(t * 0.5236) + 0.002 * t;
  MakeDataBox(wb.ResidueBox, wb.ResidueVec);
  RealPlotPages("segmentation");
  OnPage([&](TFsegmentation& page) {
    // Without polynomial residuals the deviations choice is disabled.
    EXPECT_FALSE(page.RadioBtnDeviations->isEnabled());
  });
  wb.WeHavePolyResiduals = true;
  OnPage([&](TFsegmentation& page) {
    ASSERT_TRUE(page.RadioBtnDeviations->isEnabled());
    page.RadioBtnDeviations->setChecked(true);
    // Two segments of 120 points are 60 long. After the figures the page still shows the
    // deviations choice, the count 2 and the length 60.
    Type(page.EdtNoOfSegs, "2");
    page.ListBoxClick(3);
    EXPECT_TRUE(page.RadioBtnDeviations->isChecked());
    EXPECT_EQ(page.EdtNoOfSegs->text(), "2");
    EXPECT_EQ(page.EdDataLength->text(), "60");
    page.RadioBtnRawData->setChecked(true);
    page.ListBoxClick(3);
    page.RadioBtnDeviations->setChecked(true);
    // Row 1 plots the whole series chosen, and that is the residuals here, so both plots are 120
    // points long.
    page.ListBoxClick(1);
    page.ListBoxClick(1);
    SaveShot(page, "segmentation_page");
    ExpectRoomAtALargerFont(page, "segmentation_page_large");
  });
  const auto plots = host.Plots();
  ASSERT_EQ(plots.size(), 6u);
  // Segments of the residuals, then of the data, then the residuals whole, twice.
  EXPECT_EQ(PlottedLengths(), (std::vector<LongInt>{60, 60, 60, 60, 120, 120}));
  EXPECT_LT(plots[0].plotBox.YMax, 2);
  EXPECT_LT(plots[1].plotBox.YMax, 2);
  // The data segments are 50..109 and 110..169, so the first starts at 50 and the second ends at
  // 169.
  EXPECT_DOUBLE_EQ(plots[2].plotBox.YMin, 50);
  EXPECT_DOUBLE_EQ(plots[3].plotBox.YMax, 169);
  EXPECT_EQ(plots[4].legend, "A plot of all of the data");
  EXPECT_LT(plots[4].plotBox.YMax, 2);
  EXPECT_LT(plots[5].plotBox.YMax, 2);
  EXPECT_TRUE(Messages().empty());
}

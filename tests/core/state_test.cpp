#include <gtest/gtest.h>

#include "core/workbench.h"
#include "support/scripted_host.h"

using namespace sa::core;

TEST(BoundedArray, RefusesEveryIndexOutsideItsRange) {
  Vector v;
  EXPECT_NO_THROW(v[-2] = 1);
  EXPECT_NO_THROW(v[100] = 2);
  EXPECT_THROW(v[-3], std::out_of_range);
  EXPECT_THROW(v[101], std::out_of_range);
  LongVector l;
  EXPECT_THROW(l[521], std::out_of_range);
  EXPECT_THROW(l[-1], std::out_of_range);
  SeasMatrix m;
  EXPECT_THROW(m[0][13], std::out_of_range);
  CleftArray c;
  EXPECT_THROW(c[0], std::out_of_range);
  EXPECT_EQ(v[100], 2);
}

TEST(BoundedArray, AssignmentCopiesTheWholeArray) {
  LongVector a, b;
  a[0] = 1;
  a[520] = 2;
  b = a;
  a[0] = 5;
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[520], 2);
}

TEST(Workbench, StartsAsARunShouldAndResetsOnlyDerivedFlags) {
  Bench b;
  Workbench& wb = b.wb;
  EXPECT_TRUE(wb.NoPageParameters);
  EXPECT_TRUE(wb.DataAreTrended);
  EXPECT_FALSE(wb.ThereIsData);
  EXPECT_EQ(wb.DataBox.NoPunct, 0);
  EXPECT_EQ(wb.DataName, "an unnamed series");
  EXPECT_EQ(wb.NameStore, wb.DataName);
  EXPECT_EQ(Code(Other), 9);

  wb.ThereIsData = wb.EnoughData = wb.LogsTaken = wb.BadElements = wb.MeanAdjustedData = true;
  wb.DataAreTrended = false;
  wb.WeHavePolyResiduals = wb.WeHaveTrendCycleResiduals = wb.DataExtrapolated = true;
  wb.WeHaveATrendCycle = wb.WeHaveACycle = wb.MonthStopVisit = wb.DoSmoothingBands = true;
  wb.SeasChange = wb.DoSeasonalAdjustment = wb.WeHaveSeasonalComponent = true;
  wb.WeHaveSeasonallyAdjustedData = wb.DiscardFromStart = wb.DiscardFromEnd = true;
  ResetGlobalFlags(wb);
  EXPECT_TRUE(wb.ThereIsData && wb.EnoughData && wb.LogsTaken && wb.BadElements &&
              wb.MeanAdjustedData);
  EXPECT_FALSE(wb.DataAreTrended);
  EXPECT_FALSE(wb.WeHavePolyResiduals || wb.WeHaveTrendCycleResiduals || wb.DataExtrapolated ||
               wb.WeHaveATrendCycle || wb.WeHaveACycle || wb.MonthStopVisit ||
               wb.DoSmoothingBands || wb.SeasChange || wb.DoSeasonalAdjustment ||
               wb.WeHaveSeasonalComponent || wb.WeHaveSeasonallyAdjustedData ||
               wb.DiscardFromStart || wb.DiscardFromEnd);

  wb.NoPageParameters = false;
  wb.FilterSpec.Seasonality = Monthly;
  wb.FilterSpec.OldProfile = Sigmoid;
  wb.DataName = "GDP";
  StartUpReset(wb);
  EXPECT_TRUE(wb.NoPageParameters && wb.DataAreTrended);
  EXPECT_FALSE(wb.ThereIsData);
  EXPECT_EQ(wb.FilterSpec.Seasonality, Frequency{});
  EXPECT_EQ(wb.FilterSpec.OldProfile, TransitionProfile{});
  EXPECT_EQ(wb.DataName, "an unnamed series");
  EXPECT_EQ(wb.NameStore, "an unnamed series");
}

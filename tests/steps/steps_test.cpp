// The shared flow: readiness needs in order, menu tables, and the ends of a step.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/fileerror.h"
#include "steps/data.h"
#include "steps/flow.h"
#include "steps/menu.h"
#include "steps/menus.h"
#include "steps/needs.h"
#include "support/scripted_host.h"

using namespace sa::core;
using namespace sa::steps;

namespace {

// AllNeeds lists every need in the order CheckNeeds is expected to test them; the tests below
// depend on that order, because only the first unmet need becomes the refusal.
const Needs AllNeeds = {PageParametersSet, DataRead, SeasonalFrequency, Detrended, WholeYears};

// Ready meets every need in AllNeeds. With 120 monthly points the data also hold whole years (120
// / 12 = 10), so no warning is raised.
void Ready(Workbench& wb, LongInt n, Frequency frequency) {
  wb.NoPageParameters = false;
  wb.ThereIsData = true;
  wb.DataBox.NoPunct = n;
  wb.DataBox.DataFrequency = frequency;
  wb.WeHavePolyResiduals = true;
}

TEST(Needs, TheFirstUnmetNeedInOrderIsTheRefusal) {
  struct Case {
    const char* what;
    void (*spoil)(Workbench&);
    std::string refusal;
  };
  // Each case spoils a ready workbench. The expected refusal is the one for the earliest spoilt
  // need in AllNeeds' order, so "other and trended" reports the frequency rather than the
  // detrending. An empty refusal means the check passes.
  const Case cases[] = {
      {"ready", [](Workbench&) {}, ""},
      {"no page parameters, no data",
       [](Workbench& wb) { wb.NoPageParameters = true, wb.ThereIsData = false; },
       "There are no page parameters"},
      {"no data", [](Workbench& wb) { wb.ThereIsData = false; }, "No data have yet been read"},
      {"annual", [](Workbench& wb) { wb.DataBox.DataFrequency = Annual; },
       "The data frequency must be Monthly of Quarterly"},
      {"other and trended",
       [](Workbench& wb) { wb.DataBox.DataFrequency = Other, wb.WeHavePolyResiduals = false; },
       "The data frequency must be Monthly of Quarterly"},
      {"not detrended", [](Workbench& wb) { wb.WeHavePolyResiduals = false; },
       "The data have yet to be detrended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    Ready(b.wb, 120, Monthly);
    c.spoil(b.wb);
    const Status s = CheckNeeds(b.wb, AllNeeds);
    EXPECT_EQ(s.ok(), c.refusal.empty());
    EXPECT_EQ(s.Refusal(), c.refusal);
    // CheckNeeds only returns a Status; showing the refusal is left to the caller, so a refusal
    // must leave the host untouched.
    EXPECT_TRUE(b.host.calls.empty()) << "a need only refuses; the caller shows it";
  }
}

// 121 monthly points is not divisible by 12, so the whole-years need warns and asks. Answers are
// used in order: the first check gets no and declines with an empty refusal, and the second gets
// yes and passes. That gives two identical warnings.
TEST(Needs, BrokenYearsAskAndANoDeclines) {
  Bench b;
  Ready(b.wb, 121, Monthly);
  b.host.answers = {false, true};
  const Status no = CheckNeeds(b.wb, AllNeeds);
  EXPECT_FALSE(no.ok());
  EXPECT_TRUE(no.Refusal().empty()) << "the user has already answered";
  EXPECT_TRUE(CheckNeeds(b.wb, AllNeeds).ok());
  const std::string warning =
      " The number of monthly observations is 121, which is not divisible by 12. It is "
      "advised that, before seasonally adjusting the data, you should discard one point.\r Do "
      "you wish to proceed?";
  EXPECT_EQ(b.host.Texts(HostCall::Warn), (std::vector<std::string>{warning, warning}));

  // 102 quarterly points leaves 102 mod 4 = 2 points over, so the warning asks to discard "2
  // points". Then 100 quarterly points is 25 whole years and adds no warning, so the count stays
  // at three.
  Ready(b.wb, 102, Quarterly);
  b.host.answers = {true};
  EXPECT_TRUE(DataAlert(b.wb, b.wb.DataBox).ok());
  EXPECT_EQ(b.host.Texts(HostCall::Warn).back(),
            " The number of quarterly observations is 102, which is not divisible by 4. It is "
            "advised that, before seasonally adjusting the data, you should discard 2 points.\r "
            "Do you wish to proceed?");
  Ready(b.wb, 100, Quarterly);
  EXPECT_TRUE(DataAlert(b.wb, b.wb.DataBox).ok());
  EXPECT_EQ(b.host.Texts(HostCall::Warn).size(), 3u) << "whole years are not asked about";
}

TEST(MenuTables, RowsRunTheirActionOnlyOnceTheirNeedsAreMet) {
  Bench b;
  int ran = 0;
  const MenuTable table{"T",
                        Spaced({{"1. One", '1', {DataRead}, [&] { return ++ran, Status::Ok(); }},
                                {"a. Two", 'a', {}, [] { return Status::Refuse("Not now"); }},
                                NotAvailable(b.wb, "3. Three", '3')}),
                        {}};
  // Spaced puts an empty separator between the given rows, so three rows become five entries, with
  // rows at 0, 2 and 4. EntryForKey finds the 'a' row for 'A' and returns null for an unknown key.
  ASSERT_EQ(table.entries.size(), 5u);
  EXPECT_EQ(table.entries[1].label, "");
  EXPECT_EQ(EntryForKey(table, 'A'), &table.entries[2]);
  EXPECT_EQ(EntryForKey(table, '9'), nullptr);

  PerformEntry(b.wb, table.entries[1]);  // a separator does nothing
  // Before any data are read, the DataRead need refuses and the action does not run. Once
  // ThereIsData is set, the action runs exactly once.
  PerformEntry(b.wb, table.entries[0]);
  EXPECT_EQ(ran, 0);
  b.wb.ThereIsData = true;
  PerformEntry(b.wb, table.entries[0]);
  EXPECT_EQ(ran, 1);
  PerformEntry(b.wb, table.entries[2]);
  PerformEntry(b.wb, table.entries[4]);
  EXPECT_EQ(b.host.Texts(HostCall::Message),
            (std::vector<std::string>{"No data have yet been read", "Not now"}));
  EXPECT_EQ(b.host.Texts(HostCall::Information), std::vector<std::string>{StepNotAvailable});
}

TEST(MenuTables, TheMainMenuChecksInItsOrderAndPrepares) {
  Bench b;
  int opened = 0;
  const Action open = [&] { return ++opened, Status::Ok(); };
  // The counting action fills the first four slots and frequencyDomainFilter. Item 3 refuses
  // without page parameters. Item 7 refuses while the data are not detrended and leaves
  // DoSeasonalAdjustment false. Only the second attempt, with the needs met, sets it and opens its
  // step, so opened ends at one.
  MainMenuSteps steps{open, open, open, open};
  steps.frequencyDomainFilter = open;
  const MenuTable main = MainMenu(b.wb, steps);
  ASSERT_EQ(main.entries.size(), 17u);
  EXPECT_EQ(main.entries[14].label, "8. Save and Exit");
  EXPECT_EQ(main.entries[16].label, "9. Diagnose Residual Seasonality");
  PerformEntry(b.wb, *EntryForKey(main, '3'));
  Ready(b.wb, 120, Monthly);
  b.wb.WeHavePolyResiduals = false;
  PerformEntry(b.wb, *EntryForKey(main, '7'));
  EXPECT_FALSE(b.wb.DoSeasonalAdjustment);
  b.wb.WeHavePolyResiduals = true;
  PerformEntry(b.wb, *EntryForKey(main, '7'));
  EXPECT_TRUE(b.wb.DoSeasonalAdjustment);
  EXPECT_EQ(b.host.Texts(HostCall::Message),
            (std::vector<std::string>{"There are no page parameters",
                                      "The data have yet to be detrended"}));
  EXPECT_EQ(opened, 1);
}

TEST(StepEnds, FileErrorsAndProgrammingErrorsAreReported) {
  Bench b;
  b.wb.ThereIsData = true;
  b.wb.DataVector[3] = 7;
  EXPECT_FALSE(RunFileOperation(b.host, [] { throw FileError("The file x cannot be read."); }));
  EXPECT_TRUE(RunFileOperation(b.host, [] {}));
  // An index outside a bounded array is a programming error: reported, the data kept.
  EXPECT_FALSE(GuardStep(b.host, [&] { b.wb.DataVector[b.wb.DataVector.Size()] = 0; }));
  EXPECT_TRUE(GuardStep(b.host, [] {}));
  const auto reports = b.host.Texts(HostCall::ReportError);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "The file x cannot be read.");
  EXPECT_EQ(reports[1], "An internal error stopped this step: index 521 outside 0..520");
  EXPECT_TRUE(b.wb.ThereIsData);
  EXPECT_EQ(b.wb.DataVector[3], 7);
}

// Proceed is true only for Ok. A declined step shows nothing because the user already answered,
// and a refusal shows its sentence once, so the host sees a single call.
TEST(StepEnds, ProceedShowsARefusalButNotADeclinedStep) {
  Bench b;
  EXPECT_TRUE(Proceed(b.host, Status::Ok()));
  EXPECT_FALSE(Proceed(b.host, Status::Declined()));
  EXPECT_FALSE(Proceed(b.host, Status::Refuse("No.")));
  EXPECT_EQ(b.host.Texts(HostCall::Message), std::vector<std::string>{"No."});
  EXPECT_EQ(b.host.calls.size(), 1u);
}

}  // namespace

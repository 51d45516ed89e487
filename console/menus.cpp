/*
 * Builds brixold's text menus as tables of numbered rows, each row holding an action, and runs
 * them through RunMenu, which draws the table, reads a row number and performs that row.
 * RunBrixold starts the screen, shows the banner, prepares the ConsoleState and repeats the main
 * menu under GuardConsoleStep until the save-and-exit menu sets s.Quit or the input ends. Most
 * sub-menus are loops that redraw their table until their return row is chosen. The Need helpers
 * stand in front of steps: they detour into a dialog or menu when page parameters or data are
 * missing, then report whether the need is met. ExistingSeries reads the workbench flags and boxes
 * to decide which series the plot and save menus offer. All state lives in the ConsoleState and
 * its Workbench, which the row lambdas capture by reference.
 */
#include "console/menus.h"

#include "console/captions.h"
#include "console/figures.h"
#include "console/filterdialogs.h"
#include "console/reader.h"
#include "console/trenddialogs.h"
#include "core/legends.h"
#include "steps/data.h"
#include "steps/diagnostics.h"
#include "core/text.h"
#include "steps/flow.h"
#include "steps/transform.h"
#include "console/namespace.h"

namespace sa::console {

namespace {

// A numbered row; its number is also its key.
MenuEntry Row(LongInt number, std::string_view text, Action action = {}) {
  // The label is "N. text" and the key is the digit itself for numbers up to 9. For example,
  // Row(3, "Plot") gives the label "3. Plot" and the key '3', while Row(12, ...) gives the key
  // '\0', so that row has no single-digit key.
  return MenuEntry{IntegerToString(number) + ". " + std::string(text),
                   number <= 9 ? static_cast<char>('0' + number) : '\0', {}, std::move(action)};
}

// An action that always goes through.
template <class Step>
Action Do(Step step) {
  // The step is captured by copy, so the action can outlive the call that built it. The returned
  // Status is Ok whatever the step did, so a row wrapped this way never passes a refusal back
  // through its row.
  return [step] {
    step();
    return Status::Ok();
  };
}

// Prints the banner text indented by six columns between blank lines, then waits for Return before
// the state is set up.
void Banner(Console& console) {
  constexpr std::string_view lines[] = {
      "brixold: the console edition of the workbench for seasonal adjustment",
      "",
      "This program implements time-domain procedures for the seasonal",
      "adjustment of economic data. The Wiener-Kolmogorov method is used to",
      "design filters that remove the seasonal fluctuations from the data.",
      "",
      "A trended sequence is adjusted by first extracting a polynomial trend,",
      "then removing the seasonal fluctuations from the sequence of residuals",
      "and finally adding the adjusted residuals back to the polynomial trend.",
      "",
      "The parameters of the filter should be chosen in view of the periodogram",
      "of the detrended data, which shows where the seasonal fluctuations lie.",
      "",
      "Elements of the periodogram adjacent to the seasonal frequency and its",
      "harmonics can be removed by offset filters, placed in series with the",
      "principal central filter.",
  };
  console.WriteLine();
  // Blank lines are written empty rather than indented, so they carry no blanks.
  for (std::string_view line : lines) console.WriteLine(line.empty() ? "" : "      " + std::string(line));
  console.WriteLine();
  console.WaitForReturn(65);
}

// Any kind other than the smoothing, double and triple kinds is named "single filter", the basic
// filter included.
std::string FilterKindName(LongInt kind) {
  switch (kind) {
    case SmoothingKind: return "trend-cycle filter";
    case DoubleKind: return "double filter";
    case TripleKind: return "triple filter";
    default: return "single filter";
  }
}

// A box counts as holding a series only when its point count is positive. Every series offered in
// the plot, save and periodogram menus is checked this way first.
bool Filled(const RBox& box) { return box.NoPunct > 0; }

// The rows of the plot and save menus: one for each series there is, then the return row.
MenuTable SeriesMenuTable(ConsoleState& s, std::string title, SeriesMenu kind,
                          const std::function<Status(const SeriesItem&)>& step) {
  // Series rows are numbered from 1 in the order ExistingSeries gives them. Each row's action
  // captures the step and a copy of its item. The return row takes the next number and has no
  // action. For example, with data and polynomial residuals, rows 1 and 2 plot or save them and
  // row 3 returns.
  MenuTable table{std::move(title), {}, {}};
  LongInt number = 0;
  for (const SeriesItem& item : ExistingSeries(s, kind))
    table.entries.push_back(Row(++number, item.Item, [step, item] { return step(item); }));
  table.entries.push_back(Row(++number, "Return to the Main Menu"));
  return table;
}

// Counts the labelled entries. This equals the number RunMenu gives the last visible row, because
// RunMenu numbers only labelled entries. Callers compare RunMenu's result with it to detect the
// return row, which SeriesMenuTable always puts last.
LongInt LastRow(const MenuTable& table) {
  LongInt rows = 0;
  for (const MenuEntry& entry : table.entries) rows += entry.label.empty() ? 0 : 1;
  return rows;
}

}  // namespace

// After the dialog, the flag is read again, so the result reflects whatever the dialog left
// behind.
bool NeedPageParameters(ConsoleState& s) {
  if (!s.wb.NoPageParameters) return true;
  s.console.Beep(3);
  PageParametersDialog(s);
  return !s.wb.NoPageParameters;
}

// The loud detour: a refusal message and then the whole Get the Data menu, where the user may
// read, transform or plot before coming back.
bool NeedDataByMenu(ConsoleState& s) {
  if (s.wb.ThereIsData) return true;
  RefusalMessage(s.console, "First you must read some data!");
  GetTheDataMenu(s);
  return s.wb.ThereIsData;
}

// The quiet detour: three beeps and straight into the read-data dialog.
bool NeedDataByDialog(ConsoleState& s) {
  if (s.wb.ThereIsData) return true;
  s.console.Beep(3);
  ReadDataDialog(s);
  return s.wb.ThereIsData;
}

// Entries with empty labels act as separators. They are skipped both when drawing and when
// numbering, so the number typed indexes the visible rows and not table.entries.
LongInt RunMenu(ConsoleState& s, const MenuTable& table,
                const std::vector<std::string_view>& explanation) {
  Console& console = s.console;
  std::vector<const MenuEntry*> rows;
  for (const MenuEntry& entry : table.entries)
    if (!entry.label.empty()) rows.push_back(&entry);
  console.ClearScreen();
  console.WriteLine("    " + table.title);
  console.WriteLine();
  for (std::string_view line : explanation) console.WriteLine("    " + std::string(line));
  if (!explanation.empty()) console.WriteLine();
  for (const MenuEntry* row : rows) console.WriteLine("         " + row->label);
  console.WriteLine();
  console.WriteLine(std::string(22, ' ') + "Select a number and press RETURN");
  // Reading is bounded to 1 through the count of visible rows. The chosen number n then selects
  // rows[n - 1].
  const LongInt choice = console.ReadIntegerInInterval(1, static_cast<LongInt>(rows.size()));
  // The number is returned so that looping menus can recognise their return row.
  PerformEntry(s.wb, *rows[static_cast<std::size_t>(choice - 1)]);
  return choice;
}

// The series are chosen by a decision tree over the workbench. The data come first, then one of
// three exclusive branches: polynomial detrending, a Butterworth trend-cycle, or seasonal
// adjustment without detrending. Every entry points at workbench storage, so it stays valid only
// while the workbench keeps those members.
std::vector<SeriesItem> ExistingSeries(const ConsoleState& s, SeriesMenu kind) {
  const Workbench& wb = s.wb;
  const bool plot = kind == SeriesMenu::Plot;
  std::vector<SeriesItem> items;
  // Without data, or with an empty data box, nothing at all is offered. SaveTheComponentsMenu
  // relies on this empty list to show its "no data" screen.
  if (!wb.ThereIsData || !Filled(wb.DataBox)) return items;
  const std::string& name = wb.DataName;
  items.push_back({plot ? "Plot the Data Sequence" : "Save the Data Sequence", &wb.DataVector,
                   &wb.DataBox, DataLegend(wb.DataBox, name)});
  // A seasonal component needs both its flag and a filled box. Adjusted data additionally need
  // their own flag, and each adjusted item also checks its own box.
  const bool seasonal = wb.WeHaveSeasonalComponent && Filled(wb.SeasonBox);
  const bool adjusted = seasonal && wb.WeHaveSeasonallyAdjustedData;
  const std::string seasonalItem = plot ? "Plot the Seasonal Component" : "Save the Seasonal Component";
  // Polynomial residuals take precedence: when they exist, the trend-cycle branch is not examined,
  // even if a trend-cycle is also flagged.
  if (wb.WeHavePolyResiduals && Filled(wb.ResidueBox)) {
    items.push_back({plot ? "Plot the Polynomial Residuals" : "Save the Polynomial Residuals",
                     &wb.ResidueVec, &wb.ResidueBox,
                     PolynomialResiduals(wb.PolyParas, wb.DataBox, name)});
    if (seasonal)
      items.push_back({seasonalItem, &wb.SeasonVec, &wb.SeasonBox,
                       SeasonalComponentCaption(wb.DataBox, name, false)});
    if (adjusted && Filled(wb.AdjustedBox))
      items.push_back({plot ? "Plot the Seasonaly Adjusted Data" : "Save the Seasonally Adjusted Data",
                       &wb.AdjustedVec, &wb.AdjustedBox, SeasonallyAdjustedData(wb.DataBox, name)});
    // The polynomial trend itself, kept through the seasonal adjustment.
    if (seasonal && wb.TrendSource == Workbench::TrendMaker::Polynomial && Filled(wb.TrendBox))
      items.push_back({plot ? "Plot the Polynomial Trend" : "Save the Polynomial Trend",
                       &wb.TrendVector, &wb.TrendBox,
                       PolynomialTrend(wb.PolyParas, wb.DataBox, name)});
  } else if (wb.WeHaveATrendCycle && Filled(wb.TrendBox)) {
    // A copy of the filter record, with its order replaced by s.ButterOrder, is used only to build
    // the captions. The workbench's own FilterSpec is left untouched.
    FilterRecord butterworth = wb.FilterSpec;
    butterworth.FilterOrder = s.ButterOrder;
    items.push_back({plot ? "Plot the Trend-Cycle Function" : "Save the Trend-Cycle Function",
                     &wb.TrendVector, &wb.TrendBox, ButterworthTrend(wb.DataBox, name, butterworth)});
    if (seasonal)
      items.push_back({seasonalItem, &wb.SeasonVec, &wb.SeasonBox,
                       SeasonalComponentCaption(wb.DataBox, name, true)});
    // The threefold residue is offered only after adjustment and only when its cycle box holds
    // points.
    if (adjusted && Filled(wb.CycleBox))
      items.push_back({plot ? "Plot the Residue of the Threefold Decomposition"
                            : "Save the Residue of the Threefold Decomposition",
                       &wb.CycleVec, &wb.CycleBox, std::string(ThreefoldResidueCaption)});
    // The residuals of the Butterworth trend, which the seasonal filter worked on.
    if (Filled(wb.ResidueBox))
      items.push_back({plot ? "Plot the Butterworth Residuals" : "Save the Butterworth Residuals",
                       &wb.ResidueVec, &wb.ResidueBox,
                       ButterworthResiduals(wb.DataBox, name, butterworth)});
  } else if (!s.WeHaveTrendResiduals && seasonal) {
    // Data without a trend, adjusted without a detrending.
    items.push_back({seasonalItem, &wb.SeasonVec, &wb.SeasonBox,
                     SeasonalComponentCaption(wb.DataBox, name, false)});
    // In this branch, the adjusted data follow the seasonal component, in the same order as in the
    // polynomial branch.
    if (adjusted && Filled(wb.AdjustedBox))
      items.push_back({plot ? "Plot the Seasonaly Adjusted Data" : "Save the Seasonally Adjusted Data",
                       &wb.AdjustedVec, &wb.AdjustedBox, SeasonallyAdjustedData(wb.DataBox, name)});
  }
  return items;
}

// A single pass through the main menu. RunBrixold's loop calls it again until s.Quit is set.
void MainMenu(ConsoleState& s) {
  (void)RunMenu(s, {"brixold: Enhanced Seasonal Adjustment",
                    {Row(1, "Page Parameters", Do([&s] { PageParametersDialog(s); })),
                     Row(2, "Get the Data, Transform the Data", Do([&s] { GetTheDataMenu(s); })),
                     Row(3, "Plot the Data", Do([&s] { PlotTheDataMenu(s); })),
                     Row(4, "Detrend the Data", Do([&s] { DetrendTheDataMenu(s); })),
                     Row(5, "Specify the Seasonal Adjustment Filter",
                         Do([&s] { SpecifyTheFilterMenu(s); })),
                     Row(6, "Do Seasonal Adjustment", Do([&s] { DoSeasonalAdjustmentMenu(s); })),
                     Row(7, "Save and Exit", Do([&s] { SaveAndExitMenu(s); }))},
                    {}});
}

// A looping sub-menu whose table is built once. Its rows call dialogs and menus that read and
// change the shared workbench.
void GetTheDataMenu(ConsoleState& s) {
  const MenuTable table{
      "GET THE DATA",
      {Row(1, "Read the Data", Do([&s] { ReadDataDialog(s); })),
       Row(2, "Take Logarithms of the Data",
           [&s] {
             // A refusal from CheckTransform is returned as the row's Status, so the logarithms
             // are not attempted.
             if (Status taken = CheckTransform(s.wb, {TransformSettings::Logarithms}); !taken)
               return taken;
             // The data check comes first and may open the read dialog. The message appears only
             // when the logarithms were actually taken.
             if (NeedDataByDialog(s) && TakeLogarithms(s))
               s.wb.host.Message("The data have been replaced by their logarithms");
             return Status::Ok();
           }),
       Row(3, "Extract a Polynomial Trend", Do([&s] { (void)PolynomialTrendDialog(s); })),
       Row(4, "Plot the Data", Do([&s] { PlotTheDataMenu(s); })),
       Row(5, "Plot the Periodogram of the Data and the Components",
           Do([&s] { PlotThePeriodogramsMenu(s); })),
       Row(6, "Return to the Main Menu")},
      {}};
  // Each pass redraws the menu, until row 6, the return row, is chosen.
  while (RunMenu(s, table) != 6) {
  }
}

// Data are required before page parameters here. The table is rebuilt on every pass, so the rows
// always match the series that currently exist.
void PlotTheDataMenu(ConsoleState& s) {
  if (!NeedDataByMenu(s) || !NeedPageParameters(s)) return;
  for (;;) {
    const MenuTable table =
        SeriesMenuTable(s, "PLOT THE DATA", SeriesMenu::Plot, [&s](const SeriesItem& item) {
          ShowConsoleFigure(s, SeriesFigure(ConsoleSetting(s.wb, item.Caption), *item.Box, *item.Vector));
          return Status::Ok();
        });
    // The last visible row is the return row.
    if (RunMenu(s, table) == LastRow(table)) return;
  }
}

// Offers a periodogram for the data and for each derived series that exists. The list is built
// afresh on every pass, from the same flags that ExistingSeries uses.
void PlotThePeriodogramsMenu(ConsoleState& s) {
  if (!NeedDataByDialog(s) || !NeedPageParameters(s)) return;
  Workbench& wb = s.wb;
  // The box and series are references into the workbench. The row lambdas copy this struct, so
  // they still read the workbench's current members when the row is chosen.
  struct Periodogram {
    std::string_view item, caption;
    const RBox& box;
    const LongVector& series;
  };
  for (;;) {
    std::vector<Periodogram> items = {
        {"Plot the Periodogram of the Data", DataPeriodogramCaption, wb.DataBox, wb.DataVector}};
    const bool seasonal = wb.WeHaveSeasonalComponent && Filled(wb.SeasonBox);
    if (wb.WeHavePolyResiduals && Filled(wb.ResidueBox)) {
      items.push_back({"Plot the Periodogram of the Polynomial Residuals",
                       PolynomialResidualsPeriodogramCaption, wb.ResidueBox, wb.ResidueVec});
      if (seasonal)
        items.push_back({"Plot the Periodogram of the Seasonal Component", SeasonalPeriodogramCaption,
                         wb.SeasonBox, wb.SeasonVec});
    } else if (wb.WeHaveATrendCycle && Filled(wb.TrendBox)) {
      items.push_back({"Plot the Periodogram of the Butterworth Residuals",
                       ButterworthResidualsPeriodogramCaption, wb.ResidueBox, wb.ResidueVec});
      if (seasonal) {
        items.push_back({"Plot the the Periodogram of Seasonal Component", SeasonalPeriodogramCaption,
                         wb.SeasonBox, wb.SeasonVec});
        if (Filled(wb.CycleBox))
          items.push_back({"Plot the the Periodogram of the Threefold Residue",
                           ThreefoldResiduePeriodogramCaption, wb.CycleBox, wb.CycleVec});
      }
    }
    // The numbering here follows the same pattern as SeriesMenuTable: items from 1, then a return
    // row with the next number.
    MenuTable table{"PLOT THE PERIODOGRAMS", {}, {}};
    LongInt number = 0;
    for (const Periodogram& p : items)
      table.entries.push_back(Row(++number, p.item, [&s, &wb, p] {
        RBox box;
        LongVector ordinates;
        // PeriodogramOf fills a local box and ordinates. If it refuses, its Status is returned
        // from the row and no figure is shown.
        if (Status made = PeriodogramOf(wb, p.box, p.series, box, ordinates); !made) return made;
        // The figure setting receives the data frequency along with the caption.
        ShowConsoleFigure(s, PeriodogramFigure(ConsoleSetting(wb, std::string(p.caption),
                                                              wb.DataBox.DataFrequency),
                                               box, ordinates));
        return Status::Ok();
      }));
    table.entries.push_back(Row(++number, "Return to the Main Menu"));
    const LongInt choice = RunMenu(
        s, table,
        {"The periodogram shows how the variance of a sequence is distributed",
         "over the frequencies from zero to pi. The periodograms of the data and",
         "of the sequences derived from them can be plotted: the residuals of",
         "detrending, the seasonal fluctuations and the residual component of a",
         "threefold decomposition. They guide the choice of the filters that",
         "remove the seasonal fluctuations."});
    // After the loop, number holds the return row's number, so matching it ends the menu.
    if (choice == number) return;
  }
}

// This menu checks page parameters before data, the reverse of the plot menu's order.
void DetrendTheDataMenu(ConsoleState& s) {
  if (!NeedPageParameters(s) || !NeedDataByMenu(s)) return;
  const MenuTable table{
      "DETREND THE DATA",
      {Row(1, "Extract a Polynomial Trend", Do([&s] { (void)PolynomialTrendDialog(s); })),
       Row(2, "Specify the Butterworth Filter", Do([&s] { ButterworthDialog(s); })),
       Row(3, "Apply the Butterworth Filter",
           [&s] {
             // Applying the filter is refused until one has been specified. The refusal is
             // returned as the row's Status.
             if (s.NoButterworthSpec) return Status::Refuse("First, you must specify the filter");
             (void)ApplyButterworthDialog(s);
             return Status::Ok();
           }),
       Row(4, "Return to the Main Menu")},
      {}};
  // Loops until row 4, the return row, is chosen.
  while (RunMenu(s, table) != 4) {
  }
}

// When a filter is already specified, the user must agree to respecify it; answering no leaves the
// current filter and returns at once.
void SpecifyTheFilterMenu(ConsoleState& s) {
  Console& console = s.console;
  if (!s.NoFilterSpec) {
    console.ClearScreen();
    console.WriteLine("    A " + FilterKindName(s.FilterKind) + " has already been specified");
    if (!console.YesOrNo("    Do you wish to respecify the filter?")) return;
  }
  // Page parameters are needed before the explanation is shown.
  if (!NeedPageParameters(s)) return;
  console.ClearScreen();
  constexpr std::string_view explanation[] = {
      "SPECIFY THE SEASONAL-ADJUSTMENT FILTER",
      "",
      "The ordinary filter places poles and zeros at the fundamental seasonal",
      "frequency and at its harmonics. It may be compounded with a smoothing",
      "filter to estimate a trend-cycle.",
      "",
      "The double offset filter places its poles and zeros on either side of",
      "these frequencies, at a distance in degrees that applies to all of them.",
      "",
      "The triple filter has offsets of its own for each frequency, and it",
      "incorporates the ordinary filter.",
  };
  for (std::string_view line : explanation)
    console.WriteLine(line.empty() ? "" : "    " + std::string(line));
  // The seasonal frequency is asked after the explanation and before the filter kind is chosen. It
  // is asked even if the user then picks row 5 and returns.
  console.WaitForReturn();
  SeasonalFrequencyDialog(s);
  (void)RunMenu(s, {"SPECIFY THE SEASONAL-ADJUSTMENT FILTER",
                    {Row(1, "The Basic Seasonal-Adjustment Filter", Do([&s] { BasicFilterDialog(s); })),
                     Row(2, "The Basic Filter with Smoothing (for Trend-Cycle Estimation)",
                         Do([&s] { SmoothingFilterDialog(s); })),
                     Row(3, "The Double Offset Filter", Do([&s] { DoubleFilterDialog(s); })),
                     Row(4, "The Triple Filter with Offsets", Do([&s] { TripleFilterDialog(s); })),
                     Row(5, " RETURN to the Main Menu")},
                    {}});
}

// The return row is row 3, not the last one. The diagnostics row 4 follows it, so this loop
// compares against 3 rather than using LastRow.
void DoSeasonalAdjustmentMenu(ConsoleState& s) {
  const MenuTable table{
      "DO SEASONAL ADJUSTMENT",
      {Row(1, "Specify the Seasonal-Adjustment Filter", Do([&s] { SpecifyTheFilterMenu(s); })),
       Row(2, "Apply the Seasonal-Adjustment Filter",
           [&s] {
             // Each check happens in turn: a filter spec, then page parameters and data. Trended
             // data are detrended first, by a successful polynomial-trend dialog, unless trend
             // residuals already exist. A detour that fails simply returns Ok, without adjusting.
             if (s.NoFilterSpec) return Status::Refuse("First, you must specify the filter");
             if (!NeedPageParameters(s) || !NeedDataByMenu(s)) return Status::Ok();
             // Trended data are detrended first; data without a trend are filtered without it.
             if (s.wb.DataAreTrended && !s.WeHaveTrendResiduals && !PolynomialTrendDialog(s))
               return Status::Ok();
             (void)SeasonalAdjustment(s);
             return Status::Ok();
           }),
       Row(3, "Return to the Main Menu"),
       Row(4, "Diagnose Residual Seasonality",
           [&s] {
             // DiagnoseAdjustment fills d. A refusal is returned as the row's Status before the
             // screen is cleared.
             AdjustmentDiagnostics d;
             if (Status st = DiagnoseAdjustment(s.wb, d); !st) return st;
             Console& console = s.console;
             console.ClearScreen();
             console.WriteLine("    DIAGNOSE RESIDUAL SEASONALITY");
             console.WriteLine();
             for (const std::string& line : DiagnosticsTable(d)) console.WriteLine("    " + line);
             console.WaitForReturn();
             return Status::Ok();
           })},
      {}};
  // Loops until row 3 is chosen.
  while (RunMenu(s, table) != 3) {
  }
}

// A single pass. Row 2 explicitly clears Quit, and row 3 sets it, which ends RunBrixold's loop
// after this menu returns. Saving does not exit by itself.
void SaveAndExitMenu(ConsoleState& s) {
  (void)RunMenu(s, {"SAVE AND EXIT",
                    {Row(1, "Save the Data Components", Do([&s] { SaveTheComponentsMenu(s); })),
                     Row(2, "Return to the Main Menu", Do([&s] { s.Quit = false; })),
                     Row(3, "EXIT the Program", Do([&s] { s.Quit = true; }))},
                    {}});
}

// When logarithms were taken, the user is reminded first; each save dialog then offers the
// anti-logarithms.
void SaveTheComponentsMenu(ConsoleState& s) {
  Console& console = s.console;
  if (s.wb.LogsTaken) {
    console.ClearScreen();
    console.WriteLine("    SAVE THE DATA COMPONENTS");
    console.WriteLine();
    console.WriteLine("    The data sequence has  been  subjected to a logarithmic transformation.");
    console.WriteLine("    You  many wish to apply anti-logarithms to the data and the components.");
    console.WaitForReturn();
  }
  // With no series to save, a one-row menu shows "There are no data" and returns after any choice.
  if (ExistingSeries(s, SeriesMenu::Save).empty()) {
    (void)RunMenu(s, {"SAVE THE DATA COMPONENTS", {Row(1, "Return to the Main Menu")}, {}},
                  {"There are no data"});
    return;
  }
  for (;;) {
    const MenuTable table =
        SeriesMenuTable(s, "SAVE THE DATA COMPONENTS", SeriesMenu::Save, [&s](const SeriesItem& item) {
          SaveVectorDialog(s, *item.Vector, *item.Box);
          return Status::Ok();
        });
    // As in the plot menu, the table is rebuilt on every pass and the last visible row returns.
    if (RunMenu(s, table) == LastRow(table)) return;
  }
}

// Hands the step to GuardStep together with the state's host.
bool GuardConsoleStep(ConsoleState& s, const std::function<void()>& step) {
  return GuardStep(s.host, step);
}

// The order is: start the screen, show the banner, prepare the state, then loop over the main
// menu.
int RunBrixold(Console& console, FigureDisplay* display) {
  ConsoleState s(console, display);
  try {
    console.StartScreen();
    Banner(console);
    // The state is prepared only after the banner has been dismissed. The loop that follows ends
    // when s.Quit is set.
    StartConsoleState(s);
    while (!s.Quit) (void)GuardConsoleStep(s, [&s] { MainMenu(s); });
  } catch (const EndOfInput&) {
    // The event-loop boundary of brixold. The input has ended: nothing more can be asked, so
    // the program ends as at EXIT.
  } catch (const GraphicsUnavailable&) {
    // No figure can be shown: the program cannot go on.
    console.Finish();
    // The screen is finished before the message is written, so the message reaches the restored
    // terminal. It is then flushed and the exit code is 1.
    console.WriteLine(GraphicsFailureMessage);
    console.Flush();
    return 1;
  }
  // Both a normal exit and the end of the input arrive here and give exit code 0.
  console.Finish();
  return 0;
}

}  // namespace sa::console

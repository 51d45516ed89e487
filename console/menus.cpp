#include "console/menus.h"

#include <exception>

#include "console/reader.h"
#include "core/text.h"

namespace {

// The graphics window and the trend and filter dialogs come with a later build; until then
// their items say so.
constexpr bool FiguresInThisBuild = false;
constexpr std::string_view NoFigures = "Figures are not in this build.";
constexpr std::string_view NoPolynomialTrend = "The polynomial trend is not in this build.";
constexpr std::string_view NoButterworth = "The Butterworth filter is not in this build.";
constexpr std::string_view NoSeasonalFilters =
    "The seasonal-adjustment filters are not in this build.";
constexpr std::string_view NoPageParameters = "The page parameters are not in this build.";

void Wait(Console& console) { console.WaitForReturn(ReturnBlanks); }

void Say(Console& console, std::string_view line) {
  console.WriteLine("    " + std::string(line));
  Wait(console);
}

void Refuse(Console& console, std::string_view line) {
  console.Beep(3);
  Say(console, line);
}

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
  for (std::string_view line : lines) console.WriteLine(line.empty() ? "" : "      " + std::string(line));
  console.WriteLine();
  console.WaitForReturn(65);
}

void PageParametersDialog(ConsoleState& s) { Say(s.console, NoPageParameters); }

// The readiness detours. Each returns whether the need is met once the detour is over; a
// menu whose need is still unmet returns to its caller.
bool NeedPageParameters(ConsoleState& s) {
  // The page parameters serve the figures only.
  if (!s.wb.NoPageParameters || !FiguresInThisBuild) return true;
  s.console.Beep(3);
  PageParametersDialog(s);
  return !s.wb.NoPageParameters;
}

// Without data: the warning and the Get the Data menu.
bool NeedDataByMenu(ConsoleState& s) {
  if (s.wb.ThereIsData) return true;
  Refuse(s.console, "First you must read some data!");
  GetTheDataMenu(s);
  return s.wb.ThereIsData;
}

// Without data: the read-data dialog at once.
bool NeedDataByDialog(ConsoleState& s) {
  if (s.wb.ThereIsData) return true;
  s.console.Beep(3);
  ReadDataDialog(s);
  return s.wb.ThereIsData;
}

std::string FilterKindName(LongInt kind) {
  switch (kind) {
    case SmoothingKind: return "trend-cycle filter";
    case DoubleKind: return "double filter";
    case TripleKind: return "triple filter";
    default: return "single filter";
  }
}

std::vector<std::string> Items(const std::vector<SeriesItem>& series, std::string last) {
  std::vector<std::string> items;
  for (const SeriesItem& item : series) items.push_back(item.Item);
  items.push_back(std::move(last));
  return items;
}

bool Filled(const RBox& box) { return box.NoPunct > 0; }

}  // namespace

LongInt ChooseFromMenu(Console& console, std::string_view title,
                       const std::vector<std::string>& items,
                       const std::vector<std::string_view>& explanation) {
  console.ClearScreen();
  console.WriteLine("    " + std::string(title));
  console.WriteLine();
  for (std::string_view line : explanation) console.WriteLine("    " + std::string(line));
  if (!explanation.empty()) console.WriteLine();
  for (std::size_t i = 0; i < items.size(); ++i)
    console.WriteLine("         " + IntegerToString(static_cast<long>(i + 1)) + ". " + items[i]);
  console.WriteLine();
  console.WriteLine(std::string(22, ' ') + "Select a number and press RETURN");
  return console.ReadIntegerInInterval(1, static_cast<LongInt>(items.size()));
}

std::vector<SeriesItem> ExistingSeries(const ConsoleState& s, SeriesMenu kind) {
  const Workbench& wb = s.wb;
  const bool plot = kind == SeriesMenu::Plot;
  std::vector<SeriesItem> items;
  if (!wb.ThereIsData || !Filled(wb.DataBox)) return items;
  items.push_back({plot ? "Plot the Data Sequence" : "Save the Data Sequence", &wb.DataVector,
                   &wb.DataBox});
  const bool seasonal = wb.WeHaveSeasonalComponent && Filled(wb.SeasonBox);
  const bool adjusted = seasonal && wb.WeHaveSeasonallyAdjustedData;
  const std::string seasonalItem = plot ? "Plot the Seasonal Component" : "Save the Seasonal Component";
  if (wb.WeHavePolyResiduals && Filled(wb.ResidueBox)) {
    items.push_back({plot ? "Plot the Polynomial Residuals" : "Save the Polynomial Residuals",
                     &wb.ResidueVec, &wb.ResidueBox});
    if (seasonal) items.push_back({seasonalItem, &wb.SeasonVec, &wb.SeasonBox});
    if (adjusted && Filled(wb.AdjustedBox))
      items.push_back({plot ? "Plot the Seasonaly Adjusted Data" : "Save the Seasonally Adjusted Data",
                       &wb.AdjustedVec, &wb.AdjustedBox});
  } else if (wb.WeHaveATrendCycle && Filled(wb.TrendBox)) {
    items.push_back({plot ? "Plot the Trend-Cycle Function" : "Save the Trend-Cycle Function",
                     &wb.TrendVector, &wb.TrendBox});
    if (seasonal) items.push_back({seasonalItem, &wb.SeasonVec, &wb.SeasonBox});
    if (adjusted && Filled(wb.CycleBox))
      items.push_back({plot ? "Plot the Residue of the Threefold Decomposition"
                            : "Save the Residue of the Threefold Decomposition",
                       &wb.CycleVec, &wb.CycleBox});
  }
  return items;
}

void MainMenu(ConsoleState& s) {
  const LongInt choice = ChooseFromMenu(
      s.console, "brixold: Enhanced Seasonal Adjustment",
      {"Page Parameters", "Get the Data, Transform the Data", "Plot the Data", "Detrend the Data",
       "Specify the Seasonal Adjustment Filter", "Do Seasonal Adjustment", "Save and Exit"});
  switch (choice) {
    case 1: PageParametersDialog(s); break;
    case 2: GetTheDataMenu(s); break;
    case 3: PlotTheDataMenu(s); break;
    case 4: DetrendTheDataMenu(s); break;
    case 5: SpecifyTheFilterMenu(s); break;
    case 6: DoSeasonalAdjustmentMenu(s); break;
    default: SaveAndExitMenu(s); break;
  }
}

void GetTheDataMenu(ConsoleState& s) {
  for (;;) {
    const LongInt choice = ChooseFromMenu(
        s.console, "GET THE DATA",
        {"Read the Data", "Take Logarithms of the Data", "Extract a Polynomial Trend",
         "Plot the Data", "Plot the Periodogram of the Data and the Components",
         "Return to the Main Menu"});
    switch (choice) {
      case 1: ReadDataDialog(s); break;
      case 2:
        if (s.wb.LogsTaken) {
          Say(s.console, "You have already taken logarithms of the data");
        } else if (NeedDataByDialog(s) && TakeLogarithms(s)) {
          Say(s.console, "The data have been replaced by their logarithms");
        }
        break;
      case 3: Say(s.console, NoPolynomialTrend); break;
      case 4: PlotTheDataMenu(s); break;
      case 5: PlotThePeriodogramsMenu(s); break;
      default: return;
    }
  }
}

void PlotTheDataMenu(ConsoleState& s) {
  if (!NeedDataByMenu(s) || !NeedPageParameters(s)) return;
  for (;;) {
    const std::vector<SeriesItem> series = ExistingSeries(s, SeriesMenu::Plot);
    const LongInt choice =
        ChooseFromMenu(s.console, "PLOT THE DATA", Items(series, "Return to the Main Menu"));
    if (choice > static_cast<LongInt>(series.size())) return;
    Say(s.console, NoFigures);
  }
}

void PlotThePeriodogramsMenu(ConsoleState& s) {
  if (!NeedDataByDialog(s) || !NeedPageParameters(s)) return;
  const Workbench& wb = s.wb;
  for (;;) {
    std::vector<std::string> items = {"Plot the Periodogram of the Data"};
    const bool seasonal = wb.WeHaveSeasonalComponent && Filled(wb.SeasonBox);
    if (wb.WeHavePolyResiduals && Filled(wb.ResidueBox)) {
      items.push_back("Plot the Periodogram of the Polynomial Residuals");
      if (seasonal) items.push_back("Plot the Periodogram of the Seasonal Component");
    } else if (wb.WeHaveATrendCycle && Filled(wb.TrendBox)) {
      items.push_back("Plot the Periodogram of the Butterworth Residuals");
      if (seasonal) {
        items.push_back("Plot the the Periodogram of Seasonal Component");
        if (Filled(wb.CycleBox)) items.push_back("Plot the the Periodogram of the Threefold Residue");
      }
    }
    items.push_back("Return to the Main Menu");
    const LongInt choice = ChooseFromMenu(
        s.console, "PLOT THE PERIODOGRAMS", items,
        {"The periodogram shows how the variance of a sequence is distributed",
         "over the frequencies from zero to pi. The periodograms of the data and",
         "of the sequences derived from them can be plotted: the residuals of",
         "detrending, the seasonal fluctuations and the residual component of a",
         "threefold decomposition. They guide the choice of the filters that",
         "remove the seasonal fluctuations."});
    if (choice == static_cast<LongInt>(items.size())) return;
    Say(s.console, NoFigures);
  }
}

void DetrendTheDataMenu(ConsoleState& s) {
  if (!NeedPageParameters(s) || !NeedDataByMenu(s)) return;
  for (;;) {
    const LongInt choice = ChooseFromMenu(
        s.console, "DETREND THE DATA",
        {"Extract a Polynomial Trend", "Specify the Butterworth Filter",
         "Apply the Butterworth Filter", "Return to the Main Menu"});
    switch (choice) {
      case 1: Say(s.console, NoPolynomialTrend); break;
      case 2: Say(s.console, NoButterworth); break;
      case 3:
        if (s.NoButterworthSpec)
          Say(s.console, "First, you must specify the filter");
        else
          Say(s.console, NoButterworth);
        break;
      default: return;
    }
  }
}

void SpecifyTheFilterMenu(ConsoleState& s) {
  Console& console = s.console;
  if (!s.NoFilterSpec) {
    console.ClearScreen();
    console.WriteLine("    A " + FilterKindName(s.FilterKind) + " has already been specified");
    if (!console.YesOrNo("    Do you wish to respecify the filter?")) return;
    s.wb.WeHaveSeasonalComponent = false;
    s.wb.WeHaveSeasonallyAdjustedData = false;
  }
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
  Wait(console);
  const LongInt choice = ChooseFromMenu(
      console, "SPECIFY THE SEASONAL-ADJUSTMENT FILTER",
      {"The Basic Seasonal-Adjustment Filter",
       "The Basic Filter with Smoothing (for Trend-Cycle Estimation)", "The Double Offset Filter",
       "The Triple Filter with Offsets", " RETURN to the Main Menu"});
  if (choice <= 4) Say(console, NoSeasonalFilters);
}

void DoSeasonalAdjustmentMenu(ConsoleState& s) {
  for (;;) {
    const LongInt choice = ChooseFromMenu(
        s.console, "DO SEASONAL ADJUSTMENT",
        {"Specify the Seasonal-Adjustment Filter", "Apply the Seasonal-Adjustment Filter",
         "Return to the Main Menu"});
    switch (choice) {
      case 1: SpecifyTheFilterMenu(s); break;
      case 2:
        if (s.NoFilterSpec)
          Say(s.console, "First, you must specify the filter");
        else
          Say(s.console, NoSeasonalFilters);
        break;
      default: return;
    }
  }
}

void SaveAndExitMenu(ConsoleState& s) {
  const LongInt choice = ChooseFromMenu(
      s.console, "SAVE AND EXIT",
      {"Save the Data Components", "Return to the Main Menu", "EXIT the Program"});
  switch (choice) {
    case 1: SaveTheComponentsMenu(s); break;
    case 2: s.Quit = false; break;
    default: s.Quit = true; break;
  }
}

void SaveTheComponentsMenu(ConsoleState& s) {
  Console& console = s.console;
  if (s.wb.LogsTaken) {
    console.ClearScreen();
    console.WriteLine("    SAVE THE DATA COMPONENTS");
    console.WriteLine();
    console.WriteLine("    The data sequence has  been  subjected to a logarithmic transformation.");
    console.WriteLine("    You  many wish to apply anti-logarithms to the data and the components.");
    Wait(console);
  }
  for (;;) {
    const std::vector<SeriesItem> series = ExistingSeries(s, SeriesMenu::Save);
    if (series.empty()) {
      (void)ChooseFromMenu(console, "SAVE THE DATA COMPONENTS", {"Return to the Main Menu"},
                           {"There are no data"});
      return;
    }
    const LongInt choice = ChooseFromMenu(console, "SAVE THE DATA COMPONENTS",
                                          Items(series, "Return to the Main Menu"));
    if (choice > static_cast<LongInt>(series.size())) return;
    const SeriesItem& item = series[static_cast<std::size_t>(choice - 1)];
    SaveVectorDialog(s, *item.Vector, *item.Box);
  }
}

int RunBrixold(Console& console) {
  ConsoleState s(console);
  try {
    console.StartScreen();
    Banner(console);
    StartConsoleState(s);
    while (!s.Quit) {
      try {
        MainMenu(s);
      } catch (const std::exception& error) {
        // A fault in one step must not cost the user the data: say so and carry on.
        console.WriteLine("    An internal error stopped this step: " + std::string(error.what()));
        Wait(console);
      }
    }
  } catch (const EndOfInput&) {
    // The input has ended: nothing more can be asked, so the program ends as at EXIT.
  }
  console.Finish();
  return 0;
}

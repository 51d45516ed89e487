/*
 * Runs a checked recipe on one data file and records a walk through the pages as recipe steps.
 * RunRecipe runs the leading page steps, reads the file through ReadTheFile, and then passes each
 * later step to RunStep. RunStep picks a helper by keyword (transform, trend, seasonal filter,
 * lowpass, save, figure or diagnose), and all of them share one Workbench. AtLine puts the step's
 * line in front of every refusal. RecipeMakes replays the keywords on a scratch workbench with
 * empty values, so that a save or figure asking for a component no earlier step makes is refused
 * before any file is read. The recording functions turn page settings into step lines, kept by
 * stage in the workbench's Recorded list, which RecordedRecipe writes out as recipe text.
 */
#include "steps/recipesteps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "core/datafile.h"
#include "core/wholefile.h"
#include "core/legends.h"
#include "core/seriesreader.h"
#include "core/text.h"
#include "freqdomain/stopband.h"
#include "graphs/framing.h"
#include "graphs/postscript.h"
#include "prep/polyfit.h"
#include "prep/fourier.h"
#include "seasonal/design.h"
#include "steps/data.h"
#include "steps/diagnostics.h"
#include "steps/extrapolate.h"
#include "steps/figure.h"
#include "steps/flow.h"
#include "steps/freqfilter.h"
#include "steps/lowpasstrend.h"
#include "steps/model.h"
#include "steps/needs.h"
#include "steps/save.h"
#include "steps/timefilter.h"
#include "steps/transform.h"
#include "steps/trend.h"
#include "steps/namespace.h"

namespace sa::steps {

namespace {

// ---- Reading

// What the reader asks and tells during a recipe's read: the questions are answered by the
// read step's settings, so a choice the reader still needs gives the read up, and what it
// would choose from is kept for the sentence.
class RecipeSink : public ReadSink {
 public:
  // join is the answer given to every question about joining a table's rows into one series,
  // whatever the line.
  explicit RecipeSink(bool join) : join_(join) {}
  // Only JoinRefused notes are kept, and a later one overwrites an earlier one's line.
  void Tell(const ReadNote& note) override {
    if (note.Event == ReadEvent::JoinRefused) joinRefusedAt_ = note.Line;
  }
  // Messages meant for a user are dropped during a batch read.
  void Say(const std::vector<std::string>&) override {}
  bool JoinTheLines(LongInt) override { return join_; }
  // Only the last question asked is remembered; the answer is always empty, so the reader stops
  // instead of guessing.
  std::optional<std::size_t> Choose(ReadQuestion question,
                                    const std::vector<std::string>& options) override {
    question_ = question;
    options_ = options;
    return std::nullopt;
  }
  LongInt JoinRefusedAt() const { return joinRefusedAt_; }
  // At most eight options are listed: ten columns name the first eight and then ", ...". A Column
  // question gets the column sentence; any other question gets the frequency sentence.
  std::string WhyGivenUp() const {
    std::string list;
    for (std::size_t i = 0; i < options_.size() && i < 8; ++i)
      list += (i == 0 ? "" : ", ") + options_[i];
    if (options_.size() > 8) list += ", ...";
    if (question_ == ReadQuestion::Column)
      return "the file has several value columns (" + list + "); choose one with column=.";
    return "the file holds blocks of several frequencies (" + list +
           "); choose one with frequency=.";
  }

 private:
  // The line of a table whose rows join=no kept from being joined; 0 for none.
  LongInt joinRefusedAt_ = 0;
  bool join_;
  ReadQuestion question_ = ReadQuestion::Column;
  std::vector<std::string> options_;
};

// Any other name, "other" included, maps to Other, so a later check against a dated file's
// frequency can only fail for it.
Frequency FrequencyOf(const std::string& name) {
  if (name == "annual") return Annual;
  if (name == "quarterly") return Quarterly;
  if (name == "monthly") return Monthly;
  return Other;
}

// Any frequency but the three named ones, the empty Frequency{} included, is written "other",
// which FrequencyOf reads back as Other.
const char* FrequencyName(Frequency frequency) {
  switch (frequency) {
    case Annual: return "annual";
    case Quarterly: return "quarterly";
    case Monthly: return "monthly";
    default: return "other";
  }
}

// When given is not null, the series in memory stands in for the file and no file is loaded.
// points receives the stored point count. pointsInFile is written only when an undated file held
// more points than were kept.
Status ReadTheFile(Workbench& wb, const RecipeStep& step, const std::string& file,
                   const std::string& stem, LongInt& points, LongInt& pointsInFile,
                   const SeriesRead* given) {
  // The windowed rules with the full capacity make the read cut an undated file as the pages do.
  ReaderRules rules = WindowedReaderRules();
  rules.Capacity = MaxArray;
  ReadChoices choices;
  if (step.Has("column")) choices.Column = step.Text("column");
  // asked stays Frequency{} without frequency=, and becomes Other for frequency=other.
  const Frequency asked = step.Has("frequency") ? FrequencyOf(step.Text("frequency")) : Frequency{};
  // Only a real frequency is passed to the reader as a choice; Other leaves the reader to find
  // blocks itself.
  if (asked == Annual || asked == Quarterly || asked == Monthly) choices.Frequency = asked;
  // Text gives the key's default when join= is not written, so the answer depends on that default.
  choices.JoinLines = step.Text("join") == "yes";
  RecipeSink sink(*choices.JoinLines);
  // loaded is declared outside the branch so that its text is still there for the second,
  // unlimited read below.
  LoadedFile loaded;
  SeriesRead read;
  if (given) {
    read = *given;  // a series in memory is taken as a file of it would be read
  } else {
    loaded = LoadDataFile(file);
    if (!loaded.Ok) return Status::Refuse("the file " + loaded.Why + ".");
    read = ReadSeries(loaded.Text, rules, choices, sink);
  }
  switch (read.What) {
    case SeriesRead::Outcome::Read:
      break;
    case SeriesRead::Outcome::Refused:
      // A reason beginning "line " is joined with " at ", so it reads as a place in the file; any
      // other reason is joined with a colon.
      return Status::Refuse("the file could not be read" +
                            std::string(read.Why.starts_with("line ") ? " at " : ": ") +
                            read.Why + ".");
    case SeriesRead::Outcome::GivenUp:
      return Status::Refuse(sink.WhyGivenUp());
    // A read that found nothing is explained by a refused join when there was one, since that is
    // the more specific cause.
    case SeriesRead::Outcome::Nothing:
      if (sink.JoinRefusedAt() > 0)
        return Status::Refuse("line " + IntegerToString(sink.JoinRefusedAt()) +
                              " of the file holds several numbers, and join=no keeps the rows "
                              "of a table from being joined into one series.");
      return Status::Refuse("the file holds no data that could be read.");
  }
  // This is checked only when the file's dates show a frequency and the recipe names one.
  // frequency=monthly over quarterly dates is refused, and so is frequency=other over any dated
  // file.
  if (read.Frequency != Frequency{} && step.Has("frequency") && asked != read.Frequency)
    return Status::Refuse(std::string("the file's dates show ") + FrequencyName(read.Frequency) +
                          " data, but the recipe reads " + FrequencyName(asked) + " data.");

  // An undated file longer than its layout's limit is cut as the pages cut it; how many
  // points it holds is counted by a read without the limit, for the batch's line.
  if (read.Frequency == Frequency{} && !given) {
    // The copy keeps every other rule and lifts only the index and capacity limits.
    ReaderRules whole = rules;
    whole.LastIndex = std::numeric_limits<LongInt>::max() - 1;
    whole.Capacity = 0;
    // A separate sink keeps this second read's questions and notes out of the first sink's
    // sentence.
    RecipeSink quiet(*choices.JoinLines);
    const SeriesRead all = ReadSeries(loaded.Text, whole, choices, quiet);
    // The count is replaced only when the unlimited read kept more points, so a file within the
    // limit leaves pointsInFile as the caller set it.
    if (all.What == SeriesRead::Outcome::Read && all.Values.size() > read.Values.size())
      pointsInFile = static_cast<LongInt>(all.Values.size());
  }

  // The value starts from the workbench's current box and vector, which StoreTheRead fills before
  // the commit makes them the data.
  SeriesValue data{wb.DataBox, wb.DataVector};
  StoreTheRead(wb, read, data.Box, data.Vector);
  CommitReadData(wb, data);
  points = data.Box.NoPunct;

  // The data parameters: the frequency, the start and the name, as the page takes them.
  const Frequency frequency = step.Has("frequency") ? asked
                            : read.Frequency != Frequency{} ? read.Frequency
                                                  : Other;
  // frequency= wins over the file's dates, and a file with neither is taken as Other.
  CommitDataFrequency(wb, frequency);
  // start= is the start of undated files, which a dated file must share; restart= is taken
  // in place of every file's own.
  const bool restart = step.Has("restart");
  // When both keys are written, restart= is used and start= is ignored.
  if (restart || step.Has("start")) {
    const std::string key = restart ? "restart" : "start";
    const std::string start = step.Text(key);
    // The first four characters are the year, so 1971-Q3 and 1971-04 both give 1971.
    const LongInt year = static_cast<LongInt>(std::stol(start.substr(0, 4)));
    // A seven-character start with 'Q' in sixth place is quarterly ("1971-Q3" gives quarter 3 from
    // start[6]). Any other seven-character start is taken as monthly.
    const bool quarter = start.size() == 7 && start[5] == 'Q';
    const bool month = start.size() == 7 && !quarter;
    // Other never fits, so a start on data without a real frequency is always refused.
    const bool fits = frequency == Annual    ? start.size() == 4
                      : frequency == Quarterly ? quarter
                      : frequency == Monthly   ? month
                                               : false;
    if (!fits)
      return Status::Refuse(key + "=" + start + " does not name a first period of " +
                            FrequencyName(frequency) + " data (write 1971 for annual data, " +
                            "1971-Q1 for quarterly data and 1971-01 for monthly data).");
    // A start= over a dated file must equal the file's own start as PeriodName writes it. restart=
    // skips this check and overrides the dates.
    if (read.Frequency != Frequency{} && !restart) {
      const std::string own = PeriodName(read.Frequency, read.StartYear, read.StartPeriod);
      if (own != start)
        return Status::Refuse("the file's dates begin in " + own + ", but the recipe reads " +
                              "data beginning in " + start + " (restart= takes a start in " +
                              "place of the file's own).");
    }
    // An annual start sets only the year; the quarter and month fields keep what they held.
    wb.StartDate.YearInt = year;
    if (quarter) wb.StartDate.QuartInt = start[6] - '0';
    if (month) wb.StartDate.MonthInt = static_cast<LongInt>(std::stol(start.substr(5, 2)));
  }
  // Other is stored in the start date as the empty Frequency{}.
  wb.StartDate.DataFrequency = frequency == Other ? Frequency{} : frequency;
  // The series takes name= when given, else the file's stem, and NameStore is given the same text.
  wb.DataName = step.Has("name") ? step.Text("name") : stem;
  wb.NameStore = wb.DataName;
  return Status::Ok();
}

// ---- The transforms

Status Transform(Workbench& wb, const std::string& keyword) {
  // Any keyword but mean, difference and log maps to antilogarithms, so the caller must pass only
  // the four transform keywords.
  TransformSettings settings;
  settings.kind = keyword == "mean"         ? TransformSettings::SubtractMean
                  : keyword == "difference" ? TransformSettings::Differences
                  : keyword == "log"        ? TransformSettings::Logarithms
                                            : TransformSettings::Antilogarithms;
  // A second difference step is the recipe's yes to second differences.
  settings.SecondDifferences = true;
  // TransformData does the work and gives back its status unchanged.
  return TransformData(wb, settings);
}

// ---- Trends

Status Trend(Workbench& wb, const RecipeStep& step) {
  // Polynomial, butterworth and hodrick-prescott are matched by name; any other keyword falls
  // through to the variable smoother.
  const std::string& k = step.Keyword;
  if (k == "polynomial") {
    PolynomialSettings settings;
    settings.Degree = step.Integer("degree");
    const std::string weights = step.Text("weights");
    // Uniform weights leave the settings' defaults, so min=, max= and middle= are read only for
    // the other weight functions.
    if (weights != "uniform") {
      settings.Weights = weights == "quadratic"     ? WeightFunction::Quadratic
                         : weights == "crenellated" ? WeightFunction::Crenellated
                                                    : WeightFunction::CosineBell;
      settings.MinWeight = step.Number("min");
      settings.MaxWeight = step.Number("max");
      // The page's middle segments: half the sample for the crenellated weights, none else.
      settings.MiddlePercent = step.Has("middle")                ? step.Number("middle")
                               : settings.Weights == WeightFunction::Crenellated ? 50
                                                                                 : 0;
    }
    return FitPolynomialTrend(wb, settings);
  }
  if (k == "butterworth")
    return FitButterworthTrend(wb, ButterworthSettings{step.Integer("order"),
                                                       step.Number("cutoff")});
  if (k == "hodrick-prescott")
    return FitHodrickPrescottTrend(wb, HodrickPrescottSettings{step.Number("lambda")});
  // The variable smoother: the break intervals and their values; its questions about doubtful
  // values are answered by doubtful=.
  const std::string profile = step.Text("profile");
  // The profile defaults to a triangle for any name but square and bell.
  SmoothingSettings settings = UnsetSmoothing(profile == "square" ? Square
                                              : profile == "bell" ? Bell
                                                                  : Triangle);
  // Lambda[0] is the value outside every break interval; intervals 1 to 3 are indexed from 1.
  settings.Lambda[0] = step.Number("lambda");
  for (LongInt J = 1; J <= 3; ++J) {
    const std::string n = IntegerToString(J);
    // An interval takes part only when its centre is written. Its width and lambda are then read,
    // and each falls back to its default when unwritten.
    if (!step.Has("centre" + n)) continue;
    settings.Centre[J] = step.Integer("centre" + n);
    settings.Width[J] = step.Integer("width" + n);
    settings.Lambda[J] = step.Number("lambda" + n);
  }
  settings.ProceedWithDoubtfulValues = step.Text("doubtful") == "proceed";
  // When CheckSmoothing reports doubts, only the first question becomes the refusal. An empty
  // question list lets the loop fall through to the fit.
  if (!settings.ProceedWithDoubtfulValues && CheckSmoothing(wb, settings))
    for (const std::string& question : SmoothingQuestionsFor(wb, settings))
      return Status::Refuse(question + " (doubtful=proceed answers Yes.)");
  return FitSmoothedTrend(wb, settings);
}

// ---- Seasonal filters

Status WholeYears(Workbench& wb, RecipeHost& host, const RecipeStep& step) {
  // Yes is set before DataAlert so that its question about part years is answered from partyears=.
  // A declined question leaves its sentence in host.Declined.
  host.Yes = step.Text("partyears") == "proceed";
  if (Status s = DataAlert(wb, wb.DataBox); !s)
    return Status::Refuse(host.Declined + " (partyears=proceed answers Yes.)");
  CommitSeasonalAdjustmentChosen(wb);
  return Status::Ok();
}

// The time-domain seasonal filters are designed from the data's own frequency, and any keyword but
// smoothing, twopass and triple gives the basic filter.
Status TimeDomainFilter(Workbench& wb, const RecipeStep& step) {
  const std::string& k = step.Keyword;
  SeasonalFilterSettings settings;
  settings.Kind = k == "smoothing" ? SeasonalKind::Smoothing
                  : k == "twopass" ? SeasonalKind::TwoPass
                  : k == "triple"  ? SeasonalKind::Triple
                                   : SeasonalKind::Basic;
  settings.Seasonality = wb.DataBox.DataFrequency;
  settings.Rho = step.Number("rho");
  settings.Lambda = step.Number("lambda");
  // offset= is read only for the two-pass filter, and average=, span= and mu= only for the
  // smoothing filter.
  if (k == "twopass") settings.Zeta = step.Number("offset");
  if (k == "smoothing") {
    settings.Average =
        step.Text("average") == "mu" ? SmoothingAverage::Mu : SmoothingAverage::Binomial;
    settings.Span = step.Integer("span");
    settings.Mu = step.Number("mu");
  }
  if (k == "triple") {
    // One offset for every seasonal frequency, or one for each of them.
    const auto harmonics = static_cast<std::size_t>(Code(settings.Seasonality) / 2);
    // One value fills every slot, for example above=0.5 makes every entry 0.5. A list as long as
    // the harmonics gives entry i the value v[i], and any entries beyond the list take its last
    // value. When harmonics is 0, no count is refused.
    for (const char* key : {"above", "below"}) {
      const std::vector<Real> v = step.Numbers(key);
      if (harmonics > 0 && v.size() != 1 && v.size() != harmonics)
        return Status::Refuse(
            std::string(key) + "= gives " + IntegerToString(static_cast<long>(v.size())) +
            " offsets, but " + FrequencyName(settings.Seasonality) + " data have " +
            IntegerToString(static_cast<long>(harmonics)) +
            " seasonal frequencies: give one offset for all, or one for each.");
      auto& offsets = std::string_view(key) == "above" ? settings.OffsetsAbove
                                                       : settings.OffsetsBelow;
      for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = v[std::min(i, v.size() - 1)];
    }
  }
  // The design is committed before the adjustment, which uses it; a refused design stops the step.
  if (Status s = DesignSeasonalFilter(wb, settings); !s) return s;
  // cycle=keep is the No to overwriting: the basic filter's decomposition added to the trend,
  // beside the smoothed cycle.
  SeasonalAdjustmentSettings adjustment;
  // The cycle is kept only for the smoothing filter; the other filters always overwrite it.
  if (k == "smoothing" && step.Text("cycle") == "keep") {
    adjustment.AddToTheTrend = true;
    adjustment.OverwriteCycle = false;
  }
  return AdjustSeasonally(wb, adjustment);
}

TransitionProfile ProfileOf(const std::string& name) {
  if (name == "none") return NoTransition;
  if (name == "upper-cosine") return UpperHalfCosine;
  if (name == "lower-cosine") return LowerHalfCosine;
  return Sigmoid;
}

// The stop-band filter may name a seasonality= other than the data's own, which then sets its
// seasonal frequencies.
Status StopBandFilter(Workbench& wb, const RecipeStep& step) {
  StopBandSettings settings;
  settings.Seasonality = step.Has("seasonality") ? FrequencyOf(step.Text("seasonality"))
                                                 : wb.DataBox.DataFrequency;
  settings.Profile = ProfileOf(step.Text("profile"));
  settings.Power = step.Integer("power");
  settings.Truncation = step.Number("truncation");
  settings.DefaultWidths = !step.Has("widths");
  if (step.Has("widths")) {
    // One group of four for every seasonal frequency alike, or one group for each.
    const std::vector<std::vector<Real>> groups = step.Groups("widths");
    // The count of groups is checked against HarmonicCount, not Code/2 as for the triple filter.
    const auto harmonics = static_cast<std::size_t>(HarmonicCount(settings.Seasonality));
    if (harmonics > 0 && groups.size() != 1 && groups.size() != harmonics)
      return Status::Refuse("widths= gives bands for " + IntegerToString(static_cast<long>(groups.size())) +
                            " seasonal frequencies, but " +
                            FrequencyName(settings.Seasonality) + " data have " +
                            IntegerToString(static_cast<long>(harmonics)) +
                            ": give one group of four for all, or one for each.");
    // Each group's four numbers are the lower transition, lower stop, upper stop and upper
    // transition, truncated to integers, so "2,3,3,2" gives 2, 3, 3, 2. With a single group, every
    // frequency gets it.
    for (std::size_t J = 0; J < settings.Widths.size(); ++J) {
      const std::vector<Real>& w = groups[std::min(J, groups.size() - 1)];
      BandWidths& band = settings.Widths[J];
      band.LowerTransition = static_cast<LongInt>(w[0]);
      band.LowerStop = static_cast<LongInt>(w[1]);
      band.UpperStop = static_cast<LongInt>(w[2]);
      band.UpperTransition = static_cast<LongInt>(w[3]);
    }
  }
  // The filter always adjusts and draws nothing, since figures in a recipe come only from figure
  // steps.
  settings.Adjust = true;
  settings.ShowFigures = false;
  return ApplyStopBandFilter(wb, settings);
}

// kind=ideal uses cutoff= alone; any other kind is the sigmoid family with lower=, upper= and
// power=.
Status Lowpass(Workbench& wb, const RecipeStep& step) {
  LowpassSettings settings;
  if (step.Text("kind") == "ideal") {
    settings.Family = LowpassFamily::Ideal;
    settings.Cutoff = step.Number("cutoff");
  } else {
    settings.Family = LowpassFamily::Sigmoid;
    settings.LowerBound = step.Number("lower");
    settings.UpperBound = step.Number("upper");
    settings.Power = step.Integer("power");
  }
  settings.ShowFigures = false;
  // The periodogram is worked out before the filter, and its refusal stops the step.
  if (Status s = LowpassPeriodogram(wb); !s) return s;
  return ApplyLowpassFilter(wb, settings);
}

// ---- Saving and figures

Component ComponentOf(const std::string& word) {
  // "trend" names the trend-cycle and "residue" the adjusted data less the trend. Unknown words
  // map to Data, and WordOf gives back the same words.
  if (word == "residuals") return Component::Residuals;
  if (word == "trend") return Component::TrendCycle;
  if (word == "cycle") return Component::Cycle;
  if (word == "seasonal") return Component::Seasonal;
  if (word == "adjusted") return Component::Adjusted;
  if (word == "residue") return Component::AdjustedTrendResiduals;
  return Component::Data;
}

const char* WordOf(Component component) {
  switch (component) {
    case Component::Data: return "data";
    case Component::TrendCycle: return "trend";
    case Component::Cycle: return "cycle";
    case Component::Seasonal: return "seasonal";
    case Component::Residuals: return "residuals";
    case Component::Adjusted: return "adjusted";
    case Component::AdjustedTrendResiduals: return "residue";
  }
  return "data";
}

// Whether the component is there to be saved, as the save page would offer it.
bool Offered(const Workbench& wb, Component component) {
  // A trend counts as present when a trend maker is recorded, even without the trend-cycle flag.
  // Residuals come from a polynomial, a cycle or any trend maker. The residue needs both adjusted
  // data and a trend-cycle.
  switch (component) {
    case Component::Data: return wb.ThereIsData;
    case Component::TrendCycle:
      return wb.WeHaveATrendCycle || wb.TrendSource != Workbench::TrendMaker::None;
    case Component::Cycle: return wb.WeHaveACycle;
    case Component::Seasonal: return wb.WeHaveSeasonalComponent;
    case Component::Residuals:
      return wb.WeHavePolyResiduals || wb.WeHaveACycle ||
             wb.TrendSource != Workbench::TrendMaker::None;
    case Component::Adjusted: return wb.WeHaveSeasonallyAdjustedData;
    case Component::AdjustedTrendResiduals:
      return wb.WeHaveSeasonallyAdjustedData && wb.WeHaveATrendCycle;
  }
  return false;
}

std::string Place(const RecipeOutputs& out, const std::string& name) {
  // The name is joined to the output folder with the platform's separator.
  return (std::filesystem::path(out.Folder) / name).string();
}

// A sentence about a staged file names the file the user asked for, in the output folder.
Status InOutputFolder(const RecipeOutputs& out, const Status& s) {
  // A status that is Ok, or a run with no final folder, passes unchanged.
  if (s || out.FinalFolder.empty()) return s;
  // Appending an empty part ends both paths with a separator, so only whole folder prefixes are
  // replaced. "stage/a-trend.txt" becomes "out/a-trend.txt". The search resumes after the inserted
  // text, so a final path that contains the staged one is not replaced again.
  const std::string staged = (std::filesystem::path(out.Folder) / "").string();
  const std::string final = (std::filesystem::path(out.FinalFolder) / "").string();
  std::string sentence = s.Refusal();
  for (std::size_t at = sentence.find(staged); at != std::string::npos;
       at = sentence.find(staged, at + final.size()))
    sentence.replace(at, staged.size(), final);
  return Status::Refuse(sentence);
}

void NoteWritten(RecipeOutputs& out, const std::string& name) {
  // A file written twice is listed once, at its first place.
  if (std::find(out.Written.begin(), out.Written.end(), name) == out.Written.end())
    out.Written.push_back(name);
}

// Saves one component as the step's word names it, either to a file or, for a series in memory,
// into out.Kept.
Status Save(Workbench& wb, const RecipeStep& step, RecipeOutputs& out) {
  const Component component = ComponentOf(step.Word);
  if (!Offered(wb, component))
    return Status::Refuse("there is no " + step.Word + " series to save at this step.");
  // Dated data are saved with their dates unless format=text asks for the values alone.
  const bool dated = HasStartDate(wb);
  // Without format=, dated data go to CSV and undated data to text. Any format but csv writes
  // text.
  const bool csv = step.Has("format") ? step.Text("format") == "csv" : dated;
  if (csv && !dated)
    return Status::Refuse("save format=csv needs dated data: the file gave no dates, and the "
                          "read step no start=.");
  if (out.Kept) {
    // Kept series carry their start date only when the data are dated.
    RecipeOutputs::KeptSeries kept{step.Word, {}, dated ? wb.StartDate : DateRecord{}};
    if (Status s = ComponentPoints(wb, component, kept.Values); !s) return s;
    // A second save of a component replaces the first, as its file would be.
    std::erase_if(*out.Kept, [&](const auto& k) { return k.Word == kept.Word; });
    // The newest save of a word stands last, after the older one has been removed.
    out.Kept->push_back(std::move(kept));
    return Status::Ok();
  }
  // The name is the stem, the word and the format's extension: stem gdp saving dated adjusted data
  // gives gdp-adjusted.csv.
  const std::string name = out.Stem + "-" + step.Word + (csv ? ".csv" : ".txt");
  // The run writes in a staging folder of its own; the batch places and flushes the files.
  const Status saved = InOutputFolder(out, FileStatus(
      [&] { return SaveComponent(wb, component, Place(out, name), Durable::Staged); }));
  // Only a file written without refusal is listed among the run's outputs.
  if (saved) NoteWritten(out, name);
  return saved;
}

// The diagnostics of residual seasonality to STEM-diagnostics.csv, kept for the summary.
Status Diagnose(Workbench& wb, RecipeOutputs& out) {
  // The diagnostics are computed first, so a refusal stops the step before any file is named.
  AdjustmentDiagnostics d;
  if (Status s = DiagnoseAdjustment(wb, d); !s) return s;
  if (out.Kept) {  // a series in memory: no file is written
    out.Summary.Diagnostics = d;
    return Status::Ok();
  }
  const std::string name = out.Stem + "-diagnostics.csv";
  const Status saved = InOutputFolder(out, FileStatus([&] {
    WriteWholeFile(Place(out, name), DiagnosticsCsv(d),
                   "The diagnostics could not be saved in " + Place(out, name), Durable::Staged);
    return Status::Ok();
  }));
  // The summary takes the diagnostics only after the file was written.
  if (!saved) return saved;
  NoteWritten(out, name);
  out.Summary.Diagnostics = d;
  return Status::Ok();
}

// Writes one figure named STEM-KIND.FORMAT. EPS is written by ShowPlot itself; any other format
// needs the host's PaintFigure.
Status Figure(Workbench& wb, RecipeHost& host, const RecipeStep& step, RecipeOutputs& out) {
  const std::string format = step.Text("format");
  if (format != "eps" && !host.PaintFigure)
    return Status::Refuse("this program cannot paint " + format + " figures.");
  // The page is framed on demand when no page step or earlier figure has set it.
  if (wb.NoPageParameters) PageParameters(wb);
  const std::string& kind = step.Word;
  const std::string name = out.Stem + "-" + kind + "." + format;
  // ShowPlot writes only while FigurePath is set, and Reported collects the failures of this
  // figure alone.
  host.FigurePath = Place(out, name);
  host.Reported.clear();
  // The destructor empties FigurePath on every return, so later displays outside a figure step
  // write no file.
  struct Clear {
    RecipeHost& host;
    ~Clear() { host.FigurePath.clear(); }
  } clear{host};
  const std::string& dataName = wb.DataName;
  if (kind == "data") {
    ShowFigure(wb, DataLegend(wb.DataBox, dataName), DataGraph, wb.DataBox, wb.DataVector);
  } else if (kind == "periodogram") {
    // The periodogram is computed afresh from the current data at each request.
    if (Status s = PeriodogramOf(wb, wb.DataBox, wb.DataVector, wb.SpectraBox, wb.SpectraVec); !s)
      return s;
    wb.FilterSpec.Seasonality = wb.DataBox.DataFrequency;
    ShowFigure(wb, "The periodogram of " + dataName, PeriodoGraph);
  } else if (kind == "residuals" || kind == "trend" || kind == "cycle" || kind == "residue") {
    const Component component = ComponentOf(kind);
    if (!Offered(wb, component))
      return Status::Refuse("there is no " + kind + " series to draw at this step.");
    if (kind == "trend")
      ShowFigure(wb, "The data and the trend of " + dataName, DataOverplotGraph);
    else if (kind == "residuals")
      ShowFigure(wb, "The residuals from the trend of " + dataName, DataGraph, wb.ResidueBox,
                 wb.ResidueVec);
    else if (kind == "cycle")
      ShowFigure(wb, "The cycle of " + dataName, DataGraph, wb.CycleBox, wb.CycleVec);
    else {
      RBox box;
      LongVector difference;
      // The residue is not stored on the workbench; it is the adjusted vector less the trend
      // vector, worked out for this figure only.
      if (Status s = SubtractComponent(wb.ResidueBox, box, wb.AdjustedVec, wb.TrendVector,
                                       difference);
          !s)
        return s;
      ShowFigure(wb, AdjustedTrendResiduals(), DataGraph, box, difference);
    }
  } else if (kind == "seasonal") {
    if (!wb.WeHaveSeasonalComponent)
      return Status::Refuse("there is no seasonal component to draw at this step.");
    ShowFigure(wb, SeasonalComponent(wb.DataBox, dataName), DataGraph, wb.SeasonBox,
               wb.SeasonVec);
  } else {  // adjusted
    if (!wb.WeHaveSeasonallyAdjustedData)
      return Status::Refuse("there are no seasonally adjusted data to draw at this step.");
    ShowFigure(wb, DeseasonalisedOverlay(wb.DataBox, dataName), SeasonsGraph);
  }
  // A failure that ShowPlot reported while writing refuses the step, with the file named in the
  // output folder, and the name is not listed.
  if (!host.Reported.empty()) return InOutputFolder(out, Status::Refuse(host.Reported));
  NoteWritten(out, name);
  return Status::Ok();
}

// The steps that make a component, for the sentence of a recipe that asks for it too early.
std::string MakersOf(Component component) {
  // The sentence is appended after "; " in RecipeMakes::Take's refusal, so each entry names the
  // keywords that make the component.
  switch (component) {
    case Component::Data: return "read makes them.";
    case Component::TrendCycle:
    case Component::Residuals:
      return "polynomial, butterworth, hodrick-prescott, smooth or lowpass makes it.";
    case Component::Cycle:
      return "lowpass makes it (kept by a stopband after it, dropped by a time-domain seasonal "
             "filter), and so does the smoothing filter.";
    case Component::Seasonal:
    case Component::Adjusted:
      return "a seasonal filter (basic, smoothing, twopass, triple or stopband) makes it.";
    case Component::AdjustedTrendResiduals:
      return "stopband after a trend-cycle of butterworth, hodrick-prescott, smooth or lowpass "
             "makes it; the time-domain seasonal filters and a polynomial trend leave no "
             "trend-cycle.";
  }
  return {};
}

}  // namespace

// host is declared before wb so that it is constructed first; wb is built with a reference to it.
struct RecipeMakes::Scratch {
  RecipeHost host;
  Workbench wb{host};
};

// Every file is read, whether or not the recipe writes its read step.
RecipeMakes::RecipeMakes() : scratch_(std::make_unique<Scratch>()) {
  (void)Take(MakeStep("read"));
}
// The destructor is defined here, where Scratch is complete, as the unique_ptr to it requires.
RecipeMakes::~RecipeMakes() = default;

// Each keyword commits empty values so that the workbench's flags move as a real run would move
// them. Offered then judges saves and figures. Keywords not listed, such as page and diagnose,
// change nothing and pass.
Status RecipeMakes::Take(const RecipeStep& step) {
  Workbench& wb = scratch_->wb;
  const std::string& k = step.Keyword;
  const SeriesValue none;
  if (k == "read") {
    CommitReadData(wb, none);
    wb.ThereIsData = true;  // a file read has data; the scratch has none
  } else if (k == "mean" || k == "difference" || k == "log" || k == "antilog" || k == "delete") {
    CommitTransformedData(wb, none,
                          k == "mean"         ? DataChange::MeanAdjusted
                          : k == "difference" ? DataChange::Differenced
                          : k == "log"        ? DataChange::Logarithms
                          : k == "antilog"    ? DataChange::Antilogarithms
                                              : DataChange::Shortened);
  } else if (k == "polynomial") {
    CommitPolynomialTrend(wb, PolyParameters{}, TrendValue{});
  } else if (k == "butterworth" || k == "hodrick-prescott") {
    CommitLowpassTrend(wb, k == "butterworth" ? Workbench::TrendMaker::Butterworth
                                              : Workbench::TrendMaker::HodrickPrescott,
                       TrendValue{});
  } else if (k == "smooth") {
    CommitSmoothedTrend(wb, TrendValue{});
  } else if (k == "extend") {
    CommitExtension(wb, none, none);
  } else if (k == "lowpass") {
    CommitLowpassCycle(wb, none, TrendValue{});
  } else if (k == "basic" || k == "smoothing" || k == "twopass" || k == "triple" ||
             k == "stopband") {
    // What each filter hands to the model: the time-domain filters replace the trend-cycle
    // by their decomposition (the smoothing filter with a cycle of its own); the stop-band
    // filter leaves it standing.
    CommitFilterDesign(wb);
    SeasonalValue made;
    made.Adjusted = none;
    if (k == "smoothing") made.Cycle = none;
    made.KeepsTrendCycle = k == "stopband";
    CommitSeasonalComponent(wb, made);
  } else if ((k == "save" || k == "figure") && step.Word != "periodogram") {
    const Component component = ComponentOf(step.Word);
    if (!Offered(wb, component)) {
      const bool residue = component == Component::AdjustedTrendResiduals;
      return Status::Refuse(k + " " + step.Word + ": the steps before it leave no " +
                            step.Word +
                            (residue ? " (the adjusted data less the trend-cycle)" : "") +
                            " to " + (k == "save" ? "save" : "draw") + "; " +
                            MakersOf(component));
    }
  }
  return Status::Ok();
}

namespace {

// Dispatches one step by keyword; read is handled by RunRecipe, so a read reaching here gets the
// final refusal.
Status RunStep(Workbench& wb, RecipeHost& host, const RecipeStep& step, RecipeOutputs& out) {
  const std::string& k = step.Keyword;
  // The answer and the declined sentence are reset so that nothing from an earlier step answers
  // this one's questions.
  host.Yes = false;
  host.Declined.clear();
  if (k == "page") {
    // A page step sets the box size and reframes the page at once.
    wb.BoxWidth = step.Number("width");
    wb.BoxHeight = step.Number("height");
    PageParameters(wb);
    return Status::Ok();
  }
  if (k == "mean" || k == "difference" || k == "log" || k == "antilog") return Transform(wb, k);
  if (k == "delete")
    return DeleteData(wb, DeletionSettings{step.Integer("start"), step.Integer("end")});
  if (k == "polynomial" || k == "butterworth" || k == "hodrick-prescott" || k == "smooth")
    return Trend(wb, step);
  if (k == "extend")
    return ExtendTheResiduals(
        wb, ExtensionSettings{step.Text("kind") == "morph" ? ExtensionSettings::Morphed
                                                           : ExtensionSettings::Tapered,
                              step.Integer("points")});
  if (k == "lowpass") return Lowpass(wb, step);
  // Each seasonal filter first has its part-year question answered by WholeYears.
  if (k == "basic" || k == "smoothing" || k == "twopass" || k == "triple") {
    if (Status s = WholeYears(wb, host, step); !s) return s;
    return TimeDomainFilter(wb, step);
  }
  if (k == "stopband") {
    if (Status s = WholeYears(wb, host, step); !s) return s;
    return StopBandFilter(wb, step);
  }
  if (k == "save") return Save(wb, step, out);
  // Figures are skipped for a series in memory, where no files are written.
  if (k == "figure") return out.Kept ? Status::Ok() : Figure(wb, host, step, out);
  if (k == "diagnose") return Diagnose(wb, out);
  return Status::Refuse("the step " + k + " cannot be run.");
}

Status AtLine(LongInt line, const Status& s) {
  if (s) return s;
  std::string why = s.Refusal().empty() ? "the step was declined." : s.Refusal();
  // A refusal of several sentences, one a line, goes on one line.
  for (std::size_t at = why.find('\r'); at != std::string::npos; at = why.find('\r', at))
    why.replace(at, 1, "; ");
  return Status::Refuse(line > 0 ? "line " + IntegerToString(line) + ": " + why : "read: " + why);
}

}  // namespace

// Without a path from a figure step, nothing is written.
std::optional<FigureFileRequest> RecipeHost::ShowPlot(const Workbench& wb) {
  if (FigurePath.empty()) return std::nullopt;
  // The figure is written here, at once, under the name the figure step gave: the run's figure
  // number stays as it was. A file that cannot be written is reported to this host.
  RunFileOperation(*this, [&] {
    // EPS is planned and written into memory, then written to the staged path in one piece. Other
    // formats go to the host's painter when there is one.
    if (FigurePath.ends_with(".eps")) {
      std::ostringstream figure(std::ios::out | std::ios::binary);
      WritePostScriptFigure(PlanFigure(wb), false, wb.FigNumber, figure);
      WriteWholeFile(FigurePath, figure.str(), "Cannot write the file " + FigurePath,
                     Durable::Staged);
    } else if (PaintFigure) {
      PaintFigure(wb, FigurePath);
    }
  });
  // The figure is never handed back as a request, since the file is already written.
  return std::nullopt;
}

void ResetForRecipe(Workbench& wb) {
  // Only the WorkbenchState part is reset to its defaults; the rest of the workbench, such as its
  // host, stays.
  static_cast<WorkbenchState&>(wb) = WorkbenchState{};
  StartUpReset(wb);
  // Every recipe starts from a 15 by 10 box, framed at once, unless a page step changes it.
  wb.BoxWidth = 15;
  wb.BoxHeight = 10;
  PageParameters(wb);
}

// Runs a whole recipe on one file, stopping at the first refusal; later steps do not run.
Status RunRecipe(Workbench& wb, RecipeHost& host, const Recipe& recipe, const std::string& file,
                 RecipeOutputs& outputs, LongInt& points) {
  points = 0;
  const auto readAt = std::find_if(recipe.Steps.begin(), recipe.Steps.end(),
                                   [](const RecipeStep& s) { return s.Keyword == "read"; });
  const RecipeStep read = readAt != recipe.Steps.end() ? *readAt : MakeStep("read");
  // Page steps written before the read frame the figures of every step.
  for (const RecipeStep& step : recipe.Steps) {
    // Only the page steps before the first other step run here, so that they frame every figure
    // after them.
    if (step.Keyword != "page") break;
    if (Status s = AtLine(step.Line, RunStep(wb, host, step, outputs)); !s) return s;
  }
  if (Status s = AtLine(read.Line, ReadTheFile(wb, read, file, outputs.Stem, points,
                                               outputs.PointsInFile, outputs.Given));
      !s)
    return s;
  // The summary notes the read before the dated-filter check, so a skipped file still has its read
  // noted.
  NoteTheRead(wb, outputs.Summary);
  // A folder's undated member that a recipe for dated files cannot filter is passed over.
  if (outputs.SkipUndated && !HasStartDate(wb) && wb.DataBox.DataFrequency == Other &&
      std::any_of(recipe.Steps.begin(), recipe.Steps.end(), [](const RecipeStep& step) {
        // Only the time-domain filters, and a stopband without seasonality=, need the data's own
        // frequency.
        return step.Keyword == "basic" || step.Keyword == "smoothing" ||
               step.Keyword == "twopass" || step.Keyword == "triple" ||
               (step.Keyword == "stopband" && !step.Has("seasonality"));
      })) {
    // Skipped lets the caller tell a passed-over file from a failed one.
    outputs.Skipped = true;
    return Status::Refuse("the file has no dates, and the recipe's read gives no frequency= "
                          "for its seasonal filter.");
  }
  bool before = true;
  for (const RecipeStep& step : recipe.Steps) {
    // Every page and read step is skipped until the first other step, since those were handled
    // above.
    if (before && (step.Keyword == "page" || step.Keyword == "read")) continue;
    before = false;
    Status s = Status::Ok();
    // When GuardStep returns false, the sentence the host reported becomes the step's refusal.
    if (!GuardStep(host, [&] { s = RunStep(wb, host, step, outputs); }))
      s = Status::Refuse(host.Reported);
    if (Status t = AtLine(step.Line, s); !t) return t;
  }
  return Status::Ok();
}

// ---- Recording

void RecordStep(Workbench& wb, RecipeStage stage, const RecipeStep& step) {
  // The line is written out at once, and the stage is kept as a number for DropRecordedSteps.
  const std::string line = StepLine(step);
  auto& recorded = wb.Recorded;
  const LongInt at = static_cast<LongInt>(stage);
  if (step.Keyword == "read") {
    // The read's settings are completed on the data-parameters page: one read a recipe.
    if (!recorded.empty() && recorded.front().Stage == at &&
        recorded.front().Line.starts_with("read"))
      recorded.front().Line = line;
    else
      recorded.insert(recorded.begin(), RecordedStep{at, line});
    // A recorded read always stands first. A second read at the same stage replaces the first, and
    // one at another stage is put in front.
    return;
  }
  // The same save twice writes the same file: once is enough.
  if (step.Keyword == "save")
    for (const RecordedStep& r : recorded)
      if (r.Line == line) return;
  // Steps other than read and a repeated save are appended in the order of the walk.
  recorded.push_back(RecordedStep{at, line});
}

// Removes every step recorded at the given stage or one numbered after it, as when the walk goes
// back to an earlier page.
void DropRecordedSteps(Workbench& wb, RecipeStage from) {
  const LongInt at = static_cast<LongInt>(from);
  std::erase_if(wb.Recorded, [at](const RecordedStep& r) { return r.Stage >= at; });
}

// The lines keep their recorded order and are given the header by RecipeText.
std::string RecordedRecipe(const Workbench& wb) {
  std::vector<std::string> lines;
  lines.reserve(wb.Recorded.size());
  for (const RecordedStep& r : wb.Recorded) lines.push_back(r.Line);
  return RecipeText(lines);
}

namespace {

// A start as a recipe writes it: 1971, 1971-Q1 or 1971-01.
std::string StartText(const DateRecord& start, Frequency f) {
  // The year alone for annual and other data; quarter 2 gives 1971-Q2, month 3 gives 1971-03 and
  // month 11 gives 1971-11.
  std::string text = IntegerToString(start.YearInt);
  if (f == Quarterly) text += "-Q" + IntegerToString(start.QuartInt);
  if (f == Monthly)
    text += (start.MonthInt < 10 ? "-0" : "-") + IntegerToString(start.MonthInt);
  return text;
}

}  // namespace

// frequency= is always written, "other" included. start= is written only for an undated file.
// restart= is written only when the file's own start has the same frequency and the typed start
// differs from it.
RecipeStep ReadStep(const Workbench& wb, bool fileDated) {
  std::vector<std::pair<std::string, std::string>> settings;
  const Frequency f = wb.DataBox.DataFrequency;
  settings.emplace_back("frequency", FrequencyName(f));
  // Dates a file gave are the file's own; a start the user typed holds for the recipe, and
  // one typed over a dated file's own is the user's choice for every file (restart=).
  if (HasStartDate(wb)) {
    const std::string start = StartText(wb.StartDate, f);
    if (!fileDated)
      settings.emplace_back("start", start);
    else if (wb.FileStart.DataFrequency == f && start != StartText(wb.FileStart, f))
      settings.emplace_back("restart", start);
  }
  // The value column chosen from a file of several, and a name the user typed.
  if (!wb.DataColumn.empty()) settings.emplace_back("column", wb.DataColumn);
  // The stem is the default name on replay, so only a name other than UnnamedSeries is written.
  if (wb.DataName != UnnamedSeries) settings.emplace_back("name", wb.DataName);
  return MakeStep("read", {}, std::move(settings));
}

// The transforms have no settings; the keyword alone is the step.
RecipeStep TransformStep(const char* keyword) { return MakeStep(keyword); }

namespace {

// A setting written so that it reads back as the same number.
std::string Exactly(Real x) {
  // to_chars without a format writes the shortest text that reads back to the same value: 1600
  // gives "1600" and 0.1 gives "0.1".
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, x).ptr;
  return std::string(text, end);
}

}  // namespace

// The keys are the ones Trend reads back, order= and cutoff=.
RecipeStep ButterworthStep(const ButterworthSettings& settings) {
  return MakeStep("butterworth", {},
                  {{"order", IntegerToString(settings.Order)},
                   {"cutoff", Exactly(settings.CutoffDegrees)}});
}

RecipeStep HodrickPrescottStep(const HodrickPrescottSettings& settings) {
  return MakeStep("hodrick-prescott", {}, {{"lambda", Exactly(settings.Lambda)}});
}

// FromStart and FromEnd are written as start= and end=, the keys RunStep gives DeletionData.
RecipeStep DeletionStep(const DeletionSettings& settings) {
  return MakeStep("delete", {},
                  {{"start", IntegerToString(settings.FromStart)},
                   {"end", IntegerToString(settings.FromEnd)}});
}

// Any kind but the morphed one is written "taper", matching the reading in RunStep.
RecipeStep ExtensionStep(const ExtensionSettings& settings) {
  return MakeStep("extend", {},
                  {{"kind", settings.kind == ExtensionSettings::Morphed ? "morph" : "taper"},
                   {"points", IntegerToString(settings.ExtraPoints)}});
}

RecipeStep PolynomialStep(const PolynomialSettings& settings) {
  RecipeStep step = MakeStep("polynomial", {}, {{"degree", IntegerToString(settings.Degree)}});
  // Uniform weights write only the degree, as Trend reads no weights then.
  if (settings.Weights == WeightFunction::Uniform) return step;
  const char* weights = settings.Weights == WeightFunction::Quadratic     ? "quadratic"
                        : settings.Weights == WeightFunction::Crenellated ? "crenellated"
                                                                          : "cosine-bell";
  step.Settings.emplace_back("weights", weights);
  step.Settings.emplace_back("min", Exactly(settings.MinWeight));
  step.Settings.emplace_back("max", Exactly(settings.MaxWeight));
  // middle= is always written for weighted fits, so the replay takes the value used, not the 50 or
  // 0 default.
  step.Settings.emplace_back("middle", Exactly(settings.MiddlePercent));
  return step;
}

RecipeStep SmoothingStep(const SmoothingSettings& settings, bool doubtfulAnswered) {
  const char* profile = settings.Profile == Square ? "square"
                        : settings.Profile == Bell ? "bell"
                                                   : "triangle";
  RecipeStep step = MakeStep("smooth", {},
                             {{"profile", profile}, {"lambda", Exactly(settings.Lambda[0])}});
  // The intervals that take part: centre, width and value all given.
  for (LongInt J = 1; J <= 3; ++J) {
    // An interval with any negative entry is left out, so the replay reads only intervals given in
    // full.
    if (settings.Centre[J] < 0 || settings.Width[J] < 0 || settings.Lambda[J] < 0) continue;
    const std::string n = IntegerToString(J);
    step.Settings.emplace_back("centre" + n, IntegerToString(settings.Centre[J]));
    step.Settings.emplace_back("width" + n, IntegerToString(settings.Width[J]));
    step.Settings.emplace_back("lambda" + n, Exactly(settings.Lambda[J]));
  }
  if (doubtfulAnswered) step.Settings.emplace_back("doubtful", "proceed");
  return step;
}

// Each family writes only the keys Lowpass reads for it.
RecipeStep LowpassStep(const LowpassSettings& settings) {
  if (settings.Family == LowpassFamily::Ideal)
    return MakeStep("lowpass", {}, {{"kind", "ideal"}, {"cutoff", Exactly(settings.Cutoff)}});
  return MakeStep("lowpass", {},
                  {{"kind", "sigmoid"},
                   {"lower", Exactly(settings.LowerBound)},
                   {"upper", Exactly(settings.UpperBound)},
                   {"power", IntegerToString(settings.Power)}});
}

namespace {

// The values joined by the separator, or the one value when they are all the same.
std::string ListOf(const std::vector<std::string>& values, char separator) {
  // An empty list gives an empty string. {"0.5","0.5"} gives "0.5" and {"0.5","1"} gives "0.5,1";
  // the single value reads back as one for all.
  if (std::all_of(values.begin(), values.end(),
                  [&](const std::string& v) { return v == values.front(); }))
    return values.empty() ? std::string() : values.front();
  std::string list;
  for (const std::string& v : values) list += (list.empty() ? "" : std::string(1, separator)) + v;
  return list;
}

}  // namespace

// The design type maps back to its keyword; any other design is written as basic.
RecipeStep SeasonalFilterStep(const Workbench& wb, bool cycleKept) {
  const FilterRecord& spec = wb.FilterSpec;
  const char* keyword = wb.SeasonalDesign == TaperedFilter  ? "smoothing"
                        : wb.SeasonalDesign == DoubleFilter ? "twopass"
                        : wb.SeasonalDesign == TripleFilter ? "triple"
                                                            : "basic";
  RecipeStep step =
      MakeStep(keyword, {}, {{"rho", Exactly(spec.Rho)}, {"lambda", Exactly(spec.Lambda)}});
  if (wb.SeasonalDesign == TaperedFilter) {
    step.Settings.emplace_back("span", IntegerToString(spec.FilterSpan));
    if (cycleKept) step.Settings.emplace_back("cycle", "keep");
  }
  if (wb.SeasonalDesign == DoubleFilter) step.Settings.emplace_back("offset", Exactly(spec.Zeta));
  // The lower offsets are stored negated on the workbench and written positive. A zero stays 0.0,
  // since negating it would give -0.0, which to_chars writes as "-0".
  if (wb.SeasonalDesign == TripleFilter) {
    std::vector<std::string> above, below;
    for (LongInt k = 1; k <= Code(spec.Seasonality) / 2;
 ++k) {
      above.push_back(Exactly(wb.ZetaSup[k]));
      below.push_back(Exactly(wb.ZetaSub[k] == 0 ? 0.0 : -wb.ZetaSub[k]));
    }
    step.Settings.emplace_back("above", ListOf(above, ','));
    step.Settings.emplace_back("below", ListOf(below, ','));
  }
  return step;
}

// Writes the stop-band design so that StopBandFilter reads the same profile, power, truncation and
// widths back.
RecipeStep StopBandStep(const Workbench& wb) {
  const FilterRecord& spec = wb.FilterSpec;
  const char* profile = spec.Profile == NoTransition      ? "none"
                        : spec.Profile == UpperHalfCosine ? "upper-cosine"
                        : spec.Profile == LowerHalfCosine ? "lower-cosine"
                                                          : "sigmoid";
  RecipeStep step = MakeStep("stopband", {}, {{"profile", profile}});
  // No transition writes no power, and only the cosine profiles write a truncation.
  if (spec.Profile != NoTransition) step.Settings.emplace_back("power", IntegerToString(spec.NPower));
  if (spec.Profile == UpperHalfCosine || spec.Profile == LowerHalfCosine)
    step.Settings.emplace_back("truncation", Exactly(spec.TruncParam));
  // The widths each seasonal frequency had, in one group when they are all alike.
  std::vector<std::string> groups;
  // Each group is LT,LS,US,UT of one seasonal frequency from 1 on, and identical groups collapse
  // to one.
  for (LongInt J = 1; J <= HarmonicCount(spec.Seasonality); ++J) {
    const CleftParams& c = wb.SeaCleft[J];
    groups.push_back(IntegerToString(c.LT) + "," + IntegerToString(c.LS) + "," +
                     IntegerToString(c.US) + "," + IntegerToString(c.UT));
  }
  step.Settings.emplace_back("widths", ListOf(groups, '/'));
  // seasonality= is written only when it differs from the data's frequency, which the replay uses
  // otherwise.
  if (spec.Seasonality != wb.DataBox.DataFrequency)
    step.Settings.emplace_back("seasonality", FrequencyName(spec.Seasonality));
  return step;
}

// Without valuesAlone no format is written, so the replay picks CSV or text by whether its data
// are dated.
RecipeStep SaveStepOf(Component component, bool valuesAlone) {
  RecipeStep step = MakeStep("save", WordOf(component));
  if (valuesAlone) step.Settings.emplace_back("format", "text");
  return step;
}

// The stage a save is recorded at, so that going back to that stage drops it with the steps it
// depends on.
RecipeStage StageOf(Component component) {
  switch (component) {
    case Component::Data: return RecipeStage::Data;
    case Component::TrendCycle:
    case Component::Residuals: return RecipeStage::Trend;
    case Component::Cycle: return RecipeStage::Cycle;
    case Component::Seasonal:
    case Component::Adjusted:
    case Component::AdjustedTrendResiduals: return RecipeStage::Seasonal;
  }
  return RecipeStage::Data;
}

}  // namespace sa::steps

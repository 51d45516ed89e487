// The time-domain seasonal filter pages: the chooser, the four filter pages, their checks and
// their sequences, driven from the main directory on real quarterly and monthly series.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>

#include "core/datafile.h"
#include "core/legends.h"
#include "graphs/screen.h"
#include "modal_support.h"
#include "page_support.h"
#include "room_check.h"
#include "pages/centralfilt.h"
#include "pages/doublefilt.h"
#include "pages/mainpage.h"
#include "pages/plotscreen.h"
#include "pages/qthost.h"
#include "pages/saveandexit.h"
#include "pages/smoothfilt.h"
#include "pages/timeseafilt.h"
#include "pages/triplefilt.h"
#include "pages/widgets.h"
#include "prep/polyfit.h"
#include "prep/taper.h"
#include "steps/trend.h"
#include "tests/seasonal/filters.h"

using namespace sa::core;
using namespace sa::graphs;
using namespace sa::pages;
using namespace sa::prep;
using namespace sa::steps;

namespace {

using seastest::Dense;
using seastest::DensePass;

struct Series {
  const char* file;
  Frequency frequency;
  const char* name;
};
const Series Gdp{"us_real_gdp_quarterly.txt", Quarterly, "US real GDP"};
// A number of 400 digits, as a paste may give.
const std::string LongDigits(400, '9');
const char* const kLongNumber = LongDigits.c_str();
const Series Equipment{"eu_electrical_equipment_monthly.txt", Monthly, "electrical equipment"};

// The filtered residuals of a dense reference, designed afresh from the parameters.
Dense Reference(SeasonalKind kind, const FilterRecord& f, const Dense& y,
                const std::vector<Real>& sup = {}, const std::vector<Real>& sub = {}) {
  const LongInt S = Code(f.Seasonality);
  switch (kind) {
    case SeasonalKind::Basic: {
      const auto d = seastest::Basic(f);
      return DensePass(y, d.SigmaVec, S - 1, &d.Phi);
    }
    case SeasonalKind::Smoothing: {
      const auto d = seastest::Smoothing(f);
      return DensePass(DensePass(y, d.SigmaVec, S - 1, &d.Phi), d.FirVec,
                       (f.FilterSpan - 1) / 2, nullptr);
    }
    case SeasonalKind::TwoPass: {
      const auto d = seastest::TwoPass(f);
      return DensePass(DensePass(y, d.SigmaVec1, S - 2, &d.Phi1), d.SigmaVec2, S, &d.Phi2);
    }
    case SeasonalKind::Triple: {
      const auto d = seastest::Triple(f, sup, sub);
      const Dense x = DensePass(y, d.SigmaVec, S - 1, &d.Phi);
      return DensePass(DensePass(x, d.SigmaVec1, S - 2, &d.Phi1), d.SigmaVec2, S, &d.Phi2);
    }
  }
  return y;
}

double Largest(const LongVector& v, LongInt n) {
  double m = 0;
  for (LongInt t = 0; t < n; ++t) m = std::max(m, std::fabs(v[t]));
  return m;
}

std::vector<std::string> ListTexts(const QListWidget& list) {
  std::vector<std::string> out;
  for (int r = 0; r < list.count(); ++r) out.push_back(list.item(r)->text().toStdString());
  return out;
}

}  // namespace

class TimeFilterTest : public PageTest {
 protected:
  // Page parameters, the series read, and its residuals from a quadratic trend.
  void Ready(const Series& s) {
    wb.BoxWidth = 18;
    wb.BoxHeight = 12;
    PageParameters(wb);
    ReadDataSafely(wb, std::string(WB_EXAMPLES) + "/" + s.file, wb.DataBox, wb.DataVector,
                   MaxArray);
    host.calls.clear();  // the reader's word about a heading line
    ASSERT_GT(wb.DataBox.NoPunct, 100);
    wb.DataBox.DataFrequency = s.frequency;
    wb.ThereIsData = true;
    wb.DataName = wb.NameStore = s.name;
    PolynomialSettings quadratic;
    quadratic.Degree = 2;
    ASSERT_TRUE(FitPolynomialTrend(wb, quadratic).ok());
    wb.DataAreTrended = false;
  }

  // A filter page of type P on its own, activated as on opening.
  template <class P>
  std::unique_ptr<P> Open() {
    auto page = std::make_unique<P>(wb, nav);
    page->FormActivate();
    return page;
  }

  std::vector<std::string> Infos() const { return host.Texts(HostCall::Information); }
};

// Each kind, from the main directory through the chooser to its page and back, on a
// quarterly and a monthly series: components agree with a dense reference, the figures
// carry their captions, and the save page offers the results.
TEST_F(TimeFilterTest, EachFilterThroughItsPageOnRealSeries) {
  struct Case {
    SeasonalKind kind;
    QRadioButton* TFtimeseafilt::*radio;
    const char* name;
  };
  const Case kinds[] = {{SeasonalKind::Basic, &TFtimeseafilt::RadioBtnOrdinary, "basic"},
                        {SeasonalKind::Smoothing, &TFtimeseafilt::RadioBtnSmoothing, "smoothing"},
                        {SeasonalKind::TwoPass, &TFtimeseafilt::RadioBtnTwopass, "twopass"},
                        {SeasonalKind::Triple, &TFtimeseafilt::RadioBtnTriple, "triple"}};
  for (const Series& series : {Gdp, Equipment}) {
    for (const Case& c : kinds) {
      SCOPED_TRACE(std::string(c.name) + " " + series.name);
      host.calls.clear();
      opened.clear();
      Ready(series);
      const RBox data = wb.DataBox;
      const LongVector y = wb.ResidueVec;
      int figures = 0;
      host.onPlot = [&] {
        TFplotScreen plot(wb, nav);
        plot.resize(1024, 768);
        steps.push_front(On<TFplotScreen>([&](TFplotScreen& p) {
          if (figures++ == 0 || (c.kind == SeasonalKind::Smoothing && figures == 2))
            SaveShot(p, std::string("timefilter_gain_") + c.name + "_" + std::to_string(Code(series.frequency)) + "_" + std::to_string(figures));
          p.BtnRETURNClick();
        }));
        nav.Open(plot);
      };

      steps.push_back(On<TFtimeseafilt>([&](TFtimeseafilt& chooser) {
        (chooser.*c.radio)->click();
        chooser.BtnCONTINUE->click();
        chooser.BtnRETURN->click();
      }));
      steps.push_back([&](Page& page) {
        auto& filter = dynamic_cast<SeasonalFilterPage&>(page);
        filter.Edtrho->setText("0.9");
        filter.Edtlambda->setText("0.4");
        if (auto* smooth = dynamic_cast<TFsmoothfilt*>(&page)) smooth->Edtfilterspan->setText("6");
        if (auto* two = dynamic_cast<TFdoublefilt*>(&page)) two->EdtOffset->setText("2.5");
        auto* triple = dynamic_cast<TFtriplefilt*>(&page);
        NumberField* offset = nullptr;
        if (triple) {
          offset = series.frequency == Monthly ? triple->EdtUs60 : triple->EdtLq90;
          offset->setText("5");
        }
        SaveShot(page, std::string("timefilter_page_") + c.name);
        filter.BtnCONTINUE->click();
        if (triple) {
          // The offset typed holds through the figures.
          EXPECT_EQ(offset->text(), "5");
          EXPECT_EQ(triple->EdtUq90->isEnabled(), series.frequency == Quarterly);
          EXPECT_EQ(series.frequency == Monthly ? wb.ZetaSup[2] : wb.ZetaSub[1],
                    series.frequency == Monthly ? 5 : -5);
        }
        filter.BtnRETURN->click();
        EXPECT_TRUE(filter.Closed());
      });
      TFmainpage main(wb, nav);
      host.answers.push_back(true);  // not a whole number of years: go on all the same
      main.ListMainClick(10);
      ASSERT_TRUE(steps.empty());
      EXPECT_TRUE(Messages().empty()) << Messages().front();
      EXPECT_TRUE(Infos().empty());

      // The figures and their captions.
      FilterRecord spec = wb.FilterSpec;
      std::vector<std::pair<Graph, std::string>> expected;
      switch (c.kind) {
        case SeasonalKind::Basic:
          expected = {{BackgroundPlot, SeasonalFilterGain(spec)},
                      {DataGraph, SeasonalComponent(data, series.name)},
                      {SeasonsGraph, DeseasonalisedOverlay(data, series.name)}};
          break;
        case SeasonalKind::TwoPass:
          expected = {{BackgroundPlot, DoubleFilterGain(spec)},
                      {DataGraph, SeasonalComponent(data, series.name)},
                      {SeasonsGraph, DeseasonalisedOverlay(data, series.name)}};
          break;
        case SeasonalKind::Triple:
          expected = {{BackgroundPlot, TripleFilterGain(spec)},
                      {DataGraph, SeasonalComponent(data, series.name)},
                      {SeasonsGraph, DeseasonalisedOverlay(data, series.name)}};
          break;
        case SeasonalKind::Smoothing:
          expected = {
              {PeriodoGraph,
               "The frequency response of the smoothing filter for trend-cycle estimation"},
              {BackgroundPlot,
               "The frequency response of the tapered filter for trend-cycle estimation"},
              {CycleGraph, SmoothCycleOverlay(data, series.name)},
              {DataGraph, TrendCycleResidue(data, series.name)},
              {SeasonsGraph, TrendAndCycle(data, series.name)}};
          break;
      }
      const auto plots = host.Plots();
      ASSERT_EQ(plots.size(), expected.size());
      for (std::size_t i = 0; i < plots.size(); ++i) {
        EXPECT_EQ(plots[i].graphType, expected[i].first) << i;
        EXPECT_EQ(plots[i].legend, expected[i].second) << i;
      }
      EXPECT_EQ(plots[c.kind == SeasonalKind::Smoothing ? 3 : 1].plotBox.NoPunct, data.NoPunct);
      EXPECT_EQ(wb.FilterSpec.FilterType, SeasonalFilterType(c.kind));
      if (c.kind == SeasonalKind::Smoothing) {
        EXPECT_EQ(wb.FilterSpec.FilterSpan, 7);  // an even span is raised to the next odd one
        EXPECT_EQ(wb.FilterSpec.FilterOrder, 6);
      }

      // The components against the dense reference.
      FilterRecord f = seastest::Params(series.frequency, 0.9, 0.4, 2.5, 7);
      const LongInt T = data.NoPunct;
      Dense yd(static_cast<std::size_t>(T));
      for (LongInt t = 0; t < T; ++t) yd[t] = y[t];
      // The triple filter was designed with the offset typed before the press.
      std::vector<Real> sup(Code(series.frequency) / 2, 3.0), sub(Code(series.frequency) / 2, -3.0);
      if (series.frequency == Monthly)
        sup[1] = 5;
      else
        sub[0] = -5;
      const Dense x = Reference(c.kind, f, yd, sup, sub);
      const double tol = 1e-9 * Largest(y, T);
      for (LongInt t = 0; t < T; ++t) {
        const double season = y[t] - static_cast<double>(x[t]);
        ASSERT_NEAR(wb.SeasonVec[t], season, tol) << "t=" << t;
        ASSERT_NEAR(wb.AdjustedVec[t], wb.DataVector[t] - season, tol) << "t=" << t;
        if (c.kind == SeasonalKind::Smoothing) {
          ASSERT_NEAR(wb.CycleVec[t], x[t], tol) << t;
        }
      }
      EXPECT_EQ(wb.SeasonBox.NoPunct, T);
      EXPECT_EQ(wb.AdjustedBox.NoPunct, T);
      EXPECT_TRUE(wb.WeHaveSeasonalComponent);
      EXPECT_TRUE(wb.WeHaveSeasonallyAdjustedData);
      EXPECT_FALSE(wb.WeHaveATrendCycle);
      EXPECT_EQ(wb.WeHaveACycle, c.kind == SeasonalKind::Smoothing);

      // The save page offers what was made.
      TFsaveandexit save(wb, nav);
      save.FormActivate();
      const auto rows = ListTexts(*save.ListBox);
      for (const char* row : {"s. Save the Seasonal Component",
                              "a. Save the Seasonally-Adjusted Data"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
      EXPECT_EQ(std::find(rows.begin(), rows.end(), std::string("c. Save the Cycle")) != rows.end(),
                c.kind == SeasonalKind::Smoothing);
      host.onPlot = nullptr;
    }
  }
}

// The chooser opens the page of the type held; with none of the four it does nothing.
TEST_F(TimeFilterTest, ChooserOpensThePageOfTheTypeHeld) {
  Ready(Gdp);
  TFtimeseafilt chooser(wb, nav);
  wb.FilterSpec.FilterType = Lowpass;
  chooser.BtnCONTINUEClick();
  EXPECT_TRUE(opened.empty());
  for (FilterKind type : {SingleFilter, TaperedFilter, TripleFilter, DoubleFilter}) {
    wb.FilterSpec.FilterType = type;
    steps.push_back([](Page& page) { page.ClosePage(); });
    chooser.BtnCONTINUEClick();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"The Basic Filter", "The Filter with Smoothing",
                                              "The Triple Offset Filter",
                                              "The Twopass Offset Filter"}));
}

// The checks of the basic, two-pass and smoothing pages, in order: each case gives the boxes'
// texts and the messages of one press; a case that passes computes.
TEST_F(TimeFilterTest, ChecksOfTheParameterPages) {
  struct Case {
    int page;  // 0 basic, 1 two-pass, 2 smoothing
    const char *rho, *lambda, *extra;
    std::vector<std::string> messages;
  };
  const std::string pole = "The pole parameter must lie in the interval (0.0, 1.0)";
  const std::string smooth = "The smoothing parameter must lie in the interval (0.0, 1.0)";
  const std::string span = "The span of the Binomial filter, which must be an odd number from 3 to 23";
  const Case cases[] = {
      {0, "", "0.5", "", {"You have yet to specify the pole parameter"}},
      // A box that is filled is refused for what it holds, however long.
      {0, ".", "0.5", "", {pole}},
      {0, "0.8", kLongNumber, "", {smooth}},
      {0, "0.8", "", "", {"You have yet to specify the smoothing parameter"}},
      {0, "1.5", "", "", {"You have yet to specify the smoothing parameter"}},
      {0, "1.5", "0.5", "", {pole}},
      {0, "0.8", "1.01", "", {smooth}},
      {0, "1", "0", "", {}},
      {1, "0.8", "0.5", "", {"You have yet to specify the offset parameter"}},
      {1, "", "0.5", "", {"You have yet to specify the pole parameter"}},
      {1, "2", "0.5", "3", {pole}},
      {1, "0.8", "0.5", "4.5", {"The offset must be no more that 4 degrees"}},
      {1, "0.8", "0.5", "4", {}},
      {2, "0.8", "0.5", "", {"You have yet to specify the filterSpan"}},
      {2, "2", "0.5", "5", {pole}},
      {2, "2", "", "24", {"You have yet to specify the smoothing parameter", span}},
      {2, "0.8", "0.5", "2", {span}},
      {2, "0.8", "0.5", "4294967299", {span}},
      {2, "0.8", "0.5", "3", {}},
      {2, "0.8", "0.5", "23", {}},
  };
  Ready(Equipment);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " rho=" + c.rho + " lambda=" + c.lambda + " extra=" + c.extra);
    host.calls.clear();
    std::unique_ptr<SeasonalFilterPage> page;
    if (c.page == 0) page = Open<TFcentralfilt>();
    if (c.page == 1) page = Open<TFdoublefilt>();
    if (c.page == 2) page = Open<TFsmoothfilt>();
    page->Edtrho->setText(c.rho);
    page->Edtlambda->setText(c.lambda);
    if (auto* two = dynamic_cast<TFdoublefilt*>(page.get())) two->EdtOffset->setText(c.extra);
    if (auto* s = dynamic_cast<TFsmoothfilt*>(page.get())) s->Edtfilterspan->setText(c.extra);
    page->BtnCONTINUEClick();
    EXPECT_EQ(Infos(), c.messages);
    EXPECT_EQ(page->Proceed, c.messages.empty());
    EXPECT_EQ(host.Plots().empty(), !c.messages.empty());
    EXPECT_TRUE(Messages().empty());
  }
  // The span is kept as an odd number: 3 gives 3, 23 gives 23.
  EXPECT_EQ(wb.FilterSpec.FilterSpan, 23);
  EXPECT_EQ(wb.FilterSpec.FilterOrder, 22);
}

// The triple page: twelve monthly boxes at 3 and four quarterly ones empty and disabled; any
// offset beyond 7 is said once, and the parameter messages follow in the same press. A
// disabled box counts for nothing, an emptied one keeps its offset.
TEST_F(TimeFilterTest, ChecksOfTheTriplePage) {
  Ready(Equipment);
  auto page = Open<TFtriplefilt>();
  EXPECT_EQ(page->EdtUs30->text(), "3.0");
  EXPECT_EQ(page->EdtLs180->text(), "3.0");
  EXPECT_EQ(page->EdtUq90->text(), "");
  EXPECT_FALSE(page->EdtLq180->isEnabled());
  page->EdtUq90->setText("9");
  page->EdtUs90->setText("8");
  page->EdtLs150->setText("12");
  page->Edtrho->setText("1.5");
  page->Edtlambda->setText("2");
  page->BtnCONTINUEClick();
  EXPECT_EQ(Infos(), (std::vector<std::string>{
                         "The maximum offset is 7 degrees. Check all values.",
                         "The pole parameter must be in the interval (0.0, 1.0)",
                         "The smoothing parameter must be in the interval (0.0, 1.0)"}));
  EXPECT_TRUE(host.Plots().empty());
  EXPECT_FALSE(wb.WeHaveSeasonalComponent);

  host.calls.clear();
  for (NumberField* box : {page->EdtUs90, page->EdtLs150, page->Edtrho, page->Edtlambda})
    box->setText("0.5");
  page->EdtUs30->clear();
  page->EdtLs60->setText("6.5");
  page->BtnCONTINUEClick();
  EXPECT_TRUE(Infos().empty());
  EXPECT_EQ(host.Plots().size(), 3u);
  EXPECT_EQ(wb.ZetaSup[1], 3);
  EXPECT_EQ(wb.ZetaSup[3], 0.5);
  EXPECT_EQ(wb.ZetaSub[2], -6.5);

  // Quarterly data, no entry: offsets of 3 degrees either side of 90 and 180 degrees.
  host.calls.clear();
  Ready(Gdp);
  page = Open<TFtriplefilt>();
  EXPECT_FALSE(page->EdtUs30->isEnabled());
  EXPECT_EQ(page->EdtLq180->text(), "3.0");
  page->BtnCONTINUEClick();
  EXPECT_TRUE(Infos().empty());
  EXPECT_EQ(wb.ZetaSup[1], 3);
  EXPECT_EQ(wb.ZetaSub[2], -3);
  EXPECT_EQ(host.Plots().size(), 3u);
}

// Each page keeps its controls whole when the font grows by half.
TEST_F(TimeFilterTest, PagesHaveRoomForALargerFont) {
  Ready(Equipment);
  TFtimeseafilt chooser(wb, nav);
  SaveShot(chooser, "timefilter_chooser");
  ExpectRoomAtALargerFont(chooser, "timefilter_chooser_large");
  ExpectRoomAtALargerFont(*Open<TFcentralfilt>(), "timefilter_basic_large");
  ExpectRoomAtALargerFont(*Open<TFdoublefilt>(), "timefilter_twopass_large");
  auto triple = Open<TFtriplefilt>();
  SaveShot(*triple, "timefilter_triple");
  ExpectRoomAtALargerFont(*triple, "timefilter_triple_large");
}

// Keys that cannot form a number are dropped with the box's message (none for the offset).
TEST_F(TimeFilterTest, KeysAreFiltered) {
  Ready(Gdp);
  auto basic = Open<TFcentralfilt>();
  basic->Edtrho->clear();
  QTest::keyClicks(basic->Edtrho, "0a.9");
  EXPECT_EQ(basic->Edtrho->text(), "0.9");
  EXPECT_EQ(wb.FilterSpec.Rho, 0.9);
  auto smooth = Open<TFsmoothfilt>();
  QTest::keyClicks(smooth->Edtfilterspan, "5.");
  EXPECT_EQ(smooth->Edtfilterspan->text(), "5");
  auto two = Open<TFdoublefilt>();
  QTest::keyClicks(two->EdtOffset, "x2");
  EXPECT_EQ(two->EdtOffset->text(), "2");
  auto triple = Open<TFtriplefilt>();
  QTest::keyClicks(triple->Edtlambda, "-");
  triple->EdtUq90->clear();
  QTest::keyClicks(triple->EdtUq90, "4x.5");
  EXPECT_EQ(triple->EdtUq90->text(), "4.5");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Enter an real value in [0.0, 1.0]",
                                                  "Enter an integer value in the interval [3, 23]",
                                                  "Enter an real value in (0.0, 1.0)",
                                                  "Enter integer values only"}));
}

// A refusal of the core stops the sequence: it is shown, nothing more is plotted, no flag set
// and the earlier components stay. A two-pass filter needs more than 4 quarterly points.
TEST_F(TimeFilterTest, CoreRefusalStopsTheSequence) {
  Ready(Gdp);
  auto basic = Open<TFcentralfilt>();
  basic->BtnCONTINUEClick();
  ASSERT_TRUE(wb.WeHaveSeasonalComponent);
  const LongVector season = wb.SeasonVec;
  wb.WeHaveSeasonallyAdjustedData = false;
  host.calls.clear();

  wb.DataBox.NoPunct = 4;
  auto two = Open<TFdoublefilt>();
  two->EdtOffset->setText("2");
  two->BtnCONTINUEClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "The series is too short for this filter: it needs more than 4 points."});
  EXPECT_EQ(host.Plots().size(), 1u);  // the gain alone
  EXPECT_FALSE(wb.WeHaveSeasonallyAdjustedData);
  for (LongInt t = 0; t < 8; ++t) EXPECT_EQ(wb.SeasonVec[t], season[t]);

  // A frame with no room for the gain: nothing is plotted at all.
  host.calls.clear();
  wb.DataBox.NoPunct = 200;
  wb.ScreenBox.X2 = wb.ScreenBox.X1;
  basic->BtnCONTINUEClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{"The plot frame has no room for a gain curve."});
  EXPECT_TRUE(host.Plots().empty());
  EXPECT_FALSE(wb.WeHaveSeasonallyAdjustedData);
}

// The smoothing filter makes the cycle with its own record, whatever the record said before.
TEST_F(TimeFilterTest, SmoothingFilterSetsTheCycleRecord) {
  Ready(Equipment);
  wb.CycleBox.NoPunct = 400;
  wb.CycleBox.YMax = 1e6;
  auto page = Open<TFsmoothfilt>();
  page->Edtfilterspan->setText("5");
  page->BtnCONTINUEClick();
  ASSERT_TRUE(wb.WeHaveACycle);
  EXPECT_EQ(wb.CycleSource, Workbench::CycleMaker::SmoothingFilter);
  EXPECT_EQ(wb.CycleBox.NoPunct, wb.DataBox.NoPunct);
  double top = wb.CycleVec[0];
  for (LongInt t = 0; t < wb.DataBox.NoPunct; ++t) top = std::max(top, wb.CycleVec[t]);
  EXPECT_EQ(wb.CycleBox.YMax, top);
}

// Residuals extended for the frequency-domain filters lose their extension before they are
// filtered, so that the record, its extension and the flag agree.
TEST_F(TimeFilterTest, ExtendedResidualsAreCutBackFirst) {
  Ready(Gdp);
  const LongInt n = wb.DataBox.NoPunct;
  LongInt extra = 12;
  ASSERT_TRUE(AddExtensions(extra, wb.ResidueBox, wb.ResidueVec).ok());
  wb.DataExtrapolated = true;
  ASSERT_GT(wb.ResidueBox.NoPunct, n);
  auto page = Open<TFcentralfilt>();
  page->BtnCONTINUEClick();
  EXPECT_TRUE(Infos().empty());
  EXPECT_EQ(wb.ResidueBox.NoPunct, n);
  EXPECT_EQ(wb.ResidueBox.Extra, 0);
  EXPECT_FALSE(wb.DataExtrapolated);
  EXPECT_EQ(host.Plots().size(), 3u);
}

namespace {

template <class P>
ModalAnswers::Action OnPage(std::function<void(P&)> drive) {
  return [drive](QWidget* w) {
    auto* page = dynamic_cast<P*>(w);
    if (!page) {
      ADD_FAILURE() << "another window: " << w->windowTitle().toStdString();
      if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
      return;
    }
    drive(*page);
  };
}

ModalAnswers::Action Answer(QMessageBox::StandardButton button) {
  return [button](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(button)->click();
  };
}

}  // namespace

// Detrended monthly data, main item 6, the triple filter, through the real modal loops and
// the real Qt host: the page opens without a word, an offset typed holds through the three
// figures, and RETURN leads back to the main page.
TEST(TripleFilterRun, OpensQuietlyAndKeepsTypedOffsetsThroughItsFigures) {
  Navigator nav;
  QtHost host(nav);
  Workbench wb(host);
  App().SetHost(&host);
  wb.BoxWidth = 18;
  wb.BoxHeight = 12;
  PageParameters(wb);
  {
    Bench read;  // the reader's word about a heading line goes to a scripted host
    ReadDataSafely(read.wb, std::string(WB_EXAMPLES) + "/" + Equipment.file, read.wb.DataBox,
                   read.wb.DataVector, MaxArray);
    wb.DataBox = read.wb.DataBox;
    wb.DataVector = read.wb.DataVector;
  }
  wb.DataBox.DataFrequency = Monthly;
  wb.ThereIsData = true;
  wb.DataName = wb.NameStore = Equipment.name;
  PolynomialSettings quadratic;
  quadratic.Degree = 2;
  ASSERT_TRUE(FitPolynomialTrend(wb, quadratic).ok());
  wb.DataAreTrended = false;
  TFmainpage main(wb, nav);
  nav.StartRoot(main);
  main.show();

  auto closePlot = OnPage<TFplotScreen>([](TFplotScreen& plot) { plot.BtnRETURN->click(); });
  std::string offsetAfter, untouchedAfter;
  ModalAnswers answers;
  answers.actions = {
      Answer(QMessageBox::Yes),  // not a whole number of years: go on all the same
      OnPage<TFtimeseafilt>([](TFtimeseafilt& chooser) {
        chooser.RadioBtnTriple->click();
        chooser.BtnCONTINUE->click();
        chooser.BtnRETURN->click();
      }),
      OnPage<TFtriplefilt>([&](TFtriplefilt& triple) {
        SaveShot(triple, "timefilter_triple_run");
        triple.EdtUs60->clear();
        QTest::keyClicks(triple.EdtUs60, "5.5");
        triple.BtnCONTINUE->click();
        offsetAfter = triple.EdtUs60->text().toStdString();
        untouchedAfter = triple.EdtLs180->text().toStdString();
        triple.BtnRETURN->click();
      }),
      closePlot, closePlot, closePlot};
  main.ListMainClick(10);
  main.ClosePage();  // put away without the question of leaving the main directory
  App().SetHost(nullptr);

  EXPECT_TRUE(answers.actions.empty());
  ASSERT_GE(answers.seen.size(), 3u);
  EXPECT_EQ(answers.seen[1], "Time-Domain Seasonal-Adjustment Filters");
  EXPECT_EQ(answers.seen[2], "The Triple Offset Filter");
  EXPECT_EQ(answers.seen.size(), 6u) << "no box but the figures";
  EXPECT_EQ(offsetAfter, "5.5");
  EXPECT_EQ(untouchedAfter, "3.0");
  EXPECT_EQ(wb.ZetaSup[2], 5.5);
  EXPECT_TRUE(wb.WeHaveSeasonallyAdjustedData);
}

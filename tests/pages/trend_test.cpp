// The trend pages and the lowpass page: the polynomial regression with its weights, the
// extension of the residuals and the extraction of a cycle, driven through the real pages.
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>

#include "core/databox.h"
#include "core/legends.h"
#include "graphs/screen.h"
#include "room_check.h"
#include "page_support.h"
#include "pages/detrend.h"
#include "pages/extrapolate.h"
#include "pages/getdata.h"
#include "pages/lowfreqfilts.h"
#include "pages/mainpage.h"
#include "pages/plotscreen.h"
#include "pages/polyregress.h"
#include "pages/polyweights.h"
#include "pages/readdata.h"
#include "pages/saveandexit.h"
#include "pages/widgets.h"
#include "prep/polyfit.h"
#include "steps/extrapolate.h"
#include "steps/trend.h"
#include "support/dense.h"

using namespace sa::core;
using namespace sa::graphs;
using namespace sa::pages;
using namespace sa::prep;
using namespace sa::steps;

namespace {

// The weighted least-squares polynomial of degree q through y, written out in full: the
// normal equations in a scaled time index, solved in long double.
std::vector<long double> DenseTrend(const LongVector& y, const LongVector& w, int n, int q) {
  // The normal equations: a[i][j] sums w*s^(i+j) and b[i] sums w*s^i*y, with s = t/n in [0, 1) so
  // the high powers stay bounded. For n = 203 and t = 202, s is about 0.995, whereas the raw index
  // 202 to the sixth power is already about 6.8e13.
  dense::Mat a = dense::Zero(q + 1, q + 1);
  dense::Vec b(q + 1, 0.0L);
  for (int t = 0; t < n; ++t) {
    const long double s = static_cast<long double>(t) / n;
    for (int i = 0; i <= q; ++i) {
      b[i] += w[t] * std::pow(s, i) * y[t];
      for (int j = 0; j <= q; ++j) a[i][j] += w[t] * std::pow(s, i + j);
    }
  }
  // c holds the coefficients of the powers of s, and the loop below evaluates them at each t to
  // give the fitted trend.
  const dense::Vec c = dense::Solve(a, b);
  std::vector<long double> fit(n, 0.0L);
  for (int t = 0; t < n; ++t)
    for (int i = 0; i <= q; ++i) fit[t] += c[i] * std::pow(static_cast<long double>(t) / n, i);
  return fit;
}

// Compares the page's trend and residuals with the dense reference at the degree the workbench
// stored. The tolerance is relative to the largest reference value, so a trend peaking near 300 is
// held to 3e-6.
void ExpectTrendMatches(const Workbench& wb, const LongVector& weights) {
  const int n = wb.DataBox.NoPunct;
  const auto reference = DenseTrend(wb.DataVector, weights, n, wb.PolyParas.PolyDegree);
  long double scale = 0;
  for (int t = 0; t < n; ++t) scale = std::max(scale, std::fabs(reference[t]));
  for (int t = 0; t < n; ++t) {
    ASSERT_NEAR(wb.TrendVector[t], reference[t], 1e-8 * scale) << "t = " << t;
    ASSERT_NEAR(wb.ResidueVec[t], wb.DataVector[t] - reference[t], 1e-8 * scale) << "t = " << t;
  }
}

// Unit weights, under which the weighted reference reduces to ordinary least squares. Only the
// first n entries are set.
LongVector Ones(int n) {
  LongVector w;
  for (int t = 0; t < n; ++t) w[t] = 1;
  return w;
}

// A real mouse press, so the widget's own click signal runs as it would for a user.
void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

const std::string NoDegree = "You have yet to specify the degree of the polynomial";
const std::string NoCriterion = "You have yet to specify the regression criterion";

}  // namespace

class TrendPages : public PageTest {
 protected:
  // A series of n points with a trend and a cycle, read as if from a file.
  void Series(int n, Frequency frequency) {
    // A rising quadratic trend, a sine of period 2π/0.2 (about 31.4 points) and a repeating 0, 1,
    // 2 step. At t = 10 this is 100 + 5 + 0.2 + 3 sin 2 + 1, about 108.93.
    for (int t = 0; t < n; ++t)
      wb.DataVector[t] = 100 + 0.5 * t + 0.002 * t * t + 3 * std::sin(0.2 * t) + (t % 3);
    // The box is reset before MakeDataBox so that no field from an earlier series survives into
    // this one.
    wb.DataBox = RBox{};
    wb.DataBox.NoPunct = n;
    wb.DataBox.DataFrequency = frequency;
    MakeDataBox(wb.DataBox, wb.DataVector);
    wb.ThereIsData = true;
    wb.DataName = "a test series";
  }
  // Residuals of a cubic, as a regression page leaves them.
  void Detrended() {
    PolynomialSettings cubic;
    cubic.Degree = 3;
    // An ASSERT here returns only from this helper, so a failed fit does not stop the calling test
    // by itself.
    ASSERT_TRUE(FitPolynomialTrend(wb, cubic));
    wb.DataAreTrended = false;
  }
  // The legends of the plots asked for so far, in the order they were asked for.
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const auto& p : host.Plots()) out.push_back(p.legend);
    return out;
  }
};

// ---------------------------------------------------------------- the whole road

class TrendRoad : public TrendPages {
 protected:
  std::vector<std::string> figures;  // caption of each plot page, in order
  void SetUp() override {
    TrendPages::SetUp();
    PageParameters(wb);
    // Each plot request opens a real plot page at a fixed 1024 by 768. A queued Figure step
    // therefore meets every figure the pages draw, and the shots all share one size.
    host.onPlot = [this] {
      TFplotScreen page(wb, nav);
      page.resize(1024, 768);
      nav.Open(page);
    };
  }
  // A plot page: look at it (when named), then leave it.
  Step Figure(const std::string& shot = "") {
    // Takes the next plot page from the queue. It records the caption, saves a shot when one is
    // named, and leaves with RETURN.
    return On<TFplotScreen>([this, shot](TFplotScreen& plot) {
      figures.push_back(host.Plots().back().legend);  // the caption of the figure asked for
      if (!shot.empty()) SaveShot(plot, shot);
      plot.BtnRETURNClick();
    });
  }
  // Queues count unnamed figures, for presses whose figures are not looked at.
  void Figures(int count) {
    for (int i = 0; i < count; ++i) steps.push_back(Figure());
  }
};

TEST_F(TrendRoad, FromTheDataThroughTheTrendsAndCyclesToTheSavePage) {
  const std::string example = std::string(WB_EXAMPLES) + "/us_real_gdp_quarterly.txt";
  TFmainpage main(wb, nav);
  nav.StartRoot(main);
  wb.NoPageParameters = false;
  // The quadratic weights built by the test itself. They are filled in the weights step and
  // compared with the fit that profile gives.
  LongVector quadratic;

  steps.push_back(On<TFgetdata>([&](TFgetdata& get) {
    // The file name answers the open-file request that row 0 makes.
    host.fileNames.push_back(example);
    get.ListDataClick(0);
    ASSERT_EQ(wb.DataBox.NoPunct, 203);
    get.ListDataClick(10);  // polynomial regression
    get.BtnRETURNClick();
  }));
  steps.push_back(On<TFreaddata>([&](TFreaddata& read) {
    // Quarterly, from the first quarter, with a name that then appears in every caption below.
    read.RadioBtnQuarter->setChecked(true);
    read.EditMonthOrQuarter->setText("q1");
    read.EditYear->setText("1959");
    read.EditDataName->setText("US real GDP");
    read.BtnRETURNClick();
  }));
  // 2. A cubic by ordinary least squares, then weighted fits with each profile.
  steps.push_back(On<TFpolyregress>([&](TFpolyregress& reg) {
    Click(reg.RadioBtnOLS);
    QTest::keyClicks(reg.EdtDegree, "3");
    // This press draws two figures, met by the Figures(2) queued after this step. The queue is
    // taken in the order pages open, not the order the steps are written.
    Click(reg.BtnCONTINUE);
    EXPECT_EQ(figures,
              (std::vector<std::string>{
                  "A polynomial of degree 3 interpolated through 203 points of US real GDP",
                  "The residual sequence from fitting a polynomial of degree 3 to 203 "
                  "points of US real GDP"}));
    // The first figure lays the trend over the data; the second shows the residuals alone.
    EXPECT_EQ(host.Plots()[0].graphType, DataOverplotGraph);
    EXPECT_EQ(host.Plots()[1].graphType, DataGraph);
    EXPECT_TRUE(wb.WeHavePolyResiduals);
    ExpectTrendMatches(wb, Ones(203));
    const QStringList memo = reg.MemoCoefficients->toPlainText().split('\n');
    ASSERT_EQ(memo.size(), 8);
    EXPECT_EQ(memo[0], " ");
    EXPECT_TRUE(memo[1].startsWith("  beta[0] = 2")) << memo[1].toStdString();
    EXPECT_TRUE(memo[7].startsWith("  beta[3] = ")) << memo[7].toStdString();
    // mid(12) drops the twelve characters of "  beta[0] = ". The constant must match the trend at
    // the first point to one part in a million.
    EXPECT_NEAR(memo[1].mid(12).toDouble(), wb.TrendVector[0], 1e-6 * wb.TrendVector[0]);
    SaveShot(reg, "trend_regression");

    // The degree stays after the figures: another criterion is all a weighted fit needs.
    Click(reg.RadioBtnWLS);
    // No degree is typed again, because the one from the ordinary fit carries over. This press
    // leads into the weights page queued next.
    Click(reg.BtnCONTINUE);
    EXPECT_EQ(reg.MemoCoefficients->toPlainText().split('\n').size(), 8);
    reg.BtnRETURNClick();
  }));
  Figures(2);  // the trend and the residuals of the cubic
  steps.push_back(On<TFpolyweights>([&](TFpolyweights& weights) {
    SaveShot(weights, "trend_weights");
    // One entry per weight profile. max is the maximum weight typed; nullptr leaves that box alone
    // for the uniform profile.
    struct Profile {
      QRadioButton* button;
      const char* max;
    };
    for (const Profile& p :
         {Profile{weights.RadioBtnQuadraticWgts, "5"}, Profile{weights.RadioBtnCosineWgts, "4"},
          Profile{weights.RadioBtnCastleWeights, "3"},
          Profile{weights.RadioBtnUniformWgts, nullptr}}) {
      const size_t before = figures.size();
      Click(p.button);
      if (p.max) QTest::keyClicks(weights.EdtMaxWgt, p.max);
      // The same quadratic profile, built directly with a minimum of 1 and a maximum of 5 on a
      // copy of the box, so the workbench's own box is untouched.
      if (p.button == weights.RadioBtnQuadraticWgts) {
        RBox box = wb.DataBox;
        Real min = 1, max = 5, mid = 0;
        ASSERT_TRUE(QuadraticWgts(quadratic, min, max, mid, box));
      }
      Click(weights.BtnCONTINUE);
      // A profile with a maximum draws its weights, the trend and the residuals, which is three
      // figures. The uniform profile skips the weights figure and draws two.
      ASSERT_EQ(figures.size() - before, p.max ? 3u : 2u);
      if (p.max) {
        EXPECT_EQ(figures[before], PolynomialWeights());
      }
      EXPECT_EQ(figures.back().substr(0, 40), "The residual sequence from fitting a pol");
      // The values stay after the figures, for another fit.
      EXPECT_EQ(weights.EdtMinWgt->text(), "1.0");
      if (p.max) {
        EXPECT_EQ(weights.EdtMaxWgt->text(), p.max);
      }
      if (p.button == weights.RadioBtnQuadraticWgts) ExpectTrendMatches(wb, quadratic);
    }
    // The uniform profile runs last, so the fit it leaves must equal the unweighted one.
    ExpectTrendMatches(wb, Ones(203));
    EXPECT_TRUE(weights.Fitted());
    weights.BtnRETURNClick();
  }));
  // The four profiles draw 3 + 3 + 3 + 2 = 11 figures, met in the order the weights step above
  // draws them.
  Figures(3 + 3 + 3 + 2);  // the weights, trend and residuals of each profile

  // 3-5. Tapered extension, the lowpass page, the response and the ideal filter; then a new
  // fit, a logistic transition and the sigmoid filter.
  steps.push_back(On<TFdetrend>([&](TFdetrend& detrend) {
    // With residuals and no extension, row 7 leads to the extension page and then the lowpass
    // page. The steps and figures queued below run inside this press, so the cycle exists when it
    // returns.
    detrend.ListDetrendClick(7);
    EXPECT_TRUE(wb.WeHaveACycle);
    EXPECT_TRUE(wb.WeHaveATrendCycle);
    detrend.ListDetrendClick(7);  // the residuals are now those of the trend-cycle
    EXPECT_EQ(Messages().back(),
              "The current residuals are deviations from a trend-cycle function. To apply a "
              "frequency-domain filter, you must regenerate the polynomial residuals");
    // Row 1 leads to the regression page queued below. Its new fit gives up the cycle, so row 7
    // can be taken again.
    detrend.ListDetrendClick(1);
    EXPECT_FALSE(wb.WeHaveACycle);
    detrend.ListDetrendClick(7);
    detrend.BtnRETURNClick();
  }));
  steps.push_back(On<TFextrapolate>([&](TFextrapolate& ex) {
    // Residuals are present, so the trend group is closed and only the segment choice is open. The
    // length box stays hidden until a method is chosen.
    EXPECT_EQ(ex.LblTrendAlert->text(), "The data are free of trend");
    EXPECT_FALSE(ex.GroupTrend->isEnabled());
    EXPECT_TRUE(ex.GroupSegment->isEnabled());
    EXPECT_FALSE(ex.EdtLength->isVisible());
    Click(ex.RadioBtnTaper);
    EXPECT_EQ(ex.LblPercentOrPts->text(), "Percent");
    // A taper over 10 percent, as the Percent label reads.
    QTest::keyClicks(ex.EdtLength, "10");
    SaveShot(ex, "trend_extrapolate");
    Click(ex.BtnCONTINUE);
    EXPECT_TRUE(ex.Closed());
    EXPECT_TRUE(wb.DataExtrapolated);
    EXPECT_GT(wb.ResidueBox.Extra, 0);
  }));
  // The extension figure that CONTINUE draws before the lowpass page opens.
  steps.push_back(Figure("trend_figure_tapered"));
  steps.push_back(On<TFlowfreqfilts>([&](TFlowfreqfilts& low) {
    EXPECT_EQ(nav.Top(), &low);
    // The cut-off box opens only once a filter is chosen.
    EXPECT_FALSE(low.EdtCutOff->isEnabled());
    Click(low.RadioBtnIdealS);
    EXPECT_EQ(low.LblCutOff->text(), "Cut off");
    QTest::keyClicks(low.EdtCutOff, "30");
    SaveShot(low, "trend_lowpass");
    // Row 1 draws the filter's gain. Row 3 then applies the filter and draws the cycle and the
    // trend with the cycle; the three Figure steps after this one meet these figures in that
    // order.
    low.ListBoxClick(1);
    EXPECT_EQ(figures.back(), IdealLowpassGain(wb.FilterSpec));
    // The cut-off typed holds through the figure.
    EXPECT_EQ(low.EdtCutOff->text(), "30");
    EXPECT_TRUE(low.EdtCutOff->isEnabled());
    low.ListBoxClick(3);
    EXPECT_EQ(wb.CycleSource, Workbench::CycleMaker::Lowpass);
    // Applying the filter gives up the extension. The cycle has the 203 original points, and each
    // of them is finite.
    EXPECT_FALSE(wb.DataExtrapolated);
    EXPECT_EQ(wb.CycleBox.NoPunct, 203);
    for (int t = 0; t < 203; ++t) ASSERT_TRUE(std::isfinite(wb.CycleVec[t]));
    low.BtnRETURNClick();
  }));
  steps.push_back(Figure("trend_figure_response"));
  steps.push_back(Figure("trend_figure_ideal_cycle"));
  steps.push_back(Figure());
  // A new fit from the detrend menu.
  steps.push_back(On<TFpolyregress>([&](TFpolyregress& reg) {
    Click(reg.RadioBtnOLS);
    QTest::keyClicks(reg.EdtDegree, "3");
    Click(reg.BtnCONTINUE);
    reg.BtnRETURNClick();
  }));
  Figures(2);
  steps.push_back(On<TFextrapolate>([&](TFextrapolate& ex) {
    Click(ex.RadioBtnLogistic);
    // The label reads Years because the series is quarterly; the extension test below shows annual
    // data keeping Percent.
    EXPECT_EQ(ex.LblPercentOrPts->text(), "Years");
    QTest::keyClicks(ex.EdtLength, "3");
    Click(ex.BtnCONTINUE);
    EXPECT_TRUE(wb.DataExtrapolated);
  }));
  steps.push_back(Figure("trend_figure_morphing"));
  steps.push_back(On<TFlowfreqfilts>([&](TFlowfreqfilts& low) {
    Click(low.RadioBtnSigmoid);
    // The power box starts at 3.
    EXPECT_EQ(low.EdtPower->text(), "3");
    QTest::keyClicks(low.EdtLowerBnd, "20");
    QTest::keyClicks(low.EdtUpperBnd, "40");
    // The label fills in the mid point of the band, (20 + 40) / 2 = 30.
    low.LblCutOffClick();
    EXPECT_EQ(low.EdtCutOff->text(), "30");
    low.ListBoxClick(3);
    // The cycle's caption is second to last, and the trend with the cycle comes last.
    EXPECT_EQ(figures[figures.size() - 2], SigmoidLowpassCycle(wb.FilterSpec));
    EXPECT_TRUE(wb.WeHaveACycle);
    low.BtnRETURNClick();
  }));
  steps.push_back(Figure("trend_figure_sigmoid_cycle"));
  steps.push_back(Figure("trend_figure_trend_cycle"));
  // 6. The save page offers the trend, the cycle and the residuals.
  steps.push_back(On<TFsaveandexit>([&](TFsaveandexit& save) {
    std::vector<std::string> rows;
    // Blank rows are skipped, leaving the five items offered.
    for (int r = 0; r < save.ListBox->count(); ++r)
      if (!save.ListBox->item(r)->text().isEmpty())
        rows.push_back(save.ListBox->item(r)->text().toStdString());
    EXPECT_EQ(rows,
              (std::vector<std::string>{"d. Save the Data", "t. Save the Trend-Cycle",
                                        "c. Save the Cycle", "r. Save the Trend-cycle Residuals", "k. Save the Recipe"}));
    save.BtnRETURNClick();
  }));

  // These three presses on the main page drive every queued step. steps.empty() below shows that
  // each step was met.
  main.ListMainClick(2);
  main.ListMainClick(4);
  main.ListMainClick(14);

  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(host.Texts(HostCall::ReportError).empty());
  EXPECT_EQ(opened[0], "Get the Data");
}

// ---------------------------------------------------------------- regression page

TEST_F(TrendPages, DegreeBoxTakesOneToFifteen) {
  Series(40, Quarterly);
  TFpolyregress reg(wb, nav);
  nav.StartRoot(reg);
  // For each case: the text put in the box, whether it gives a degree, which degree, and the
  // messages said while it goes in.
  struct Case {
    const char* typed;
    bool specified;
    LongInt degree;
    std::vector<std::string> messages;
  };
  const std::string range = "You must enter an integer number from 1 to 15";
  // 99999999999 does not fit in 32 bits and is still refused like 16; a lone letter gets its own
  // message.
  for (const Case& c :
       {Case{"15", true, 15, {}}, Case{"16", false, 0, {range}},
        Case{"99999999999", false, 0, {range}}, Case{"0", false, 0, {range}},
        Case{"x", false, 0, {"Enter an positive integer value no greater than 15"}}}) {
    SCOPED_TRACE(c.typed);
    reg.EdtDegree->clear();
    host.calls.clear();
    // The stored degree is reset so that a case cannot pass on the value left by the case before.
    wb.PolyParas.PolyDegree = 0;
    // Digits go in at once: each keystroke is a change of its own.
    if (QString(c.typed).toLongLong() > 0 || QString(c.typed) == "0")
      reg.EdtDegree->setText(c.typed);
    else
      QTest::keyClicks(reg.EdtDegree, c.typed);
    EXPECT_EQ(Messages(), c.messages);
    if (c.specified) {
      EXPECT_EQ(reg.Degree(), c.degree);
    }
    // CONTINUE says what is wrong, once: the degree typed is out of range, or none was typed,
    // or else no criterion is chosen. The box keeps what was typed.
    host.calls.clear();
    Click(reg.BtnCONTINUE);
    const std::string typed = reg.EdtDegree->text().toStdString();
    // No criterion is chosen in any case. A valid degree is therefore met by NoCriterion, an empty
    // box by NoDegree, and anything else by the range message.
    EXPECT_EQ(Messages(), std::vector<std::string>{c.specified     ? NoCriterion
                                                   : typed.empty() ? NoDegree
                                                                   : range});
    EXPECT_TRUE(host.Plots().empty());
  }
  // A degree that became out of range while typing is not kept: "1" then "6".
  reg.EdtDegree->setText("1");
  reg.EdtDegree->setText("16");
  // A criterion is chosen so that only the degree can be refused.
  Click(reg.RadioBtnOLS);
  host.calls.clear();
  Click(reg.BtnCONTINUE);
  EXPECT_EQ(Messages(), std::vector<std::string>{range});
  EXPECT_EQ(reg.EdtDegree->text(), "16");
  EXPECT_TRUE(host.Plots().empty());
  // An emptied box is shown in red, refused and left empty.
  reg.EdtDegree->setText("4");
  host.calls.clear();
  reg.EdtDegree->setText("");
  EXPECT_EQ(Messages(), std::vector<std::string>{range});
  EXPECT_TRUE(reg.EdtDegree->text().isEmpty());
}

// The degree and the criterion survive the figures of a fit: CONTINUE fits again at once.
TEST_F(TrendRoad, TheRegressionPageKeepsItsChoicesAfterTheFigures) {
  Series(60, Quarterly);
  TFpolyregress reg(wb, nav);
  nav.StartRoot(reg);
  Click(reg.RadioBtnOLS);
  QTest::keyClicks(reg.EdtDegree, "2");
  // Each press draws two plots, so four figures meet both presses. The second press needs no new
  // input.
  Figures(4);
  Click(reg.BtnCONTINUE);
  Click(reg.BtnCONTINUE);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(host.Plots().size(), 4u);
  EXPECT_EQ(reg.EdtDegree->text(), "2");
  EXPECT_TRUE(reg.RadioBtnOLS->isChecked());
}

TEST_F(TrendPages, ARefusedFitShowsTheReasonAndClaimsNothing) {
  Series(5, Annual);
  TFpolyregress reg(wb, nav);
  nav.StartRoot(reg);
  Click(reg.RadioBtnOLS);
  // Five points cannot carry a degree of 10.
  QTest::keyClicks(reg.EdtDegree, "10");
  Click(reg.BtnCONTINUE);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{
                "The degree of the polynomial must be less than the number of data points."});
  EXPECT_TRUE(host.Plots().empty());
  EXPECT_FALSE(wb.WeHavePolyResiduals);
  EXPECT_TRUE(reg.MemoCoefficients->toPlainText().isEmpty());
  // Leaving without residuals does not mark the data as detrended.
  reg.BtnRETURNClick();
  EXPECT_FALSE(wb.WeHavePolyResiduals);
  EXPECT_TRUE(wb.DataAreTrended);
}

TEST_F(TrendPages, ReturnWithoutAFitKeepsTheExtensionAndTheFlags) {
  Series(120, Monthly);
  Detrended();
  LongInt points = 12;
  // Twelve points of tapered extension, made in the core directly, without the pages.
  ASSERT_TRUE(ExtendTheResiduals(wb, {ExtensionSettings::Tapered, points}));
  host.calls.clear();
  const LongInt extended = wb.ResidueBox.NoPunct;
  TFpolyregress reg(wb, nav);
  nav.StartRoot(reg);
  reg.BtnRETURNClick();
  EXPECT_TRUE(wb.WeHavePolyResiduals);
  EXPECT_FALSE(wb.DataAreTrended);
  EXPECT_TRUE(wb.DataExtrapolated);  // the residuals keep their extension, and say so
  EXPECT_EQ(wb.ResidueBox.NoPunct, extended);
}

TEST_F(TrendPages, ANewFitClearsTheCycleAndTheExtension) {
  Series(120, Monthly);
  // Results left from an earlier cycle, all of which the new fit must give up.
  wb.WeHaveACycle = true;
  wb.CycleSource = Workbench::CycleMaker::SmoothingFilter;
  wb.DataExtrapolated = true;
  wb.WeHaveATrendCycle = true;
  TFpolyregress reg(wb, nav);
  nav.StartRoot(reg);
  Click(reg.RadioBtnOLS);
  QTest::keyClicks(reg.EdtDegree, "2");
  Click(reg.BtnCONTINUE);
  EXPECT_FALSE(wb.WeHaveACycle);
  EXPECT_EQ(wb.CycleSource, Workbench::CycleMaker::None);
  EXPECT_FALSE(wb.DataExtrapolated);
  EXPECT_FALSE(wb.WeHaveATrendCycle);
  EXPECT_TRUE(wb.WeHavePolyResiduals);
  ExpectTrendMatches(wb, Ones(120));
}

TEST_F(TrendPages, HighDegreesListNoStaleCoefficients) {
  Series(60, Quarterly);
  // A planted value: a memo that listed old coefficients would show this 12345.
  wb.PolyParas.Beta[0] = 12345;
  TFpolyregress reg(wb, nav);
  nav.StartRoot(reg);
  Click(reg.RadioBtnOLS);
  QTest::keyClicks(reg.EdtDegree, "12");
  Click(reg.BtnCONTINUE);
  const QString memo = reg.MemoCoefficients->toPlainText();
  // At degree 12 the memo leaves the coefficients out and says so, with no beta shown.
  EXPECT_FALSE(memo.contains("beta")) << memo.toStdString();
  EXPECT_TRUE(memo.contains("not shown")) << memo.toStdString();
  EXPECT_EQ(host.Plots().size(), 2u);
  SaveShot(reg, "polynomial_page");
  ExpectRoomAtALargerFont(reg, "polynomial_page_large");
}

// ---------------------------------------------------------------- weights page

TEST_F(TrendPages, WeightsPageChecksItsSettings) {
  Series(100, Quarterly);
  // A degree is set so that a valid weighting can go on to fit.
  wb.PolyParas.PolyDegree = 2;
  const std::string error = "The specificaton is in error. Please check it.";
  struct Case {
    const char* name;
    std::function<void(TFpolyweights&)> fill;
    std::vector<std::string> messages;
    size_t plots;
  };
  const std::vector<Case> cases = {
      // One box for a press: the first sentence that says what is wrong, never the summary
      // after it.
      {"nothing", [](TFpolyweights&) {}, {"You have yet to specify the mimimum weight"}, 0},
      {"cosine without a maximum",
       [](TFpolyweights& w) { Click(w.RadioBtnCosineWgts); },
       {"You have yet to specify the maximum weight"},
       0},
      {"quadratic without a maximum",
       [](TFpolyweights& w) { Click(w.RadioBtnQuadraticWgts); },
       {"You have yet to specify the maximum weight"},
       0},
      {"minimum above maximum",
       [](TFpolyweights& w) {
         Click(w.RadioBtnQuadraticWgts);
         w.EdtMinWgt->setText("3");
         w.EdtMaxWgt->setText("2");
       },
       {"The maximum weight cannot be less than the minimum!"},
       0},
      {"a lone point counts as not given",
       [](TFpolyweights& w) {
         Click(w.RadioBtnUniformWgts);
         w.EdtMaxWgt->setText(".");
       },
       {"You have yet to specify the maximum weight"},
       0},
      {"boxes filled and no profile chosen",
       [](TFpolyweights& w) {
         w.EdtMinWgt->setText("1");
         w.EdtMaxWgt->setText("5");
         w.EdtMidSegment->setText("40");
       },
       {error},
       0},
      {"uniform with a maximum of 2 is put right and fitted",
       [](TFpolyweights& w) {
         Click(w.RadioBtnUniformWgts);
         w.EdtMaxWgt->setText("2");
       },
       {"The uniform weights are unity over the entire range, and there is no middle segment"},
       2},
      {"quadratic 1, 5, 40",
       [](TFpolyweights& w) {
         Click(w.RadioBtnQuadraticWgts);
         w.EdtMaxWgt->setText("5");
         w.EdtMidSegment->setText("40");
       },
       {},
       3},
  };
  // Each case gets a fresh page, so no choice carries over from the case before. Calls are cleared
  // at the start of each case, so after the loop the host holds only the last case's plots.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.calls.clear();
    TFpolyweights w(wb, nav);
    nav.StartRoot(w);
    c.fill(w);
    Click(w.BtnCONTINUE);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(host.Plots().size(), c.plots);
    // Fitted holds exactly when plots were drawn.
    EXPECT_EQ(w.Fitted(), c.plots > 0);
  }
  // The last case: the profile from 1 to 5, then the trend and the residuals.
  const auto plots = host.Plots();
  // The weights figure spans 1 to 5: the minimum keeps its starting value and the maximum is the
  // one typed.
  EXPECT_EQ(plots[0].legend, PolynomialWeights());
  EXPECT_EQ(plots[0].plotBox.YMax, 5);
  EXPECT_EQ(plots[0].plotBox.YMin, 1);
  EXPECT_EQ(plots[1].graphType, DataOverplotGraph);
  EXPECT_EQ(plots[2].legend, PolynomialResiduals(wb.PolyParas, wb.DataBox, wb.DataName));
}

TEST_F(TrendPages, WeightsPageAtALargerFont) {
  Series(100, Quarterly);
  TFpolyweights w(wb, nav);
  nav.StartRoot(w);
  Click(w.RadioBtnCastleWeights);
  SaveShot(w, "polyweights_page");
  ExpectRoomAtALargerFont(w, "polyweights_page_large");
}

TEST_F(TrendPages, WeightsBoxesRefuseValuesBelowTheirLimits) {
  Series(100, Quarterly);
  TFpolyweights w(wb, nav);
  nav.StartRoot(w);
  // Each value is below its box's limit. Weights must be at least 1 and the middle segment under
  // 80 percent. The letter typed after 85 draws the message for a non-number and is not kept.
  QTest::keyClicks(w.EdtMinWgt, "0");
  QTest::keyClicks(w.EdtMaxWgt, "0.5");
  QTest::keyClicks(w.EdtMidSegment, "85");
  QTest::keyClicks(w.EdtMidSegment, "a");
  // A box refused keeps its text, and says so once while the keys leave it refused.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"The minumum weight must be no less than unity",
                                      "The maximum weight must be no less than unity",
                                      "The percentage of the segment must be  the range (0, 80)",
                                      "Enter a pecentage value in the range (0, 80)"}));
  EXPECT_EQ(w.EdtMinWgt->text(), "0");
  EXPECT_EQ(w.EdtMaxWgt->text(), "0.5");
  EXPECT_EQ(w.EdtMidSegment->text(), "85");
  host.calls.clear();
  // Three backspaces empty "0.5", and a fresh 0 is refused again with one message.
  QTest::keyClick(w.EdtMaxWgt, Qt::Key_Backspace);
  QTest::keyClick(w.EdtMaxWgt, Qt::Key_Backspace);
  QTest::keyClick(w.EdtMaxWgt, Qt::Key_Backspace);
  QTest::keyClicks(w.EdtMaxWgt, "0");
  EXPECT_EQ(Messages(), std::vector<std::string>{"The maximum weight must be no less than unity"});
}

TEST_F(TrendPages, AWeightedFitOnTooShortASampleIsRefused) {
  // One point, where the quadratic profile cannot be laid out.
  Series(1, Annual);
  wb.PolyParas.PolyDegree = 1;
  TFpolyweights w(wb, nav);
  nav.StartRoot(w);
  Click(w.RadioBtnQuadraticWgts);
  w.EdtMaxWgt->setText("5");
  Click(w.BtnCONTINUE);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "The sample is too short for this weighting function.");
  EXPECT_TRUE(host.Plots().empty());
  EXPECT_FALSE(w.Fitted());
  EXPECT_FALSE(wb.WeHavePolyResiduals);
}

// ---------------------------------------------------------------- extrapolation page

TEST_F(TrendPages, ExtensionLengthsAreChecked) {
  struct Case {
    const char* name;
    int points;
    Frequency frequency;
    bool logistic;
    const char* length;
    // The text typed in the length box and the refusal expected; "?" accepts any single message.
    std::string refusal;  // empty: the extension is made and the lowpass page opens
  };
  const std::string quarter =
      "The length of each extension should not exceed a quarter of the length of the original data";
  const std::string half =
      "The length of the extension should not exceed half the length of the original data";
  for (const Case& c : {
           // The quarter check lets 25 of 100 through and stops 30. For 120 monthly points half is
           // 60 months, so 3 years (36 months) pass and 6 years (72) fail. 4294967297 is 2^32 + 1,
           // which would read as 1 if cut to 32 bits.
           Case{"tapered 25% of 100", 100, Quarterly, false, "25", ""},
           Case{"tapered 30%", 100, Quarterly, false, "30", quarter},
           Case{"tapered past 32 bits", 100, Quarterly, false, "99999999999", quarter},
           Case{"tapered, no length", 100, Quarterly, false, "",
                "You have yet to specify the length of the data extension"},
           Case{"logistic 3 years of 120 months", 120, Monthly, true, "3", ""},
           Case{"logistic 6 years of 120 months", 120, Monthly, true, "6", half},
           Case{"logistic years past 32 bits", 120, Monthly, true, "4294967297", half},
           Case{"tapered 25% of 400 passes the check, the core refuses", 400, Quarterly, false, "25",
                "The extended data would exceed 521 points. Please specify a shorter extension."},
           Case{"logistic 10% of 30 annual points: no whole season", 30, Annual, true, "10", "?"},
       }) {
    SCOPED_TRACE(c.name);
    host.calls.clear();
    opened.clear();
    Series(c.points, c.frequency);
    Detrended();
    // Cleared because an earlier successful case left it set, and Series does not reset it.
    wb.DataExtrapolated = false;
    TFdetrend menu(wb, nav);
    nav.StartRoot(menu);
    bool closed = false;
    steps.push_back(On<TFextrapolate>([&](TFextrapolate& ex) {
      Click(c.logistic ? ex.RadioBtnLogistic : ex.RadioBtnTaper);
      // Only the logistic method on data that are not annual measures the length in years.
      EXPECT_EQ(ex.LblPercentOrPts->text(), c.logistic && c.frequency != Annual ? "Years" : "Percent");
      QTest::keyClicks(ex.EdtLength, c.length);
      Click(ex.BtnCONTINUE);
      closed = ex.Closed();
    }));
    // The lowpass step is queued only when the extension should succeed, since only then does that
    // page open.
    if (c.refusal.empty())
      steps.push_back(On<TFlowfreqfilts>([&](TFlowfreqfilts& low) {
        EXPECT_EQ(nav.Top(), &low);
        low.BtnRETURNClick();
      }));
    TFextrapolate page(wb, nav, &menu);
    nav.Open(page);
    if (c.refusal.empty()) {
      EXPECT_TRUE(Messages().empty()) << Messages()[0];
      EXPECT_EQ(host.Plots().size(), 1u);
      EXPECT_EQ(host.Plots()[0].graphType, ExtensionsGraph);
      EXPECT_TRUE(wb.DataExtrapolated);
      EXPECT_TRUE(closed);
      EXPECT_EQ(opened, (std::vector<std::string>{"Detrending and Extrapolation",
                                                  "Lowpass Frequency-Domaim Filters"}));
    } else {
      ASSERT_EQ(Messages().size(), 1u);
      if (c.refusal != "?") {
        EXPECT_EQ(Messages()[0], c.refusal);
      }
      EXPECT_TRUE(host.Plots().empty());
      EXPECT_FALSE(wb.DataExtrapolated);
      // A refused extension leaves the residuals at their original length.
      EXPECT_EQ(wb.ResidueBox.NoPunct, c.points);
      EXPECT_EQ(opened, std::vector<std::string>{"Detrending and Extrapolation"});
      EXPECT_FALSE(closed);
    }
  }
}

TEST_F(TrendPages, ExtendedResidualsAreNotExtendedTwice) {
  Series(120, Monthly);
  Detrended();
  LongInt points = 12;
  ASSERT_TRUE(ExtendTheResiduals(wb, {ExtensionSettings::Tapered, points}));
  const LongInt extended = wb.ResidueBox.NoPunct;
  // The residuals are already extended, so neither method extends them again: no figure is drawn
  // and the length holds.
  for (bool logistic : {false, true}) {
    host.calls.clear();
    TFdetrend menu(wb, nav);
    nav.StartRoot(menu);
    steps.push_back(On<TFextrapolate>([&](TFextrapolate& ex) {
      Click(logistic ? ex.RadioBtnLogistic : ex.RadioBtnTaper);
      QTest::keyClicks(ex.EdtLength, "2");
      Click(ex.BtnCONTINUE);
    }));
    steps.push_back(On<TFlowfreqfilts>([](TFlowfreqfilts& low) { low.BtnRETURNClick(); }));
    TFextrapolate page(wb, nav, &menu);
    nav.Open(page);
    EXPECT_TRUE(host.Plots().empty());
    EXPECT_EQ(wb.ResidueBox.NoPunct, extended);
  }
}

TEST_F(TrendPages, ExtrapolationPageOnTrendedData) {
  Series(100, Quarterly);
  // This step is met when the polynomial button below opens the regression page, where a quadratic
  // fit removes the trend.
  steps.push_back(On<TFpolyregress>([&](TFpolyregress& reg) {
    Click(reg.RadioBtnOLS);
    QTest::keyClicks(reg.EdtDegree, "2");
    Click(reg.BtnCONTINUE);
    reg.BtnRETURNClick();
  }));
  TFextrapolate ex(wb, nav);
  nav.StartRoot(ex);
  EXPECT_EQ(ex.LblTrendAlert->text(), "There is a trend in the data, which must be removed");
  EXPECT_FALSE(ex.GroupSegment->isEnabled());
  Click(ex.BtnCONTINUE);
  EXPECT_EQ(Messages(), std::vector<std::string>{"To proceed you need first to detrend the data"});
  Click(ex.RadioBtnPolynome);
  EXPECT_EQ(ex.LblTrendAlert->text(), "The data are free of trend");
  EXPECT_TRUE(ex.GroupSegment->isEnabled());
  EXPECT_FALSE(ex.GroupTrend->isEnabled());
  EXPECT_TRUE(ex.StaticText2->text().startsWith(
      "The data are are already free of trend in consequence of a prior\npolynomial regression. "
      "You may now wish"));
  EXPECT_FALSE(wb.DataAreTrended);
}

TEST_F(TrendPages, NothingIsCutAtALargerFont) {
  Series(120, Monthly);
  Detrended();
  TFextrapolate ex(wb, nav);
  nav.StartRoot(ex);
  Click(ex.RadioBtnLogistic);
  SaveShot(ex, "extrapolate_page");
  ExpectRoomAtALargerFont(ex, "extrapolate_page_large");
}

TEST_F(TrendPages, DetrendMenuLeadsToTheExtrapolationOrTheLowpassPage) {
  Series(120, Monthly);
  TFdetrend menu(wb, nav);
  nav.StartRoot(menu);
  // Without residuals, row 7 is refused.
  menu.ListDetrendClick(7);
  EXPECT_EQ(Messages().back(),
            "To proceed, you must first detend the data by a polynomial regression");
  Detrended();
  // Once the data are detrended, row 7 opens the extension page. Once they are extended, it goes
  // straight to the lowpass page. Row 1 opens the regression page.
  steps.push_back(On<TFextrapolate>([](TFextrapolate& ex) { ex.BtnRETURNClick(); }));
  menu.ListDetrendClick(7);
  wb.DataExtrapolated = true;
  steps.push_back(On<TFlowfreqfilts>([](TFlowfreqfilts& low) { low.BtnRETURNClick(); }));
  menu.ListDetrendClick(7);
  steps.push_back(On<TFpolyregress>([](TFpolyregress& reg) { reg.BtnRETURNClick(); }));
  menu.ListDetrendClick(1);
  EXPECT_EQ(opened, (std::vector<std::string>{"Detrending and Extrapolation",
                                              "Lowpass Frequency-Domaim Filters",
                                              "Polynomial Regression"}));
}

// ---------------------------------------------------------------- lowpass page

TEST_F(TrendPages, LowpassChecks) {
  Series(120, Monthly);
  Detrended();
  struct Case {
    const char* name;
    bool ideal;
    const char *cutoff, *lower, *upper, *power;
    std::string refusal;  // empty: the response is shown
  };
  for (const Case& c : {
           // 180 is accepted while 0 and 181 are refused. A lone "." counts as out of range rather
           // than as missing.
           Case{"cut-off 0", true, "0", "", "", "",
                "The cut-off point must lie in the interval (0, 180]"},
           Case{"cut-off 180", true, "180", "", "", "", ""},
           Case{"cut-off 181", true, "181", "", "", "",
                "The cut-off point must lie in the interval (0, 180]"},
           Case{"no cut-off", true, "", "", "", "",
                "You have yet to specify the cut-off frequency"},
           Case{"a lone point", true, ".", "", "", "",
                "The cut-off point must lie in the interval (0, 180]"},
           Case{"bounds 40, 20", false, "", "40", "20", "",
                "The lower bound must lie below the upperbound"},
           Case{"power 9", false, "", "20", "40", "9",
                "The power parameter must be an integer in the inte;rval [1, 6]"},
           Case{"power past 32 bits", false, "", "20", "40", "99999999999",
                "The power parameter must be an integer in the inte;rval [1, 6]"},
           Case{"no power", false, "", "20", "40", nullptr,
                "The power parameter has not been specified"},
           Case{"no lower bound", false, "", "", "40", "",
                "You have yet to specify the lower bound of the transition band"},
           Case{"no upper bound", false, "", "20", "", "",
                "You have yet to specify the upper bound of the transition band"},
           Case{"upper 200", false, "", "20", "200", "",
                "The upper bound must lie in the interval (0, 180]"},
           Case{"lower 0", false, "", "0", "40", "",
                "The lower bound must lie in the interval (0, 180]"},
           Case{"bounds 20, 40", false, "", "20", "40", "", ""},
       }) {
    SCOPED_TRACE(c.name);
    host.calls.clear();
    TFlowfreqfilts low(wb, nav);
    nav.StartRoot(low);
    Click(c.ideal ? low.RadioBtnIdealS : low.RadioBtnSigmoid);
    QTest::keyClicks(low.EdtCutOff, c.cutoff);
    QTest::keyClicks(low.EdtLowerBnd, c.lower);
    QTest::keyClicks(low.EdtUpperBnd, c.upper);
    // A non-empty power replaces the starting value and an empty one keeps it; nullptr empties the
    // box.
    if (c.power) {
      if (*c.power) low.EdtPower->clear();
      QTest::keyClicks(low.EdtPower, c.power);
    } else {
      low.EdtPower->clear();
    }
    // Row 1 asks for the response figure, the one figure a valid setting draws here.
    low.ListBoxClick(1);
    if (c.refusal.empty()) {
      EXPECT_TRUE(Messages().empty());
      ASSERT_EQ(host.Plots().size(), 1u);
    } else {
      EXPECT_EQ(Messages(), std::vector<std::string>{c.refusal});
      EXPECT_TRUE(host.Plots().empty());
    }
  }
}

TEST_F(TrendPages, MidPointLabelAndAppliedCycle) {
  Series(120, Monthly);
  Detrended();
  TFlowfreqfilts low(wb, nav);
  nav.StartRoot(low);
  Click(low.RadioBtnSigmoid);
  QTest::keyClicks(low.EdtLowerBnd, "20");
  QTest::keyClicks(low.EdtUpperBnd, "40");
  // Clicking the label fills the cut-off with the mid point 30 and opens the box.
  Click(low.LblCutOff);
  EXPECT_EQ(low.EdtCutOff->text(), "30");
  EXPECT_TRUE(low.EdtCutOff->isEnabled());
  QTest::keyClicks(low.EdtUpperBnd, "5");  // the mid point no longer holds
  // The upper bound now reads 405, so the cut-off is emptied and closed.
  EXPECT_TRUE(low.EdtCutOff->text().isEmpty());
  EXPECT_FALSE(low.EdtCutOff->isEnabled());
  low.EdtUpperBnd->setText("40");
  // Row 3 applies the sigmoid filter and draws the cycle, then the trend with the cycle.
  low.ListBoxClick(3);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Captions(), (std::vector<std::string>{SigmoidLowpassCycle(wb.FilterSpec),
                                                  TrendAndCycle(wb.DataBox, wb.DataName)}));
  EXPECT_TRUE(wb.WeHaveACycle);
  EXPECT_EQ(wb.CycleSource, Workbench::CycleMaker::Lowpass);
  host.calls.clear();
  // A second application is refused and draws nothing.
  low.ListBoxClick(3);
  EXPECT_EQ(Messages(), std::vector<std::string>{"You have already extracted the cycle"});
  EXPECT_TRUE(host.Plots().empty());
}

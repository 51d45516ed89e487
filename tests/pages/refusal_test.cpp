// One box for each refusal, on every page with number boxes: a value out of range typed into
// a box, then the list item or the button that takes it, says exactly one sentence (the
// box's own, never a summary after it), and the box keeps what was typed.
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/databox.h"
#include "graphs/framing.h"
#include "page_support.h"
#include "pages/centralfilt.h"
#include "pages/deletedata.h"
#include "pages/doublefilt.h"
#include "pages/extrapolate.h"
#include "pages/freqfiltsettings.h"
#include "pages/lowfreqfilts.h"
#include "pages/pageparams.h"
#include "pages/polyregress.h"
#include "pages/polyweights.h"
#include "pages/quadstop.h"
#include "pages/readdata.h"
#include "pages/segmentation.h"
#include "pages/smoothfilt.h"
#include "pages/stopbands.h"
#include "pages/triplefilt.h"
#include "pages/varismoooth.h"
#include "pages/widgets.h"
#include "pages/wienerfilts.h"
#include "steps/trend.h"

using namespace sa::core;
using namespace sa::graphs;
using namespace sa::pages;
using namespace sa::steps;

namespace {

// Click sends a real left-button press and release through QTest, so the widget runs its own mouse
// handling, as it would for a user's click.
void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
// A radio button chosen as a click on its text would choose it.
void Choose(QRadioButton* button) { button->click(); }

// ClickRow aims the click at the centre of the row's rectangle in the list's viewport, so the list
// itself works out which row was hit. The page is shown before this is called so that the rows
// have been laid out.
void ClickRow(MenuList* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

// A page made on the Workbench, the box typed in, and what takes the box.
struct BoxCase {
  // name is handed to SCOPED_TRACE, so a failed expectation reports which box it came from.
  std::string name;
  // frequency is handed to Ready before the page is made. Case defaults it to Monthly, and every
  // case in EveryNumberBox takes that default.
  Frequency frequency;
  // make builds the page on the fixture's Workbench and Navigator. The unique_ptr keeps the page
  // alive until the step queued for it has run inside nav.Open.
  std::function<std::unique_ptr<PageFrame>(Workbench&, Navigator&)> make;
  // prepare runs after the page is shown and before the box is cleared, so it can choose the
  // option that enables the box and fill the page's other boxes with values in range.
  std::function<void(PageFrame&)> prepare;  // what the user does before typing
  // box picks the NumberField to type in, reached through a pointer to a member of the concrete
  // page.
  std::function<NumberField*(PageFrame&)> box;
  // typed is used twice: the box must hold exactly this text right after typing and again after
  // the refusal.
  std::string typed;
  // take is the action that reads the box: a row of the page's list or one of its buttons.
  std::function<void(PageFrame&)> take;
  // When said is empty, the case checks only that one message arrived and that it is none of the
  // summary sentences the test rules out.
  std::string said;  // the one sentence
};

// Case turns a page-typed case into a BoxCase. Each stored lambda casts the PageFrame back with
// static_cast<P&>, which holds only because make built a P for the same case. The member pointer
// may belong to a base of P: &SeasonalFilterPage::Edtrho is used with TFcentralfilt.
template <class P>
BoxCase Case(std::string name, std::function<void(P&)> prepare, NumberField* P::*box,
             std::string typed, std::function<void(P&)> take, std::string said,
             Frequency frequency = Monthly) {
  // prepare, box and take are captured by value, so the stored functions own copies and outlive
  // Case's parameters.
  return {std::move(name),
          frequency,
          [](Workbench& wb, Navigator& nav) -> std::unique_ptr<PageFrame> {
            // Ready has already run by the time the page is constructed, so its constructor sees
            // the readied series and flags.
            return std::make_unique<P>(wb, nav);
          },
          [prepare](PageFrame& page) { prepare(static_cast<P&>(page)); },
          [box](PageFrame& page) { return static_cast<P&>(page).*box; },
          std::move(typed),
          [take](PageFrame& page) { take(static_cast<P&>(page)); },
          std::move(said)};
}

// Nothing is the prepare step for pages whose box can be typed in with no choice made first.
template <class P>
void Nothing(P&) {}

// Four hundred nines is a number far past the largest double, about 1.8e308, so the lambda box
// must also refuse a value that cannot be read as a finite number.
const std::string Digits400(400, '9');

// EveryNumberBox builds all the cases. The named lambdas are the set-ups and takes that several
// boxes of one page share. range is the one sentence that both lambda cases expect.
std::vector<BoxCase> EveryNumberBox() {
  // hp chooses RadioBtnLeser. This must leave EditLambda enabled, because the test asserts that
  // the box is enabled before it types.
  const auto hp = [](TFwienerfilts& p) { Choose(p.RadioBtnLeser); };
  // butterworth fills both of its boxes in range, 30 and 4. When one of them is retyped out of
  // range, the other cannot raise a second message.
  const auto butterworth = [](TFwienerfilts& p) {
    Choose(p.RadioBtnButter);
    p.EditCutOff->setText("30");
    p.EditOrder->setText("4");
  };
  // apply and plot are rows 3 and 1 of the same list. The cases spread over both rows, so each
  // row's reading of the boxes is tried.
  const auto apply = [](TFwienerfilts& p) { ClickRow(p.ListBox, 3); };
  const auto plot = [](TFwienerfilts& p) { ClickRow(p.ListBox, 1); };
  // quadratic chooses quadratic weights and gives a maximum weight of 5, so the minimum-weight and
  // middle-segment cases can fail only on their own box. The "no maximum weight" case chooses the
  // button without this, which leaves the maximum box empty.
  const auto quadratic = [](TFpolyweights& p) {
    Choose(p.RadioBtnQuadraticWgts);
    p.EdtMaxWgt->setText("5");
  };
  const auto weightsOn = [](TFpolyweights& p) { Click(p.BtnCONTINUE); };
  // ideal only chooses the profile; its cut-off box is the one typed in.
  const auto ideal = [](TFlowfreqfilts& p) { Choose(p.RadioBtnIdealS); };
  // sigmoid puts both bounds, 20 and 40, inside (0, 180], so a case that retypes one bound or the
  // power trips that box alone.
  const auto sigmoid = [](TFlowfreqfilts& p) {
    Choose(p.RadioBtnSigmoid);
    p.EdtLowerBnd->setText("20");
    p.EdtUpperBnd->setText("40");
  };
  const auto response = [](TFlowfreqfilts& p) { ClickRow(p.ListBox, 1); };
  // view fills the first centre, width and lambda and the regular lambda with values in range. The
  // second and third boxes keep whatever the page put there.
  const auto view = [](TFvarismoooth& p) {
    p.EdtFirstC->setText("50");
    p.EdtFirstL->setText("5");
    p.EdtFirstLamb->setText("10");
    p.EdtReguLamb->setText("1600");
  };
  // Row 0 is the take for every centre and width case, and row 2 (applyOn) for every lambda case.
  const auto viewOn = [](TFvarismoooth& p) { ClickRow(p.ListBox, 0); };
  const auto applyOn = [](TFvarismoooth& p) { ClickRow(p.ListBox, 2); };
  // seasonal fills the two boxes every SeasonalFilterPage has. The binomial, two-pass and triple
  // cases call it through their own page types.
  const auto seasonal = [](SeasonalFilterPage& p) {
    p.Edtrho->setText("0.9");
    p.Edtlambda->setText("1");
  };
  const auto continueOn = [](SeasonalFilterPage& p) { Click(p.BtnCONTINUE); };
  // sigmoidProfile chooses the sigmoid profile and monthly bands, with truncation 0.5 and power 3,
  // so the power and truncation cases differ from it in one box only.
  const auto sigmoidProfile = [](TFfreqfiltspec& p) {
    Choose(p.BtnSigmoid);
    Choose(p.BtnMonthly);
    p.EditTrunc->setText("0.5");
    p.EditPower->setText("3");
  };
  const auto proceed = [](TFfreqfiltspec& p) { Click(p.BtnPROCEED); };
  // Both lambda cases expect this sentence: 30000 and the 400-digit value are each above 20,000.
  const std::string range = "The value must be greater than 0 and no greater than 20,000";
  // Cases with an empty sentence are still held to exactly one message, and that message must not
  // be one of the three summaries the test checks for.
  return {
      Case<TFwienerfilts>("Hodrick-Prescott lambda 30000", hp, &TFwienerfilts::EditLambda, "30000",
                          plot, range),
      Case<TFwienerfilts>("Hodrick-Prescott lambda of 400 nines", hp, &TFwienerfilts::EditLambda,
                          Digits400, apply, range),
      Case<TFwienerfilts>("Butterworth cut-off", butterworth, &TFwienerfilts::EditCutOff, "200",
                          apply, "The cut-off value must be between 0 and 180"),
      Case<TFwienerfilts>("Butterworth order", butterworth, &TFwienerfilts::EditOrder, "16", plot,
                          "The order must be between 1 and 15"),
      Case<TFpolyregress>(
          "degree", [](TFpolyregress& p) { Choose(p.RadioBtnOLS); }, &TFpolyregress::EdtDegree,
          "16", [](TFpolyregress& p) { Click(p.BtnCONTINUE); },
          "You must enter an integer number from 1 to 15"),
      Case<TFpolyweights>("minimum weight", quadratic, &TFpolyweights::EdtMinWgt, "0.5", weightsOn,
                          "The minumum weight must be no less than unity"),
      Case<TFpolyweights>("maximum weight", quadratic, &TFpolyweights::EdtMaxWgt, "0.5", weightsOn,
                          "The maximum weight must be no less than unity"),
      Case<TFpolyweights>(
          "no maximum weight", [](TFpolyweights& p) { Choose(p.RadioBtnQuadraticWgts); },
          &TFpolyweights::EdtMaxWgt, "", weightsOn, "You have yet to specify the maximum weight"),
      Case<TFpolyweights>("middle segment", quadratic, &TFpolyweights::EdtMidSegment, "90",
                          weightsOn, "The percentage of the segment must be  the range (0, 80)"),
      Case<TFextrapolate>(
          "extension length", [](TFextrapolate& p) { Choose(p.RadioBtnTaper); },
          &TFextrapolate::EdtLength, "30", [](TFextrapolate& p) { Click(p.BtnCONTINUE); },
          "The length of each extension should not exceed a quarter of the length of the "
          "original data"),
      Case<TFlowfreqfilts>("ideal cut-off", ideal, &TFlowfreqfilts::EdtCutOff, "200", response,
                           "The cut-off point must lie in the interval (0, 180]"),
      Case<TFlowfreqfilts>("sigmoid lower bound", sigmoid, &TFlowfreqfilts::EdtLowerBnd, "200",
                           response, "The lower bound must lie in the interval (0, 180]"),
      Case<TFlowfreqfilts>("sigmoid upper bound", sigmoid, &TFlowfreqfilts::EdtUpperBnd, "200",
                           response, "The upper bound must lie in the interval (0, 180]"),
      Case<TFlowfreqfilts>("sigmoid power", sigmoid, &TFlowfreqfilts::EdtPower, "9", response,
                           "The power parameter must be an integer in the inte;rval [1, 6]"),
      Case<TFvarismoooth>("first centre", view, &TFvarismoooth::EdtFirstC, "99999999999", viewOn,
                          ""),
      Case<TFvarismoooth>("first width", view, &TFvarismoooth::EdtFirstL, "99999999999", viewOn,
                          ""),
      Case<TFvarismoooth>("first break lambda", view, &TFvarismoooth::EdtFirstLamb, "99999999999",
                          applyOn, ""),
      Case<TFvarismoooth>("second centre", view, &TFvarismoooth::EdtSecondC, "99999999999", viewOn,
                          ""),
      Case<TFvarismoooth>("second width", view, &TFvarismoooth::EdtSecondL, "99999999999", viewOn,
                          ""),
      Case<TFvarismoooth>("second break lambda", view, &TFvarismoooth::EdtSecondLamb, "99999999999",
                          applyOn, ""),
      Case<TFvarismoooth>("third centre", view, &TFvarismoooth::EdtThirdC, "99999999999", viewOn,
                          ""),
      Case<TFvarismoooth>("third width", view, &TFvarismoooth::EdtThirdL, "99999999999", viewOn,
                          ""),
      Case<TFvarismoooth>("third break lambda", view, &TFvarismoooth::EdtThirdLamb, "99999999999",
                          applyOn, ""),
      Case<TFvarismoooth>("regular lambda", view, &TFvarismoooth::EdtReguLamb, "99999999999",
                          applyOn, ""),
      Case<TFcentralfilt>("pole parameter", seasonal, &SeasonalFilterPage::Edtrho, "2", continueOn,
                          ""),
      Case<TFcentralfilt>("smoothing parameter", seasonal, &SeasonalFilterPage::Edtlambda, "99999",
                          continueOn, ""),
      Case<TFsmoothfilt>(
          "binomial span",
          [seasonal](TFsmoothfilt& p) {
            // This compiles only because TFsmoothfilt derives from SeasonalFilterPage. The span is
            // then given 7, which the test clears before typing 99.
            seasonal(p);
            p.Edtfilterspan->setText("7");
          },
          &TFsmoothfilt::Edtfilterspan, "99", [](TFsmoothfilt& p) { Click(p.BtnCONTINUE); },
          "The span of the Binomial filter, which must be an odd number from 3 to 23"),
      Case<TFdoublefilt>(
          "two-pass offset", [seasonal](TFdoublefilt& p) { seasonal(p); }, &TFdoublefilt::EdtOffset,
          "9", [](TFdoublefilt& p) { Click(p.BtnCONTINUE); },
          "The offset must be no more that 4 degrees"),
      Case<TFtriplefilt>(
          "triple offset", [seasonal](TFtriplefilt& p) { seasonal(p); }, &TFtriplefilt::EdtUs30,
          "99", [](TFtriplefilt& p) { Click(p.BtnCONTINUE); }, ""),
      Case<TFfreqfiltspec>("stop-band power", sigmoidProfile, &TFfreqfiltspec::EditPower, "9",
                           proceed,
                           "The power parameter must be an integer in the inte;rval [1, 6]"),
      Case<TFfreqfiltspec>("stop-band truncation", sigmoidProfile, &TFfreqfiltspec::EditTrunc, "9",
                           proceed, ""),
      Case<TFdeletedata>(
          "points from the start", Nothing<TFdeletedata>, &TFdeletedata::EdtPointsStart, "99999",
          [](TFdeletedata& p) { ClickRow(p.ListBox, 3); }, ""),
      Case<TFdeletedata>(
          "points from the end", Nothing<TFdeletedata>, &TFdeletedata::EdtPointsEnd, "99999",
          [](TFdeletedata& p) { ClickRow(p.ListBox, 3); }, ""),
      Case<TFsegmentation>(
          "number of segments", Nothing<TFsegmentation>, &TFsegmentation::EdtNoOfSegs, "99999",
          [](TFsegmentation& p) { ClickRow(p.ListBox, 3); }, ""),
      Case<TFreaddata>(
          "beginning year", [](TFreaddata& p) { Choose(p.RadioBtnAnnual); }, &TFreaddata::EditYear,
          "3000", [](TFreaddata& p) { Click(p.BtnRETURN); },
          "The beginning year is implausible. Please enter another year, or else clear the "
          "edit box"),
      Case<TFpageparams>(
          "frame width", Nothing<TFpageparams>, &TFpageparams::edWidth, ".",
          // RETURN by its accelerator, the box still being typed in
          [](TFpageparams& p) { emit p.BtnRETURN->clicked(); }, ""),
  };
}

// RefusalTest runs every case on one fixture, so Ready rebuilds the workbench state each time
// instead of relying on SetUp.
class RefusalTest : public PageTest {
 protected:
  // A monthly (or quarterly) series read and named, page parameters set, and the residuals
  // of a quadratic trend ready for the filters.
  void Ready(Frequency frequency) {
    // The page geometry is set and NoPageParameters is cleared, as after a visit to the
    // page-parameters page, so pages that require page parameters go on.
    wb.BoxWidth = 12;
    wb.BoxHeight = 8;
    PageParameters(wb);
    wb.NoPageParameters = false;
    // A fresh RBox for each case drops whatever the previous case's page left in the data box.
    wb.DataBox = RBox{};
    // 120 points is divisible by both 12 and 4, so the series covers whole years whether it is
    // monthly or quarterly.
    wb.DataBox.NoPunct = 120;
    // The series is a line rising 0.5 per point, plus a sine wave of amplitude 10. At t = 0 the
    // value is 100, and at t = 119 the line alone reaches 159.5.
    for (int t = 0; t < 120; ++t) wb.DataVector[t] = 100 + 0.5 * t + 10 * std::sin(t * 0.5236);
    // The frequency is set after MakeDataBox, so it overrides whatever MakeDataBox stored in the
    // box.
    MakeDataBox(wb.DataBox, wb.DataVector);
    wb.DataBox.DataFrequency = frequency;
    wb.ThereIsData = wb.EnoughData = true;
    wb.DataName = wb.NameStore = "a test series";
    // An ASSERT inside a helper returns only from Ready. A failed fit is recorded, but the case
    // still goes on with the page.
    PolynomialSettings quadratic;
    quadratic.Degree = 2;
    ASSERT_TRUE(FitPolynomialTrend(wb, quadratic).ok());
    wb.DataAreTrended = false;
  }
  // The boxes said since the last look, with their texts.
  std::vector<std::string> Boxes() const {
    // Boxes counts only Message and Information calls. The test clears host.calls just before
    // take, so only the messages that take caused are returned.
    std::vector<std::string> said;
    for (const HostCall& call : host.calls)
      if (call.kind == HostCall::Message || call.kind == HostCall::Information)
        said.push_back(call.text);
    return said;
  }
};

// Each case is readied, its page made, a step queued, and the page opened. The step does the work
// while nav.Open shows the page.
TEST_F(RefusalTest, EveryNumberBoxRefusesOnceAndKeepsItsText) {
  for (const BoxCase& c : EveryNumberBox()) {
    // The trace names the case on every failure inside this iteration, including failures inside
    // the step.
    SCOPED_TRACE(c.name);
    Ready(c.frequency);
    // The step captures c and page state by reference. This holds because the step runs inside
    // nav.Open below, while c and page are still alive.
    std::unique_ptr<PageFrame> page = c.make(wb, nav);
    steps.push_back([&](PageFrame& opened) {
      // The page is shown so that focus, key clicks and the list rows' rectangles all act on a
      // visible widget.
      opened.show();
      c.prepare(opened);
      NumberField* box = c.box(opened);
      // Keys do not reach a disabled box. Asserting that it is enabled also proves that prepare
      // chose the option the box belongs to.
      ASSERT_TRUE(box->isEnabled());
      // Clearing makes typed replace whatever prepare or the page put in the box, such as the span
      // of 7.
      box->clear();
      box->setFocus();
      QTest::keyClicks(box, QString::fromStdString(c.typed));
      // This checks that the keystrokes reached the box unchanged, before take is tried. A box
      // that dropped characters fails here, not later.
      ASSERT_EQ(box->text().toStdString(), c.typed);
      // Messages raised while showing and preparing the page are dropped, so the count below
      // covers take alone.
      host.calls.clear();
      c.take(opened);
      const std::vector<std::string> said = Boxes();
      // Exactly one message means the box did refuse, and no summary message followed the box's
      // own sentence.
      ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
      if (!c.said.empty()) {
        EXPECT_EQ(said[0], c.said);
      }
      // These three phrases belong to summary messages. The one sentence must be the box's own,
      // not one of them.
      EXPECT_EQ(said[0].find("specificaton is in error"), std::string::npos);
      EXPECT_EQ(said[0].find("parameters are not fully specified"), std::string::npos);
      EXPECT_EQ(said[0].find("lambda has not been specified"), std::string::npos);
      // After the refusal, the box still holds exactly the keystrokes that were typed.
      EXPECT_EQ(box->text().toStdString(), c.typed);
      // A refusal leaves the page open and draws no figure.
      EXPECT_FALSE(opened.Closed());
      EXPECT_TRUE(host.Plots().empty());
      // The page is hidden before the step ends, so only one case's page is on screen at a time.
      opened.hide();
    });
    // Opening the page runs the step queued just above.
    nav.Open(*page);
    // Calls made after the step are cleared, so the next case starts with an empty record.
    host.calls.clear();
  }
}

}  // namespace

/*
 * Takes the data from trended to detrended, optionally extended residuals before lowpass
 * filtering. FormActivate uses regressed_ and the workbench's flags to decide whether the trend
 * group or the synthetic-segment group is enabled. Choosing the polynomial opens the regression
 * page and, once it returns, activates this page again. Choosing tapered or logistic shows the
 * length box with its unit. CONTINUE checks and applies the extension, and requires polynomial
 * residuals or a trend cycle. It then closes this page and arranges for the lowpass page to open
 * over the page below.
 */
#include "pages/extrapolate.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "pages/lowfreqfilts.h"
#include "pages/polyregress.h"
#include "pages/widgets.h"
#include "steps/extrapolate.h"
#include "pages/namespace.h"

namespace sa::pages {

TFextrapolate::TFextrapolate(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Detrending and Extrapolation", parent) {
  AddTitle("DATA DETRENDING AND EXTRAPOLATION");
  AddText({"The frequency-domain filters extract a low-frequency cycle from the",
           "residuals of a polynomial regression. The head and the tail of the",
           "residual sequence should reach the same level, which a weighted",
           "regression helps to ensure. Tapered extrapolations may be added at",
           "both ends, or a synthetic segment may be interpolated between them."});
  LblTrendAlert = AddText({});
  QFont bold;  // the page's font, in bold
  bold.setBold(true);
  LblTrendAlert->setFont(bold);

  QHBoxLayout* groups = AddRow();
  AddGroup("Remove the Trend", &GroupTrend, groups)
      ->addWidget(RadioBtnPolynome = new QRadioButton("Extract a polynomial trend", GroupTrend));
  QVBoxLayout* segment = AddGroup("Insert a Synthetic Segment", &GroupSegment, groups);
  segment->addWidget(RadioBtnTaper = new QRadioButton("Tapered extrapolations", GroupSegment));
  segment->addWidget(RadioBtnLogistic = new QRadioButton("A logistic transition", GroupSegment));
  // Keeps the single-button group at the top beside the taller two-button group.
  groups->setAlignment(GroupTrend, Qt::AlignTop);

  // Room for the longest instruction, so that the page keeps its shape as it changes.
  StaticText2 = AddText({"", "", ""});

  QHBoxLayout* length = AddRow();
  EdtLength = new NumberField(wb.host, NumberField::DigitsOnly, "Enter integer values only");
  length->addWidget(LblLength = new QLabel("The length", this));
  length->addWidget(EdtLength);
  length->addWidget(LblPercentOrPts = new QLabel(this));
  length->addStretch(1);
  LblLength->setBuddy(EdtLength);
  // A length too large to hold is longer than any extension allowed.
  EdtLength
      ->Bind(ExtraLength,
             [this](LongInt length) {
               // These settings are thrown away; only the refusal of ExtensionOfLength matters
               // while the box is committed. LengthCheck repeats the call to keep ExtraPoints.
               ExtensionSettings settings;
               return ExtensionOfLength(wb_, Kind(), length, settings);
             })
      .WhenEmpty("You have yet to specify the length of the data extension");

  BtnRETURN = AddLeaveButton("&RETURN", &TFextrapolate::BtnRETURNClick);
  BtnCONTINUE = AddButton("&CONTINUE", &TFextrapolate::BtnCONTINUEClick);
  On(RadioBtnPolynome, &QRadioButton::clicked, &TFextrapolate::RadioBtnPolynomeClick);
  On(RadioBtnTaper, &QRadioButton::clicked, &TFextrapolate::RadioBtnTaperClick);
  On(RadioBtnLogistic, &QRadioButton::clicked, &TFextrapolate::RadioBtnLogisticClick);
  FocusOrder({RadioBtnPolynome, RadioBtnTaper, RadioBtnLogistic, EdtLength, BtnRETURN,
              BtnCONTINUE});
}

void TFextrapolate::FormActivate() {
  // The length box is hidden again on every activation, until a kind of segment is chosen.
  ShowLength(false);
  // Data free of trend may have a synthetic segment inserted; trended data must be
  // detrended first.
  const bool free = regressed_ || !wb_.DataAreTrended || wb_.WeHavePolyResiduals;
  LblTrendAlert->setText(free ? "The data are free of trend"
                              : "There is a trend in the data, which must be removed");
  GroupTrend->setEnabled(!free);
  GroupSegment->setEnabled(free);
  // Trended data leave Proceed_ as it was; only data free of trend set it here.
  if (free) Proceed_ = true;
  // regressed_ is tested first because free is also true whenever regressed_ is.
  if (regressed_) {
    StaticText2->setText(
        "The data are are already free of trend in consequence of a prior\n"
        "polynomial regression. You may now wish to extrapolate the data\n"
        "or to interpolate a synthetic segment into the circular sequence.");
  } else if (free) {
    StaticText2->setText(
        "The data are are already free of trend in consequence of a prior\n"
        "polynomial regression. Nevertheless, you may wish to repeat the\n"
        "detrending with a weighted polynomial regression.");
  } else {
    StaticText2->setText(
        "The data, which have a trend, must be subjected to a polynomial\n"
        "regression before they can be filtered. Thereafter, a synthetic\n"
        "segment may be inserted into the data sequence.");
  }
}

void TFextrapolate::RadioBtnPolynomeClick() {
  // The regression page lives only in this scope, and Fitted is read from it after Open returns.
  TFpolyregress page(wb_, nav_, this);
  nav_.Open(page);
  // Shown again after a regression, the page offers the synthetic segment.
  regressed_ = regressed_ || page.Fitted();
  FormActivate();
}

// The length box, its label and its unit are shown only once a kind of segment is chosen.
void TFextrapolate::ShowLength(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{EdtLength, LblLength, LblPercentOrPts})
    w->setVisible(on);
  EdtLength->setEnabled(on);
}

void TFextrapolate::AskForLength(const QStringList& instruction, const QString& unit) {
  ShowLength(true);
  StaticText2->setText(instruction.join('\n'));
  LblPercentOrPts->setText(unit);
}

void TFextrapolate::RadioBtnTaperClick() {
  // Each radio handler sets exactly one of the two flags; CONTINUE tries an extension only when
  // one of them is set.
  Tapered = true;
  Logistic = false;
  AskForLength({"The extrapolations are at both ends of the data sequence. Specify their",
                "individual lengths as a percentage of that of the original data:"},
               "Percent");
}

void TFextrapolate::RadioBtnLogisticClick() {
  Logistic = true;
  Tapered = false;
  // ExtensionInYears decides the unit of the logistic length: years or percent of the data.
  if (ExtensionInYears(wb_))
    AskForLength({"The interpolation transforms the seasonal pattern of the final",
                  "year into that of the initial year. Specify its length in years:"},
                 "Years");
  else
    AskForLength({"The interpolation transforms the final segment of the data into",
                  "the initial segment. Specify the length of the interpolation as",
                  "as a percentage of the length of the data"},
                 "Percent");
}

bool TFextrapolate::LengthCheck() {
  // Cleared first, so that every failed check leaves Proceed_ false.
  Proceed_ = false;
  ExtensionSettings settings;
  // Commit stores the box's value in ExtraLength through its binding; the extension is then worked
  // out again, this time keeping its settings, so that ExtraPoints can be read from them.
  if (!Passes(EdtLength->Commit()) ||
      !Passes(ExtensionOfLength(wb_, Kind(), ExtraLength, settings)))
    return false;
  ExtraPoints = settings.ExtraPoints;
  Proceed_ = true;
  return true;
}

void TFextrapolate::BtnCONTINUEClick() {
  if (Logistic || Tapered) {
    // Residuals that are already extended are not extended again, and the page goes straight on.
    if (ResidualsExtended(wb_)) {
      Proceed_ = true;
    } else if (LengthCheck()) {
      Proceed_ = Passes(ExtendTheResiduals(wb_, {Kind(), ExtraPoints}));
    }
  }
  // This test runs whatever the segment step decided, and it overrides a true Proceed_ when there
  // are neither polynomial residuals nor a trend cycle.
  if (!wb_.WeHavePolyResiduals && !wb_.WeHaveATrendCycle) {
    Proceed_ = false;
    SayRefusal("To proceed you need first to detrend the data");
  }
  if (!Proceed_) return;
  // The lowpass page opens over the page below this one.
  Workbench& wb = wb_;
  Navigator& nav = nav_;
  nav_.ThenOpen([&wb, &nav] {
    // Called after this page has closed, nav.Top() is the page below, which becomes the lowpass
    // page's parent.
    TFlowfreqfilts page(wb, nav, nav.Top());
    nav.Open(page);
  });
  ClosePage();
}

}  // namespace sa::pages

#include "pages/extrapolate.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "core/text.h"
#include "pages/lowfreqfilts.h"
#include "pages/polyregress.h"
#include "pages/widgets.h"
#include "steps/extrapolate.h"

TFextrapolate::TFextrapolate(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Detrending and Extrapolation", parent) {
  MakeTitle("DATA DETRENDING AND EXTRAPOLATION");
  MakeText({"The frequency-domain filters extract a low-frequency cycle from the",
            "residuals of a polynomial regression. The head and the tail of the",
            "residual sequence should reach the same level, which a weighted",
            "regression helps to ensure. Tapered extrapolations may be added at",
            "both ends, or a synthetic segment may be interpolated between them."},
           50, 64);
  LblTrendAlert = MakeLabel("", 50, 180, 820, 30);
  QFont bold = TextFont();
  bold.setBold(true);
  LblTrendAlert->setFont(bold);

  GroupTrend = new QGroupBox("Remove the Trend", this);
  GroupTrend->setGeometry(50, 220, 380, 80);
  RadioBtnPolynome = new QRadioButton("Extract a polynomial trend", GroupTrend);
  RadioBtnPolynome->setGeometry(16, 36, 350, 30);

  GroupSegment = new QGroupBox("Insert a Synthetic Segment", this);
  GroupSegment->setGeometry(470, 220, 400, 110);
  RadioBtnTaper = new QRadioButton("Tapered extrapolations", GroupSegment);
  RadioBtnTaper->setGeometry(16, 36, 370, 30);
  RadioBtnLogistic = new QRadioButton("A logistic transition", GroupSegment);
  RadioBtnLogistic->setGeometry(16, 70, 370, 30);

  StaticText2 = MakeLabel("", 50, 350, 820, 96);
  StaticText2->setTextFormat(Qt::PlainText);
  StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  LblLength = MakeLabel("The length", 200, 480, 160);
  EdtLength = new NumberField(wb.host, NumberField::DigitsOnly, "Enter integer values only", this);
  EdtLength->setGeometry(370, 476, 100, 34);
  LblPercentOrPts = MakeLabel("", 490, 480, 160);

  BtnRETURN = MakeButton("&RETURN", 40, 610);
  BtnCONTINUE = MakeButton("&CONTINUE", 760, 610);

  connect(RadioBtnPolynome, &QRadioButton::clicked, this,
          Guarded(&TFextrapolate::RadioBtnPolynomeClick));
  connect(RadioBtnTaper, &QRadioButton::clicked, this, Guarded(&TFextrapolate::RadioBtnTaperClick));
  connect(RadioBtnLogistic, &QRadioButton::clicked, this,
          Guarded(&TFextrapolate::RadioBtnLogisticClick));
  connect(EdtLength, &QLineEdit::textChanged, this, Guarded(&TFextrapolate::EdtLengthChange));
  connect(BtnCONTINUE, &QPushButton::clicked, this, Guarded(&TFextrapolate::BtnCONTINUEClick));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFextrapolate::BtnRETURNClick));
}

void TFextrapolate::FormActivate() {
  EdtLength->hide();
  LblLength->hide();
  LblPercentOrPts->hide();
  EdtLength->setEnabled(false);
  if (regressed_) {
    LblTrendAlert->setText("The data are free of trend");
    GroupTrend->setEnabled(false);
    GroupSegment->setEnabled(true);
    Proceed_ = true;
    StaticText2->setText(
        "The data are are already free of trend in consequence of a prior\n"
        "polynomial regression. You may now wish to extrapolate the data\n"
        "or to interpolate a synthetic segment into the circular sequence.");
  } else if (!wb_.DataAreTrended || wb_.WeHavePolyResiduals) {
    LblTrendAlert->setText("The data are free of trend");
    GroupTrend->setEnabled(false);
    Proceed_ = true;
    StaticText2->setText(
        "The data are are already free of trend in consequence of a prior\n"
        "polynomial regression. Nevertheless, you may wish to repeat the\n"
        "detrending with a weighted polynomial regression.");
  } else {
    LblTrendAlert->setText("There is a trend in the data, which must be removed");
    GroupSegment->setEnabled(false);
    GroupTrend->setEnabled(true);
    StaticText2->setText(
        "The data, which have a trend, must be subjected to a polynomial\n"
        "regression before they can be filtered. Thereafter, a synthetic\n"
        "segment may be inserted into the data sequence.");
  }
}

void TFextrapolate::RadioBtnPolynomeClick() {
  TFpolyregress page(wb_, nav_, this);
  nav_.Open(page);
  // Shown again after a regression, the page offers the synthetic segment.
  regressed_ = regressed_ || page.Fitted();
  FormActivate();
}

void TFextrapolate::ShowLengthControls(const QStringList& instruction, const QString& unit) {
  EdtLength->show();
  LblLength->show();
  LblPercentOrPts->show();
  EdtLength->setEnabled(true);
  StaticText2->setText(instruction.join('\r').replace('\r', '\n'));
  LblPercentOrPts->setText(unit);
}

void TFextrapolate::RadioBtnTaperClick() {
  Tapered = true;
  Logistic = false;
  ShowLengthControls({"The extrapolations are at both ends of the data sequence. Specify their",
                      "individual lengths as a percentage of that of the original data:"},
                     "Percent");
}

void TFextrapolate::RadioBtnLogisticClick() {
  Logistic = true;
  Tapered = false;
  if (ExtensionInYears(wb_))
    ShowLengthControls({"The interpolation transforms the seasonal pattern of the final",
                        "year into that of the initial year. Specify its length in years:"},
                       "Years");
  else
    ShowLengthControls({"The interpolation transforms the final segment of the data into",
                        "the initial segment. Specify the length of the interpolation as",
                        "as a percentage of the length of the data"},
                       "Percent");
}

void TFextrapolate::EdtLengthChange() {
  LongInt length = 0;
  // A number beyond 32 bits is not taken; the check below treats it as too long.
  if (!EdtLength->text().isEmpty() &&
      EdtLength->Take(length, 0, std::numeric_limits<LongInt>::max(), ""))
    ExtraLength = length;
}

bool TFextrapolate::LengthCheck() {
  Proceed_ = false;
  const QString text = EdtLength->text().trimmed();
  if (text.isEmpty()) {
    wb_.host.Message("You have yet to specify the length of the data extension");
    return false;
  }
  // A number beyond 32 bits is longer than any extension allowed.
  LongInt length = std::numeric_limits<LongInt>::max();
  if (EdtLength->Take(length, 0, std::numeric_limits<LongInt>::max(), "")) ExtraLength = length;
  const auto kind = Logistic ? ExtensionSettings::Morphed : ExtensionSettings::Tapered;
  if (Logistic && ExtensionInYears(wb_)) ExtraYears = length;
  ExtensionSettings settings;
  if (!::Proceed(wb_.host, ExtensionOfLength(wb_, kind, length, settings))) return false;
  ExtraPoints = settings.ExtraPoints;
  Proceed_ = true;
  return true;
}

void TFextrapolate::BtnCONTINUEClick() {
  // Residuals already extended are never extended a second time.
  const bool extended = wb_.DataExtrapolated || wb_.ResidueBox.Extra > 0;
  if (Logistic || Tapered) {
    if (extended) {
      Proceed_ = true;
    } else if (LengthCheck()) {
      const ExtensionSettings settings{
          Logistic ? ExtensionSettings::Morphed : ExtensionSettings::Tapered, ExtraPoints};
      Proceed_ = ::Proceed(wb_.host, ExtendTheResiduals(wb_, settings));
    }
  }
  if (!wb_.WeHavePolyResiduals && !wb_.WeHaveATrendCycle) {
    Proceed_ = false;
    wb_.host.Message("To proceed you need first to detrend the data");
  }
  if (!Proceed_) return;
  // The lowpass page opens over the page below this one.
  Workbench& wb = wb_;
  Navigator& nav = nav_;
  nav_.ThenOpen([&wb, &nav] {
    TFlowfreqfilts page(wb, nav, nav.Top());
    nav.Open(page);
  });
  ClosePage();
}

#include "pages/varismoooth.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "core/text.h"
#include "pages/widgets.h"
#include "steps/lowpasstrend.h"

namespace {

constexpr LongInt UnsetPoint = -10;
constexpr Real UnsetLambda = -10.0;
// A centre or width typed beyond this lies beyond any series and is taken as this: the
// checks then refuse it, and a centre plus a width still fits a LongInt.
constexpr LongInt FarBeyondTheData = 1'000'000'000;
// A smoothing value typed beyond this is taken as this: the trend is a straight line long
// before, and the profiles stay finite.
constexpr Real LargestLambda = 1e30;

}  // namespace

TFvarismoooth::TFvarismoooth(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Variable Smoothing", parent), settings_(UnsetSmoothing(wb.SProfile)) {
  MakeTitle("VARIABLE SMOOTHING FOR STRUCTURAL BREAKS");
  MakeText({"This page implements a Hodrick-Prescott filter with a smoothing",
            "parameter that can be varied in up to three sub-intervals. By",
            "radically reducing the parameter in a restricted interval, the",
            "trend can be made to accommodate a structural break. Within each",
            "interval, the parameter moves between the regular value and the",
            "break value along the chosen profile. Enter whole numbers: the",
            "central points and widths count the data points from zero."},
           40, 60);

  MakeLabel("Central point", 250, 250, 160);
  MakeLabel("Points above", 430, 236, 160);
  MakeLabel(" and below", 430, 260, 160);
  MakeLabel("Break", 610, 236, 120);
  MakeLabel("Lambda", 610, 260, 120);
  const char* rows[3] = {"First Break", "Second Break", "Third Break"};
  NumberField** centres[3] = {&EdtFirstC, &EdtSecondC, &EdtThirdC};
  NumberField** widths[3] = {&EdtFirstL, &EdtSecondL, &EdtThirdL};
  NumberField** lambdas[3] = {&EdtFirstLamb, &EdtSecondLamb, &EdtThirdLamb};
  for (int k = 0; k < 3; ++k) {
    const int y = 296 + 44 * k;
    MakeLabel(rows[k], 40, y + 3, 190);
    *centres[k] = MakeBox(250, y);
    *widths[k] = MakeBox(430, y);
    *lambdas[k] = MakeBox(610, y);
  }
  MakeLabel("Regular Lambda", 40, 435, 190);
  EdtReguLamb = MakeBox(250, 432);

  GroupProfile = new QGroupBox("Smoothing Profile", this);
  GroupProfile->setGeometry(610, 420, 270, 150);
  RadioBtnTriang = new QRadioButton("Triangular", GroupProfile);
  RadioBtnSquare = new QRadioButton("Square", GroupProfile);
  RadioBtnBell = new QRadioButton("Cosine Bell", GroupProfile);
  const std::pair<QRadioButton*, LongInt> profiles[3] = {
      {RadioBtnTriang, Triangle}, {RadioBtnSquare, Square}, {RadioBtnBell, Bell}};
  int y = 34;
  for (const auto& [button, profile] : profiles) {
    button->setGeometry(16, y, 240, 32);
    y += 36;
    // The profile chosen on an earlier visit is the one in force: show it.
    button->setChecked(wb.SProfile == profile);
    connect(button, &QRadioButton::toggled, this, Guarded([this, profile = profile](bool on) {
              if (on) settings_.Profile = profile;
            }));
  }

  ListBox = new MenuList(this);
  ListBox->setGeometry(40, 490, 540, 100);
  ListBox->addItems({"View The Data", "", "Apply The Filter"});
  BtnCLOSE = MakeButton("&RETURN", 40, 610);

  for (int k = 0; k < 3; ++k) {
    const int i = k + 1;
    connect(*centres[k], &QLineEdit::textChanged, this,
            Guarded([this, box = *centres[k], i](const QString&) {
              StoreCentreOrWidth(box, settings_.Centre[i]);
            }));
    connect(*widths[k], &QLineEdit::textChanged, this,
            Guarded([this, box = *widths[k], i](const QString&) {
              StoreCentreOrWidth(box, settings_.Width[i]);
            }));
    connect(*lambdas[k], &QLineEdit::textChanged, this,
            Guarded([this, box = *lambdas[k], i](const QString&) {
              StoreLambda(box, settings_.Lambda[i]);
            }));
  }
  connect(EdtReguLamb, &QLineEdit::textChanged, this,
          Guarded([this](const QString&) { StoreLambda(EdtReguLamb, settings_.Lambda[0]); }));
  connect(ListBox, &MenuList::itemChosen, this,
          Guarded([this](int index) { ListBoxClick(index); }));
  connect(BtnCLOSE, &QPushButton::clicked, this, Guarded(&TFvarismoooth::BtnCLOSEClick));
}

NumberField* TFvarismoooth::MakeBox(int x, int y) {
  auto* box = new NumberField(wb_.host, NumberField::DigitsOnly, "Enter integer values only", this);
  box->setGeometry(x, y, 150, 34);
  return box;
}

void TFvarismoooth::StoreCentreOrWidth(const NumberField* box, LongInt& target) {
  const std::string text = box->text().trimmed().toStdString();
  if (text.empty()) {
    target = UnsetPoint;
    return;
  }
  // A long digit string is never wrapped into a small number.
  const auto value = ParseInteger(text);
  target = value && *value <= FarBeyondTheData ? static_cast<LongInt>(*value) : FarBeyondTheData;
}

void TFvarismoooth::StoreLambda(const NumberField* box, Real& target) {
  const std::string text = box->text().trimmed().toStdString();
  if (text.empty()) {
    target = UnsetLambda;
    return;
  }
  const auto value = ParseReal(text);
  target = value && std::isfinite(*value) && *value <= LargestLambda ? *value : LargestLambda;
}

void TFvarismoooth::FormActivate() {
  for (NumberField* box : {EdtFirstC, EdtSecondC, EdtThirdC, EdtFirstL, EdtSecondL, EdtThirdL,
                           EdtFirstLamb, EdtSecondLamb, EdtThirdLamb, EdtReguLamb})
    box->clear();
  settings_ = UnsetSmoothing(settings_.Profile);
}

QWidget* TFvarismoooth::FirstFocus() { return EdtFirstC; }

void TFvarismoooth::ListBoxClick(int index) {
  if (index != 0 && index != 2) return;
  // Every check's refusal is shown; nothing is plotted after any.
  const bool intervals = Proceed(wb_.host, CheckSmoothingIntervals(wb_, settings_));
  const bool overlaps = Proceed(wb_.host, CheckSmoothingOverlaps(wb_, settings_));
  if (index == 0) {
    if (intervals && overlaps) (void)Proceed(wb_.host, ViewSmoothingBands(wb_, settings_));
    return;
  }
  const bool values = Proceed(wb_.host, CheckSmoothingValues(wb_, settings_));
  if (!intervals || !overlaps || !values) return;
  // Doubtful smoothing values are questions; every one is asked, and a No declines.
  SmoothingSettings settings = settings_;
  settings.ProceedWithDoubtfulValues = true;
  for (const std::string& question : SmoothingQuestionsFor(wb_, settings))
    if (!wb_.host.Confirm(question)) settings.ProceedWithDoubtfulValues = false;
  if (Proceed(wb_.host, FitSmoothedTrend(wb_, settings))) ShowSmoothedTrend(wb_);
}

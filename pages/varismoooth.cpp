#include "pages/varismoooth.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <type_traits>

#include "pages/widgets.h"
#include "steps/lowpasstrend.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

constexpr LongInt UnsetPoint = -10;
constexpr Real UnsetLambda = -10.0;
// A centre or width beyond this lies beyond any series, and a centre plus a width still
// fits a LongInt; a smoothing value beyond this makes the trend a straight line long before.
constexpr LongInt FarBeyondTheData = 1'000'000'000;
constexpr Real LargestLambda = 1e30;

const char* const Ordinal[4] = {"", "first", "second", "third"};

}  // namespace

TFvarismoooth::TFvarismoooth(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Variable Smoothing", parent), settings_(UnsetSmoothing(wb.SProfile)) {
  AddTitle("VARIABLE SMOOTHING FOR STRUCTURAL BREAKS");
  AddText({"This page implements a Hodrick-Prescott filter with a smoothing",
           "parameter that can be varied in up to three sub-intervals. By",
           "radically reducing the parameter in a restricted interval, the",
           "trend can be made to accommodate a structural break. Within each",
           "interval, the parameter moves between the regular value and the",
           "break value along the chosen profile. Enter whole numbers: the",
           "central points and widths count the data points from zero."});

  QHBoxLayout* row = AddRow();
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  row->addLayout(grid);
  row->addSpacing(24);
  QVBoxLayout* profile = AddGroup("Smoothing Profile", &GroupProfile, row);
  row->addStretch(1);

  grid->addWidget(new QLabel("Central point", this), 0, 1, Qt::AlignBottom);
  grid->addWidget(new QLabel("Points above\n and below", this), 0, 2, Qt::AlignBottom);
  grid->addWidget(new QLabel("Break\nLambda", this), 0, 3, Qt::AlignBottom);
  // A box of the grid bound to a value of the settings, refused beyond hi with the sentence
  // given. An empty box leaves the value unset (see TakeBoxes).
  const auto box = [&](int line, int column, auto& value, auto hi, const std::string& tooLarge) {
    auto* b = new NumberField(wb.host, NumberField::DigitsOnly, "Enter integer values only");
    b->setMaximumWidth(150);
    grid->addWidget(b, line, column);
    b->Bind(value, 0, hi, tooLarge);
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Real>)
      boxes_.push_back({b, nullptr, &value});
    else
      boxes_.push_back({b, &value, nullptr});
    return b;
  };
  const char* rows[3] = {"First Break", "Second Break", "Third Break"};
  NumberField** centres[3] = {&EdtFirstC, &EdtSecondC, &EdtThirdC};
  NumberField** widths[3] = {&EdtFirstL, &EdtSecondL, &EdtThirdL};
  NumberField** lambdas[3] = {&EdtFirstLamb, &EdtSecondLamb, &EdtThirdLamb};
  for (int i = 1; i <= 3; ++i) {
    // Beyond these a centre or a width is beyond any series, with the sentence of the check.
    const std::string band = std::string("the ") + Ordinal[i] + " band";
    grid->addWidget(new QLabel(rows[i - 1], this), i, 0);
    *centres[i - 1] = box(i, 1, settings_.Centre[i], FarBeyondTheData,
                          "The centre of " + band + " is beyond the limit of the data.");
    *widths[i - 1] = box(i, 2, settings_.Width[i], FarBeyondTheData,
                         "The width of " + band +
                             " is excessive. It exceeds half the span of the data.");
    *lambdas[i - 1] = box(i, 3, settings_.Lambda[i], LargestLambda,
                          "The smoothing parameter of " + band + " is too large.");
  }
  grid->addWidget(new QLabel("Regular Lambda", this), 4, 0);
  EdtReguLamb = box(4, 1, settings_.Lambda[0], LargestLambda,
                    "The regular smoothing parameter is too large.");

  RadioBtnTriang = new QRadioButton("Triangular", GroupProfile);
  RadioBtnSquare = new QRadioButton("Square", GroupProfile);
  RadioBtnBell = new QRadioButton("Cosine Bell", GroupProfile);
  const std::pair<QRadioButton*, DipProfile> profiles[3] = {
      {RadioBtnTriang, Triangle}, {RadioBtnSquare, Square}, {RadioBtnBell, Bell}};
  for (const auto& [button, kind] : profiles) {
    profile->addWidget(button);
    // The profile chosen on an earlier visit is the one in force: show it.
    button->setChecked(wb.SProfile == kind);
    On(button, &QRadioButton::toggled, [this, kind = kind](bool on) {
      if (on) settings_.Profile = kind;
    });
  }

  ListBox = AddList({"View The Data", "", "Apply The Filter"});
  BtnCLOSE = AddLeaveButton("&RETURN", &TFvarismoooth::BtnCLOSEClick);
  On(ListBox, &MenuList::itemChosen, [this](int index) { ListBoxClick(index); });
  FocusOrder({EdtFirstC, EdtFirstL, EdtFirstLamb, EdtSecondC, EdtSecondL, EdtSecondLamb,
              EdtThirdC, EdtThirdL, EdtThirdLamb, EdtReguLamb, RadioBtnTriang, RadioBtnSquare,
              RadioBtnBell, ListBox, BtnCLOSE});
}

QWidget* TFvarismoooth::FirstFocus() { return EdtFirstC; }

// An empty box leaves its value unset; the first box refused is said, and nothing is done.
bool TFvarismoooth::TakeBoxes() {
  for (const Box& b : boxes_) {
    if (b.box->Empty()) {
      if (b.point) *b.point = UnsetPoint;
      if (b.lambda) *b.lambda = UnsetLambda;
    } else if (!Passes(b.box->Commit())) {
      return false;
    }
  }
  return true;
}

void TFvarismoooth::ListBoxClick(int index) {
  if (index != 0 && index != 2) return;
  if (!TakeBoxes()) return;
  // The first refusal of the checks is shown; nothing is plotted after any.
  const bool intervals = Passes(CheckSmoothingIntervals(wb_, settings_));
  const bool overlaps = Passes(CheckSmoothingOverlaps(wb_, settings_));
  if (index == 0) {
    if (intervals && overlaps) (void)Passes(ViewSmoothingBands(wb_, settings_));
    return;
  }
  const bool values = Passes(CheckSmoothingValues(wb_, settings_));
  if (!intervals || !overlaps || !values) return;
  // Doubtful smoothing values are questions; every one is asked, and a No declines.
  SmoothingSettings settings = settings_;
  settings.ProceedWithDoubtfulValues = true;
  for (const std::string& question : SmoothingQuestionsFor(wb_, settings))
    if (!wb_.host.Confirm(question)) settings.ProceedWithDoubtfulValues = false;
  if (Passes(FitSmoothedTrend(wb_, settings))) ShowSmoothedTrend(wb_);
}

}  // namespace sa::pages

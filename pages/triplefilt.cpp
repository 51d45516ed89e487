/*
 * Sets up the triple offset filter: the base page's pole and smoothing boxes, then a quarterly and
 * a monthly grid of offset boxes above and below each seasonal frequency. Both grids write into
 * the same two six-element arrays, harmonic by harmonic. Activation enables only the grid of the
 * data's frequency, so only its boxes are committed. CONTINUE checks every box and then runs the
 * seasonal sequence with these offsets.
 */
#include "pages/triplefilt.h"

#include <QGridLayout>
#include <QLabel>
#include <cmath>

#include "core/legends.h"
#include "pages/widgets.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

// The rule of one offset: the page keeps every offset within 7 degrees.
Status OffsetRule(Real degrees) {
  // A quarterly setting carrying just this one offset above, so the triple-offset check judges
  // this value alone.
  SeasonalFilterSettings one;
  one.Seasonality = Quarterly;
  one.OffsetsAbove = {degrees};
  return CheckNarrowTripleOffsets(one);
}

}  // namespace

TFtriplefilt::TFtriplefilt(Workbench& wb, Navigator& nav, QWidget* parent)
    : SeasonalFilterPage(
          wb, nav, "The Triple Offset Filter", "THE THREEPASS OFFSET FILTER",
          {"The triple filter supplements the ordinary seasonal filter by two",
           "offset filters with pole-zero pairs below and above each seasonal",
           "frequency. The offsets, in degrees, may be varied by the user:",
           "the upper rows hold the offsets above, the lower rows those below."},
          "Enter an real value in (0.0, 1.0)", parent, SeasonalKind::Triple) {
  // The arrays start at 3 degrees, matching the "3.0" shown on first activation, so an untouched
  // box commits the value already held.
  above_.fill(3);
  below_.fill(3);
  AddParametersSideBySide();

  // Each grid has the frequencies as column heads; the upper boxes hold the offsets above.
  AddBoldText({"Quarterly data"});
  // Row 0 holds the heads 90 and 180, row 1 the offsets above and row 2 those below; column 0 is
  // an indent and column 3 takes the slack.
  QGridLayout* quarterly = AddGrid();
  NumberField** qUpper[] = {&EdtUq90, &EdtUq180};
  NumberField** qLower[] = {&EdtLq90, &EdtLq180};
  for (int k = 1; k <= 2; ++k) {
    quarterly->addWidget(new QLabel(QString::number(90 * k), this), 0, k, Qt::AlignHCenter);
    // Quarterly harmonic k shares element k - 1 with monthly harmonic k: EdtUq90 and EdtUs30 both
    // write above_[0].
    quarterly->addWidget(*qUpper[k - 1] = OffsetBox(k, true), 1, k);
    quarterly->addWidget(*qLower[k - 1] = OffsetBox(k, false), 2, k);
  }
  quarterly->setColumnMinimumWidth(0, 40);
  quarterly->setColumnStretch(3, 1);

  // The monthly heads stand between the two rows.
  AddBoldText({"Monthly Data"});
  QGridLayout* monthly = AddGrid();
  NumberField** mUpper[] = {&EdtUs30, &EdtUs60, &EdtUs90, &EdtUs120, &EdtUs150, &EdtUs180};
  NumberField** mLower[] = {&EdtLs30, &EdtLs60, &EdtLs90, &EdtLs120, &EdtLs150, &EdtLs180};
  for (int k = 1; k <= 6; ++k) {
    monthly->addWidget(*mUpper[k - 1] = OffsetBox(k, true), 0, k);
    monthly->addWidget(new QLabel(QString::number(30 * k), this), 1, k, Qt::AlignHCenter);
    monthly->addWidget(*mLower[k - 1] = OffsetBox(k, false), 2, k);
  }
  monthly->setColumnMinimumWidth(0, 40);
  monthly->setColumnStretch(7, 1);

  // Tab runs rho, lambda, the quarterly upper and lower boxes, then the monthly ones; disabled
  // boxes take no focus.
  QList<QWidget*> order = {Edtrho, Edtlambda};
  for (NumberField* box : QuarterlyBoxes()) order.append(box);
  for (NumberField* box : MonthlyBoxes()) order.append(box);
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

NumberField* TFtriplefilt::OffsetBox(int k, bool above) {
  // The boxes show "3.0" on opening, so a point is as good as a digit in them.
  auto* box = new NumberField(wb_.host, NumberField::DigitsAndPoint, "Enter integer values only",
                              this);
  const auto i = static_cast<std::size_t>(k - 1);
  // Each offset box is bound to one array element and to OffsetRule, so Commit refuses with that
  // rule's sentence.
  box->Bind(above ? above_[i] : below_[i], OffsetRule);
  box->setMaximumWidth(90);
  return box;
}

std::array<NumberField*, 4> TFtriplefilt::QuarterlyBoxes() const {
  return {EdtUq90, EdtUq180, EdtLq90, EdtLq180};
}

std::array<NumberField*, 12> TFtriplefilt::MonthlyBoxes() const {
  return {EdtUs30, EdtUs60, EdtUs90, EdtUs120, EdtUs150, EdtUs180,
          EdtLs30, EdtLs60, EdtLs90, EdtLs120, EdtLs150, EdtLs180};
}

void TFtriplefilt::FormActivate() {
  wb_.FilterSpec.Seasonality = wb_.DataBox.DataFrequency;
  SeasonalFilterPage::FormActivate();
  const bool monthly = wb_.DataBox.DataFrequency == Monthly;
  for (NumberField* box : QuarterlyBoxes()) box->setEnabled(!monthly);
  for (NumberField* box : MonthlyBoxes()) box->setEnabled(monthly);
  // On the first activation the disabled grid is emptied and the enabled one shows 3.0; later
  // activations leave the texts alone.
  if (!FirstActivation()) return;
  for (NumberField* box : QuarterlyBoxes()) box->setText(monthly ? "" : "3.0");
  for (NumberField* box : MonthlyBoxes()) box->setText(monthly ? "3.0" : "");
}

SeasonalFilterSettings TFtriplefilt::TripleSettings() const {
  SeasonalFilterSettings settings = Settings(SeasonalKind::Triple);
  settings.OffsetsAbove = above_;
  settings.OffsetsBelow = below_;
  return settings;
}

void TFtriplefilt::CheckTheParameters() {
  // Every rule is checked in one press, and the first broken one says so. An emptied offset
  // box keeps the offset it held.
  Proceed = true;
  // Disabled and empty boxes are skipped; every other box is committed even after one fails, so
  // each good offset still reaches above_ or below_.
  bool offsets = true;
  const auto take = [&offsets](NumberField* box) {
    if (box->isEnabled() && !box->Empty() && !box->Commit()) offsets = false;
  };
  for (NumberField* box : QuarterlyBoxes()) take(box);
  for (NumberField* box : MonthlyBoxes()) take(box);
  if (!offsets) {
    Proceed = false;
    // The sentence is the rule's own refusal for an infinite offset, so one message covers any
    // number of bad boxes.
    Refuse(OffsetRule(HUGE_VAL).Refusal());
  }
  // The pole and smoothing boxes are checked even when an offset failed, and each failure clears
  // Proceed.
  for (NumberField* box : {Edtrho, Edtlambda})
    if (Status s = box->Commit(); !s) {
      Proceed = false;
      Refuse(s.Refusal());
    }
}

void TFtriplefilt::BtnCONTINUEClick() {
  CheckTheParameters();
  if (!Proceed) return;
  RunSeasonalSequence(TripleSettings(), TripleFilterGain);
}

}  // namespace sa::pages

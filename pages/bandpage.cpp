/*
 * Builds a grid of width cells for each harmonic of the seasonal frequency and binds each cell to
 * one of the four widths in that harmonic's SeaCleft entry on the workbench. An edit commits its
 * cell at once and marks the stop-band widths as changed. Filter commits every enabled, non-empty
 * cell again and stops at the first refusal; only when all pass does it run the stop-band filter
 * with the workbench's settings. Cells are found by row and harmonic through a linear search of
 * cells_, which the constructor fills.
 */
#include "pages/bandpage.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>
#include <array>
#include <utility>

#include "steps/freqfilter.h"
#include "freqdomain/stopband.h"
#include "pages/widgets.h"
#include "steps/flow.h"
#include "steps/model.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

// Indexed by Row, so the order must follow the enum.
constexpr std::array<const char*, 4> RowLabels = {
    "Width of upper transition band", "Width of upper half of stop band",
    "Width of lower half of stop band", "Width of lower transition band"};

}  // namespace

// LowerTransition, and any value outside the listed cases, gives LT.
LongInt& Width(CleftParams& bands, BandPage::Row row) {
  switch (row) {
    case BandPage::UpperTransition:
      return bands.UT;
    case BandPage::UpperStop:
      return bands.US;
    case BandPage::LowerStop:
      return bands.LS;
    case BandPage::LowerTransition:
      break;
  }
  return bands.LT;
}

BandPage::BandPage(Workbench& wb, Navigator& nav, const QString& caption, const QString& title,
                   const QString& heading, Frequency seasonality, QWidget* parent)
    : Page(wb, nav, caption, parent), seasonality_(seasonality) {
  AddTitle(title);
  AddText({"The widths of the stop bands and the transition bands are given",
           "as numbers of degrees in the cells below. A stop band comprises",
           "the two adjacent cells above and below the seasonal frequency.",
           "The numbers may be altered at will."});

  // The rows of cells, with the heads of the columns (the harmonics, in the words of the
  // heading) between the two halves of the stop bands.
  QGridLayout* grid = AddGrid();
  constexpr int HeadRow = 2;
  // The head row splits the stop band: UpperTransition goes in grid row 0, UpperStop in 1, the
  // heads in 2, LowerStop in 3 and LowerTransition in 4.
  const auto gridRow = [](Row row) { return row < LowerStop ? row : row + 1; };
  for (Row row : {UpperTransition, UpperStop, LowerStop, LowerTransition})
    grid->addWidget(new QLabel(RowLabels[row], this), gridRow(row), 0);
  // value gives an empty string for a column the heading has no word for, so a short heading
  // leaves that head blank.
  const QStringList heads = heading.split(' ', Qt::SkipEmptyParts);
  // Column 0 holds the row labels, and harmonic J takes column J.
  const LongInt K = HarmonicCount(seasonality);
  for (LongInt J = 1; J <= K; ++J) {
    const int column = static_cast<int>(J);
    grid->addWidget(new QLabel(heads.value(column - 1), this), HeadRow, column, Qt::AlignHCenter);
    for (Row row : {UpperTransition, UpperStop, LowerStop, LowerTransition}) {
      auto* box = new NumberField(wb.host, NumberField::DigitsOnly, "Enter integer values only");
      box->Bind(Width(wb.SeaCleft[J], row), [](LongInt width) { return CheckBandWidth(width); });
      box->setAlignment(Qt::AlignRight);
      box->setMaximumWidth(80);
      grid->addWidget(box, gridRow(row), column);
      On(box, &NumberField::textEdited, [this, row, J](const QString&) {
        // Only the monthly page counts an emptied cell as a change.
        CellEdited(row, J, seasonality_ == Monthly);
      });
      cells_.push_back({box, row, J});
    }
  }
  // The stretch sits in the column after the last harmonic, so the cells stay packed to the left.
  grid->setColumnStretch(static_cast<int>(K) + 1, 1);
  // Tab goes along the rows.
  QWidget* before = nullptr;
  for (Row row : {UpperTransition, UpperStop, LowerStop, LowerTransition})
    for (LongInt J = 1; J <= K; ++J) {
      // Tab moves along a row and then on to the start of the next row.
      if (before) setTabOrder(before, Cell(row, J));
      before = Cell(row, J);
    }
}

// Returns nullptr when no cell matches. ShowWidth and CellEdited use the result directly, so J
// must be from 1 to K.
NumberField* BandPage::Cell(Row row, LongInt J) const {
  for (const GridCell& cell : cells_)
    if (cell.row == row && cell.J == J) return cell.box;
  return nullptr;
}

void BandPage::LoadDefaultsOnOpening() {
  // exchange returns the old flag, so only the first call can load the defaults.
  if (std::exchange(opened_, true)) return;
  LoadBandDefaultsWhenStale(wb_, seasonality_);
}

void BandPage::ShowWidth(Row row, LongInt J) {
  // setText does not emit textEdited, so CellEdited does not run.
  Cell(row, J)->setText(QString::number(Width(wb_.SeaCleft[J], row)));
}

void BandPage::CellEdited(Row row, LongInt J, bool emptyIsAChange) {
  NumberField* box = Cell(row, J);
  const bool empty = box->Empty();
  // A number out of range stays in the cell, unstored, until the filter refuses it.
  if (!empty && box->isEnabled()) (void)box->Commit();
  // An emptied cell stores nothing, yet on the monthly page it still marks the widths as changed.
  if (!empty || emptyIsAChange) CommitStopBandsEdited(wb_, true);
}

void BandPage::Filter() {
  for (const GridCell& cell : cells_) {
    // Disabled or empty cells keep the width they already hold.
    if (!cell.box->isEnabled() || cell.box->Empty()) continue;
    // At the first refusal the reason is said and the cell's text is selected for retyping, and
    // the filter is not run.
    if (Status s = cell.box->Commit(); !s) {
      SayRefusal(s.Refusal());
      cell.box->setFocus();
      cell.box->selectAll();
      return;
    }
  }
  (void)Passes(ApplyStopBandFilter(wb_, StopBandSettingsOf(wb_)));
}

}  // namespace sa::pages

// What the monthly and quarterly band pages share: the grid of width cells, one column for
// each harmonic of the seasonal frequency and four rows (upper transition, upper half of
// the stop band, lower half, lower transition), the loading of the default widths when the
// page opens, and the filtering.
#pragma once

#include <QString>
#include <vector>

#include "pages/page.h"
#include "pages/namespace.h"

class QLabel;
class QPushButton;

namespace sa::pages {

class NumberField;

class BandPage : public Page {
  Q_OBJECT
 public:
  // The rows of the grid, top to bottom, and the width each row holds.
  enum Row { UpperTransition, UpperStop, LowerStop, LowerTransition };

  // Whether the page has been activated before: the defaults are loaded only when the
  // page opens, not when it becomes active again after a figure.
  bool Opened() const { return opened_; }

 protected:
  // seasonality is Monthly (columns at 30, 60, .. 180 degrees) or Quarterly (90 and 180 degrees);
  // heading names the harmonic of each column and sets where the columns lie.
  BandPage(Workbench& wb, Navigator& nav, const QString& caption, const QString& title,
           const QString& heading, Frequency seasonality, QWidget* parent);

  // The cell of row and harmonic J (1 .. 6 or 1 .. 2).
  NumberField* Cell(Row row, LongInt J) const;

  // Marks the page as activated and, when it is opening and the widths have changed since
  // the bands were made (or the bands were made for the other seasonality), loads the
  // default widths of the profile.
  void LoadDefaultsOnOpening();
  // Shows the width of SeaCleft in the cell, without counting as an edit.
  void ShowWidth(Row row, LongInt J);

  // What a user's edit of an enabled cell stores: a width from 0 to 180 degrees (an emptied
  // cell keeps the width it held). Any edit of a non-empty cell marks the widths as changed;
  // an emptied cell does so when emptyIsAChange.
  void CellEdited(Row row, LongInt J, bool emptyIsAChange);

  // Checks the cells and runs the stop-band filter; a refusal is said and nothing is drawn.
  void Filter();

  Frequency Seasonality() const { return seasonality_; }

 private:
  struct GridCell {
    NumberField* box;
    Row row;
    LongInt J;
  };
  Frequency seasonality_;
  std::vector<GridCell> cells_;
  bool opened_ = false;
};

// The width of a band held by the row.
LongInt& Width(CleftParams& bands, BandPage::Row row);

}  // namespace sa::pages

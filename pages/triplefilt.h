// The triple offset filter: the basic filter with two offset filters whose pole-zero pairs
// lie below and above each seasonal frequency, each offset set on its own.
#pragma once

#include <array>

#include "pages/seasonalfilter.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFtriplefilt : public SeasonalFilterPage {
  Q_OBJECT
 public:
  TFtriplefilt(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  // Sets the seasonality and enables the offset boxes of the data's frequency. On opening,
  // those boxes show 3 degrees; the offsets typed afterwards stay through the figures.
  void FormActivate() override;
  void BtnCONTINUEClick() override;
  // The offsets at most 7 degrees, then the pole and smoothing parameters; the first failure
  // is said.
  void CheckTheParameters();
  // The page's settings: its pole and smoothing values and the offsets of its boxes.
  SeasonalFilterSettings TripleSettings() const;

  // Offsets above (U) and below (L) the seasonal frequencies of quarterly (q) and monthly (s)
  // data, in degrees.
  NumberField *EdtUq90, *EdtUq180, *EdtLq90, *EdtLq180;
  NumberField *EdtUs30, *EdtUs60, *EdtUs90, *EdtUs120, *EdtUs150, *EdtUs180;
  NumberField *EdtLs30, *EdtLs60, *EdtLs90, *EdtLs120, *EdtLs150, *EdtLs180;

 private:
  // An offset box bound to the offset above or below harmonic k (1 .. 6).
  NumberField* OffsetBox(int k, bool above);
  std::array<NumberField*, 4> QuarterlyBoxes() const;
  std::array<NumberField*, 12> MonthlyBoxes() const;

  // The offsets of harmonic k in element k - 1, in degrees.
  std::array<Real, 6> above_, below_;
};

}  // namespace sa::pages

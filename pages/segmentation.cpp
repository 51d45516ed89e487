/*
 * The segmentation page plots either the raw data or the polynomial residuals, whole or in
 * successive segments, chosen from its list. The radio buttons and the two number boxes all write
 * into settings_, the SegmentSettings that the plot of segments reads. When the user types a count
 * or a length, the page runs SegmentationOf, writes the matching figure into the other box, and
 * shows the leftover points. A refused entry clears the segmentation.
 */
#include "pages/segmentation.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "steps/figure.h"
#include "steps/transform.h"
#include "pages/widgets.h"
#include "pages/namespace.h"

namespace sa::pages {

TFsegmentation::TFsegmentation(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "SEGMENT THE DATA", parent) {
  AddTitle("SEGMENT THE DATA");
  AddText({"The data, or the residual deviations from a trend, can be plotted in",
           "successive segments, one figure after another. Specify either the",
           "number of segments or the length of each segment.",
           "The minimum length of a segment is 50 points. Individual segments may",
           "be isolated by deleteing the remaining data."});
  EdtPointsNo = AddField(AddForm(), "No. of data points", new ValueBox(this));

  QHBoxLayout* groups = AddRow();
  QVBoxLayout* selection = AddGroup("Data Selection", &GroupSelection, groups);
  selection->addWidget(RadioBtnRawData = new QRadioButton("The Raw Data", GroupSelection));
  selection->addWidget(RadioBtnDeviations =
                           new QRadioButton("Residual Deviations", GroupSelection));
  RadioBtnRawData->setChecked(true);
  auto* segments = new QGridLayout;
  AddGroup("", &GroupSegments, groups)->addLayout(segments);
  RadioBtnNoOfSegs = new QRadioButton("Specify No. of Segments", GroupSegments);
  EdtNoOfSegs = new NumberField(wb.host, NumberField::DigitsOnly, "Enter an integer number)");
  RadioBtnSegLength = new QRadioButton("Specify segment length", GroupSegments);
  EdDataLength = new NumberField(wb.host, NumberField::DigitsOnly, "Enter an integer number)");
  segments->addWidget(RadioBtnNoOfSegs, 0, 0);
  segments->addWidget(EdtNoOfSegs, 0, 1);
  segments->addWidget(RadioBtnSegLength, 1, 0);
  segments->addWidget(EdDataLength, 1, 1);
  RadioBtnNoOfSegs->setChecked(true);

  QHBoxLayout* residue = AddRow();
  residue->addWidget(new QLabel("Residual points", this), 0, Qt::AlignTop);
  residue->addWidget(EdtNoOfRes = new ValueBox(this), 0, Qt::AlignTop);
  residue->addSpacing(24);
  ResidualsText = AddText(
      {"The residual data points ", "will be shared amongst ", "the data segments"}, residue);
  residue->addStretch(1);

  // The blank rows are spacers; ListBoxClick acts only on rows 1 and 3.
  ListBox = AddList({"", "1. Plot all of the Data", "", "2. Plot Successive Data Segments"});
  BtnRETURN = AddLeaveButton("&RETURN", &TFsegmentation::BtnRETURNClick);

  OnChecked(RadioBtnRawData, &TFsegmentation::RadioBtnRawDataChange);
  OnChecked(RadioBtnDeviations, &TFsegmentation::RadioBtnDeviationsChange);
  OnChecked(RadioBtnNoOfSegs, &TFsegmentation::RadioBtnNoOfSegsChange);
  OnChecked(RadioBtnSegLength, &TFsegmentation::RadioBtnSegLengthChange);
  // Only what the user types reacts: the figure written into the other box does not.
  On(EdtNoOfSegs, &QLineEdit::textEdited, [this](const QString&) { SegmentBoxChange(false); });
  On(EdDataLength, &QLineEdit::textEdited, [this](const QString&) { SegmentBoxChange(true); });
  On(ListBox, &MenuList::itemChosen, [this](int row) { ListBoxClick(row); });
  FocusOrder({RadioBtnRawData, RadioBtnDeviations, RadioBtnNoOfSegs, EdtNoOfSegs,
              RadioBtnSegLength, EdDataLength, ListBox, BtnRETURN});
}

// A visit starts from the raw data and empty boxes; the segmentation typed and the series
// chosen then stay through every figure, unless the residuals chosen are gone.
void TFsegmentation::FormActivate() {
  // The point count and the availability of residuals are refreshed on every visit, even when the
  // rest of the page is kept.
  EdtPointsNo->Show(wb_.DataBox.NoPunct);
  RadioBtnDeviations->setEnabled(wb_.WeHavePolyResiduals);
  // Without residuals the deviations button cannot stay chosen, so the choice falls back to the
  // raw data.
  if (!wb_.WeHavePolyResiduals) RadioBtnRawData->setChecked(true);
  // Only the first activation resets the boxes; later visits keep what was typed.
  if (!FirstActivation()) return;
  RadioBtnNoOfSegs->setChecked(true);
  // The count box is shown as the entry and the length box is not, matching the count button
  // checked above.
  ShowAsEntry(EdDataLength, false);
  EdDataLength->clear();
  ShowAsEntry(EdtNoOfSegs, true);
  EdtNoOfSegs->clear();
  RadioBtnRawData->setChecked(true);
  // This is set directly as well, because checking a button that is already checked may not run
  // its handler.
  settings_.Residuals = false;
}

QWidget* TFsegmentation::FirstFocus() { return EdtNoOfSegs; }

void TFsegmentation::RadioBtnNoOfSegsChange() {
  ShowAsEntry(EdtNoOfSegs, true);
  ShowAsEntry(EdDataLength, false);
  // Clearing the length box removes the figure that a typed count wrote into it.
  EdDataLength->clear();
}

void TFsegmentation::RadioBtnSegLengthChange() {
  ShowAsEntry(EdDataLength, true);
  ShowAsEntry(EdtNoOfSegs, false);
  EdtNoOfSegs->clear();
  // The residual note is cleared too, since it described how a typed count shared out the leftover
  // points.
  ResidualsText->clear();
}

// Without a segmentation the plot of the segments asks for one: a refused or unreadable
// entry leaves none, rather than the one made before, which no box shows.
void TFsegmentation::Unsegment() {
  settings_.Count = 0;
  (EdtNoOfSegs->isEnabled() ? EdDataLength : EdtNoOfSegs)->clear();
  EdtNoOfRes->clear();
}

// A number of segments typed shows the length they give, and a length typed the number of
// segments it gives, with the points left over.
void TFsegmentation::SegmentBoxChange(bool byLength) {
  NumberField* box = byLength ? EdDataLength : EdtNoOfSegs;
  NumberField* other = byLength ? EdtNoOfSegs : EdDataLength;
  // Text in the box that is not the entry changes nothing. An empty box also returns early,
  // leaving settings_ as it was.
  if (!box->isEnabled() || box->Empty()) return;
  LongInt count = 0;
  // Take gets no refusal text, and the range is as wide as LongInt allows, so judging the value is
  // left to SegmentationOf.
  if (!box->Take(count, 0, std::numeric_limits<LongInt>::max(), "").ok()) {
    Unsegment();
    return;
  }
  // settings_ is updated before SegmentationOf, which reads it; if SegmentationOf refuses,
  // Unsegment sets Count back to zero.
  settings_.ByLength = byLength;
  settings_.Count = count;
  RBox segmented;
  SegmentSwitches switches;
  if (!Passes(SegmentationOf(wb_.DataBox, settings_, segmented, switches))) {
    Unsegment();
    return;
  }
  // The other box gets the derived figure: the number of segments for a typed length, the length
  // for a typed number.
  other->setText(QString::number(byLength ? segmented.NumbOfSegs : segmented.SegLength));
  EdtNoOfRes->Show(segmented.SegResidue);
  ResidualsText->setText(
      byLength ? "The residual data points\nwill be appended to the\nfinal segment"
               : "The residual data points\nwill be shared amongst\nthe data segments");
}

void TFsegmentation::ListBoxClick(int row) {
  if (row == 1) PlotAllOfTheData();
  if (row == 3) PlotSuccessiveSegments();
}

void TFsegmentation::PlotAllOfTheData() {
  // The residuals can be chosen only while WeHavePolyResiduals is set, because activation disables
  // that button otherwise.
  if (settings_.Residuals)
    ShowFigure(wb_, "A plot of all of the data", DataGraph, wb_.ResidueBox, wb_.ResidueVec);
  else
    ShowFigure(wb_, "A plot of all of the data", DataGraph, wb_.DataBox, wb_.DataVector);
}

// The outcome is dropped, since the page does nothing further either way.
void TFsegmentation::PlotSuccessiveSegments() { (void)Passes(PlotSegments(wb_, settings_)); }

}  // namespace sa::pages

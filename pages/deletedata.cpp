#include "pages/deletedata.h"

#include <algorithm>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "pages/widgets.h"
#include "steps/figure.h"
#include "steps/transform.h"
#include "pages/namespace.h"

namespace sa::pages {

TFdeletedata::TFdeletedata(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "DELETE SOME DATA", parent) {
  AddTitle("DELETE SOME DATA");
  AddText({"The program allows a subset of the data to be selected by deleting",
           "points from either end or from both ends. The number of points to",
           "be deleted or else their percentage of the total may be specified."});
  EdtPointsNo = AddField(AddForm(), "No. of data points", new ValueBox(this));

  QHBoxLayout* ends = AddRow();
  MakeGroup(Left, GroupStart, "Delete From the Start", ends);
  MakeGroup(Right, GroupEnd, "Delete from the End", ends);
  RadioBtnPointsStart = start_.byPoints;
  RadioBtnPercentStart = start_.byPercent;
  EdtPointsStart = start_.points;
  EdtPercentStart = start_.percent;
  RadioBtnPointsEnd = end_.byPoints;
  RadioBtnPercentEnd = end_.byPercent;
  EdtPointsEnd = end_.points;
  EdtPercentEnd = end_.percent;

  ListBox = AddList({"", "1. Show the Data", "", "2. Delete the Data"});
  BtnRETURN = AddLeaveButton("&RETURN", &TFdeletedata::BtnRETURNClick);

  On(ListBox, &MenuList::itemChosen, [this](int row) { ListBoxClick(row); });
  FocusOrder({RadioBtnPointsStart, EdtPointsStart, RadioBtnPercentStart, EdtPercentStart,
              RadioBtnPointsEnd, EdtPointsEnd, RadioBtnPercentEnd, EdtPercentEnd, ListBox,
              BtnRETURN});
}

void TFdeletedata::MakeGroup(LongInt side, QGroupBox*& group, const char* title,
                             QBoxLayout* into) {
  End& end = EndOf(side);
  auto* grid = new QGridLayout;
  AddGroup(title, &group, into)->addLayout(grid);
  end.byPoints = new QRadioButton("No. of points", group);
  end.byPercent = new QRadioButton("Percentage", group);
  end.points = new NumberField(wb_.host, NumberField::DigitsOnly, "Enter an integer number)");
  end.percent = new NumberField(wb_.host, NumberField::DigitsOnly, "Enter an integer number)");
  grid->addWidget(end.byPoints, 0, 0);
  grid->addWidget(end.points, 0, 1);
  grid->addWidget(end.byPercent, 1, 0);
  grid->addWidget(end.percent, 1, 1);
  end.byPoints->setChecked(true);

  OnChecked(end.byPoints, [this, side] { ByPoints(side, true); });
  OnChecked(end.byPercent, [this, side] { ByPoints(side, false); });
  // Only what the user types reacts: the figure written into the other box does not.
  On(end.points, &QLineEdit::textEdited, [this, side](const QString&) { BoxChange(side, false); });
  On(end.percent, &QLineEdit::textEdited, [this, side](const QString&) { BoxChange(side, true); });
}

void TFdeletedata::FormActivate() {
  EdtPointsNo->Show(wb_.DataBox.NoPunct);
  if (!FirstActivation()) return;
  for (LongInt side : {Left, Right}) {
    End& end = EndOf(side);
    end.byPoints->setChecked(true);  // its handler may not run: it may be checked already
    ByPoints(side, true);
  }
  counts_ = DeletionCounts{};
  ClearDeletionMarks(wb_);
}

QWidget* TFdeletedata::FirstFocus() { return EdtPointsStart; }

// A group's buttons choose which box is typed in. The count of that end is given up with
// the boxes' text: nothing is deleted that no box shows.
void TFdeletedata::ByPoints(LongInt side, bool points) {
  End& end = EndOf(side);
  ShowAsEntry(end.points, points);
  ShowAsEntry(end.percent, !points);
  end.points->clear();
  end.percent->clear();
  ForgetEnd(side);
}

void TFdeletedata::ForgetEnd(LongInt side) {
  EndOf(side).beyond = false;
  if (side == Left) {
    counts_.PointsFromStart = counts_.PercentFromStart = 0;
  } else {
    counts_.PointsFromEnd = counts_.PercentFromEnd = 0;
  }
  MarkDeletions(wb_, counts_);
}

void TFdeletedata::BoxChange(LongInt side, bool percent) {
  End& end = EndOf(side);
  NumberField* box = percent ? end.percent : end.points;
  NumberField* other = percent ? end.points : end.percent;
  if (!box->isEnabled()) return;
  ForgetEnd(side);
  other->clear();
  if (box->Empty()) return;
  // A count above the points of the series at hand (or the plain layouts' room, for a short
  // one), or more than 100 percent, is more than the series has, and is refused when the
  // data are deleted.
  LongInt value = 0;
  const LongInt most = std::max<LongInt>(MaxArray + 1, wb_.DataBox.NoPunct);
  if (!box->Take(value, 0, percent ? 100 : most, "").ok()) {
    end.beyond = true;
    return;
  }
  if (percent) {
    EnterPercentToDelete(wb_.DataBox, counts_, side, value);
    other->setText(QString::number(side == Left ? counts_.PointsFromStart : counts_.PointsFromEnd));
  } else {
    EnterPointsToDelete(wb_.DataBox, counts_, side, value);
    other->setText(
        QString::number(side == Left ? counts_.PercentFromStart : counts_.PercentFromEnd));
  }
  MarkDeletions(wb_, counts_);
}

void TFdeletedata::ListBoxClick(int row) {
  if (row == 1) ShowTheData();
  if (row == 3) DeleteTheData();
}

void TFdeletedata::ShowTheData() {
  MarkTheCutPoints(wb_, counts_);
  ShowFigure(wb_,
             wb_.DiscardFromStart || wb_.DiscardFromEnd
                 ? "The full data set with the segments to be deleted bounded by the dotted lines."
                 : "The current set of available data points.",
             DataGraph, wb_.DataBox, wb_.DataVector);
}

void TFdeletedata::DeleteTheData() {
  if (start_.beyond || end_.beyond) {
    // A count too large to hold is more than the series has.
    (void)Passes(CheckDeletion(wb_, {std::numeric_limits<LongInt>::max(), 0}));
    return;
  }
  LongInt fromStart = counts_.PointsFromStart, fromEnd = counts_.PointsFromEnd;
  // Nothing marked: the data stay as they are, and so does everything derived from them.
  if (fromStart == 0 && fromEnd == 0) return;
  if (!Passes(DeleteData(wb_, {fromStart, fromEnd}))) return;
  counts_ = DeletionCounts{};  // the deletion cleared both marks
  for (NumberField* box : {EdtPointsStart, EdtPercentStart, EdtPointsEnd, EdtPercentEnd})
    box->clear();
  EdtPointsNo->Show(wb_.DataBox.NoPunct);
}

// Marks left behind would be drawn on every later figure of the data.
void TFdeletedata::BtnRETURNClick() {
  ClearDeletionMarks(wb_);
  ClosePage();
}

}  // namespace sa::pages

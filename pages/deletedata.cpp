#include "pages/deletedata.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "steps/figure.h"
#include "steps/transform.h"
#include "pages/widgets.h"

TFdeletedata::TFdeletedata(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "DELETE SOME DATA", parent) {
  MakeTitle("DELETE SOME DATA");
  MakeText({"The program allows a subset of the data to be selected by deleting",
            "points from either end or from both ends. The number of points to",
            "be deleted or else their percentage of the total may be specified."},
           60, 70);
  MakeLabel("No. of data points", 60, 160, 240);
  EdtPointsNo = new QLineEdit(this);
  EdtPointsNo->setReadOnly(true);
  EdtPointsNo->setFocusPolicy(Qt::NoFocus);
  EdtPointsNo->setGeometry(300, 156, 100, 34);

  MakeGroup(start_, GroupStart, "Delete From the Start", 60);
  MakeGroup(end_, GroupEnd, "Delete from the End", 480);
  RadioBtnPointsStart = start_.byPoints;
  RadioBtnPercentStart = start_.byPercent;
  EdtPointsStart = start_.points;
  EdtPercentStart = start_.percent;
  RadioBtnPointsEnd = end_.byPoints;
  RadioBtnPercentEnd = end_.byPercent;
  EdtPointsEnd = end_.points;
  EdtPercentEnd = end_.percent;

  ListBox = new MenuList(this);
  ListBox->setGeometry(300, 410, 320, 130);
  for (const char* row : {"", "1. Show the Data", "", "2. Delete the Data"}) ListBox->addItem(row);
  BtnRETURN = MakeButton("&RETURN", 40, 610);

  auto onChecked = [this](QRadioButton* button, void (TFdeletedata::*handler)()) {
    connect(button, &QRadioButton::toggled, this, Guarded([this, handler](bool on) {
              if (on) (this->*handler)();
            }));
  };
  onChecked(RadioBtnPointsStart, &TFdeletedata::RadioBtnPointsStartChange);
  onChecked(RadioBtnPercentStart, &TFdeletedata::RadioBtnPercentStartChange);
  onChecked(RadioBtnPointsEnd, &TFdeletedata::RadioBtnPointsEndChange);
  onChecked(RadioBtnPercentEnd, &TFdeletedata::RadioBtnPercentEndChange);
  // Only what the user types reacts: the figure written into the other box does not.
  connect(EdtPointsStart, &QLineEdit::textEdited, this, Guarded(&TFdeletedata::EdtPointsStartChange));
  connect(EdtPercentStart, &QLineEdit::textEdited, this,
          Guarded(&TFdeletedata::EdtPercentStartChange));
  connect(EdtPointsEnd, &QLineEdit::textEdited, this, Guarded(&TFdeletedata::EdtPointsEndChange));
  connect(EdtPercentEnd, &QLineEdit::textEdited, this, Guarded(&TFdeletedata::EdtPercentEndChange));
  connect(ListBox, &MenuList::itemChosen, this, Guarded([this](int row) { ListBoxClick(row); }));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFdeletedata::BtnRETURNClick));
}

void TFdeletedata::MakeGroup(End& end, QGroupBox*& group, const char* title, int x) {
  group = new QGroupBox(title, this);
  group->setGeometry(x, 210, 380, 170);
  end.byPoints = new QRadioButton("No. of points", group);
  end.byPoints->setGeometry(16, 40, 200, 32);
  end.byPercent = new QRadioButton("Percentage", group);
  end.byPercent->setGeometry(16, 100, 200, 32);
  end.points = new NumberField(wb_.host, NumberField::DigitsOnly, "Enter an integer number)", group);
  end.points->setGeometry(230, 38, 120, 34);
  end.percent =
      new NumberField(wb_.host, NumberField::DigitsOnly, "Enter an integer number)", group);
  end.percent->setGeometry(230, 98, 120, 34);
  end.byPoints->setChecked(true);
}

void TFdeletedata::FormActivate() {
  EdtPointsNo->setText(QString::number(wb_.DataBox.NoPunct));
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
  if (box->text().trimmed().isEmpty()) return;
  // A series holds at most MaxArray + 1 points: a larger count, or more than 100 percent,
  // is more than any series has, and is refused when the data are deleted.
  LongInt value = 0;
  if (!box->Take(value, 0, percent ? 100 : MaxArray + 1, "").ok()) {
    end.beyond = true;
    return;
  }
  if (percent) {
    EnterPercentToDelete(wb_, counts_, side, value);
    MarkDeletions(wb_, counts_);
    other->setText(QString::number(side == Left ? counts_.PointsFromStart : counts_.PointsFromEnd));
  } else {
    EnterPointsToDelete(wb_, counts_, side, value);
    MarkDeletions(wb_, counts_);
    other->setText(
        QString::number(side == Left ? counts_.PercentFromStart : counts_.PercentFromEnd));
  }
}

void TFdeletedata::ListBoxClick(int row) {
  if (row == 1) ShowTheData();
  if (row == 3) DeleteTheData();
}

void TFdeletedata::ShowTheData() {
  MarkTheDeletions(wb_, counts_);
  ShowFigure(wb_,
             wb_.DiscardFromStart || wb_.DiscardFromEnd
                 ? "The full data set with the segments to be deleted bounded by the dotted lines."
                 : "The current set of available data points.",
             DataGraph, wb_.DataBox, wb_.DataVector);
}

void TFdeletedata::DeleteTheData() {
  if (start_.beyond || end_.beyond) {
    // A count too large to hold is more than the series has.
    (void)Proceed(wb_.host,
                  CheckDeletion(wb_, {std::numeric_limits<LongInt>::max(), 0}));
    return;
  }
  LongInt fromStart = counts_.PointsFromStart, fromEnd = counts_.PointsFromEnd;
  // Nothing marked: the data stay as they are, and so does everything derived from them.
  if (fromStart == 0 && fromEnd == 0) return;
  if (!Proceed(wb_.host, DeleteData(wb_, {fromStart, fromEnd}))) return;
  counts_ = DeletionCounts{};  // the deletion cleared both marks
  for (NumberField* box : {EdtPointsStart, EdtPercentStart, EdtPointsEnd, EdtPercentEnd})
    box->clear();
  EdtPointsNo->setText(QString::number(wb_.DataBox.NoPunct));
}

// Marks left behind would be drawn on every later figure of the data.
void TFdeletedata::BtnRETURNClick() {
  ClearDeletionMarks(wb_);
  ClosePage();
}

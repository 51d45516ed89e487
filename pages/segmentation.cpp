#include "pages/segmentation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "core/figure.h"
#include "steps/transform.h"
#include "pages/widgets.h"

TFsegmentation::TFsegmentation(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "SEGMENT THE DATA", parent) {
  MakeTitle("SEGMENT THE DATA");
  MakeText({"The data, or the residual deviations from a trend, can be plotted in",
            "successive segments, one figure after another. Specify either the",
            "number of segments or the length of each segment.",
            "The minimum length of a segment is 50 points. Individual segments may",
            "be isolated by deleteing the remaining data."},
           60, 60);
  MakeLabel("No. of data points", 60, 190, 240);
  EdtPointsNo = new QLineEdit(this);
  EdtPointsNo->setReadOnly(true);
  EdtPointsNo->setFocusPolicy(Qt::NoFocus);
  EdtPointsNo->setGeometry(300, 186, 100, 34);

  GroupSelection = new QGroupBox("Data Selection", this);
  GroupSelection->setGeometry(60, 240, 300, 130);
  RadioBtnRawData = new QRadioButton("The Raw Data", GroupSelection);
  RadioBtnRawData->setGeometry(16, 40, 270, 32);
  RadioBtnDeviations = new QRadioButton("Residual Deviations", GroupSelection);
  RadioBtnDeviations->setGeometry(16, 84, 270, 32);
  RadioBtnRawData->setChecked(true);

  GroupSegments = new QGroupBox(this);
  GroupSegments->setGeometry(400, 240, 460, 130);
  RadioBtnNoOfSegs = new QRadioButton("Specify No. of Segments", GroupSegments);
  RadioBtnNoOfSegs->setGeometry(16, 30, 300, 32);
  EdtNoOfSegs = new NumberField(wb.host, NumberField::DigitsOnly, "Enter an integer number)",
                                GroupSegments);
  EdtNoOfSegs->setGeometry(320, 28, 120, 34);
  RadioBtnSegLength = new QRadioButton("Specify segment length", GroupSegments);
  RadioBtnSegLength->setGeometry(16, 80, 300, 32);
  EdDataLength = new NumberField(wb.host, NumberField::DigitsOnly, "Enter an integer number)",
                                 GroupSegments);
  EdDataLength->setGeometry(320, 78, 120, 34);
  RadioBtnNoOfSegs->setChecked(true);

  MakeLabel("Residual points", 60, 400, 200);
  EdtNoOfRes = new QLineEdit(this);
  EdtNoOfRes->setReadOnly(true);
  EdtNoOfRes->setFocusPolicy(Qt::NoFocus);
  EdtNoOfRes->setGeometry(260, 396, 100, 34);
  ResidualsText = MakeText({}, 400, 392);
  ResidualsText->setText("The residual data points \nwill be shared amongst \nthe data segments");
  ResidualsText->setFixedSize(460, 84);
  ResidualsText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  ListBox = new MenuList(this);
  ListBox->setGeometry(240, 476, 440, 110);
  for (const char* row : {"", "1. Plot all of the Data", "", "2. Plot Successive Data Segments"})
    ListBox->addItem(row);
  BtnRETURN = MakeButton("&RETURN", 40, 610);

  auto onChecked = [this](QRadioButton* button, void (TFsegmentation::*handler)()) {
    connect(button, &QRadioButton::toggled, this, Guarded([this, handler](bool on) {
              if (on) (this->*handler)();
            }));
  };
  onChecked(RadioBtnRawData, &TFsegmentation::RadioBtnRawDataChange);
  onChecked(RadioBtnDeviations, &TFsegmentation::RadioBtnDeviationsChange);
  onChecked(RadioBtnNoOfSegs, &TFsegmentation::RadioBtnNoOfSegsChange);
  onChecked(RadioBtnSegLength, &TFsegmentation::RadioBtnSegLengthChange);
  // Only what the user types reacts: the figure written into the other box does not.
  connect(EdtNoOfSegs, &QLineEdit::textEdited, this, Guarded(&TFsegmentation::EdtNoOfSegsChange));
  connect(EdDataLength, &QLineEdit::textEdited, this, Guarded(&TFsegmentation::EdDataLengthChange));
  connect(ListBox, &MenuList::itemChosen, this, Guarded([this](int row) { ListBoxClick(row); }));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFsegmentation::BtnRETURNClick));
}

void TFsegmentation::FormActivate() {
  EdtPointsNo->setText(QString::number(wb_.DataBox.NoPunct));
  RadioBtnNoOfSegs->setChecked(true);
  ShowAsEntry(EdDataLength, false);
  EdDataLength->clear();
  ShowAsEntry(EdtNoOfSegs, true);
  EdtNoOfSegs->clear();
  // The segmentation typed stays for the next plot; the raw data are selected again.
  RadioBtnRawData->setChecked(true);
  settings_.Residuals = false;
  RadioBtnDeviations->setEnabled(wb_.WeHavePolyResiduals);
}

QWidget* TFsegmentation::FirstFocus() { return EdtNoOfSegs; }

void TFsegmentation::RadioBtnNoOfSegsChange() {
  ShowAsEntry(EdtNoOfSegs, true);
  ShowAsEntry(EdDataLength, false);
  EdDataLength->clear();
}

void TFsegmentation::RadioBtnSegLengthChange() {
  ShowAsEntry(EdDataLength, true);
  ShowAsEntry(EdtNoOfSegs, false);
  EdtNoOfSegs->clear();
  ResidualsText->clear();
}

bool TFsegmentation::TakeSegmentBox(NumberField* box, LongInt& value) {
  if (box->Take(value, 0, std::numeric_limits<LongInt>::max(), "").ok()) return true;
  Unsegment();
  return false;
}

// Without a segmentation the plot of the segments asks for one: a refused or unreadable
// entry leaves none, rather than the one made before, which no box shows.
void TFsegmentation::Unsegment() {
  settings_.Count = 0;
  (EdtNoOfSegs->isEnabled() ? static_cast<QLineEdit*>(EdDataLength) : EdtNoOfSegs)->clear();
  EdtNoOfRes->clear();
}

void TFsegmentation::ShowSegmentation(NumberField* other, const char* residueText) {
  RBox segmented;
  SegmentSwitches switches;
  if (!Proceed(wb_.host, SegmentationOf(wb_.DataBox, settings_, segmented, switches))) {
    Unsegment();
    return;
  }
  other->setText(QString::number(settings_.ByLength ? segmented.NumbOfSegs : segmented.SegLength));
  EdtNoOfRes->setText(QString::number(segmented.SegResidue));
  ResidualsText->setText(residueText);
}

void TFsegmentation::EdtNoOfSegsChange() {
  if (!EdtNoOfSegs->isEnabled() || EdtNoOfSegs->text().trimmed().isEmpty()) return;
  LongInt count = 0;
  if (!TakeSegmentBox(EdtNoOfSegs, count)) return;
  settings_.ByLength = false;
  settings_.Count = count;
  ShowSegmentation(EdDataLength, "The residual data points\nwill be shared amongst\nthe data segments");
}

void TFsegmentation::EdDataLengthChange() {
  if (!EdDataLength->isEnabled() || EdDataLength->text().trimmed().isEmpty()) return;
  LongInt length = 0;
  if (!TakeSegmentBox(EdDataLength, length)) return;
  settings_.ByLength = true;
  settings_.Count = length;
  ShowSegmentation(EdtNoOfSegs, "The residual data points\nwill be appended to the\nfinal segment");
}

void TFsegmentation::ListBoxClick(int row) {
  if (row == 1) PlotAllOfTheData();
  if (row == 3) PlotSuccessiveSegments();
}

void TFsegmentation::PlotAllOfTheData() {
  if (settings_.Residuals)
    ShowFigure(wb_, "A plot of all of the data", DataGraph, wb_.ResidueBox, wb_.ResidueVec);
  else
    ShowFigure(wb_, "A plot of all of the data", DataGraph, wb_.DataBox, wb_.DataVector);
}

void TFsegmentation::PlotSuccessiveSegments() {
  (void)Proceed(wb_.host, PlotSegments(wb_, settings_));
}

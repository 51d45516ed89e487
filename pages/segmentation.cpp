#include "pages/segmentation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "steps/figure.h"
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
  RadioBtnRawData->setChecked(true);
  deviations_ = false;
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
  wb_.DataBox.SegLength = 0;
  wb_.DataBox.NumbOfSegs = 0;
  wb_.DataBox.SegResidue = 0;
  (EdtNoOfSegs->isEnabled() ? static_cast<QLineEdit*>(EdDataLength) : EdtNoOfSegs)->clear();
  EdtNoOfRes->clear();
}

void TFsegmentation::EdtNoOfSegsChange() {
  if (!EdtNoOfSegs->isEnabled() || EdtNoOfSegs->text().trimmed().isEmpty()) return;
  LongInt count = 0;
  if (!TakeSegmentBox(EdtNoOfSegs, count)) return;
  if (!Proceed(wb_.host, SegmentsByCount(wb_.DataBox, count, switches_))) {
    Unsegment();
    return;
  }
  EdDataLength->setText(QString::number(wb_.DataBox.SegLength));
  EdtNoOfRes->setText(QString::number(wb_.DataBox.SegResidue));
  ResidualsText->setText("The residual data points\nwill be shared amongst\nthe data segments");
}

void TFsegmentation::EdDataLengthChange() {
  if (!EdDataLength->isEnabled() || EdDataLength->text().trimmed().isEmpty()) return;
  LongInt length = 0;
  if (!TakeSegmentBox(EdDataLength, length)) return;
  if (!Proceed(wb_.host, SegmentsByLength(wb_.DataBox, length, switches_))) {
    Unsegment();
    return;
  }
  EdtNoOfSegs->setText(QString::number(wb_.DataBox.NumbOfSegs));
  EdtNoOfRes->setText(QString::number(wb_.DataBox.SegResidue));
  ResidualsText->setText("The residual data points\nwill be appended to the\nfinal segment");
}

void TFsegmentation::ListBoxClick(int row) {
  if (row == 1) PlotAllOfTheData();
  if (row == 3) PlotSuccessiveSegments();
}

void TFsegmentation::PlotAllOfTheData() {
  if (deviations_)
    ShowFigure(wb_, "A plot of all of the data", DataGraph, wb_.ResidueBox, wb_.ResidueVec);
  else
    ShowFigure(wb_, "A plot of all of the data", DataGraph, wb_.DataBox, wb_.DataVector);
}

void TFsegmentation::PlotSuccessiveSegments() {
  if (wb_.DataBox.SegLength < 50) {
    wb_.host.Message("The minimum length of a data segment is 50 points. Please respecify the length.");
    return;
  }
  (void)Proceed(wb_.host, SegmentedPlot(wb_, wb_.DataBox, wb_.PlotBox,
                                        deviations_ ? wb_.ResidueVec : wb_.DataVector,
                                        wb_.PlotVector, switches_));
}

#include "pages/pageparams.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "core/text.h"
#include "graphs/screen.h"

TFpageparams::TFpageparams(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Page Parameters", parent) {
  MakeTitle("PAGE PARAMETERES");
  MakeText({"Specify the width and the height, in centimetres, of the frame",
            "that will surround the graph. The width may range from 6 cm",
            "to 18 cm and the height from 3.75 cm to 12 cm.",
            "For two diagrams to a page, 9 cm by 6 cm is suggested;",
            "for three diagrams to a page, 9 cm by 3.75 cm.",
            "To obtain the maximum width and the maximum height,", "type 99 in both boxes.",
            "Numbers outside the limits are moved to the nearest limit."},
           60, 70);
  lblWidth = MakeLabel("Specify the width", 120, 290, 260);
  edWidth = new QLineEdit(this);
  edWidth->setGeometry(400, 286, 140, 34);
  lblHeight = MakeLabel("Specify the height", 120, 340, 260);
  edHeight = new QLineEdit(this);
  edHeight->setGeometry(400, 336, 140, 34);

  CheckBxPostScript = new QCheckBox("Generate the PostScript code", this);
  CheckBxPostScript->setGeometry(120, 400, 400, 32);
  GroupFormat = new QGroupBox("PostScript Format", this);
  GroupFormat->setGeometry(120, 440, 400, 110);
  RadioBtnEPS = new QRadioButton("Encapsulated PostScript", GroupFormat);
  RadioBtnEPS->setGeometry(16, 32, 370, 30);
  RadioBtnTextures = new QRadioButton("Textures Format", GroupFormat);
  RadioBtnTextures->setGeometry(16, 68, 370, 30);
  RadioBtnEPS->setChecked(true);
  RadioBtnEPS->setEnabled(false);
  RadioBtnTextures->setEnabled(false);

  BtnRETURN = MakeButton("&RETURN", 40, 610);

  connect(edWidth, &QLineEdit::editingFinished, this, Guarded(&TFpageparams::edWidthExit));
  connect(edHeight, &QLineEdit::editingFinished, this, Guarded(&TFpageparams::edHeightExit));
  connect(CheckBxPostScript, &QCheckBox::toggled, this, Guarded(&TFpageparams::CheckBxPostScriptChange));
  connect(RadioBtnEPS, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnEPSChange();
  }));
  connect(RadioBtnTextures, &QRadioButton::toggled, this, Guarded([this](bool on) {
    if (on) RadioBtnTexturesChange();
  }));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&TFpageparams::BtnRETURNClick));
}

bool TFpageparams::TakeSize(QLineEdit* box, const char* what, Real& size, Real lo, Real hi) {
  const std::string text = box->text().toStdString();
  QPalette palette = box->palette();
  if (!DecimalString(text)) {
    palette.setColor(QPalette::Text, Qt::red);
    box->setPalette(palette);
    return false;
  }
  palette.setColor(QPalette::Text, Qt::black);
  box->setPalette(palette);
  const auto value = ParseReal(text);
  if (!value) {
    // A lone point or minus sign passes the character check but is no number.
    if (size > 0) {
      wb_.host.Message(std::string("The ") + what + " \"" + text +
                       "\" is not a number. The previous " + what + " of " + TalyToString(size) +
                       " cm is kept.");
      return true;
    }
    palette.setColor(QPalette::Text, Qt::red);
    box->setPalette(palette);
    wb_.host.Message(std::string("The ") + what + " \"" + text +
                     "\" is not a number. Please enter a number.");
    return false;
  }
  size = *value;
  if (size > hi) size = hi;
  if (size < lo) size = lo;
  return true;
}

void TFpageparams::edWidthExit() {
  widthTaken_ = edWidth->text();
  wb_.ValidWdt = TakeSize(edWidth, "width", wb_.BoxWidth, 6, 18);
}

void TFpageparams::edHeightExit() {
  heightTaken_ = edHeight->text();
  wb_.ValidHgt = TakeSize(edHeight, "height", wb_.BoxHeight, 3.75, 12);
}

void TFpageparams::CheckBxPostScriptChange() {
  wb_.PSPict = CheckBxPostScript->isChecked();
  RadioBtnEPS->setEnabled(wb_.PSPict);
  RadioBtnTextures->setEnabled(wb_.PSPict);
}

void TFpageparams::RadioBtnEPSChange() { wb_.TexFormat = false; }

void TFpageparams::RadioBtnTexturesChange() { wb_.TexFormat = true; }

void TFpageparams::BtnRETURNClick() {
  // An accelerator key does not take the focus away from the box being typed in, so the
  // box is left here as a click on the button would leave it: only when its text changed,
  // so that the untouched empty box of a later visit keeps the accepted size.
  if (edWidth->hasFocus() && edWidth->text() != widthTaken_) edWidthExit();
  if (edHeight->hasFocus() && edHeight->text() != heightTaken_) edHeightExit();
  if (!wb_.ValidWdt && !wb_.ValidHgt) {
    wb_.host.Message("You must enter valid numbers for the width and the height!");
  } else if (!wb_.ValidWdt) {
    wb_.host.Message("You must enter a valid number for the width!");
  } else if (!wb_.ValidHgt) {
    wb_.host.Message("You must enter a valid numbers for the height!");
  } else {
    edWidth->blockSignals(true);  // closing must not leave the boxes a second time
    edHeight->blockSignals(true);
    PageParameters(wb_.ScreenBox, wb_.PostBox, wb_.BoxWidth, wb_.BoxHeight);
    wb_.NoPageParameters = false;
    ClosePage();
  }
}

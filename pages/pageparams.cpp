#include "pages/pageparams.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "graphs/screen.h"
#include "pages/widgets.h"
#include "steps/figure.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

void Mark(QWidget* box, bool red) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, red ? Qt::red : Qt::black);
  box->setPalette(palette);
}

// A size box takes any characters: a text that is no decimal number turns red when the box
// is left.
NumberField* SizeBox(Host& host) {
  return new NumberField(host, [](char32_t) { return true; }, "");
}

}  // namespace

TFpageparams::TFpageparams(Workbench& wb, Navigator& nav, QWidget* parent)
    : Page(wb, nav, "Page Parameters", parent) {
  AddTitle("PAGE PARAMETERES");
  AddText({"Specify the width and the height, in centimetres, of the frame",
           "that will surround the graph. The width may range from 6 cm",
           "to 18 cm and the height from 3.75 cm to 12 cm.",
           "For two diagrams to a page, 9 cm by 6 cm is suggested;",
           "for three diagrams to a page, 9 cm by 3.75 cm.",
           "To obtain the maximum width and the maximum height,", "type 99 in both boxes.",
           "Numbers outside the limits are moved to the nearest limit."});
  QFormLayout* sizes = AddForm();
  edWidth = AddField(sizes, "Specify the width", SizeBox(wb.host));
  edHeight = AddField(sizes, "Specify the height", SizeBox(wb.host));

  CheckBxPostScript = new QCheckBox("Generate the PostScript code", this);
  Body()->addWidget(CheckBxPostScript);
  QVBoxLayout* format = AddGroup("PostScript Format", &GroupFormat);
  GroupFormat->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  RadioBtnEPS = new QRadioButton("Encapsulated PostScript", GroupFormat);
  RadioBtnTextures = new QRadioButton("Textures Format", GroupFormat);
  format->addWidget(RadioBtnEPS);
  format->addWidget(RadioBtnTextures);
  RadioBtnEPS->setChecked(true);
  RadioBtnEPS->setEnabled(false);
  RadioBtnTextures->setEnabled(false);

  BtnRETURN = AddLeaveButton("&RETURN", &TFpageparams::BtnRETURNClick);
  On(edWidth, &QLineEdit::editingFinished, &TFpageparams::edWidthExit);
  On(edHeight, &QLineEdit::editingFinished, &TFpageparams::edHeightExit);
  On(CheckBxPostScript, &QCheckBox::toggled, &TFpageparams::CheckBxPostScriptChange);
  On(RadioBtnEPS, &QRadioButton::toggled, [this](bool on) {
    if (on) RadioBtnEPSChange();
  });
  On(RadioBtnTextures, &QRadioButton::toggled, [this](bool on) {
    if (on) RadioBtnTexturesChange();
  });
}

bool TFpageparams::TakeSize(NumberField* box, const char* what, Real& size, Real lo, Real hi) {
  const FrameSizeEntry entry = TakeFrameSize(box->text().toStdString(), what, size, lo, hi);
  Mark(box, entry.marked);
  if (!entry.message.empty()) SayRefusal(entry.message);
  return entry.valid;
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
    SayRefusal("You must enter valid numbers for the width and the height!");
  } else if (!wb_.ValidWdt) {
    SayRefusal("You must enter a valid number for the width!");
  } else if (!wb_.ValidHgt) {
    SayRefusal("You must enter a valid numbers for the height!");
  } else {
    edWidth->blockSignals(true);  // closing must not leave the boxes a second time
    edHeight->blockSignals(true);
    PageParameters(wb_.ScreenBox, wb_.PostBox, wb_.BoxWidth, wb_.BoxHeight);
    wb_.NoPageParameters = false;
    ClosePage();
  }
}

}  // namespace sa::pages

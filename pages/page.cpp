#include "pages/page.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "pages/widgets.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

// A size given in pixels at the usual 96 dots an inch, set in points, so that the pages grow
// with the user's font resolution (Xft.dpi, QT_FONT_DPI) as well as with the screen's scale.
QFont FixedFont(int pixels, bool bold) {
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(pixels * 72.0 / 96.0);
  font.setBold(bold);
  return font;
}

}  // namespace

PageFrame::PageFrame(Host& host, Navigator& nav, const QString& caption, QWidget* parent)
    : QDialog(parent), host_(host), nav_(nav) {
  setWindowTitle(caption);
  setFixedSize(920, 680);
  setModal(true);
  setFont(TextFont());
}

Page::Page(Workbench& wb, Navigator& nav, const QString& caption, QWidget* parent)
    : PageFrame(wb.host, nav, caption, parent), wb_(wb) {}

QFont PageFrame::TitleFont() { return FixedFont(20, true); }
QFont PageFrame::TextFont() { return FixedFont(18, false); }

void PageFrame::WindowClose() {
  if (leave_)
    leave_();
  else
    ClosePage();
}

void PageFrame::done(int r) {
  closed_ = true;
  QDialog::done(r);
}

// Closed by the window system (Alt+F4, the title bar), the page is left as by its own
// RETURN or CLOSE button, so that its checks are made.
void PageFrame::closeEvent(QCloseEvent* event) {
  if (Closed() || nav_.Ending()) {
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
  GuardStep(host_, [this] { WindowClose(); });
}

void PageFrame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A page opened from the keyboard must take the keyboard with it. The window is not yet
  // mapped here, and a window system without a manager may not honour a deferred request
  // (right after a message box, say), so the request is repeated once the page is up.
  TakeKeyboard();
  QTimer::singleShot(0, this, [this] {
    if (isVisible()) TakeKeyboard();
  });
}

void PageFrame::TakeKeyboard() {
  activateWindow();
  if (QWidget* first = FirstFocus()) first->setFocus(Qt::ActiveWindowFocusReason);
}

void PageFrame::keyPressEvent(QKeyEvent* event) {
  // Escape would close the page behind the back of its own checks; Enter would press
  // whichever button Qt thinks is the default. Pages close only through their buttons.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void PageFrame::LayOut() {
  if (column_) return;
  // The page opens at its usual size and grows when its layout needs more (a larger font,
  // another style); it never clips.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(920, 680);
  column_ = new QVBoxLayout(this);
  // The size fixed above counts as set by hand, which the default constraint would respect:
  // the layout's own minimum must win.
  column_->setSizeConstraint(QLayout::SetMinimumSize);
  column_->setContentsMargins(40, 20, 40, 24);
  column_->setSpacing(14);
  title_ = new QLabel(this);
  title_->setFont(TitleFont());
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  title_->hide();
  column_->addWidget(title_);
  body_ = new QVBoxLayout;
  body_->setSpacing(12);
  column_->addLayout(body_);
  column_->addStretch(1);
  foot_ = new QHBoxLayout;
  foot_->addStretch(1);
  column_->addLayout(foot_);
}

QLabel* PageFrame::AddTitle(const QString& text) {
  LayOut();
  title_->setText(text);
  title_->setVisible(!text.isEmpty());
  return title_;
}

QVBoxLayout* PageFrame::Body() {
  LayOut();
  return body_;
}

QLabel* PageFrame::AddText(const QStringList& lines, QBoxLayout* into) {
  auto* label = new QLabel(lines.join('\n'), this);
  label->setTextFormat(Qt::PlainText);
  (into ? into : Body())->addWidget(label);
  return label;
}

QFormLayout* PageFrame::AddForm() {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  form->setHorizontalSpacing(24);
  Body()->addLayout(form);
  return form;
}

QGridLayout* PageFrame::AddGrid() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  Body()->addLayout(grid);
  return grid;
}

QHBoxLayout* PageFrame::AddRow() {
  auto* row = new QHBoxLayout;
  Body()->addLayout(row);
  return row;
}

QVBoxLayout* PageFrame::AddGroup(const QString& title, QGroupBox** box, QBoxLayout* into) {
  auto* group = new QGroupBox(title, this);
  auto* inside = new QVBoxLayout(group);
  (into ? into : Body())->addWidget(group);
  if (box) *box = group;
  return inside;
}

void PageFrame::AddFormRow(QFormLayout* form, const QString& label, QWidget* control) {
  auto* name = new QLabel(label, this);
  name->setBuddy(control);
  form->addRow(name, control);
}

QPushButton* PageFrame::NewFootButton(const QString& caption, bool leave) {
  LayOut();
  auto* button = new QPushButton(caption, this);
  button->setMinimumSize(120, 40);
  button->setAutoDefault(false);
  button->setDefault(false);
  if (leave)
    foot_->insertWidget(0, button);
  else
    foot_->addWidget(button);
  return button;
}

void PageFrame::FocusOrder(std::initializer_list<QWidget*> controls) {
  QWidget* before = nullptr;
  for (QWidget* control : controls) {
    if (before) setTabOrder(before, control);
    before = control;
  }
}

MenuList* PageFrame::AddList(const QStringList& lines, QBoxLayout* into) {
  auto* list = new MenuList(this);
  list->addItems(lines);
  // Every line in sight whatever the font: the list is as tall as its lines, no taller.
  list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  (into ? into : Body())->addWidget(list);
  return list;
}

QFormLayout* PageFrame::AddForm(QBoxLayout* into, int stretch) {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  form->setHorizontalSpacing(24);
  into->addLayout(form, stretch);
  return form;
}

QLabel* PageFrame::LabelOf(QFormLayout* form, QWidget* control) {
  return qobject_cast<QLabel*>(form->labelForField(control));
}

QLabel* PageFrame::AddBoldText(const QStringList& lines, QBoxLayout* into) {
  QLabel* label = AddText(lines, into);
  QFont bold;  // only the weight is set: the size follows the page
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace sa::pages

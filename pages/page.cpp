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
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>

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

// The usual size of a page; larger when its layout needs more, never larger than the screen.
constexpr QSize UsualSize(920, 680);

}  // namespace

// The body of a page in a scroll area of no frame and no background of its own: as tall and
// wide as its content where the screen has room, scrolled where it has not, so that the title
// and the row of buttons stay in view.
class PageFrame::BodyArea : public QScrollArea {
 public:
  BodyArea(QWidget* parent, std::function<void()> grown)
      : QScrollArea(parent), grown_(std::move(grown)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(this);
    content->setAutoFillBackground(false);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
  }
  // What the content needs unscrolled.
  QSize Whole() const { return widget()->minimumSizeHint().expandedTo(widget()->minimumSize()); }
  QSize sizeHint() const override { return Whole(); }
  // A few lines of text at the least: the rest scrolls.
  QSize minimumSizeHint() const override {
    const int line = fontMetrics().height();
    return {std::min(Whole().width(), 12 * line), std::min(Whole().height(), 4 * line)};
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The content asks for another layout: the page may grow to give it its room.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
      updateGeometry();
      QTimer::singleShot(0, this, [this] { grown_(); });
    }
    return QScrollArea::eventFilter(watched, event);
  }

 private:
  std::function<void()> grown_;
};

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

bool PageFrame::FirstRefusal() {
  if (stepDepth_ == 0) return true;
  return !std::exchange(refusalSaid_, true);
}

void PageFrame::SayRefusal(std::string_view text) {
  if (!text.empty() && FirstRefusal()) host_.Message(text);
}

bool PageFrame::Passes(const Status& status) {
  if (!status.ok()) SayRefusal(status.Refusal());
  return status.ok();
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
  RunStep([this] { WindowClose(); });
}

void PageFrame::showEvent(QShowEvent* event) {
  // Opened (not brought back from an icon), the page takes the size its layout asks for, before
  // the dialog places it.
  if (!event->spontaneous() && column_) resize(Wanted());
  QDialog::showEvent(event);
  // A page opened from the keyboard must take the keyboard with it. The window is not yet
  // mapped here, and a window system without a manager may not honour a deferred request
  // (right after a message box, say), so the request is repeated once the page is up.
  TakeKeyboard();
  QTimer::singleShot(0, this, [this] {
    if (!isVisible()) return;
    KeepOnScreen();
    TakeKeyboard();
  });
}

void PageFrame::TakeKeyboard() {
  activateWindow();
  if (QWidget* first = FirstFocus()) first->setFocus(Qt::ActiveWindowFocusReason);
}

void PageFrame::keyPressEvent(QKeyEvent* event) {
  // Escape does what the page's leave button (RETURN, or CLOSE) does, checks included, as
  // closing the window does; Enter would press whichever button Qt thinks is the default, and
  // does nothing.
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      if (!Closed() && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat())
        RunStep([this] { WindowClose(); });
      return;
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
  // another style), as far as the screen has room; beyond that its body scrolls. It never
  // clips.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(UsualSize);
  column_ = new QVBoxLayout(this);
  // The size fixed above counts as set by hand, which the default constraint would respect:
  // the layout's own minimum must win.
  column_->setSizeConstraint(QLayout::SetMinimumSize);
  column_->setContentsMargins(40, 20, 40, 24);
  column_->setSpacing(14);
  title_ = new QLabel(this);
  title_->setFont(TitleFont());
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  title_->setWordWrap(true);  // a screen too narrow for the title takes it on two lines
  title_->hide();
  column_->addWidget(title_);
  bodyArea_ = new BodyArea(this, [this] { Grow(); });
  auto* inside = new QVBoxLayout(bodyArea_->widget());
  inside->setContentsMargins(0, 0, 0, 0);
  inside->setSpacing(0);
  body_ = new QVBoxLayout;
  body_->setSpacing(12);
  inside->addLayout(body_);
  inside->addStretch(1);
  column_->addWidget(bodyArea_, 1);
  foot_ = new QHBoxLayout;
  foot_->addStretch(1);
  column_->addLayout(foot_);
}

QSize PageFrame::Room() const {
  const QScreen* on = screen();
  if (!on) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  // The window frame is known once a window is shown: this page's, or else the page's below.
  QSize frame(0, 0);
  if (isVisible()) {
    frame = frameGeometry().size() - geometry().size();
  } else if (const QWidget* below = parentWidget() ? parentWidget()->window() : nullptr;
             below && below->isVisible()) {
    frame = below->frameGeometry().size() - below->geometry().size();
  }
  return on->availableGeometry().size() - frame;
}

QSize PageFrame::Wanted() const {
  QSize need = UsualSize;
  if (column_) {
    // The layout's least size with the body unscrolled.
    column_->activate();
    const QSize least = column_->totalMinimumSize();
    const QSize whole = bodyArea_->Whole();
    const QMargins m = column_->contentsMargins();
    need =
        need.expandedTo({std::max(least.width(), whole.width() + m.left() + m.right()),
                         least.height() - bodyArea_->minimumSizeHint().height() + whole.height()});
  }
  return need.boundedTo(Room());
}

void PageFrame::Grow() {
  if (!isVisible() || !column_) return;
  const QSize want = Wanted();
  if (want.width() > width() || want.height() > height()) resize(size().expandedTo(want));
}

// Once shown with its frame, the page is kept within the screen's free area.
void PageFrame::KeepOnScreen() {
  const QScreen* on = screen();
  if (!on || !column_) return;
  const QRect free = on->availableGeometry();
  const QSize room = Room();
  if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
  const QRect outer = frameGeometry();
  if (free.contains(outer)) return;
  const int x =
      std::clamp(outer.x(), free.left(), std::max(free.left(), free.right() + 1 - outer.width()));
  const int y =
      std::clamp(outer.y(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height()));
  move(x, y);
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

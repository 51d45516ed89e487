#include "pages/page.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

QFont FixedFont(int pixels, bool bold) {
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(pixels);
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

QLabel* PageFrame::MakeTitle(const QString& text, int y) {
  auto* label = new QLabel(text, this);
  label->setFont(TitleFont());
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  label->setGeometry(0, y, width(), 32);
  return label;
}

QLabel* PageFrame::MakeLabel(const QString& text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, this);
  if (w < 0) w = label->sizeHint().width() + 8;
  label->setGeometry(x, y, w, h);
  return label;
}

QLabel* PageFrame::MakeText(const QStringList& lines, int x, int y) {
  auto* label = new QLabel(lines.join('\n'), this);
  label->setTextFormat(Qt::PlainText);
  label->adjustSize();
  label->move(x, y);
  return label;
}

QPushButton* PageFrame::MakeButton(const QString& caption, int x, int y) {
  auto* button = new QPushButton(caption, this);
  button->setGeometry(x, y, 120, 40);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

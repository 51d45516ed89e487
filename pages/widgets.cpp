#include "pages/widgets.h"

#include <QKeyEvent>
#include <utility>

KeyFilterEdit::KeyFilterEdit(Host& host, Predicate accept, std::string refusal, QWidget* parent)
    : QLineEdit(parent), host_(host), accept_(std::move(accept)), refusal_(std::move(refusal)) {}

void KeyFilterEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!typed.isEmpty() && !shortcut) {
    const char32_t c = typed.toUcs4().value(0);
    const bool control = c < 0x20 || c == 0x7f;  // backspace, Enter, Tab, Delete, ...
    if (!control && !accept_(c)) {
      event->accept();
      host_.Message(refusal_);
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void KeyFilterEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit focusLeft();
}

MenuList::MenuList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit itemChosen(row(item)); });
}

bool MenuList::ChooseByKey(QChar key) {
  const QChar wanted = key.toLower();
  for (int r = 0; r < count(); ++r) {
    const QString text = item(r)->text().trimmed();
    if (!text.isEmpty() && text.at(0).toLower() == wanted) {
      setCurrentRow(r);
      emit itemChosen(r);
      return true;
    }
  }
  return false;
}

void MenuList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    if (currentRow() >= 0) emit itemChosen(currentRow());
    return;
  }
  const QString typed = event->text();
  if (typed.size() == 1 && typed.at(0).isLetterOrNumber() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    event->accept();
    ChooseByKey(typed.at(0));
    return;
  }
  QListWidget::keyPressEvent(event);
}

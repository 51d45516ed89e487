#include "pages/widgets.h"

#include <QKeyEvent>
#include <QTimer>
#include <limits>
#include <utility>

#include "core/text.h"

NumberField::NumberField(Host& host, Rule accept, std::string refusal, QWidget* parent)
    : QLineEdit(parent), host_(host), accept_(std::move(accept)), refusal_(std::move(refusal)) {
  setValidator(new RuleValidator(*this));
}

QValidator::State NumberField::RuleValidator::validate(QString& input, int&) const {
  for (char32_t c : input.toUcs4())
    if (!field_.accept_(c)) {
      field_.Refuse();
      return Invalid;
    }
  return Acceptable;
}

// Said once the paste or drop is over, so that no message box opens inside the edit.
void NumberField::Refuse() {
  if (refusalPending_) return;
  refusalPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refusalPending_ = false;
    if (!refusal_.empty()) host_.Message(refusal_);
  });
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!typed.isEmpty() && !shortcut) {
    const char32_t c = typed.toUcs4().value(0);
    const bool control = c < 0x20 || c == 0x7f;  // backspace, Enter, Tab, Delete, ...
    if (!control && !accept_(c)) {
      event->accept();
      if (!refusal_.empty()) host_.Message(refusal_);
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void NumberField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit focusLeft();
}

Status NumberField::Take(LongInt& target, LongInt lo, LongInt hi, const std::string& outOfRange,
                         bool emptyIsZero) const {
  const std::string text = this->text().trimmed().toStdString();
  if (text.empty() && emptyIsZero) {
    target = 0;
    return Status::Ok();
  }
  const auto value = ParseInteger(text);
  if (!value || *value < std::numeric_limits<LongInt>::min() ||
      *value > std::numeric_limits<LongInt>::max() || *value < lo || *value > hi)
    return Status::Refuse(outOfRange);
  target = static_cast<LongInt>(*value);
  return Status::Ok();
}

Status NumberField::Take(Real& target, Real lo, Real hi, const std::string& outOfRange) const {
  const auto value = ParseReal(this->text().trimmed().toStdString());
  if (!value || !(*value >= lo && *value <= hi)) return Status::Refuse(outOfRange);
  target = *value;
  return Status::Ok();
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

void ShowAsEntry(NumberField* box, bool on) {
  box->setEnabled(on);
  QFont font = box->font();
  font.setBold(!on);
  box->setFont(font);
}

/*
 * Provides the page widgets. NumberField screens each typed key, and through its validator every
 * other edit, against a character rule. Bind ties the field to one integer or real value with a
 * range or a check, and Commit parses the trimmed text, applies the range and then the check, and
 * writes the value only when both pass. MenuList emits itemChosen for a click, for Enter, or for a
 * row's first letter.
 */
#include "pages/widgets.h"

#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>
#include <limits>
#include <utility>

#include "core/text.h"
#include "pages/namespace.h"

namespace sa::pages {

NumberField::NumberField(Host& host, Rule accept, std::string refusal, QWidget* parent)
    : QLineEdit(parent), host_(host), accept_(std::move(accept)), refusal_(std::move(refusal)) {
  setValidator(new RuleValidator(*this));
}

QValidator::State NumberField::RuleValidator::validate(QString& input, int&) const {
  // The whole candidate text is checked, so a paste holding one refused character is rejected
  // entirely and the box keeps its old text.
  for (char32_t c : input.toUcs4())
    if (!field_.accept_(c)) {
      field_.Refuse();
      return Invalid;
    }
  return Acceptable;
}

// Said once the paste or drop is over, so that no message box opens inside the edit.
void NumberField::Refuse() {
  // While a message is waiting, further refusals add none, so a rejected paste that is validated
  // more than once speaks only once.
  if (refusalPending_) return;
  refusalPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refusalPending_ = false;
    if (!refusal_.empty()) host_.Message(refusal_);
  });
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Ctrl and Alt combinations and control characters reach QLineEdit untouched, so editing keys
  // and copy and paste still work; a paste is then judged by the validator.
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!typed.isEmpty() && !shortcut) {
    const char32_t c = typed.toUcs4().value(0);
    const bool control = c < 0x20 || c == 0x7f;  // backspace, Enter, Tab, Delete, ...
    // A refused key is consumed and never inserted: typing a letter into a digits-only box leaves
    // the text as it was and shows the refusal.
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
  // The value is compared with LongInt's limits and with lo and hi before the cast; on any refusal
  // target keeps its value.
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

namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A whole number as the text gives it, a number too large to hold being the largest there
// is (with its sign); nothing when the text is not a whole number.
std::optional<LongInt> WholeNumberOf(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits =
      text.substr(!text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0);
  if (!AllDigits(digits)) return std::nullopt;
  const auto value = ParseInteger(text);
  constexpr LongInt Largest = std::numeric_limits<LongInt>::max();
  constexpr LongInt Smallest = std::numeric_limits<LongInt>::min();
  // Digits beyond the type's reach become the extreme of their sign, so "-99999999999999999999"
  // gives the smallest LongInt, which Commit then judges like any other number.
  if (!value || *value > Largest || *value < Smallest) return negative ? Smallest : Largest;
  return static_cast<LongInt>(*value);
}

// A decimal number as the text gives it, a number too large to hold being infinite.
std::optional<Real> DecimalNumberOf(std::string_view text) {
  if (const auto value = ParseReal(text)) return *value;
  if (!DecimalString(text)) return std::nullopt;
  // A text with no digit at all, such as "-" or ".", stays no number.
  const bool hasDigit = text.find_first_of("0123456789") != std::string_view::npos;
  if (!hasDigit) return std::nullopt;
  return text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
}

}  // namespace

NumberField& NumberField::Bind(LongInt& value, LongInt lo, LongInt hi, std::string outOfRange,
                               bool emptyIsZero) {
  binding_ = IntegerBinding{&value, lo, hi, emptyIsZero, nullptr};
  outOfRange_ = std::move(outOfRange);
  return *this;
}

NumberField& NumberField::Bind(Real& value, Real lo, Real hi, std::string outOfRange) {
  binding_ = RealBinding{&value, lo, hi, nullptr};
  outOfRange_ = std::move(outOfRange);
  return *this;
}

// A check binding spans the whole of LongInt and clears the range sentence, so each refusal's
// sentence comes from the check.
NumberField& NumberField::Bind(LongInt& value, std::function<Status(LongInt)> check) {
  constexpr LongInt Largest = std::numeric_limits<LongInt>::max();
  binding_ = IntegerBinding{&value, std::numeric_limits<LongInt>::min(), Largest, false,
                            std::move(check)};
  outOfRange_.clear();
  return *this;
}

NumberField& NumberField::Bind(Real& value, std::function<Status(Real)> check) {
  binding_ = RealBinding{&value, -HUGE_VAL, HUGE_VAL, std::move(check)};
  outOfRange_.clear();
  return *this;
}

NumberField& NumberField::WhenEmpty(std::string missing) {
  missing_ = std::move(missing);
  return *this;
}

NumberField& NumberField::ShownWith(int decimals) {
  decimals_ = decimals;
  return *this;
}

bool NumberField::Empty() const { return text().trimmed().isEmpty(); }

Status NumberField::Commit() const {
  const std::string text = this->text().trimmed().toStdString();
  // The sentence of a refusal: the range's own, or else what the check says of a number no
  // box should give.
  auto refusal = [&](const auto& binding, auto worst) {
    // A range sentence, or the lack of a check, gives the range sentence. Otherwise the check is
    // run on worst and its refusal returned; if the check accepts worst, the range sentence is
    // used.
    if (!outOfRange_.empty() || !binding.check) return Status::Refuse(outOfRange_);
    const Status checked = binding.check(worst);
    return checked ? Status::Refuse(outOfRange_) : checked;
  };
  if (const auto* b = std::get_if<IntegerBinding>(&binding_)) {
    if (text.empty()) {
      if (b->emptyIsZero) {
        *b->value = 0;
        return Status::Ok();
      }
      if (!missing_.empty()) return Status::Refuse(missing_);
      return refusal(*b, LongInt{0});
    }
    const auto value = WholeNumberOf(text);
    // Text that is no whole number takes the check's sentence for the largest LongInt.
    if (!value) return refusal(*b, std::numeric_limits<LongInt>::max());
    if (*value < b->lo || *value > b->hi) return refusal(*b, *value);
    // The check runs only after the range passes, and the bound value is written only when both
    // pass; a refusal leaves it unchanged.
    if (b->check)
      if (Status checked = b->check(*value); !checked) return checked;
    *b->value = *value;
    return Status::Ok();
  }
  if (const auto* b = std::get_if<RealBinding>(&binding_)) {
    if (text.empty()) {
      if (!missing_.empty()) return Status::Refuse(missing_);
      return refusal(*b, Real{0});
    }
    const auto value = DecimalNumberOf(text);
    if (!value) return refusal(*b, HUGE_VAL);
    if (!(*value >= b->lo && *value <= b->hi)) return refusal(*b, *value);
    if (b->check)
      if (Status checked = b->check(*value); !checked) return checked;
    *b->value = *value;
    return Status::Ok();
  }
  return Status::Refuse("This box is bound to no value");
}

QString NumberField::Text(Real value, int decimals) {
  // A non-negative count gives fixed notation, so Text(3, 1) is "3.0"; a negative one gives the
  // shortest text that reads back as the same double.
  if (decimals >= 0) return QString::number(value, 'f', decimals);
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void NumberField::ShowValue() {
  // Signals are blocked while the bound value is written back, so the text change does not reach
  // handlers connected to the box.
  const QSignalBlocker quiet(this);
  if (const auto* b = std::get_if<IntegerBinding>(&binding_))
    setText(QString::number(*b->value));
  else if (const auto* r = std::get_if<RealBinding>(&binding_))
    setText(Text(*r->value, decimals_));
}

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent) {
  // Read-only and out of the focus chain, so Tab passes over these boxes.
  setReadOnly(true);
  setFocusPolicy(Qt::NoFocus);
}

MenuList::MenuList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit itemChosen(row(item)); });
}

bool MenuList::ChooseByKey(QChar key) {
  // The first row whose trimmed text starts with the key, in either case, is chosen, and blank
  // rows are skipped; in the list "View The Data", "", "Apply The Filter", a press on a chooses
  // row 2.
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
    // A letter or digit is consumed even when no row matches it, so it never reaches the list's
    // own keyboard search.
    event->accept();
    ChooseByKey(typed.at(0));
    return;
  }
  QListWidget::keyPressEvent(event);
}

void ShowAsEntry(NumberField* box, bool on) {
  // A box turned off is disabled and drawn bold, showing a value rather than taking an entry.
  box->setEnabled(on);
  // Only the weight is set, so the box keeps following the page's font.
  QFont weight;
  weight.setBold(!on);
  box->setFont(weight);
}

}  // namespace sa::pages

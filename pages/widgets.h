// The controls the pages share: a number box that refuses characters outside its rule, and
// a list box that performs an item on click or on its leading character.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QValidator>
#include <functional>
#include <string>
#include <variant>

#include "core/host.h"
#include "core/status.h"
#include "core/types.h"
#include "pages/namespace.h"

namespace sa::pages {

// A number box. It is declared with its character rule, the sentence that refuses a
// character, the value it stands for, the range of that value and the sentence that refuses
// a number out of range (the sentence of the steps validator):
//
//   EdtDegree = new NumberField(wb.host, NumberField::DigitsOnly, "Enter ... no greater than 15");
//   EdtDegree->Bind(degree_, [](LongInt d) { return CheckPolynomialDegree(d); });
//   ...
//   if (!Proceed(wb_.host, EdtDegree->Commit())) return;   // degree_ now holds the box
//
// Every character that reaches it obeys one rule, whether typed, pasted,
// dropped or inserted from the context menu: a refused character is dropped and the
// refusal is said through the host (at once for a typed key, just after a paste or drop).
// Backspace and keys that type nothing (arrows, Tab, Delete) always pass. A box with an
// empty refusal drops refused characters silently.
//
//   auto* year = new NumberField(wb.host, NumberField::DigitsOnly, "Enter numeric values only");
//   if (!Proceed(wb.host, year->Take(wb.StartDate.YearInt, 1066, 2020, "Implausible year")))
//     return;
class NumberField : public QLineEdit {
  Q_OBJECT
 public:
  using Rule = std::function<bool(char32_t)>;
  NumberField(Host& host, Rule accept, std::string refusal, QWidget* parent = nullptr);

  static bool DigitsOnly(char32_t c) { return c >= '0' && c <= '9'; }
  static bool DigitsAndPoint(char32_t c) { return DigitsOnly(c) || c == '.'; }

  // Takes the (trimmed) text into target when it is a whole number within lo .. hi; an
  // empty box gives 0 when emptyIsZero. Otherwise refuses with outOfRange and leaves target
  // as it was. Numbers beyond 32 bits are out of range, never wrapped.
  Status Take(LongInt& target, LongInt lo, LongInt hi, const std::string& outOfRange,
              bool emptyIsZero = false) const;
  // The same for a decimal number.
  Status Take(Real& target, Real lo, Real hi, const std::string& outOfRange) const;

  // Binds the box to a value with its range and the sentence that refuses a number outside
  // it. An empty box is refused with the sentence given to WhenEmpty (by default the same
  // sentence), or taken as 0 when emptyIsZero.
  NumberField& Bind(LongInt& value, LongInt lo, LongInt hi, std::string outOfRange,
                    bool emptyIsZero = false);
  NumberField& Bind(Real& value, Real lo, Real hi, std::string outOfRange);
  // Binds the box to a value that a steps validator checks. A number too large to hold is
  // given to the check as the largest number there is, so that the check's own sentence
  // says what is wrong with the box.
  NumberField& Bind(LongInt& value, std::function<Status(LongInt)> check);
  NumberField& Bind(Real& value, std::function<Status(Real)> check);
  // The sentence for an empty box.
  NumberField& WhenEmpty(std::string missing);
  // The decimals the bound value is shown with (-1: as few as give it exactly).
  NumberField& ShownWith(int decimals);

  // Takes the box into the bound value; a refusal leaves the value as it was.
  Status Commit() const;
  // Whether the box holds nothing but blanks.
  bool Empty() const;
  // Shows the bound value in the box, without the signals of an edit.
  void ShowValue();
  // The text a value is shown with in a box: integers as they are; decimals with the given
  // decimals, or the shortest text that reads back to the same number when decimals < 0.
  static QString Text(Real value, int decimals = -1);

 signals:
  void focusLeft();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class RuleValidator : public QValidator {
   public:
    explicit RuleValidator(NumberField& field) : QValidator(&field), field_(field) {}
    State validate(QString& input, int& pos) const override;

   private:
    NumberField& field_;
  };
  void Refuse();

  struct IntegerBinding {
    LongInt* value;
    LongInt lo, hi;
    bool emptyIsZero;
    std::function<Status(LongInt)> check;
  };
  struct RealBinding {
    Real* value;
    Real lo, hi;
    std::function<Status(Real)> check;
  };

  Host& host_;
  std::variant<std::monostate, IntegerBinding, RealBinding> binding_;
  std::string outOfRange_;
  std::string missing_;
  int decimals_ = -1;
  Rule accept_;
  std::string refusal_;
  bool refusalPending_ = false;
};

// A box that only shows a figure: read-only, out of the focus chain, in the page's font.
class ValueBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit ValueBox(QWidget* parent = nullptr);
  void Show(LongInt value) { setText(QString::number(value)); }
  void Show(const QString& text) { setText(text); }
};

// Of two boxes that give the same figure, the one the user types in is enabled; the other
// is disabled and in bold, for it only shows the figure worked out from the first.
void ShowAsEntry(NumberField* box, bool on);

// A list of numbered lines. A click on a line, or typing the leading digit or letter of a
// line once the list has the focus, performs it through itemChosen; Enter performs the
// current line. Empty lines are passed on too: the page decides they do nothing.
class MenuList : public QListWidget {
  Q_OBJECT
 public:
  explicit MenuList(QWidget* parent = nullptr);

  // Performs the first line whose leading character is key (letters in either case);
  // returns false when no line starts with it.
  bool ChooseByKey(QChar key);

 signals:
  void itemChosen(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A box for free text (a name, a month): in the page's font, its text read trimmed.
class TextField : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextField(QWidget* parent = nullptr) : QLineEdit(parent) {}
  // The text without leading and trailing blanks.
  std::string Trimmed() const { return text().trimmed().toStdString(); }
};

}  // namespace sa::pages

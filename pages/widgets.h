// The controls the pages share: a number box that refuses characters outside its rule, and
// a list box that performs an item on click or on its leading character.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QValidator>
#include <functional>
#include <string>

#include "core/host.h"
#include "core/status.h"
#include "core/types.h"

// A number box. Every character that reaches it obeys one rule, whether typed, pasted,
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

  Host& host_;
  Rule accept_;
  std::string refusal_;
  bool refusalPending_ = false;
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

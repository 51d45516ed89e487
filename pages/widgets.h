// The two controls every page shares: an edit box that drops refused keys with a
// message, and a list box that performs an item on click or on its leading character.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <string>

#include "core/host.h"

// An edit box that accepts only the typed characters its predicate allows. Backspace and
// keys that type nothing (arrows, Tab, Delete) always pass; a refused character is
// dropped and its message is shown through the host.
class KeyFilterEdit : public QLineEdit {
  Q_OBJECT
 public:
  using Predicate = std::function<bool(char32_t)>;
  KeyFilterEdit(Host& host, Predicate accept, std::string refusal, QWidget* parent = nullptr);

  static bool DigitsOnly(char32_t c) { return c >= '0' && c <= '9'; }
  static bool DigitsAndPoint(char32_t c) { return DigitsOnly(c) || c == '.'; }

 signals:
  void focusLeft();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  Host& host_;
  Predicate accept_;
  std::string refusal_;
};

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

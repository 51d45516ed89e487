// A page that renders a menu table: its title, the list with its blank rows, the hint and
// RETURN. A row is chosen by a click, by its leading character once the list has the
// keyboard, or by the arrows and Enter; the row's needs are checked before its action.
#pragma once

#include <QString>

#include "pages/page.h"
#include "steps/menu.h"
#include "pages/namespace.h"

class QPushButton;

namespace sa::pages {

class MenuList;

// A menu row's action that opens a page of type P over parent.
template <class P>
Action Opens(Workbench& wb, Navigator& nav, QWidget* parent) {
  return [&wb, &nav, parent] {
    P page(wb, nav, parent);
    nav.Open(page);
    return Status::Ok();
  };
}

class MenuPage : public Page {
  Q_OBJECT
 public:
  // The title, the list, the hint under it, and the leave button (RETURN unless named).
  MenuPage(Workbench& wb, Navigator& nav, const QString& caption, QWidget* parent = nullptr,
           const QString& leave = "&RETURN");

  // Shows table: the title, its rows and its hint. A page may show another table later
  // (the save menu is rebuilt on each activation).
  void ShowTable(MenuTable table);
  const MenuTable& Table() const { return table_; }

  // Performs the row at the list's row number; blank rows do nothing.
  void PerformRow(int row);
  // Leaves the page, once MayLeave agrees.
  void BtnRETURNClick() {
    if (MayLeave()) ClosePage();
  }

  MenuList* List;
  QPushButton* BtnRETURN;

 protected:
  // A block of text between the title and the list.
  void AddIntro(const QStringList& lines);
  // Whether RETURN (or closing the window) may leave the page: a menu whose leaving loses
  // work asks first.
  virtual bool MayLeave() { return true; }

 private:
  MenuTable table_;
  class QLabel* hint_;
};

}  // namespace sa::pages

#include "pages/menupage.h"

#include <QLabel>
#include <QPushButton>

#include "pages/widgets.h"

MenuPage::MenuPage(Workbench& wb, Navigator& nav, const QString& caption, QWidget* parent)
    : Page(wb, nav, caption, parent) {
  title_ = MakeTitle("");
  List = new MenuList(this);
  hint_ = MakeText({}, 120, 530);
  BtnRETURN = MakeButton("&RETURN", 40, 610);
  Place(120, 90, 680, 420);
  connect(List, &MenuList::itemChosen, this, Guarded([this](int row) { PerformRow(row); }));
  connect(BtnRETURN, &QPushButton::clicked, this, Guarded(&MenuPage::BtnRETURNClick));
}

void MenuPage::Place(int listX, int listY, int listW, int listH, int hintX, int hintY) {
  List->setGeometry(listX, listY, listW, listH);
  hint_->move(hintX, hintY);
}

void MenuPage::ShowTable(MenuTable table) {
  table_ = std::move(table);
  title_->setText(QString::fromStdString(table_.title));
  List->clear();
  for (const MenuEntry& entry : table_.entries) List->addItem(QString::fromStdString(entry.label));
  QStringList hint;
  for (const std::string& line : table_.hint) hint << QString::fromStdString(line);
  hint_->setText(hint.join('\n'));
  hint_->adjustSize();
}

void MenuPage::PerformRow(int row) {
  if (row < 0 || row >= static_cast<int>(table_.entries.size())) return;
  // The action may rebuild the table (or the page may close under it): keep the row.
  const MenuEntry entry = table_.entries[static_cast<std::size_t>(row)];
  PerformEntry(wb_, entry);
}

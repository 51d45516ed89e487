/*
 * Lays out the common menu page: a title, a centred list sized to show every line, a hint text and
 * a leave button. ShowTable replaces the stored table, refills the list from its labels and shows
 * the hint only when it has lines. PerformRow maps a chosen row back to its entry and runs it, and
 * the list's itemChosen signal leads straight to it.
 */
#include "pages/menupage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "pages/widgets.h"
#include "pages/namespace.h"

namespace sa::pages {

namespace {

// A menu shows all its lines, whatever the font: it asks for the room they take.
class WholeMenuList : public MenuList {
 public:
  explicit WholeMenuList(QWidget* parent) : MenuList(parent) {}
  static constexpr int least = 600;  // the narrowest the list is shown
  QSize sizeHint() const override {
    // The height adds up each row's hint and the frame on both sides; the width is the widest
    // label plus both frames and a margin of 24. Example: labels 300 pixels wide give 300 + 2
    // frames + 24, raised to the floor of 600; the least height is four font lines.
    int height = 2 * frameWidth();
    for (int r = 0; r < count(); ++r) height += sizeHintForRow(r);
    int width = 0;
    for (int r = 0; r < count(); ++r)
      width = std::max(width, fontMetrics().horizontalAdvance(item(r)->text()));
    width += 2 * frameWidth() + 24;
    return {std::max(width, least), std::max(height, fontMetrics().height() * 4)};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

MenuPage::MenuPage(Workbench& wb, Navigator& nav, const QString& caption, QWidget* parent,
                   const QString& leave)
    : Page(wb, nav, caption, parent) {
  AddTitle("");
  List = new WholeMenuList(this);
  Body()->addWidget(List, 0, Qt::AlignHCenter);
  hint_ = AddText({});
  Body()->setAlignment(hint_, Qt::AlignHCenter);
  BtnRETURN = AddLeaveButton(leave, &MenuPage::BtnRETURNClick);
  On(List, &MenuList::itemChosen, [this](int row) { PerformRow(row); });
}

void MenuPage::AddIntro(const QStringList& lines) {
  auto* intro = new QLabel(lines.join('\n'), this);
  intro->setTextFormat(Qt::PlainText);
  Body()->insertWidget(0, intro);
}

void MenuPage::ShowTable(MenuTable table) {
  table_ = std::move(table);
  AddTitle(QString::fromStdString(table_.title));
  List->clear();
  for (const MenuEntry& entry : table_.entries) List->addItem(QString::fromStdString(entry.label));
  List->updateGeometry();
  QStringList hint;
  for (const std::string& line : table_.hint) hint << QString::fromStdString(line);
  hint_->setText(hint.join('\n'));
  hint_->setVisible(!hint.isEmpty());
}

void MenuPage::PerformRow(int row) {
  // Rows outside the table, such as -1, are ignored.
  if (row < 0 || row >= static_cast<int>(table_.entries.size())) return;
  // The action may rebuild the table (or the page may close under it): keep the row.
  const MenuEntry entry = table_.entries[static_cast<std::size_t>(row)];
  PerformEntry(wb_, entry);
}

}  // namespace sa::pages

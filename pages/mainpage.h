// The main directory.
#pragma once

#include "pages/menupage.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFmainpage : public MenuPage {
  Q_OBJECT
 public:
  TFmainpage(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void ListMainClick(int row) { PerformRow(row); }

  MenuList*& ListMain = List;

 protected:
  // Leaving the main directory for the title page discards the data read and every result:
  // with data read, the user is asked first.
  bool MayLeave() override;
};

}  // namespace sa::pages

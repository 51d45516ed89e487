// The get-data menu: reading, plotting and transforming the data.
#pragma once

#include "pages/menupage.h"
#include "pages/namespace.h"

namespace sa::pages {

class TFgetdata : public MenuPage {
  Q_OBJECT
 public:
  TFgetdata(Workbench& wb, Navigator& nav, QWidget* parent = nullptr);

  void ListDataClick(int row) { PerformRow(row); }

  MenuList*& ListData = List;

 private:
  Status ReadTheData();
  template <class P>
  Status OpenPage();
};

}  // namespace sa::pages

// The Qt host's file-dialog details that need no dialog on the screen.
#include "pages/qthost.h"

#include <QDir>

#include "page_support.h"
#include "pages/navigator.h"

TEST(QtHostTest, FiltersAndTheFirstFolder) {
  App();
  EXPECT_EQ(QtHost::DialogFilter("Text files only|*.txt"), "Text files only (*.txt)");
  EXPECT_EQ(QtHost::DialogFilter("Text files only|*.txt;*.csv|All files|*"),
            "Text files only (*.txt *.csv);;All files (*)");
  EXPECT_EQ(QtHost::DialogFilter(""), "");
  Navigator nav;
  QtHost host(nav);
  EXPECT_EQ(host.StartFolder(), QDir::currentPath());
}

// The Qt host's file-dialog details that need no dialog on the screen.
#include <QDir>

#include "page_support.h"
#include "pages/qthost.h"

TEST(QtHostTest, FiltersAndTheFirstFolder) {
  App();
  EXPECT_EQ(QtHost::DialogFilter("Text files only|*.txt"), "Text files only (*.txt)");
  EXPECT_EQ(QtHost::DialogFilter(""), "");
  QtHost host;
  EXPECT_EQ(host.StartFolder(), QDir::currentPath());
}

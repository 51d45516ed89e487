// The page tests run under the program's own application object, so that its event-loop
// boundary is what they exercise. Tests are headless: without a platform named, the
// offscreen one is taken, with a desktop screen of 2560 by 1440.
#include <gtest/gtest.h>

#include "pages/application.h"

using namespace sa::pages;

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" WB_TEST_DATA "/screens/2560x1440.json");
  GuardedApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The page tests run under the program's own application object, so that its event-loop
// boundary is what they exercise. Tests are headless: without a platform named, the
// offscreen one is taken.
#include <gtest/gtest.h>

#include "pages/application.h"

using namespace sa::pages;

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  GuardedApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The probe for a display, asked before the toolkit starts.
#include "graphs/qt/display.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <filesystem>
#include <fstream>

using namespace sa::graphs_qt;

namespace {

// The test changes process-wide environment variables, so it saves the four it touches and puts
// each back afterwards. EXPECT_EQ does not abort the loop, so the restore at the end still runs
// when a case fails.
TEST(Display, TheProbeHonoursTheChosenPlatformAndFindsTheDisplaysSockets) {
  const std::array<const char*, 4> names = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                            "XDG_RUNTIME_DIR"};
  std::array<QByteArray, 4> saved;
  std::array<bool, 4> wasSet{};
  // Whether each variable was set is kept apart from its value, so that one that was unset is
  // unset again rather than set empty.
  for (std::size_t i = 0; i < names.size(); ++i) {
    wasSet[i] = qEnvironmentVariableIsSet(names[i]);
    saved[i] = qgetenv(names[i]);
  }
  // A Wayland socket stands in the runtime folder.
  const std::filesystem::path runtime = std::filesystem::path(WB_TEST_OUTPUT) / "runtime";
  std::filesystem::create_directories(runtime);
  // Only wayland-7 is created, so the case naming wayland-8 points at a socket that is not there
  // and must report no display.
  std::ofstream(runtime / "wayland-7") << "";

  struct Case {
    const char *platform, *x, *wayland;
    bool expected;
  };
  const Case cases[] = {
      {"", "", "", false},
      {"offscreen", "", "", true},
      {"xcb", "", "", false},            // Qt would end the process
      {"xcb", ":987", "", false},        // a local display without its socket
      {"xcb", "otherhost:0", "", true},  // a remote display is trusted
      {"wayland;xcb", "", "wayland-7", true},
      {"wayland", "", "wayland-8", false},
      {"", ":987.0", "", false},
      {"", "", "wayland-7", true},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.platform, c.x, c.wayland};
    // An empty field unsets the variable rather than setting it empty, so nothing carries over
    // from the previous case. Index i pairs each value with the first three entries of names.
    for (std::size_t i = 0; i < 3; ++i)
      if (*values[i])
        qputenv(names[i], values[i]);
      else
        qunsetenv(names[i]);
    // The runtime folder is set again in every case, so the Wayland names are looked up in the
    // test's own folder.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    EXPECT_EQ(HasDisplay(), c.expected) << c.platform << " / " << c.x << " / " << c.wayland;
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    if (wasSet[i])
      qputenv(names[i], saved[i]);
    else
      qunsetenv(names[i]);
}

}  // namespace

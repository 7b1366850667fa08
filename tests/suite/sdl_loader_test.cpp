// The window and sound part is opened only when asked for: a process that never asks has none of SDL,
// PROJ and libarchive mapped (those open when a window or sound, a position or a pack needs them),
// and the part, once opened, is this build's own and reaches SDL.
#include "suite/sdl_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "pc/machine.h"

namespace skykit::suite {
namespace {

bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream all;
  all << maps.rdbuf();
  return all.str().find(library) != std::string::npos;
}

TEST(SdlPlugin, NothingOfSdlProjOrLibarchiveIsLoadedUntilWanted) {
  EXPECT_FALSE(Mapped("libSDL2"));
  EXPECT_FALSE(Mapped("libproj"));
  EXPECT_FALSE(Mapped("libarchive"));
  std::string error;
  const hosts::SdlPlugin* plugin = LoadSdlPlugin(&error);
  ASSERT_NE(plugin, nullptr) << error;
  EXPECT_EQ(plugin->version, hosts::kSdlPluginVersion);
  EXPECT_TRUE(Mapped("libSDL2"));
  EXPECT_EQ(LoadSdlPlugin(nullptr), plugin);  // opened once
}

TEST(SdlPlugin, WindowWithoutADisplayFailsWithTheHostsMessage) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  std::string error;
  const hosts::SdlPlugin* plugin = LoadSdlPlugin(&error);
  ASSERT_NE(plugin, nullptr) << error;
  pc::Machine machine;
  hosts::WindowHost window = plugin->open_window(machine, "", 9, &error);
  EXPECT_EQ(window.host, nullptr);
  EXPECT_NE(error.find("no display for a window"), std::string::npos) << error;
}

}  // namespace
}  // namespace skykit::suite

// The suite's menu in the window, end to end: keys from SDL events reach the program in real time, and
// the window shows what the headless host shows for the same keys.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "console/settings.h"
#include "hosts/headless/screen_dump.h"
#include "hosts/headless/screen_png.h"
#include "hosts/sdl/sdl_frame.h"
#include "hosts/sdl/sdl_host.h"
#include "sdl_test_display.h"
#include "suite/run_loop.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace skykit::hosts {
namespace {

using namespace std::chrono_literals;

void PushKeyDown(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

TEST(SdlSkMenu, WindowShowsWhatTheHeadlessHostShowsForTheSameKeys) {
  if (!testing::EnsureDisplay()) GTEST_SKIP() << "no X display and no Xvfb";
  if (!pc::SystemGlyphs(16).available()) GTEST_SKIP() << "no console fonts";

  // The headless run: the menu with its Programs pull-down open and the second item chosen.
  skykit::testing::Session headless;
  headless.InstallSettings();
  headless.Start("SKMENU", "{Enter}{Down}");
  ASSERT_FALSE(headless.ended());
  std::string want_text = headless.Screen();
  skykit::testing::Session untouched;
  untouched.InstallSettings();
  untouched.Start("SKMENU");
  ASSERT_NE(untouched.Screen(), want_text) << "the keys must change the screen for this test to mean anything";

  // The same installation on a machine shown in the window.
  skykit::testing::TempDir dir;
  dir.Write("C/SKY/PARM.OVL", console::FormatSettings(skykit::testing::Session::DefaultSettings()));
  for (const char* d : {"C/SKY/ADV", "C/SKY/AIRPORT", "C/SKY/AIRCRAFT", "C/FS4"}) {
    std::filesystem::create_directories(dir.path() / d);
  }
  pc::Machine machine;
  machine.drives.Map('C', dir.path() / "C");
  machine.drives.SetCurrentDrive('C');
  machine.drives.ChangeDir("C:\\SKY");
  machine.clock.SetStart({1993, 6, 15}, 10 * 3600);
  std::string error;
  auto host = SdlHost::Create(machine, &error);
  ASSERT_NE(host, nullptr) << error;
  machine.set_host(host.get());

  // A person at the keyboard: keys a little apart once the menu is up, then the window is closed.
  std::thread typist([] {
    std::this_thread::sleep_for(1500ms);
    PushKeyDown(SDLK_RETURN);
    std::this_thread::sleep_for(400ms);
    PushKeyDown(SDLK_DOWN);
    std::this_thread::sleep_for(800ms);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  suite::RunEnd end = suite::RunPrograms(machine, "SKMENU", "");
  typist.join();
  EXPECT_EQ(end.kind, suite::EndKind::kHostClosed) << end.Describe();
  EXPECT_EQ(ScreenText(machine), want_text);

  auto path = (std::filesystem::temp_directory_path() / ("skykit_skmenu_" + std::to_string(::getpid()) + ".png"))
                  .string();
  ASSERT_TRUE(host->SaveScreenshot(path, &error)) << error;
  auto shot = testing::ReadPng(path, &error);
  std::filesystem::remove(path);
  ASSERT_TRUE(shot.has_value()) << error;
  machine.set_host(nullptr);

  // Cell for cell against the headless PNG picture of the same machine, except where the window
  // draws the pointer or the cursor on top.
  RgbImage headless_png = RenderScreen(machine);
  Placement p = host->placement();
  int scale = p.w / headless_png.width;
  ASSERT_GE(scale, 1);
  const auto& mouse = machine.mouse;
  int pointer_row = mouse.visible() ? mouse.y() / 8 : -1, pointer_col = mouse.x() / 8;
  bool cursor = !machine.video.cursor_shape().Hidden();
  int cursor_row = machine.video.cursor_row(), cursor_col = machine.video.cursor_col();
  int differing_cells = 0;
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      if ((r == pointer_row && c == pointer_col) || (cursor && r == cursor_row && c == cursor_col)) continue;
      bool same = true;
      for (int y = 0; y < 16 && same; ++y) {
        for (int x = 0; x < 8 && same; ++x) {
          int fx = c * 8 + x, fy = r * 16 + y;
          same = shot->At(p.x + fx * scale + scale / 2, p.y + fy * scale + scale / 2) ==
                 PackRgb(headless_png.At(fx, fy));
        }
      }
      if (!same) ++differing_cells;
    }
  }
  EXPECT_EQ(differing_cells, 0);
}

}  // namespace
}  // namespace skykit::hosts

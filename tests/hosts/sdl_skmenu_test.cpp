// The suite's menu in the window, end to end: keys as SDL events reach the program running in real
// time, and the window shows what the headless host shows for the same keys.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <vector>

#include "console/settings.h"
#include "hosts/headless/screen_dump.h"
#include "hosts/headless/screen_png.h"
#include "hosts/sdl/sdl_frame.h"
#include "hosts/sdl/sdl_host.h"
#include "pc/clock.h"
#include "pc/machine.h"
#include "sdl_test_display.h"
#include "suite/run_loop.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace skykit::hosts {
namespace {

SDL_Event KeyDown(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  return e;
}

// A person at the window: puts the next event in SDL's queue only once the program has waited for
// input for a clock tick, so the run does not depend on how fast this machine is.
class Typist : public pc::Host {
 public:
  Typist(SdlHost& window, std::vector<SDL_Event> events) : window_(window), events_(events.begin(), events.end()) {}

  void OnEmptyPoll(pc::Machine& machine) override {
    std::uint64_t now = machine.clock.now_ns();
    if (machine.activity() != last_activity_) {
      last_activity_ = machine.activity();
      waiting_since_ns_ = now;
    } else if (!events_.empty() && now - waiting_since_ns_ >= pc::TicksToNs(1)) {
      SDL_PushEvent(&events_.front());
      events_.pop_front();
      waiting_since_ns_ = now;
    }
    window_.OnEmptyPoll(machine);
  }
  void OnTimePassed(pc::Machine& machine, std::uint64_t ns) override { window_.OnTimePassed(machine, ns); }

 private:
  SdlHost& window_;
  std::deque<SDL_Event> events_;
  std::uint64_t last_activity_ = ~0ull;
  std::uint64_t waiting_since_ns_ = 0;
};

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
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Typist typist(*host, {KeyDown(SDLK_RETURN), KeyDown(SDLK_DOWN), quit});
  machine.set_host(&typist);
  suite::RunEnd end = suite::RunPrograms(machine, "SKMENU", "");
  EXPECT_EQ(end.kind, suite::EndKind::kHostClosed) << end.Describe();
  EXPECT_EQ(ScreenText(machine), want_text);

  auto path =
      (std::filesystem::temp_directory_path() / ("skykit_skmenu_" + std::to_string(::getpid()) + ".png")).string();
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
        for (int x = 0; x < 9 && same; ++x) {
          int fx = c * 9 + x, fy = r * 16 + y;
          same =
              shot->At(p.x + fx * scale + scale / 2, p.y + fy * scale + scale / 2) == PackRgb(headless_png.At(fx, fy));
        }
      }
      if (!same) ++differing_cells;
    }
  }
  EXPECT_EQ(differing_cells, 0);
}

}  // namespace
}  // namespace skykit::hosts

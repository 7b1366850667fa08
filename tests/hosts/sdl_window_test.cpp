// The window host on a real X display: the desktop's when DISPLAY is set, otherwise a private Xvfb
// started for these tests. Skipped when there is neither.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/screen_png.h"
#include "hosts/sdl/sdl_frame.h"
#include "hosts/sdl/sdl_host.h"
#include "pc/machine.h"
#include "sdl_test_display.h"

namespace skykit::hosts {
namespace {

using testing::Picture;

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::EnsureDisplay()) GTEST_SKIP() << "no X display and no Xvfb";
    if (!pc::SystemGlyphs(16).available()) GTEST_SKIP() << "no console fonts";
    machine.video.set_cursor_shape({0x20, 0});
    std::string error;
    host = SdlHost::Create(machine, &error);
    ASSERT_NE(host, nullptr) << error;
    machine.set_host(host.get());
  }
  void TearDown() override {
    machine.set_host(nullptr);
    host.reset();
  }

  // The window's picture as written by the screenshot, the size of the window's output; nothing (and a
  // failure saying why) when there is none, so that no test reads pixels of a picture not taken.
  std::optional<Picture> Screenshot() {
    auto path =
        (std::filesystem::temp_directory_path() / ("skykit_sdl_" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    EXPECT_TRUE(host->SaveScreenshot(path, &error)) << error;
    auto image = testing::ReadPng(path, &error);
    std::filesystem::remove(path);
    if (!image) {
      ADD_FAILURE() << "no screenshot: " << error;
    } else if (image->width != host->output_width() || image->height != host->output_height()) {
      ADD_FAILURE() << "the screenshot is " << image->width << "x" << image->height << ", the window's output "
                    << host->output_width() << "x" << host->output_height();
      return std::nullopt;
    }
    return image;
  }

  // The program's next look for input ends the run as a closed window does.
  void ExpectTheHostEndsTheRun() {
    try {
      machine.IdlePoll();
      FAIL() << "the run went on";
    } catch (const pc::MachineHalt& halt) {
      EXPECT_EQ(halt.reason, pc::HaltReason::kHostClosed);
    }
  }

  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void PushKey(SDL_Keycode sym, std::uint16_t mod, const char* text = nullptr) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = sym;
    down.key.keysym.mod = mod;
    Push(down);
    if (text != nullptr) {
      SDL_Event t{};
      t.type = SDL_TEXTINPUT;
      std::snprintf(t.text.text, sizeof t.text.text, "%s", text);
      Push(t);
    }
  }

  pc::Machine machine;
  std::unique_ptr<SdlHost> host;
};

TEST_F(SdlWindow, ShowsThePagePixelForPixelScaledByAWholeNumber) {
  const struct {
    int row, col;
    char ch;
    std::uint8_t attr;
  } cells[] = {{0, 0, 'S', 0x1E}, {12, 40, '\xCD', 0x4F}, {24, 79, 'k', 0x70}, {5, 5, '\xB1', 0x06}};
  for (const auto& c : cells) machine.video.Set(0, c.row, c.col, {static_cast<std::uint8_t>(c.ch), c.attr});
  host->Present(true);
  auto shot = Screenshot();
  ASSERT_TRUE(shot.has_value());
  Placement p = host->placement();
  ASSERT_GT(p.w, 0);
  ASSERT_EQ(p.w % kTextWidthPx, 0) << "whole-number scale";
  int scale = p.w / kTextWidthPx;
  ASSERT_EQ(p.h, kTextHeightPx * scale);

  const auto& glyphs = pc::SystemGlyphs(16);
  const auto& cga = pc::CgaPalette();
  for (const auto& c : cells) {
    std::uint32_t fg = PackRgb(cga[c.attr & 0x0F]), bg = PackRgb(cga[(c.attr >> 4) & 0x07]);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 9; ++x) {
        std::uint32_t want = glyphs.PixelSet9(static_cast<std::uint8_t>(c.ch), x, y) ? fg : bg;
        // The centre of the scaled pixel.
        int wx = p.x + (c.col * 9 + x) * scale + scale / 2, wy = p.y + (c.row * 16 + y) * scale + scale / 2;
        ASSERT_EQ(shot->At(wx, wy), want) << "cell " << c.row << "," << c.col << " pixel " << x << "," << y;
      }
    }
  }
  // Outside the page the window is black.
  if (p.x > 0) {
    EXPECT_EQ(shot->At(p.x - 1, p.y), 0u);
  }
}

TEST_F(SdlWindow, ShowsWhatTheHeadlessScreenshotShows) {
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      auto n = static_cast<std::uint8_t>(r * 80 + c);
      machine.video.Set(0, r, c, {n, static_cast<std::uint8_t>(n & 0x7F)});  // nothing blinks
    }
  }
  host->Present(true);
  auto shot = Screenshot();
  ASSERT_TRUE(shot.has_value());
  RgbImage headless = RenderScreen(machine);
  Placement p = host->placement();
  ASSERT_EQ(p.w % headless.width, 0);
  int scale = p.w / headless.width;
  ASSERT_GE(scale, 1);
  int mismatches = 0;
  for (int y = 0; y < headless.height; ++y) {
    for (int x = 0; x < headless.width; ++x) {
      for (int k = 0; k < scale * scale; ++k) {
        if (shot->At(p.x + x * scale + k % scale, p.y + y * scale + k / scale) != PackRgb(headless.At(x, y))) {
          ++mismatches;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(SdlWindow, GraphicsScreenKeepsItsProportionsAtAWholeScale) {
  host->Present(true);
  machine.graphics.SetMode(pc::VideoMode::kEga640x350);
  machine.graphics.SetPixel(320, 175, 12);
  host->Present();
  auto shot = Screenshot();
  ASSERT_TRUE(shot.has_value());
  Placement p = host->placement();
  EXPECT_EQ(p, PlaceFrame(640, 350, host->output_width(), host->output_height()));
  ASSERT_EQ(p.w * 350, p.h * 640);
  int scale = p.w / 640;
  ASSERT_GE(scale, 1);
  EXPECT_EQ(shot->At(p.x + 320 * scale, p.y + 175 * scale), PackRgb(pc::CgaPalette()[12]));
  EXPECT_EQ(shot->At(p.x + 321 * scale, p.y + 175 * scale), 0u);
}

TEST_F(SdlWindow, KeysArriveOnceAsBiosWords) {
  PushKey(SDLK_a, KMOD_NONE, "a");
  PushKey(SDLK_x, KMOD_LALT, "x");  // X11 sends the text of Alt keys too: it must not type
  PushKey(SDLK_F1, KMOD_NONE);
  PushKey(SDLK_KP_8, KMOD_NUM, "8");
  PushKey(SDLK_c, KMOD_LCTRL);
  host->PumpEvents();
  std::vector<std::uint16_t> got;
  while (auto w = machine.keyboard.Pop()) got.push_back(*w);
  EXPECT_EQ(got, (std::vector<std::uint16_t>{0x1E61, 0x2D00, 0x3B00, 0x4838, 0x2E03}));
}

TEST_F(SdlWindow, ProgramsCapsLockBitStandsUntilTheLockKeyIsPressed) {
  machine.keyboard.set_flags(machine.keyboard.flags() ^ pc::key_flags::kCaps);  // unlike the real lock
  bool pc_caps = (machine.keyboard.flags() & pc::key_flags::kCaps) != 0;
  PushKey(SDLK_a, static_cast<std::uint16_t>(SDL_GetModState()), pc_caps ? "a" : "A");
  host->PumpEvents();
  EXPECT_EQ(machine.keyboard.Pop(), pc_caps ? 0x1E41 : 0x1E61);
  EXPECT_EQ((machine.keyboard.flags() & pc::key_flags::kCaps) != 0, pc_caps);
}

TEST_F(SdlWindow, MouseInDriverCoordinates) {
  machine.mouse.Reset();
  Placement p = host->placement();
  int scale = p.w / kTextWidthPx;
  ASSERT_GE(scale, 1);
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(host->window(), &win_w, &win_h);
  ASSERT_EQ(win_w, host->output_width()) << "this test assumes a display without scaling";
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = p.x + (10 * 9 + 3) * scale;  // cell row 5, column 10
  move.motion.y = p.y + (5 * 16 + 9) * scale;
  Push(move);
  host->PumpEvents();
  EXPECT_EQ(machine.mouse.x(), 80);
  EXPECT_EQ(machine.mouse.y(), 40);

  // A click where the desktop's pointer is leaves a position the program set in place.
  machine.mouse.MoveTo(16, 16);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = move.motion.x;
  press.button.y = move.motion.y;
  Push(press);
  host->PumpEvents();
  EXPECT_EQ(machine.mouse.x(), 16);
  EXPECT_EQ(machine.mouse.y(), 16);
  EXPECT_TRUE(machine.mouse.ButtonDown(pc::MouseButton::kLeft));
  EXPECT_EQ(machine.mouse.TakePresses(pc::MouseButton::kLeft), 1);
}

TEST_F(SdlWindow, ClosingTheWindowEndsTheRun) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  ExpectTheHostEndsTheRun();
}

TEST_F(SdlWindow, CtrlBracketListsTheHostKeysInTheTitleAndQEndsTheRun) {
  EXPECT_NE(std::string(SDL_GetWindowTitle(host->window())).find("Ctrl-] host keys"), std::string::npos);
  PushKey(SDLK_RIGHTBRACKET, KMOD_LCTRL);
  host->PumpEvents();
  std::string title = SDL_GetWindowTitle(host->window());
  EXPECT_NE(title.find("Q quit"), std::string::npos) << title;
  EXPECT_FALSE(machine.keyboard.Pop()) << "the chord is the host's, not the PC's";
  PushKey(SDLK_q, KMOD_NONE, "q");
  ExpectTheHostEndsTheRun();
  EXPECT_FALSE(machine.keyboard.Pop()) << "the Q is the host's too";
}

TEST_F(SdlWindow, SigtermEndsTheRunTheOrderlyWay) {
  // Regression: once the sound device had been tried and closed, SDL's own handler was gone and
  // SIGTERM did nothing at all.
  ASSERT_EQ(std::raise(SIGTERM), 0);
  ExpectTheHostEndsTheRun();
}

TEST(SdlWindowNoDisplay, SaysWhatToUseInstead) {
  // No display at all, and a DISPLAY nobody answers at (SDL would fall back to drawing off screen,
  // an invisible window nobody can type into).
  for (const char* display : {static_cast<const char*>(nullptr), ":7391"}) {
    SCOPED_TRACE(display ? display : "no DISPLAY");
    // Runs in a child so that the environment change stays there.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (display) {
        ::setenv("DISPLAY", display, 1);
      } else {
        ::unsetenv("DISPLAY");
      }
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("SDL_VIDEODRIVER");
      pc::Machine m;
      std::string error;
      auto host = MakeSdlHost(m, &error);
      bool ok = host == nullptr && error.find("--host terminal") != std::string::npos;
      ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

}  // namespace
}  // namespace skykit::hosts

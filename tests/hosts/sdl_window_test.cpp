// The window host on a real X display: the desktop's when DISPLAY is set, otherwise a private Xvfb
// started for these tests. Skipped when there is neither.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hosts/sdl/png_file.h"
#include "hosts/sdl/sdl_frame.h"
#include "hosts/sdl/sdl_host.h"
#include "pc/machine.h"

namespace skykit::hosts {
namespace {

// A private X server: Xvfb chooses a free display number and writes it to a pipe (-displayfd).
class PrivateXServer {
 public:
  static PrivateXServer& Get() {
    static PrivateXServer server;
    return server;
  }
  bool Ready() const { return ready_; }
  ~PrivateXServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

 private:
  PrivateXServer() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
      ready_ = true;
      return;
    }
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               "-noreset",  // a server that resets when its last client leaves refuses the next one meanwhile
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      return;
    }
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;  // Xvfb is not installed or did not start
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ready_ = true;
  }

  pid_t pid_ = -1;
  bool ready_ = false;
};

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateXServer::Get().Ready()) GTEST_SKIP() << "no X display and no Xvfb";
    if (!pc::SystemGlyphs(16).available()) GTEST_SKIP() << "no console fonts";
    // The software renderer draws the same pixels on every machine.
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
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

  // The window's picture as written by the screenshot.
  RgbImage Screenshot() {
    auto path = (std::filesystem::temp_directory_path() / ("skykit_sdl_" + std::to_string(::getpid()) + ".png"))
                    .string();
    std::string error;
    EXPECT_TRUE(host->SaveScreenshot(path, &error)) << error;
    auto image = ReadPng(path, &error);
    std::filesystem::remove(path);
    EXPECT_TRUE(image.has_value()) << error;
    return image.value_or(RgbImage{});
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
  RgbImage shot = Screenshot();
  ASSERT_EQ(shot.width, host->output_width());
  ASSERT_EQ(shot.height, host->output_height());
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
      for (int x = 0; x < 8; ++x) {
        std::uint32_t want = glyphs.PixelSet(static_cast<std::uint8_t>(c.ch), x, y) ? fg : bg;
        // The centre of the scaled pixel.
        int wx = p.x + (c.col * 8 + x) * scale + scale / 2, wy = p.y + (c.row * 16 + y) * scale + scale / 2;
        ASSERT_EQ(shot.At(wx, wy), want) << "cell " << c.row << "," << c.col << " pixel " << x << "," << y;
      }
    }
  }
  // Outside the page the window is black.
  if (p.x > 0) {
    EXPECT_EQ(shot.At(p.x - 1, p.y), 0u);
  }
}

TEST_F(SdlWindow, ScreenshotMatchesTheInMemoryPicture) {
  for (int c = 0; c < 80; ++c) {
    machine.video.Set(0, 3, c, {static_cast<std::uint8_t>(0x20 + c), static_cast<std::uint8_t>(c & 0x7F)});
  }
  host->Present(true);
  RgbImage shot = Screenshot();
  Frame frame = RenderFrame(machine, pc::SystemGlyphs(16), BlinkPhaseAt(machine.clock.now_ns()));
  Placement p = host->placement();
  int scale = p.w / frame.width;
  ASSERT_GE(scale, 1);
  int mismatches = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (shot.At(p.x + x * scale, p.y + y * scale) != frame.At(x, y)) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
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

TEST_F(SdlWindow, MouseInDriverCoordinates) {
  machine.mouse.Reset();
  Placement p = host->placement();
  int scale = p.w / kTextWidthPx;
  ASSERT_GE(scale, 1);
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &win_w, &win_h);
  ASSERT_EQ(win_w, host->output_width()) << "this test assumes a display without scaling";
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = p.x + (10 * 8 + 3) * scale;  // cell row 5, column 10
  move.motion.y = p.y + (5 * 16 + 9) * scale;
  Push(move);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = move.motion.x;
  press.button.y = move.motion.y;
  Push(press);
  host->PumpEvents();
  EXPECT_EQ(machine.mouse.x(), 80);
  EXPECT_EQ(machine.mouse.y(), 40);
  EXPECT_TRUE(machine.mouse.ButtonDown(pc::MouseButton::kLeft));
  EXPECT_EQ(machine.mouse.TakePresses(pc::MouseButton::kLeft), 1);
}

TEST_F(SdlWindow, ClosingTheWindowEndsTheRun) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  try {
    machine.IdlePoll();
    FAIL() << "the run went on";
  } catch (const pc::MachineHalt& halt) {
    EXPECT_EQ(halt.reason, pc::HaltReason::kHostClosed);
  }
}

TEST(SdlWindowNoDisplay, SaysWhatToUseInstead) {
  // Runs in a child so that the environment change stays there.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::unsetenv("DISPLAY");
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

}  // namespace
}  // namespace skykit::hosts

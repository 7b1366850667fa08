// The window shows a timed notice while it stands: what the program drew before a wait is on the X
// display during the wait, read from the display by a second client as a person would see it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "hosts/sdl/sdl_host.h"
#include "pc/machine.h"
#include "sdl_test_display.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace skykit::hosts {
namespace {

using namespace std::chrono_literals;

// The colour at a window pixel as the X server holds it, `after` from now, read over its own connection.
std::future<unsigned long> PixelLater(unsigned long window, int x, int y, std::chrono::milliseconds after) {
  return std::async(std::launch::async, [=] {
    std::this_thread::sleep_for(after);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return ~0ul;
    unsigned long pixel = ~0ul;
    if (XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap)) {
      pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
      XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixel;
  });
}

TEST(SdlTimedNotice, WhatWasDrawnBeforeAWaitIsOnTheDisplayDuringIt) {
  if (!testing::EnsureDisplay()) GTEST_SKIP() << "no X display and no Xvfb";
  if (!pc::SystemGlyphs(16).available()) GTEST_SKIP() << "no console fonts";
  pc::Machine machine;
  machine.video.set_cursor_shape({0x20, 0});
  std::string error;
  auto host = SdlHost::Create(machine, &error);
  ASSERT_NE(host, nullptr) << error;
  machine.set_host(host.get());
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(host->window(), &wm)) << SDL_GetError();
  ASSERT_EQ(wm.subsystem, SDL_SYSWM_X11);

  // A frame was presented just now (the key that asked for the notice); then the notice, a row of
  // white full blocks, and a one-second wait.
  host->Present(true);
  for (int c = 0; c < 80; ++c) machine.video.Set(0, 12, c, {0xDB, 0x0F});
  Placement p = host->placement();
  int x = p.x + p.w / 2, y = p.y + p.h * (12 * 16 + 8) / 400;
  auto during = PixelLater(wm.info.x11.window, x, y, 400ms);
  machine.Wait(1'000'000'000);
  EXPECT_EQ(during.get(), 0xFFFFFFul) << "the notice row was not on the display during the wait";
  machine.set_host(nullptr);
}

}  // namespace
}  // namespace skykit::hosts

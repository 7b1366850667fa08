#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>

#include "hosts/headless/screen_png.h"
#include "hosts/sdl/sdl_keys.h"
#include "pc/machine.h"

namespace skykit::hosts {
namespace {

using namespace std::chrono_literals;

constexpr const char* kWindowTitle = "SKYKIT";
constexpr const char* kNoWindowAdvice = "; use --host terminal to run in this terminal instead";

// The smallest window: a quarter of the text page.
constexpr int kMinWindowW = 320, kMinWindowH = 200;

std::atomic<bool> g_host_alive{false};

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  // An explicit SDL_VIDEODRIVER (kmsdrm on a console, say) is the user's choice to try.
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// SDL's drivers that draw nowhere, which it falls back to when no display answers. Only an explicit
// SDL_VIDEODRIVER asking for one of them gets one.
bool DrawsOffScreen(const char* driver) {
  if (driver == nullptr) return true;
  std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked == nullptr || name != asked;
}

// " at DISPLAY=:1", or nothing when DISPLAY is not set.
std::string WhereDisplayIs() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0' ? std::string(" at DISPLAY=") + display : std::string();
}

// Whether anything on the text page blinks, so that the blink phase matters to the picture.
bool AnythingBlinks(const pc::Machine& machine) {
  const auto& video = machine.video;
  if (!video.blink()) return false;
  int page = video.active_page();
  for (int r = 0; r < pc::kRows; ++r) {
    for (int c = 0; c < pc::kColumns; ++c) {
      if (video.At(page, r, c).attr & 0x80) return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<pc::Host> MakeSdlHost(pc::Machine& machine, std::string* error) {
  return SdlHost::Create(machine, error);
}

std::unique_ptr<SdlHost> SdlHost::Create(pc::Machine& machine, std::string* error) {
  auto fail = [error](const std::string& msg) {
    if (error) *error = msg;
    return std::unique_ptr<SdlHost>();
  };
  if (!HasDisplay()) return fail(std::string("no display for a window (DISPLAY is not set)") + kNoWindowAdvice);
  const pc::Cp437Glyphs& glyphs = pc::SystemGlyphs(kCellHeightPx);
  if (!glyphs.available()) {
    return fail("no console font found in " + pc::ConsoleFontDir().string() +
                " (install console-setup-linux)" + kNoWindowAdvice);
  }
  if (g_host_alive.exchange(true)) return fail("a window host is already running");

  // Ctrl-C in the terminal that started the suite closes the window the orderly way.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
  // A window among others, not a game: the desktop keeps compositing it and may blank the screen.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // With only an X display named, SDL need not try Wayland first (whose library complains on the
  // terminal about XDG_RUNTIME_DIR when there is none).
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    g_host_alive = false;
    return fail("cannot open a window" + WhereDisplayIs() + ": " + SDL_GetError() + kNoWindowAdvice);
  }
  if (DrawsOffScreen(SDL_GetCurrentVideoDriver())) {
    // The display named did not answer and SDL fell back to a window nobody sees or types into.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_host_alive = false;
    return fail("cannot open a window" + WhereDisplayIs() + ": no display answers" + kNoWindowAdvice);
  }
  // Twice the text page where the desktop has room for it, else the page itself.
  int scale = 2;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
      (usable.w < 2 * kTextWidthPx || usable.h < 2 * kTextHeightPx + 40)) {
    scale = 1;
  }
  SDL_Window* window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kTextWidthPx * scale, kTextHeightPx * scale, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_host_alive = false;
    return fail("cannot open a window: " + why + kNoWindowAdvice);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_host_alive = false;
    return fail("cannot draw in the window: " + why + kNoWindowAdvice);
  }
  SDL_SetWindowMinimumSize(window, kMinWindowW, kMinWindowH);
  std::unique_ptr<SdlHost> host(new SdlHost(machine, window, renderer));
  host->PumpEvents();
  host->Present(true);
  return host;
}

SdlHost::SdlHost(pc::Machine& machine, SDL_Window* window, SDL_Renderer* renderer)
    : machine_(machine), window_(window), renderer_(renderer), pacer_(*this) {
  SDL_StartTextInput();
  // The PC draws its own pointer; the desktop's would hide it.
  if (machine.mouse.installed()) SDL_ShowCursor(SDL_DISABLE);
  // The locks start as the real keyboard has them.
  auto mod = static_cast<std::uint16_t>(SDL_GetModState());
  machine.keyboard.set_flags(KeyFlagsFor(mod, static_cast<std::uint16_t>(mod ^ kSdlLockMods), machine.keyboard.flags()));
  last_mod_ = mod;
  UpdateOutputSize();
  pacer_.Start(machine.clock.now_ns());
}

SdlHost::~SdlHost() {
  SDL_StopTextInput();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g_host_alive = false;
}

void SdlHost::CheckClosing(pc::Machine& machine) {
  if (close_requested_) machine.Halt(pc::HaltReason::kHostClosed);
}

void SdlHost::UpdateOutputSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    out_w_ = w;
    out_h_ = h;
  }
}

bool SdlHost::Draw(bool read_back, std::string* error, const std::string& path) {
  auto fail = [error](const std::string& msg) {
    if (error) *error = msg;
    return false;
  };
  UpdateOutputSize();
  Frame frame = RenderFrame(machine_, pc::SystemGlyphs(kCellHeightPx), BlinkPhaseAt(machine_.clock.now_ns()));
  if (texture_ == nullptr || texture_w_ != frame.width || texture_h_ != frame.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                 frame.height);
    if (texture_ == nullptr) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    texture_w_ = frame.width;
    texture_h_ = frame.height;
  }
  SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
  placement_ = PlaceFrame(frame.width, frame.height, out_w_, out_h_);
  // Whole-number scales keep every pixel square and sharp; a shrunk picture is smoothed instead.
  SDL_SetTextureScaleMode(texture_, placement_.w >= frame.width ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect dst{placement_.x, placement_.y, placement_.w, placement_.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  bool ok = true;
  if (read_back) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(out_w_) * out_h_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, argb.data(), out_w_ * 4) != 0) {
      ok = fail(std::string("cannot read the window's picture: ") + SDL_GetError());
    } else {
      RgbImage image{out_w_, out_h_, {}};
      image.pixels.reserve(argb.size());
      for (std::uint32_t p : argb) {
        image.pixels.push_back(
            {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)});
      }
      ok = WritePng(image, path, error);
    }
  }
  SDL_RenderPresent(renderer_);
  return ok;
}

void SdlHost::Present(bool force) {
  ShownState now;
  now.video = machine_.video.generation();
  now.graphics = machine_.graphics.generation();
  now.graphics_mode = machine_.graphics.graphics();
  now.pointer = machine_.mouse.visible();
  now.mouse_x = now.pointer ? machine_.mouse.x() : -1;
  now.mouse_y = now.pointer ? machine_.mouse.y() : -1;
  UpdateOutputSize();
  now.out_w = out_w_;
  now.out_h = out_h_;
  if (!now.graphics_mode) {
    BlinkPhase phase = BlinkPhaseAt(machine_.clock.now_ns());
    // Only a phase that shows makes a new picture: a hidden cursor or a page without blinking text
    // is drawn once.
    if (!machine_.video.cursor_shape().Hidden()) now.phase.cursor_on = phase.cursor_on;
    if (AnythingBlinks(machine_)) now.phase.text_on = phase.text_on;
  }
  if (!force && now == shown_) return;
  Draw(false, nullptr, {});
  shown_ = now;
}

bool SdlHost::SaveScreenshot(const std::string& path, std::string* error) {
  bool ok = Draw(true, error, path);
  shown_ = {};  // the next Present draws afresh
  return ok;
}

std::string SdlHost::DefaultScreenshotPath() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char name[64];
  std::strftime(name, sizeof name, "skykit-%Y%m%d-%H%M%S.png", &local);
  return name;
}

void SdlHost::Deliver(std::uint16_t word) {
  if (!pending_keys_.empty() || !machine_.keyboard.Push(word)) pending_keys_.push_back(word);
}

void SdlHost::DeliverPendingKeys() {
  while (!pending_keys_.empty() && machine_.keyboard.Push(pending_keys_.front())) pending_keys_.pop_front();
}

void SdlHost::UpdateFlags(std::uint16_t mod) {
  machine_.keyboard.set_flags(KeyFlagsFor(mod, last_mod_, machine_.keyboard.flags()));
  last_mod_ = mod;
}

void SdlHost::HandleKey(const SDL_Event& event) {
  auto mod = static_cast<std::uint16_t>(event.key.keysym.mod);
  UpdateFlags(mod);
  if (event.type != SDL_KEYDOWN) return;
  SdlKeyAction action = MapSdlKey(event.key.keysym.sym, mod);
  using Kind = SdlKeyAction::Kind;
  drop_text_ = (action.kind != Kind::kText && action.kind != Kind::kNone) || !TextIsTyping(mod);
  switch (action.kind) {
    case Kind::kNone:
    case Kind::kText:
      break;
    case Kind::kWord:
      // Ins leaves the Insert bit alone: the suite's field editor toggles it when it reads the key.
      Deliver(action.word);
      break;
    case Kind::kDiskChange:
      if (disk_handler_) disk_handler_(action.disk);
      break;
    case Kind::kScreenshot: {
      if (event.key.repeat) break;
      std::string path = screenshot_path_.empty() ? DefaultScreenshotPath() : screenshot_path_;
      std::string error;
      std::string title = SaveScreenshot(path, &error) ? std::string(kWindowTitle) + " - picture saved to " + path
                                                       : std::string(kWindowTitle) + " - " + error;
      SDL_SetWindowTitle(window_, title.c_str());
      break;
    }
    case Kind::kFullscreen:
      if (event.key.repeat) break;
      fullscreen_ = !fullscreen_;
      SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      break;
  }
}

void SdlHost::HandleMouseMotion(int win_x, int win_y) {
  // Window coordinates to the drawable's (they differ on high-density displays), then to the frame.
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  if (win_w <= 0 || win_h <= 0 || placement_.w <= 0 || placement_.h <= 0) return;
  long long x = static_cast<long long>(win_x) * out_w_ / win_w;
  long long y = static_cast<long long>(win_y) * out_h_ / win_h;
  int fw = 0, fh = 0;
  FrameSize(machine_, fw, fh);
  int fx = static_cast<int>(std::clamp<long long>((x - placement_.x) * fw / placement_.w, 0, fw - 1));
  int fy = static_cast<int>(std::clamp<long long>((y - placement_.y) * fh / placement_.h, 0, fh - 1));
  Point p = DriverForFrame(machine_, fx, fy);
  machine_.mouse.MoveTo(p.x, p.y);
}

void SdlHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      close_requested_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event);
      break;
    case SDL_TEXTINPUT: {
      auto mod = static_cast<std::uint16_t>(SDL_GetModState());
      if (drop_text_ || !TextIsTyping(mod)) break;
      bool pc_caps = (machine_.keyboard.flags() & pc::key_flags::kCaps) != 0;
      bool real_caps = (mod & KMOD_CAPS) != 0;
      for (std::uint16_t word : MapSdlText(event.text.text, pc_caps != real_caps)) Deliver(word);
      break;
    }
    case SDL_MOUSEMOTION:
      if (machine_.mouse.installed()) HandleMouseMotion(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!machine_.mouse.installed()) break;
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
      // Only motion moves the pointer: a click leaves a position the program set where it is.
      auto button = event.button.button == SDL_BUTTON_RIGHT ? pc::MouseButton::kRight : pc::MouseButton::kLeft;
      machine_.mouse.SetButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // The lock keys may have changed while another window had the keyboard.
          UpdateFlags(static_cast<std::uint16_t>(SDL_GetModState()));
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          shown_ = {};
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void SdlHost::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void SdlHost::TakeInput(WallClock::time_point deadline) {
  auto wait = deadline - WallClock::now();
  if (wait > 0ms) {
    // Whole milliseconds, rounded up so that a short wait still waits.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait + 999us).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(ms, 1000))) != 0) Handle(event);
  }
  PumpEvents();
}

void SdlHost::OnTimePassed(pc::Machine& machine, std::uint64_t /*ns*/) { pacer_.OnTimePassed(machine); }

void SdlHost::OnEmptyPoll(pc::Machine& machine) { pacer_.OnEmptyPoll(machine); }

}  // namespace skykit::hosts

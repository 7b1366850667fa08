#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>

#include "hosts/headless/screen_png.h"
#include "hosts/sdl/sdl_keys.h"
#include "pc/machine.h"

namespace skykit::hosts {
namespace {

using namespace std::chrono_literals;

constexpr const char* kWindowTitle = "SKYKIT";
// What the title bar says while nothing else is to be said: how to reach the host keys.
const std::string kTitleWithHint = std::string(kWindowTitle) + " - " + std::string(HostKeys::kHint);
constexpr const char* kNoWindowAdvice = "; use --host terminal to run in this terminal instead";

std::atomic<bool> g_host_alive{false};

// SIGTERM, SIGINT (Ctrl-C in the terminal that started the window) and SIGHUP close the window the
// orderly way. The host handles them itself: SDL's own handlers come and go with its subsystems (the
// sound device opened and closed again took them away).
volatile std::sig_atomic_t g_close_signal = 0;
constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_saved_actions[3];

void OnCloseSignal(int sig) { g_close_signal = sig; }

void InstallCloseHandlers() {
  g_close_signal = 0;
  struct sigaction sa {};
  sa.sa_handler = OnCloseSignal;
  sigemptyset(&sa.sa_mask);
  for (std::size_t i = 0; i < std::size(kCloseSignals); ++i) ::sigaction(kCloseSignals[i], &sa, &g_saved_actions[i]);
}

void RestoreCloseHandlers() {
  for (std::size_t i = 0; i < std::size(kCloseSignals); ++i) {
    ::sigaction(kCloseSignals[i], &g_saved_actions[i], nullptr);
  }
}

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

// SDL's video part, set up for a window among others; false with `error` set (without the advice)
// when no display answers.
bool StartVideo(std::string* error) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A window among others, not a game: the desktop keeps compositing it and may blank the screen.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's surface in the display's own shared memory, not behind a GL renderer: a cell that
  // changes is a few hundred pixels, and GL would bring threads and memory for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // With only an X display named, SDL need not try Wayland first (whose library complains on the
  // terminal about XDG_RUNTIME_DIR when there is none).
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = "cannot open a window" + WhereDisplayIs() + ": " + SDL_GetError();
    return false;
  }
  if (DrawsOffScreen(SDL_GetCurrentVideoDriver())) {
    // The display named did not answer and SDL fell back to a window nobody sees or types into.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = "cannot open a window" + WhereDisplayIs() + ": no display answers";
    return false;
  }
  return true;
}

// The window, twice the text page where the desktop has room for it, else the page itself, with a
// surface to draw in; null with `error` set (and the video part closed again) when it cannot be had.
SDL_Window* OpenWindow(int cell_width_px, std::string* error) {
  int scale = 2;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
      (usable.w < 2 * TextWidthPx(cell_width_px) || usable.h < 2 * kTextHeightPx + 40)) {
    scale = 1;
  }
  SDL_Window* window =
      SDL_CreateWindow(kTitleWithHint.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       TextWidthPx(cell_width_px) * scale, kTextHeightPx * scale, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Drawn straight into the window's own surface: a change goes to the display as the few pixels it
  // covers, with no GL context (and its threads and memory) for a picture this small.
  if (SDL_GetWindowSurface(window) == nullptr) {
    *error = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return window;
}

}  // namespace

std::unique_ptr<pc::Host> MakeSdlHost(pc::Machine& machine, std::string* error) {
  return SdlHost::Create(machine, error);
}

std::unique_ptr<SdlHost> SdlHost::Create(pc::Machine& machine, std::string* error, SdlHostParams params) {
  auto fail = [error](const std::string& msg) {
    if (error) *error = msg;
    return std::unique_ptr<SdlHost>();
  };
  if (!HasDisplay()) return fail(std::string("no display for a window (DISPLAY is not set)") + kNoWindowAdvice);
  const pc::Cp437Glyphs& glyphs = pc::SystemGlyphs(kCellHeightPx);
  if (!glyphs.available()) {
    return fail("no console font found in " + pc::ConsoleFontDir().string() + " (install console-setup-linux)" +
                kNoWindowAdvice);
  }
  if (g_host_alive.exchange(true)) return fail("a window host is already running");
  std::string why;
  SDL_Window* window = StartVideo(&why) ? OpenWindow(params.cell_width_px, &why) : nullptr;
  if (window == nullptr) {
    g_host_alive = false;
    return fail(why + kNoWindowAdvice);
  }
  // No smaller than the text page, where the desktop lets it be: below that the picture is cut off.
  SDL_SetWindowMinimumSize(window, TextWidthPx(params.cell_width_px), kTextHeightPx);
  std::unique_ptr<SdlHost> host(new SdlHost(machine, window, params));
  InstallCloseHandlers();
  host->PumpEvents();
  host->Present(true);
  return host;
}

SdlHost::SdlHost(pc::Machine& machine, SDL_Window* window, const SdlHostParams& params)
    : machine_(machine), window_(window), display_wait_(window), painter_(params.cell_width_px), pacer_(*this) {
  SDL_StartTextInput();
  // The PC draws its own pointer; the desktop's would hide it.
  if (machine.mouse.installed()) SDL_ShowCursor(SDL_DISABLE);
  // The locks start as the real keyboard has them.
  auto mod = static_cast<std::uint16_t>(SDL_GetModState());
  machine.keyboard.set_flags(
      KeyFlagsFor(mod, static_cast<std::uint16_t>(mod ^ kSdlLockMods), machine.keyboard.flags()));
  last_mod_ = mod;
  UpdateOutputSize();
  pacer_.Start(machine.clock.now_ns());
}

SdlHost::~SdlHost() {
  RestoreCloseHandlers();
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g_host_alive = false;
}

void SdlHost::CheckClosing(pc::Machine& machine) {
  if (close_requested_ || g_close_signal != 0) machine.Halt(pc::HaltReason::kHostClosed);
}

void SdlHost::UpdateOutputSize() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface != nullptr && surface->w > 0 && surface->h > 0) {
    out_w_ = surface->w;
    out_h_ = surface->h;
  }
}

namespace {

// Copies frame pixels `from` onto the window surface where the placement puts them: each surface
// pixel takes the frame pixel under its centre (a whole-number scale repeats pixels exactly; a
// window smaller than the frame skips some). Returns the surface rectangle written.
SDL_Rect CopyScaled(const Frame& frame, Rect from, const Placement& at, SDL_Surface* surface) {
  auto to_out_x = [&](int fx) { return at.x + static_cast<int>(static_cast<long long>(fx) * at.w / frame.width); };
  auto to_out_y = [&](int fy) { return at.y + static_cast<int>(static_cast<long long>(fy) * at.h / frame.height); };
  int x0 = std::max(0, to_out_x(from.x)), x1 = std::min(surface->w, to_out_x(from.x + from.w));
  int y0 = std::max(0, to_out_y(from.y)), y1 = std::min(surface->h, to_out_y(from.y + from.h));
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  std::uint32_t format = surface->format->format;
  bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  std::vector<int> src_x(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    src_x[static_cast<std::size_t>(x - x0)] =
        std::clamp(static_cast<int>(static_cast<long long>(x - at.x) * frame.width / at.w), 0, frame.width - 1);
  }
  for (int y = y0; y < y1; ++y) {
    int fy = std::clamp(static_cast<int>(static_cast<long long>(y - at.y) * frame.height / at.h), 0, frame.height - 1);
    const std::uint32_t* src = frame.pixels.data() + static_cast<std::size_t>(fy) * frame.width;
    auto* dst = reinterpret_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = x0; x < x1; ++x) {
      std::uint32_t p = src[src_x[static_cast<std::size_t>(x - x0)]];
      std::uint32_t v = direct ? p | surface->format->Amask  // opaque on a surface with alpha
                               : SDL_MapRGB(surface->format, static_cast<std::uint8_t>(p >> 16),
                                            static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p));
      SDL_memcpy4(dst + static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel, &v, 1);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool SdlHost::Draw(bool whole, std::string* error) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) {
    if (error) {
      *error = std::string("cannot draw in the window: ") + (surface ? "not a 32-bit surface" : SDL_GetError());
    }
    return false;
  }
  UpdateOutputSize();
  Rect changed = painter_.Update(machine_, pc::SystemGlyphs(kCellHeightPx), BlinkPhaseAt(machine_.clock.now_ns()));
  const Frame& frame = painter_.frame();
  Placement at = PlaceFrame(frame.width, frame.height, out_w_, out_h_);
  whole = whole || at != placement_;
  placement_ = at;
  if (!whole && changed.empty()) return true;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_Rect dirty;
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    CopyScaled(frame, {0, 0, frame.width, frame.height}, at, surface);
    dirty = {0, 0, out_w_, out_h_};
  } else {
    dirty = CopyScaled(frame, changed, at, surface);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  ++presented_;
  if (SDL_UpdateWindowSurfaceRects(window_, &dirty, 1) != 0) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  return true;
}

void SdlHost::Present(bool force) {
  UpdateOutputSize();
  bool whole = force || out_w_ != shown_w_ || out_h_ != shown_h_;
  if (whole) painter_.Invalidate();
  if (Draw(whole, nullptr) && whole) {
    shown_w_ = out_w_;
    shown_h_ = out_h_;
  }
}

void SdlHost::PresentChanges() {
  Present();
  RunFirstFrameWork();
}

bool SdlHost::SaveScreenshot(const std::string& path, std::string* error) {
  painter_.Invalidate();
  if (!Draw(true, error)) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    if (error) *error = std::string("cannot read the window's picture: ") + SDL_GetError();
    return false;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    if (error) *error = std::string("cannot read the window's picture: ") + SDL_GetError();
    return false;
  }
  RgbImage image{surface->w, surface->h, {}};
  image.pixels.reserve(static_cast<std::size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      std::uint32_t v;
      SDL_memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
      pc::Rgb c;
      SDL_GetRGB(v, surface->format, &c.r, &c.g, &c.b);
      image.pixels.push_back(c);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return WritePng(image, path, error);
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
  HostKeys::Result r = host_keys_.Feed(word);
  using Action = HostKeys::Action;
  if (r.action != Action::kToPc) {
    SDL_SetWindowTitle(window_, r.action == Action::kShowList
                                    ? (std::string(kWindowTitle) + " - " + std::string(HostKeys::List(true))).c_str()
                                    : kTitleWithHint.c_str());
  }
  switch (r.action) {
    case Action::kToPc:
    case Action::kChordToPc:
      if (!pending_keys_.empty() || !machine_.keyboard.Push(word)) pending_keys_.push_back(word);
      break;
    case Action::kQuit: close_requested_ = true; break;
    case Action::kDisk:
      if (disk_handler_) disk_handler_(r.disk);
      break;
    case Action::kScreenshot: TakeScreenshot(); break;
    case Action::kFullscreen: ToggleFullscreen(); break;
    case Action::kShowList:
    case Action::kHideList: break;
  }
}

void SdlHost::TakeScreenshot() {
  std::string path = screenshot_path_.empty() ? DefaultScreenshotPath() : screenshot_path_;
  std::string error;
  std::string title = SaveScreenshot(path, &error) ? std::string(kWindowTitle) + " - picture saved to " + path
                                                   : std::string(kWindowTitle) + " - " + error;
  SDL_SetWindowTitle(window_, title.c_str());
}

void SdlHost::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
    case Kind::kText: break;
    case Kind::kWord:
      // Ins leaves the Insert bit alone: the suite's field editor toggles it when it reads the key.
      Deliver(action.word);
      break;
    case Kind::kDiskChange:
      if (disk_handler_) disk_handler_(action.disk);
      break;
    case Kind::kScreenshot:
      if (!event.key.repeat) TakeScreenshot();
      break;
    case Kind::kFullscreen:
      if (!event.key.repeat) ToggleFullscreen();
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
  FrameSize(machine_, fw, fh, painter_.cell_width_px());
  int fx = static_cast<int>(std::clamp<long long>((x - placement_.x) * fw / placement_.w, 0, fw - 1));
  int fy = static_cast<int>(std::clamp<long long>((y - placement_.y) * fh / placement_.h, 0, fh - 1));
  Point p = DriverForFrame(machine_, fx, fy, painter_.cell_width_px());
  machine_.mouse.MoveTo(p.x, p.y);
}

void SdlHost::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: close_requested_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event); break;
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
          shown_w_ = shown_h_ = 0;  // drawn whole at the next Present
          break;
        default: break;
      }
      break;
    default: break;
  }
}

void SdlHost::PumpEvents() {
  // One look at the display's connection for everything waiting: SDL_PollEvent would look again
  // for each event, and once more to find there is none.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(event);
}

void SdlHost::TakeInput(WallClock::time_point deadline) {
  auto wait = deadline - WallClock::now();
  if (wait > 0ms) {
    // Whole milliseconds, rounded up so that a short wait still waits.
    const int ms = static_cast<int>(
        std::min<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(wait + 999us).count(), 1000));
    if (display_wait_.available()) {
      // What came is taken below.
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE && !display_wait_.Wait(ms)) return;
    } else {
      SDL_Event event;
      // A wait that ended without an event found the connection quiet: nothing more to take.
      if (SDL_WaitEventTimeout(&event, ms) == 0) return;
      Handle(event);
    }
  }
  PumpEvents();
}

void SdlHost::OnTimePassed(pc::Machine& machine, std::uint64_t /*ns*/) { pacer_.OnTimePassed(machine); }

void SdlHost::OnEmptyPoll(pc::Machine& machine) { pacer_.OnEmptyPoll(machine); }

}  // namespace skykit::hosts

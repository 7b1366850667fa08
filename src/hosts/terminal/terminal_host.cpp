#include "hosts/terminal/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "hosts/terminal/terminal_screen.h"
#include "hosts/terminal/terminfo.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace skykit::hosts {
namespace {

// --- The terminal's modes, kept where signal handlers can reach them -------------------------------
//
// Everything a handler touches is plain data filled in before the handlers are installed; switching
// modes uses only write() and tcsetattr(), which are async-signal-safe.

constexpr int kInFd = STDIN_FILENO;
constexpr int kOutFd = STDOUT_FILENO;

struct TtyModes {
  termios saved{};
  termios raw{};
  char enter[256] = {};
  std::size_t enter_len = 0;
  char leave[256] = {};
  std::size_t leave_len = 0;
};

TtyModes g_modes;
std::atomic<bool> g_host_alive{false};
std::atomic<bool> g_raw{false};  // the terminal is in our mode now
volatile std::sig_atomic_t g_close_signal = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_resumed = 0;

constexpr std::array<int, 3> kCloseSignals = {SIGTERM, SIGHUP, SIGINT};
// Every other signal whose default action ends the process: the terminal is put back, then the signal
// takes its course (a core dump where it makes one). One that was ignored when the host started
// (SIGPIPE for a print command, nohup's SIGHUP) stays ignored.
constexpr std::array<int, 17> kFatalSignals = {SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGABRT, SIGQUIT,
                                               SIGTRAP, SIGSYS,  SIGXCPU,   SIGXFSZ, SIGPIPE, SIGUSR1,
                                               SIGUSR2, SIGPROF, SIGVTALRM, SIGIO,   SIGPWR};
constexpr unsigned kCloseGraceSeconds = 2;

void WriteRaw(const char* data, std::size_t len) {
  while (len > 0) {
    ssize_t n = ::write(kOutFd, data, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    len -= static_cast<std::size_t>(n);
  }
}

void LeaveRawMode() {
  if (!g_raw.exchange(false)) return;
  WriteRaw(g_modes.leave, g_modes.leave_len);
  ::tcsetattr(kInFd, TCSADRAIN, &g_modes.saved);
}

void EnterRawMode() {
  if (g_raw.exchange(true)) return;
  ::tcsetattr(kInFd, TCSADRAIN, &g_modes.raw);
  WriteRaw(g_modes.enter, g_modes.enter_len);
}

void DieBySignal(int sig) {
  LeaveRawMode();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void OnCloseSignal(int sig) {
  if (g_close_signal != 0) {
    DieBySignal(sig);  // asked twice: no more waiting for the program
    return;
  }
  g_close_signal = sig;
  ::alarm(kCloseGraceSeconds);
}

void OnAlarm(int) {
  if (g_close_signal != 0) DieBySignal(g_close_signal);
}

void OnFatalSignal(int sig) { DieBySignal(sig); }

void OnStop(int) {
  // Only `kill -TSTP` gets here (raw mode has no Ctrl-Z signal): leave the terminal as it was found,
  // stop, and take it over again on SIGCONT.
  LeaveRawMode();
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);
}

void OnContinue(int) {
  if (!g_host_alive) return;
  EnterRawMode();
  g_resumed = 1;
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTSTP, &sa, nullptr);
}

void OnResize(int) { g_resized = 1; }

std::terminate_handler g_previous_terminate = nullptr;

[[noreturn]] void OnTerminate() {
  LeaveRawMode();
  if (g_previous_terminate) g_previous_terminate();
  std::abort();
}

struct SavedHandlers {
  std::array<struct sigaction, 64> actions{};
  std::array<bool, 64> saved{};
};
SavedHandlers g_saved_handlers;

void Install(int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  auto i = static_cast<std::size_t>(sig);
  if (i < g_saved_handlers.actions.size()) {
    ::sigaction(sig, &sa, &g_saved_handlers.actions[i]);
    g_saved_handlers.saved[i] = true;
  } else {
    ::sigaction(sig, &sa, nullptr);
  }
}

bool Ignored(int sig) {
  struct sigaction now {};
  return ::sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN;
}

void InstallHandlers() {
  for (int sig : kCloseSignals) Install(sig, OnCloseSignal);
  for (int sig : kFatalSignals) {
    if (!Ignored(sig)) Install(sig, OnFatalSignal);
  }
  Install(SIGALRM, OnAlarm);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  Install(SIGWINCH, OnResize);
  static bool once = [] {
    std::atexit(LeaveRawMode);
    g_previous_terminate = std::set_terminate(OnTerminate);
    return true;
  }();
  (void)once;
}

void RestoreHandlers() {
  for (std::size_t i = 0; i < g_saved_handlers.actions.size(); ++i) {
    if (g_saved_handlers.saved[i]) ::sigaction(static_cast<int>(i), &g_saved_handlers.actions[i], nullptr);
    g_saved_handlers.saved[i] = false;
  }
}

// terminfo strings may carry padding ("$<5>"), which a terminal must not see.
std::string WithoutPadding(std::string s) {
  for (std::size_t p; (p = s.find("$<")) != std::string::npos;) {
    std::size_t e = s.find('>', p);
    if (e == std::string::npos) break;
    s.erase(p, e - p + 1);
  }
  return s;
}

bool CopyInto(char (&dst)[256], std::size_t& len, const std::string& src) {
  if (src.size() >= sizeof dst) return false;
  std::memcpy(dst, src.data(), src.size());
  len = src.size();
  return true;
}

// Mouse reports: 1000 presses and releases, 1003 every motion (the pointer follows the mouse), 1006
// the SGR form without the 223-column limit.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// xterm's Alt sets the eighth bit by default, which a UTF-8 xterm sends as a Latin-1 letter (Alt-F
// as "\u00e6"): metaSendsEscape makes it ESC and the key, as the menu bars' Alt keys need. The
// terminal's own setting is saved first (XTSAVE) and put back at the end (XTRESTORE); terminals
// without the mode ignore both. modifyOtherKeys stays as it is: it changes only Ctrl and Shift forms
// of keys the programs do not use, and tmux would then want its extended-keys option.
constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr const char* kMetaSendsEscapeRestored = "\x1b[?1036r";

// The terminal's own mode with the line discipline off: every byte as typed, Ctrl-C and Ctrl-Z as keys,
// output passed through as written.
termios RawModeOf(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 0;  // reads never block: poll() does the waiting
  mode.c_cc[VTIME] = 0;
  return mode;
}

struct ScreenSwitch {
  std::string enter, leave;
};

// What goes to the terminal on taking it over and on putting it back. Alternate screen, no autowrap
// (the bottom-right cell must not scroll), cursor hidden until the first frame places it; mouse
// reports where the terminal has them; the host-key hint as the terminal's title (the window's, or
// tmux's pane title), the old title saved on the terminal's title stack and put back after.
ScreenSwitch SwitchStrings(const TerminalCapabilities& caps, const char* term) {
  ScreenSwitch s;
  s.enter = WithoutPadding(caps.enter_screen.empty() ? "\x1b[?1049h" : caps.enter_screen);
  s.enter += "\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
  s.leave = "\x1b[0m";
  if (caps.mouse) {
    s.enter += kMouseOn;
    s.leave += kMouseOff;
  }
  if (term == nullptr || (std::strcmp(term, "linux") != 0 && std::strcmp(term, "dumb") != 0)) {
    s.enter += "\x1b[22;0t\x1b]2;SKYKIT - " + std::string(HostKeys::kHint) + "\x07";
    s.leave += "\x1b[23;0t";
    s.enter += kMetaSendsEscapeOn;
    s.leave += kMetaSendsEscapeRestored;
  }
  s.leave += "\x1b[0 q\x1b[?7h\x1b[?25h";
  s.leave += WithoutPadding(caps.exit_screen.empty() ? "\x1b[?1049l" : caps.exit_screen);
  return s;
}

// Reads the terminal's capabilities and settings and fills g_modes (the saved and raw modes, the
// switching strings) for the signal handlers; nullopt with `error` set when any of it fails.
std::optional<TerminalCapabilities> PrepareModes(std::string* error) {
  std::string terminfo_error;
  auto caps = QueryTerminfo(kOutFd, &terminfo_error);
  if (!caps) {
    *error = terminfo_error;
    return std::nullopt;
  }
  if (::tcgetattr(kInFd, &g_modes.saved) != 0) {
    *error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return std::nullopt;
  }
  g_modes.raw = RawModeOf(g_modes.saved);
  ScreenSwitch strings = SwitchStrings(*caps, std::getenv("TERM"));
  if (!CopyInto(g_modes.enter, g_modes.enter_len, strings.enter) ||
      !CopyInto(g_modes.leave, g_modes.leave_len, strings.leave)) {
    *error = "the terminal's screen switching strings are too long";
    return std::nullopt;
  }
  return caps;
}

}  // namespace

std::unique_ptr<TerminalHost> TerminalHost::Create(pc::Machine& machine, std::string* error) {
  auto fail = [error](const std::string& msg) {
    if (error) *error = msg;
    return std::unique_ptr<TerminalHost>();
  };
  if (!::isatty(kInFd) || !::isatty(kOutFd)) {
    return fail("the terminal host needs a terminal on standard input and output (try --host headless)");
  }
  if (g_host_alive.exchange(true)) return fail("a terminal host is already running");
  std::string why;
  auto caps = PrepareModes(&why);
  if (!caps) {
    g_host_alive = false;
    return fail(why);
  }
  const char* colours_asked = std::getenv("SKYKIT_COLORS");
  ColorDepth depth = ChooseColorDepth(std::getenv("COLORTERM"), caps->colors, caps->rgb, colours_asked);
  if (colours_asked == nullptr) depth = WithBrightColours(depth, std::getenv("TERM"));
  std::unique_ptr<TerminalHost> host(new TerminalHost(machine, depth));
  if (!caps->mouse) machine.mouse.set_installed(false);

  g_close_signal = 0;
  g_resized = 0;
  g_resumed = 0;
  InstallHandlers();
  EnterRawMode();
  host->UpdateSize();
  if (depth == ColorDepth::k8 && colours_asked == nullptr) {
    host->ShowHostLine(EightColourHint(), std::chrono::seconds(5));
  }
  host->Present(true);
  host->StartPixelProbe();
  return host;
}

TerminalHost::TerminalHost(pc::Machine& machine, ColorDepth depth)
    : machine_(machine), renderer_(depth), start_wall_(WallClock::now()), pacer_(*this) {
  pacer_.Start(machine.clock.now_ns());
  input_.set_cell_mapper([this](int col0, int row0) { return CellToDriver(col0, row0); });
  input_.set_host_key_handler([this](HostKeys::Action action) { OnHostKey(action); });
}

void TerminalHost::OnHostKey(HostKeys::Action action) {
  switch (action) {
    case HostKeys::Action::kShowList:
      ShowHostLine(std::string(HostKeys::List(false)), WallClock::duration::max());
      break;
    case HostKeys::Action::kQuit:
      quit_requested_ = true;
      ShowHostLine({}, {});
      break;
    default: ShowHostLine({}, {}); break;  // the list goes; the window's keys mean nothing here
  }
}

void TerminalHost::ShowHostLine(std::string text, WallClock::duration how_long) {
  bool timed_line_showing =
      !host_line_.empty() && host_line_until_ != WallClock::time_point::max() && WallClock::now() < host_line_until_;
  if (!text.empty() && how_long != WallClock::duration::max() && timed_line_showing) {
    queued_lines_.emplace_back(std::move(text), how_long);  // after the one showing
    return;
  }
  host_line_ = std::move(text);
  auto now = WallClock::now();
  host_line_until_ = how_long > WallClock::time_point::max() - now ? WallClock::time_point::max() : now + how_long;
}

void TerminalHost::PresentChanges() {
  Present();
  RunFirstFrameWork();
}

bool TerminalHost::ShowNotice(std::string text, Duration how_long) {
  ShowHostLine(std::move(text), how_long);
  return true;
}

int TerminalHost::terminal_fd() const { return kOutFd; }

TerminalHost::~TerminalHost() {
  if (image_shown_ && pixel_method_ == PixelMethod::kKitty) WriteAll(KittyRemove());
  Restore();
  if (g_close_signal != 0) ::alarm(0);  // the run ended in time; the caller decides what comes next
  RestoreHandlers();
  g_host_alive = false;
}

void TerminalHost::Restore() { LeaveRawMode(); }

int TerminalHost::close_signal() const { return g_close_signal; }

void TerminalHost::CheckClosing(pc::Machine& machine) {
  if (g_close_signal != 0 || hung_up_ || quit_requested_) machine.Halt(pc::HaltReason::kHostClosed);
}

void TerminalHost::UpdateSize() {
  winsize ws{};
  if (::ioctl(kOutFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols_ = ws.ws_col;
    rows_ = ws.ws_row;
  }
}

std::int64_t TerminalHost::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::now() - start_wall_).count();
}

void TerminalHost::WriteAll(const std::string& bytes) {
  if (!g_raw) return;  // stopped or restored: nothing to draw on
  const char* data = bytes.data();
  std::size_t len = bytes.size();
  while (len > 0) {
    ssize_t n = ::write(kOutFd, data, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd pfd{kOutFd, POLLOUT, 0};
        ::poll(&pfd, 1, 100);
        continue;
      }
      hung_up_ = true;  // EIO and friends: the terminal is gone
      return;
    }
    data += n;
    len -= static_cast<std::size_t>(n);
  }
}

void TerminalHost::Present(bool force) {
  if (g_resized) {
    g_resized = 0;
    UpdateSize();
    force = true;
  }
  if (g_resumed) {
    g_resumed = 0;
    UpdateSize();
    force = true;
  }
  ShownState now;
  now.video = machine_.video.generation();
  now.graphics = machine_.graphics.generation();
  now.graphics_mode = machine_.graphics.graphics();
  now.pointer = machine_.mouse.visible();
  now.mouse_x = now.pointer ? machine_.mouse.x() : -1;
  now.mouse_y = now.pointer ? machine_.mouse.y() : -1;
  now.cols = cols_;
  now.rows = rows_;
  if (!host_line_.empty() && WallClock::now() >= host_line_until_) host_line_.clear();
  if (host_line_.empty() && !queued_lines_.empty()) {
    auto [text, how_long] = std::move(queued_lines_.front());
    queued_lines_.pop_front();
    ShowHostLine(std::move(text), how_long);
  }
  now.host_line = host_line_;
  if (now.host_line != shown_.host_line) force = true;  // the row under it is drawn again
  bool pixels = ShowsPixels();
  if (image_shown_ && !pixels) {
    // Back to text or half blocks: the image goes, and every cell is drawn again over where it was.
    if (pixel_method_ == PixelMethod::kKitty) WriteAll(KittyRemove());
    image_shown_ = false;
    force = true;
  }
  bool new_image = pixels && (force || !image_shown_ || image_generation_ != now.graphics ||
                              image_mouse_x_ != now.mouse_x || image_mouse_y_ != now.mouse_y);
  if (!force && !new_image && now == shown_) return;
  if (force) renderer_.Invalidate();
  if (pixels) {
    // The pixels carry the glyphs already; the cells under the image are left blank.
    Screen blank = BlankScreen(cols_, rows_);
    DrawHostLine(blank);
    std::string out = renderer_.Render(blank);
    if (new_image) out += PixelFrame();
    WriteAll(out);
  } else {
    Screen screen = ComposeScreen(machine_, cols_, rows_);
    DrawHostLine(screen);
    WriteAll(renderer_.Render(screen));
  }
  shown_ = now;
}

void TerminalHost::DrawHostLine(Screen& screen) const {
  if (host_line_.empty() || screen.rows <= 0) return;
  // The terminal's bottom row, in reverse: the host's own line over whatever is there.
  int row = screen.rows - 1;
  for (int c = 0; c < screen.cols; ++c) {
    ScreenCell& cell = screen.at(row, c);
    std::size_t i = static_cast<std::size_t>(c) - 1;
    cell.ch = c >= 1 && i < host_line_.size() ? static_cast<char32_t>(host_line_[i]) : U' ';
    cell.fg = {0, 0, 0};
    cell.bg = {0xAA, 0xAA, 0xAA};
    cell.blink = false;
    cell.plain = false;
  }
}

bool TerminalHost::ShowsPixels() const {
  return pixel_method_ != PixelMethod::kBlocks && machine_.graphics.graphics() && TextLayout(cols_, rows_).fits;
}

PixelPlacement TerminalHost::Placement() const {
  const auto& g = machine_.graphics;
  ScreenLayout page = TextLayout(cols_, rows_);
  // A sixel image moves the cursor below itself; one row fewer keeps the bottom row from scrolling.
  int rows = pixel_method_ == PixelMethod::kSixel ? page.rows - 1 : page.rows;
  return {page.left, page.top, PixelScale(g.width(), g.height(), page.cols, rows, cell_w_, cell_h_), cell_w_, cell_h_};
}

std::string TerminalHost::PixelFrame() {
  const auto& g = machine_.graphics;
  PixelPlacement at = Placement();
  std::string out = "\x1b[" + std::to_string(at.top + 1) + ';' + std::to_string(at.left + 1) + 'H';
  auto image = IndexedImage::Of(g);
  std::vector<std::uint8_t> with_pointer;
  const auto& mouse = machine_.mouse;
  if (mouse.visible() && g.width() > 0) {
    with_pointer = g.pixels();
    DrawPointerArrow(with_pointer, g.width(), g.height(), g.palette(), mouse.x() * g.width() / kDriverWidth, mouse.y());
    image.pixels = with_pointer.data();
  }
  out += pixel_method_ == PixelMethod::kKitty ? EncodeKitty(image, at.scale) : EncodeSixel(image, at.scale);
  image_shown_ = true;
  image_generation_ = g.generation();
  image_mouse_x_ = mouse.visible() ? mouse.x() : -1;
  image_mouse_y_ = mouse.visible() ? mouse.y() : -1;
  return out;
}

std::optional<DriverPoint> TerminalHost::CellToDriver(int col0, int row0) const {
  if (!ShowsPixels()) return MouseForCell(machine_, cols_, rows_, col0, row0);
  const auto& g = machine_.graphics;
  int x = 0, y = 0;
  if (!PixelForCell(Placement(), g.width(), g.height(), col0, row0, &x, &y)) return std::nullopt;
  return DriverPoint{x * kDriverWidth / g.width(), y};
}

void TerminalHost::Deliver(std::string_view bytes) {
  if (bytes.empty()) return;
  for (const auto& ev : parser_.Feed(bytes, NowMs())) input_.Deliver(machine_, ev, cols_, rows_);
}

void TerminalHost::StartPixelProbe() {
  const char* env = std::getenv("SKYKIT_GRAPHICS");
  if (env != nullptr && std::strcmp(env, "blocks") == 0) return;  // nothing to ask
  // Asked, not waited for: the answers are read with the keys, and graphics screens are half blocks
  // until they come (a terminal that never answers keeps them so).
  WriteAll(PixelProbeQuery(AsksForKitty(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"))));
  probe_ = PixelProbe();
  probing_ = true;
  probe_deadline_ = WallClock::now() + std::chrono::milliseconds(PixelProbe::kTimeoutMs);
}

void TerminalHost::FinishPixelProbe() {
  probing_ = false;
  Deliver(probe_.Finish());
  pixel_method_ = ChoosePixelMethod(std::getenv("SKYKIT_GRAPHICS"), probe_.kitty(), probe_.sixel());
  cell_w_ = probe_.cell_width();
  cell_h_ = probe_.cell_height();
  if (pixel_method_ != PixelMethod::kBlocks && machine_.graphics.graphics()) shown_ = {};  // drawn again as pixels
}

void TerminalHost::ReadAvailable() {
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(kInFd, buf, sizeof buf);
    if (n > 0) {
      std::string_view got(buf, static_cast<std::size_t>(n));
      std::string keys;
      if (probing_) {
        keys = probe_.Feed(got);
        got = keys;
        if (probe_.answered()) FinishPixelProbe();
      }
      for (const auto& ev : parser_.Feed(got, NowMs())) {
        input_.Deliver(machine_, ev, cols_, rows_);
      }
      if (static_cast<std::size_t>(n) < sizeof buf) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) hung_up_ = true;
    break;
  }
  for (const auto& ev : parser_.Expire(NowMs())) input_.Deliver(machine_, ev, cols_, rows_);
}

void TerminalHost::TakeInput(WallClock::time_point deadline) {
  if (probing_) {
    if (WallClock::now() >= probe_deadline_) {
      FinishPixelProbe();
    } else {
      deadline = std::min(deadline, probe_deadline_);
    }
  }
  if (!host_line_.empty() && host_line_until_ != WallClock::time_point::max()) {
    deadline = std::min(deadline, host_line_until_);  // the line goes when its time is up
  }
  if (parser_.pending()) {
    auto escape_deadline = WallClock::now() + std::chrono::milliseconds(parser_.PendingTimeoutMs(NowMs()));
    deadline = std::min(deadline, escape_deadline);
  }
  auto wait = std::max(WallClock::duration::zero(), deadline - WallClock::now());
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
  timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  pollfd pfd{kInFd, POLLIN, 0};
  int ready = ::ppoll(&pfd, 1, &ts, nullptr);
  if (ready > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(pfd.revents & POLLIN)) hung_up_ = true;
  if (ready > 0 || parser_.pending()) ReadAvailable();
}

void TerminalHost::DeliverPendingKeys() { input_.DeliverPendingKeys(machine_); }

void TerminalHost::OnTimePassed(pc::Machine& machine, std::uint64_t /*ns*/) { pacer_.OnTimePassed(machine); }

void TerminalHost::OnEmptyPoll(pc::Machine& machine) { pacer_.OnEmptyPoll(machine); }

}  // namespace skykit::hosts

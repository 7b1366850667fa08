#include "pc/printers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <utility>

extern char** environ;

namespace skykit::pc {
namespace {

using Clock = std::chrono::steady_clock;

// One step of a wait: short enough that the screen and the keys are served as the host serves them.
constexpr std::chrono::milliseconds kStep{5};
// A stopped command is asked to end, then made to.
constexpr std::chrono::milliseconds kTermGrace{500};

void Sleep(std::chrono::milliseconds ms) {
  timespec ts{static_cast<time_t>(ms.count() / 1000), static_cast<long>((ms.count() % 1000) * 1000000)};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

// The child's exit status once it has ended; nothing while it runs.
std::optional<int> Reaped(pid_t child) {
  int status = 0;
  pid_t r = 0;
  do {
    r = ::waitpid(child, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return std::nullopt;
  if (r < 0) return -1;  // not ours any more: nothing to wait for
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Marks the end of a wait, however it ends (a halt of the machine may end it from inside).
struct Waiting {
  bool& flag;
  bool before;
  explicit Waiting(bool& f) : flag(f), before(f) { flag = true; }
  ~Waiting() { flag = before; }
};

}  // namespace

PrinterPorts::~PrinterPorts() {
  // The machine is going away: no more of its time may pass, and nobody waits for a stuck command.
  idle_ = nullptr;
  const Deadline leaving = Clock::now() + kLeavingGrace;
  for (Port& p : ports_) {
    if (p.child > 0 && p.deadline > leaving) p.deadline = leaving;
  }
  for (int port = 1; port <= kPorts; ++port) EndJob(port);
}

void PrinterPorts::Map(int port, std::filesystem::path file) {
  if (port < 1 || port > kPorts) return;
  EndJob(port);
  ports_[port - 1] = {};
  ports_[port - 1].file = std::move(file);
}

void PrinterPorts::MapCommand(int port, std::vector<std::string> argv) {
  if (port < 1 || port > kPorts || argv.empty()) return;
  EndJob(port);
  ports_[port - 1] = {};
  ports_[port - 1].command = std::move(argv);
}

void PrinterPorts::Unmap(int port) {
  if (port < 1 || port > kPorts) return;
  EndJob(port);
  ports_[port - 1] = {};
}

std::optional<std::filesystem::path> PrinterPorts::mapping(int port) const {
  if (port < 1 || port > kPorts) return std::nullopt;
  return ports_[port - 1].file;
}

std::vector<std::string> PrinterPorts::command(int port) const {
  if (port < 1 || port > kPorts) return {};
  return ports_[port - 1].command;
}

std::uint8_t PrinterPorts::Status(int port) const {
  using namespace printer_status;
  if (port < 1 || port > kPorts) return kTimeOut | kIoError;
  const Port& p = ports_[port - 1];
  if (!p.file && p.command.empty()) return kTimeOut | kIoError;
  return kSelected | kNotBusy;
}

bool PrinterPorts::Start(Port& p) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  // The suite's end never blocks on the pipe: a full one is waited on with the machine's time passing.
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  const std::string log = command_log_.empty() ? "/dev/null" : command_log_.string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // A group of its own: stopping the command stops whatever it started, and the terminal's keys
  // never reach it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> argv;
  for (auto& word : p.command) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int rc = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return false;
  }
  // A print command that goes away must not end the suite with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  p.pipe_fd = fds[1];
  p.child = child;
  p.deadline = Clock::now() + limit_;
  return true;
}

void PrinterPorts::Pause(int fd) {
  if (fd >= 0) {
    pollfd want{.fd = fd, .events = POLLOUT, .revents = 0};
    ::poll(&want, 1, static_cast<int>(kStep.count()));
  } else {
    Sleep(kStep);
  }
  if (idle_) idle_(static_cast<std::uint64_t>(std::chrono::nanoseconds(kStep).count()));
}

void PrinterPorts::Stop(Port& p) {
  if (p.child <= 0) return;
  ::kill(-p.child, SIGTERM);
  const Deadline given = Clock::now() + kTermGrace;
  while (!Reaped(p.child)) {
    if (Clock::now() >= given) {
      ::kill(-p.child, SIGKILL);
      int status = 0;
      while (::waitpid(p.child, &status, 0) < 0 && errno == EINTR) {}
      break;
    }
    Sleep(kStep);
  }
  p.child = -1;
}

bool PrinterPorts::Write(int port, std::string_view bytes) {
  if (port < 1 || port > kPorts) return false;
  Port& p = ports_[port - 1];
  if (p.file) {
    std::ofstream out(*p.file, std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  }
  if (p.command.empty()) return false;
  if (p.pipe_fd < 0) {
    if (p.child > 0) EndJob(port);  // a command left running by a wait cut short ends first
    if (!Start(p)) return false;
  }
  Waiting waiting(waiting_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(p.pipe_fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (Clock::now() >= p.deadline) {
        ::close(std::exchange(p.pipe_fd, -1));
        Stop(p);
        return false;
      }
      Pause(p.pipe_fd);
      continue;
    }
    if (n <= 0) {
      EndJob(port);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  p.last_write_ns = Now();
  return true;
}

void PrinterPorts::EndIdleJobs() {
  if (waiting_) return;
  std::uint64_t now = Now();
  for (int port = 1; port <= kPorts; ++port) {
    const Port& p = ports_[port - 1];
    if (p.pipe_fd >= 0 && now - p.last_write_ns >= kJobIdleNs) EndJob(port);
  }
}

bool PrinterPorts::EndJob(int port) {
  if (port < 1 || port > kPorts) return true;
  Port& p = ports_[port - 1];
  if (p.pipe_fd >= 0) ::close(std::exchange(p.pipe_fd, -1));
  if (p.child <= 0) return true;
  Waiting waiting(waiting_);
  for (;;) {
    if (auto status = Reaped(p.child)) {
      p.child = -1;
      return *status == 0;
    }
    if (Clock::now() >= p.deadline) {
      Stop(p);
      return false;
    }
    Pause(-1);
  }
}

std::vector<std::string> SplitCommandWords(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  for (char c : command) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace skykit::pc

#include "locator/host_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "pc/visible_text.h"

extern char** environ;

namespace skykit::locator {

namespace {

HostStarter& Starter() {
  static HostStarter starter = StartHostProgram;
  return starter;
}

std::filesystem::path& ErrorLog() {
  static std::filesystem::path log;
  return log;
}

// How much of the log's end is looked at for a failed program's last lines.
constexpr std::size_t kErrorTailBytes = 4096;

std::uint64_t SizeOf(const std::filesystem::path& file) {
  struct stat st {};
  return !file.empty() && ::stat(file.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// The last `count` lines of `text`, blank ones left out, each printable.
std::vector<std::string> LastLines(std::string_view text, std::size_t count) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < count) {
    text = text.substr(0, text.find_last_not_of("\r\n") + 1);
    const std::size_t start = text.find_last_of('\n');
    const std::string_view line = start == std::string_view::npos ? text : text.substr(start + 1);
    if (!line.empty()) lines.insert(lines.begin(), pc::text::Visible(line));
    text = start == std::string_view::npos ? std::string_view{} : text.substr(0, start);
  }
  return lines;
}

class SpawnedProcess : public HostProcess {
 public:
  SpawnedProcess(pid_t pid, std::filesystem::path log, std::uint64_t log_start)
      : pid_(pid), log_(std::move(log)), log_start_(log_start) {}

  std::optional<int> Poll(std::chrono::milliseconds wait) override {
    if (status_) return status_;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
      }
      if (r < 0 && errno != EINTR) {
        status_ = -1;
        return status_;
      }
      if (std::chrono::steady_clock::now() >= until) return std::nullopt;
      timespec step{0, 2000000};
      ::nanosleep(&step, nullptr);
    }
  }

  std::vector<std::string> LastErrorLines(std::size_t count) const override {
    if (log_.empty()) return {};
    const std::uint64_t size = SizeOf(log_);
    if (size <= log_start_) return {};
    // Only what this program wrote, and only the end of it.
    const std::uint64_t from = std::max<std::uint64_t>(log_start_, size > kErrorTailBytes ? size - kErrorTailBytes : 0);
    const int fd = ::open(log_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    const ssize_t got = ::pread(fd, tail.data(), tail.size(), static_cast<off_t>(from));
    ::close(fd);
    tail.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return LastLines(tail, count);
  }

 private:
  pid_t pid_;
  std::filesystem::path log_;
  std::uint64_t log_start_;
  std::optional<int> status_;
};

}  // namespace

std::string FindHostProgram(const std::string& name, std::string_view search_path,
                            const std::vector<std::string>& more_folders) {
  if (name.empty() || name.find('/') != std::string::npos) return name;
  auto runnable = [&](std::string_view folder) {
    const std::string file = std::string(folder.empty() ? "." : folder) + "/" + name;
    return ::access(file.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(file) ? file : std::string();
  };
  while (!search_path.empty()) {
    const auto colon = search_path.find(':');
    if (!runnable(search_path.substr(0, colon)).empty()) return name;  // posix_spawnp finds it as it is
    search_path.remove_prefix(colon == std::string_view::npos ? search_path.size() : colon + 1);
  }
  for (const std::string& folder : more_folders) {
    if (std::string file = runnable(folder); !file.empty()) return file;
  }
  return name;
}

std::unique_ptr<HostProcess> StartHostProgram(const std::vector<std::string>& argv_in, const std::string& cwd) {
  if (argv_in.empty()) return nullptr;
  const char* path = std::getenv("PATH");
  std::vector<std::string> argv = argv_in;
  argv[0] = FindHostProgram(argv[0], path ? path : "", kMoreProgramFolders);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::filesystem::path log = ErrorLog();
  const std::uint64_t log_start = SizeOf(log);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, log.empty() ? "/dev/null" : log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0644);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  // A group of its own: the keys of the suite's terminal never reach it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (err != 0) return nullptr;
  return std::make_unique<SpawnedProcess>(pid, log, log_start);
}

void SetHostErrorLog(std::filesystem::path log) { ErrorLog() = std::move(log); }
const std::filesystem::path& HostErrorLog() { return ErrorLog(); }

void SetHostStarter(HostStarter starter) { Starter() = starter ? std::move(starter) : HostStarter(StartHostProgram); }

const HostStarter& CurrentHostStarter() { return Starter(); }

}  // namespace skykit::locator

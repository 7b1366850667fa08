#include "locator/host_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace skykit::locator {

namespace {
HostStarter& Starter() {
  static HostStarter starter = StartHostProgram;
  return starter;
}
}  // namespace

std::optional<int> StartHostProgram(const std::vector<std::string>& argv, const std::string& cwd) {
  if (argv.empty()) return std::nullopt;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return std::nullopt;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return std::nullopt;
  // posix_spawnp reports a program it could not exec as exit status 127 of the child.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SetHostStarter(HostStarter starter) { Starter() = starter ? std::move(starter) : HostStarter(StartHostProgram); }

const HostStarter& CurrentHostStarter() { return Starter(); }

}  // namespace skykit::locator

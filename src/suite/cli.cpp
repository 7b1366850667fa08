#include "suite/cli.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "hosts/headless/headless_host.h"
#include "hosts/headless/key_script.h"
#include "hosts/headless/screen_dump.h"
#include "suite/options.h"
#include "suite/run_loop.h"

namespace skykit::suite {
namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  skykit run PROGRAM [--host terminal|sdl|headless] [--drive C=DIR ...] [--cwd 'C:\\SKY']\n"
    "                     [--keys SCRIPT | --keys-file FILE] [--screen-out FILE.txt|.ansi|.png]\n"
    "                     [--sound-log FILE] [--wav FILE] [--lpt1 FILE] [--args 'INSTALL,T']\n"
    "                     [--date YYYY-MM-DD] [--time HH:MM:SS] [--disks DIR1,DIR2,DIR3] [--no-mouse]\n"
    "  skykit demo        a ready installation under the user's data folder, then SKMENU\n"
    "programs: SKMENU SKRUNWAY SKFIND SKLOGBK SKSCHOOL SKSETUP (and DIAG, a machine check)\n";

int Fail(const std::string& msg) {
  std::fprintf(stderr, "skykit: %s\n", msg.c_str());
  return 2;
}

void WriteOutputs(const pc::Machine& machine, const RunOptions& o) {
  if (!o.screen_out.empty()) {
    std::string err;
    if (!hosts::WriteScreen(machine, o.screen_out, &err)) std::fprintf(stderr, "skykit: %s\n", err.c_str());
  }
  if (!o.sound_log.empty()) {
    std::ofstream out(o.sound_log, std::ios::binary);
    out << hosts::SoundLog(machine);
  }
}

// Starts a host executable in place of the suite (SKLINK's simulator and the like): never through a
// shell, with the mapped current directory.
[[maybe_unused]] int ExecHost(const std::string& path, const pc::Machine& machine) {
  auto cwd = machine.drives.HostPath(std::string(1, machine.drives.current_drive()) + ":.");
  std::error_code ec;
  if (cwd) fs::current_path(*cwd, ec);
  ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  std::fprintf(stderr, "skykit: cannot start %s\n", path.c_str());
  return 127;
}

int RunHeadless(const RunOptions& o) {
  pc::Machine machine;
  std::string err;
  if (!ConfigureMachine(machine, o, &err)) return Fail(err);
  auto script = hosts::ParseKeyScript(o.keys);
  if (!script.error.empty()) return Fail("key script: " + script.error);
  hosts::HeadlessHost host(script.events);
  host.set_time_limit_ns(static_cast<std::uint64_t>(o.time_limit_hours * 3600e9));
  std::vector<fs::path> disks = o.disks;
  host.set_disk_handler([&machine, disks](int n) {
    if (n >= 1 && static_cast<std::size_t>(n) <= disks.size()) machine.drives.Map('A', disks[n - 1]);
  });
  machine.set_host(&host);
  RunEnd end = RunPrograms(machine, o.program, o.args);
  machine.set_host(nullptr);
  WriteOutputs(machine, o);
  std::printf("%s\n", end.Describe().c_str());
  if (end.kind == EndKind::kChainToHost) return 0;
  return end.exit_status;
}

int Run(const std::vector<std::string>& args, RunOptions base) {
  std::string err;
  auto o = ParseRunOptions(args, &err, std::move(base));
  if (!o) return Fail(err + "\n" + kUsage);
  if (o->host == "headless") return RunHeadless(*o);
  return Fail("the " + o->host + " host is not built in this copy; use --host headless");
}

}  // namespace

int Main(const std::string& argv0, const std::vector<std::string>& args) {
  std::string self = fs::path(argv0).filename().string();
  std::string program = SuiteProgramName(self);
  if (!program.empty() && self != "skykit") {
    // An installed program file: the user's configuration, then any options given.
    std::vector<std::string> cfg = ReadConfigFile(ConfigFilePath());
    std::vector<std::string> all = {program};
    all.insert(all.end(), cfg.begin(), cfg.end());
    all.insert(all.end(), args.begin(), args.end());
    return Run(all, {});
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "run") return Run({args.begin() + 1, args.end()}, {});
  return Fail("unknown command: " + args[0] + "\n" + kUsage);
}

}  // namespace skykit::suite

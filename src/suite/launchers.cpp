#include "suite/launchers.h"

#include <cstdio>
#include <cstdlib>

#include "pc/ascii.h"
#include "pc/scratch_file.h"
#include "suite/suite_data.h"

namespace skykit::suite {
namespace fs = std::filesystem;

namespace {

// A word for the POSIX shell: in single quotes, each quote written as '\''.
std::string ShellQuoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

// Written to a new scratch file beside the final name, synced, made executable and renamed over it,
// so a full disk never leaves half a script under the name a person types, and a link planted where
// the scratch file goes is never written through.
bool WriteExecutable(const fs::path& file, const std::string& text, std::string* error) {
  return pc::ReplaceHostFile(file, text, 0755, error);
}

fs::path DefaultBinDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "bin";
  return fs::current_path() / "bin";
}

}  // namespace

const std::vector<std::string>& LauncherPrograms() {
  static const std::vector<std::string> programs = {"SKMENU",  "SKRUNWAY", "SKFIND",  "SKLOGBK",  "SKSCHOOL",
                                                    "SKSETUP", "SKUTIL",   "SKAIRDB", "SKACFTDB", "SKPLAN",
                                                    "SKCALC",  "SKMODES",  "SKMEMMGR"};
  return programs;
}

std::string LauncherScript(const fs::path& skykit, const std::string& program) {
  return "#!/bin/sh\n"
         "# Written by `skykit install-launchers`: " +
         program +
         " on the installation of ~/.config/skykit/config.\n"
         "exec " +
         ShellQuoted(skykit.string()) + " run " + program + " \"$@\"\n";
}

bool InstallLaunchers(const fs::path& dir, const fs::path& skykit, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    if (error) *error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  for (const auto& program : LauncherPrograms()) {
    if (!WriteExecutable(dir / pc::text::Lower(program), LauncherScript(skykit, program), error)) return false;
  }
  return true;
}

int InstallLaunchersMain(const std::vector<std::string>& args) {
  fs::path dir = DefaultBinDir();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--dir" && i + 1 < args.size()) {
      dir = args[++i];
    } else {
      std::fprintf(stderr, "skykit install-launchers: %s; skykit install-launchers --help shows the usage\n",
                   args[i] == "--dir" ? "--dir needs a folder" : ("unexpected argument: " + args[i]).c_str());
      return 2;
    }
  }
  // The running executable, so the scripts name this copy; argv[0] would do only from its own folder.
  const fs::path skykit = RunningExecutable();
  if (skykit.empty()) {
    std::fprintf(stderr, "skykit install-launchers: cannot tell where this skykit executable is\n");
    return 1;
  }
  std::string error;
  if (!InstallLaunchers(dir, skykit, &error)) {
    std::fprintf(stderr, "skykit install-launchers: %s\n", error.c_str());
    return 1;
  }
  std::printf("skykit install-launchers: wrote");
  for (const auto& program : LauncherPrograms()) std::printf(" %s", pc::text::Lower(program).c_str());
  std::printf(" in %s (each runs `%s run PROGRAM` with your configuration)\n", dir.c_str(), skykit.c_str());
  return 0;
}

}  // namespace skykit::suite

#pragma once
// `skykit install-launchers`: small shell scripts (skmenu, skrunway, ...) in ~/.local/bin that start a
// program of the suite with `skykit run`, so with the user's configuration file. The installed
// C:\SKY\*.EXE files stay what the distribution disks hold; these scripts live outside every drive.
#include <filesystem>
#include <string>
#include <vector>

namespace skykit::suite {

// The programs that get a launcher, by registry name; the script is the name in lower case.
const std::vector<std::string>& LauncherPrograms();

// The script that starts `program` through the skykit executable at `skykit`.
std::string LauncherScript(const std::filesystem::path& skykit, const std::string& program);

// Writes every launcher into `dir` (made if missing), each written beside its final name, made
// executable and renamed over it. Returns false with `error` set at the first failure.
bool InstallLaunchers(const std::filesystem::path& dir, const std::filesystem::path& skykit, std::string* error);

// The command: [--dir DIR] (default ~/.local/bin); prints what it wrote.
int InstallLaunchersMain(const std::vector<std::string>& args);

}  // namespace skykit::suite

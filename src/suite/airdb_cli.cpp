/*
 * Runs one airport or aircraft command from the host on the installed data bases. AirportMain and
 * AircraftMain both go through Run, which sorts the machine options from the command's own words,
 * opens the installation, reads its settings and hands the rest to the matching host command.
 * Unless the final flush fails, the result's status becomes the exit status.
 */
#include "suite/airdb_cli.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "airdb/host_commands.h"
#include "suite/installation.h"

namespace skykit::suite {
namespace {

constexpr int kRefused = 2;

// Gives the file byte for byte, line ends included; an empty file gives an empty string, not
// nullopt. error must not be null.
std::optional<std::string> ReadHostFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *error = "cannot read " + path;
    return std::nullopt;
  }
  return text;
}

// The machine options taken out, the installation opened, PARM.OVL read, then the command.
int Run(const char* command, const char* usage, const std::vector<std::string>& args, bool airports) {
  // Help is answered before the installation is opened, so it works without one.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return std::fputs(usage, stdout) < 0 ? kRefused : 0;
  std::vector<std::string> machine, rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    switch (TakeMachineOption(args, i, machine)) {
      case MachineOption::kTaken: break;
      case MachineOption::kMissingValue:
        std::fprintf(stderr, "skykit %s: %s needs a value\n", command, args[i].c_str());
        return kRefused;
      case MachineOption::kNone: rest.push_back(args[i]); break;
    }
  }
  std::string error;
  Installation tree;
  std::optional<console::SuiteSettings> settings;
  if (tree.Open(airports ? "SKAIRDB" : "SKACFTDB", machine, &error)) settings = tree.Settings(&error);
  if (!settings) {
    std::fprintf(stderr, "skykit %s: %s\n", command, error.c_str());
    return kRefused;
  }
  const airdb::HostResult result =
      airports ? airdb::AirportCommand(tree.console(), settings->airport_dir, rest, ReadHostFile)
               : airdb::AircraftCommand(tree.console(), settings->aircraft_dir, rest);
  std::fputs(result.out.c_str(), stdout);
  // result.err must bring its own line end; none is added here.
  if (!result.err.empty()) std::fprintf(stderr, "skykit %s: %s", command, result.err.c_str());
  // Output may be buffered, so a full disk can show only at this flush; status 2 then replaces the
  // command's.
  if (std::fflush(stdout) != 0) return kRefused;
  return result.status;
}

}  // namespace

int AirportMain(const std::vector<std::string>& args) { return Run("airport", airdb::kAirportUsage, args, true); }
int AircraftMain(const std::vector<std::string>& args) { return Run("aircraft", airdb::kAircraftUsage, args, false); }

}  // namespace skykit::suite

#include "suite/util_cli.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "console/console.h"
#include "pc/cp437.h"
#include "suite/installation.h"
#include "util/base_files.h"
#include "util/base_report.h"
#include "util/parm_file.h"
#include "util/settings_rules.h"

namespace skykit::suite {

namespace {

constexpr int kFindings = 1;
constexpr int kRefused = 2;

struct Arguments {
  std::vector<std::string> machine;  // --drive and --cwd, for the run options
  std::vector<std::pair<std::string, std::string>> sets;
  bool repair = false;
};

int Say(const char* command, const std::string& message, int status) {
  std::fprintf(stderr, "skykit %s: %s\n", command, pc::Cp437ToUtf8(message).c_str());
  return status;
}

void PrintLine(const std::string& cp437) { std::printf("%s\n", pc::Cp437ToUtf8(cp437).c_str()); }

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, bool settings, std::string* error) {
  Arguments a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const MachineOption machine = TakeMachineOption(args, i, a.machine);
    if (machine == MachineOption::kTaken) continue;
    if (machine == MachineOption::kMissingValue || (settings && arg == "--set" && i + 1 >= args.size())) {
      *error = arg + " needs a value";
      return std::nullopt;
    }
    if (settings && arg == "--set") {
      const std::string& pair = args[++i];
      const auto equals = pair.find('=');
      if (equals == std::string::npos) {
        *error = "--set " + pair + ": say KEY=VALUE";
        return std::nullopt;
      }
      a.sets.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    } else if (!settings && arg == "--repair") {
      a.repair = true;
    } else {
      *error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return a;
}

void PrintSettings(const console::SuiteSettings& settings) {
  for (const util::SettingField& f : util::SettingFields()) {
    PrintLine(std::string(f.name) + "=" + util::SettingText(settings, f.key));
  }
}

std::string KeyNames() {
  std::string names;
  for (const util::SettingField& f : util::SettingFields()) {
    if (f.Editable()) names += (names.empty() ? "" : " ") + std::string(f.name);
  }
  return names;
}

// The settings with every --set applied, or nullopt with the first refusal said.
std::optional<console::SuiteSettings> Apply(console::SuiteSettings settings, const Arguments& a,
                                            const util::FolderProbe& folders) {
  for (const auto& [key, value] : a.sets) {
    const util::SettingField* field = util::FindSetting(key);
    if (!field) {
      Say("settings", "unknown setting " + key + ": the settings are " + KeyNames(), kRefused);
      return std::nullopt;
    }
    if (!field->Editable()) {
      Say("settings", key + " is shown, not set: " + std::string(field->allowed), kRefused);
      return std::nullopt;
    }
    const std::string typed = pc::Utf8ToCp437(value);
    const auto checked =
        pc::Cp437ToUtf8(typed) == value ? util::CheckSetting(field->key, typed, folders) : std::nullopt;
    if (!checked) {
      Say("settings", key + "=" + typed + " refused: " + std::string(field->allowed), kRefused);
      return std::nullopt;
    }
    util::PutSetting(settings, field->key, *checked);
  }
  if (!util::ColoursReadable(settings)) {
    Say("settings",
        "fg=" + std::to_string(settings.text_color) + " bg=" + std::to_string(settings.background_color) +
            " refused: " + std::string(util::kSameColours),
        kRefused);
    return std::nullopt;
  }
  return settings;
}

// The command's arguments, its installation and PARM.OVL read, then `body`; the status of the first
// of them that fails, else the body's.
int RunCommand(const char* command, const std::vector<std::string>& args, bool settings_command,
               const std::function<int(const Arguments&, Installation&, const console::SuiteSettings&)>& body) {
  std::string error;
  const auto a = ParseArguments(args, settings_command, &error);
  if (!a) return Say(command, error + "; skykit " + command + " --help shows the usage", kRefused);
  Installation tree;
  if (!tree.Open("SKUTIL", a->machine, &error)) return Say(command, error, kRefused);
  const auto settings = tree.Settings(&error);
  if (!settings) return Say(command, error, kRefused);
  return body(*a, tree, *settings);
}

int ShowOrSet(const Arguments& a, Installation& tree, const console::SuiteSettings& settings) {
  if (a.sets.empty()) {
    PrintSettings(settings);
    return 0;
  }
  const auto changed = Apply(settings, a, tree.Folders());
  if (!changed) return Say("settings", "PARM.OVL is as it was", kRefused);
  if (!util::WriteParm(tree.console(), *changed)) {
    return Say("settings", "PARM.OVL could not be written (is the disk full or protected?); it is as it was", kRefused);
  }
  PrintSettings(*changed);
  return 0;
}

int CheckBases(const Arguments& a, Installation& tree, const console::SuiteSettings& settings) {
  int status = 0;
  const std::pair<const util::BaseLayout*, std::string> bases[] = {{&util::kAirportBase, settings.airport_dir},
                                                                   {&util::kAircraftBase, settings.aircraft_dir}};
  std::string error;
  for (const auto& [layout, dir] : bases) {
    const auto files = util::ReadBase(tree.console(), dir, *layout, &error);
    if (!files) {
      PrintLine(error);
      status = std::max(status, kFindings);
      continue;
    }
    const util::Mending before = util::Mend(*layout, *files);
    for (const std::string& line : util::CheckReport(*layout, dir, before)) PrintLine(line);
    if (before.Clean()) continue;
    if (!a.repair) {
      status = std::max(status, kFindings);
      continue;
    }
    const util::Written written = util::WriteBase(tree.console(), dir, before);
    const auto again = util::ReadBase(tree.console(), dir, *layout, &error);
    const util::Mending after = again ? util::Mend(*layout, *again) : before;
    for (const std::string& line : util::RebuildReport(*layout, before, written, after)) PrintLine(line);
    if (!written.Whole()) status = kRefused;
    if (!after.Clean()) status = std::max(status, kFindings);
  }
  return status;
}

}  // namespace

int SettingsMain(const std::vector<std::string>& args) { return RunCommand("settings", args, true, ShowOrSet); }

int CheckMain(const std::vector<std::string>& args) { return RunCommand("check", args, false, CheckBases); }

}  // namespace skykit::suite

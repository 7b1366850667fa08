#include "suite/installation.h"

#include "suite/options.h"
#include "util/parm_file.h"

namespace skykit::suite {

MachineOption TakeMachineOption(const std::vector<std::string>& args, std::size_t& i,
                                std::vector<std::string>& machine) {
  const std::string& arg = args[i];
  if (arg != "--drive" && arg != "--cwd") return MachineOption::kNone;
  if (i + 1 >= args.size()) return MachineOption::kMissingValue;
  machine.push_back(arg);
  machine.push_back(args[++i]);
  return MachineOption::kTaken;
}

std::optional<std::vector<std::string>> TakeMachineOptions(std::vector<std::string>& args, std::string* error) {
  std::vector<std::string> machine;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    switch (TakeMachineOption(args, i, machine)) {
      case MachineOption::kTaken: break;
      case MachineOption::kNone: rest.push_back(args[i]); break;
      case MachineOption::kMissingValue: *error = args[i] + " needs a value"; return std::nullopt;
    }
  }
  args = std::move(rest);
  return machine;
}

bool Installation::Open(std::string_view program, const std::vector<std::string>& machine_args, std::string* error) {
  std::vector<std::string> all = {std::string(program)};
  const std::vector<std::string> config = ReadConfigFile(ConfigFilePath(), error);
  if (!error->empty()) return false;
  all.insert(all.end(), config.begin(), config.end());
  all.insert(all.end(), machine_args.begin(), machine_args.end());
  const auto options = ParseRunOptions(all, error);
  if (!options || !ConfigureMachine(machine_, *options, error)) return false;
  console_ = std::make_unique<console::Console>(machine_);
  return true;
}

std::optional<console::SuiteSettings> Installation::Settings(std::string* error) {
  const util::ParmRead read = util::ReadParm(*console_);
  const std::string where = util::RunningFolder(*console_);
  switch (read.state) {
    case util::ParmRead::State::kReadable: return read.settings;
    case util::ParmRead::State::kMissing:
      *error =
          "no PARM.OVL in " + where + " (`skykit run SKUTIL` writes one; --drive and --cwd say where the suite is)";
      break;
    case util::ParmRead::State::kDamaged:
      *error = "PARM.OVL in " + where + " cannot be read: " + read.damage +
               " (`skykit run SKUTIL` keeps it as PARM.BAD and writes a new one)";
      break;
  }
  return std::nullopt;
}

util::FolderProbe Installation::Folders() {
  return [this](std::string_view folder) { return console_->DirExists(folder); };
}

}  // namespace skykit::suite

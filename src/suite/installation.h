#pragma once
// The installation the host commands work on, as the programs see it: the user's configuration file,
// then --drive and --cwd as `skykit run` takes them, the drives they map with the current folder, a
// console over them and PARM.OVL read from that folder.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/settings.h"
#include "pc/machine.h"
#include "util/settings_rules.h"

namespace skykit::suite {

// args[i] is --drive or --cwd: it and its value go to `machine` and i moves onto the value. kNone for
// any other word; kMissingValue when nothing follows.
enum class MachineOption { kNone, kTaken, kMissingValue };
MachineOption TakeMachineOption(const std::vector<std::string>& args, std::size_t& i,
                                std::vector<std::string>& machine);

// Takes every --drive and --cwd with its value out of `args` and returns them in order (for
// Installation::Open); nothing, with `error` said, when one of them has no value.
std::optional<std::vector<std::string>> TakeMachineOptions(std::vector<std::string>& args, std::string* error);

class Installation {
 public:
  // `program` names the program the options are read for ("SKUTIL"); false with `error` said when
  // the options or the configuration file are wrong or a drive cannot be mapped.
  bool Open(std::string_view program, const std::vector<std::string>& machine_args, std::string* error);
  console::Console& console() { return *console_; }
  pc::Machine& machine() { return machine_; }

  // PARM.OVL's settings; nullopt with `error` said when there is none or it cannot be read.
  std::optional<console::SuiteSettings> Settings(std::string* error);

  util::FolderProbe Folders();

 private:
  pc::Machine machine_;
  std::unique_ptr<console::Console> console_;
};

}  // namespace skykit::suite

#pragma once
// One layout for the help of every skykit command, and the check of a command's words before it does
// anything: an option it does not have is refused, with the nearest one it has named.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/nearest_name.h"

namespace skykit::suite {

struct OptionUsage {
  std::string_view name;   // "--drive"
  std::string_view value;  // what follows it ("LETTER=FOLDER"); empty for a switch
  std::string_view text;   // what it does, one line
};

struct CommandUsage {
  std::string_view name;      // "demo"; empty for skykit alone
  std::string_view synopsis;  // the words after the name ("[--window]")
  std::string_view summary;   // what the command does, lines of their own
  std::span<const OptionUsage> options;
  std::string_view notes = {};  // lines after the options
};

// The help text: "usage: skykit NAME SYNOPSIS", the summary, the options in one aligned column, the
// notes.
std::string FormatUsage(const CommandUsage& command);

using pc::text::NearestName;
using pc::text::UnknownOption;

// The first word of `args` that is an option `command` does not have, as an UnknownOption message;
// nullopt when every option is the command's. The word after an option that takes a value is that
// value, whatever it looks like.
std::optional<std::string> CheckOptions(const CommandUsage& command, const std::vector<std::string>& args);

// True when the words ask for the help (--help or -h anywhere before a value).
bool AsksForHelp(const CommandUsage& command, const std::vector<std::string>& args);

}  // namespace skykit::suite

#pragma once
// `skykit airport ...` and `skykit aircraft ...`: SKAIRDB's and SKACFTDB's edits at the host, on the
// data base folder PARM.OVL names, written in the same order as the programs write them.
//   airport add --name NAME --state ST (--lat DEG --lon DEG | --north N --east E) --elev FT
//               [--ident ID] [--heading DEG] [--atis F] [--tower F] [--vor "NAME ID"] [--vor-freq F]
//               [--notes TEXT] and any other field by its key (--fuel, --beacon-freq, ...)
//   airport import FILE.csv       many, all or nothing, each refused row named
//   airport export [--format csv]
//   airport delete NUMBER|IDENT
//   aircraft list | add --name NAME [--KEY VALUE ...] | export
// Texts at the host are UTF-8; the files hold code page 437.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace skykit::airdb {

struct HostResult {
  int status = 0;   // 0 done; 1 the data base cannot be read or the drive refused a write; 2 refused
  std::string out;  // UTF-8
  std::string err;
};

// The text of a host file (import), or nullopt with `error` said.
using HostFileReader = std::function<std::optional<std::string>(const std::string& path, std::string* error)>;

// `args` after the command's name, without --drive and --cwd.
HostResult AirportCommand(console::Console& console, const std::string& airport_dir,
                          const std::vector<std::string>& args, const HostFileReader& read_file);
HostResult AircraftCommand(console::Console& console, const std::string& aircraft_dir,
                           const std::vector<std::string>& args);

extern const char* const kAirportUsage;
extern const char* const kAircraftUsage;

}  // namespace skykit::airdb

#pragma once
// The simulator's start-up file CF.FS4: a text file whose first item names the start-up mode, an
// 8-character base name padded with blanks and a full stop ("LAUNCH  ." for LAUNCH.MOD). SKFIND points
// it at LAUNCH.MOD and keeps the mode it named before in CF.BAK.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace skykit::console {
class Console;
}

namespace skykit::locator {

inline constexpr const char* kStartUpFileName = "CF.FS4";
inline constexpr const char* kStartUpBackupName = "CF.BAK";
inline constexpr std::string_view kLaunchStartUpItem = "LAUNCH  .";
// The simulator writes one short line; a file much longer than that is no start-up file.
inline constexpr std::size_t kStartUpFileLimit = 4096;

// The first item of a start-up file as a BASIC INPUT reads it: leading blanks skipped, ending at a comma
// or the line's end, surrounding quotes removed. nullopt for a file that holds no item at all.
std::optional<std::string> FirstStartUpItem(std::string_view bytes);

// The start-up item that names a mode file: its base name padded with blanks to 8 characters and a full
// stop ("LAUNCH.MOD" gives "LAUNCH  ."). Precondition: the base name has at most 8 characters.
std::string StartUpItemFor(std::string_view mode_file_name);

enum class StartUpChange {
  kDone,
  kNoStartUpFile,  // the simulator folder holds no CF.FS4 (a version 5 installation, say): nothing written
  kRefused,        // CF.FS4 could not be read, or CF.FS4 or CF.BAK cannot be written: nothing changed
  kBackupOnly,     // CF.BAK was written, then the disk refused CF.FS4, which still names its old mode
};

// Points CF.FS4 in the simulator folder at `item` and keeps the item it named before in CF.BAK, each
// file one line replaced whole through the drive's durable path. Both files are checked writable first
// (a read-only CF.FS4 changes nothing). CF.BAK is written before CF.FS4, so a refusal between the two
// leaves CF.FS4 naming the pilot's own mode; a CF.FS4 without any item leaves the last CF.BAK as it is.
StartUpChange PointStartUpFile(console::Console& console, const std::string& simulator_dir, std::string_view item);

}  // namespace skykit::locator

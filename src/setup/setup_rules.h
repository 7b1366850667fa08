#pragma once
// The installer's decisions and tables that need no screen: the command-line switch, the space test,
// the simulator path rules, the copy list, the settings the installer writes and the dummy aircraft.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/settings.h"

namespace skykit::setup {

// The installer's tune, after the intro and at the end of an installation.
constexpr const char* kInstallerTune = "T240 o2 L4 E L6 G L2 G L6 F L6 E L6 D L2 EFF#G";

// Free bytes the installation needs: a drive must have more than this.
constexpr std::int64_t kRequiredFreeBytes = 1'900'000;

// INSTALL,T (any case, blanks and control characters around the T ignored) skips the space test.
bool SkipSpaceCheck(std::string_view command_line);
// -1 (an unusable drive) and anything up to the required bytes are refused.
bool EnoughSpace(std::int64_t free_bytes);

// The simulator path as typed: trimmed of blanks and control characters, upper-cased.
std::string CleanPath(std::string_view typed);
// A path the installer can use names its drive (the second character is ":"), goes from that drive's
// root (a relative "C:FS4" would be read against whatever directory is current on C: at the time,
// and would land in PARM.OVL as it stands), and holds no double quote, which no DOS name has and
// PARM.OVL could not carry.
bool HasDrive(std::string_view path);
// The path ending in exactly one backslash ("C:\FS4" -> "C:\FS4\").
std::string WithBackslash(std::string path);
// The drive of a path with its colon ("C:").
std::string PathDrive(std::string_view path);
// The directory part after the colon without the final backslash ("C:\FS4\" -> "\FS4").
std::string SimulatorDirPart(std::string_view path);

// What the mode-pack dialogue does with a cleaned path: nothing typed asks whether to copy the pack
// only, a path without its drive is refused with the low tone, a usable one is confirmed.
enum class TypedPath { kNone, kNoDrive, kUsable };
TypedPath CheckTypedPath(std::string_view cleaned);
// The directory a typed path names, as DOS looks it up: without a final backslash, except the root's
// ("C:\FS4\" -> "C:\FS4", "C:\" stays).
std::string DirectoryAsTyped(std::string_view typed);

// One file of the copy list. target_dir is on the install drive, with both backslashes ("\SKY\ADV\").
struct CopyItem {
  const char* file;
  const char* target_dir;
  const char* message;
  bool pack;        // copied, run in its target directory with "> NUL", then deleted
  bool must_exist;  // missing on the disk: the group's notice
};
struct DiskGroup {
  int number;          // 1-6: the disk of the six-disk series
  int hd_disk;         // 1-3: the high-density disk
  const char* first;   // notice lines, each followed by the source drive
  const char* second;  // nullptr: no second line
  std::vector<CopyItem> items;
};
// Groups 1 to 6 in installation order (the mode pack, handled by its own dialogue, is not listed).
const std::vector<DiskGroup>& CopyList();

// The settings file the installer writes for an installation on drive ("C:").
console::SuiteSettings InstallerSettings(const std::string& drive, const std::string& fs_path,
                                         const std::string& version, const std::string& video,
                                         const std::string& printer, const std::string& port);
// The same for the tree whose home folder is `home_dir` ("C:\SKY\"): its ADV, AIRPORT and AIRCRAFT
// folders, the installer's pilot name and colours, and the answers given.
console::SuiteSettings TreeSettings(const std::string& home_dir, const std::string& fs_path, const std::string& version,
                                    const std::string& video, const std::string& printer, const std::string& port);

// Aircraft data base sizes and the dummy aircraft record the installer puts in record 2.
constexpr int kAircraftRecordLength = 236;
constexpr int kAircraftIndexRecords = 9999;
std::string DummyAircraftRecord();

// The aircraft data base as the installer leaves it, in the order it writes the files: RECORD.IDX of
// 9999 records (record 1 the highest record in use, 2; aircraft number 2 in record 2), A.IDX .. Z.IDX
// (record 1 = 1, S.IDX also listing aircraft 2), and AIRCRAFT.DAT with a blank record 1 and the dummy
// aircraft in record 2. Pairs of file name and bytes.
std::vector<std::pair<std::string, std::string>> NewAircraftBase();

}  // namespace skykit::setup

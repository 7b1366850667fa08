#pragma once
// LAUNCH.MOD in the simulator's directory, read and patched through the PC's drives with the mode-file
// codec, and what the flight's preparation asks of its four files (LAUNCH.MOD, CONFIG.AD1, CF.FS4 and
// CF.BAK) before it writes any of them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airportdb/airportdb.h"
#include "console/console.h"
#include "console/settings.h"
#include "locator/modefile.h"

namespace skykit::locator {

inline constexpr const char* kLaunchModeName = "LAUNCH.MOD";
// What a mode file may hold past its 526 bytes and still be patched (the bytes go back as they were):
// the simulator's later versions add a little; megabytes past the fields are no mode file.
inline constexpr std::size_t kLaunchModeTailLimit = 64 * 1024;

// The airport record fields the mode file is patched from (NAV 1 is the record's VOR frequency).
LaunchAirport ToLaunchAirport(const airportdb::AirportRecord& record);

// The 100 Hz tone of a mode file that cannot be opened.
void SoundNotOpened(console::Console& console);

// Decodes the file into `view`. When the file cannot be opened the view keeps what it held, the
// 100 Hz tone sounds and the result is false.
bool ReadLaunchMode(console::Console& console, const std::string& simulator_dir, LaunchModeView& view);

// How a file of the simulator directory was replaced.
enum class Written {
  kWhole,    // beside it and renamed over it: a kill at any point leaves the old file or the new one
  kInPlace,  // the folder takes no new entries: written over the file where it stands, and synced
  kRefused,  // the disk refused it: the file is as it was
};
Written WriteSimulatorFile(console::Console& console, const std::string& path, std::string_view bytes);

// Writes the airport's fields into the file; `how` (when given) says how the patched file was written.
// NotOpened has sounded the 100 Hz tone and TooShort the error beep; neither has changed a byte, nor
// has NotWritten (also a file longer than its fields and the tail limit), whose error beep the caller
// sounds.
PatchOutcome PatchLaunchModeFile(console::Console& console, const std::string& simulator_dir,
                                 const LaunchAirport& airport, Written* how = nullptr);

// True when every reading of a record field gives the same number: BASIC's VAL (the coordinate check,
// the scenery distance) and the mode file's encoder, which stops at a blank or an exponent.
bool ReadsAsOneNumber(std::string_view field);

// What the preparation finds of one of the flight's files.
struct FlightFile {
  std::string name;  // "CF.BAK"
  bool present = false;
  bool read_only = false;  // present, and without owner-write
  bool creatable = true;   // missing, and the folder would take it
};

// The words that refuse the flight before anything is written, or nothing when it may be prepared: a
// read-only file (the pilot keeps it as it is, and a flight half prepared around it would start the
// simulator somewhere else), a missing file the folder would not take, or a coordinate of the record
// that reads as two different numbers.
std::optional<std::string> FlightRefusal(const std::vector<FlightFile>& files, const LaunchAirport& airport);

// The four files as the drives find them in the simulator directory.
std::vector<FlightFile> FindFlightFiles(console::Console& console, const std::string& simulator_dir);

// The farewell's first line: the first word of the pilot's name (all of it when it has no blank).
inline std::string PilotGreeting(std::string_view user_name) {
  return std::string(user_name.substr(0, user_name.find(' '))) + ", have a nice flight...";
}
// The farewell before SKLINK.EXE is started, over the screen as it is: the FLY window with the greeting
// and `line` (where the flight goes) under it, held five ticks.
void ShowFarewell(console::Console& console, const console::SuiteSettings& settings, std::string_view line);

enum class FlightCheck {
  kReady,           // CF.FS4 names LAUNCH.MOD (CF.BAK the mode it named): SKLINK.EXE can be started
  kNoLink,          // the home directory holds no SKLINK.EXE: nothing written
  kNoLaunchMode,    // the simulator directory holds no LAUNCH.MOD: nothing written
  kStartUpRefused,  // CF.FS4 is missing or could not be pointed at LAUNCH.MOD; it names its old mode
};
// The fly step after LAUNCH.MOD is patched: SKLINK.EXE and LAUNCH.MOD must be there before CF.FS4 is
// pointed at LAUNCH.MOD, with CF.BAK keeping the mode it named before. The caller says what failed
// and starts SKLINK.EXE when it is ready.
FlightCheck PrepareFlight(console::Console& console, const console::SuiteSettings& settings);

}  // namespace skykit::locator

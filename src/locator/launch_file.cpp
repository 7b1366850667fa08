#include "locator/launch_file.h"

#include <algorithm>

#include "console/basic/numbers.h"
#include "console/windows.h"
#include "locator/scenery_rules.h"
#include "locator/startup_file.h"
#include "pc/drives.h"

namespace skykit::locator {

namespace {
constexpr int kReadOnly = 0;

// The file's size, but never more than one byte past what a mode file may hold: that byte tells a
// file too long to patch from one that fits.
std::size_t ModeBytesToRead(console::Console& console, int handle) {
  const std::int64_t size = std::max<std::int64_t>(console.FileSize(handle), 0);
  return static_cast<std::size_t>(std::min<std::int64_t>(size, kVersion4ModeSize + kLaunchModeTailLimit + 1));
}
}  // namespace

void ShowFarewell(console::Console& console, const console::SuiteSettings& settings, std::string_view line) {
  using enum console::Colour;
  const console::WindowParams look{.style = console::kDoubleFrame,
                                   .fg = kWhite,
                                   .bg = kLightBlue,
                                   .shadow = console::kBlackShadowLeft,
                                   .title_color = settings.text_color};
  console::OpenWindow(console, look.At(10, 10, 14, 70).Titled(" FLY "));
  console::PrintCentered(console, 11, PilotGreeting(settings.user_name), console::MakeAttr(kWhite, kLightBlue));
  console::PrintCentered(console, 13, line, console::MakeAttr(kYellow, kLightBlue));
  console.WaitTicks(5);
}

LaunchAirport ToLaunchAirport(const airportdb::AirportRecord& r) {
  using airportdb::Field;
  return {.name = r.field(Field::kName),
          .state = r.field(Field::kState),
          .altitude = r.field(Field::kAltitude),
          .heading = r.field(Field::kHeading),
          .north = r.field(Field::kNorth),
          .east = r.field(Field::kEast),
          .atis = r.field(Field::kAtis),
          .vor_frequency = r.field(Field::kVorFrequency),
          .nav2_frequency = r.field(Field::kNav2Frequency),
          .beacon_frequency = r.field(Field::kBeaconFrequency)};
}

void SoundNotOpened(console::Console& console) { console.Sound(100, 2); }

bool ReadLaunchMode(console::Console& console, const std::string& simulator_dir, LaunchModeView& view) {
  const std::string path = simulator_dir + kLaunchModeName;
  console::FileResult file = console.FileOpen(path + '\0', kReadOnly);
  if (file.err != 0) {
    SoundNotOpened(console);
    return false;
  }
  // Only the fields are shown: nothing past them is read.
  std::string image(std::min<std::size_t>(ModeBytesToRead(console, file.handle), kVersion4ModeSize), '\0');
  console::TransferResult got = console.FileRead(file.handle, image);
  console.FileClose(file.handle);
  image.resize(static_cast<std::size_t>(std::max(got.count, 0)));
  view = DecodeLaunchMode(image);
  return true;
}

Written WriteSimulatorFile(console::Console& console, const std::string& path, std::string_view bytes) {
  console.machine().NoteActivity();
  auto written = console.machine().drives.WriteFileOrInPlace(path, bytes);
  if (!written) return Written::kRefused;
  return *written == pc::Drives::WriteWay::kInPlace ? Written::kInPlace : Written::kWhole;
}

PatchOutcome PatchLaunchModeFile(console::Console& console, const std::string& simulator_dir,
                                 const LaunchAirport& airport, Written* how) {
  const std::string path = simulator_dir + kLaunchModeName;
  // Only read here: the patched copy replaces the file whole below.
  console::FileResult file = console.FileOpen(path + '\0', kReadOnly);
  if (file.err != 0) {
    SoundNotOpened(console);
    return PatchOutcome::NotOpened;
  }
  std::string whole(ModeBytesToRead(console, file.handle), '\0');
  console::TransferResult got = console.FileRead(file.handle, whole);
  console.FileClose(file.handle);
  // Megabytes past the fields are no mode file: it is left as it is.
  if (static_cast<std::size_t>(std::max(got.count, 0)) > kVersion4ModeSize + kLaunchModeTailLimit) {
    return PatchOutcome::NotWritten;
  }
  if (got.count < static_cast<int>(kVersion4ModeSize)) {
    console.ErrorTone();
    return PatchOutcome::TooShort;
  }
  whole.resize(static_cast<std::size_t>(got.count));
  std::string image = whole.substr(0, kVersion4ModeSize);
  PatchLaunchMode(image, airport);
  // Only the first 526 bytes change, and the codec has changed none of them but the named fields;
  // whatever a longer file holds beyond them goes back as it was. The file is replaced whole, so a
  // refused write or a run cut short leaves the old LAUNCH.MOD, never a half-patched one.
  whole.replace(0, kVersion4ModeSize, image);
  const Written written = WriteSimulatorFile(console, path, whole);
  if (how) *how = written;
  return written == Written::kRefused ? PatchOutcome::NotWritten : PatchOutcome::Done;
}

bool ReadsAsOneNumber(std::string_view field) { return console::Val(field) == NumericValue(field); }

std::optional<std::string> FlightRefusal(const std::vector<FlightFile>& files, const LaunchAirport& airport) {
  const std::string nothing_changed = ": nothing was changed for this flight.";
  for (const FlightFile& f : files) {
    if (f.present && f.read_only) return f.name + " is read-only" + nothing_changed;
    if (!f.present && !f.creatable) return f.name + " cannot be made" + nothing_changed;
  }
  for (const auto& [label, field] : {std::pair{"NORTH", &airport.north}, std::pair{"EAST", &airport.east}}) {
    if (!ReadsAsOneNumber(*field)) {
      return std::string("The airport's ") + label + " \"" + std::string(TrimBlanksAndControls(*field)) +
             "\" is not one plain number.";
    }
  }
  return std::nullopt;
}

std::vector<FlightFile> FindFlightFiles(console::Console& console, const std::string& simulator_dir) {
  auto& drives = console.machine().drives;
  std::vector<FlightFile> files;
  for (const char* name : {kLaunchModeName, kConfigName, kStartUpFileName, kStartUpBackupName}) {
    FlightFile f{.name = name};
    const std::string path = simulator_dir + name;
    if (auto attributes = drives.Attributes(path)) {
      f.present = true;
      // A folder in a file's place is found missing by the steps that open it, with their own notices.
      f.read_only = (*attributes & (pc::file_attr::kReadOnly | pc::file_attr::kDirectory)) == pc::file_attr::kReadOnly;
    } else {
      // Only CF.BAK is made when missing; the steps that need the others find them missing themselves.
      f.creatable = f.name != kStartUpBackupName || drives.CanCreate(path) == pc::DosError::kNone;
    }
    files.push_back(std::move(f));
  }
  return files;
}

FlightCheck PrepareFlight(console::Console& console, const console::SuiteSettings& settings) {
  const std::string& sim = settings.simulator_dir;
  if (!console.FileExists(settings.home_dir + "SKLINK.EXE")) return FlightCheck::kNoLink;
  if (!console.FileExists(sim + kLaunchModeName)) return FlightCheck::kNoLaunchMode;
  // A refused CF.BAK or CF.FS4 leaves CF.FS4 naming the pilot's own mode.
  if (PointStartUpFile(console, sim, kLaunchStartUpItem) != StartUpChange::kDone) return FlightCheck::kStartUpRefused;
  return FlightCheck::kReady;
}

}  // namespace skykit::locator

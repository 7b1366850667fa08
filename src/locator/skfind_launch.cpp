// The launch: LAUNCH.MOD patched, the scenery matched, CF.FS4 pointed at LAUNCH.MOD, and the hand-over
// to SKLINK.
#include "console/files.h"
#include "locator/launch_file.h"
#include "locator/private/locator_program.h"
#include "locator/startup_file.h"
#include "pc/bounded_read.h"

namespace skykit::locator {

using enum console::Colour;

void Locator::LaunchSequence() {
  // Every file the flight may write is looked at before the first is: a read-only one abandons the
  // flight with all four as they were, rather than half preparing it.
  const LaunchAirport airport = ToLaunchAirport(airport_);
  if (auto refusal = FlightRefusal(FindFlightFiles(c_, settings_.simulator_dir), airport)) {
    c_.ErrorTone();
    FlightNotice(*refusal);
    return;
  }
  Written how = Written::kWhole;
  const PatchOutcome patched = PatchLaunchModeFile(c_, settings_.simulator_dir, airport, &how);
  if (patched == PatchOutcome::TooShort) {
    c_.ErrorTone();
    return;
  }
  if (patched == PatchOutcome::NotWritten) {
    c_.ErrorTone();
    FlightNotice(std::string(kLaunchModeName) + " could not be written: it is as it was.");
    return;
  }
  if (patched == PatchOutcome::Done && how == Written::kInPlace) InPlaceNotice(kLaunchModeName);
  if (MatchScenery() == SceneryOutcome::kCancel) return;
  Fly();
}

bool Locator::ReplaceSimulatorFile(const std::string& name, std::string_view bytes) {
  switch (WriteSimulatorFile(c_, settings_.simulator_dir + name, bytes)) {
    case Written::kWhole: return true;
    case Written::kInPlace: InPlaceNotice(name); return true;
    case Written::kRefused: break;
  }
  return false;
}

void Locator::FlightNotice(std::string_view text) {
  Window(kRefusalLook.At(12, 8, 12, 72));
  console::PrintCentered(c_, 12, text, Attr(kYellow, kLightRed));
  c_.WaitSeconds(2);
}

void Locator::InPlaceNotice(const std::string& name) {
  FlightNotice(name + " was written in place: its folder takes no new files.");
}

void Locator::Fly() {
  const std::string& sim = settings_.simulator_dir;
  if (!c_.FileExists(settings_.home_dir + "SKLINK.EXE")) {
    c_.Sound(50, 4);
    return;
  }
  if (!c_.FileExists(sim + kLaunchModeName)) {
    c_.ErrorTone();
    FlightNotice("Sorry. We can't find LAUNCH.MOD to fly.");
    return;
  }
  const std::string start_up = sim + kStartUpFileName;
  if (!c_.FileExists(start_up)) {
    c_.ErrorTone();
    return;
  }
  // A start-up file that cannot be read, or far longer than one, is as good as none.
  const auto bytes = pc::ReadDriveFileAtMost(c_.machine().drives, start_up, kStartUpFileLimit);
  if (!bytes) {
    c_.ErrorTone();
    return;
  }
  const std::optional<std::string> previous = FirstStartUpItem(*bytes);
  // The backup is written first: a CF.BAK the disk refuses then abandons the flight with CF.FS4 still
  // naming the pilot's own mode, where replacing CF.FS4 first would lose that mode and end SKFIND with
  // a DOS error. The files end the same when both writes succeed. A start-up file without any item
  // names no mode worth keeping: the last backup then stays as it is.
  auto replaced = [this](const std::string& name, std::string_view line) {
    if (ReplaceSimulatorFile(name, std::string(line) + "\r\n")) return true;
    c_.ErrorTone();
    FlightNotice(name + " could not be written: it is as it was.");
    return false;
  };
  if (previous && !replaced(kStartUpBackupName, *previous)) return;
  if (!replaced(kStartUpFileName, kLaunchStartUpItem)) return;
  Farewell();
  console::StartProgram(c_, settings_, "SKLINK.EXE");
}

void Locator::Farewell() {
  DrawBackdrop();
  ShowFarewell(c_, settings_, farewell_line_);
}

}  // namespace skykit::locator

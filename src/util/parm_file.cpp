#include "util/parm_file.h"

#include "console/files.h"
#include "console/settings.h"
#include "util/settings_rules.h"

namespace skykit::util {

ParmRead ReadParm(console::Console& console) {
  ParmRead out;
  if (!console.FileExists(kSettingsFile)) return out;
  out.state = ParmRead::State::kDamaged;
  std::string bytes;
  try {
    bytes = console::ReadBinaryFile(console, kSettingsFile, console::kSettingsFileLimit);
  } catch (const console::RunTimeError&) {
    out.damage = "the disk will not give its bytes";
    return out;
  }
  if (auto damage = SettingsDamage(bytes)) {
    out.damage = *damage;
    return out;
  }
  try {
    out.settings = console::ParseSettings(bytes);
  } catch (const console::RunTimeError& e) {
    out.damage = e.what();
    return out;
  }
  out.state = ParmRead::State::kReadable;
  return out;
}

bool WriteParm(console::Console& console, const console::SuiteSettings& settings) {
  return console.FileReplace(kSettingsFile, console::FormatSettings(settings)) == 0;
}

std::string SetAsideTarget(console::Console& console) {
  return SetAsideName([&console](std::string_view n) { return console.FileExists(n) || console.DirExists(n); });
}

std::string SetAsideParm(console::Console& console, std::string* error) {
  const std::string name = SetAsideTarget(console);
  if (name.empty()) {
    *error = "PARM.BAD and PARM.BA1 to PARM.BA9 are all taken.";
    return {};
  }
  try {
    const std::string bytes = console::ReadBinaryFile(console, kSettingsFile, console::kSettingsFileLimit);
    if (console.FileReplace(name, bytes) == 0) return name;
  } catch (const console::RunTimeError&) {}
  *error = name + " could not be written: is the disk full or protected?";
  return {};
}

std::string RunningFolder(console::Console& console) {
  const std::string dir = console.GetCurrentDir();
  return std::string(1, console.GetCurrentDrive()) + ":\\" + (dir.empty() ? "" : dir + "\\");
}

}  // namespace skykit::util

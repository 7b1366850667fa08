#include "locator/startup_file.h"

#include "console/basic/quoted_format.h"
#include "console/files.h"

namespace skykit::locator {

std::optional<std::string> FirstStartUpItem(std::string_view bytes) {
  console::ItemReader items{std::string(bytes)};
  return items.NextString();
}

std::string StartUpItemFor(std::string_view mode_file_name) {
  std::string base(mode_file_name.substr(0, mode_file_name.find('.')));
  base.resize(8, ' ');
  return base + '.';
}

StartUpChange PointStartUpFile(console::Console& console, const std::string& simulator_dir, std::string_view item) {
  const std::string start_up = simulator_dir + kStartUpFileName;
  const std::string backup_path = simulator_dir + kStartUpBackupName;
  if (!console.FileExists(start_up)) return StartUpChange::kNoStartUpFile;
  const pc::Drives& drives = console.machine().drives;
  if (drives.CanCreate(start_up) != pc::DosError::kNone || drives.CanCreate(backup_path) != pc::DosError::kNone) {
    return StartUpChange::kRefused;
  }
  bool backup_written = false;
  try {
    const std::optional<std::string> previous =
        FirstStartUpItem(console::ReadBinaryFile(console, start_up, kStartUpFileLimit));
    if (previous) {
      console::TextOutputFile backup(console, backup_path);
      backup.Print(*previous);
      backup.Close();
      backup_written = true;
    }
    console::TextOutputFile out(console, start_up);
    out.Print(item);
    out.Close();
  } catch (const console::RunTimeError&) {
    return backup_written ? StartUpChange::kBackupOnly : StartUpChange::kRefused;
  }
  return StartUpChange::kDone;
}

}  // namespace skykit::locator

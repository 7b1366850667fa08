#include "setup/setup_rules.h"

#include "pc/ascii.h"

#include "console/files.h"

namespace skykit::setup {
namespace {

using console::kControlsAndBlank;
using pc::text::Trim;
using pc::text::Upper;

// Text field of a fixed-width record: left-aligned, blank-padded, cut to its width.
void PutField(std::string& record, std::size_t offset, std::size_t width, std::string_view value) {
  std::string field(value.substr(0, width));
  field.resize(width, ' ');
  record.replace(offset, width, field);
}

}  // namespace

bool SkipSpaceCheck(std::string_view command_line) {
  std::string line = Upper(command_line);
  auto comma = line.find(',');
  if (comma == std::string::npos) return false;
  std::string_view second = std::string_view(line).substr(comma + 1);
  second = second.substr(0, second.find(','));
  return Trim(second, kControlsAndBlank) == "T";
}

bool EnoughSpace(std::int64_t free_bytes) { return free_bytes > kRequiredFreeBytes; }

std::string CleanPath(std::string_view typed) { return Upper(Trim(typed, kControlsAndBlank)); }

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && (path.size() == 2 || path[2] == '\\') &&
         path.find('"') == std::string_view::npos;
}

std::string WithBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

std::string PathDrive(std::string_view path) {
  auto colon = path.find(':');
  return std::string(path.substr(0, colon == std::string_view::npos ? 0 : colon + 1));
}

std::string SimulatorDirPart(std::string_view path) {
  auto colon = path.find(':');
  std::string_view dir = colon == std::string_view::npos ? path : path.substr(colon + 1);
  if (!dir.empty() && dir.back() == '\\') dir.remove_suffix(1);
  return std::string(dir);
}

TypedPath CheckTypedPath(std::string_view cleaned) {
  if (cleaned.empty()) return TypedPath::kNone;
  return HasDrive(cleaned) ? TypedPath::kUsable : TypedPath::kNoDrive;
}

std::string DirectoryAsTyped(std::string_view typed) {
  const bool root = typed.size() <= 3;
  return std::string(!root && typed.back() == '\\' ? typed.substr(0, typed.size() - 1) : typed);
}

const std::vector<DiskGroup>& CopyList() {
  static const std::vector<DiskGroup> groups = {
      {1,
       1,
       "Place Disk #1 in drive ",
       nullptr,
       // The installer and its instructions, on disk #1 in both series: SKMENU's Setup & Utilities
       // starts it from \SKY, where its Help then finds INSTALL.HLP.
       {{"SKSETUP.EXE", "\\SKY\\", "Copying SKSETUP.EXE - Setup & Install", false, true},
        {"INSTALL.HLP", "\\SKY\\", "Copying INSTALL.HLP - Installation Guide", false, true},
        {"AIRPORT.EXE", "\\SKY\\AIRPORT\\", "Unpacking the AIRPORT data base", true, true}}},
      {2,
       1,
       "Place Disk #2 in drive ",
       "Or, HD Disk #1 in drive ",
       {{"SKACFTDB.EXE", "\\SKY\\", "Copying SKACFTDB.EXE - Aircraft Data Base", false, true},
        {"SKAIRDB.EXE", "\\SKY\\", "Copying SKAIRDB.EXE - Airport Data Base ", false, true},
        {"ADVSET1.EXE", "\\SKY\\ADV\\", "Unpacking the ADVENTURE files", true, false}}},
      {3,
       2,
       "Place Disk #3 in drive ",
       "Or, HD Disk #2 in drive ",
       {{"SKPLAN.EXE", "\\SKY\\", "Copying SKPLAN.EXE - Flight Planner", false, true},
        {"SKCALC.EXE", "\\SKY\\", "Copying SKCALC.EXE - Pilot's Calculator", false, true},
        {"SKLINK.EXE", "\\SKY\\", "Copying SKLINK.EXE file", false, true}}},
      {4,
       2,
       "Place Disk #4 in drive ",
       "Or, HD Disk #2 in drive ",
       {{"SKFIND.EXE", "\\SKY\\", "Copying SKFIND.EXE - Facility Locator", false, true},
        {"SKMENU.EXE", "\\SKY\\", "Copying SKMENU.EXE - Main Program", false, true},
        {"SKUTIL.EXE", "\\SKY\\", "Copying SKUTIL.EXE - Setup & Utilities", false, true}}},
      {5,
       3,
       "Place Disk #5 in drive ",
       "Or, HD Disk #3 in drive ",
       {{"SKMODES.EXE", "\\SKY\\", "Copying SKMODES.EXE - Mode Management", false, true},
        {"SKRUNWAY.EXE", "\\SKY\\", "Copying SKRUNWAY.EXE - Airport Graphics", false, true},
        {"SKMEMMGR.EXE", "\\SKY\\", "Copying SKMEMMGR.EXE - A&SD Memory Manager", false, true}}},
      {6,
       3,
       "Place Disk #6 in drive ",
       "Or, HD Disk #3 in drive ",
       {{"SKSCHOOL.EXE", "\\SKY\\", "Copying SKSCHOOL.EXE - Ground School", false, true},
        {"SKLOGBK.EXE", "\\SKY\\", "Copying SKLOGBK.EXE - Pilot's Logbook", false, true},
        {"TEXTSET.EXE", "\\SKY\\", "Unpacking the Ground School Textbook", true, false}}},
  };
  return groups;
}

console::SuiteSettings InstallerSettings(const std::string& drive, const std::string& fs_path,
                                         const std::string& version, const std::string& video,
                                         const std::string& printer, const std::string& port) {
  return TreeSettings(drive + "\\SKY\\", fs_path, version, video, printer, port);
}

console::SuiteSettings TreeSettings(const std::string& home_dir, const std::string& fs_path, const std::string& version,
                                    const std::string& video, const std::string& printer, const std::string& port) {
  return {.home_dir = home_dir,
          .adventure_dir = home_dir + "ADV\\",
          .simulator_dir = fs_path,
          .airport_dir = home_dir + "AIRPORT\\",
          .aircraft_dir = home_dir + "AIRCRAFT\\",
          .user_name = "Baron VonFlightSim",
          .text_color = console::kWhite,
          .background_color = console::kBlue,
          .sim_version = version,
          .video_card = video,
          .printer_type = printer,
          .printer_port = port};
}

std::string DummyAircraftRecord() {
  std::string r(kAircraftRecordLength, ' ');
  PutField(r, 0, 20, "SKYHAWK 172N");
  PutField(r, 20, 2, "1");
  PutField(r, 22, 5, "N1090F");
  PutField(r, 27, 15, "LYCOMBING");
  PutField(r, 52, 15, "CESSNA");
  PutField(r, 96, 5, "42");
  PutField(r, 113, 3, "37");
  PutField(r, 116, 4, "532");
  PutField(r, 120, 5, "12000");
  PutField(r, 138, 6, "4437");
  PutField(r, 194, 42, "DUMMY RECORD FOR INSTALL");
  return r;
}

std::vector<std::pair<std::string, std::string>> NewAircraftBase() {
  // The dummy aircraft is aircraft number 2, in AIRCRAFT.DAT record 2, filed under its name's letter.
  constexpr int kDummyNumber = 2;
  const std::string dummy = DummyAircraftRecord();
  std::string numbers = console::Mki(kDummyNumber) + console::Mki(kDummyNumber);
  numbers.append(static_cast<std::size_t>(kAircraftIndexRecords - 2) * 2, '\0');
  std::vector<std::pair<std::string, std::string>> files = {{"RECORD.IDX", numbers}};
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string index = letter == dummy[0] ? console::Mki(2) + console::Mki(kDummyNumber) : console::Mki(1);
    files.emplace_back(std::string(1, letter) + ".IDX", index);
  }
  // Record 1 is never written by the data base; it is left blank rather than undefined.
  files.emplace_back("AIRCRAFT.DAT", std::string(kAircraftRecordLength, ' ') + dummy);
  return files;
}

}  // namespace skykit::setup

/*
 * Decides which .MOD files count as modes and what may be done with each, without drawing
 * anything. ListModes fills entries through AddFolder, which marks each with a ModeCheck;
 * RefusalFor, ListLine and ViewLines then go by that mark and do not open the file again. The
 * start-up mode is found by comparing the item from CurrentStartUpItem with one built from the
 * entry's name, so callers must read that item again after CF.FS4 changes.
 */
#include "modes/mode_files.h"

#include <algorithm>

#include "console/files.h"
#include "locator/startup_file.h"
#include "pc/ascii.h"
#include "pc/bounded_read.h"

namespace skykit::modes {
namespace {

constexpr std::string_view kModePattern = "*.MOD";
constexpr std::string_view kLaunchMode = "LAUNCH.MOD";

// `dir` is joined to the pattern and to file names as it stands, so it must end in its backslash.
// Entries are appended, which keeps the caller's order of folders.
void AddFolder(console::Console& console, const std::string& dir, bool simulator, std::vector<ModeEntry>& out) {
  pc::Drives& drives = console.machine().drives;
  pc::FindState state;
  std::vector<pc::FoundFile> found;
  for (auto f = drives.FindFirst(dir + std::string(kModePattern), 0, state); f; f = drives.FindNext(state)) {
    found.push_back(*f);
  }
  // The search promises no order, so the whole folder is gathered and sorted by name before any
  // entry is made.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const pc::FoundFile& f : found) {
    ModeEntry e{.dir = dir, .name = f.name, .in_simulator_folder = simulator, .size = f.size};
    // Only files of the two valid sizes are opened. CheckModeImage measures the bytes again, since
    // what was read may differ from the size the directory gave.
    if (f.size == locator::kVersion3ModeSize || f.size == locator::kVersion4ModeSize) {
      auto bytes = pc::ReadDriveFileAtMost(drives, e.path(), locator::kVersion4ModeSize);
      e.check = bytes ? CheckModeImage(*bytes) : ModeCheck::kUnreadable;
      // For anything but a mode, `view` keeps its default contents, so `check` must be tested
      // before `view` is used.
      if (e.check == ModeCheck::kMode) e.view = locator::DecodeLaunchMode(*bytes);
    } else {
      e.check = ModeCheck::kWrongSize;
    }
    out.push_back(std::move(e));
  }
}

}  // namespace

ModeCheck CheckModeImage(std::string_view image) {
  // The size test has to come before the title is cut out, because substr throws when the offset
  // lies past the end of a short image.
  if (image.size() != locator::kVersion3ModeSize && image.size() != locator::kVersion4ModeSize) {
    return ModeCheck::kWrongSize;
  }
  const std::string_view title = image.substr(locator::kTitleOffset, locator::kTitleWidth);
  // Titles are blank padded; a trailing NUL pad is tolerated, other control bytes are not text.
  const std::string_view shown = pc::text::TrimRight(title, std::string_view("\0 ", 2));
  if (std::any_of(shown.begin(), shown.end(), [](char c) { return pc::text::IsControl(c); })) {
    return ModeCheck::kTitleNotText;
  }
  return ModeCheck::kMode;
}

std::string CheckText(ModeCheck check, std::size_t size) {
  switch (check) {
    case ModeCheck::kMode: return "";
    // The two sizes are written out here, while the checks use locator's constants; both have to
    // change together.
    case ModeCheck::kWrongSize: return std::to_string(size) + " bytes, not 518 or 526";
    case ModeCheck::kTitleNotText: return "its title is not text";
    case ModeCheck::kUnreadable: return "the file cannot be read";
  }
  return "";
}

std::vector<ModeEntry> ListModes(console::Console& console, const console::SuiteSettings& settings) {
  std::vector<ModeEntry> out;
  AddFolder(console, settings.simulator_dir, true, out);
  // Without this test a folder used for both purposes would be listed twice, and the second set,
  // marked as adventure modes, would escape the rules that protect the start-up mode and
  // LAUNCH.MOD.
  if (!pc::text::EqualsNoCase(settings.adventure_dir, settings.simulator_dir)) {
    AddFolder(console, settings.adventure_dir, false, out);
  }
  return out;
}

std::string CurrentStartUpItem(console::Console& console, const std::string& simulator_dir) {
  auto bytes = pc::ReadDriveFileAtMost(console.machine().drives, simulator_dir + locator::kStartUpFileName,
                                       locator::kStartUpFileLimit);
  // A file that cannot be read and one without a first item both give "", which IsStartUpMode
  // takes as no start-up mode at all.
  if (!bytes) return "";
  return locator::FirstStartUpItem(*bytes).value_or("");
}

bool IsStartUpMode(const ModeEntry& entry, std::string_view start_up_item) {
  // The entry's name is turned into CF.FS4's item form first, so `start_up_item` must be an item
  // as read from that file, not a file name. `check` is not looked at here.
  return entry.in_simulator_folder && !start_up_item.empty() &&
         pc::text::EqualsNoCase(locator::StartUpItemFor(entry.name), start_up_item);
}

std::optional<std::string> RefusalFor(ModeAction action, const ModeEntry& entry, std::string_view start_up_item) {
  // Comes before the switch so that a file that is not a mode is refused for all four actions,
  // copying included.
  if (entry.check != ModeCheck::kMode) return entry.name + " is not a mode: SKMODES leaves it as it is";
  const bool start_up = IsStartUpMode(entry, start_up_item);
  switch (action) {
    case ModeAction::kMakeStartUp:
      if (start_up) return entry.name + " is the start-up mode already";
      return std::nullopt;
    case ModeAction::kCopy: return std::nullopt;
    case ModeAction::kRename:
    case ModeAction::kDelete:
      // Tested before LAUNCH.MOD, so when LAUNCH.MOD is itself the start-up mode the pilot reads
      // the start-up reason. An adventure folder's LAUNCH.MOD may be renamed or deleted.
      if (start_up) return entry.name + " is the start-up mode: make another one the start-up mode first";
      if (entry.in_simulator_folder && pc::text::EqualsNoCase(entry.name, kLaunchMode)) {
        return "SKFIND flies from LAUNCH.MOD: it stays as it is";
      }
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> ModeFileName(std::string_view typed_base) { return pc::DosFileNameFor(typed_base, ".MOD"); }

ListCommand CommandFor(const console::KeyOrClick& key) {
  namespace scan = console::scan;
  // Keys without a character are told by scan code and return inside this block; only typed
  // characters reach the letter switch, which takes either case.
  if (key.ascii == 0) {
    switch (key.scan) {
      case scan::kUp: return ListCommand::kUp;
      case scan::kDown: return ListCommand::kDown;
      case scan::kPgUp: return ListCommand::kPageUp;
      case scan::kPgDn: return ListCommand::kPageDown;
      case scan::kHome: return ListCommand::kHome;
      case scan::kEnd: return ListCommand::kEnd;
      case scan::kF1: return ListCommand::kHelp;
      case scan::kF10: return ListCommand::kMenu;
      default: return ListCommand::kNone;
    }
  }
  switch (pc::text::ToUpper(static_cast<char>(key.ascii))) {
    case 'S': return ListCommand::kStartUp;
    case 'C': return ListCommand::kCopy;
    case 'R': return ListCommand::kRename;
    case 'D': return ListCommand::kDelete;
    case console::ascii::kEsc: return ListCommand::kMenu;
    default: return ListCommand::kNone;
  }
}

std::string ListLine(const ModeEntry& entry, bool start_up) {
  std::string line = entry.name;
  // Pads the name to 13 columns: 8 + 1 + 3 for the longest DOS name and one blank. With the 4 of
  // the folder mark and the 10 of "not a mode" a line is at most 27 wide, the width of the list
  // window.
  line.resize(13, ' ');
  line += entry.in_simulator_folder ? "SIM " : "ADV ";
  // Tested first, so a damaged file that CF.FS4 names is shown as "start-up" and not as "not a
  // mode".
  if (start_up) {
    line += "start-up";
  } else if (entry.check != ModeCheck::kMode) {
    line += "not a mode";
  }
  return line;
}

std::vector<ViewLine> ViewLines(const ModeEntry& entry) {
  std::vector<ViewLine> lines{{"File", entry.path()}};
  // Returns before the fields below, since only a mode has a decoded view.
  if (entry.check != ModeCheck::kMode) {
    lines.push_back({"Not a mode", CheckText(entry.check, entry.size)});
    return lines;
  }
  const locator::LaunchModeView& v = entry.view;
  lines.insert(lines.end(), {
                                {"Title", std::string(pc::text::TrimRight(v.title, std::string_view("\0 ", 2)))},
                                {"North", v.north},
                                {"East", v.east},
                                {"Altitude", v.altitude + " ft"},
                                {"Heading", v.heading},
                                {"ATIS", v.atis},
                                {"NAV 1", v.nav1},
                                {"NAV 2", v.nav2},
                                {"NDB", v.ndb},
                                {"Aircraft", v.aircraft},
                            });
  return lines;
}

}  // namespace skykit::modes

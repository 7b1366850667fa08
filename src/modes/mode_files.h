#pragma once
// SKMODES' rules without a screen: which files of the simulator and adventure folders are modes, what
// the pilot may do with each, the names a copy or a rename may take, and the decoded view's lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/settings.h"
#include "locator/modefile.h"

namespace skykit::modes {

enum class ModeCheck {
  kMode,
  kWrongSize,     // not the 518 bytes of a version 3 mode nor the 526 of a version 4 mode
  kTitleNotText,  // the title field holds control characters
  kUnreadable,    // the file could not be read
};

// Whether the bytes of a .MOD file are a mode SKMODES may show and handle.
ModeCheck CheckModeImage(std::string_view image);
// Why a file is not a mode, for the view ("" for a mode).
std::string CheckText(ModeCheck check, std::size_t size);

struct ModeEntry {
  std::string dir;   // "C:\FS4\", as the settings give the folder
  std::string name;  // "LAUNCH.MOD"
  bool in_simulator_folder = true;
  std::size_t size = 0;
  ModeCheck check = ModeCheck::kMode;
  locator::LaunchModeView view;  // decoded when the file is a mode
  std::string path() const { return dir + name; }
};

// The .MOD files of the simulator folder, then those of the adventure folder (once when both name the
// same folder), each folder's by name. Files are only read.
std::vector<ModeEntry> ListModes(console::Console& console, const console::SuiteSettings& settings);

// CF.FS4's first item ("LAUNCH  ."), or empty when there is no readable CF.FS4 in the simulator folder.
std::string CurrentStartUpItem(console::Console& console, const std::string& simulator_dir);
// True when the entry is the mode CF.FS4 names (only a mode of the simulator folder can be).
bool IsStartUpMode(const ModeEntry& entry, std::string_view start_up_item);

enum class ModeAction { kMakeStartUp, kCopy, kRename, kDelete };

// Why the action may not be done to the entry, or nullopt when it may (a Y/N or a name follows).
std::optional<std::string> RefusalFor(ModeAction action, const ModeEntry& entry, std::string_view start_up_item);

// The new name of a copy or rename from the typed base name: upper case with ".MOD", or nullopt when
// the text is not a DOS base name of 1-8 characters.
std::optional<std::string> ModeFileName(std::string_view typed_base);

// What a key does on the list screen.
enum class ListCommand {
  kNone,
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kHome,
  kEnd,
  kStartUp,
  kCopy,
  kRename,
  kDelete,
  kHelp,
  kMenu
};
ListCommand CommandFor(const console::KeyOrClick& key);

// The list's line for an entry: name, folder, and whether it is the start-up mode or not a mode.
std::string ListLine(const ModeEntry& entry, bool start_up);

struct ViewLine {
  std::string label;
  std::string value;
};
// The decoded view of an entry (code page 437 texts).
std::vector<ViewLine> ViewLines(const ModeEntry& entry);

}  // namespace skykit::modes

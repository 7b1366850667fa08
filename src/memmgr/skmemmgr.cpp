/*
 * Shows the PC's drives and devices on one screen until the user quits. Main draws, waits for a
 * key or click, acts on it and draws again; DrawScreen fetches the rows anew through DriveLines
 * and DeviceLines each time. Refresh therefore needs no code of its own: coming back from the menu
 * bar to the loop is enough. Nothing read from the machine is held in the class.
 */
#include "memmgr/skmemmgr.h"

#include <algorithm>

#include "console/menubar.h"
#include "console/program_frame.h"
#include "console/settings.h"
#include "console/windows.h"
#include "memmgr/pc_report.h"

namespace skykit::memmgr {
namespace {

using console::Console;
using console::MakeAttr;
using enum console::Colour;

constexpr int kWindowAttr = console::frame::kWindow;
constexpr int kValueAttr = console::frame::kValue;

// The drives window's interior and columns, then the devices window's.
constexpr int kDrivesTop = 4, kDrivesBottom = 10, kLeft = 3, kRight = 78;
// The free-space text is printed uncut, so it has to fit the 27 columns from 10 to 36. The folder
// is cut to the rest of the window, 78 - 37 + 1 = 42 columns.
constexpr int kFreeCol = 10, kFolderCol = 37;
constexpr int kDevicesTop = 13, kDevicesBottom = 21, kDeviceValueCol = 17;
constexpr int kNoteRow = 23;

constexpr std::string_view kKeys = "F1 Help   Esc or F10 Menu (Refresh, Quit)";

constexpr console::ScreenHelp kHelp{"PC and memory",
                                    R"(What this PC offers the suite; nothing here can be changed.

Drives      each drive letter and the host folder it stands for, with
            the free space DOS reports (at most 2 GB, as DOS counts)
Video card  PARM.OVL's card, which sets the runway diagrams' screen
Printer     PARM.OVL's printer and port (marked *); each port prints
            to a host file, through a host command, or is not ready
Sound       where the PC speaker's tones are heard

SKUTIL changes PARM.OVL; the drives, printers and sound are given to
`skykit run` (--drive, --lpt1, --wav) or in its configuration file.
Esc or F10 opens the menu bar: Refresh reads everything again.
)"};
// Stops the build when the help text outgrows its window, so a longer text is noticed before it is
// ever shown.
static_assert(console::FitsHelpWindow({kHelp.text}));

// These numbers are compared with the menu bar's row_title, so they must follow the order of the
// titles in Menu(), where index 0 is the blank entry.
enum class Title { kRefresh = 1, kQuit = 2 };

class MemoryManager : public console::FrameProgram {
 public:
  explicit MemoryManager(Console& console) : FrameProgram(console) {}

  void Main() override {
    if (!StartUp()) return;
    for (;;) {
      DrawScreen();
      const console::KeyOrClick key = console::WaitForKeyOrClick(c_);
      // A function key comes with ascii 0 and is told by its scan code. Both fields are tested,
      // since a typed character has a scan code too.
      if (key.ascii == 0 && key.scan == console::scan::F(1)) {
        console::ShowHelp(c_, kHelp);
      } else if (key.ascii == console::ascii::kEsc || (key.ascii == 0 && key.scan == console::scan::kF10)) {
        if (!MenuBar()) return;
      }
    }
  }

 private:
  const console::MenuTable& Menu() const {
    // Built on the first call and kept for the life of the program, which is what makes returning
    // a reference valid.
    static const console::MenuTable menu = {{""}, {"Refresh"}, {"Quit", "SKYKIT Main Menu", "DOS"}};
    return menu;
  }

  console::MenuBarParams Bar() const { return console::FrameMenuBar(" PC: ", 2, mouse_); }

  // False when the program ends (DOS); Refresh and Esc come back to the screen, drawn afresh.
  bool MenuBar() {
    const console::MenuBarParams bar = console::RunFrameMenuBar(c_, Bar(), Menu(), kHelp);
    // The `||` means Quit is called only when its title was chosen. If Quit then returns false,
    // the result is true and Main draws the screen again.
    return bar.row_title != static_cast<int>(Title::kQuit) || !console::Quit(c_, settings_, bar.col_item);
  }

  void DrawScreen() {
    console::ClearFrameScreen(c_, settings_);
    console::DrawMenuBar(c_, Bar(), Menu());
    DrawDrives();
    DrawDevices();
    c_.PrintAt("* PARM.OVL's printer port.   Nothing here is a setting.", kNoteRow, kLeft,
               MakeAttr(settings_.text_color, settings_.background_color));
    console::ShowStatusRow(c_, kKeys, console::frame::kBar);
  }

  void DrawDrives() {
    console::OpenFrameWindow(c_, kDrivesTop, kLeft, kDrivesBottom, kRight, "Drives");
    c_.PrintAt("Drive", kDrivesTop, kLeft + 1, kWindowAttr);
    c_.PrintAt("Free space", kDrivesTop, kFreeCol, kWindowAttr);
    c_.PrintAt("Host folder", kDrivesTop, kFolderCol, kWindowAttr);
    const std::vector<DriveLine> drives = DriveLines(c_.machine());
    // The headings take the window's first row, which leaves 10 - 4 = 6 rows for drives.
    const int rows = kDrivesBottom - kDrivesTop;
    const auto folder_width = static_cast<std::size_t>(kRight - kFolderCol + 1);
    for (int i = 0; i < static_cast<int>(drives.size()); ++i) {
      const int row = kDrivesTop + 1 + i;
      // The last row becomes a count only when the drives do not all fit. Six drives fill rows 5
      // to 10; with eight, five are listed and i = 5 prints "... and 3 more drives", the drive on
      // that row being counted in.
      if (i == rows - 1 && static_cast<int>(drives.size()) > rows) {
        c_.PrintAt("... and " + std::to_string(drives.size() - static_cast<std::size_t>(i)) + " more drives", row,
                   kLeft + 1, kWindowAttr);
        break;
      }
      const DriveLine& d = drives[static_cast<std::size_t>(i)];
      c_.PrintAt(std::string(1, d.letter) + ":", row, kLeft + 2, kValueAttr);
      c_.PrintAt(d.free, row, kFreeCol, kValueAttr);
      c_.PrintAt(FitText(d.folder, folder_width), row, kFolderCol, kValueAttr);
    }
  }

  void DrawDevices() {
    console::OpenFrameWindow(c_, kDevicesTop, kLeft, kDevicesBottom, kRight, "Devices");
    const auto width = static_cast<std::size_t>(kRight - kDeviceValueCol + 1);
    int row = kDevicesTop;
    for (const DeviceLine& line : DeviceLines(c_.machine(), settings_)) {
      // Rows past the window's interior are dropped without a notice, so a device added to
      // DeviceLines needs room between kDevicesTop and kDevicesBottom.
      if (row > kDevicesBottom) break;
      c_.PrintAt(line.label, row, kLeft + 1, kWindowAttr);
      c_.PrintAt(FitText(line.value, width), row, kDeviceValueCol, kValueAttr);
      ++row;
    }
  }
};

}  // namespace

std::unique_ptr<console::Program> MakeMemoryManager(Console& console, const std::string&) {
  return std::make_unique<MemoryManager>(console);
}

}  // namespace skykit::memmgr

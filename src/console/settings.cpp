#include "console/settings.h"

#include <cmath>

#include "console/basic/numbers.h"
#include "console/basic/quoted_format.h"
#include "console/files.h"
#include "console/program.h"
#include "console/windows.h"

namespace skykit::console {
namespace {

// The missing-file screens, one row a program: colours of the cleared screen and the centred lines.
struct MissingFileScreen {
  SettingsReader reader;
  int fg, bg;
  bool clear_in_current_colours;
  struct Line {
    int row;
    const char* text;
  } lines[2];
};

constexpr MissingFileScreen kMissingFileScreens[] = {
    {SettingsReader::kRunway, kWhite, kBlack, true, {{12, "PARM.OVL File Missing. Run SKSETUP.EXE"}, {0, nullptr}}},
    {SettingsReader::kFind,
     kWhite,
     kBlack,
     false,
     {{12, "PARM.OVL File Missing. Run SKUTIL.EXE ."}, {14, "Please, read the documentation on Disk #6 or #3"}}},
    {SettingsReader::kSchool,
     kWhite,
     kBlack,
     false,
     {{10, "No PARM.OVL file found."}, {11, "Run INSTALL or SKUTIL.EXE to create a new one."}}},
    {SettingsReader::kLogbook,
     kWhite,
     kBlue,
     false,
     {{12, "The SKYKIT Pilot's Log Book can only be used "}, {14, "with Series 16/17. There is no PARM.OVL file."}}},
};

void ShowMissingFile(Console& console, SettingsReader reader) {
  for (const auto& screen : kMissingFileScreens) {
    if (screen.reader != reader) continue;
    if (!screen.clear_in_current_colours) console.Color(screen.fg, screen.bg);
    console.Cls();
    const int attr = MakeAttr(screen.fg, screen.bg);
    for (const auto& line : screen.lines) {
      if (line.text) PrintCentered(console, line.row, line.text, attr);
    }
  }
  if (reader == SettingsReader::kRunway) console.SetLockKeys(false, false, false, false);
  if (reader == SettingsReader::kLogbook) {
    // The logbook clears its message at once; a pilot sees it only for an instant.
    console.Color(kLightGrey, kBlack);
    console.Cls();
  }
}

constexpr const char* kWarningLines[] = {
    "There is an incorrect Flight Simulator version ",
    "in your PARM.OVL file. SKYKIT will fail.       ",
    "Press Any Key and use SETUP & UTILITIES to fix.",
};

void ShowVersionWarning(Console& console, const SuiteSettings& s, SettingsReader reader, int message_attr) {
  console.Sound(100, 3);
  OpenWindow(console,
             kPopupLook.In(s.background_color, kLightGrey, s.text_color).At(8, 10, 12, 70).Titled(" Warning! "));
  console.Sound(50, 2);
  constexpr int kRows[] = {9, 10, 12};
  for (int i = 0; i < 3; ++i) {
    if (reader == SettingsReader::kRunway) {
      PrintCentered(console, kRows[i], kWarningLines[i], message_attr);
    } else {
      PrintCenteredLine(console, kRows[i], kWarningLines[i]);
    }
  }
  WaitAnyKey(console);
  console.SetLockKeys(false, false, false, false);
}

}  // namespace

int SuiteSettings::printer_port_number() const {
  if (printer_port == "LPT1:") return 1;
  if (printer_port == "LPT2:") return 2;
  if (printer_port == "LPT3:") return 3;
  return 0;
}

void DeriveSettings(SuiteSettings& s) {
  FieldPos first = Console::FindField(s.user_name, " ", 1);
  s.first_name = first.length > 0 ? s.user_name.substr(static_cast<std::size_t>(first.start - 1),
                                                       static_cast<std::size_t>(first.length))
                                  : std::string{};
  // A version too large for an integer is no version the suite knows.
  const double version = Val(s.sim_version);
  s.version = std::fabs(version) < 1e9 ? static_cast<int>(version) : 0;
  s.mode_file.clear();
  if (s.version >= 3 && s.version <= 5) s.mode_file = "CF.FS" + std::to_string(s.version);
}

SuiteSettings ParseSettings(std::string_view bytes) {
  ItemReader in{std::string(bytes)};
  // An item the file does not have is BASIC's "Input past end".
  auto present = [](auto item) {
    if (!item) throw RunTimeError(error_code::kInputPastEnd, "Input past end");
    return *item;
  };
  auto str = [&] { return present(in.NextString()); };
  auto num = [&] {
    // The colours are integer variables: a number beyond them is BASIC's "Overflow".
    auto whole = Cint(present(in.NextNumber()));
    if (!whole) throw RunTimeError(error_code::kOverflow, "Overflow");
    return static_cast<int>(*whole);
  };
  // The items in the file's order (a braced list is read left to right).
  SuiteSettings s{.home_dir = str(),
                  .adventure_dir = str(),
                  .simulator_dir = str(),
                  .airport_dir = str(),
                  .aircraft_dir = str(),
                  .user_name = str(),
                  .text_color = num(),
                  .background_color = num(),
                  .sim_version = str(),
                  .video_card = str(),
                  .printer_type = str(),
                  .printer_port = str()};
  DeriveSettings(s);
  return s;
}

std::string FormatSettings(const SuiteSettings& s) {
  return WriteQuotedLine({s.home_dir, s.adventure_dir, s.simulator_dir, s.airport_dir, s.aircraft_dir, s.user_name,
                          static_cast<std::int32_t>(s.text_color), static_cast<std::int32_t>(s.background_color),
                          s.sim_version}) +
         WriteQuotedLine({s.video_card, s.printer_type, s.printer_port});
}

std::optional<StartUp> ReadSettings(Console& console, SettingsReader reader, int message_attr) {
  if (!console.FileExists("PARM.OVL")) {
    ShowMissingFile(console, reader);
    return std::nullopt;
  }
  StartUp out;
  out.settings = ParseSettings(ReadBinaryFile(console, "PARM.OVL", kSettingsFileLimit));
  const SuiteSettings& s = out.settings;
  if (reader == SettingsReader::kFind || (s.version >= 3 && s.version <= 5)) {
    out.mouse = console.MouseReset() != 0;
    console.SetLockKeys(false, false, false, false);
    return out;
  }
  ShowVersionWarning(console, s, reader, message_attr);
  return out;
}

std::optional<StartUp> ReadSettingsOrNameDamage(Console& console, SettingsReader reader) {
  try {
    return ReadSettings(console, reader);
  } catch (const RunTimeError&) {
    console.Color(kWhite, kBlack);
    console.Cls();
    PrintCentered(console, 12, "PARM.OVL cannot be read. Run SKSETUP.EXE", MakeAttr(kWhite, kBlack));
    console.Sound(100, 2);
    return std::nullopt;
  }
}

void StartProgram(Console& console, const SuiteSettings& settings, std::string_view file_name) {
  std::string path = settings.home_dir + std::string(file_name);
  // A file on the drive is data, whatever its bits say: a name that is not one of the suite's programs
  // (a home folder without its final backslash makes "C:\SKYSKMENU.EXE") is as missing as no file.
  if (!console.FileExists(path) || !console.IsStartableProgram(path)) return;
  console.ShowCursor(false);
  throw ChainRequest{path};
}

}  // namespace skykit::console

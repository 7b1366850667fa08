#pragma once
// The suite's one settings file, PARM.OVL in the home directory, and the start-up and hand-over rules
// every program shares.
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace skykit::console {

struct SuiteSettings {
  // Line 1
  std::string home_dir;       // "C:\SKY\"
  std::string adventure_dir;  // "C:\SKY\ADV\"
  std::string simulator_dir;  // "C:\FS4\"
  std::string airport_dir;    // "C:\SKY\AIRPORT\"
  std::string aircraft_dir;   // "C:\SKY\AIRCRAFT\"
  std::string user_name = "Baron VonFlightSim";
  int text_color = kWhite;
  int background_color = kBlue;
  std::string sim_version = "4";
  // Line 2
  std::string video_card = "EGA";    // "CGA" or "EGA" ("VGA" counts as "EGA")
  std::string printer_type = "EPS";  // "IBM", "EPS" or "HPL"
  std::string printer_port = "LPT1:";

  // Derived when read
  std::string first_name;
  int version = 0;
  std::string mode_file;  // "CF.FS3" .. "CF.FS5"

  bool cga() const { return video_card == "CGA"; }
  bool ega() const { return video_card == "EGA" || video_card == "VGA"; }
  // 1-3 for "LPT1:".."LPT3:", else 0 (never ready).
  int printer_port_number() const;
};

// Whose start-up this is: each program has its own missing-file screen and warning style.
enum class SettingsReader { kRunway, kFind, kSchool, kLogbook };

struct StartUp {
  SuiteSettings settings;
  bool mouse = false;  // a mouse with buttons was found
};

// Reads PARM.OVL from the current directory. When the file is missing, shows the program's message and
// returns nullopt: the program then ends (back to DOS). A wrong simulator version shows the warning
// window (not for SKFIND) and carries on. A file with fewer items than listed is a RunTimeError
// ("Input past end"). `message_attr` is the attribute of SKRUNWAY's warning lines.
std::optional<StartUp> ReadSettings(Console& console, SettingsReader reader,
                                    int message_attr = MakeAttr(kBlack, kLightGrey));

// ReadSettings for the programs whose own failure handling would end on a bare run-time error: a
// damaged file is named in the suite's words ("PARM.OVL cannot be read. Run SKSETUP.EXE", with a low
// tone) and nullopt returned, so the program ends as it does for a missing file.
std::optional<StartUp> ReadSettingsOrNameDamage(Console& console, SettingsReader reader);

// PARM.OVL holds two lines of a dozen short items: anything longer is no settings file.
inline constexpr std::size_t kSettingsFileLimit = 4096;

// Parses the two lines without any screen work (used by ReadSettings and the tools).
SuiteSettings ParseSettings(std::string_view bytes);
// The two lines as the installer writes them, CR LF each.
std::string FormatSettings(const SuiteSettings& settings);
// Fills first_name, version and mode_file from the read items.
void DeriveSettings(SuiteSettings& settings);

// Hands control to another program of the suite: when home directory + file exists, hides the cursor
// and ends the running program (throws ChainRequest); otherwise returns and the caller carries on.
void StartProgram(Console& console, const SuiteSettings& settings, std::string_view file_name);

}  // namespace skykit::console

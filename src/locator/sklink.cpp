// SKLINK, the suite's launcher: SKFIND hands over to it once LAUNCH.MOD holds the chosen airport and
// CF.FS4 names LAUNCH.MOD. It shows what the simulator will start with and starts the simulator its
// settings file names, then goes back to SKMENU.
#include "locator/sklink.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "console/basic/numbers.h"
#include "console/files.h"
#include "console/settings.h"
#include "console/windows.h"
#include "locator/flightgear_airports.h"
#include "locator/host_process.h"
#include "locator/launch_file.h"
#include "locator/link_command.h"
#include "locator/near_airport.h"
#include "locator/startup_file.h"
#include "pc/bounded_read.h"
#include "pc/cp437.h"

namespace skykit::locator {

namespace {

using console::Console;

constexpr int kTextCol = 10;
constexpr int kTextWidth = 61;
constexpr int kText = console::MakeAttr(console::kWhite, console::kLightBlue);
constexpr int kMessage = console::MakeAttr(console::kYellow, console::kLightBlue);

// One argument as a person would type it back: quoted when it holds a blank.
std::string Shown(const std::string& word) {
  return word.find_first_of(" \t") == std::string::npos && !word.empty() ? word : "\"" + word + "\"";
}

std::string Trimmed(std::string text) {
  Console::TrimControl(text, 3);
  return text;
}

class Link : public console::Program {
 public:
  explicit Link(Console& c) : c_(c) {}

  void Main() override {
    auto start = console::ReadSettings(c_, console::SettingsReader::kFind);
    if (!start) return;
    settings_ = start->settings;
    const std::string& sim = settings_.simulator_dir;

    std::string start_up = "(no CF.FS4)";
    if (c_.FileExists(sim + kStartUpFileName)) {
      const auto bytes = pc::ReadDriveFileAtMost(c_.machine().drives, sim + kStartUpFileName, kStartUpFileLimit);
      start_up = bytes ? FirstStartUpItem(*bytes).value_or("(empty)") : "(CF.FS4 cannot be read)";
    }
    LaunchModeView mode;
    const bool have_mode = ReadLaunchMode(c_, sim, mode);
    LinkStart link;
    std::optional<NearAirport> near;
    if (have_mode) {
      near = FindNearAirport(c_, settings_.airport_dir, console::Val(mode.north), console::Val(mode.east),
                             static_cast<int>(console::Val(mode.heading_exact)));
      if (near) link = {.airport = near->ident, .runway = near->runway, .altitude_ft = near->elevation};
      if (CurrentLinkSettings().kind == LinkSettings::Kind::kFlightGear) {
        link.fg_aircraft = FlightGearAircraft(mode.aircraft, FlightGearAircraftDirs());
        // FlightGear is told an airport and runway only where its own data has them; else it starts
        // at the position and heading.
        const std::optional<FlightGearRunway> fg = near ? FlightGearRunwayAt(*near, mode) : std::nullopt;
        link.airport = fg ? fg->airport : "";
        link.runway = fg ? fg->runway : "";
      }
    }
    const std::vector<std::string> command =
        have_mode ? BuildLinkCommand(CurrentLinkSettings(), mode, link) : std::vector<std::string>{};

    ShowMode(start_up, have_mode, mode, near, command);
    if (!have_mode) {
      Say(19, "LAUNCH.MOD cannot be read: there is no position to start from.");
      Leave();
      return;
    }
    if (command.empty()) {
      Say(19, "No simulator is set up. Add to the skykit configuration file");
      Say(20, "--simulator FLIGHTGEAR, or --simulator COMMAND=program args");
      Leave();
      return;
    }
    Say(19, "Starting the simulator.");
    c_.WaitTicks(18);
    auto cwd = c_.machine().drives.HostPath(sim);
    std::unique_ptr<HostProcess> simulator = CurrentHostStarter()(command, cwd ? cwd->string() : std::string{});
    if (!simulator) {
      c_.ErrorTone();
      Say(19, "The simulator could not be started: " + command.front());
      Leave();
      return;
    }
    const std::optional<int> status = FollowSimulator(*simulator);
    if (!status) {
      // Left running: the pilot flies on, and the suite is back at its menu.
      console::StartProgram(c_, settings_, "SKMENU.EXE");
      return;
    }
    ShowEnd(*status, *simulator);
    Leave();
  }

 private:
  // The runway of FlightGear's airport data at the mode's position and heading, looked up by the pack
  // airport's ICAO identifier, then its FAA one.
  std::optional<FlightGearRunway> FlightGearRunwayAt(const NearAirport& near, const LaunchModeView& mode) {
    const std::optional<GeoPosition> at = GridToGeo(console::Val(mode.north), console::Val(mode.east));
    if (!at) return std::nullopt;
    const std::vector<std::string> idents = AirportIdents(c_, settings_.airport_dir, near.number, near.ident);
    const std::filesystem::path airports = FlightGearRoot() / "Airports";
    for (const char* name : {"apt.dat.gz", "apt.dat"}) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(airports / name, ec)) continue;
      const auto found = ReadAptDat(airports / name, idents);
      if (!found) return std::nullopt;
      const double heading = console::Val(mode.heading_exact.empty() ? mode.heading : mode.heading_exact);
      return ChooseFlightGearRunway(*found, *at, heading);
    }
    return std::nullopt;
  }

  void ShowMode(const std::string& start_up, bool have_mode, const LaunchModeView& m,
                const std::optional<NearAirport>& near, const std::vector<std::string>& command) {
    c_.SetBlink(false);
    c_.Color(settings_.text_color, settings_.background_color);
    c_.Cls();
    console::WindowParams w{.top = 3,
                            .left = 8,
                            .bottom = 21,
                            .right = 72,
                            .style = 2,
                            .fg = console::kWhite,
                            .bg = console::kLightBlue,
                            .shadow = -2,
                            .title = " SKLINK "};
    console::OpenWindow(c_, w);
    Line(4, "Start-up mode : " + start_up);
    if (have_mode) {
      Line(5, "LAUNCH.MOD    : " + Trimmed(m.title));
      Line(6, "NORTH         : " + m.north + "   EAST : " + m.east);
      if (auto geo = GridToGeo(console::Val(m.north), console::Val(m.east))) {
        char text[64];
        std::snprintf(text, sizeof text, "%.4f %c  %.4f %c", std::abs(geo->lat), geo->lat < 0 ? 'S' : 'N',
                      std::abs(geo->lon), geo->lon < 0 ? 'W' : 'E');
        Line(7, std::string("Latitude/long.: ") + text);
      }
      Line(8, "HEADING       : " + (m.heading_exact.empty() ? m.heading : m.heading_exact) +
                  "   ALTITUDE: " + (near && !near->elevation.empty() ? near->elevation : m.altitude));
      Line(9, "Aircraft      : " + m.aircraft);
      if (near) {
        char distance[16];
        std::snprintf(distance, sizeof distance, "%.1f", near->distance_nm);
        Line(10, "Airport       : " + near->ident + (near->runway.empty() ? "" : "  runway " + near->runway) + "  (" +
                     distance + " NM)");
      }
    }
    Line(11, "Simulator     :");
    std::string shown;
    for (const auto& word : command) shown += (shown.empty() ? "" : " ") + Shown(word);
    if (shown.empty()) shown = "(none)";
    for (int row = 12; row <= 16 && !shown.empty(); ++row) {
      Line(row, shown.substr(0, kTextWidth));
      shown.erase(0, std::min<std::size_t>(shown.size(), kTextWidth));
    }
  }

  // Until the simulator ends (its status) or the pilot leaves it running with Esc (nothing). The screen
  // says so and counts the minutes; the PC goes on meanwhile.
  std::optional<int> FollowSimulator(HostProcess& simulator) {
    const std::uint64_t started_ns = c_.machine().clock.now_ns();
    std::uint64_t shown_minutes = ~0ull;
    for (;;) {
      if (auto status = simulator.Poll(std::chrono::milliseconds(10))) return status;
      const std::uint64_t minutes = (c_.machine().clock.now_ns() - started_ns) / 60'000'000'000ull;
      if (minutes != shown_minutes) {
        shown_minutes = minutes;
        Say(19, "The simulator is running (" + std::to_string(minutes) + " min). SKYKIT waits until it ends;");
        Say(20, "Esc leaves it running and goes back to the SKYKIT main menu.");
      }
      // A simulator under way is work going on, not a program sitting idle for want of a key.
      c_.machine().NoteActivity();
      if (c_.Inkey() == std::string(1, static_cast<char>(console::ascii::kEsc))) return std::nullopt;
      c_.WaitTicks(1);
    }
  }

  // How the simulator ended: well, or with its status and the last lines of its error output.
  void ShowEnd(int status, const HostProcess& simulator) {
    Say(20, "");
    if (status == 0) {
      Say(19, "The simulator has ended.");
      return;
    }
    c_.ErrorTone();
    Say(17, "");
    Say(18, "");
    const std::vector<std::string> last = simulator.LastErrorLines(2);
    for (std::size_t i = 0; i < last.size(); ++i) {
      Say(static_cast<int>(19 - last.size() + i), pc::Utf8ToCp437(last[i]));
    }
    Say(19, status < 0 ? std::string("The simulator was stopped by a signal.")
                       : "The simulator ended with error status " + std::to_string(status) + ".");
    if (!HostErrorLog().empty()) Say(20, "All it said is in " + HostErrorLog().filename().string() + ".");
  }

  void Line(int row, const std::string& text) { c_.PrintAt(text.substr(0, kTextWidth), row, kTextCol, kText); }

  void Say(int row, const std::string& text) {
    c_.PrintAt(std::string(kTextWidth, ' '), row, kTextCol, kText);
    c_.PrintAt(text.substr(0, kTextWidth), row, kTextCol, kMessage);
  }

  void Leave() {
    Say(21, "Press any key to return to the SKYKIT main menu.");
    console::WaitAnyKey(c_);
    console::StartProgram(c_, settings_, "SKMENU.EXE");
  }

  Console& c_;
  console::SuiteSettings settings_;
};

}  // namespace

std::unique_ptr<console::Program> MakeLink(Console& console, const std::string&) {
  return std::make_unique<Link>(console);
}

}  // namespace skykit::locator

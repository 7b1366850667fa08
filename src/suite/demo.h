#pragma once
// `skykit demo`: a ready installation under the user's data folder, then SKMENU in the terminal.
// The layout is made once; later runs add content that has appeared since (a newer build's content/)
// and never overwrite a file, so the pilot's logbook, runway data and settings stay as they are. The
// one exception is an airport folder laid out from another airport pack: it is set aside whole and
// the build's pack takes its place, since the files of two packs cannot be mixed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace skykit::suite {

struct DemoLayout {
  std::filesystem::path root;     // <data folder>/skykit/demo
  std::filesystem::path drive_c;  // the host folder of drive C:
  std::string cwd = "C:\\SKY";    // where SKMENU starts
  bool created = false;           // this run laid the installation out
  // What makes the installer's questions mean something from the demo's menu: an empty second hard
  // disk D: to install on, the distribution disks in the floppy drive, and a printer on LPT1.
  // Empty: not configured.
  std::filesystem::path drive_d;             // <root>/D
  std::vector<std::filesystem::path> disks;  // HD1, HD2, HD3
  std::filesystem::path lpt1;                // <root>/LPT1.PRN, what the demo's printer has printed
  // Where this run set the demo's airport folder aside because it held another pack than the build's
  // (<root>/AIRPORT.OLD); empty when the folder was kept.
  std::filesystem::path airport_set_aside;
};

// The airport pack of the suite's data (suite_data.h): the installed one, or the one this build
// generated from content/airports/airports.csv.
std::filesystem::path BuiltAirportPack();
// $XDG_DATA_HOME/skykit/demo, or ~/.local/share/skykit/demo.
std::filesystem::path DemoFolder();
// The user's skykit configuration file: $XDG_CONFIG_HOME/skykit/config or ~/.config/skykit/config.
std::filesystem::path DemoConfigFile();
// The suite's content folder: $SKYKIT_CONTENT_DIR, else the suite's data's (suite_data.h).
std::filesystem::path ContentFolder();

// Lays out (or completes) the installation in `root` from `content`. Content folders that do not
// exist yet are left out.
// `airport_pack` is the folder of the generated airport pack (the build's, by default).
// `disks` are the distribution disk folders for the floppy drive (none: the demo has no disks).
std::optional<DemoLayout> LayOutDemo(const std::filesystem::path& root, const std::filesystem::path& content,
                                     std::string* error, const std::filesystem::path& airport_pack = BuiltAirportPack(),
                                     const std::vector<std::filesystem::path>& disks = {});

// Points the configuration at the demo: "--drive C=<folder>", "--drive D=", "--disks", "--lpt1" (for
// the layout's fields that are set) and "--host terminal", one option a line. Other lines already in
// the file are kept; a D: drive or an LPT1 the user configured stays theirs (a host print command,
// say), and the demo adds none of its own.
bool WriteDemoConfig(const std::filesystem::path& config_file, const DemoLayout& layout, std::string* error);

// The whole command (its options already checked): lays out the installation, writes the
// configuration and calls `run_menu` to start SKMENU with drive C: at layout.drive_c and current
// directory layout.cwd; returns its status.
int RunDemo(const std::function<int(const DemoLayout&)>& run_menu,
            const std::vector<std::filesystem::path>& disks = {});

}  // namespace skykit::suite

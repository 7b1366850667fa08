/*
 * Turns the words after skykit into one action and an exit status. Main catches exceptions around
 * MainUnguarded, which looks first at the name the executable was started by, then looks the first
 * word up in the table from Commands. Dispatch answers help, unknown options and a bad
 * configuration file before it calls the command's function. The run command, the start without
 * words, the demo's menu and a start under a program's name all end in Run, with the configuration
 * file's options ahead of the ones given so that the later ones win.
 */
#include "suite/cli.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <span>

#include "airdb/host_commands.h"
#include "calc/calc_command.h"
#include "locator/host_process.h"
#include "locator/link_command.h"
#include "plan/plan_command.h"
#include "printpreview/print_preview.h"
#include "setup/sksetup.h"
#include "suite/airdb_cli.h"
#include "suite/calc_cli.h"
#include "suite/demo.h"
#include "suite/launchers.h"
#include "suite/logbook_cli.h"
#include "suite/morse_cli.h"
#include "suite/options.h"
#include "suite/plan_cli.h"
#include "suite/run_session.h"
#include "suite/suite_data.h"
#include "suite/usage.h"
#include "suite/util_cli.h"
#include "suite/version.h"

namespace skykit::suite {
namespace fs = std::filesystem;

namespace {

// The demo's first start installs the suite for real: SKSETUP from the distribution disks, headless,
// with the answers a pilot would give (drive C, source A, the demo simulator folder, EGA, an Epson on
// LPT1, version 4). Without the disks the demo's laid-out tree serves instead.
void InstallDemoFromDisks(const fs::path& drive_c, const fs::path& disks) {
  std::error_code ec;
  // PARM.OVL marks a finished installation, so a later start leaves it alone. Only the HD1 folder
  // is looked for; HD2 and HD3 are taken to lie beside it.
  if (fs::exists(drive_c / "SKY" / "PARM.OVL", ec) || !fs::is_directory(disks / "HD1", ec)) return;
  fs::create_directories(drive_c / "FS4", ec);
  // An empty FS4.EXE is enough: the installer's start-up mode step only tests that the file
  // exists, and without it shows its error notice.
  std::ofstream(drive_c / "FS4" / "FS4.EXE").flush();
  // The simulator path in the key script, C:\FS4, has to be the folder created above on the mapped
  // drive. The time limit keeps a run that no longer follows the script from going on for ever.
  const RunOptions o{.program = "SKSETUP",
                     .drives = {{'C', drive_c}},
                     .cwd = "C:\\",
                     .keys = setup::UnattendedInstallKeys("C:\\FS4"),
                     .disks = {disks / "HD1", disks / "HD2", disks / "HD3"},
                     .time_limit_hours = 1};
  pc::Machine machine;
  std::string err;
  // A machine that can't be configured does not end the demo: DemoMain goes on, and LayOutDemo
  // writes the tree itself.
  if (!ConfigureMachine(machine, o, &err)) return;
  std::printf("skykit demo: installing the suite from %s ...\n", disks.string().c_str());
  RunEnd end = RunScripted(machine, o, hosts::ParseKeyScript(o.keys).events, nullptr);
  // Success is judged by PARM.OVL, not by how the run ended; the end is described only when that
  // file is absent.
  std::printf("skykit demo: installation %s\n",
              fs::exists(drive_c / "SKY" / "PARM.OVL", ec) ? "done" : ("did not finish: " + end.Describe()).c_str());
}

int Run(const std::vector<std::string>& args, RunOptions base) {
  std::string err;
  auto o = ParseRunOptions(args, &err, std::move(base));
  if (!o) return FailWith(err + "; skykit run --help shows the options");
  // The link settings are kept outside the options, so they must be set before either kind of
  // session starts.
  locator::SetLinkSettings(locator::ParseLinkSettings(o->simulator));
  if (locator::CurrentLinkSettings().kind != locator::LinkSettings::Kind::kNone) {
    locator::SetHostErrorLog(SimulatorLogPath());
  }
  // Any host but headless goes to RunInteractive, terminal and sdl among them.
  if (o->host == "headless") return RunHeadless(*o);
  return RunInteractive(*o);
}

// `skykit run` and `skykit` alone: the user's configuration file first, then the options given,
// which win (a later --host, --drive C=, --disks replaces the file's).
int RunConfigured(const std::vector<std::string>& args, bool bare = false) {
  const fs::path config = ConfigFilePath();
  std::error_code ec;
  // Only the start without words refuses a missing file here; skykit run may name its drives
  // itself.
  if (bare && !fs::exists(config, ec)) {
    return FailWith("no configuration file " + config.string() +
                    " yet: `skykit demo` writes one, or name the drives: skykit run SKMENU --drive C=FOLDER");
  }
  std::string err;
  std::vector<std::string> all = ReadConfigFile(config, &err);
  if (!err.empty()) return FailWith(err);
  // With --host terminal in the file and --host sdl given, Run sees both in that order and the
  // second one counts.
  all.insert(all.end(), args.begin(), args.end());
  return Run(all, {});
}

// `skykit demo [--window]`: the demo's installation (from the distribution disks on its first
// start), then SKMENU on it.
int DemoMain(const std::vector<std::string>& args) {
  std::vector<std::string> run_extra;
  if (!args.empty()) run_extra = {"--host", "sdl"};  // --window, the only word CheckOptions lets through
  const SuiteData data = FindSuiteData();
  // The installer must run before RunDemo: LayOutDemo writes a PARM.OVL where none exists, and
  // once that file is there the installation from the disks is skipped, at later starts too. The
  // drive folder has to be the one LayOutDemo uses, C under DemoFolder().
  InstallDemoFromDisks(DemoFolder() / "C", data.disks);
  // The disks stay in the floppy drive, so SKSETUP from the demo's menu can install (on D:, say).
  std::vector<fs::path> disk_folders;
  std::error_code ec;
  // Without HD1 the list stays empty, and WriteDemoConfig then writes no --disks line.
  if (fs::is_directory(data.disks / "HD1", ec))
    disk_folders = {data.disks / "HD1", data.disks / "HD2", data.disks / "HD3"};
  // RunDemo calls this function after it has laid out the tree and written the configuration, so
  // the file read here already has the demo's lines. If either step fails, the function is not
  // called and the status is 1.
  return RunDemo(
      [&run_extra](const DemoLayout& layout) {
        // The user's configuration (its --simulator line for SKLINK, say) as for an installed program file;
        // the demo's own drive and folder come after it and win.
        std::vector<std::string> run = {"SKMENU"};
        std::string err;
        const std::vector<std::string> cfg = ReadConfigFile(ConfigFilePath(), &err);
        if (!err.empty()) return FailWith(err);
        run.insert(run.end(), cfg.begin(), cfg.end());
        run.insert(run.end(), {"--drive", "C=" + layout.drive_c.string(), "--cwd", layout.cwd});
        // The configuration just written ends with --host terminal, so --host sdl must come after
        // it for --window to take effect.
        run.insert(run.end(), run_extra.begin(), run_extra.end());
        return Run(run, {});
      },
      disk_folders);
}

// RunConfigured can't stand in the command table itself: a default argument is not part of a
// function's type, and Command::main takes one parameter.
int RunMain(const std::vector<std::string>& args) { return RunConfigured(args); }

int VersionMain(const std::vector<std::string>&) {
  std::printf("skykit %s (source revision %s)\n", kVersion, kRevision);
  return 0;
}

// ---- The commands and their help

constexpr OptionUsage kMachineOptions[] = {
    {"--drive", "C=FOLDER", "the installation's drive (the configuration file's by default)"},
    {"--cwd", "'C:\\SKY'", "the folder that holds PARM.OVL"},
};

constexpr OptionUsage kTopOptions[] = {{"--version", "", "the version and the source revision"}};
// DemoMain tests only whether any word is left, so a second option here needs a change there too.
constexpr OptionUsage kDemoOptions[] = {{"--window", "", "in a window of its own instead of this terminal"}};
constexpr OptionUsage kLaunchersOptions[] = {{"--dir", "DIR", "where the scripts go (~/.local/bin)"}};
// Dispatch checks the words against these tables, so each spelling needs a row of its own.
constexpr OptionUsage kPreviewOptions[] = {{"-o", "FILE.png", "the picture of the pages"},
                                           {"--output", "FILE.png", "the same as -o"}};
constexpr OptionUsage kLogbookOptions[] = {
    {"--format", "csv|foreflight|myflightbook", "export: the columns, the logbook's own or another logbook's"},
    {"--replace", "", "import: a day already in the logbook is replaced, not refused"},
    {"--add", "", "import: the flights are added to a day already in the logbook"},
    {"--date-order", "mdy|dmy", "import: how the file's dates with slashes are read"},
    {"--write", "", "totals: LOGTOTAL is replaced by the totals of the day logs"},
    {"--date", "YYYY-MM-DD", "currency: the day counted back from (today)"},
    {"--json", "", "currency: as JSON"},
    kMachineOptions[0],
    kMachineOptions[1],
};
constexpr OptionUsage kMorseOptions[] = {
    {"--wpm", "N", "character speed, 1 to 60 words per minute (PARIS timing), default 15"},
    {"--farnsworth", "M", "overall speed M (1 to N): the characters at N, the spaces stretched to M"},
    {"--tone", "HZ", "pitch, 300 to 3000 Hz, default 600"},
    {"--wav", "FILE", "the 16-bit mono WAV file written (44100 Hz), a sine tone shaped by 5 ms ramps"},
};
constexpr OptionUsage kSettingsOptions[] = {
    {"--set", "KEY=VALUE", "KEY: pilot fg bg simulator simdir video printer port (repeatable)"},
    kMachineOptions[0],
    kMachineOptions[1],
};
constexpr OptionUsage kCheckOptions[] = {
    {"--repair", "", "the damaged indexes rebuilt, and what was written said"},
    kMachineOptions[0],
    kMachineOptions[1],
};

// Shown in two places: the notes of skykit run --help and the end of skykit --help.
constexpr const char* kHostKeys =
    "host keys (terminal and window): Ctrl-] lists them, then Q ends the session from any screen,\n"
    "  1 2 3 put distribution disk 1-3 in the floppy drive (Alt-1 .. Alt-3 too), S saves the window's\n"
    "  picture, F full screen (window; Ctrl-Alt-S, Ctrl-Alt-F too), Ctrl-] types itself;\n"
    "  F1 on any screen of the suite shows its help";

struct Command {
  CommandUsage usage;
  std::string_view brief;  // its line in `skykit --help`
  int (*main)(const std::vector<std::string>& args);
  bool reads_config;  // the configuration file is checked before the command starts
  // The command reads its own words (a subcommand, then that one's options) and refuses what it does
  // not know itself; its help's notes list them.
  bool own_words = false;
};

// Built on the first call and kept for the life of the process, so the reference handed out stays
// valid.
const std::vector<OptionUsage>& RunOptionTable() {
  static const std::vector<OptionUsage> options = RunOptionUsage();
  return options;
}

// One row makes a command found, listed and checked, and the order of the rows is their order in
// the help. The rows with own_words set (calc, airport, aircraft, plan) leave the option table
// empty and give their usage text as notes.
std::span<const Command> Commands() {
  static const Command commands[] = {
      {{"run", "PROGRAM [OPTIONS]",
        "Runs a program of the suite on the PC: SKMENU SKRUNWAY SKFIND SKLOGBK SKSCHOOL SKSETUP SKUTIL\n"
        "SKAIRDB SKACFTDB SKCALC SKPLAN SKMODES SKMEMMGR (or DIAG, a machine check). PROGRAM may be a command line for "
        "the PC, e.g. 'INSTALL,T' with\n"
        "--cwd 'A:\\'. The options of the configuration file come first; those given here win.",
        RunOptionTable(), kHostKeys},
       "a program of the suite on the PC (skykit run SKRUNWAY ...)",
       RunMain,
       true},
      {{"demo", "[--window]",
        "Lays out a ready installation in $XDG_DATA_HOME/skykit/demo (once; installed from the\n"
        "distribution disks), points the configuration file at it, and starts SKMENU on it.",
        kDemoOptions},
       "a ready demo installation, then SKMENU on it",
       DemoMain,
       true},
      {{"version", "", "The version of skykit and the source revision it was built from.", {}},
       "the version and the source revision",
       VersionMain,
       false},
      {{"install-launchers", "[--dir DIR]",
        "Writes skmenu, skrunway, skfind, sklogbk, skschool, sksetup, skutil, skairdb, skacftdb, skplan,\n"
        "skcalc, skmodes and skmemmgr: scripts that start each program\n"
        "with `skykit run` and the configuration file.",
        kLaunchersOptions},
       "skmenu, skrunway ... scripts in ~/.local/bin",
       InstallLaunchersMain,
       false},
      {{"print-preview", "FILE -o FILE.png", "What a captured printer stream (an --lpt1 file) would put on paper.",
        kPreviewOptions},
       "a captured printer stream drawn as paper",
       printpreview::PrintPreviewMain,
       false},
      {{"logbook", "export|import FILE|totals|currency [OPTIONS]",
        "The pilot's logbook from the host: every day log as CSV on standard output (export), flights\n"
        "from our CSV, ForeFlight's template, MyFlightbook's CSV or LogTen Pro's tab-separated export,\n"
        "all or none, and the totals recomputed (import), the totals of the day logs beside LOGTOTAL's,\n"
        "exact (totals), recent experience by 14 CFR 61.57 (a), (b), (c) (currency).",
        kLogbookOptions},
       "the pilot's logbook from the host: export, import, totals, currency",
       LogbookMain,
       true},
      {{"morse", "TEXT --wpm N [--farnsworth M] [--tone HZ] --wav FILE",
        "Keys TEXT in Morse into a WAV file: letters, digits, . , ? ' / ( ) \" @ = + : - and the prosigns\n"
        "<AR> <AS> <BT> <CT> <KN> <SK> <SN>.",
        kMorseOptions},
       "a text keyed in Morse into a WAV file",
       MorseMain,
       false},
      {{"settings", "[--set KEY=VALUE ...]",
        "PARM.OVL's settings as key=value lines, or changed as SKUTIL's form changes them; a refused\n"
        "value changes nothing (status 2).",
        kSettingsOptions},
       "SKUTIL's settings, shown or changed",
       SettingsMain,
       true},
      {{"calc",
        "wind|tas|density-altitude|crosswind|convert ...",
        "The pilot's calculator, as SKCALC's forms work it.",
        {},
        calc::kCalcUsage},
       "the pilot's calculator: wind, TAS, density altitude ...",
       CalcMain,
       false,
       true},
      {{"airport",
        "add|import|export|delete ...",
        "The airport data base, as SKAIRDB changes it.",
        {},
        airdb::kAirportUsage},
       "airports added, imported, exported or deleted",
       AirportMain,
       true,
       true},
      {{"aircraft",
        "list|add|export ...",
        "The aircraft data base, as SKACFTDB changes it.",
        {},
        airdb::kAircraftUsage},
       "aircraft listed, added or exported",
       AircraftMain,
       true,
       true},
      {{"plan",
        "FROM TO [VIA ...] [OPTIONS]",
        "The flight planner's navigation log, as SKPLAN works it.",
        {},
        plan::kPlanUsage},
       "a navigation log as text, CSV, GPX or a FlightGear route",
       PlanMain,
       true,
       true},
      {{"check", "[--repair]",
        "The airport and aircraft data bases checked as SKUTIL checks them (status 1 when damaged).", kCheckOptions},
       "the airport and aircraft data bases checked or repaired",
       CheckMain,
       true},
  };
  return commands;
}

std::string CommandList() {
  std::string out = "commands (skykit COMMAND --help for each):\n";
  for (const Command& c : Commands()) {
    // Pads the head to 28 characters: "  skykit run" has 12 and gets 16 spaces, "  skykit
    // install-launchers" has 26 and gets 2. A head of 28 or more gets one space, where the bare
    // subtraction would give 0 or wrap round to a huge count.
    std::string head = "  skykit " + std::string(c.usage.name);
    out += head + std::string(head.size() < 28 ? 28 - head.size() : 1, ' ') + std::string(c.brief) + "\n";
  }
  return out + kHostKeys;
}

const CommandUsage& TopUsage() {
  // notes must stand before usage, which takes its text: statics in a function are set up in the
  // order written.
  static const std::string notes = CommandList();
  static const CommandUsage usage{
      "", "[COMMAND ...]",
      "SKYKIT, companion programs for flight-simulator pilots. Without a command: SKMENU on the\n"
      "installation of the configuration file ($XDG_CONFIG_HOME/skykit/config, which `skykit demo`\n"
      "writes).",
      kTopOptions, notes};
  return usage;
}

// The configuration file's lines checked before a command that reads it does anything.
bool ConfigInOrder() {
  // FailWith's status is dropped here, so each caller returns 2 itself when this gives false.
  const auto error = CheckConfigFile(ConfigFilePath());
  if (error) FailWith(*error);
  return !error;
}

// The command's words: help, an unknown option or a bad configuration line answered before it starts.
int Dispatch(const Command& command, const std::vector<std::string>& args) {
  // Help comes before the configuration check, so skykit run --help still answers when the file
  // has a bad line.
  const CommandUsage& usage = command.usage;
  // A command that reads its own words has helps of its own after its subcommand (calc wind --help).
  const bool help =
      command.own_words ? !args.empty() && (args[0] == "--help" || args[0] == "-h") : AsksForHelp(usage, args);
  // For a command with its own words only the first one counts: skykit calc --help is answered
  // here, while skykit calc wind --help goes on to CalcMain with both words.
  if (help) {
    std::fputs(FormatUsage(usage).c_str(), stdout);
    return 0;
  }
  // Commands with their own words skip this check, since their option table here is empty.
  if (auto unknown = command.own_words ? std::nullopt : CheckOptions(usage, args)) {
    const std::string name(usage.name);
    std::fprintf(stderr, "skykit %s: %s; skykit %s --help shows the options\n", name.c_str(), unknown->c_str(),
                 name.c_str());
    return 2;
  }
  if (command.reads_config && !ConfigInOrder()) return 2;
  return command.main(args);
}

int MainUnguarded(const std::string& argv0, const std::vector<std::string>& args) {
  // Only the last part of argv0 counts, so the folder the executable is started from makes no
  // difference.
  std::string self = fs::path(argv0).filename().string();
  std::string program = SuiteProgramName(self);
  if (!program.empty() && self != "skykit") {
    // An installed program file: the user's configuration, then any options given.
    if (!ConfigInOrder()) return 2;
    std::string err;
    std::vector<std::string> cfg = ReadConfigFile(ConfigFilePath(), &err);
    if (!err.empty()) return FailWith(err);
    std::vector<std::string> all = {program};
    all.insert(all.end(), cfg.begin(), cfg.end());
    all.insert(all.end(), args.begin(), args.end());
    return Run(all, {});
  }
  // This start doesn't pass through Dispatch, so the configuration file is checked here. The
  // second argument makes RunConfigured explain a missing file.
  if (args.empty()) return ConfigInOrder() ? RunConfigured({"SKMENU"}, true) : 2;
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") {
    std::fputs(FormatUsage(TopUsage()).c_str(), stdout);
    return 0;
  }
  if (first == "--version") return VersionMain({});
  std::vector<std::string_view> names;
  for (const Command& command : Commands()) {
    // The name must match exactly and is cut off before the command sees its words. A match leaves
    // the loop at once, so names is complete only when no command fitted, which is when
    // NearestName needs it.
    if (first == command.usage.name) return Dispatch(command, {args.begin() + 1, args.end()});
    names.push_back(command.usage.name);
  }
  if (first.starts_with("-")) {
    constexpr std::string_view kTopNames[] = {"--version", "--help"};
    return FailWith(UnknownOption(first, kTopNames) + "; skykit --help lists the commands");
  }
  // An empty nearest means there is no name to suggest, and the hint is left out.
  const std::string nearest = NearestName(first, names);
  return FailWith("unknown command: " + first + (nearest.empty() ? "" : " (did you mean " + nearest + "?)") +
                  "; skykit --help lists the commands");
}

}  // namespace

// Whatever a command did not foresee ends it with one line and status 2, never with an abort.
int Main(const std::string& argv0, const std::vector<std::string>& args) {
  // std::bad_alloc derives from std::exception, so its handler must come first, or a lack of
  // memory would be reported as an internal error. The last handler takes thrown objects of other
  // types.
  try {
    return MainUnguarded(argv0, args);
  } catch (const std::bad_alloc&) {
    return FailWith("out of memory");
  } catch (const std::exception& e) {
    return FailWith(std::string("internal error: ") + e.what());
  } catch (...) {
    return FailWith("internal error");
  }
}

}  // namespace skykit::suite

// Every program of the suite run on a drive with damaged, missing or unwritable files: the process
// lives on, the screen shows what the program's failure handling allows, and no file the operation
// does not name changes by a byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "locator/find_fixture.h"
#include "pc/cp437.h"
#include "support/case_name.h"
#include "support/session.h"
#include "util/util_keys.h"

namespace skykit::testing {
namespace {

namespace fs = std::filesystem;

// Texts looked for on the screen whenever virtual time passes (Session::WatchTime), so that a notice
// standing for a second or two is seen although the program has cleared it by the end of the run.
class Needles {
 public:
  // The needles come in UTF-8 and are kept in code page 437, the form of the bytes in the screen
  // cells; unconverted, a text with a character beyond ASCII would not be found. Their order is
  // the index that seen takes: RunCase passes the wanted text as 0 and the forbidden one as 1.
  explicit Needles(std::vector<std::string> needles_utf8) {
    for (const auto& n : needles_utf8) needles_.push_back(pc::Utf8ToCp437(n));
    seen_.assign(needles_.size(), false);
  }
  // Copies the 25 rows of 80 cells into one string with a line end after each row, 25 * 81 = 2025
  // bytes, so a needle cannot match across the end of one row into the next. A text that the
  // program breaks over two rows is therefore not found.
  void Look(const pc::Machine& machine) {
    std::string screen;
    screen.reserve(25 * 81);
    for (int r = 0; r < 25; ++r) {
      for (int c = 0; c < 80; ++c) screen += static_cast<char>(machine.video.At(0, r, c).ch);
      screen += '\n';
    }
    for (std::size_t i = 0; i < needles_.size(); ++i) {
      // A flag once set stays set, which is what remembers a notice that has since been cleared.
      // An empty needle stays unseen, although find would report it on any screen; a case leaves a
      // text empty to ask nothing.
      if (!seen_[i] && !needles_[i].empty() && screen.find(needles_[i]) != std::string::npos) seen_[i] = true;
    }
  }
  bool seen(std::size_t i) const { return seen_[i]; }

 private:
  std::vector<std::string> needles_;
  std::vector<bool> seen_;
};

// Every file and folder of a drive, by its path relative to the drive's root.
using Snapshot = std::map<std::string, std::string>;

// Reads the contents of the whole drive into memory, so that two snapshots compared path by path
// show what a run created, removed or altered.
Snapshot Take(const fs::path& root) {
  Snapshot out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string rel = fs::relative(e.path(), root).generic_string();
    if (e.is_directory()) {
      // The slash gives a folder another key than a file of the same name. A file replaced by a
      // folder then counts as one path gone and one created.
      out[rel + "/"] = "";
    } else {
      out[rel] = ReadHostFile(e.path());
    }
  }
  return out;
}

// The standard fixes the sequence of mt19937 for a given seed, so a case gets the same bytes on
// every run and host. Taking the low byte directly keeps it so; the results of the library's
// distributions may differ between implementations.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string out(n, '\0');
  for (auto& ch : out) ch = static_cast<char>(gen() & 0xFF);
  return out;
}

// Two bytes, the low one first, negative values in two's complement: 30000 (0x7530) gives 30 75
// and -5 gives FB FF. Higher bits are dropped.
std::string Int16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Copies the four bytes as the host holds them, so NaN and the infinities reach the file
// unchanged. The byte order is the host's own, low byte first on a little-endian machine.
std::string Single(float f) {
  char b[4];
  std::memcpy(b, &f, 4);
  return std::string(b, 4);
}

// One runway of a runway.dat record: direction, length, and the position of its first end.
struct Runway {
  // Stored in one byte, so 255 is the largest value that arrives in the file as written here.
  int direction;
  // Stored as a signed 16-bit number, so the case with lengths out of range can go from -32768 to
  // 32767.
  int length;
  float x, y;
};
// RUNWAY.DAT with record `number` holding `count` and the runways; the records before it are empty.
std::string RunwayFile(int number, int count, const std::vector<Runway>& runways) {
  // The count byte is written as given and not taken from the list, so a case can claim 8 runways
  // and supply one. Each runway then takes 1 + 2 + 4 + 4 = 11 bytes; seven of them end at byte 78
  // of the 128.
  std::string rec(1, static_cast<char>(count));
  for (const auto& r : runways) {
    rec += std::string(1, static_cast<char>(r.direction)) + Int16(r.length) + Single(r.x) + Single(r.y);
  }
  // Pads the record with zeros to its full length. Eleven runways still fit, in 1 + 11 * 11 = 122
  // bytes; a twelfth would be cut off here.
  rec.resize(128, '\0');
  // For record 10 this puts 9 * 128 = 1152 zero bytes in front, and the file ends with that record
  // at 1280 bytes.
  return std::string(static_cast<std::size_t>((number - 1) * 128), '\0') + rec;
}

// NaN compares unequal to everything and is neither below nor above any limit, so an ordinary pair
// of range comparisons lets it through. The cases expect NaN and the infinities to end SKRUNWAY on
// its catch-all screen, while the finite 1e30 is still drawn.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Damages, each applied to a session's drive after the program's installation.
using Damage = std::function<void(Session&)>;

// The lambdas here and below capture by value: they run in RunCase, long after the arguments and
// the local strings of Cases are gone.
Damage Put(const std::string& file, const std::string& bytes) {
  return [=](Session& s) { s.Write(file, bytes); };
}
// Keeps the first bytes of the file as installed; a size past its end changes nothing. An index
// cut to 3 bytes is left with one whole 16-bit entry and half of the next.
Damage Cut(const std::string& file, std::size_t size) {
  return [=](Session& s) { s.Write(file, s.Read(file).substr(0, size)); };
}
// The installed content stays whole in front of the random tail, so a case can demand that the
// right airport is still found.
Damage Grow(const std::string& file, std::size_t extra) {
  return [=](Session& s) { s.Write(file, s.Read(file) + RandomBytes(extra, 7)); };
}
// Keeps the length and fills it with random bytes, so a look at the file's size alone would not
// reveal the damage. The length is read when the damage is applied, after the installation.
Damage Scramble(const std::string& file, unsigned seed) {
  return [=](Session& s) { s.Write(file, RandomBytes(s.Read(file).size(), seed)); };
}
// A 16-bit entry of an index file (entry 1 is the first).
Damage Entry(const std::string& file, int entry, int value) {
  return [=](Session& s) {
    std::string bytes = s.Read(file);
    // Entries are two bytes and count from 1, so entry 10 lies at bytes 18 and 19.
    std::size_t at = static_cast<std::size_t>(entry - 1) * 2;
    // An entry past the end makes the file longer, with zeros in between; replace would throw on a
    // position beyond the end of the string.
    if (bytes.size() < at + 2) bytes.resize(at + 2, '\0');
    bytes.replace(at, 2, Int16(value));
    s.Write(file, bytes);
  };
}
Damage Remove(const std::string& path) {
  // Takes a single file or a folder with everything in it. A path that is not there is no error.
  return [=](Session& s) { fs::remove_all(s.drive_c() / path); };
}
// A folder where the program expects a file: every open of it for writing fails, even for the
// superuser, for whom a read-only mode bit stops nothing.
Damage Block(const std::string& file) {
  return [=](Session& s) {
    // The file has to go first, as create_directories fails when a file already has the name.
    fs::remove_all(s.drive_c() / file);
    fs::create_directories(s.drive_c() / file);
  };
}
Damage ReadOnly(const std::string& file) {
  return [=](Session& s) {
    // Only the write bits go, so the file can still be read. The superuser is not held back by
    // them, which is why the cases built on this are marked needs_write_protection.
    fs::permissions(s.drive_c() / file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  };
}
// Every file and folder under `folder` ("" for the whole drive) read-only.
Damage ReadOnlyTree(const std::string& folder) {
  return [=](Session& s) {
    const fs::path root = s.drive_c() / folder;
    const auto no_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Folders lose their write bits as well as files: on a file the bit guards the content, on a
    // folder the making, renaming and removing of entries. Reading and entering stay allowed, so
    // the walk can go on into a folder it has just changed.
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      fs::permissions(e.path(), no_write, fs::perm_options::remove);
    }
    fs::permissions(root, no_write, fs::perm_options::remove);
  };
}
// A file the system will not open at all (for anyone but the superuser).
Damage Unreadable(const std::string& file) {
  // This differs from a missing file: the name can still be found in its folder, and it is the
  // open that fails.
  return [=](Session& s) { fs::permissions(s.drive_c() / file, fs::perms::none); };
}
Damage Both(Damage a, Damage b) {
  // The order counts. A Put has to come ahead of ReadOnly or ReadOnlyTree, which would otherwise
  // make its write fail; the cases that pair them are written that way round.
  return [=](Session& s) {
    a(s);
    b(s);
  };
}

// An airport data base of `count` airports with one name and state.
Damage ManyAirports(int count, const std::string& state, const std::string& name) {
  return [=](Session& s) {
    TestDb db;
    // The numbers run from 2 to count + 1, so 2000 airports take 2 to 2001. With one name, one
    // state and one position for the lot, a search by name or by state has to cope with all of
    // them as a single list.
    for (int n = 2; n <= count + 1; ++n) {
      AddAirport(db, n, name, state, "17190.83", "16672.49");
    }
    // The installed files are cleared away first, so that no index of the old data base is left
    // beside the new one.
    for (const auto& e : fs::directory_iterator(s.drive_c() / "SKY/AIRPORT")) fs::remove(e.path());
    InstallAirports(s, db);
  };
}

// Starts from the session's default settings and lets the case spoil chosen fields. The text keeps
// the regular form of PARM.OVL, so what the program meets is an odd value in its place and not a
// file it cannot take apart.
std::string Settings(const std::function<void(console::SuiteSettings&)>& change) {
  console::SuiteSettings settings = Session::DefaultSettings();
  change(settings);
  return console::FormatSettings(settings);
}

// The installations the programs run on.
void InstallRunway(Session& s) {
  s.InstallSettings();
  s.InstallProgramFiles({"SKMENU.EXE"});
  s.InstallContent("airports/sample", "SKY/AIRPORT");
}
void InstallLocator(Session& s) { InstallFind(s); }
// A day log in good form: five items on each of the first two lines and the date on the third. The
// damaged versions in Cases drop items, or keep the form and put huge numbers in place of 1.5, 2
// and 1.
constexpr const char* kDayLog =
    "\"KSFO\",\"KOAK\",\"V23\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1.5\",\"2\",\"1\",\"CESSNA\"\r\n\"MAY 5, 1992\"\r\n";
// Totals in good form: eight items on the first line and six on the second. The cases with huge
// numbers keep these counts, so that the size of a number is what they test; the case with too few
// items has two.
constexpr const char* kTotals = "0,11.7,11.7,2,1.25,10.45,12,3\r\n10.2,1.5,0,0,0,0\r\n";
void InstallLogbook(Session& s) {
  s.InstallSettings();
  s.InstallProgramFiles({"SKMENU.EXE"});
  s.InstallContent("logbook", "SKY");
  // The clock starts at ten in the morning of May 5, 1992, the day that the names 5592.LOG and
  // 5592.DAT stand for. On another date the program would look past the files written below.
  s.machine().clock.SetStart({1992, 5, 5}, 10 * 3600);
  s.Write("SKY/ADV/5592.LOG", kDayLog);
  s.Write("SKY/ADV/LOGTOTAL", kTotals);
  // A page of 1278 bytes is there from the start; the cases put one of 3 bytes and one of 5000 in
  // its place.
  s.Write("SKY/5592.DAT", std::string(1278, 'o'));
}
void InstallSchool(Session& s) {
  s.InstallSettings();
  s.InstallProgramFiles({"SKMENU.EXE"});
  s.InstallContent("school", "SKY");
}
// The installer runs from drive A:, a folder of the drive here, with the help file on it.
void InstallSetup(Session& s) {
  // The disk is a folder below the host folder of C:, so the snapshots of C: take it in as well,
  // and a change made to it fails the case.
  s.InstallContent("help", "DISK");
  // The installer is to find a drive without SKYKIT. The case for an existing SKY folder makes it
  // again as its damage.
  fs::remove_all(s.drive_c() / "SKY");
  s.machine().drives.Map('A', s.drive_c() / "DISK");
  s.machine().drives.SetCurrentDrive('A');
  s.machine().drives.ChangeDir("A:\\");
  // A fixed five million bytes of free space keeps the outcome from depending on how full the
  // host's disk is.
  s.machine().drives.SetFreeSpaceOverride('C', 5'000'000);
}
void InstallMenu(Session& s) { s.InstallSettings(); }
// SKUTIL checks and rebuilds the same airport files that SKRUNWAY reads, so the two share an
// installation.
void InstallUtil(Session& s) { InstallRunway(s); }

// Keyed by the program name that a case carries. RunCase looks it up with at, which throws for a
// name not listed, so a new program needs a row here before its cases can run.
const std::map<std::string, std::function<void(Session&)>> kInstallations = {
    {"SKRUNWAY", InstallRunway}, {"SKFIND", InstallLocator}, {"SKLOGBK", InstallLogbook}, {"SKSCHOOL", InstallSchool},
    {"SKSETUP", InstallSetup},   {"SKMENU", InstallMenu},    {"SKUTIL", InstallUtil},
};

// Key paths.
const std::string kRunwaySelectOHare = "{Enter}{Enter}10{Enter}";  // View Runways / select, O'Hare by number
// Built from the constant above it. Constants of one file are initialized in the order they are
// written, so this line has to stay below kRunwaySelectOHare.
const std::string kRunwayViewOHare = kRunwaySelectOHare + "v";
// A lookup by the beginning of a name goes through the letter index, C.IDX for this one, so the
// cases that damage C.IDX use this path and not the lookup by number.
const std::string kRunwayByName = "{Enter}{Enter}chi{Enter}";
// Steps and pages in both directions, upward first, so that a wrong count in RECORD.IDX, such as
// -1, 0 or 32767, is met when moving back as well as forward.
const std::string kRunwayBrowse = "{Enter}{Down}{Enter}{Up}{Up}{PgUp}{Ctrl+PgUp}{Down}{Ctrl+PgDn}{PgDn}";
const std::string kFindMeigs = "n20{Enter}";
// Airport 20 is chosen by number, and three y keys follow to start the flight. Some cases append a
// fourth.
const std::string kFindFly = "n20{Enter}yyy";
// Testing, then its first choice, the questions by number.
const std::string kSchoolTest = "{Right}{Enter}{Enter}N{Enter}";
// One choice further down the menu than kSchoolTest. This test keeps its result in KNOWTEST.RES,
// so the cases that use the path name that file as one that may change.
const std::string kSchoolKnowledgeTest = "{Right}{Enter}{Down}{Enter}";
const std::string kSchoolChapter1 = "{Enter}{Enter}";
// The name is typed in small letters. DOS file names make no difference between the cases, so it
// means the CODE.TXT that the damages replace.
const std::string kSchoolMorseText = "{Right}{Right}{Enter}{Down}{Down}{Down}{Enter}code.txt{Enter}";
const std::string kSetupHelp = "C{Right}{Enter}{Esc}N";
const std::string kSetupInstall = "C{Enter}{Enter}C";
const std::string kUtilForm = util_keys::kOpenPilot;
const std::string kUtilCheck = util_keys::kCheckAirports;
// Ends with a Y because rebuilding writes files and is confirmed first; the check above only reads
// and has no such key.
const std::string kUtilRebuild = std::string(util_keys::kRebuildAirports) + "Y";
const std::string kUtilPrinterTest = util_keys::kPrinterTest;

// Texts the programs' failure handling shows.
constexpr const char* kRunwayCatchAll = "An Undetected error occurred.";
// A case that waits for this asks only that SKRUNWAY reached its menu at some time, not that the
// lookup found anything.
constexpr const char* kRunwayMenu = " RUNWAY DATA:     ";
// Word for word what the program shows, CLIENT included, since the search on the screen is exact.
// After RECORD.IDX is cut to 3 bytes, entry 10 at byte 18 is no longer there, and this is the
// notice expected.
constexpr const char* kRunwayNotFound = "No such CLIENT number";
// Record 10 would begin at byte 1152, so a runway.dat of 10 bytes has nothing for O'Hare. Runway
// counts of 8 and 255 are expected to give the same notice.
constexpr const char* kRunwayNoData = "Since we did not find the data for this file";
// Here the u is small, in SKRUNWAY's text above it is a capital. The search tells the two apart,
// so the programs cannot share one constant.
constexpr const char* kLogbookCatchAll = "An undetected error occurred.";
// Part of SKFIND's main screen. The cases in which the flight is given up look for it to show that
// the pilot is back there and not left on a blank screen.
constexpr const char* kFindMain = "STATE  NAME";
constexpr const char* kFindNoSuch = "No such AIRPORT number";
// Used both ways: wanted when the chapter has been removed, and forbidden when the file is there
// but binary, very long or without line ends, since it then has to be opened.
constexpr const char* kSchoolMissing = "Couldn't find C:\\SKY\\SKTXT1.CHP. Please check parameters.";
constexpr const char* kSetupMenu = "SKYKIT INSTALLATION MENU";
constexpr const char* kWrongVersion = "There is an incorrect Flight Simulator version";

// One row of the table: how to damage the drive, what to type, and what must hold afterwards.
// RunCase checks the four outcomes (end, text seen, text not seen, files left alone) apart from
// each other, so one run can report several failures.
struct Case {
  // Makes the test's name together with the program, so the pair has to be unique within its
  // suite, also after CaseName has reduced it to letters and digits.
  const char* what;
  const char* program;
  Damage damage;
  // Typed from the start of the program. An empty string suits a program whose outcome comes
  // before it reads a key.
  std::string keys;
  // The cases use kInputExhausted for a program that is still running and waiting when the keys
  // run out, and kExitToDos for one that has ended, as it does after a catch-all screen.
  EndKind end;
  std::string seen;                     // on the screen at some time during the run ("" for none)
  std::string unseen;                   // never on the screen ("" for none)
  // Paths are relative to the root of C:, as Take writes them. What is not listed must stay the
  // same to the byte, so an empty list demands a run that leaves no trace on the drive.
  std::vector<std::string> named;       // files and folders the operation may write; "X/" for a folder
  // It also decides the suite: CasesWhere sends the marked cases to BadInputReadOnly and the
  // others to BadInput.
  bool needs_write_protection = false;  // rests on the host refusing writes to a read-only file
};

const char* const kRunwayDat = "SKY/AIRPORT/RUNWAY.DAT";

// A PARM.OVL cut short, one of random bytes and one naming a simulator version the suite does not know,
// as each program that reads the settings at its start meets them. The first two end the program, which
// shows `unreadable`; on the third it shows `wrong_version` and waits for a key, never showing
// `not_on_wrong_version` (no third case where the program takes any version).
struct SettingsDamage {
  const char* program;
  const char* unreadable;
  // Null means that the program gets no wrong-version case at all. That differs from an empty
  // string in the next field, where the case is run but no text is forbidden.
  const char* wrong_version;
  const char* not_on_wrong_version;
};
// SKFIND, SKSCHOOL and SKMENU name the file as the main menu does, instead of a bare run-time error on
// a blank screen.
constexpr const char* kSettingsUnreadable = "PARM.OVL cannot be read.";
// SKUTIL and SKSETUP have no row. SKUTIL answers a damaged settings file with a question, which
// has its own cases in Cases, and the installer starts on a drive without the SKY folder that
// would hold the file.
const SettingsDamage kSettingsDamage[] = {
    {"SKRUNWAY", kRunwayCatchAll, kWrongVersion, kRunwayCatchAll},
    {"SKFIND", kSettingsUnreadable, nullptr, ""},
    {"SKLOGBK", kLogbookCatchAll, kWrongVersion, kLogbookCatchAll},
    {"SKSCHOOL", kSettingsUnreadable, kWrongVersion, ""},
    {"SKMENU", kSettingsUnreadable, "Runway Diagrams", ""},
};

// Builds the complete table anew on every call. The local strings may go away at the return,
// because the damages and the key paths hold copies of them.
std::vector<Case> Cases() {
  const std::string dat = "SKY/AIRPORT/AIRPORT.DAT";
  const std::string idx = "SKY/AIRPORT/RECORD.IDX";
  const std::string cidx = "SKY/AIRPORT/C.IDX";
  const std::string parm = "SKY/PARM.OVL";
  const std::string mod = "FS4/LAUNCH.MOD";
  // Allowed to change where a drawing can be finished and stored. The drawing cases with a blocked
  // or read-only RUNWAY.DAT give an empty list instead, since there nothing at all may be written.
  const std::vector<std::string> runway_dat = {kRunwayDat};
  // What a rebuild may write: the three files named here and the 26 letter indexes added below, 29
  // paths in all. AIRPORT.DAT is not among them, so a rebuild that touches the records themselves
  // fails the case.
  std::vector<std::string> util_rebuilt = {idx, kRunwayDat, "SKY/AIRPORT/IDENT.IDX"};
  for (char l = 'A'; l <= 'Z'; ++l) util_rebuilt.push_back(std::string("SKY/AIRPORT/") + l + ".IDX");
  // The four files a flight may write. Cases in which it is given up halfway use shorter lists:
  // with CF.BAK blocked only LAUNCH.MOD and CONFIG.AD1 are allowed, which proves that CF.FS4 was
  // left as it was.
  const std::vector<std::string> fly = {"FS4/LAUNCH.MOD", "FS4/CONFIG.AD1", "FS4/CF.FS4", "FS4/CF.BAK"};
  const std::string garbage = RandomBytes(300, 11);
  // A well-formed beginning that breaks off after two folder names, to set beside the random bytes
  // of garbage, which are wrong from the start.
  const std::string short_parm = "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\"\r\n";
  const std::string wrong_version = Settings([](console::SuiteSettings& s) { s.sim_version = "7"; });
  // 1,048,576 bytes without a single line end, so a program that reads by lines gets it as one
  // line.
  const std::string mb(1 << 20, 'x');
  // Both numbers can be written into the file but are no colours: SKUTIL's form gives 0 to 15 as
  // the range of the text colour. One lies above it and the other below zero.
  const std::string odd_colours = Settings([](console::SuiteSettings& s) {
    s.text_color = 300;
    s.background_color = -7;
  });
  // Four fields are spoilt at once: a card and a printer of no known kind, a port that does not
  // exist under DOS, and a user name of 300 letters, far wider than the 80 columns of the screen.
  const std::string odd_devices = Settings([](console::SuiteSettings& s) {
    s.video_card = "XYZ";
    s.printer_type = "???";
    s.printer_port = "LPT9:";
    s.user_name = std::string(300, 'N');
  });
  // Folders that climb out of the drive: every file the programs make stays on C:.
  const std::string climbing = Settings([](console::SuiteSettings& s) {
    s.airport_dir = "C:\\..\\..\\..\\";
    s.adventure_dir = "C:\\SKY\\..\\..\\..\\";
    s.simulator_dir = "C:\\..\\..\\";
  });
  // Folder names of 300 letters, where DOS allows eight and an extension. They cannot name a
  // folder of the installation, so SKRUNWAY is expected to end and SKUTIL to say that the folder
  // is not there.
  const std::string long_dirs = Settings([](console::SuiteSettings& s) {
    s.airport_dir = "C:\\" + std::string(300, 'A') + "\\";
    s.adventure_dir = "C:\\" + std::string(300, 'B') + "\\";
  });
  // The rows fill Case by position: name, program, damage, keys, end, text wanted, text forbidden,
  // paths that may change and, where it applies, the write protection mark. With both texts empty
  // a case still checks how the run ended and which files changed.
  std::vector<Case> cases = {
      // SKRUNWAY: the airport files.
      {"short AIRPORT.DAT",
       "SKRUNWAY",
       Cut(dat, 300),
       kRunwaySelectOHare,
       EndKind::kInputExhausted,
       kRunwayMenu,
       "CHICAGO O'HARE",
       {}},
      {"oversized AIRPORT.DAT",
       "SKRUNWAY",
       Grow(dat, 100000),
       kRunwaySelectOHare,
       EndKind::kInputExhausted,
       "CHICAGO O'HARE INTL",
       kRunwayCatchAll,
       {}},
      {"random AIRPORT.DAT",
       "SKRUNWAY",
       Scramble(dat, 1),
       kRunwaySelectOHare,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"empty AIRPORT.DAT",
       "SKRUNWAY",
       Put(dat, ""),
       kRunwayBrowse,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"short RECORD.IDX",
       "SKRUNWAY",
       Cut(idx, 3),
       kRunwaySelectOHare,
       EndKind::kInputExhausted,
       kRunwayNotFound,
       kRunwayCatchAll,
       {}},
      {"random RECORD.IDX",
       "SKRUNWAY",
       Scramble(idx, 2),
       kRunwaySelectOHare + "{Esc}" + kRunwayBrowse,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"oversized RECORD.IDX",
       "SKRUNWAY",
       Grow(idx, 5000),
       kRunwaySelectOHare,
       EndKind::kInputExhausted,
       "CHICAGO O'HARE INTL",
       kRunwayCatchAll,
       {}},
      {"RECORD.IDX entry past AIRPORT.DAT",
       "SKRUNWAY",
       Entry(idx, 10, 30000),
       kRunwaySelectOHare,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"RECORD.IDX negative entry",
       "SKRUNWAY",
       Entry(idx, 10, -5),
       kRunwaySelectOHare,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"RECORD.IDX count 32767",
       "SKRUNWAY",
       Entry(idx, 1, 32767),
       kRunwayBrowse,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"RECORD.IDX count -1",
       "SKRUNWAY",
       Entry(idx, 1, -1),
       kRunwayBrowse,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"RECORD.IDX count 0",
       "SKRUNWAY",
       Entry(idx, 1, 0),
       kRunwayBrowse,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"letter index past RECORD.IDX",
       "SKRUNWAY",
       Both(Entry(cidx, 2, 5000), Entry(cidx, 3, -2)),
       kRunwayByName,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"letter index count 32767",
       "SKRUNWAY",
       Entry(cidx, 1, 32767),
       kRunwayByName,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"letter index count -7",
       "SKRUNWAY",
       Entry(cidx, 1, -7),
       kRunwayByName,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"short letter index",
       "SKRUNWAY",
       Cut(cidx, 1),
       kRunwayByName,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"random letter index",
       "SKRUNWAY",
       Put(cidx, RandomBytes(64, 3)),
       kRunwayByName,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"oversized letter index",
       "SKRUNWAY",
       Grow(cidx, 70000),
       kRunwayByName,
       EndKind::kInputExhausted,
       kRunwayMenu,
       kRunwayCatchAll,
       {}},
      {"2000 airports of one letter",
       "SKRUNWAY",
       ManyAirports(2000, "IL", "CHICAGO FIELD"),
       kRunwayByName,
       EndKind::kInputExhausted,
       "",
       kRunwayCatchAll,
       {}},
      {"AIRPORT.DAT a folder",
       "SKRUNWAY",
       Block(dat),
       kRunwaySelectOHare,
       EndKind::kExitToDos,
       kRunwayCatchAll,
       "",
       {}},
      {"RECORD.IDX a folder", "SKRUNWAY", Block(idx), kRunwaySelectOHare, EndKind::kExitToDos, kRunwayCatchAll, "", {}},
      {"letter index a folder", "SKRUNWAY", Block(cidx), kRunwayByName, EndKind::kExitToDos, kRunwayCatchAll, "", {}},
      {"no AIRPORT folder",
       "SKRUNWAY",
       Remove("SKY/AIRPORT"),
       kRunwaySelectOHare,
       EndKind::kExitToDos,
       kRunwayCatchAll,
       "",
       {}},
      // SKRUNWAY: runway.dat.
      {"short runway.dat",
       "SKRUNWAY",
       Put(kRunwayDat, std::string(10, '\x03')),
       kRunwayViewOHare,
       EndKind::kInputExhausted,
       kRunwayNoData,
       kRunwayCatchAll,
       {}},
      {"random runway.dat",
       "SKRUNWAY",
       Put(kRunwayDat, RandomBytes(11 * 128, 4)),
       kRunwayViewOHare + " {Esc}",
       EndKind::kInputExhausted,
       "",
       kRunwayCatchAll,
       {}},
      {"runway count 8",
       "SKRUNWAY",
       Put(kRunwayDat, RunwayFile(10, 8, {{9, 3000, 0, 0}})),
       kRunwayViewOHare,
       EndKind::kInputExhausted,
       kRunwayNoData,
       kRunwayCatchAll,
       {}},
      {"runway count 255",
       "SKRUNWAY",
       Put(kRunwayDat, RunwayFile(10, 255, {})),
       kRunwayViewOHare,
       EndKind::kInputExhausted,
       kRunwayNoData,
       kRunwayCatchAll,
       {}},
      // A coordinate no 16-bit screen position can hold is BASIC's "Overflow": the catch-all screen.
      {"NaN runway coordinates",
       "SKRUNWAY",
       Put(kRunwayDat, RunwayFile(10, 2, {{9, 3000, kNaN, kNaN}, {36, 6000, 0, kNaN}})),
       kRunwayViewOHare + " ",
       EndKind::kExitToDos,
       kRunwayCatchAll,
       "",
       {}},
      {"infinite runway coordinates",
       "SKRUNWAY",
       Put(kRunwayDat, RunwayFile(10, 3, {{9, 3000, kInf, -kInf}, {18, 2000, -kInf, 0}, {27, 1000, 1e30f, -1e30f}})),
       kRunwayViewOHare + " ",
       EndKind::kExitToDos,
       kRunwayCatchAll,
       "",
       {}},
      // Huge but finite coordinates are drawn to scale.
      {"huge runway coordinates",
       "SKRUNWAY",
       Put(kRunwayDat, RunwayFile(10, 2, {{9, 3000, 1e30f, -1e30f}, {18, 3000, 0, 0}})),
       kRunwayViewOHare + " ",
       EndKind::kInputExhausted,
       "",
       kRunwayCatchAll,
       {}},
      {"random runway.dat, second seed",
       "SKRUNWAY",
       Put(kRunwayDat, RandomBytes(11 * 128, 40)),
       kRunwayViewOHare + " {Esc}",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"random runway.dat, third seed",
       "SKRUNWAY",
       Put(kRunwayDat, RandomBytes(11 * 128, 41)),
       kRunwayViewOHare + " {Esc}",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"runway directions and lengths out of range",
       "SKRUNWAY",
       Put(kRunwayDat, RunwayFile(10, 7,
                                  {{0, -32768, 0, 0},
                                   {255, 32767, 10, 10},
                                   {37, 0, 0, 0},
                                   {200, -1, 5, 5},
                                   {36, 32767, 32767, 32767},
                                   {1, 1, -1e9f, 1e9f},
                                   {128, 100, 0, 0}})),
       kRunwayViewOHare + " ",
       EndKind::kInputExhausted,
       "",
       kRunwayCatchAll,
       {}},
      {"random runway.dat, drawing", "SKRUNWAY", Put(kRunwayDat, RandomBytes(9 * 128, 22)),
       kRunwaySelectOHare + "d1{Enter}9{Enter}3000{Enter}", EndKind::kInputExhausted, "", kRunwayCatchAll, runway_dat},
      {"runway.dat a folder, drawing",
       "SKRUNWAY",
       Block(kRunwayDat),
       kRunwaySelectOHare + "d1{Enter}9{Enter}3000{Enter}",
       EndKind::kExitToDos,
       kRunwayCatchAll,
       "",
       {}},
      {"runway.dat read-only, drawing",
       "SKRUNWAY",
       Both(Put(kRunwayDat, ""), ReadOnly(kRunwayDat)),
       kRunwaySelectOHare + "d1{Enter}9{Enter}3000{Enter}",
       EndKind::kExitToDos,
       kRunwayCatchAll,
       "",
       {},
       true},
      // The pack's stored diagram is only read: a read-only drive shows it.
      {"read-only drive, viewing",
       "SKRUNWAY",
       ReadOnlyTree(""),
       kRunwayViewOHare,
       EndKind::kInputExhausted,
       "",
       kRunwayCatchAll,
       {},
       true},
      {"read-only drive, drawing",
       "SKRUNWAY",
       Both(Put(kRunwayDat, ""), ReadOnlyTree("")),
       kRunwaySelectOHare + "d1{Enter}9{Enter}3000{Enter}",
       EndKind::kExitToDos,
       kRunwayCatchAll,
       "",
       {},
       true},
      // SKRUNWAY: the settings file.
      {"colours out of range", "SKRUNWAY", Put(parm, odd_colours), kRunwayViewOHare, EndKind::kInputExhausted, "", "",
       runway_dat},
      {"unknown devices", "SKRUNWAY", Put(parm, odd_devices), kRunwaySelectOHare + "d1{Enter}9{Enter}3000{Enter}vp",
       EndKind::kInputExhausted, "", kRunwayCatchAll, runway_dat},
      // ".." at the root stays at the root, as in DOS; the lookup's files are opened (made) there.
      {"folders climbing out of the drive",
       "SKRUNWAY",
       Put(parm, climbing),
       kRunwayViewOHare,
       EndKind::kInputExhausted,
       kRunwayNotFound,
       "",
       {"RECORD.IDX"}},
      {"very long folder names",
       "SKRUNWAY",
       Put(parm, long_dirs),
       kRunwayViewOHare,
       EndKind::kExitToDos,
       kRunwayCatchAll,
       "",
       {}},

      // SKFIND.
      {"short AIRPORT.DAT", "SKFIND", Cut(dat, 300), kFindMeigs, EndKind::kInputExhausted, "", "MEIGS", {}},
      {"random AIRPORT.DAT",
       "SKFIND",
       Scramble(dat, 5),
       kFindMeigs + "{Esc}sIL{Enter}",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"short RECORD.IDX", "SKFIND", Cut(idx, 3), kFindMeigs, EndKind::kInputExhausted, kFindNoSuch, "", {}},
      {"random RECORD.IDX", "SKFIND", Scramble(idx, 6), "sIL{Enter}", EndKind::kInputExhausted, "", "", {}},
      {"RECORD.IDX count 32767", "SKFIND", Entry(idx, 1, 32767), "sIL{Enter}", EndKind::kInputExhausted, "", "", {}},
      {"RECORD.IDX count -1", "SKFIND", Entry(idx, 1, -1), "sIL{Enter}", EndKind::kInputExhausted, "", "", {}},
      {"letter index past RECORD.IDX",
       "SKFIND",
       Both(Entry(cidx, 2, 5000), Entry(cidx, 3, -2)),
       "nCHIC{Enter}",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"letter index count 32767",
       "SKFIND",
       Entry(cidx, 1, 32767),
       "nCHIC{Enter}",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"random letter index",
       "SKFIND",
       Put(cidx, RandomBytes(64, 8)),
       "nCHIC{Enter}",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"2000 airports of one state",
       "SKFIND",
       ManyAirports(2000, "IL", "ILLINOIS FIELD"),
       "sIL{Enter}{End}{Enter}",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"short LAUNCH.MOD", "SKFIND", Cut(mod, 100), kFindFly, EndKind::kInputExhausted, kFindMain, "", fly},
      {"518-byte LAUNCH.MOD",
       "SKFIND",
       Cut(mod, 518),
       kFindFly,
       EndKind::kInputExhausted,
       "[ Aircraft: FS3 Mode ]",
       "",
       {}},
      {"random LAUNCH.MOD", "SKFIND", Scramble(mod, 9), kFindFly, EndKind::kInputExhausted, "", "", fly},
      {"short CONFIG.AD1", "SKFIND", Cut("FS4/CONFIG.AD1", 5), kFindFly, EndKind::kInputExhausted, "", "", fly},
      {"random .SC1", "SKFIND", Scramble("FS4/CHICAGO.SC1", 10), kFindFly, EndKind::kInputExhausted, "", "", fly},
      {"empty CF.FS4", "SKFIND", Put("FS4/CF.FS4", ""), kFindFly, EndKind::kInputExhausted, "", "", fly},
      {"binary CF.FS4", "SKFIND", Put("FS4/CF.FS4", RandomBytes(200, 12)), kFindFly, EndKind::kInputExhausted, "", "",
       fly},
      {"no FS4 folder", "SKFIND", Remove("FS4"), "", EndKind::kInputExhausted, " No CONFIG.AD1 file found ", "", {}},
      {"random AIRPORT.DAT, flying", "SKFIND", Scramble(dat, 17), kFindFly + "y", EndKind::kInputExhausted, "", "",
       fly},
      {"random AIRPORT.DAT, by name", "SKFIND", Scramble(dat, 18), "nCHIC{Enter}{Enter}yyy", EndKind::kInputExhausted,
       "", "", fly},
      {"random RECORD.IDX, by name", "SKFIND", Scramble(idx, 19), "nCHIC{Enter}{Enter}yyy", EndKind::kInputExhausted,
       "", "", fly},
      {"short .SC1", "SKFIND", Cut("FS4/CHICAGO.SC1", 10), kFindFly, EndKind::kInputExhausted, "", "", fly},
      {"random CONFIG.AD1", "SKFIND", Scramble("FS4/CONFIG.AD1", 20), kFindFly + "y", EndKind::kInputExhausted, "", "",
       fly},
      {"no AIRPORT folder", "SKFIND", Remove("SKY/AIRPORT"), kFindMeigs, EndKind::kInputExhausted, kFindMain, "", {}},
      {"LAUNCH.MOD a folder", "SKFIND", Block(mod), kFindFly, EndKind::kInputExhausted,
       "Sorry. We can't find LAUNCH.MOD to fly.", "", fly},
      {"CF.FS4 a folder", "SKFIND", Block("FS4/CF.FS4"), kFindFly, EndKind::kInputExhausted, "", "", fly},
      // A backup that cannot be written abandons the flight with the error beep; CF.FS4 keeps the pilot's
      // mode.
      {"CF.BAK a folder",
       "SKFIND",
       Block("FS4/CF.BAK"),
       kFindFly,
       EndKind::kInputExhausted,
       kFindMain,
       "",
       {mod, "FS4/CONFIG.AD1"}},
      {"read-only CF.BAK",
       "SKFIND",
       Both(Put("FS4/CF.BAK", "OLD     .\r\n"), ReadOnly("FS4/CF.BAK")),
       kFindFly,
       EndKind::kInputExhausted,
       kFindMain,
       "",
       {mod, "FS4/CONFIG.AD1"},
       true},
      {".SC1 a folder", "SKFIND", Block("FS4/CHICAGO.SC1"), kFindFly, EndKind::kInputExhausted, "", "", fly},
      {"RECORD.IDX a folder", "SKFIND", Block(idx), kFindMeigs, EndKind::kInputExhausted, "", "", {}},
      {"CONFIG.AD1 a folder", "SKFIND", Block("FS4/CONFIG.AD1"), kFindFly, EndKind::kInputExhausted, "", "", fly},
      // A read-only file of the flight's four abandons it before anything is written, in words.
      {"read-only LAUNCH.MOD",
       "SKFIND",
       ReadOnly(mod),
       kFindFly,
       EndKind::kInputExhausted,
       "LAUNCH.MOD is read-only",
       "",
       {},
       true},
      {"read-only CONFIG.AD1",
       "SKFIND",
       ReadOnly("FS4/CONFIG.AD1"),
       kFindFly,
       EndKind::kInputExhausted,
       kFindMain,
       "",
       {mod},
       true},
      {"read-only drive, flying",
       "SKFIND",
       ReadOnlyTree(""),
       kFindFly,
       EndKind::kInputExhausted,
       kFindMain,
       "",
       {},
       true},
      {"colours out of range", "SKFIND", Put(parm, odd_colours), kFindFly, EndKind::kInputExhausted, "", "", fly},
      {"folders climbing out of the drive",
       "SKFIND",
       Put(parm, climbing),
       kFindFly,
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"unreadable LAUNCH.MOD",
       "SKFIND",
       Unreadable(mod),
       kFindFly,
       EndKind::kInputExhausted,
       "",
       "",
       {"FS4/CONFIG.AD1", "FS4/CF.FS4", "FS4/CF.BAK"},
       true},
      {"unreadable CONFIG.AD1", "SKFIND", Unreadable("FS4/CONFIG.AD1"), kFindFly, EndKind::kInputExhausted, "", "", fly,
       true},
      {"unreadable .SC1", "SKFIND", Unreadable("FS4/CHICAGO.SC1"), kFindFly, EndKind::kInputExhausted, "", "", fly,
       true},
      {"unreadable CF.FS4",
       "SKFIND",
       Unreadable("FS4/CF.FS4"),
       kFindFly,
       EndKind::kInputExhausted,
       kFindMain,
       "",
       {mod, "FS4/CONFIG.AD1"},
       true},
      {"unreadable RECORD.IDX", "SKFIND", Unreadable(idx), kFindMeigs, EndKind::kInputExhausted, "", "", {}, true},

      // SKLOGBK.
      {"day log with too few items",
       "SKLOGBK",
       Put("SKY/ADV/5592.LOG", "\"KSFO\",\"KOAK\"\r\n"),
       "n",
       EndKind::kExitToDos,
       kLogbookCatchAll,
       "",
       {}},
      {"garbage day log",
       "SKLOGBK",
       Put("SKY/ADV/5592.LOG", garbage),
       "n",
       EndKind::kExitToDos,
       kLogbookCatchAll,
       "",
       {}},
      {"day log with huge numbers",
       "SKLOGBK",
       Put("SKY/ADV/5592.LOG",
           "\"KSFO\",\"KOAK\",\"V23\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1E300\",\"99999999\",\"-1E40\",\"CESSNA\"\r\n"
           "\"MAY 5, 1992\"\r\n"),
       "",
       EndKind::kInputExhausted,
       "",
       kLogbookCatchAll,
       {}},
      {"LOGTOTAL with too few items",
       "SKLOGBK",
       Put("SKY/ADV/LOGTOTAL", "1,2\r\n"),
       "n",
       EndKind::kExitToDos,
       kLogbookCatchAll,
       "",
       {}},
      {"garbage LOGTOTAL",
       "SKLOGBK",
       Put("SKY/ADV/LOGTOTAL", garbage),
       "n",
       EndKind::kExitToDos,
       kLogbookCatchAll,
       "",
       {}},
      {"LOGTOTAL with huge numbers",
       "SKLOGBK",
       Put("SKY/ADV/LOGTOTAL", "1E38,1E300,-1E300,99999999,1,2,99999,-99999\r\n1E39,0,0,0,0,1E20\r\n"),
       "",
       EndKind::kInputExhausted,
       "",
       kLogbookCatchAll,
       {}},
      // Totals written from huge numbers are read back when SKLOGBK is started again from SKMENU.
      {"huge totals saved and read again",
       "SKLOGBK",
       Both(Put("SKY/ADV/LOGTOTAL", "1E38,1E300,-1E300,99999999,1,2,99999,-99999\r\n1E39,0,0,0,0,1E20\r\n"),
            Put("SKY/SKLOGBK.EXE", "")),
       "EKJFK{PgDn}{Enter}YYYQS{Enter}{Down}{Down}{Enter}",
       EndKind::kInputExhausted,
       "Welcome aboard, Baron!",
       kLogbookCatchAll,
       {"SKY/ADV/5592.LOG", "SKY/ADV/LOGTOTAL"}},
      {"huge flight times saved and read again",
       "SKLOGBK",
       Both(Put("SKY/ADV/5592.LOG",
                "\"KSFO\",\"KOAK\",\"V23\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1E300\",\"99999999\",\"-1E40\",\"CESSNA\"\r\n"
                "\"MAY 5, 1992\"\r\n"),
            Put("SKY/SKLOGBK.EXE", "")),
       // The form refuses 1E300 hours, and any time over a day; 24 is typed over it.
       "E{Down}{Down}{Down}{Down}{Down}{Down}24{PgDn}{Enter}YYYQS{Enter}{Down}{Down}{Enter}",
       EndKind::kInputExhausted,
       "Welcome aboard, Baron!",
       kLogbookCatchAll,
       {"SKY/ADV/5592.LOG", "SKY/ADV/LOGTOTAL"}},
      {"short documentation page",
       "SKLOGBK",
       Put("SKY/5592.DAT", "abc"),
       "Tx{Esc}",
       EndKind::kInputExhausted,
       "",
       kLogbookCatchAll,
       {"SKY/5592.DAT"}},
      {"oversized documentation page",
       "SKLOGBK",
       Put("SKY/5592.DAT", std::string(5000, 'p')),
       "Tx{Esc}",
       EndKind::kInputExhausted,
       "",
       kLogbookCatchAll,
       {"SKY/5592.DAT"}},
      {"binary help file",
       "SKLOGBK",
       Put("SKY/SKLOGBK.HLP", RandomBytes(5000, 13)),
       "H{Esc}",
       EndKind::kInputExhausted,
       "",
       kLogbookCatchAll,
       {}},
      {"1 MB help file",
       "SKLOGBK",
       Put("SKY/SKLOGBK.HLP", mb),
       "H{Esc}",
       EndKind::kInputExhausted,
       "",
       kLogbookCatchAll,
       {}},
      {"garbage day log of another day, calendar",
       "SKLOGBK",
       Put("SKY/ADV/5692.LOG", garbage),
       "C{Right}{Enter}",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"huge LOGTOTAL, printing",
       "SKLOGBK",
       Put("SKY/ADV/LOGTOTAL", "1E38,1E300,-1E300,1,1,2,3,4\r\n1,0,0,0,0,1\r\n"),
       "PY",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"documentation page a folder",
       "SKLOGBK",
       Block("SKY/5592.DAT"),
       "Tx{Esc}",
       EndKind::kExitToDos,
       kLogbookCatchAll,
       "",
       {}},
      {"LOGTOTAL a folder", "SKLOGBK", Block("SKY/ADV/LOGTOTAL"), "n", EndKind::kExitToDos, kLogbookCatchAll, "", {}},
      {"help file a folder",
       "SKLOGBK",
       Block("SKY/SKLOGBK.HLP"),
       "H{Esc}",
       EndKind::kInputExhausted,
       "",
       kLogbookCatchAll,
       {}},
      {"no ADV folder", "SKLOGBK", Remove("SKY/ADV"), "", EndKind::kExitToDos, kLogbookCatchAll, "", {}},
      {"day log a folder, saving",
       "SKLOGBK",
       Block("SKY/ADV/5592.LOG"),
       "NEKJFK{PgDn}{Enter}Y",
       EndKind::kExitToDos,
       kLogbookCatchAll,
       "",
       {}},
      {"read-only drive, saving the day",
       "SKLOGBK",
       ReadOnlyTree(""),
       "EKJFK{PgDn}{Enter}YY",
       EndKind::kExitToDos,
       kLogbookCatchAll,
       "",
       {},
       true},
      {"read-only drive, saving a page",
       "SKLOGBK",
       ReadOnlyTree(""),
       "Tx{Esc}",
       EndKind::kInputExhausted,
       "The page could not be saved.",
       kLogbookCatchAll,
       {},
       true},
      {"colours out of range",
       "SKLOGBK",
       Put(parm, odd_colours),
       "CTx{Esc}",
       EndKind::kInputExhausted,
       "",
       kLogbookCatchAll,
       {"SKY/5592.DAT"}},
      {"unknown devices", "SKLOGBK", Put(parm, odd_devices), "PY", EndKind::kInputExhausted, "", kLogbookCatchAll, {}},
      {"folders climbing out of the drive",
       "SKLOGBK",
       Put(parm, climbing),
       "EKJFK{PgDn}{Enter}YYY",
       EndKind::kInputExhausted,
       "",
       "",
       {"5592.LOG", "LOGTOTAL"}},

      // SKSCHOOL.
      {"question block never closed",
       "SKSCHOOL",
       Put("SKY/SKTEST.QST", "Title\r\n1! Question one?\r\nA. x\r\n"),
       kSchoolTest,
       EndKind::kInputExhausted,
       "Exceeds Questions",
       "",
       {}},
      {"questions without answer lines",
       "SKSCHOOL",
       Put("SKY/SKTEST.QST", "Title\r\n1! Question one?\r\nA. x\r\n@ Q 1 @\r\n"),
       kSchoolTest + "A",
       EndKind::kInputExhausted,
       "Question one?",
       "",
       {}},
      {"huge question lines",
       "SKSCHOOL",
       Put("SKY/SKTEST.QST", "Title\r\n1! " + std::string(200000, 'q') + "\r\n#ANSWER:A\r\n" + mb + "\r\n@ Q @\r\n"),
       kSchoolTest + "A",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"huge question numbers",
       "SKSCHOOL",
       Put("SKY/SKTEST.QST", "Title\r\n99999999999999999999! Big?\r\n#ANSWER:A\r\n@ Q @\r\n-5! Neg?\r\n@ Q @\r\n"),
       "{Right}{Enter}{Enter}N99{Enter}{Enter}",
       EndKind::kInputExhausted,
       "Exceeds Questions",
       "",
       {}},
      {"binary question file",
       "SKSCHOOL",
       Put("SKY/SKTEST.QST", RandomBytes(20000, 14)),
       kSchoolTest + "A",
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"binary question file, the knowledge test",
       "SKSCHOOL",
       Put("SKY/SKTEST.QST", RandomBytes(20000, 22)),
       kSchoolKnowledgeTest + "{Enter}AQY",
       EndKind::kInputExhausted,
       "",
       "",
       {"SKY/ADV/KNOWTEST.RES"}},
      {"damaged knowledge test result",
       "SKSCHOOL",
       Put("SKY/ADV/KNOWTEST.RES", RandomBytes(5000, 23)),
       kSchoolKnowledgeTest + "R{Enter}AQY",
       EndKind::kInputExhausted,
       "No result kept yet.",
       "",
       {"SKY/ADV/KNOWTEST.RES"}},
      {"binary chapter",
       "SKSCHOOL",
       Put("SKY/SKTXT1.CHP", RandomBytes(20000, 15)),
       kSchoolChapter1 + "{PgDn}{End}",
       EndKind::kInputExhausted,
       "",
       kSchoolMissing,
       {}},
      {"chapter without line ends",
       "SKSCHOOL",
       Put("SKY/SKTXT1.CHP", std::string(30000, 'w')),
       kSchoolChapter1 + "{PgDn}{End}",
       EndKind::kInputExhausted,
       "",
       kSchoolMissing,
       {}},
      {"1 MB chapter",
       "SKSCHOOL",
       Put("SKY/SKTXT1.CHP",
           [] {
             // Unlike the 1 MB string of one letter, this chapter has proper line ends. Each line
             // is 39 bytes, so the loop stops after 26,887 of them, at 1,048,593 bytes, a little
             // over the 1 MB it tests for.
             std::string t;
             while (t.size() < (1u << 20)) t += "A line of the chapter, over and over.\r\n";
             return t;
           }()),
       kSchoolChapter1 + "{End}",
       EndKind::kInputExhausted,
       "",
       kSchoolMissing,
       {}},
      {"chapter a folder", "SKSCHOOL", Block("SKY/SKTXT1.CHP"), kSchoolChapter1, EndKind::kInputExhausted, "", "", {}},
      {"question file a folder",
       "SKSCHOOL",
       Block("SKY/SKTEST.QST"),
       kSchoolTest,
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"Morse text a folder",
       "SKSCHOOL",
       Block("SKY/CODE.TXT"),
       kSchoolMorseText,
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"missing chapter",
       "SKSCHOOL",
       Remove("SKY/SKTXT1.CHP"),
       kSchoolChapter1,
       EndKind::kInputExhausted,
       kSchoolMissing,
       "",
       {}},
      {"binary Morse text",
       "SKSCHOOL",
       Put("SKY/CODE.TXT", RandomBytes(3000, 21)),
       kSchoolMorseText,
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"Morse text without line ends",
       "SKSCHOOL",
       Put("SKY/CODE.TXT", std::string(3000, 'E')),
       kSchoolMorseText,
       EndKind::kInputExhausted,
       "",
       "",
       {}},
      {"read-only drive, a test",
       "SKSCHOOL",
       ReadOnlyTree(""),
       kSchoolTest + "A",
       EndKind::kInputExhausted,
       "",
       "",
       {},
       true},
      {"colours out of range",
       "SKSCHOOL",
       Put(parm, odd_colours),
       kSchoolTest + "A",
       EndKind::kInputExhausted,
       "",
       "",
       {}},

      // SKSETUP.
      {"binary help file",
       "SKSETUP",
       Put("DISK/INSTALL.HLP", RandomBytes(20000, 16)),
       kSetupHelp,
       EndKind::kInputExhausted,
       kSetupMenu,
       "",
       {}},
      {"help file without line ends",
       "SKSETUP",
       Put("DISK/INSTALL.HLP", std::string(30000, 'h')),
       kSetupHelp,
       EndKind::kInputExhausted,
       kSetupMenu,
       "",
       {}},
      {"1 MB help file",
       "SKSETUP",
       Put("DISK/INSTALL.HLP", mb),
       kSetupHelp,
       EndKind::kInputExhausted,
       kSetupMenu,
       "",
       {}},
      {"help file a folder",
       "SKSETUP",
       Block("DISK/INSTALL.HLP"),
       "C{Right}{Enter}",
       EndKind::kInputExhausted,
       kSetupMenu,
       "",
       {}},
      {"no help file",
       "SKSETUP",
       Remove("DISK/INSTALL.HLP"),
       "C{Right}{Enter}",
       EndKind::kInputExhausted,
       kSetupMenu,
       "",
       {}},
      {"existing SKY folder",
       "SKSETUP",
       [](Session& s) { fs::create_directories(s.drive_c() / "SKY"); },
       kSetupInstall,
       EndKind::kInputExhausted,
       "Good! This is an UPDATE for a previous SKYKIT series.",
       "",
       {}},
      {"SKY a file, no folder can be made",
       "SKSETUP",
       Put("SKY", "not a folder"),
       kSetupInstall,
       EndKind::kExitToDos,
       "You MUST delete",
       "",
       {}},

      {"read-only drive, installing",
       "SKSETUP",
       ReadOnlyTree(""),
       kSetupInstall,
       EndKind::kExitToDos,
       "You MUST delete",
       "",
       {},
       true},

      // SKUTIL: what its check reads and its rebuild writes, and the settings it mends.
      {"random AIRPORT.DAT, checked",
       "SKUTIL",
       Scramble(dat, 31),
       kUtilCheck,
       EndKind::kInputExhausted,
       "The airport data base in C:\\SKY\\AIRPORT\\",
       "",
       {}},
      {"random RECORD.IDX, rebuilt", "SKUTIL", Scramble(idx, 32), kUtilRebuild, EndKind::kInputExhausted,
       "Written anew:", "", util_rebuilt},
      {"random letter index, rebuilt", "SKUTIL", Put(cidx, RandomBytes(64, 33)), kUtilRebuild, EndKind::kInputExhausted,
       "The airport data base is in order now.", "", util_rebuilt},
      {"RECORD.IDX count -1, rebuilt", "SKUTIL", Entry(idx, 1, -1), kUtilRebuild, EndKind::kInputExhausted,
       "The airport data base is in order now.", "", util_rebuilt},
      {"random IDENT.IDX, rebuilt", "SKUTIL", Scramble("SKY/AIRPORT/IDENT.IDX", 34), kUtilRebuild,
       EndKind::kInputExhausted, "The airport data base is in order now.", "", util_rebuilt},
      {"random runway.dat, rebuilt", "SKUTIL", Put(kRunwayDat, RandomBytes(11 * 128, 35)), kUtilRebuild,
       EndKind::kInputExhausted, "The airport data base is in order now.", "", util_rebuilt},
      {"2000 airports of one letter, checked",
       "SKUTIL",
       ManyAirports(2000, "IL", "CHICAGO FIELD"),
       kUtilCheck,
       EndKind::kInputExhausted,
       "2001 records, 2000 airports.",
       "",
       {}},
      {"AIRPORT.DAT a folder, checked",
       "SKUTIL",
       Block(dat),
       kUtilCheck,
       EndKind::kInputExhausted,
       "AIRPORT.DAT: it is missing, and nothing can be mended without it",
       "",
       {}},
      {"no AIRPORT folder, rebuilt",
       "SKUTIL",
       Remove("SKY/AIRPORT"),
       kUtilRebuild,
       EndKind::kInputExhausted,
       "The folder C:\\SKY\\AIRPORT\\ is not there.",
       "",
       {}},
      {"folders climbing out of the drive, checked",
       "SKUTIL",
       Put(parm, climbing),
       kUtilCheck,
       EndKind::kInputExhausted,
       "AIRPORT.DAT: it is missing",
       "",
       {}},
      {"very long folder names, rebuilt",
       "SKUTIL",
       Put(parm, long_dirs),
       kUtilRebuild,
       EndKind::kInputExhausted,
       "The folder C:\\AAAAAAAA",
       "",
       {}},
      {"colours out of range, saved",
       "SKUTIL",
       Put(parm, odd_colours),
       kUtilForm + "{F10}",
       EndKind::kInputExhausted,
       "Text colour: 0 to 15",
       "",
       {}},
      {"unknown devices, printer test",
       "SKUTIL",
       Put(parm, odd_devices),
       kUtilPrinterTest,
       EndKind::kInputExhausted,
       "is none SKYKIT knows",
       "",
       {}},
      {"garbage PARM.OVL, left",
       "SKUTIL",
       Put(parm, garbage),
       "N",
       EndKind::kExitToDos,
       "PARM.OVL cannot be read:",
       "",
       {}},
      {"garbage PARM.OVL, set aside",
       "SKUTIL",
       Put(parm, garbage),
       "Y",
       EndKind::kInputExhausted,
       "The damaged file is kept as PARM.BAD",
       "",
       {parm, "SKY/PARM.BAD"}},
      {"short PARM.OVL, set aside",
       "SKUTIL",
       Both(Put(parm, short_parm), Block("SKY/PARM.BAD")),
       "Y",
       EndKind::kInputExhausted,
       "The damaged file is kept as PARM.BA1",
       "",
       {parm, "SKY/PARM.BA1"}},
      {"read-only drive, rebuilding",
       "SKUTIL",
       Both(Put(cidx, Int16(1)), ReadOnlyTree("")),
       kUtilRebuild,
       EndKind::kInputExhausted,
       "C.IDX could not be written",
       "",
       {},
       true},
      {"read-only drive, saving the settings",
       "SKUTIL",
       ReadOnlyTree(""),
       kUtilForm + "{F10}",
       EndKind::kInputExhausted,
       "PARM.OVL could not be written",
       "",
       {},
       true},
      {"read-only drive, a damaged PARM.OVL set aside",
       "SKUTIL",
       Both(Put(parm, garbage), ReadOnlyTree("")),
       "Y",
       EndKind::kExitToDos,
       "PARM.BAD could not be written",
       "",
       {},
       true},

      // SKMENU.
      {"colours out of range", "SKMENU", Put(parm, odd_colours), "{Enter}", EndKind::kInputExhausted, "", "", {}},
  };
  // Adds the cases that differ between programs only in the texts shown: two for each of the five
  // rows, and a third for the four that have a wrong-version text, 14 in all.
  for (const SettingsDamage& d : kSettingsDamage) {
    // No keys are given, because the program has to stop by itself while it starts up, with its
    // message on the screen by then.
    cases.push_back(
        {"short PARM.OVL", d.program, Put(parm, short_parm), "", EndKind::kExitToDos, d.unreadable, "", {}});
    cases.push_back({"garbage PARM.OVL", d.program, Put(parm, garbage), "", EndKind::kExitToDos, d.unreadable, "", {}});
    // This has to come before the third case is built: its text goes into a std::string, which
    // must not be made from a null pointer.
    if (d.wrong_version == nullptr) continue;
    // The file is in good form and only its simulator version is unknown, so the program is
    // expected to go on after the key x and not to end, as it does for the two cases above.
    cases.push_back({"wrong version PARM.OVL",
                     d.program,
                     Put(parm, wrong_version),
                     "x",
                     EndKind::kInputExhausted,
                     d.wrong_version,
                     d.not_on_wrong_version,
                     {}});
  }
  return cases;
}

// Matches whole paths only. A name listed without a slash also covers a folder of that name, as
// when CF.FS4 has been made a folder, but a listed folder does not cover the files inside it;
// those have to be listed themselves.
bool Named(const std::vector<std::string>& named, const std::string& path) {
  for (const auto& n : named) {
    if (path == n || path == n + "/") return true;
  }
  return false;
}

// Runs one case and checks its outcome.
void RunCase(const Case& c) {
  // Puts the program and the case in front of every failure reported until the end of the
  // function.
  SCOPED_TRACE(std::string(c.program) + ": " + c.what);
  // Index 0 is the text that must appear and index 1 the one that must not. The object is declared
  // before the session, so it outlives the session that holds a callback with a reference to it.
  Needles needles({c.seen, c.unseen});
  Session s;
  kInstallations.at(c.program)(s);
  // Installation, damage, snapshot, in this order: the damage needs the installed files to work
  // on, and a snapshot taken any earlier would count the damage as the program's doing.
  c.damage(s);
  const Snapshot before = Take(s.drive_c());

  // Without this only the last screen could be examined, and a notice that the program shows for a
  // moment and clears again would be missed.
  s.WatchTime([&needles](const pc::Machine& m) { needles.Look(m); });
  const auto started = std::chrono::steady_clock::now();
  RunEnd end = s.Run(c.program, c.keys);
  // One more look at the end, since the last screen may have been drawn after virtual time last
  // moved, when the watcher was no longer called.
  needles.Look(s.machine());

  EXPECT_EQ(end.kind, c.end) << end.Describe();
  if (const char* table = std::getenv("SKYKIT_BAD_INPUT_TABLE")) {  // the outcomes, for a reader of the run
    std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    std::cout << "| " << c.program << " | " << c.what << " | " << end.program << ": " << end.Describe() << " | "
              << c.seen << (needles.seen(0) ? " (shown)" : "") << " | " << wall.count() << " s |\n";
    // Setting the variable to any value gives the table rows; the value screens adds the last
    // screen of each case.
    if (std::string(table) == "screens") std::cout << s.Screen() << "\n";
  }
  // An empty text has to be skipped here: Look leaves it unseen, so the expectation would fail for
  // every case that asks for nothing.
  if (!c.seen.empty()) {
    EXPECT_TRUE(needles.seen(0)) << "never shown: " << c.seen << "\n" << s.Screen();
  }
  // This covers the whole run and not just its end, as the flag stays set once the text has been
  // on the screen.
  if (!c.unseen.empty()) {
    EXPECT_FALSE(needles.seen(1)) << "shown: " << c.unseen << "\n" << s.Screen();
  }

  const Snapshot after = Take(s.drive_c());
  // The first pass goes over the paths from before the run and finds what was removed or altered.
  // A path that exists only afterwards cannot turn up here, which is why a second pass over the
  // later snapshot follows.
  for (const auto& [path, bytes] : before) {
    // A named path is left out of the comparison altogether: it may change, vanish or stay as it
    // was, and its content is not looked at.
    if (Named(c.named, path)) continue;
    auto it = after.find(path);
    if (it == after.end()) {
      ADD_FAILURE() << path << " is gone";
    } else if (it->second != bytes) {
      ADD_FAILURE() << path << " changed (" << bytes.size() << " -> " << it->second.size() << " bytes)";
    }
  }
  for (const auto& [path, bytes] : after) {
    // Needed to catch stray files, such as an index that an open for writing has made in the wrong
    // folder. A folder counts too, through its key with the slash.
    if (!before.count(path) && !Named(c.named, path)) ADD_FAILURE() << path << " was created";
  }
  // The snapshots reach no further than the drive, so the host folder around it is looked at
  // separately. A file made by climbing out of C: would turn up here; allowed beside C are only
  // names that begin with LPT, which rfind with position 0 tests for.
  for (const auto& e : fs::directory_iterator(s.dir().path())) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "C" || name.rfind("LPT", 0) == 0) << name << " was made beside the drive";
  }
  for (const auto& e : fs::recursive_directory_iterator(s.drive_c())) {
    fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
  }
}

// The cases of one kind, each its own test so that they run apart and in parallel.
std::vector<Case> CasesWhere(bool needs_write_protection) {
  std::vector<Case> out;
  // The temporary vector lives until the loop ends and belongs to nobody else, so its cases can be
  // moved out instead of copied. The two calls, with false and with true, share out the table so
  // that each case is run once.
  for (Case& c : Cases()) {
    if (c.needs_write_protection == needs_write_protection) out.push_back(std::move(c));
  }
  return out;
}

// "SKRUNWAY_ShortAIRPORTDAT": the program and the case's words.
std::string ProgramAndCase(const ::testing::TestParamInfo<Case>& info) {
  // Google Test accepts only letters, digits and underscores in such a name and wants no name
  // twice in a suite. The program goes in front because several programs have cases with the same
  // words, such as the short PARM.OVL.
  return std::string(info.param.program) + "_" + CaseName(info.param.what);
}

// Found by Google Test through the namespace of Case. It gives a readable line in place of a dump
// of the struct's bytes, which would be of no use with a std::function among its fields.
void PrintTo(const Case& c, std::ostream* out) { *out << c.program << ": " << c.what; }

// The cases whose damages work by content, by missing files or by folders in the place of files.
// They hold for any user of the host, the superuser included.
class BadInput : public ::testing::TestWithParam<Case> {};

TEST_P(BadInput, ProgramLivesOnAndLeavesOtherFilesAlone) { RunCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EachProgram, BadInput, ::testing::ValuesIn(CasesWhere(false)), ProgramAndCase);

// A suite of its own for the cases that rest on permission bits. The superuser may write and read
// in spite of them, so on a host where the tests run as such these can be left out by the suite's
// name while BadInput still runs.
class BadInputReadOnly : public ::testing::TestWithParam<Case> {};

TEST_P(BadInputReadOnly, FilesAreNotWritten) { RunCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EachProgram, BadInputReadOnly, ::testing::ValuesIn(CasesWhere(true)), ProgramAndCase);

}  // namespace
}  // namespace skykit::testing

// The installation: the drive and its tree, the source drive, the groups of the copy list disk by disk
// with their notices and packs, the mode-pack dialogue, and the completion screens.
#include <algorithm>
#include <array>
#include <string>

#include "console/files.h"
#include "console/settings.h"
#include "pc/pack_size.h"
#include "setup/installer.h"
#include "setup/screen_help.h"
#include "setup/setup_rules.h"

namespace skykit::setup {

using console::Console;
using console::MakeAttr;
using enum console::Colour;

namespace {

// The new files of an installation are synced disk by disk (DiskDone), and whatever way the
// installation ends, what it wrote is synced before anything else is written.
class SyncedTogether {
 public:
  explicit SyncedTogether(pc::Drives& drives) : drives_(drives) { drives_.BeginSyncTogether(); }
  ~SyncedTogether() { drives_.EndSyncTogether(); }
  SyncedTogether(const SyncedTogether&) = delete;
  SyncedTogether& operator=(const SyncedTogether&) = delete;

 private:
  pc::Drives& drives_;
};

}  // namespace

void Installer::InstallSkykit() {
  transfer_only_ = false;
  install_error_ = false;
  not_installed_.clear();
  fs_path_.clear();
  SyncedTogether synced(c_.machine().drives);
  if (DriveAndTree() == Outcome::kToMenu) return;
  if (SourceDrive() == Outcome::kToMenu) return;
  int disk_in_drive = 1;
  SpaceForDisk(disk_in_drive);
  for (const auto& g : CopyList()) {
    if (g.hd_disk != disk_in_drive) {
      DiskDone();
      DiskPrompt(g.hd_disk);
      disk_in_drive = g.hd_disk;
      SpaceForDisk(disk_in_drive);
    }
    if (CopyGroup(g.number) == Outcome::kToMenu) return;
    if (g.number == 1) InstallModePack();
  }
  // Y at the start-up mode's disk notice: group 6 and the questions once more.
  while (SetupQuestions() == ModeResult::kRepeatGroup6) {
    if (CopyGroup(6) == Outcome::kToMenu) return;
  }
  DiskDone();
  Completion();
}

void Installer::DiskDone() {
  auto& drives = c_.machine().drives;
  for (const std::string& name : drives.EndSyncTogether()) {
    not_installed_.push_back(name);
    FileNotice(name + " could not be written.");
  }
  drives.BeginSyncTogether();
}

Installer::Outcome Installer::DriveAndTree() {
  const console::HelpScope help(c_, help::kInstallDrive);
  Backdrop();
  Open({.top = 8, .bottom = 16});
  Centre(11, "The first process will make the directories  ", key_line_);
  Centre(12, "Enter Drive C/D/E/F/G/H to confirm available.", emphasis_);
  Centre(15, "<Q>uit", text_);
  std::string key = c_.WaitKeyIn("CDEFGHQ");
  if (key == "Q") return Outcome::kToMenu;
  drive_ = key + ":";

  auto dos_problem = [this] {
    c_.Sound(100, 2);
    Backdrop();
    c_.Sound(50, 2);
    Open({.left = 5, .right = 75});
    Centre(10, "There may be a DOS problem accessing your drive " + drive_, text_);
    Centre(11, "If you actually have 1.9 mbytes, try typing INSTALL,T", text_);
    c_.WaitSeconds(3);
    c_.Color(kWhite, kBlack);
    throw EndRequest{};
  };
  if (!skip_space_check_ && !EnoughSpace(c_.DiskFree(drive_))) dos_problem();

  c_.SetDrive(drive_);
  // Even with the space test skipped, a drive that cannot be made current must not let the tree land
  // on whatever drive happens to be current (the floppy).
  if (c_.GetCurrentDrive() != drive_[0]) dos_problem();
  RunCommand("CD\\");
  if (c_.DirExists(drive_ + "\\SKY")) {
    UpdateNotice();
    return Outcome::kToMenu;
  }
  for (const char* dir : {"\\SKY", "\\SKY\\AIRPORT", "\\SKY\\AIRCRAFT", "\\SKY\\ADV"}) {
    if (c_.MakeDir(drive_ + dir) != 0) {
      c_.Color(kWhite, kBlack);
      c_.Cls();
      Centre(11, "You MUST delete all of the old SKYKIT files & directories!", dark_);
      throw EndRequest{};
    }
  }
  try {
    CreateAircraftIndex();
  } catch (const console::RunTimeError&) {
    not_installed_.push_back("the aircraft index");
    FileNotice("The aircraft index could not be written.");
  }
  return Outcome::kDone;
}

Installer::Outcome Installer::SourceDrive() {
  const console::HelpScope help(c_, help::kSourceDrive);
  c_.Color(kWhite, kBlack);
  c_.Cls();
  CentreLines(
      4,
      {" You may choose either FLOPPY DRIVE A or B as the  ", " SOURCE drive to install SKYKIT. This is where you ",
       " will place the SKYKIT System Disks as prompted.   "},
      warning_);
  Open({.title = " Source Drive "});
  Centre(11, " Which FLOPPY drive will you use to INSTALL (A or B)", text_);
  Centre(12, "                 Press Q to quit                    ", text_);
  std::string key = c_.WaitKeyIn("ABQ");
  if (key == "Q") return Outcome::kToMenu;
  source_ = key + ":\\";

  c_.Color(kWhite, kBlack);
  c_.Cls();
  c_.Sound(100, 1);
  CentreLines(2,
              {" Now we will PROMPT you to insert each of the system disks   ",
               " into your SOURCE floppy disk drive. We will copy EXEcutable ",
               " and Self-Extracting AIRPORT, MODESET and HELP files to       ",
               " their proper sub-directories and UNPAK the self-extracting  ",
               " data packs. SYSTEM DISK #1 is probably already inserted.    "},
              warning_);
  Open({.title = " Disk 1 "});
  Centre(11, std::string("Place ") + "HD" + " SYSTEM disk #1 in Drive " + source_, text_);
  Centre(12, "Close door and press C to continue", text_);
  Centre(13, "<C> to Continue     <Q>uit", emphasis_);
  if (c_.WaitKeyIn("QC") == "Q") return Outcome::kToMenu;
  return Outcome::kDone;
}

Installer::Outcome Installer::CopyGroup(int group) {
  const DiskGroup& g = CopyList()[static_cast<std::size_t>(group - 1)];
  // A notice's Y starts the group again from its first file.
  for (;;) {
    Open({.title = group == 6 ? " Disk 3" : ""});
    Centre(10, "Working...", emphasis_);
    bool missing = false;
    for (const CopyItem& item : g.items) {
      std::string from = source_ + item.file;
      if (item.must_exist && !c_.FileExists(from)) {
        missing = true;
        break;
      }
      if (item.pack && (group == 1 || group == 6)) Open({.title = " Unpacking "});
      ClearAndCentre(12, item.message, text_);
      bool copied = c_.CopyFile(from, drive_ + item.target_dir + item.file) == 0;
      if (item.pack) {
        RunPack(item.target_dir, item.file);
      } else if (!copied) {
        not_installed_.push_back(item.file);
        FileNotice(std::string(item.file) + " could not be copied.");
      }
    }
    if (!missing) return Outcome::kDone;
    if (!MissingNotice(group)) return Outcome::kToMenu;
  }
}

void Installer::RunPack(const std::string& directory, const std::string& file) {
  std::string dir = directory.substr(0, directory.size() - 1);  // without the final backslash
  RunCommand("CD\\");
  RunCommand("CD" + dir);
  std::string pack = drive_ + directory + file;
  bool ran = RunCommand(pack + " > NUL").ok();
  bool deleted = c_.DeleteFile(pack) == 0;
  if (!ran || !deleted) PackNotice(file);
}

// A pack that was not on its disk (or would not unpack) is noted, and the installation goes on.
void Installer::PackNotice(const std::string& file) {
  not_installed_.push_back(file);
  FileNotice(file + (c_.FileExists(source_ + file) ? " could not be unpacked." : " is not on this disk."));
}

// A file the installation could not put in place: the pilot hears of it, and the installation goes
// on with the next file rather than end as if it had succeeded in silence.
void Installer::FileNotice(const std::string& line) {
  c_.Sound(100, 1);
  Open({.top = 18, .left = 12, .bottom = 20, .right = 68, .explode = 0, .title_color = kRed, .title = " NOTICE! "});
  Centre(18, line, emphasis_);
  Centre(20, "The installation goes on without it.", text_);
  c_.WaitSeconds(2);
}

bool Installer::MissingNotice(int group) {
  const console::HelpScope help(c_, help::kDisks);
  const DiskGroup& g = CopyList()[static_cast<std::size_t>(group - 1)];
  Open({.bottom = 16, .title_color = kRed, .title = " NOTICE! "});
  Centre(group == 1 ? 13 : 11, std::string(g.first) + source_, text_);
  if (g.second != nullptr) Centre(12, std::string(g.second) + source_, text_);
  c_.Sound(500, 2);
  Centre(14, "Continue Y-N", emphasis_);
  return c_.WaitKeyIn("YN") == "Y";
}

void Installer::DiskPrompt(int disk) {
  const console::HelpScope help(c_, help::kDisks);
  Open({.title = disk == 2 ? " High Density Disk #2 " : " High Density Disk #3 "});
  c_.Sound(100, 1);
  Centre(11, std::string("Insert your ") + "HD" + " diskette #" + std::to_string(disk) + " into Drive " + source_,
         text_);
  Centre(12, "Close door and press C to continue", text_);
  Centre(13, disk == 2 ? "<C>ontinue    <Q>uit" : "<C>ontinue      <Q>uit", emphasis_);
  if (c_.WaitKeyIn("CQ") == "Q") throw AbortRequest{};
}

// The steps of the dialogue: 1 the introduction, 2 the typed path, 3 no path typed, 4 a path without
// its drive, 5 the path confirmed, 6 a path on another drive, 7 the pack copied only, 8 unpacked.
void Installer::ModePackDialogue() {
  const console::HelpScope help(c_, help::kSimulatorPath);
  for (;;) {
    ModePackIntro();
    const std::optional<std::string> typed = AskSimulatorPath();
    if (!typed) break;
    if (PathDrive(fs_path_) != drive_) {
      if (!OfferCopyOnly(CopyOnly::kOtherDrive)) continue;
      TransferOnly();
      break;
    }
    if (c_.DirExists(DirectoryAsTyped(*typed))) {
      Backdrop();  // the copying goes on over the backdrop, not over the dialogue's text
      Open({.title = " Unpacking "});
      Centre(12, "Unpacking DEMO-MODESET1.EXE to " + fs_path_, text_);
      return;
    }
    c_.Sound(100, 2);
    c_.Sound(50, 4);
  }
  Backdrop();
  Open({.title = " Transfer "});
  Centre(12, "Transferring MODESET1.EXE to " + fs_path_, text_);
  Centre(13, "We will NOT unpack the MODES", emphasis_);
}

void Installer::ModePackIntro() {
  c_.Color(kWhite, kBlack);
  c_.Cls();
  CentreLines(2,
              {"This feature will allow us to automatically UnPack the accompanying ",
               "ModeSet (MODE) files into your Flight Simulator directory. If you do ",
               "not enter anything then we will copy the ModeSet to the \\SKY\\ADV\\    ",
               "subdirectory without UnPacking or, allow you to re-enter another    ",
               "path. Typical PATH's are: C:\\FLTSIM4  D:\\FS4   E:\\FLY  It is normal ",
               "to install now. IF THIS IS AN UPDATE JUST PRESS ENTER AND NO PATH!  "},
              warning_);
  Centre(18, " CROSSING DRIVE PARTITIONS ", dark_);
  CentreLines(20,
              {" We DO NOT cross drive partitions during install. If   ",
               " your FS directory is in another partition, choose NOT ",
               " to UNPACK by pressing ENTER and manually unpack MODES."},
              warning_);
}

// Steps 2 to 5: the path as typed once the pilot has confirmed it (fs_path_ is then that path with its
// backslash), or nullopt when the pilot chose to copy the pack only.
std::optional<std::string> Installer::AskSimulatorPath() {
  for (;;) {
    const std::string typed = CleanPath(TypePathField());
    switch (CheckTypedPath(typed)) {
      case TypedPath::kNone:
        c_.Sound(100, 1);
        if (OfferCopyOnly(CopyOnly::kNoPathTyped)) {
          TransferOnly();
          return std::nullopt;
        }
        break;
      case TypedPath::kNoDrive: c_.Sound(50, 2); break;
      case TypedPath::kUsable:
        fs_path_ = WithBackslash(typed);
        if (ConfirmPath()) return typed;
        break;
    }
  }
}

std::string Installer::TypePathField() {
  Open({.title = " FS Path "});
  Centre(11, "Please enter the COMPLETE path to your", text_);
  Centre(12, "Microsoft Flight Simulator directory. ", text_);
  c_.Locate(13, 20);
  std::string field(34, ' ');
  int length = 0;
  c_.SetEditOptions(console::EditOptions{});
  c_.EditField(field, length, console::chars::kLetters | console::chars::kDigits | console::chars::kOther, false,
               text_);
  c_.ShowCursor(false);
  return field.substr(0, static_cast<std::size_t>(length));
}

bool Installer::ConfirmPath() {
  Open({.title = " FS Path "});
  Centre(12, fs_path_, text_);
  Centre(14, "Is this correct Y-N?", emphasis_);
  return c_.WaitKeyIn("YN") == "Y";
}

// Both offers show four lines from row 11, the keys on row 16 and what the copy means on row 20.
bool Installer::OfferCopyOnly(CopyOnly reason) {
  struct Offer {
    Box box;
    std::array<std::string_view, 4> lines;
    int lines_attr;
    std::string_view keys_line;
    std::string_view copy_key;  // as the line on row 20 names it; its letter takes the offer
    int keys_attr;
  };
  const Offer offers[] = {
      {{.top = 11, .left = 5, .bottom = 16, .right = 75, .title = " FS Path "},
       {"Since you did not enter a proper path to your Flight Simulator",
        "directory, we assume that this is an update of SKYKIT ver 17. ",
        "Remember before you can <F>ly the adventures, these MODES must",
        "be in the FS directory where you install Flight Simulator.    "},
       emphasis_,
       "<C>opy/Updating Only    <R>e-enter path",
       "<C>",
       key_line_},
      {{.bottom = 16, .title_color = kRed, .title = " NOTICE! "},
       {"Sorry, we can not cross DRIVES during install.", "We will copy our DEMO Modeset to \\SKY\\ADV and  ",
        "you will have to copy and run it in your FS   ", "path before you can FLY an adventure.         "},
       text_,
       "<O>K           <R>e-enter path",
       "<O>k",
       emphasis_},
  };
  const Offer& offer = offers[reason == CopyOnly::kNoPathTyped ? 0 : 1];
  Open(offer.box);
  for (std::size_t i = 0; i < offer.lines.size(); ++i) {
    Centre(11 + static_cast<int>(i), offer.lines[i], offer.lines_attr);
  }
  Centre(16, offer.keys_line, offer.keys_attr);
  Centre(20, "If you choose " + std::string(offer.copy_key) + " then you will NOT be able to FLY until extracting.",
         offer.keys_attr);
  const std::string copy_letter(1, offer.copy_key[1]);
  return c_.WaitKeyIn(copy_letter + "R") == copy_letter;
}

// The pack goes to the adventure directory without being unpacked.
void Installer::TransferOnly() {
  fs_path_ = drive_ + "\\SKY\\ADV\\";
  transfer_only_ = true;
}

void Installer::InstallModePack() {
  ModePackDialogue();
  RunCommand("CD\\");
  RunCommand("CD" + SimulatorDirPart(fs_path_));
  std::string pack = fs_path_ + "MODESET1.EXE";
  c_.CopyFile(source_ + "MODESET1.EXE", pack);
  if (transfer_only_) {
    if (!c_.FileExists(pack)) PackNotice("MODESET1.EXE");
    return;
  }
  bool ran = RunCommand(pack + " > NUL").ok();
  bool deleted = c_.DeleteFile(pack) == 0;
  if (!ran || !deleted) PackNotice("MODESET1.EXE");
}

namespace {

// Files a high-density disk brings beyond its copy-list groups: the mode pack with group 1, the
// start-up mode with group 6 (both land on the install drive or the simulator's, the larger need).
struct ExtraFile {
  int hd_disk;
  const char* file;
  bool pack;
};
constexpr ExtraFile kExtraFiles[] = {{1, "MODESET1.EXE", true}, {3, "CF.FS5", false}, {3, "LAUNCH.MOD", false}};
// PARM.OVL and the slack of the last cluster of each file.
constexpr std::uint64_t kReserveBytes = 64 * 1024;

}  // namespace

std::uint64_t Installer::BytesFromDisk(int hd_disk) {
  auto& drives = c_.machine().drives;
  std::uint64_t total = kReserveBytes;
  auto add = [&](const std::string& file, bool pack) {
    auto bytes = drives.ReadFile(source_ + file);
    if (!bytes) return;  // a missing file has its own notice later
    total += bytes->size();
    if (pack) total += pc::PackContentBytes(*bytes).value_or(0);
  };
  for (const auto& g : CopyList()) {
    if (g.hd_disk != hd_disk) continue;
    for (const CopyItem& item : g.items) add(item.file, item.pack);
  }
  for (const ExtraFile& extra : kExtraFiles) {
    if (extra.hd_disk == hd_disk) add(extra.file, extra.pack);
  }
  return total;
}

// The 1.9 MB test of the start knows nothing of what the disks hold: before each disk is copied, its
// files and what its packs unpack to are weighed against the drive's free space, so an installation
// that cannot fit stops with a notice instead of filling the disk. INSTALL,T (the drive reports its
// space wrongly) skips this test too.
void Installer::SpaceForDisk(int hd_disk) {
  if (skip_space_check_) return;
  const std::int64_t free_bytes = c_.DiskFree(drive_);
  const std::uint64_t needed = BytesFromDisk(hd_disk);
  if (free_bytes >= 0 && static_cast<std::uint64_t>(free_bytes) >= needed) return;
  SpaceNotice(hd_disk, needed, free_bytes);
}

void Installer::SpaceNotice(int hd_disk, std::uint64_t needed, std::int64_t free_bytes) {
  c_.ErrorTone();
  Backdrop();
  Open({.left = 5, .right = 75, .title_color = kRed, .title = " Not Enough Space "});
  Centre(10,
         "HD disk #" + std::to_string(hd_disk) + " needs " + std::to_string(needed) + " bytes on drive " + drive_ + ",",
         text_);
  Centre(11, "but only " + std::to_string(std::max<std::int64_t>(free_bytes, 0)) + " bytes are free.", text_);
  Centre(13, "SKYKIT Installation NOT Completed", emphasis_);
  Centre(14, "Make room on drive " + drive_ + " and install again.", text_);
  c_.WaitSeconds(4);
  c_.Color(kWhite, kBlack);
  throw EndRequest{};
}

// An installation that could not put every file in place ends saying which, never as a success.
void Installer::IncompleteNotice() {
  c_.ErrorTone();
  Backdrop();
  Open({.top = 9, .left = 5, .bottom = 16, .right = 75, .title_color = kRed, .title = " Error Detected "});
  Centre(10, "SKYKIT Installation NOT Completed", emphasis_);
  Centre(11, "Not installed (" + std::to_string(not_installed_.size()) + "):", text_);
  // The names, as many lines of them as the window holds.
  std::vector<std::string> lines(1);
  for (const std::string& name : not_installed_) {
    std::string sep = lines.back().empty() ? "" : ", ";
    if (lines.back().size() + sep.size() + name.size() > 64) {
      if (lines.size() == 3) {
        lines.back() += ", ...";
        break;
      }
      lines.emplace_back();
      sep.clear();
    }
    lines.back() += sep + name;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) Centre(12 + static_cast<int>(i), lines[i], text_);
  Centre(16, "Is the disk full or protected? Make room and install again.", text_);
  c_.WaitSeconds(4);
  c_.Color(kWhite, kBlack);
  throw EndRequest{};
}

void Installer::Completion() {
  if (!not_installed_.empty()) IncompleteNotice();
  const std::string records = RecordsBackLine(drive_ + "\\SKY", BringBackRecords());
  Backdrop();
  Centre(12, " SKYKIT Installation Successfully Completed ", text_);
  c_.WaitSeconds(1);
  Centre(15, " Please be sure to check your SETUP ", text_);
  c_.WaitSeconds(1);
  Centre(18, " See FILES - SETUP & UTILITIES on MAIN MENU ", text_);
  if (!records.empty()) Centre(21, " " + records + " ", text_);
  c_.Play(kInstallerTune);
  c_.WaitTicks(5);
  c_.DissolveClear(MakeAttr(kWhite, kBlack));
  c_.Color(kWhite, kBlack);
  RunCommand("CD\\SKY");
  const console::SuiteSettings home{.home_dir = drive_ + "\\SKY\\"};
  console::StartProgram(c_, home, "SKMENU.EXE");
  // SKMENU.EXE did not arrive (a damaged disk): the installation is done, so leave to DOS.
  throw EndRequest{};
}

}  // namespace skykit::setup

namespace skykit::setup {

std::string UnattendedInstallKeys(const std::string& simulator_path) {
  // Braces are the key script's own; a path never holds them, but double them all the same.
  std::string path;
  for (char ch : simulator_path) {
    path += ch;
    if (ch == '{') path += '{';
  }
  return "C{Enter}{Enter}CAC" + path + "{Enter}Y{disk 2}C{disk 3}CEE14 Y";
}

}  // namespace skykit::setup

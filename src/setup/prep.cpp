// SK-PREP: removal of an old \SKY tree before a new installation, and the update notice shown when the
// installation finds one.
#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "console/files.h"
#include "console/settings.h"
#include "setup/installer.h"
#include "setup/prep_rules.h"
#include "setup/screen_help.h"

namespace skykit::setup {

using console::MakeAttr;
using enum console::Colour;

namespace {

struct PrepDirectory {
  const char* label;
  const char* path;  // below the drive
  bool subdirectory;
};
constexpr std::array<PrepDirectory, 4> kPrepDirectories = {{
    {"Adventures  = ", "\\SKY\\ADV", true},
    {"Aircraft    = ", "\\SKY\\AIRCRAFT", true},
    {"Airports    = ", "\\SKY\\AIRPORT", true},
    {"System Path = ", "\\SKY", false},
}};

// A directory reached through a host link (the tree's own folder or one above it) may really be
// another directory of the drive, the simulator's for one; the removal never works through a link.
bool ReachedThroughLink(const std::filesystem::path& host) {
  std::error_code ec;
  std::filesystem::path real = std::filesystem::canonical(host, ec);
  return ec || real != host.lexically_normal();
}

}  // namespace

void Installer::SkPrep() {
  const console::HelpScope help(c_, help::kPrep);
  const std::string drive = AskPrepDrive();
  if (!ConfirmPrep()) {
    RestoreStart();
    return;
  }
  if (!EnterOldTree(drive)) return;
  // The simulator's own directory is never emptied, even when an old installation put it in the tree.
  const std::string simulator_dir = SimulatorDirIn(drive);
  const KeptRecords kept = KeepPilotRecords(drive);
  const bool removed = RemoveTree(drive, simulator_dir, kept.left);
  ShowPrepEnd(drive, removed, kept);
}

std::string Installer::AskPrepDrive() {
  Backdrop();
  Open({.left = 12, .bottom = 16, .title = " SK Prep"});
  Centre(11, "Which drive has the SKYKIT directory?", emphasis_);
  Centre(12, "Enter Drive C/D/E/F/G/H to confirm available.", text_);
  return c_.WaitKeyIn("CDEFGH") + ":";
}

bool Installer::ConfirmPrep() {
  Backdrop();
  Open({.top = 8, .left = 6, .bottom = 16, .right = 74, .title = " SK Prep"});
  CentreLines(9,
              {"You are about to permanently DELETE all previous SKYKIT files   ",
               "and subdirectories. If you want to keep your AIRPORT and        ",
               "AIRCRAFT data base intact, please BACKUP the files in the       ",
               "\\SKY\\AIRPORT and \\SKY\\AIRCRAFT subdirectories before proceeding."},
              emphasis_);
  CentreLines(14,
              {"This utility will NOT delete ANY MODE (.MOD) files or files     ",
               "associated with Microsoft's Flight Simulator.                   "},
              emphasis_);
  Centre(20, " <C>ontinue   <A>bort to Menu ", text_);
  return c_.WaitKeyIn("CA") == "C";
}

// The drive made current at its root with the old tree on it; else the OOPS notice, and false.
bool Installer::EnterOldTree(const std::string& drive) {
  if (c_.DiskFree(drive) <= 0) {
    c_.Sound(100, 2);
    OopsNotice(drive);
    return false;
  }
  c_.SetDrive(drive);
  if (c_.GetCurrentDrive() != drive[0] || c_.ChangeDir("\\") != 0 || !c_.DirExists(drive + "\\SKY")) {
    OopsNotice(drive);
    return false;
  }
  return true;
}

// The full path of the simulator directory the old tree's PARM.OVL names; empty when there is none to
// keep or the file cannot be read.
std::string Installer::SimulatorDirIn(const std::string& drive) {
  const std::string parm = drive + "\\SKY\\PARM.OVL";
  try {
    if (!c_.FileExists(parm)) return {};
    const std::string dir =
        SimulatorDirToKeep(console::ParseSettings(console::ReadBinaryFile(c_, parm, console::kSettingsFileLimit)));
    if (dir.empty()) return dir;
    const auto full = c_.machine().drives.FullPath(dir);
    return full ? *full : dir;
  } catch (const console::RunTimeError&) {
    return {};
  }
}

// Empties the tree directory by directory, each one blinking in the list while it goes; true when the
// tree is gone.
bool Installer::RemoveTree(const std::string& drive, const std::string& simulator_dir,
                           const std::vector<std::string>& keep) {
  c_.Color(kWhite, kBlack);
  c_.Cls();
  Open({.top = 8, .left = 15, .bottom = 14, .right = 65, .bg = kBlack, .shadow = console::kNoShadow});
  for (std::size_t i = 0; i < kPrepDirectories.size(); ++i) {
    const auto& d = kPrepDirectories[i];
    Centre(9 + static_cast<int>(i), std::string(d.label) + drive + d.path, MakeAttr(kBlue, kBlack));
  }
  for (std::size_t i = 0; i < kPrepDirectories.size(); ++i) {
    const auto& d = kPrepDirectories[i];
    const int row = 9 + static_cast<int>(i);
    const std::string directory = drive + d.path;
    c_.SetBlink(true);
    c_.Color(kRed + console::kBlink, kBlack);
    console::PrintCenteredLine(c_, row, std::string(d.label) + directory);
    c_.Color(kWhite, kBlack);
    DeleteFilesIn(directory, simulator_dir, keep);
    if (d.subdirectory) RunCommand("RD " + directory);
    console::PrintCenteredLine(c_, row, std::string(40, ' '));
    console::PrintCenteredLine(c_, row, "READY");
  }
  RunCommand("RD " + drive + "\\SKY");
  return !c_.DirExists(drive + "\\SKY");
}

void Installer::ShowPrepEnd(const std::string& drive, bool removed, const KeptRecords& kept) {
  c_.SetBlink(false);
  Backdrop();
  Open({.top = 8, .left = 8, .right = 72});
  const PrepEnd end = PrepEndScreen(drive, removed, kept);
  if (end.error_tone) c_.ErrorTone();
  for (const ScreenLine& line : end.lines) Centre(line.row, line.text, text_);
  console::WaitAnyKey(c_);
}

// The removal empties the whole tree, and the logbook lives in it: before anything is deleted the
// pilot's own records are moved (a DOS rename, nothing copied) into a folder of their own beside the
// tree, \\SKYLOG or the first of \\SKYLOG1 .. \\SKYLOG9 not there yet. A record that cannot be moved
// (no folder could be made, or the drive refused the rename) is listed in `left` and stays where it
// is; the tree then stays too, and the last screen says so.
KeptRecords Installer::KeepPilotRecords(const std::string& drive) {
  KeptRecords kept;
  std::vector<std::string> records;
  for (const auto& r : kPilotRecords) {
    const std::string dir = drive + r.directory;
    if (!c_.DirExists(dir)) continue;
    for (int err = c_.FindFirst(dir + "\\" + r.name, 0); err == 0; err = c_.FindNext()) {
      const std::string name = c_.FoundName();
      if (IsPilotRecord(r, name)) records.push_back(dir + "\\" + name);
    }
  }
  if (records.empty()) return kept;
  for (int n = 0; n < kRecordFolders && kept.folder.empty(); ++n) {
    const std::string candidate = RecordFolder(drive, n);
    if (!c_.DirExists(candidate) && !c_.FileExists(candidate) && c_.MakeDir(candidate) == 0) kept.folder = candidate;
  }
  for (const auto& from : records) {
    if (kept.folder.empty() || c_.RenameFile(from, kept.folder + from.substr(from.rfind('\\'))) != 0) {
      kept.left.push_back(from);
    }
  }
  return kept;
}

RecordsBack Installer::BringBackRecords() {
  RecordsBack back;
  struct Move {
    std::string from, to;
  };
  std::vector<Move> moves;
  for (int n = kRecordFolders - 1; n >= 0 && moves.empty(); --n) {
    const std::string folder = RecordFolder(drive_, n);
    if (!c_.DirExists(folder)) continue;
    for (int err = c_.FindFirst(folder + "\\*.*", 0); err == 0; err = c_.FindNext()) {
      const std::string name = c_.FoundName();
      const std::string home = RecordHome(drive_, name);
      if (!home.empty()) moves.push_back({folder + "\\" + name, home + "\\" + name});
    }
    if (!moves.empty()) back.folder = folder;
  }
  if (moves.empty()) return back;
  const console::HelpScope help(c_, help::kRecords);
  back.offered = true;
  Backdrop();
  Open({.top = 9, .left = 8, .bottom = 14, .right = 72, .title = " Your Log Book "});
  Centre(10, "SK-PREP kept your log book and lessons in " + back.folder + ".", text_);
  Centre(11, "Bring them back into the new " + drive_ + "\\SKY?", text_);
  Centre(13, "<Y>es          <N>o", emphasis_);
  back.accepted = c_.WaitKeyIn("YN") == "Y";
  if (!back.accepted) return back;
  for (const Move& m : moves) {
    // DOS renames never replace a file: one already in the new tree goes first, and only on a yes.
    const bool room = !c_.FileExists(m.to) || (AskReplace(m.to) && c_.DeleteFile(m.to) == 0);
    if (room && c_.RenameFile(m.from, m.to) == 0) {
      ++back.moved;
    } else {
      ++back.left;
    }
  }
  if (back.left == 0) RunCommand("RD " + back.folder);
  return back;
}

bool Installer::AskReplace(const std::string& file) {
  c_.Sound(200, 2);
  Open({.top = 9, .left = 8, .bottom = 14, .right = 72, .title = " Your Log Book "});
  Centre(10, file + " is in the new tree already.", text_);
  Centre(11, "Replace it with the one SK-PREP kept?", text_);
  Centre(13, "<Y>es          <N>o", emphasis_);
  return c_.WaitKeyIn("YN") == "Y";
}

// Deletes the plain files inside one directory, named by its full path; a missing or empty directory
// is left alone, and the current directory is never used in its place. Every file goes, mode files
// too: one .MOD left in \SKY\ADV (a transfer-only installation unpacked by hand) would keep \SKY
// alive and block every later installation. The simulator's own directory and a directory reached
// through a link are left alone.
void Installer::DeleteFilesIn(const std::string& directory, const std::string& keep_directory,
                              const std::vector<std::string>& keep_files) {
  if (!c_.DirExists(directory)) return;
  auto& drives = c_.machine().drives;
  auto full = drives.FullPath(directory);
  if (!full || *full == keep_directory) return;
  auto host = drives.HostPath(*full);
  if (!host || ReachedThroughLink(*host)) return;
  std::vector<std::string> names;
  for (int err = c_.FindFirst(*full + "\\*.*", 0); err == 0; err = c_.FindNext()) names.push_back(c_.FoundName());
  for (const auto& name : names) {
    const std::string file = *full + "\\" + name;
    if (std::find(keep_files.begin(), keep_files.end(), file) == keep_files.end()) c_.DeleteFile(file);
  }
}

void Installer::OopsNotice(const std::string& drive) {
  Backdrop();
  Open({.top = 8, .left = 8, .right = 72, .explode = 0, .title = " OOPS! "});
  Centre(5, "This drive should have your old SKYKIT on it.", text_);
  Centre(9, "We can't find " + drive + "\\SKY", key_line_);
  Centre(11, "Are you sure that you entered the correct drive?", emphasis_);
  Centre(13, "Press Any Key", text_);
  console::WaitAnyKey(c_);
  RestoreStart();
}

void Installer::UpdateNotice() {
  c_.Sound(100, 2);
  Backdrop();
  Open({.top = 7, .left = 8, .bottom = 13, .right = 72, .title = " UPDATE"});
  CentreLines(7,
              {"Good! This is an UPDATE for a previous SKYKIT series.       ",
               "We recommend that you delete all old files and install this ",
               "version as a NEW installation. You may RUN SKPREP which will",
               "delete all of the old SKYKIT files and subdirectories.      "},
              text_);
  CentreLines(12,
              {"Then, you may INSTALL SKYKIT. If you have a special airport ",
               "or aircraft data base, back them up before using SKPREP.    "},
              text_);
  Centre(18, "Press Any Key", emphasis_);
  console::WaitAnyKey(c_);
  RestoreStart();
}

}  // namespace skykit::setup

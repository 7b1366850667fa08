#pragma once
// SKSETUP's program state and procedures. One Installer lives for one run of the installer; the
// procedures of the shell, the copying, the questions, the aircraft index, the start-up mode and the
// removal are spread over the files named after them.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/program.h"
#include "console/windows.h"
#include "pc/command_processor.h"
#include "setup/prep_rules.h"

namespace skykit::setup {

// Thrown to take the abort path (restore the start drive and directory, "User Aborted") from deep
// inside the installation; thrown to end the program after a fatal notice that has drawn its own
// screen. Neither is a std::exception, and Main catches both by name only.
struct AbortRequest {};
struct EndRequest {};

class Installer : public console::Program {
 public:
  Installer(console::Console& console, std::string args);
  void Main() override;

 private:
  enum class Outcome { kDone, kToMenu };
  enum class ModeResult { kDone, kRepeatGroup6 };

  // ---- Shell, menu and help (sksetup.cpp)
  void StartUp();
  void Intro();
  // The opening screen's waits and sounds; Esc or Enter typed meanwhile skips the rest of them (and
  // the tune after).
  bool OpeningSkipped();
  void OpeningPause(int ticks);
  void DrawLogo(int row, int col, int attr);
  bool Disclaimer();  // true: continue
  void InstallationMenu();
  void DrawMenuScreen();
  void Help();
  void PrintInstructions();
  void MissingHelpNotice();
  void AbortPath();
  void BackToSuiteMenu();
  std::string StartHome() const;  // the start drive and directory, ending in "\\"
  void RestoreStart();
  void Backdrop();

  // ---- Directories and copying (install.cpp)
  void InstallSkykit();
  Outcome DriveAndTree();
  Outcome SourceDrive();
  Outcome CopyGroup(int group);
  bool MissingNotice(int group);  // true: Y (try again)
  void DiskPrompt(int disk);
  void ModePackDialogue();
  void ModePackIntro();
  std::optional<std::string> AskSimulatorPath();
  std::string TypePathField();
  bool ConfirmPath();  // true: Y
  // The offer to copy the pack without unpacking it, when no path was typed or the path is on another
  // drive; true when the pilot takes it, false to type the path again.
  enum class CopyOnly { kNoPathTyped, kOtherDrive };
  bool OfferCopyOnly(CopyOnly reason);
  void TransferOnly();
  void InstallModePack();
  void RunPack(const std::string& directory, const std::string& file);
  void PackNotice(const std::string& file);
  void FileNotice(const std::string& line);
  // The files of the disk just done, synced together; each the file system would not sync is noted
  // and named at the end, as a file that could not be copied.
  void DiskDone();
  // Checks that the install drive has room for what one high-density disk will write (its files and
  // what its packs unpack to); ends the installation with a notice when it has not.
  void SpaceForDisk(int hd_disk);
  std::uint64_t BytesFromDisk(int hd_disk);
  void SpaceNotice(int hd_disk, std::uint64_t needed, std::int64_t free_bytes);
  void Completion();
  void IncompleteNotice();
  pc::CommandResult RunCommand(const std::string& line);

  // ---- Setup questions (questions.cpp)
  ModeResult SetupQuestions();
  void WriteSettingsFile();

  // ---- Aircraft index (aircraft.cpp)
  void CreateAircraftIndex();

  // ---- Start-up mode (startup_mode.cpp)
  ModeResult StartupMode();
  void InstallErrorNotice();

  // ---- Removal of an old installation (prep.cpp)
  void SkPrep();
  std::string AskPrepDrive();
  bool ConfirmPrep();  // true: C
  bool EnterOldTree(const std::string& drive);
  std::string SimulatorDirIn(const std::string& drive);
  bool RemoveTree(const std::string& drive, const std::string& simulator_dir, const std::vector<std::string>& keep);
  void ShowPrepEnd(const std::string& drive, bool removed, const KeptRecords& kept);
  void OopsNotice(const std::string& drive);
  void UpdateNotice();
  KeptRecords KeepPilotRecords(const std::string& drive);
  // After a new installation: the records SK-PREP kept beside an old tree (the newest records folder
  // that holds any) offered back and moved into the new tree on Y, a file already there replaced
  // only on a second Y.
  RecordsBack BringBackRecords();
  bool AskReplace(const std::string& file);
  void DeleteFilesIn(const std::string& directory, const std::string& keep_directory,
                     const std::vector<std::string>& keep_files = {});

  // ---- Shared window and text helpers
  // The installer's windows: the prompt window (rows 10-14, columns 10-70, growing from the centre) in
  // its double frame, blue on white, with the dim shadow to the right, unless the call names it otherwise.
  struct Box {
    int top = 10;
    int left = 10;
    int bottom = 14;
    int right = 70;
    int fg = console::kBlue;
    int bg = console::kWhite;
    int explode = console::kGrowFromCentre;
    int shadow = console::kDimShadowRight;
    int title_color = -1;
    std::string title;
  };
  void Open(const Box& box);
  void Centre(int row, std::string_view text, int attr);
  // The lines on the rows from first_row down.
  void CentreLines(int first_row, std::initializer_list<std::string_view> lines, int attr);
  void ClearAndCentre(int row, std::string_view text, int attr);

  console::Console& c_;
  std::string args_;
  std::unique_ptr<pc::CommandProcessor> own_processor_;
  console::ScreenStore store_;

  // Start-up state
  bool skip_space_check_ = false;
  bool mouse_ = false;
  std::string start_drive_;       // "A:"
  std::string start_dir_;         // "\" followed by the path
  bool started_in_tree_ = false;  // from an installed tree (its PARM.OVL beside the start directory)
  bool opening_skipped_ = false;

  // Colour attributes of every installer screen
  int text_ = 0;
  int emphasis_ = 0;
  int key_line_ = 0;
  int title_ = 0;
  int warning_ = 0;
  int dark_ = 0;

  // Installation state
  std::string drive_;    // install drive, "C:"
  std::string source_;   // "A:\"
  std::string fs_path_;  // simulator path, ending in a backslash
  bool transfer_only_ = false;
  bool install_error_ = false;
  // Every file the installation could not put in place, in order: the end says so instead of success.
  std::vector<std::string> not_installed_;
  std::string video_;
  std::string printer_;
  std::string port_;
  std::string version_;
};

}  // namespace skykit::setup

// The simulator's start-up mode: CF.FS4 or CF.FS5 and LAUNCH.MOD from the third disk into the
// simulator directory, for versions 4 and 5.
#include "setup/installer.h"

namespace skykit::setup {

// version_ picks both names: "5" gives CF.FS5 and FS5.EXE, and any other value, "4" among them,
// gives CF.FS4 and FS4.EXE. kRepeatGroup6 comes back only when MissingNotice(6) answers true.
Installer::ModeResult Installer::StartupMode() {
  const std::string startup_file = version_ == "5" ? "CF.FS5" : "CF.FS4";
  const std::string simulator = version_ == "5" ? "FS5.EXE" : "FS4.EXE";
  auto window = [this](int explode) {
    Open({.top = 9, .bottom = 16, .explode = explode, .title = " Flight Simulator Version 4.0 "});
  };
  window(console::kGrowFromCentre);
  CentreLines(10,
              {"Before using SKYKIT with Microsoft's version 4/5 ", "you MUST save at least ONE mode as your STARTUP  ",
               "mode. Please see README.1ST on DISK #1 for more. "},
              text_);
  Centre(15, "Press Any Key", key_line_);
  console::WaitAnyKey(c_);
  // A transfer-only run shows the notice but neither asks nor copies.
  if (transfer_only_) return ModeResult::kDone;

  window(400);
  CentreLines(
      10,
      {"Would you like for us to AUTO install your startup   ", "MODE (Create CF.FS4/CF.FS5) for you and install it   ",
       "as your LAUNCH.MOD as discussed in the documentation?"},
      text_);
  Centre(15, "<Y>es   <N>o", text_);
  if (c_.WaitKeyIn("YN") == "N") return ModeResult::kDone;

  // fs_path_ is joined to the name as it stands, so it must end with its backslash. Without the
  // simulator program there, nothing is copied.
  if (!c_.FileExists(fs_path_ + simulator)) {
    InstallErrorNotice();
    return ModeResult::kDone;
  }
  for (const std::string& file : {startup_file, std::string("LAUNCH.MOD")}) {
    if (!c_.FileExists(source_ + file)) {
      if (MissingNotice(6)) return ModeResult::kRepeatGroup6;
      install_error_ = true;
      break;
    }
    // A result other than 0 is a failed copy: the name is kept in not_installed_ and the next file
    // is not tried.
    if (c_.CopyFile(source_ + file, fs_path_ + file) != 0) {
      not_installed_.push_back(file);
      InstallErrorNotice();
      break;
    }
  }
  install_error_ = false;
  return ModeResult::kDone;
}

// Waits four seconds at the end rather than for a key, so an unattended installation gets past the
// notice.
void Installer::InstallErrorNotice() {
  const std::string startup_file = version_ == "5" ? "CF.FS5" : "CF.FS4";
  Backdrop();
  Open({.left = 5, .bottom = 11, .right = 75, .explode = 400, .title = " Error Detected "});
  Centre(10, "An error occurred trying to install " + startup_file + " or LAUNCH.MOD!", text_);
  Centre(11, "Please, see README.1ST on SYSTEM DISK #1 for more information.", text_);
  c_.Sound(1600, 0.6);
  c_.Sound(1000, 0.6);
  c_.Sound(1600, 0.6);
  c_.WaitSeconds(4);
  install_error_ = true;
}

}  // namespace skykit::setup

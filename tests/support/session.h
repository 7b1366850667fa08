#pragma once
// A program session for screen tests: a temporary C: drive with \SKY, fixture files, a headless host
// and the suite's run loop. Either run a program to its end with one key script, or step: start it,
// look at the screen when it waits for input, type more, and so on.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/settings.h"
#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "suite/run_loop.h"
#include "support/temp_dir.h"

namespace skykit::testing {

class Session {
 public:
  Session();
  ~Session();

  pc::Machine& machine() { return machine_; }
  const TempDir& dir() const { return dir_; }
  // Host folder of drive C:.
  std::filesystem::path drive_c() const { return dir_.path() / "C"; }

  // Files on C: by a path relative to C:\ with forward slashes ("SKY/PARM.OVL").
  void Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  // PARM.OVL in C:\SKY with the given settings (the installer's defaults otherwise), and empty program
  // files for StartProgram's existence test.
  void InstallSettings(const console::SuiteSettings& settings = DefaultSettings());
  void InstallProgramFiles(const std::vector<std::string>& names);
  static console::SuiteSettings DefaultSettings();
  // Copies files of the source tree's content/ folder into a folder of C: ("school" -> "SKY").
  void InstallContent(std::string_view content_subdir, std::string_view relative_target);
  // Copies the files of a host folder (a generated airport pack) into a folder of C:.
  void InstallFolder(const std::filesystem::path& from, std::string_view relative_target);

  // Runs a program to its end; the key script's keys arrive as a person types them.
  suite::RunEnd Run(const std::string& program, const std::string& keys, const std::string& args = "");

  // Step by step: starts the program and returns once it waits for input with the script used up (or
  // has ended). Type() adds keys and returns at the next such point. Finish() ends a waiting program.
  void Start(const std::string& program, const std::string& keys = "", const std::string& args = "");
  void Type(const std::string& keys);
  bool ended() const { return end_.has_value(); }
  const suite::RunEnd& end() const { return *end_; }
  suite::RunEnd Finish();

  // The screen: text of a row (UTF-8, 80 columns), part of a row, attribute of a cell (1-based).
  std::string Row(int row) const;
  std::string Text(int row, int col, int length) const;
  int Attr(int row, int col) const;
  std::string Screen() const;
  const std::vector<pc::ToneEvent>& Tones() const { return machine_.speaker.log(); }
  // Bytes sent to a printer port (mapped to a file of the session).
  std::string Printer(int port) const;

  // The distribution disks: A: shows the first folder, and {disk N} puts folder N in the drive.
  void MapDisks(const std::vector<std::filesystem::path>& disks);

 private:
  void WaitForPause();

  TempDir dir_;
  pc::Machine machine_;
  hosts::HeadlessHost host_;
  std::optional<suite::RunEnd> end_;
  std::thread worker_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool paused_ = false;
  bool resume_ = false;
  bool finishing_ = false;
};

}  // namespace skykit::testing

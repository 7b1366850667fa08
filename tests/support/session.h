#pragma once
// A program session for screen tests: a temporary C: drive with \SKY, fixture files, a headless host
// and the programs of the test binary. Either run a program to its end with one key script, or step:
// start it, look at the screen when it waits for input, type more, and so on.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/settings.h"
#include "hosts/headless/headless_host.h"
#include "pc/machine.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/tones.h"

namespace skykit::testing {

// Starts a program by name and follows its hand-overs: the programs a test binary's sessions run.
using ProgramRunner =
    std::function<RunEnd(pc::Machine&, const std::string& program, const std::string& args, const OnChain& on_chain)>;
// Each test binary that links sessions defines this once, in its programs_under_test.cpp: the programs
// it links (Only(...)), or for the suite's own tests the suite's run loop with every program.
extern const ProgramRunner kProgramsUnderTest;
// Runs these programs only: a hand-over to any other ends the run with EndKind::kHandedOver.
ProgramRunner Only(Programs programs);

// Text of a row of the first page (UTF-8, 80 columns, 1-based) as a watcher of virtual time sees it.
std::string RowText(const pc::Machine& machine, int row);

// Whether a screen (or a row, or any text) holds `part`.
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

class Session {
 public:
  Session();
  ~Session();

  pc::Machine& machine() { return machine_; }
  const TempDir& dir() const { return dir_; }
  // Host folder of drive C:.
  std::filesystem::path drive_c() const { return dir_.path() / "C"; }

  // Files on C: by a path relative to C:\ with forward slashes ("SKY/PARM.OVL"). Reading a file that is
  // not there fails the test, naming it, and gives "".
  void Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  // `length` bytes of a file from `offset`; where the file is shorter, a failure and NULs instead, so
  // that a record is never read past the file's end.
  std::string ReadPart(std::string_view relative, std::size_t offset, std::size_t length) const;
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

  // Runs a program to its end; the key script's keys arrive as a person types them. `on_chain` is told
  // of each hand-over, while the screen is still the one the program left.
  RunEnd Run(const std::string& program, const std::string& keys, const std::string& args = "",
             const OnChain& on_chain = {});

  // Step by step: starts the program and returns once it waits for input with the script used up (or
  // has ended). Type() adds keys and returns at the next such point. Finish() ends a waiting program.
  void Start(const std::string& program, const std::string& keys = "", const std::string& args = "");
  void Type(const std::string& keys);
  bool ended() const { return end_.has_value(); }
  const RunEnd& end() const { return *end_; }
  RunEnd Finish();

  // Called whenever virtual time passes, before the time limit is looked at: sees a notice that stands
  // for a second or two although the program has cleared it again by the time it waits for input.
  void WatchTime(std::function<void(const pc::Machine&)> watch) { host_.watch = std::move(watch); }
  // Virtual time at which the run is ended (kTimeLimit); six hours unless set.
  void set_time_limit_ns(std::uint64_t ns) { host_.set_time_limit_ns(ns); }

  // The screen: text of a row (UTF-8, 80 columns), part of a row, attribute of a cell (1-based).
  std::string Row(int row) const;
  std::string Text(int row, int col, int length) const;
  int Attr(int row, int col) const;
  std::string Screen() const;
  // Every cell of the screen, its text and then every attribute, for a comparison of the screen whole.
  std::string Cells() const;
  // The tones heard; compare the last with LastToneHz / LastToneTicks, count them with CountTones
  // (support/tones.h).
  const std::vector<pc::ToneEvent>& Tones() const { return machine_.speaker.log(); }
  // Bytes sent to a printer port (mapped to a file of the session).
  std::string Printer(int port) const;

  // The distribution disks: A: shows the first folder, and {disk N} puts folder N in the drive.
  void MapDisks(const std::vector<std::filesystem::path>& disks);

 private:
  void WaitForPause();

  struct WatchedHost : hosts::HeadlessHost {
    void OnTimePassed(pc::Machine& machine, std::uint64_t ns) override;
    std::function<void(const pc::Machine&)> watch;
  };

  TempDir dir_;
  pc::Machine machine_;
  WatchedHost host_;
  std::optional<RunEnd> end_;
  std::thread worker_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool paused_ = false;
  bool resume_ = false;
  bool finishing_ = false;
};

// A session with PARM.OVL as the installer leaves it (Session::DefaultSettings()), all that most
// programs need before they start.
struct SessionWithSettings : Session {
  SessionWithSettings() { InstallSettings(); }
};

// Whether the session's screen shows `text` anywhere.
inline bool OnScreen(const Session& s, std::string_view text) { return Contains(s.Screen(), text); }

}  // namespace skykit::testing

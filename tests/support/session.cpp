#include "support/session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "hosts/headless/key_script.h"
#include "hosts/headless/screen_dump.h"
#include "pc/cp437.h"

namespace skykit::testing {
namespace fs = std::filesystem;

namespace {
// A step-by-step session parks the program here; Finish() unwinds it with this.
struct FinishSession {};
}  // namespace

Session::Session() {
  fs::create_directories(drive_c() / "SKY");
  machine_.drives.Map('C', drive_c());
  machine_.drives.SetCurrentDrive('C');
  machine_.drives.ChangeDir("C:\\SKY");
  machine_.clock.SetStart({1993, 6, 15}, 10 * 3600);
  for (int port = 1; port <= 3; ++port)
    machine_.printers.Map(port, dir_.path() / ("LPT" + std::to_string(port) + ".PRN"));
  host_.set_time_limit_ns(static_cast<std::uint64_t>(6 * 3600e9));
  machine_.set_host(&host_);
}

Session::~Session() {
  if (worker_.joinable()) Finish();
  machine_.set_host(nullptr);
}

void Session::Write(std::string_view relative, std::string_view bytes) const {
  dir_.Write("C/" + std::string(relative), bytes);
}

std::string Session::Read(std::string_view relative) const {
  if (!Exists(relative)) ADD_FAILURE() << "C:/" << relative << " is not there to read";
  return dir_.Read("C/" + std::string(relative));
}

std::string Session::ReadPart(std::string_view relative, std::size_t offset, std::size_t length) const {
  const std::string bytes = Read(relative);
  if (bytes.size() < offset + length) {
    ADD_FAILURE() << "C:/" << relative << " holds " << bytes.size() << " bytes, not the " << offset + length
                  << " to read";
    return std::string(length, '\0');
  }
  return bytes.substr(offset, length);
}

bool Session::Exists(std::string_view relative) const { return dir_.Exists("C/" + std::string(relative)); }

console::SuiteSettings Session::DefaultSettings() {
  return {.home_dir = "C:\\SKY\\",
          .adventure_dir = "C:\\SKY\\ADV\\",
          .simulator_dir = "C:\\FS4\\",
          .airport_dir = "C:\\SKY\\AIRPORT\\",
          .aircraft_dir = "C:\\SKY\\AIRCRAFT\\"};
}

void Session::InstallSettings(const console::SuiteSettings& settings) {
  Write("SKY/PARM.OVL", console::FormatSettings(settings));
  for (const char* d : {"SKY/ADV", "SKY/AIRPORT", "SKY/AIRCRAFT", "FS4"}) fs::create_directories(drive_c() / d);
}

void Session::InstallProgramFiles(const std::vector<std::string>& names) {
  for (const auto& n : names) Write("SKY/" + n, "");
}

void Session::InstallContent(std::string_view content_subdir, std::string_view relative_target) {
  // The airport sample is no longer committed under content/: the build generates it from
  // content/airports/sample.csv.
  if (content_subdir == "airports/sample") return InstallFolder(AirportSampleDir(), relative_target);
  InstallFolder(SourceDir() / "content" / std::string(content_subdir), relative_target);
}

void Session::InstallFolder(const fs::path& from, std::string_view relative_target) {
  fs::path to = drive_c() / std::string(relative_target);
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) {
    if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
  }
}

ProgramRunner Only(Programs programs) {
  return [programs = std::move(programs)](pc::Machine& machine, const std::string& program, const std::string& args,
                                          const OnChain& on_chain) {
    return RunPrograms(machine, programs, program, args, on_chain);
  };
}

void Session::WatchedHost::OnTimePassed(pc::Machine& machine, std::uint64_t ns) {
  if (watch) watch(machine);
  hosts::HeadlessHost::OnTimePassed(machine, ns);
}

RunEnd Session::Run(const std::string& program, const std::string& keys, const std::string& args,
                    const OnChain& on_chain) {
  auto script = hosts::ParseKeyScript(keys);
  EXPECT_EQ(script.error, "");
  host_.Append(script.events);
  end_ = kProgramsUnderTest(machine_, program, args, on_chain);
  return *end_;
}

void Session::Start(const std::string& program, const std::string& keys, const std::string& args) {
  end_.reset();  // an earlier Run's end is not this run's
  auto script = hosts::ParseKeyScript(keys);
  EXPECT_EQ(script.error, "");
  host_.Append(script.events);
  host_.set_on_exhausted([this](pc::Machine&) {
    std::unique_lock lock(mu_);
    paused_ = true;
    cv_.notify_all();
    cv_.wait(lock, [this] { return resume_; });
    resume_ = false;
    paused_ = false;
    if (finishing_) throw FinishSession{};
  });
  worker_ = std::thread([this, program, args] {
    RunEnd end;
    std::string current = SuiteProgramName(program);
    try {
      end = kProgramsUnderTest(machine_, program, args, [&current](const std::string& next) { current = next; });
    } catch (const FinishSession&) {
      end = {EndKind::kInputExhausted, current, "", 0};
    }
    std::lock_guard lock(mu_);
    end_ = end;
    cv_.notify_all();
  });
  WaitForPause();
}

void Session::WaitForPause() {
  std::unique_lock lock(mu_);
  cv_.wait(lock, [this] { return paused_ || end_.has_value(); });
}

void Session::Type(const std::string& keys) {
  auto script = hosts::ParseKeyScript(keys);
  EXPECT_EQ(script.error, "");
  {
    std::unique_lock lock(mu_);
    if (end_) return;
    host_.Append(script.events);
    resume_ = true;
    paused_ = false;
    cv_.notify_all();
  }
  WaitForPause();
}

RunEnd Session::Finish() {
  {
    std::unique_lock lock(mu_);
    if (!end_) {
      finishing_ = true;
      resume_ = true;
      cv_.notify_all();
    }
  }
  if (worker_.joinable()) worker_.join();
  host_.set_on_exhausted({});
  finishing_ = false;
  return *end_;
}

std::string RowText(const pc::Machine& machine, int row) {
  std::string out;
  for (int c = 0; c < 80; ++c) pc::AppendUtf8(out, pc::Cp437ToUnicode(machine.video.At(0, row - 1, c).ch));
  return out;
}

std::string Session::Row(int row) const { return Text(row, 1, 80); }

std::string Session::Text(int row, int col, int length) const {
  std::string out;
  int page = machine_.video.active_page();
  for (int c = col; c < col + length && c <= 80; ++c) {
    pc::AppendUtf8(out, pc::Cp437ToUnicode(machine_.video.At(page, row - 1, c - 1).ch));
  }
  return out;
}

int Session::Attr(int row, int col) const {
  return machine_.video.At(machine_.video.active_page(), row - 1, col - 1).attr;
}

std::string Session::Screen() const { return hosts::ScreenText(machine_); }

std::string Session::Cells() const {
  std::string cells = Screen();
  for (int row = 1; row <= pc::kRows; ++row)
    for (int col = 1; col <= pc::kColumns; ++col) cells += static_cast<char>(Attr(row, col));
  return cells;
}

std::string Session::Printer(int port) const { return dir_.Read("LPT" + std::to_string(port) + ".PRN"); }

void Session::MapDisks(const std::vector<std::filesystem::path>& disks) {
  if (disks.empty()) return;
  machine_.drives.Map('A', disks.front());
  host_.set_disk_handler([this, disks](int n) {
    if (n >= 1 && static_cast<std::size_t>(n) <= disks.size())
      machine_.drives.Map('A', disks[static_cast<std::size_t>(n) - 1]);
  });
}

}  // namespace skykit::testing

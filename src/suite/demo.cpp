#include "suite/demo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "pc/ascii.h"
#include "pc/bounded_read.h"
#include "pc/scratch_file.h"
#include "suite/options.h"
#include "suite/suite_data.h"

namespace skykit::suite {
namespace fs = std::filesystem;

namespace {

// The installer's settings for an installation on C: with Flight Simulator 4 in C:\FS4, an EGA card
// and an Epson printer on LPT1:, in the quoted item format with CR LF line ends.
constexpr const char* kParmOvl =
    "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\","
    "\"Baron VonFlightSim\",15,1,\"4\"\r\n"
    "\"EGA\",\"EPS\",\"LPT1:\"\r\n";

// Program files of the suite in the home directory. Starting one only tests that its file exists; the
// suite runs the program itself.
constexpr const char* kProgramFiles[] = {"SKMENU.EXE",  "SKRUNWAY.EXE", "SKFIND.EXE",  "SKLOGBK.EXE", "SKSCHOOL.EXE",
                                         "SKSETUP.EXE", "SKLINK.EXE",   "SKAIRDB.EXE", "SKPLAN.EXE"};

fs::path FromEnvOrHome(const char* xdg_var, const char* home_relative) {
  if (const char* x = std::getenv(xdg_var); x && *x) return fs::path(x);
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / home_relative;
  return fs::current_path();
}

bool Fail(std::string* error, const std::string& msg) {
  if (error) *error = msg;
  return false;
}

bool MakeDir(const fs::path& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) return Fail(error, "cannot create " + dir.string() + ": " + ec.message());
  return true;
}

// Writes `bytes` to a new file; an existing file is left as it is.
bool WriteNew(const fs::path& file, const std::string& bytes, std::string* error) {
  std::error_code ec;
  if (fs::exists(file, ec)) return true;
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  out.close();
  if (!out) return Fail(error, "cannot write " + file.string());
  return true;
}

// Copies the regular files of `from` (not its subfolders) into `to`, skipping names already there.
// A content folder that does not exist is nothing to copy.
bool CopyMissing(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return true;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' || !entry.is_regular_file(ec)) continue;
    fs::path target = to / name;
    if (fs::exists(target, ec)) continue;
    fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ec);
    if (ec) return Fail(error, "cannot copy " + entry.path().string() + " to " + target.string() + ": " + ec.message());
  }
  if (ec) return Fail(error, "cannot read " + from.string() + ": " + ec.message());
  return true;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  return std::equal(std::istreambuf_iterator<char>(fa), {}, std::istreambuf_iterator<char>(fb), {});
}

// Flushes a file or folder to the disk, so a rename that follows never exposes a half-written copy.
bool Sync(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// A name beside the drive folders that nothing holds yet: AIRPORT.OLD, AIRPORT.OLD.2, ...
fs::path FreeName(const fs::path& root, const std::string& base) {
  std::error_code ec;
  fs::path candidate = root / base;
  for (int n = 2; fs::exists(candidate, ec); ++n) candidate = root / (base + "." + std::to_string(n));
  return candidate;
}

// The airport files refer to each other by airport number (the letter indexes, RUNWAY.DAT and IDENT.IDX
// through RECORD.IDX), so the demo's folder must hold one pack, never files of two. A folder whose
// RECORD.IDX is not the build's was laid out from another pack (an older build's): it is set aside
// whole beside the drive folders and the build's pack copied in its place. The pilot's own changes
// to the build's pack (records edited, diagrams drawn) leave RECORD.IDX as it is and are kept.
bool RefreshAirportPack(const fs::path& airport_dir, const fs::path& pack, const fs::path& root, fs::path* set_aside,
                        std::string* error) {
  std::error_code ec;
  const fs::path ours = airport_dir / "RECORD.IDX";
  const fs::path built = pack / "RECORD.IDX";
  if (!fs::exists(built, ec) || !fs::exists(ours, ec) || SameBytes(ours, built)) {
    return CopyMissing(pack, airport_dir, error);
  }
  // The new folder is made complete first, then the two renames swap it in.
  const fs::path fresh = root / "AIRPORT.NEW";
  fs::remove_all(fresh, ec);  // left by a run that stopped half way
  if (!MakeDir(fresh, error) || !CopyMissing(pack, fresh, error)) return false;
  for (const auto& entry : fs::directory_iterator(fresh, ec)) {
    if (!Sync(entry.path())) return Fail(error, "cannot write " + entry.path().string());
  }
  if (ec || !Sync(fresh)) return Fail(error, "cannot write " + fresh.string());
  const fs::path aside = FreeName(root, "AIRPORT.OLD");
  fs::rename(airport_dir, aside, ec);
  if (ec) return Fail(error, "cannot set " + airport_dir.string() + " aside: " + ec.message());
  fs::rename(fresh, airport_dir, ec);
  if (ec) {
    std::error_code back;
    fs::rename(aside, airport_dir, back);
    return Fail(error, "cannot put the new airport pack in " + airport_dir.string() + ": " + ec.message());
  }
  if (!Sync(root) || !Sync(airport_dir.parent_path())) return Fail(error, "cannot write " + root.string());
  *set_aside = aside;
  return true;
}

}  // namespace

fs::path DemoFolder() { return FromEnvOrHome("XDG_DATA_HOME", ".local/share") / "skykit" / "demo"; }

fs::path DemoConfigFile() { return FromEnvOrHome("XDG_CONFIG_HOME", ".config") / "skykit" / "config"; }

fs::path ContentFolder() {
  if (const char* c = std::getenv("SKYKIT_CONTENT_DIR"); c && *c) return fs::path(c);
  return FindSuiteData().content;
}

fs::path BuiltAirportPack() { return FindSuiteData().airport_pack; }

std::optional<DemoLayout> LayOutDemo(const fs::path& root, const fs::path& content, std::string* error,
                                     const fs::path& airport_pack, const std::vector<fs::path>& disks) {
  DemoLayout layout;
  layout.root = root;
  layout.drive_c = root / "C";
  const fs::path sky = layout.drive_c / "SKY";
  std::error_code ec;
  layout.created = !fs::exists(sky / "PARM.OVL", ec);

  layout.drive_d = root / "D";
  layout.lpt1 = root / "LPT1.PRN";
  layout.disks = disks;
  // D: holds a simulator directory of its own, so that an installation there can unpack the modes
  // and install the start-up mode as on C:.
  for (const fs::path& dir :
       {sky, sky / "ADV", sky / "AIRPORT", sky / "AIRCRAFT", layout.drive_c / "FS4", layout.drive_d / "FS4"}) {
    if (!MakeDir(dir, error)) return std::nullopt;
  }
  if (!WriteNew(layout.drive_d / "FS4" / "FS4.EXE", "", error)) return std::nullopt;
  if (!WriteNew(sky / "PARM.OVL", kParmOvl, error)) return std::nullopt;
  for (const char* program : kProgramFiles) {
    if (!WriteNew(sky / program, "", error)) return std::nullopt;
  }
  struct Copy {
    const char* from;
    fs::path to;
  };
  const Copy copies[] = {
      {"sim", layout.drive_c / "FS4"},
      {"school", sky},
      {"help", sky},
      {"logbook", sky},
  };
  for (const auto& c : copies) {
    if (!CopyMissing(content / c.from, c.to, error)) return std::nullopt;
  }
  if (!RefreshAirportPack(sky / "AIRPORT", airport_pack, root, &layout.airport_set_aside, error)) return std::nullopt;
  return layout;
}

bool WriteDemoConfig(const fs::path& config_file, const DemoLayout& layout, std::string* error) {
  std::vector<std::string> kept;
  bool has_d = false;
  bool has_lpt1 = false;
  {
    const pc::HostFileRead read = pc::ReadHostFileAtMost(config_file, kConfigFileLimit);
    if (!read.ok() && read.status != pc::HostFileRead::Status::kMissing) {
      return Fail(error, config_file.string() + " " + pc::Describe(read.status, kConfigFileLimit));
    }
    std::string_view rest = read.bytes;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string line(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      const std::string_view bare = pc::text::TrimRight(line, "\r ");
      bool ours = bare.starts_with("--host ") || bare.starts_with("--drive C=") || bare.starts_with("--drive c=") ||
                  bare.starts_with("--disks ");
      if (ours) continue;
      if (bare.starts_with("--drive D=") || bare.starts_with("--drive d=")) has_d = true;
      if (bare.starts_with("--lpt1 ")) has_lpt1 = true;
      kept.push_back(line);
    }
  }
  std::error_code ec;
  fs::create_directories(config_file.parent_path(), ec);
  std::ostringstream text;
  for (const auto& line : kept) text << line << '\n';
  text << "--drive C=" << layout.drive_c.string() << '\n';
  if (!layout.drive_d.empty() && !has_d) text << "--drive D=" << layout.drive_d.string() << '\n';
  if (!layout.disks.empty()) {
    text << "--disks ";
    for (std::size_t i = 0; i < layout.disks.size(); ++i) text << (i ? "," : "") << layout.disks[i].string();
    text << '\n';
  }
  if (!layout.lpt1.empty() && !has_lpt1) text << "--lpt1 " << layout.lpt1.string() << '\n';
  text << "--host terminal\n";
  // Written to a new scratch file beside it and renamed over, so a full disk never leaves half a
  // configuration and a link planted at the scratch name is never written through.
  return pc::ReplaceHostFile(config_file, text.str(), 0644, error);
}

int RunDemo(const std::function<int(const DemoLayout&)>& run_menu, const std::vector<fs::path>& disks) {
  std::string error;
  auto layout = LayOutDemo(DemoFolder(), ContentFolder(), &error, BuiltAirportPack(), disks);
  if (!layout) {
    std::fprintf(stderr, "skykit demo: %s\n", error.c_str());
    return 1;
  }
  if (!WriteDemoConfig(DemoConfigFile(), *layout, &error)) {
    std::fprintf(stderr, "skykit demo: %s\n", error.c_str());
    return 1;
  }
  if (layout->created) {
    std::printf("skykit demo: installation laid out in %s (drive C: is %s)\n", layout->root.string().c_str(),
                layout->drive_c.string().c_str());
  }
  if (!layout->airport_set_aside.empty()) {
    std::printf(
        "skykit demo: C:\\SKY\\AIRPORT held another airport pack; it is kept in %s\n"
        "  and the airport pack of this build is in its place\n",
        layout->airport_set_aside.string().c_str());
  }
  // Unless the configuration sends LPT1 elsewhere (a host print command, say).
  const std::string config_text = pc::ReadHostFileAtMost(DemoConfigFile(), kConfigFileLimit).bytes;
  if (config_text.find("--lpt1 " + layout->lpt1.string() + "\n") != std::string::npos) {
    std::printf(
        "skykit demo: what the suite prints on LPT1 goes to %s;\n"
        "  `skykit print-preview %s -o page.png` shows it as paper\n",
        layout->lpt1.string().c_str(), layout->lpt1.string().c_str());
  }
  std::fflush(stdout);
  return run_menu ? run_menu(*layout) : 0;
}

}  // namespace skykit::suite

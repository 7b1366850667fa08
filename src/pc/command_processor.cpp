#include "pc/command_processor.h"

#include "pc/ascii.h"
#include "pc/bounded_read.h"
#include "pc/private/archive_library.h"
#include "pc/private/pack_writer.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace skykit::pc {
namespace {

using text::Upper;

// A command line and a batch file's lines lose the space and control bytes at either end.
std::string_view Trim(std::string_view s) { return text::Trim(s, text::kSpaceAndControls); }

bool IsDriveOnly(std::string_view word) { return word.size() == 2 && word[1] == ':' && text::IsLetter(word[0]); }

// What ends a command word and separates a batch file's parameters, as COMMAND.COM has it.
constexpr const char* kDelimiters = " \t,;=";

// Internal commands may be followed directly by a path ("CD\SKY", "CD.."), as COMMAND.COM allows.
constexpr std::string_view kInternal[] = {"CHDIR", "RMDIR", "CD", "RD"};

// One entry of a pack, checked before anything is written.
struct PackEntry {
  std::vector<std::string> parts;  // upper case DOS names below the target directory
  bool directory = false;
  std::string bytes;
};

struct ArchiveCloser {
  const ArchiveLibrary* lib;
  void operator()(archive* a) const { lib->read_free(a); }
};

// The entry's path split into DOS names; nullopt for anything that could land outside the target
// directory (absolute paths, drive letters, "..") or that DOS could not hold.
std::optional<std::vector<std::string>> SafeParts(std::string_view path) {
  std::vector<std::string> parts;
  if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return std::nullopt;
  std::string current;
  auto flush = [&]() -> bool {
    if (current.empty() || current == ".") {
      current.clear();
      return true;
    }
    if (current == ".." || !IsDosName(current)) return false;
    parts.push_back(Upper(current));
    current.clear();
    return true;
  };
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!flush()) return std::nullopt;
    } else if (c == ':' || c == '\0') {
      return std::nullopt;
    } else {
      current += c;
    }
  }
  if (!flush()) return std::nullopt;
  if (parts.empty()) return std::nullopt;
  return parts;
}

}  // namespace

CommandLine ParseCommandLine(std::string_view line) {
  CommandLine out;
  line = Trim(line);
  if (auto gt = line.find('>'); gt != std::string_view::npos) {
    std::string_view target = line.substr(gt + 1);
    if (!target.empty() && target.front() == '>') {
      target.remove_prefix(1);
      out.append = true;
    }
    out.redirect = Upper(Trim(target));
    line = Trim(line.substr(0, gt));
  }
  std::string upper = Upper(line);
  for (std::string_view name : kInternal) {
    if (upper.compare(0, name.size(), name) != 0) continue;
    if (upper.size() == name.size() || upper[name.size()] == ' ' || upper[name.size()] == '\t' ||
        upper[name.size()] == '\\' || upper[name.size()] == '.') {
      out.command = std::string(name);
      out.argument = std::string(Trim(line.substr(name.size())));
      return out;
    }
  }
  auto blank = line.find_first_of(kDelimiters);
  out.command = Upper(line.substr(0, blank));
  if (blank != std::string_view::npos) out.argument = std::string(Trim(line.substr(blank)));
  return out;
}

bool CommandProcessor::IsPack(const std::string& file) {
  auto handle = drives_.Open(file, FileAccess::kRead);
  if (!handle) return true;  // the read that follows says why it cannot be run
  auto head = drives_.Read(*handle, 4);
  drives_.Close(*handle);
  return !head || *head == "PK\x03\x04";
}

std::vector<std::string> BatchParameters(std::string_view argument) {
  std::vector<std::string> words;
  std::size_t pos = 0;
  while ((pos = argument.find_first_not_of(kDelimiters, pos)) != std::string_view::npos) {
    std::size_t end = argument.find_first_of(kDelimiters, pos);
    words.emplace_back(argument.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

CommandResult CommandProcessor::Run(std::string_view line) {
  if (run_depth_ == 0) {
    commands_run_ = 0;
    stopped_ = false;
  }
  if (stopped_) return {1, ""};
  if (++commands_run_ > kMaxCommandsPerLine) {
    stopped_ = true;
    return {1, "Stopped: this command line has run " + std::to_string(kMaxCommandsPerLine) + " commands\r\n"};
  }
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(run_depth_);
  history_.emplace_back(line);
  CommandLine cmd = ParseCommandLine(line);
  CommandResult result = Execute(cmd);
  if (cmd.redirect.empty() || cmd.redirect == "CON") return result;
  if (cmd.redirect != "NUL" && cmd.redirect != "NUL:") {
    const DosError written =
        cmd.append ? AppendToFile(cmd.redirect, result.output) : drives_.WriteFile(cmd.redirect, result.output);
    if (written != DosError::kNone) return {1, "File creation error\r\n"};
  }
  result.output.clear();
  return result;
}

// The output goes in after the file's last byte, over an end-of-file mark that closes it, as COMMAND.COM
// appends; the bytes already there are never rewritten. A missing file is created.
DosError CommandProcessor::AppendToFile(const std::string& path, std::string_view bytes) {
  auto handle = drives_.Open(path, FileAccess::kReadWrite);
  if (!handle && handle.error() == DosError::kFileNotFound) return drives_.WriteFile(path, bytes);
  if (!handle) return handle.error();
  std::uint32_t end = drives_.Size(*handle).value_or(0);
  if (end > 0 && drives_.Seek(*handle, end - 1) && drives_.Read(*handle, 1).value_or("") == "\x1a") --end;
  DosError result = DosError::kNone;
  if (!drives_.Seek(*handle, end)) result = DosError::kWriteFault;
  if (result == DosError::kNone && !bytes.empty()) {
    auto written = drives_.Write(*handle, bytes);
    if (!written) result = written.error();
  }
  const DosError closed = drives_.Close(*handle);
  return result != DosError::kNone ? result : closed;
}

CommandResult CommandProcessor::Execute(const CommandLine& cmd) {
  if (cmd.command.empty()) return {};
  if (cmd.command == "CD" || cmd.command == "CHDIR") return ChangeDirectory(cmd.argument);
  if (cmd.command == "RD" || cmd.command == "RMDIR") return RemoveDirectory(cmd.argument);
  if (IsDriveOnly(cmd.command) && cmd.argument.empty()) {
    if (drives_.SetCurrentDrive(cmd.command[0]) != DosError::kNone) return {1, "Invalid drive\r\n"};
    return {};
  }
  return RunProgram(cmd);
}

CommandResult CommandProcessor::ChangeDirectory(const std::string& argument) {
  if (argument.empty() || IsDriveOnly(argument)) {
    char drive = argument.empty() ? drives_.current_drive() : text::ToUpper(argument[0]);
    if (!drives_.Mapped(drive)) return {1, "Invalid drive\r\n"};
    return {0, std::string{drive, ':', '\\'} + drives_.CurrentDir(drive) + "\r\n"};
  }
  if (drives_.ChangeDir(argument) != DosError::kNone) return {1, "Invalid directory\r\n"};
  return {};
}

CommandResult CommandProcessor::RemoveDirectory(const std::string& argument) {
  if (argument.empty()) return {1, "Required parameter missing\r\n"};
  if (drives_.RemoveDir(argument) != DosError::kNone) {
    return {1, "Invalid path, not directory,\r\nor directory not empty\r\n"};
  }
  return {};
}

CommandResult CommandProcessor::RunProgram(const CommandLine& cmd) {
  // A name without an extension is looked for as a .COM, then an .EXE file, as DOS does.
  std::string name = cmd.command;
  auto last_sep = name.find_last_of("\\:");
  std::string base = last_sep == std::string::npos ? name : name.substr(last_sep + 1);
  std::vector<std::string> candidates;
  if (base.find('.') == std::string::npos) {
    candidates = {name + ".COM", name + ".EXE", name + ".BAT"};
  } else {
    candidates = {name};
  }
  for (const auto& candidate : candidates) {
    auto attr = drives_.Attributes(candidate);
    if (!attr || (*attr & (file_attr::kDirectory | file_attr::kVolume))) continue;
    if (candidate.ends_with(".BAT")) {
      auto bytes = ReadDriveFileAtMost(drives_, candidate, kMaxBatchFileBytes);
      if (!bytes && bytes.error() == DosError::kInsufficientMemory) return {1, candidate + " is too large\r\n"};
      if (!bytes) return {1, "Cannot read " + candidate + "\r\n"};
      return RunBatch(*bytes, candidate, cmd.argument);
    }
    bool exe = candidate.ends_with(".EXE");
    if (exe && IsPack(candidate)) {
      auto bytes = ReadDriveFileAtMost(drives_, candidate, kMaxPackFileBytes);
      if (!bytes && bytes.error() == DosError::kInsufficientMemory) return {1, "Pack entry too large\r\n"};
      if (!bytes) return {1, "Cannot read " + candidate + "\r\n"};
      return UnpackPack(*bytes, candidate.substr(candidate.find_last_of("\\:") + 1));
    }
    if (runner_ && (exe || candidate.ends_with(".COM"))) {
      auto full = drives_.FullPath(candidate);
      if (auto result = runner_(full ? *full : candidate, cmd.argument)) return *result;
    }
    return {1, candidate + " cannot be run on this PC\r\n"};
  }
  return {1, "Bad command or file name\r\n"};
}

// Each line in turn, as COMMAND.COM runs a batch file: "@" and ECHO OFF keep it quiet, ECHO shows its
// text, REM lines are remarks, %0-%9 are the batch file's name and parameters (a missing one is empty), %% is a percent sign.
CommandResult CommandProcessor::RunBatch(const std::string& bytes, const std::string& name,
                                         const std::string& argument) {
  if (batch_depth_ >= kMaxBatchDepth) return {1, "Batch files nested too deeply\r\n"};
  std::vector<std::string> params = {name};
  for (auto& word : BatchParameters(argument)) params.push_back(std::move(word));
  ++batch_depth_;
  CommandResult result;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    std::string_view raw =
        std::string_view(bytes).substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? bytes.size() : end + 1;
    if (!raw.empty() && raw.front() == '\x1a') break;  // the end-of-file mark
    std::string line;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '%' && i + 1 < raw.size() && text::IsDigit(raw[i + 1])) {
        auto n = static_cast<std::size_t>(raw[i + 1] - '0');
        if (n < params.size()) line += params[n];
        ++i;
      } else if (raw[i] == '%' && i + 1 < raw.size() && raw[i + 1] == '%') {
        line += '%';
        ++i;
      } else {
        line += raw[i];
      }
    }
    std::string_view text = Trim(line);
    if (!text.empty() && text.front() == '@') text = Trim(text.substr(1));
    const std::string word = Upper(text.substr(0, text.find_first_of(kDelimiters)));
    if (text.empty() || word == "REM") continue;
    if (word == "ECHO") {
      std::string shown(Trim(text.substr(4)));
      if (Upper(shown) != "OFF" && Upper(shown) != "ON") result.output += shown + "\r\n";
      continue;
    }
    CommandResult one = Run(text);
    result.exit_code = one.exit_code;
    result.output += one.output;
    if (stopped_) break;
  }
  --batch_depth_;
  return result;
}

CommandResult CommandProcessor::UnpackPack(const std::string& bytes, const std::string& name) {
  const ArchiveLibrary* lib = OpenArchiveLibrary();
  if (lib == nullptr) return {1, "Packs cannot be unpacked: libarchive is not installed\r\n"};
  std::unique_ptr<archive, ArchiveCloser> a(lib->read_new(), ArchiveCloser{lib});
  lib->read_support_format_zip(a.get());
  if (lib->read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    return {1, "Pack is damaged\r\n"};
  }
  std::vector<PackEntry> entries;
  std::uint64_t total = 0;
  archive_entry* entry = nullptr;
  for (;;) {
    int r = lib->read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return {1, "Pack is damaged\r\n"};
    if (entries.size() == kMaxPackEntries) {
      return {1, "Pack refused: more than " + std::to_string(kMaxPackEntries) + " entries\r\n"};
    }
    const char* path = lib->entry_pathname(entry);
    auto parts = SafeParts(path ? path : "");
    if (!parts) return {1, "Pack entry refused: " + std::string(path ? path : "") + "\r\n"};
    PackEntry pe{.parts = std::move(*parts)};
    auto type = lib->entry_filetype(entry);
    if (type == AE_IFDIR) {
      pe.directory = true;
    } else if (type == AE_IFREG && lib->entry_hardlink(entry) == nullptr) {
      la_int64_t size = lib->entry_size(entry);
      if (size < 0 || static_cast<std::uint64_t>(size) > kMaxPackEntryBytes) return {1, "Pack entry too large\r\n"};
      // Unpacked straight into the entry's bytes, a piece at a time: room is made for what the header
      // claims (a megabyte at most ahead of what came) and a little more to find the end.
      const auto claimed = static_cast<std::size_t>(size);
      constexpr std::size_t kBeyondClaim = 4096;
      pe.bytes.reserve(claimed + kBeyondClaim);
      for (std::size_t got = 0;;) {
        const std::size_t piece = got < claimed ? std::min<std::size_t>(claimed - got, 1u << 20) : kBeyondClaim;
        pe.bytes.resize(got + piece);
        la_ssize_t n = lib->read_data(a.get(), pe.bytes.data() + got, piece);
        if (n < 0) return {1, "Pack is damaged\r\n"};
        got += static_cast<std::size_t>(n);
        pe.bytes.resize(got);
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (pe.bytes.size() > kMaxPackEntryBytes || total > kMaxPackTotalBytes) return {1, "Pack entry too large\r\n"};
      }
    } else {
      return {1, "Pack entry refused: " + std::string(path ? path : "") + "\r\n"};
    }
    entries.push_back(std::move(pe));
  }

  // Everything lands below the current directory of the current drive, and below it on the host as
  // well: a link already on an entry's way (to another directory of the drive, or to a file there) is not
  // written through.
  char drive = drives_.current_drive();
  std::string base = std::string{drive, ':', '\\'} + drives_.CurrentDir(drive);
  if (base.back() != '\\') base += '\\';
  PackWriter writer(drives_, base);
  CommandResult result;
  for (const auto& pe : entries) {
    std::string path;
    const bool ok = pe.directory ? writer.MakeDirectory(pe.parts, path) : writer.WriteFile(pe.parts, pe.bytes, path);
    if (ok && !pe.directory) result.output += "  Extracting " + path + "\r\n";
    if (!ok) {
      result.exit_code = 1;
      result.output += "  Cannot write " + path + "\r\n";
    }
  }
  // The new files are not synced one by one (a pack holds hundreds): one sync of their file system
  // after the last makes them all durable before the unpack is reported done (or, while syncs are
  // put together, before the end of them is).
  if (!entries.empty() && drives_.SyncFileSystem(base, name) != DosError::kNone) {
    result.exit_code = 1;
    result.output += "  Cannot write " + base + "\r\n";
  }
  return result;
}

}  // namespace skykit::pc

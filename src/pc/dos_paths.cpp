// DOS paths and 8.3 names: what DOS accepts as a name, how a path resolves against a drive's current
// directory, and where it lands in the drive's host folder (case-insensitively, never outside it).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "pc/ascii.h"
#include "pc/drives.h"
#include "pc/private/case_names.h"
#include "pc/private/dos_paths.h"

namespace skykit::pc {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBadNameChars = "\"*+,/:;<=>?[\\]|";

// The 11-character blank-padded form of an 8.3 name or pattern; '*' fills its field with '?'.
std::string Fcb(std::string_view name) {
  std::string out(11, ' ');
  auto dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  auto fill = [&out](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        for (std::size_t k = i; k < width; ++k) out[at + k] = '?';
        return;
      }
      out[at + i] = text::ToUpper(part[i]);
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return out;
}

}  // namespace

std::optional<std::string> NormaliseComponent(std::string_view component) {
  if (component == "." || component == "..") return std::string(component);
  std::string up = text::Upper(component);
  auto dot = up.find('.');
  std::string base = up.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : up.substr(dot + 1);
  if (base.empty() || ext.find('.') != std::string::npos) return std::nullopt;
  for (char c : up) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || (c != '.' && kBadNameChars.find(c) != std::string_view::npos)) return std::nullopt;
  }
  if (base.size() > 8) base.resize(8);
  if (ext.size() > 3) ext.resize(3);
  return ext.empty() ? base : base + "." + ext;
}

std::string JoinDosPath(const std::vector<std::string>& parts) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) joined += '\\';
    joined += parts[i];
  }
  return joined;
}

bool IsDosName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  auto dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string_view::npos) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || (c != '.' && kBadNameChars.find(c) != std::string_view::npos)) return false;
  }
  return true;
}

std::optional<std::string> DosFileNameFor(std::string_view typed_base, std::string_view extension) {
  const std::string base = text::Upper(text::Trim(typed_base));
  if (base.empty() || base.size() > 8 || base.find('.') != std::string::npos) return std::nullopt;
  std::string name = base + std::string(extension);
  if (!IsDosName(name)) return std::nullopt;
  return name;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  std::string p = Fcb(pattern);
  std::string n = Fcb(name);
  for (int i = 0; i < 11; ++i) {
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

DosError Drives::SetCurrentDrive(char drive) {
  if (!Mapped(drive)) return DosError::kInvalidDrive;
  current_drive_ = text::ToUpper(drive);
  return DosError::kNone;
}

std::string Drives::CurrentDir(char drive) const {
  if (drive == 0) drive = current_drive_;
  if (!ValidDriveLetter(drive)) return {};
  return cwd_[DriveIndex(drive)];
}

DosResult<Drives::Parsed> Drives::Parse(std::string_view path) const {
  Parsed out;
  out.drive = current_drive_;
  if (path.size() >= 2 && path[1] == ':') {
    if (!ValidDriveLetter(path[0])) return DosError::kInvalidDrive;
    out.drive = text::ToUpper(path[0]);
    path.remove_prefix(2);
  }
  if (!Mapped(out.drive)) return DosError::kInvalidDrive;
  std::vector<std::string> parts;
  bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
  if (!absolute) {
    std::string_view cwd = cwd_[DriveIndex(out.drive)];
    std::size_t pos = 0;
    while (pos < cwd.size()) {
      auto next = cwd.find('\\', pos);
      if (next == std::string_view::npos) next = cwd.size();
      if (next > pos) parts.emplace_back(cwd.substr(pos, next - pos));
      pos = next + 1;
    }
  }
  std::size_t pos = absolute ? 1 : 0;
  while (pos <= path.size()) {
    auto next = path.find_first_of("\\/", pos);
    if (next == std::string_view::npos) next = path.size();
    std::string_view comp = path.substr(pos, next - pos);
    bool last = next == path.size();
    if (comp.empty()) {
      if (!last) return DosError::kPathNotFound;  // "A\\B"
    } else {
      auto norm = NormaliseComponent(comp);
      if (!norm) return last ? DosError::kFileNotFound : DosError::kPathNotFound;
      if (*norm == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (*norm != ".") {
        parts.push_back(*norm);
      }
    }
    pos = next + 1;
  }
  out.parts = std::move(parts);
  return out;
}

DosResult<Drives::Parsed> Drives::ParseBelowRoot(std::string_view path) const {
  auto parsed = Parse(path);
  if (!parsed) return AsPathError(parsed.error());
  if (parsed->parts.empty()) return DosError::kAccessDenied;
  return parsed;
}

bool Drives::InsideDrive(const fs::path& p, char drive) const {
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(p, ec);
  if (ec) return false;
  const fs::path& root = *folders_[DriveIndex(drive)];
  auto [r, c] = std::mismatch(root.begin(), root.end(), canon.begin(), canon.end());
  return r == root.end();
}

std::optional<Drives::FoundEntry> Drives::FindEntry(const fs::path& dir, const std::string& upper_name,
                                                    char drive) const {
  std::error_code ec;
  fs::path exact = dir / upper_name;
  std::optional<FoundEntry> found;
  const fs::file_status own = fs::symlink_status(exact, ec);
  if (own.type() != fs::file_type::not_found && !ec) {
    found = FoundEntry{.path = std::move(exact), .type = own.type()};
  } else {
    // Missed in upper case: the name may be there in another case. The folder's names that are not in
    // upper case answer that without listing the folder (of ten thousand day logs, say) for each name.
    std::optional<fs::path> other_case;
    const CaseNames::Lookup other = CaseNames::Process().Find(dir, upper_name);
    if (other.answer == CaseNames::Answer::kFound) {
      other_case = dir / other.host_name;
    } else if (other.answer == CaseNames::Answer::kUnknown) {
      for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (text::Upper(it->path().filename().string()) == upper_name) {
          other_case = it->path();
          break;
        }
      }
    }
    if (other_case) {
      const fs::file_type type = fs::symlink_status(*other_case, ec).type();
      found = FoundEntry{.path = std::move(*other_case), .type = type};
    }
  }
  if (!found) return std::nullopt;
  if (found->type == fs::file_type::symlink && !InsideDrive(found->path, drive)) return std::nullopt;
  return found;
}

DosResult<fs::path> Drives::Locate(const Parsed& parsed, bool last_may_be_missing) const {
  fs::path cur = *folders_[DriveIndex(parsed.drive)];
  for (std::size_t i = 0; i < parsed.parts.size(); ++i) {
    bool last = i + 1 == parsed.parts.size();
    auto entry = FindEntry(cur, parsed.parts[i], parsed.drive);
    if (!entry) {
      if (last && last_may_be_missing) return cur / parsed.parts[i];
      return last ? DosError::kFileNotFound : DosError::kPathNotFound;
    }
    std::error_code ec;
    // A folder on the way is a folder itself or a link to one (which is looked at once more).
    if (!last && entry->type != fs::file_type::directory &&
        !(entry->type == fs::file_type::symlink && fs::is_directory(entry->path, ec))) {
      return DosError::kPathNotFound;
    }
    cur = std::move(entry->path);
  }
  return cur;
}

DosResult<std::string> Drives::FullPath(std::string_view path) const {
  auto parsed = Parse(path);
  if (!parsed) return parsed.error();
  return std::string{parsed->drive, ':', '\\'} + JoinDosPath(parsed->parts);
}

DosResult<fs::path> Drives::HostPath(std::string_view path) const {
  auto parsed = Parse(path);
  if (!parsed) return parsed.error();
  return Locate(*parsed, true);
}

DosError Drives::ChangeDir(std::string_view path) {
  auto parsed = Parse(path);
  if (!parsed) return AsPathError(parsed.error());
  auto host = Locate(*parsed, false);
  std::error_code ec;
  if (!host || !fs::is_directory(*host, ec)) return DosError::kPathNotFound;
  cwd_[DriveIndex(parsed->drive)] = JoinDosPath(parsed->parts);
  return DosError::kNone;
}

}  // namespace skykit::pc

#include "pc/private/pack_writer.h"

#include "pc/ascii.h"
#include "pc/private/dos_stamp.h"
#include "pc/private/durable_write.h"
#include "pc/scratch_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace skykit::pc {
namespace fs = std::filesystem;

PackWriter::PackWriter(Drives& drives, std::string base_dos) : drives_(drives), base_dos_(std::move(base_dos)) {
  std::error_code ec;
  auto base_host = drives_.HostPath(base_dos_);
  auto full = drives_.FullPath(base_dos_);
  if (!base_host || !full) return;
  drive_ = full->front();
  fs::path real = fs::weakly_canonical(*base_host, ec);
  if (!ec && fs::is_directory(real, ec) && !ec) base_real_ = std::move(real);
}

bool PackWriter::MakeDirectory(const std::vector<std::string>& parts, std::string& dos_path) {
  return Walk(parts, parts.size(), dos_path).has_value();
}

bool PackWriter::WriteFile(const std::vector<std::string>& parts, std::string_view bytes, std::string& dos_path) {
  if (parts.empty()) return false;
  const auto dir = Walk(parts, parts.size() - 1, dos_path);
  if (!dir) return false;
  const std::string& name = parts.back();
  dos_path += name;
  Folder& folder = Listing(*dir);
  if (folder.complete && !folder.names.contains(name)) {
    // No name of any case is there: the file is new, and its host name is the DOS name.
    if (!WriteNewHostFile(folder, *dir, name, bytes)) return false;
    folder.names.emplace(name, Known{name, Kind::kOther});
    return true;
  }
  return LandsInside(dos_path) && drives_.WriteFile(dos_path, bytes) == DosError::kNone;
}

std::optional<fs::path> PackWriter::Walk(const std::vector<std::string>& parts, std::size_t count,
                                         std::string& dos_path) {
  dos_path = base_dos_;
  if (base_real_.empty()) return std::nullopt;
  fs::path host = base_real_;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& name = parts[i];
    dos_path += name;
    Folder& folder = Listing(host);
    const auto known = folder.names.find(name);
    if (folder.complete && known == folder.names.end()) {
      std::error_code ec;
      fs::path made = host / name;
      if (!fs::create_directory(made, ec) || ec) {
        dos_path += '\\';
        return std::nullopt;
      }
      folder.names.emplace(name, Known{name, Kind::kDirectory});
      folders_[made.string()].complete = true;  // nothing in it yet
      host = std::move(made);
    } else if (folder.complete && known->second.kind == Kind::kDirectory) {
      host /= known->second.host_name;
    } else {
      auto next = GeneralStep(dos_path);
      if (!next) {
        dos_path += '\\';
        return std::nullopt;
      }
      host = std::move(*next);
    }
    dos_path += '\\';
  }
  return host;
}

std::optional<fs::path> PackWriter::GeneralStep(const std::string& dos_path) {
  if (!LandsInside(dos_path)) return std::nullopt;
  if (auto attr = drives_.Attributes(dos_path)) {
    if ((*attr & file_attr::kDirectory) == 0) return std::nullopt;
  } else if (drives_.MakeDir(dos_path) != DosError::kNone) {
    return std::nullopt;
  }
  auto host = drives_.HostPath(dos_path);
  if (!host) return std::nullopt;
  std::error_code ec;
  fs::path real = fs::weakly_canonical(*host, ec);
  if (ec) return std::nullopt;
  return real;
}

PackWriter::Folder& PackWriter::Listing(const fs::path& host_dir) {
  auto [it, fresh] = folders_.try_emplace(host_dir.string());
  if (!fresh) return it->second;
  Folder& folder = it->second;
  std::error_code ec;
  for (fs::directory_iterator entry(host_dir, ec), end; !ec && entry != end; entry.increment(ec)) {
    std::error_code type_ec;
    const bool plain_dir = entry->symlink_status(type_ec).type() == fs::file_type::directory && !type_ec;
    std::string name = entry->path().filename().string();
    std::string upper = text::Upper(name);
    // Of two names that differ only in case, the drive finds the upper-case one first.
    const bool exact = name == upper;
    Known known{std::move(name), plain_dir ? Kind::kDirectory : Kind::kOther};
    auto [slot, added] = folder.names.try_emplace(std::move(upper), known);
    if (!added && exact) slot->second = std::move(known);
  }
  folder.complete = !ec;
  return folder;
}

bool PackWriter::LandsInside(const std::string& dos_path) const {
  auto host = drives_.HostPath(dos_path);
  if (!host || base_real_.empty()) return false;
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(*host, ec);
  if (ec) return false;
  auto [b, r] = std::mismatch(base_real_.begin(), base_real_.end(), real.begin(), real.end());
  return b == base_real_.end() && r != real.end();
}

bool PackWriter::WriteNewHostFile(Folder& folder, const fs::path& host_dir, const std::string& name,
                                  std::string_view bytes) {
  // Written beside its name through the drive's checked host calls and named only once it is whole, so
  // a refused write or a kill never leaves a short file under the pack's name. No sync per file: a new
  // file replaces nothing, and a sync for each of thousands would make unpacking crawl (the unpack ends
  // with one sync of the file system).
  if (!folder.fd.ok()) {
    folder.fd.Reset(drives_.OpenHost(drive_, host_dir, O_RDONLY | O_DIRECTORY));
    if (!folder.fd.ok()) return false;
    drives_.SweepOnce(folder.fd.get());
  }
  const int dir = folder.fd.get();
  const HostFileCalls& calls = drives_.host_calls();
  ScratchFile scratch = CreateScratchFile(dir, name, 0666);
  if (scratch.fd < 0) return false;
  bool ok = WriteAll(calls, scratch.fd, bytes, 0) == bytes.size();
  // Stamped with the machine's clock, as the drive stamps the files it writes.
  if (auto stamp = drives_.StampNow(); ok && stamp) {
    const timespec times[2] = {{0, UTIME_OMIT}, TimespecOf(*stamp)};
    ok = ::futimens(scratch.fd, times) == 0;
  }
  if (calls.close(scratch.fd) != 0) ok = false;
  // A name that appeared since the folder was listed is not overwritten here.
  struct stat there {};
  if (ok && (::fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)) ok = false;
  if (ok && calls.rename(drives_.EntryPath(dir, host_dir / scratch.name).c_str(),
                         drives_.EntryPath(dir, host_dir / name).c_str()) != 0) {
    ok = false;
  }
  if (!ok) ::unlinkat(dir, scratch.name.c_str(), 0);
  return ok;
}

}  // namespace skykit::pc

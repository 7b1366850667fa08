#pragma once
// Several files of one folder replaced all or none, with a small journal (LOGBOOK.JNL) so that a run
// cut short at any point is finished, or undone, at the next start:
//
//   1. The journal is written naming the files, in state STAGING.
//   2. Every new file is written whole beside its target under its staging name ("11226.$LO"), and
//      they are synced (together, where the folder can).
//   3. The journal becomes COMMIT; from here on the swap is finished, never undone.
//   4. Each target in turn moves to its standby name ("11226.~LO") and its staged file takes its name.
//   5. The journal becomes DONE; the standby copies and the journal are removed.
//
// A target the system will not replace (read-only) refuses the swap before anything is written, and a
// staged file that cannot be written undoes it: the folder is left as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/drives.h"

namespace skykit::logbook {

// What a swap needs of the folder it works in; names are file names in the folder.
class SwapFolder {
 public:
  virtual ~SwapFolder() = default;
  virtual bool Exists(const std::string& name) = 0;
  // True for a file that is there and that the system will not replace.
  virtual bool ReadOnly(const std::string& name) = 0;
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  // A file that is not there written whole; synced by the time SyncNew returns.
  virtual bool WriteNew(const std::string& name, std::string_view bytes) = 0;
  // Every file WriteNew wrote is synced (a folder that syncs each as it is written has nothing left).
  virtual bool SyncNew() { return true; }
  // A file replaced whole and durably, the folder synced: every rename before it lasts.
  virtual bool Replace(const std::string& name, std::string_view bytes) = 0;
  // `to` is not there.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& name) = 0;
};

// A folder of the machine's drives ("C:\SKY\ADV\"), through the drives' own durable write path.
class DrivesFolder : public SwapFolder {
 public:
  DrivesFolder(pc::Drives& drives, std::string dos_dir) : drives_(drives), dir_(std::move(dos_dir)) {}
  bool Exists(const std::string& name) override;
  bool ReadOnly(const std::string& name) override;
  std::optional<std::string> Read(const std::string& name) override;
  bool WriteNew(const std::string& name, std::string_view bytes) override;
  bool Replace(const std::string& name, std::string_view bytes) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& name) override;

 private:
  pc::Drives& drives_;
  std::string dir_;
};

struct FileChange {
  std::string name;
  std::string bytes;
};

inline constexpr std::string_view kJournalName = "LOGBOOK.JNL";

// The names a file is staged and kept on standby under during a swap.
std::string StagedName(const std::string& name);
std::string StandbyName(const std::string& name);

// Replaces the files all or none. Nothing when they were replaced; otherwise what refused ("11226.LOG
// is read-only"), the folder as it was.
std::optional<std::string> SwapFiles(SwapFolder& folder, const std::vector<FileChange>& changes);

// Finishes (from COMMIT on) or undoes (before it) a swap whose journal a run left behind. Nothing when
// there was none or it was finished or undone; otherwise what went wrong, the journal kept.
std::optional<std::string> FinishSwap(SwapFolder& folder);

}  // namespace skykit::logbook

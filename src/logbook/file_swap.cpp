/*
 * Carries a set of file replacements through staging, renaming and cleaning up, and picks an
 * interrupted one up again. SwapFiles writes the target names to the journal under a state, and
 * that state tells FinishSwap at a later start whether to call Undo or MoveIn. No other record of
 * progress is kept: the helpers ask the folder which staged, standby and target names exist.
 * FinishSwap has to come before a new SwapFiles, which clears leftover staged and standby files of
 * its targets and writes over the journal.
 */
#include "logbook/file_swap.h"

#include "logbook/log_files.h"

namespace skykit::logbook {
namespace {

constexpr std::string_view kStaging = "STAGING";
constexpr std::string_view kCommit = "COMMIT";
constexpr std::string_view kDone = "DONE";

// The state comes first and the names follow, one to a line: Journal("COMMIT", {"11226.LOG"})
// gives "COMMIT", CR LF, "11226.LOG", CR LF, which LinesOf takes apart again.
std::string Journal(std::string_view state, const std::vector<std::string>& names) {
  std::string out = std::string(state) + "\r\n";
  for (const auto& n : names) out += n + "\r\n";
  return out;
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

const std::string kJournal(kJournalName);

// Takes the staged files and the journal away again; the targets were never touched.
void Undo(SwapFolder& folder, const std::vector<std::string>& names) {
  for (const auto& n : names) {
    if (folder.Exists(StagedName(n))) folder.Remove(StagedName(n));
  }
  // Last, so that an undo cut short in state STAGING is begun again by FinishSwap; the Exists
  // tests let it pass over files already gone.
  folder.Remove(kJournal);
}

// Moves the staged files in, from wherever a run got to. False when a move was refused.
bool MoveIn(SwapFolder& folder, const std::vector<std::string>& names, std::string* failed) {
  for (const auto& n : names) {
    const std::string staged = StagedName(n);
    if (!folder.Exists(staged)) continue;  // moved in already
    // A target that is not there, either a new file or one moved to standby before a run stopped,
    // goes straight to the second rename. Target and standby both present are refused, as Rename
    // needs a free name and the standby may hold the previous contents.
    if (folder.Exists(n) && (folder.Exists(StandbyName(n)) || !folder.Rename(n, StandbyName(n)))) {
      *failed = n;
      return false;
    }
    if (!folder.Rename(staged, n)) {
      *failed = n;
      return false;
    }
  }
  return true;
}

// Puts the previous files back after MoveIn was refused part of the way.
void MoveBack(SwapFolder& folder, const std::vector<std::string>& names) {
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    const std::string& n = *it;
    if (folder.Exists(StagedName(n))) continue;  // never moved in
    // The new file gives up the target name first, since the standby file needs it free; Undo
    // removes the staged file afterwards.
    if (folder.Exists(n)) folder.Rename(n, StagedName(n));
    if (folder.Exists(StandbyName(n))) folder.Rename(StandbyName(n), n);
  }
}

void RemoveStandby(SwapFolder& folder, const std::vector<std::string>& names) {
  for (const auto& n : names) {
    if (folder.Exists(StandbyName(n))) folder.Remove(StandbyName(n));
  }
}

}  // namespace

bool DrivesFolder::Exists(const std::string& name) { return drives_.Attributes(dir_ + name).ok(); }

bool DrivesFolder::ReadOnly(const std::string& name) {
  auto attributes = drives_.Attributes(dir_ + name);
  // A directory of that name counts as well, so that SwapFiles refuses it before it writes
  // anything.
  return attributes && (*attributes & (pc::file_attr::kReadOnly | pc::file_attr::kDirectory));
}

std::optional<std::string> DrivesFolder::Read(const std::string& name) {
  auto bytes = drives_.ReadFile(dir_ + name);
  if (!bytes) return std::nullopt;
  return *bytes;
}

bool DrivesFolder::WriteNew(const std::string& name, std::string_view bytes) {
  return drives_.WriteFile(dir_ + name, bytes) == pc::DosError::kNone;
}

bool DrivesFolder::Replace(const std::string& name, std::string_view bytes) {
  return drives_.WriteFile(dir_ + name, bytes) == pc::DosError::kNone;
}

bool DrivesFolder::Rename(const std::string& from, const std::string& to) {
  return drives_.Rename(dir_ + from, dir_ + to) == pc::DosError::kNone;
}

bool DrivesFolder::Remove(const std::string& name) { return drives_.Delete(dir_ + name) == pc::DosError::kNone; }

std::string StagedName(const std::string& name) { return ScratchName(name, '$'); }
std::string StandbyName(const std::string& name) { return ScratchName(name, '~'); }

std::optional<std::string> SwapFiles(SwapFolder& folder, const std::vector<FileChange>& changes) {
  std::vector<std::string> names;
  for (const auto& c : changes) {
    if (folder.ReadOnly(c.name)) return c.name + " is read-only";
    names.push_back(c.name);
  }
  // Staged and standby names held by something else (a run's leftovers once FinishSwap has settled
  // its journal, or a link planted there) are taken away first, so that moving in, and moving back
  // after a refusal, meet only this run's own files.
  for (const auto& n : names) {
    for (const std::string& spare : {StagedName(n), StandbyName(n)}) {
      if (folder.Exists(spare) && !folder.Remove(spare)) return spare + " could not be removed";
    }
  }
  if (!folder.Replace(kJournal, Journal(kStaging, names))) {
    folder.Remove(kJournal);
    return kJournal + " could not be written";
  }
  for (const auto& c : changes) {
    const std::string staged = StagedName(c.name);
    // A name given twice in changes finds its own staged file here and writes it again, so the
    // later bytes win.
    if ((folder.Exists(staged) && !folder.Remove(staged)) || !folder.WriteNew(staged, c.bytes)) {
      Undo(folder, names);
      return c.name + " could not be written";
    }
  }
  // Has to come before COMMIT, since from then on FinishSwap moves the staged files in without
  // looking at their contents.
  if (!folder.SyncNew()) {
    Undo(folder, names);
    return "the new files could not be synced";
  }
  if (!folder.Replace(kJournal, Journal(kCommit, names))) {
    Undo(folder, names);
    return kJournal + " could not be written";
  }
  std::string failed;
  // Replacing the journal also makes the renames last, so the standby copies go only once the new
  // files are in place. When DONE is what could not be written, failed is still empty and the
  // message names the journal.
  if (!MoveIn(folder, names, &failed) || !folder.Replace(kJournal, Journal(kDone, names))) {
    MoveBack(folder, names);
    Undo(folder, names);
    return (failed.empty() ? kJournal : failed) + " could not be replaced";
  }
  RemoveStandby(folder, names);
  folder.Remove(kJournal);
  return std::nullopt;
}

std::optional<std::string> FinishSwap(SwapFolder& folder) {
  if (!folder.Exists(kJournal)) return std::nullopt;
  const std::optional<std::string> bytes = folder.Read(kJournal);
  if (!bytes) return kJournal + " cannot be read";
  std::vector<std::string> lines = LinesOf(*bytes);
  if (lines.empty()) return kJournal + " is empty";
  const std::string state = lines.front();
  lines.erase(lines.begin());
  if (state == kStaging) {
    Undo(folder, lines);
    return folder.Exists(kJournal) ? std::optional<std::string>(kJournal + " could not be removed") : std::nullopt;
  }
  if (state != kCommit && state != kDone) return kJournal + " is not a journal of the logbook's";
  std::string failed;
  // DONE skips the moves and leaves just the cleaning up. A refusal here moves nothing back: the
  // journal stays so that a later FinishSwap can go on with the names whose staged files remain.
  if (state == kCommit && (!MoveIn(folder, lines, &failed) || !folder.Replace(kJournal, Journal(kDone, lines)))) {
    return (failed.empty() ? kJournal : failed) + " could not be replaced; " + kJournal + " is kept";
  }
  RemoveStandby(folder, lines);
  folder.Remove(kJournal);
  return std::nullopt;
}

}  // namespace skykit::logbook

// Unpacking a pack of N empty files into an empty folder (the command processor's pack "program"),
// in files per second: a linear unpacker keeps the same rate at every N.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/command_processor.h"
#include "pc/drives.h"

namespace {
namespace fs = std::filesystem;
using namespace skykit;

// A zip archive of `files` empty files F0.DAT, F1.DAT, ... in one folder.
std::string MakePack(int files) {
  std::vector<char> buffer(static_cast<std::size_t>(files) * 256 + 4096);
  std::size_t used = 0;
  archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
  for (int i = 0; i < files; ++i) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, ("F" + std::to_string(i) + ".DAT").c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, 0);
    archive_write_header(a, entry);
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  return std::string(buffer.data(), used);
}

void UnpackEmptyFiles(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const fs::path dir = fs::temp_directory_path() / ("skykit-unpack-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "PACK");
  pc::Drives drives;
  drives.Map('C', dir);
  drives.SetCurrentDrive('C');
  if (drives.WriteFile("C:\\PACK\\FILES.EXE", MakePack(files)) != pc::DosError::kNone) {
    state.SkipWithError("cannot write the pack");
    return;
  }
  pc::CommandProcessor cp(drives);
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir / "OUT");
    fs::create_directories(dir / "OUT");
    drives.ChangeDir("C:\\OUT");
    state.ResumeTiming();
    const pc::CommandResult r = cp.Run("C:\\PACK\\FILES.EXE > NUL");
    if (!r.ok()) state.SkipWithError("unpacking failed");
  }
  state.counters["files_per_s"] = benchmark::Counter(files, benchmark::Counter::kIsIterationInvariantRate);
  fs::remove_all(dir);
}
BENCHMARK(UnpackEmptyFiles)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

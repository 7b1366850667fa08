#include "suite/run_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "hosts/audio/bell_sink.h"
#include "hosts/audio/wav_sink.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/screen_dump.h"
#include "pc/bindings.h"
#include "pc/scratch_file.h"
#include "pc/visible_text.h"
#include "suite/interactive_hosts.h"
#include "suite/sdl_loader.h"

namespace skykit::suite {
namespace {

constexpr const char* kNoSoundNotice = "No sound device could be opened: beeps ring the bell (--wav FILE records them)";

// Messages name files and hold what programs and packs said: their control bytes are shown, not sent.
void Say(const std::string& message) { std::fprintf(stderr, "skykit: %s\n", pc::text::Visible(message).c_str()); }

// The files a run leaves, whichever host ran it. The WAV recording is made before the run, so that a
// file that cannot be created stops the run before it starts (the stricter of what the two paths did,
// and what "a failure is never reported as success" asks); the last screen and the sound log are
// written after it.
class RunOutputs {
 public:
  explicit RunOutputs(const RunOptions& o) : o_(o) {}

  // False with `error` set when the WAV file cannot be created.
  bool Open(std::string* error) {
    if (o_.wav.empty()) return true;
    wav_ = hosts::WavSink::Create(o_.wav, error);
    return wav_ != nullptr;
  }
  pc::AudioSink* wav() const { return wav_.get(); }

  // Finishes the WAV and writes the screen and the sound log; false, each failure said on stderr, when
  // one could not be written whole.
  bool Write(const pc::Machine& machine) {
    bool ok = true;
    std::string err;
    if (wav_ && !wav_->Finish(&err)) {
      Say(err);
      ok = false;
    }
    if (!o_.screen_out.empty() && !hosts::WriteScreen(machine, o_.screen_out, &err, o_.cell_width_px())) {
      Say(err);
      ok = false;
    }
    if (!o_.sound_log.empty()) {
      if (!pc::WriteOutputFile(o_.sound_log, hosts::SoundLog(machine), &err)) {
        Say("could not write the sound log: " + err);
        ok = false;
      }
    }
    return ok;
  }

 private:
  const RunOptions& o_;
  std::unique_ptr<hosts::WavSink> wav_;
};

// A run whose own end was a success but whose files could not be written ends with status 2.
int WithOutputs(int exit_status, bool outputs_written) {
  return exit_status == 0 && !outputs_written ? 2 : exit_status;
}

// The run itself, with the host and the WAV bound for exactly its length.
RunEnd RunBound(pc::Machine& machine, const RunOptions& o, pc::Host& host, pc::AudioSink* wav) {
  pc::HostBinding bound(machine, host);
  pc::SinkBinding wav_on(machine.speaker, wav);
  return RunPrograms(machine, o.program, o.args);
}

// What a person hears: the sound card when a device opens; otherwise the bell of the terminal (the
// host's, or the one the window was started from), and one notice that says so.
class Sound {
 public:
  void Open(pc::Machine& machine, hosts::InteractiveHost& host) {
    sink_ = OpenSoundCard();
    if (!sink_) {
      int fd = host.terminal_fd();
      if (fd < 0 && ::isatty(STDERR_FILENO)) fd = STDERR_FILENO;
      sink_ = std::make_unique<hosts::BellSink>(fd);
      if (!host.ShowNotice(kNoSoundNotice, std::chrono::seconds(5))) Say(kNoSoundNotice);
    }
    bound_.emplace(machine.speaker, sink_.get());
  }

 private:
  std::unique_ptr<pc::AudioSink> sink_;
  std::optional<pc::SinkBinding> bound_;
};

}  // namespace

int FailWith(const std::string& message) {
  Say(message);
  return 2;
}

RunEnd RunScripted(pc::Machine& machine, const RunOptions& o, std::vector<hosts::ScriptEvent> events,
                   pc::AudioSink* wav) {
  hosts::HeadlessHost host(std::move(events));
  host.set_time_limit_ns(static_cast<std::uint64_t>(o.time_limit_hours * 3600e9));
  host.set_disk_handler([&machine, &o](int n) { InsertDiskNumber(machine, o, n); });
  return RunBound(machine, o, host, wav);
}

int RunHeadless(const RunOptions& o) {
  pc::Machine machine;
  std::string err;
  if (!ConfigureMachine(machine, o, &err)) return FailWith(err);
  auto script = hosts::ParseKeyScript(o.keys);
  if (!script.error.empty()) return FailWith("key script: " + script.error);
  RunOutputs outputs(o);
  if (!outputs.Open(&err)) return FailWith(err);
  RunEnd end = RunScripted(machine, o, std::move(script.events), outputs.wav());
  const bool written = outputs.Write(machine);
  std::printf("%s\n", pc::text::Visible(end.Describe()).c_str());
  return WithOutputs(end.exit_status, written);
}

int RunInteractive(const RunOptions& o) {
  pc::Machine machine;
  std::string err;
  if (!ConfigureMachine(machine, o, &err)) return FailWith(err);
  // The outputs before the host, as in a headless run: a WAV that cannot be created is said before the
  // terminal is taken over.
  RunOutputs outputs(o);
  if (!outputs.Open(&err)) return FailWith(err);
  std::unique_ptr<hosts::InteractiveHost> host = OpenInteractiveHost(machine, o, &err);
  if (!host) return FailWith(err);
  host->set_disk_change_handler([&machine, &o](int n) { InsertDiskNumber(machine, o, n); });
  // The sound device is looked for once the first screen is out: opening one can take a tenth of a
  // second.
  Sound sound;
  host->AfterFirstFrame([&] { sound.Open(machine, *host); });
  RunEnd end = RunBound(machine, o, *host, outputs.wav());
  const int closed_by = host->close_signal();
  host.reset();  // puts the terminal back before anything is printed
  const bool written = outputs.Write(machine);
  if (closed_by) return 128 + closed_by;
  if (end.kind == EndKind::kRunTimeError) {
    std::fprintf(stderr, "%s: %s\n", end.program.c_str(), pc::text::Visible(end.detail).c_str());
  }
  return WithOutputs(end.exit_status, written);
}

}  // namespace skykit::suite

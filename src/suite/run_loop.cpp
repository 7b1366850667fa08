#include "suite/run_loop.h"

#include <new>
#include <optional>

#include "console/console.h"
#include "console/program.h"
#include "pc/ascii.h"
#include "pc/command_processor.h"
#include "pc/video_mode.h"
#include "suite/registry.h"

namespace skykit::suite {

std::string RunEnd::Describe() const {
  switch (kind) {
    case EndKind::kExitToDos: return "exit to DOS";
    case EndKind::kInputExhausted: return "input exhausted";
    case EndKind::kRunTimeError: return "run-time error: " + detail;
    case EndKind::kHostClosed: return "host closed";
    case EndKind::kTimeLimit: return "time limit";
    case EndKind::kUnknownProgram: return "unknown program: " + detail;
  }
  return "ended";
}

std::string SuiteProgramName(std::string_view file) {
  std::string name = console::ProgramNameOf(file);
  return Programs().count(name) ? name : std::string{};
}

namespace {

// What the BASIC run-time does with an error no handler of the program took: the message goes on the
// text screen below what the program left there, and the program is over (back to DOS). A person sees it
// until the host takes the screen back, and the run's end names it too.
void ShowRunTimeError(console::Console& console, const std::string& program, const std::string& message) {
  pc::Machine& machine = console.machine();
  if (machine.graphics.graphics()) pc::SetVideoMode(machine, pc::VideoMode::kText80x25);
  console.ShowCursor(true);
  console.Color(7, 0);
  if (console.Pos() != 1) console.Print("");
  console.Print("");
  console.Print(message.substr(0, 160) + " in module " + program);
}

// A name that is no program of the suite is a command line for the PC's command processor, as typed
// at the DOS prompt ("INSTALL,T" on disk 1 runs INSTALL.BAT, which starts SKSETUP). The programs it
// starts run here; the run ends as the last of them did.
RunEnd RunCommandLine(pc::Machine& machine, const std::string& line,
                      const std::function<void(const std::string&)>& on_chain) {
  pc::CommandProcessor own(machine.drives);
  pc::CommandProcessor& processor = machine.command_processor() ? *machine.command_processor() : own;
  std::optional<RunEnd> last;
  processor.set_program_runner(
      [&](const std::string& file, const std::string& tail) -> std::optional<pc::CommandResult> {
        if (SuiteProgramName(file).empty()) return std::nullopt;
        last = RunPrograms(machine, file, tail, on_chain);
        return pc::CommandResult{last->exit_status, ""};
      });
  pc::CommandResult result = processor.Run(line);
  processor.set_program_runner({});
  if (last) return *last;
  const std::string said(pc::text::TrimRight(result.output, "\r\n"));
  if (result.ok()) return {EndKind::kExitToDos, line, "", 0};  // a command such as CD, no program
  return {EndKind::kUnknownProgram, line, said.empty() ? line : line + ": " + said, 2};
}

}  // namespace

RunEnd RunPrograms(pc::Machine& machine, const std::string& program, const std::string& args,
                   const std::function<void(const std::string&)>& on_chain) {
  std::string name = SuiteProgramName(program);
  if (name.empty()) {
    // The command tail follows the name directly when it starts with a delimiter (INSTALL,T).
    bool joined = args.empty() || args.front() == ',' || args.front() == ';';
    return RunCommandLine(machine, joined ? program + args : program + " " + args, on_chain);
  }
  std::string command_line = args;
  for (;;) {
    console::Console console(machine);
    console.set_program_check([](std::string_view file) { return !SuiteProgramName(file).empty(); });
    try {
      auto prog = Programs().at(name)(console, command_line);
      prog->Main();
      return {EndKind::kExitToDos, name, "", 0};
    } catch (const console::ChainRequest& chain) {
      std::string next = SuiteProgramName(chain.program_path);
      // StartProgram hands over only to the suite's programs; anything else never runs.
      if (next.empty()) return {EndKind::kUnknownProgram, name, chain.program_path, 2};
      name = next;
      command_line.clear();
      if (on_chain) on_chain(name);
    } catch (const pc::MachineHalt& halt) {
      switch (halt.reason) {
        case pc::HaltReason::kInputExhausted: return {EndKind::kInputExhausted, name, "", 0};
        case pc::HaltReason::kTimeLimit: return {EndKind::kTimeLimit, name, "", 3};
        case pc::HaltReason::kHostClosed: return {EndKind::kHostClosed, name, "", 0};
      }
    } catch (const console::RunTimeError& e) {
      ShowRunTimeError(console, name, e.what());
      return {EndKind::kRunTimeError, name, "error " + std::to_string(e.code()) + ": " + e.what(), 1};
    } catch (const std::bad_alloc&) {
      ShowRunTimeError(console, name, "Out of memory");
      return {EndKind::kRunTimeError, name, "out of memory", 1};
    } catch (const std::exception& e) {
      ShowRunTimeError(console, name, "Internal error");
      return {EndKind::kRunTimeError, name, e.what(), 1};
    } catch (...) {
      ShowRunTimeError(console, name, "Internal error");
      return {EndKind::kRunTimeError, name, "internal error", 1};
    }
  }
}

}  // namespace skykit::suite

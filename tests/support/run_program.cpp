#include "support/run_program.h"

namespace skykit::testing {

std::string RunEnd::Describe() const {
  switch (kind) {
    case EndKind::kExitToDos: return "exit to DOS";
    case EndKind::kInputExhausted: return "input exhausted";
    case EndKind::kRunTimeError: return "run-time error: " + detail;
    case EndKind::kHostClosed: return "host closed";
    case EndKind::kTimeLimit: return "time limit";
    case EndKind::kUnknownProgram: return "unknown program: " + detail;
    case EndKind::kHandedOver: return "hand-over to " + program;
  }
  return "ended";
}

std::string SuiteProgramName(std::string_view file) {
  std::string name = console::ProgramNameOf(file);
  for (std::string_view known : kSuitePrograms) {
    if (name == known) return name;
  }
  return {};
}

RunEnd RunProgram(pc::Machine& machine, const ProgramFactory& factory, const std::string& args) {
  console::Console console(machine);
  console.set_program_check([](std::string_view file) { return !SuiteProgramName(file).empty(); });
  try {
    factory(console, args)->Main();
    return {EndKind::kExitToDos, "", "", 0};
  } catch (const console::ChainRequest& chain) {
    std::string next = SuiteProgramName(chain.program_path);
    if (next.empty()) return {EndKind::kUnknownProgram, "", chain.program_path, 2};
    return {EndKind::kHandedOver, next, chain.program_path, 0};
  } catch (const pc::MachineHalt& halt) {
    switch (halt.reason) {
      case pc::HaltReason::kInputExhausted: return {EndKind::kInputExhausted, "", "", 0};
      case pc::HaltReason::kTimeLimit: return {EndKind::kTimeLimit, "", "", 3};
      case pc::HaltReason::kHostClosed: return {EndKind::kHostClosed, "", "", 0};
    }
    return {EndKind::kHostClosed, "", "", 0};
  } catch (const console::RunTimeError& e) {
    return {EndKind::kRunTimeError, "", "error " + std::to_string(e.code()) + ": " + e.what(), 1};
  } catch (const std::exception& e) {
    return {EndKind::kRunTimeError, "", e.what(), 1};
  }
}

RunEnd RunPrograms(pc::Machine& machine, const Programs& programs, const std::string& program, const std::string& args,
                   const OnChain& on_chain) {
  std::string name = SuiteProgramName(program);
  std::string command_line = args;
  for (;;) {
    auto it = programs.find(name);
    if (it == programs.end()) return {EndKind::kUnknownProgram, program, program + " is not run by this test", 2};
    RunEnd end = RunProgram(machine, it->second, command_line);
    if (end.kind != EndKind::kHandedOver) {
      end.program = name;
      return end;
    }
    if (on_chain) on_chain(end.program);
    if (!programs.count(end.program)) return end;
    name = end.program;
    command_line.clear();
  }
}

}  // namespace skykit::testing

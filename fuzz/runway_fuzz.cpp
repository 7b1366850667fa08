// runway.dat records of any content (counts out of range, NaN and infinite coordinates, odd lengths)
// through the reader and the diagram viewer, as SKRUNWAY's View shows them, and the entry's ordering.
#include <filesystem>
#include <string>

#include "console/settings.h"
#include "fuzz_drive.h"
#include "runway/diagram/diagram.h"
#include "runway/runway_data.h"

namespace {

using namespace skykit;

// Input: flags (bit 0 CGA, bit 1 answer Y to "Print (Y-N)", bits 2-3 printer type), the airport number
// (2 bytes, little-endian), then the bytes of runway.dat.
void RunOnce(fuzz::InputCutter in) {
  const std::uint8_t flags = in.Byte();
  const int number = in.Word();
  fuzz::PutFile("SKY/RUNWAY.DAT", in.Rest());

  const bool print = flags & 2;
  fuzz::ScriptedMachine sm(print ? "Y" : "N");
  static const std::filesystem::path printout = fuzz::ScratchDrive() / "LPT1.PRN";
  if (print) {
    std::filesystem::remove(printout);
    sm.machine.printers.Map(1, printout);
  }
  console::Console c(sm.machine);
  console::SuiteSettings settings;
  settings.video_card = flags & 1 ? "CGA" : "EGA";
  static const char* const kPrinters[] = {"EPS", "IBM", "HPL", "???"};
  settings.printer_type = kPrinters[(flags >> 2) & 3];

  runway::RunwayRecord record = runway::ReadRunways(c, "C:\\SKY\\RUNWAY.DAT", number);
  runway::RunwaySet set = runway::RunwaysOf(record);
  for (const auto& r : set) (void)runway::diagram::CentreLineDashes(r.length);
  runway::RunwaySet ordered = set;
  runway::SortLongestFirst(ordered);
  runway::InitialLayout(ordered);
  if (!record.HasDiagram()) return;
  runway::diagram::AirportFacts facts{number, "MEIGS", "IL", "592", "CHICAGO HEIGHTS", "114.2", "120.55"};
  try {
    (void)runway::diagram::ViewRunways(c, settings, facts, set);
  } catch (const pc::MachineHalt&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}

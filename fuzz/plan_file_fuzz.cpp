// NAME.PLN of any content, with a NAVAIDS.DAT of any content beside it: a damaged file is named with
// its fault, a plan read is written back the same, and its points are found and its log worked out.
#include <string>
#include <vector>

#include "fuzz_drive.h"
#include "plan/plan_text.h"
#include "plan/route.h"

namespace {

using namespace skykit;

// Input: the length of NAVAIDS.DAT (2 bytes), NAVAIDS.DAT, then NAME.PLN.
void RunOnce(fuzz::InputCutter in) {
  const std::size_t navaids_length = in.Word();
  fuzz::PutFile("SKY/NAVAIDS.DAT", in.Piece(navaids_length));
  const plan::PlanRead read = plan::ParsePlan(in.Rest());
  if (!read.plan) {
    if (read.damage.empty()) __builtin_trap();
    return;
  }
  const std::string written = plan::FormatPlan(*read.plan);
  const plan::PlanRead again = plan::ParsePlan(written);
  if (!again.plan || plan::FormatPlan(*again.plan) != written) __builtin_trap();
  console::Console c(fuzz::ScratchMachine());
  plan::PointFinder finder(c, "C:\\SKY\\");
  (void)plan::ResolvePlan(*read.plan, finder, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}

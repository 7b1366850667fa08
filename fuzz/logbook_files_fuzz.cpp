// The logbook's day log, LOGTOTAL. and documentation page of any content: reading, adding the day's
// flight to the totals, writing both back, editing the page and building the printed report.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fuzz_drive.h"
#include "logbook/log_files.h"
#include "logbook/page.h"
#include "logbook/report.h"

namespace {

using namespace skykit;

// Input: day log length (2 bytes), totals length (2), page length (2), edit key count (1) and keys,
// the day log, the totals, then the page.
void RunOnce(fuzz::InputCutter in) {
  const std::size_t log_length = in.Word();
  const std::size_t totals_length = in.Word();
  const std::size_t page_length = in.Word();
  const std::string_view keys = in.Piece(in.Byte() % 64);
  const std::string_view log_bytes = in.Piece(log_length);
  const std::string_view totals_bytes = in.Piece(totals_length);
  const std::string_view page_bytes = in.Piece(page_length);

  logbook::PageText page(page_bytes);
  if (page.bytes().size() != static_cast<std::size_t>(logbook::kPageBytes)) __builtin_trap();
  for (char k : keys) {
    switch (static_cast<std::uint8_t>(k) % 16) {
      case 0: page.Left(); break;
      case 1: page.Right(); break;
      case 2: page.Up(); break;
      case 3: page.Down(); break;
      case 4: page.Tab(); break;
      case 5: (void)page.Enter(); break;
      case 6: page.Home(); break;
      case 7: page.End(); break;
      case 8: page.Top(); break;
      case 9: page.LastLine(); break;
      case 10: page.Insert(); break;
      case 11: page.Delete(); break;
      case 12: page.Backspace(); break;
      case 13: page.set_cursor(static_cast<std::uint8_t>(k) * 7); break;
      default: page.Type(static_cast<char>(32 + static_cast<std::uint8_t>(k) % 95)); break;
    }
    if (page.bytes().size() != static_cast<std::size_t>(logbook::kPageBytes)) __builtin_trap();
    if (page.cursor() < 1 || page.cursor() > logbook::kPageCells) __builtin_trap();
  }
  for (int k = 1; k <= logbook::kPageLines; ++k) (void)page.Line(k);

  logbook::DayLog log;
  logbook::LogTotals totals;
  try {
    log = logbook::ParseDayLog(log_bytes);
  } catch (const console::RunTimeError&) {}
  try {
    totals = logbook::ParseTotals(totals_bytes);
  } catch (const console::RunTimeError&) {}
  logbook::AddFlight(totals, log);

  // What is saved reads back as saved: a day log with its quotes as apostrophes, totals exactly (they
  // are kept in the form they are written in), so a day saved again and again never drifts.
  const logbook::DayLog log_again = logbook::ParseDayLog(logbook::FormatDayLog(log));
  for (std::size_t i = 0; i < log.fields.size(); ++i) {
    std::string expected = log.fields[i];
    std::replace(expected.begin(), expected.end(), '"', '\'');
    if (log_again.fields[i] != expected) __builtin_trap();
  }
  const logbook::LogTotals again = logbook::ParseTotals(logbook::FormatTotals(totals));
  std::vector<double> before{totals.dual, totals.solo, totals.total, totals.cross_country, totals.night, totals.day};
  std::vector<double> after{again.dual, again.solo, again.total, again.cross_country, again.night, again.day};
  before.insert(before.end(), totals.classes.begin(), totals.classes.end());
  after.insert(after.end(), again.classes.begin(), again.classes.end());
  bool finite = true;
  for (double v : before) finite = finite && std::isfinite(v);
  if (finite && before != after) __builtin_trap();
  if (again.landings != totals.landings || again.ils_approaches != totals.ils_approaches) __builtin_trap();
  (void)logbook::BuildReport(log, "Baron VonFlightSim", totals, page_bytes);
  (void)logbook::BuildReport(log, "Baron VonFlightSim", totals, page.bytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOnce(fuzz::InputCutter(data, size));
  return 0;
}

// A CSV import of any content (the logbook's own layout, ForeFlight's, MyFlightbook's, ...), and the
// flights file it is kept in: refused with a message naming a line, or flights and day logs that are
// written and read back.
#include <string>
#include <vector>

#include "fuzz_drive.h"
#include "logbook/flights.h"
#include "logbook/layouts.h"
#include "logbook/log_files.h"
#include "logbook/records.h"

namespace {

using namespace skykit;

// The file as `skykit logbook import` takes it: its flights, and the flights file they are kept in.
void ImportAsFlights(std::string_view text, logbook::DateOrder order) {
  std::vector<std::string> errors;
  auto imported = logbook::ImportFlights(text, order, &errors);
  if (!imported) {
    if (errors.empty()) __builtin_trap();
    return;
  }
  std::vector<logbook::Flight> flights;
  for (const auto& f : *imported) flights.push_back(f.flight);
  std::string why;
  if (!logbook::ParseFlightsFile(logbook::FormatFlightsFile(flights), &why)) __builtin_trap();
}

// The file as day logs: each must read back as SKLOGBK reads it.
void ImportAsDayLogs(std::string_view text, logbook::DateOrder order) {
  std::string error;
  auto imported = logbook::ImportCsv(text, &error, order);
  if (!imported) {
    if (error.empty()) __builtin_trap();
    return;
  }
  for (const logbook::DatedLog& d : *imported) {
    try {
      (void)logbook::ParseDayLog(logbook::FormatDayLog(d.log));
    } catch (const console::RunTimeError&) {
      __builtin_trap();
    }
  }
}

}  // namespace

// Input: which reader (1 byte: the import as flights, as day logs, or a flights file) and the date
// order (the same byte), then the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputCutter in(data, size);
  const std::uint8_t choice = in.Byte();
  constexpr logbook::DateOrder kOrders[] = {logbook::DateOrder::kFromFile, logbook::DateOrder::kMonthFirst,
                                            logbook::DateOrder::kDayFirst};
  const logbook::DateOrder order = kOrders[(choice >> 2) % 3];
  const std::string_view text = in.Rest();
  switch (choice % 3) {
    case 0: ImportAsFlights(text, order); break;
    case 1: ImportAsDayLogs(text, order); break;
    default: {
      std::string why;
      (void)logbook::ParseFlightsFile(text, &why);
    }
  }
  return 0;
}

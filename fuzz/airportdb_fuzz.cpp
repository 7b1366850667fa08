// AIRPORT.DAT, RECORD.IDX and one letter index of any content: lookups by number, the letter index
// scan and the name/number search of both programs end in a record or a not-found, never a crash.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "airportdb/airportdb.h"
#include "airportdb/search.h"
#include "fuzz_drive.h"

namespace {

using namespace skykit;

// Input: RECORD.IDX length (2 bytes), letter index length (2), search text length (1), the search text,
// RECORD.IDX, the letter index, AIRPORT.DAT. The letter index belongs to the search text's first letter.
void RunOnce(fuzz::InputCutter in) {
  const std::size_t index_length = in.Word();
  const std::size_t letter_length = in.Word();
  const std::string text(in.Piece(in.Byte() % 24));
  const std::string_view record_idx = in.Piece(index_length);
  const std::string_view letter_idx = in.Piece(letter_length);
  const std::string_view airport_dat = in.Rest();

  static const std::filesystem::path dir = fuzz::ScratchDrive() / "SKY" / "AIRPORT";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const char letter = text.empty() ? 'A' : text.front();
  fuzz::PutFile("SKY/AIRPORT/RECORD.IDX", record_idx);
  fuzz::PutFile("SKY/AIRPORT/AIRPORT.DAT", airport_dat);
  if (std::isalpha(static_cast<unsigned char>(letter))) {
    fuzz::PutFile(
        std::string("SKY/AIRPORT/") + static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) + ".IDX",
        letter_idx);
  }

  pc::Machine m;
  fuzz::MapScratch(m);
  console::Console c(m);
  airportdb::AirportFiles files(c, "C:\\SKY\\AIRPORT");
  const int count = files.AirportCount();
  airportdb::AirportRecord record;
  for (int number : {-1, 0, 1, 2, 3, count - 1, count, count + 1, 9998, 9999, 32767, 65535}) {
    for (auto periods : {airportdb::NamePeriods::kRemove, airportdb::NamePeriods::kKeep}) {
      const airportdb::AirportRecord before = record;
      const bool found = files.LoadAirport(number, record, periods);
      if (found == record.not_found) __builtin_trap();
      // Not found leaves everything but the flag as it was.
      if (!found &&
          (record.fields != before.fields || record.number != before.number || record.record != before.record)) {
        __builtin_trap();
      }
      if (found && (record.number != number || record.record < 1)) __builtin_trap();
    }
  }
  {
    airportdb::LetterIndex index(files, letter);
    const int last = index.Last();
    for (int k = 0; k <= std::min(last, 64) + 1; ++k) {
      if (int n = index.Number(k); n > 0) (void)files.LoadAirport(n, record, airportdb::NamePeriods::kKeep);
    }
    (void)index.Number(last);
    (void)index.Number(last + 1);
  }
  for (const auto* constants : {&airportdb::kRunwaySearch, &airportdb::kFindSearch}) {
    airportdb::SearchState state;
    airportdb::AirportRecord current;
    airportdb::SearchAirports(files, *constants, text, state, current);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}

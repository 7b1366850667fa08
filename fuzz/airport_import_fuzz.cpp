// `skykit airport import` of a CSV of any content (OurAirports' airports.csv, the export's own layout,
// ...) into an airport data base of any content: all or nothing, every refused row named, and the
// airports added are in the data base read again.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "airdb/airport_book.h"
#include "airdb/host_commands.h"
#include "fuzz_drive.h"

namespace {

using namespace skykit;

constexpr const char* kDir = "C:\\SKY\\AIRPORT\\";

std::optional<std::string> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Input: the length of AIRPORT.DAT (2 bytes), AIRPORT.DAT, the length of RECORD.IDX (2 bytes),
// RECORD.IDX, then the CSV file.
void RunOnce(fuzz::InputCutter in) {
  // Each run starts from its own data base: a commit of the run before leaves indexes behind.
  const std::filesystem::path base = fuzz::ScratchDrive() / "SKY/AIRPORT";
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  const std::size_t data_length = in.Word();
  fuzz::PutFile("SKY/AIRPORT/AIRPORT.DAT", in.Piece(data_length));
  const std::size_t index_length = in.Word();
  fuzz::PutFile("SKY/AIRPORT/RECORD.IDX", in.Piece(index_length));
  const std::string csv(in.Rest());
  const auto data_before = FileBytes(base / "AIRPORT.DAT");
  const auto index_before = FileBytes(base / "RECORD.IDX");

  console::Console c(fuzz::ScratchMachine());
  const auto read_csv = [&](const std::string&, std::string*) { return std::optional<std::string>(csv); };
  const airdb::HostResult result = airdb::AirportCommand(c, kDir, {"import", "airports.csv"}, read_csv);
  if (result.status != 0) {
    if (result.err.empty()) __builtin_trap();
    // Refused: nothing was written.
    if (result.status == 2 &&
        (FileBytes(base / "AIRPORT.DAT") != data_before || FileBytes(base / "RECORD.IDX") != index_before)) {
      __builtin_trap();
    }
    return;
  }
  std::string error;
  const auto book = airdb::AirportBook::Load(c, kDir, &error);
  if (!book) __builtin_trap();
  // Each line of the output is "NUMBER NAME" of an airport added.
  for (std::size_t at = 0; at < result.out.size();) {
    const std::size_t end = std::min(result.out.find('\n', at), result.out.size());
    const int number = std::atoi(result.out.c_str() + at);
    if (!book->records().InUse(number)) __builtin_trap();
    at = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}

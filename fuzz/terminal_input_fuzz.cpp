// Bytes from a terminal in any order and any pieces: the whole-input decoder and the streaming parser
// the terminal host feeds read by read agree once every timeout has passed.
#include <string>
#include <vector>

#include "fuzz_drive.h"
#include "hosts/terminal/terminal_input.h"

namespace {

using namespace skykit;

// A control sequence that has not ended within its first 64 bytes is noise: the streaming parser drops
// what it has so far without waiting for the end, the whole-input decoder sees the end. Both are fine.
bool HasOverlongSequence(std::string_view bytes) {
  for (std::size_t at = bytes.find('\x1b'); at != std::string_view::npos; at = bytes.find('\x1b', at + 1)) {
    std::size_t i = at + 2;
    while (i < bytes.size() && static_cast<std::uint8_t>(bytes[i]) >= 0x20 &&
           static_cast<std::uint8_t>(bytes[i]) <= 0x3F)
      ++i;
    if (i - at >= 60) return true;
  }
  return false;
}

// Input: the bytes, cut into reads by the lengths of a leading count byte and length bytes; reads
// arrive 1 ms apart, well within the escape timeout.
void RunOnce(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::vector<hosts::TerminalEvent> whole = hosts::DecodeTerminalInput(all);
  for (const auto& e : whole) {
    if (e.kind == hosts::TerminalEvent::Kind::kDiskChange && (e.disk < 1 || e.disk > 3)) __builtin_trap();
  }

  fuzz::InputCutter in(data, size);
  const int reads = in.Byte() % 8;
  std::vector<std::size_t> lengths;
  for (int i = 0; i < reads; ++i) lengths.push_back(in.Byte() % 16);
  const std::string_view bytes = in.Rest();

  hosts::TerminalInputParser parser;
  std::vector<hosts::TerminalEvent> streamed;
  std::int64_t now = 1000;
  std::size_t at = 0;
  for (std::size_t length : lengths) {
    auto piece = bytes.substr(std::min(at, bytes.size()), length);
    at += piece.size();
    auto got = parser.Feed(piece, now);
    streamed.insert(streamed.end(), got.begin(), got.end());
    (void)parser.PendingTimeoutMs(now);
    ++now;
  }
  auto got = parser.Feed(bytes.substr(std::min(at, bytes.size())), now);
  streamed.insert(streamed.end(), got.begin(), got.end());
  got = parser.Expire(now + hosts::TerminalInputParser::kEscapeTimeoutMs + 1);
  streamed.insert(streamed.end(), got.begin(), got.end());
  if (parser.pending()) __builtin_trap();
  if (!HasOverlongSequence(bytes) && streamed != hosts::DecodeTerminalInput(bytes)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOnce(data, size);
  return 0;
}

#pragma once
// What a suite pack (a zip archive) will write when it is unpacked, read from its entry headers
// without unpacking anything: for the installer's free-space check before copying.
#include <cstdint>
#include <optional>
#include <string_view>

namespace skykit::pc {

// The sum of the pack's file sizes; nullopt when the bytes are not a readable pack.
std::optional<std::uint64_t> PackContentBytes(std::string_view pack);

}  // namespace skykit::pc

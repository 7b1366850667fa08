#pragma once
// Paths through SKUTIL's menu bar from its first title, shared by its own screen tests and the suite's
// bad-input runs.

namespace skykit::testing::util_keys {

inline constexpr const char* kOpenPilot = "{Enter}{Enter}";  // Settings, Pilot and Colours
inline constexpr const char* kOpenVideo = "{Enter}{Down}{Down}{Enter}";
inline constexpr const char* kCheckAirports = "{Right}{Enter}{Enter}";
inline constexpr const char* kRebuildAirports = "{Right}{Enter}{Down}{Enter}";
inline constexpr const char* kCheckAircraft = "{Right}{Enter}{Down}{Down}{Enter}";
inline constexpr const char* kRestore = "{Right}{Right}{Enter}{Enter}";
inline constexpr const char* kPrinterTest = "{Right}{Right}{Enter}{Down}{Enter}";

}  // namespace skykit::testing::util_keys

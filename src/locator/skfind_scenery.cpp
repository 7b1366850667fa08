// Matching the chosen airport against the scenery designer's sceneries, and the memory dialogue that
// may set CONFIG.AD1 for the chosen one.
#include <optional>

#include "console/basic/numbers.h"
#include "locator/picklist.h"
#include "locator/private/locator_program.h"
#include "locator/scenery_rules.h"

namespace skykit::locator {

using console::Console;

namespace {

constexpr int kReadOnly = 0;
constexpr int kReadWrite = 2;
constexpr int kNormalFiles = 0;

// The size of a file of the simulator directory, or nothing when it cannot be opened.
std::optional<std::int64_t> SizeOf(Console& c, const std::string& path) {
  console::FileResult f = c.FileOpen(path + '\0', kReadOnly);
  if (f.err != 0) return std::nullopt;
  const std::int64_t size = c.FileSize(f.handle);
  c.FileClose(f.handle);
  return size;
}

// Bytes at a 0-based offset of an open file; shorter when the file ends first.
std::string ReadAt(Console& c, int handle, std::size_t offset, std::size_t width) {
  std::string bytes(width, '\0');
  c.FileSeek(handle, static_cast<std::int64_t>(offset) + 1);
  console::TransferResult got = c.FileRead(handle, bytes);
  bytes.resize(static_cast<std::size_t>(std::max(got.count, 0)));
  return bytes;
}

std::int32_t Int32(std::string_view bytes) {
  std::uint32_t v = 0;
  for (std::size_t i = 4; i-- > 0;) v = (v << 8) | static_cast<std::uint8_t>(bytes[i]);
  return static_cast<std::int32_t>(v);
}

std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

Locator::SceneryOutcome Locator::MatchScenery() {
  const std::string& sim = settings_.simulator_dir;
  ReadConfig();
  const double north = console::Val(airport_.field(airportdb::kNorth));
  const double east = console::Val(airport_.field(airportdb::kEast));

  console::FarBlock store(kMatchStoreBytes);
  const int capacity = kMatchStoreBytes / kMatchEntryWidth;
  int count = 0;
  bool overflow = false;
  for (int err = c_.FindFirst(sim + "*.SC1", kNormalFiles); err == 0; err = c_.FindNext()) {
    const std::string found = c_.FoundName();
    console::FileResult f = c_.FileOpen(sim + found + '\0', kReadOnly);
    if (f.err != 0) continue;
    const std::string east_bytes = ReadAt(c_, f.handle, kSceneryEastOffset, 4);
    const std::string north_bytes = ReadAt(c_, f.handle, kSceneryNorthOffset, 4);
    c_.FileClose(f.handle);
    if (east_bytes.size() < 4 || north_bytes.size() < 4) continue;  // too short to hold a reference point
    const double scenery_east = console::Val(DecodeCoordinate(Int32(east_bytes)));
    const double scenery_north = console::Val(DecodeCoordinate(Int32(north_bytes)));
    if (!SceneryMatches(north, east, scenery_north, scenery_east)) continue;
    if (count == capacity) {
      overflow = true;
      break;
    }
    ++count;
    store.PutFarRecord(0, count, PaddedSceneryName(found));
  }

  if (count == 0) {
    SceneryNotice("No A&SD scenery found to match airport.");
    c_.WaitTicks(12);
    SceneryNotice("Flying with scenery currently loaded.");
    c_.WaitSeconds(1);
    return SceneryOutcome::kGoOn;
  }
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    std::string entry(kMatchEntryWidth, ' ');
    store.GetFarRecord(0, i, entry);
    names.push_back(entry);
  }
  if (overflow) ShowStoreFull(count, "sceneries");
  if (count == 1) {
    scenery_ = names.front();
  } else {
    Window(8, 35, 10, 70, 0, 46, "Matches = " + console::StrNumber(count), 80, 0);
    c_.PrintAt("Your airport may be found within ", 8, 36, Attr(0, 46));
    c_.PrintAt("any one of the A&SD scenery files", 9, 36, Attr(0, 46));
    c_.PrintAt("displayed. Select one please.    ", 10, 36, Attr(0, 46));
    PickListParams list;
    list.top = 4;
    list.left = 10;
    list.bottom = 20;
    list.right = 25;
    list.title = "Scenery";
    list.frame_attr = Attr(15, 57);
    list.normal_attr = Attr(15, 57);
    list.highlight_attr = Attr(57, 15);
    list.mouse = mouse_;
    if (mouse_) c_.MouseSetCell(10, 4);
    PickResult picked = PickList(c_, names, list);
    if (picked.cancelled) {
      c_.ErrorTone();
      return SceneryOutcome::kCancel;
    }
    std::string chosen = picked.text;
    Console::TrimControl(chosen, 3);
    chosen = chosen.substr(0, kMatchEntryWidth);
    Console::UpperCase(chosen);
    scenery_ = chosen;
  }

  for (;;) {
    ReadConfig();
    const std::string base = SceneryBase(scenery_);
    bool static_short = false;
    bool dynamic_short = false;
    if (auto size = c_.FileExists(sim + base + ".DY1") ? SizeOf(c_, sim + base + ".DY1") : std::nullopt) {
      required_dynamic_ = RequiredSize(*size);
      dynamic_short = required_dynamic_ > current_dynamic_;
    }
    if (auto size = c_.FileExists(sim + base + ".SC1") ? SizeOf(c_, sim + base + ".SC1") : std::nullopt) {
      required_static_ = RequiredSize(*size);
      static_short = required_static_ > current_static_;
    }
    if (required_static_ >= kStaticLimit || required_dynamic_ >= kDynamicLimit) {
      Window(19, 15, 19, 65, 15, 44, {}, 80);
      c_.Sound(1600, 1);
      console::PrintCentered(c_, 19, "Memory requirements exceed FS4 limits.", Attr(15, 44));
      c_.WaitSeconds(1);
      return SceneryOutcome::kCancel;
    }
    RestoreScreen();
    if (required_dynamic_ <= kMinimumDynamic) required_dynamic_ = kMinimumDynamic;

    Window(14, 10, 19, 70, 0, 15, " Selected scenery: " + scenery_ + " ", 80);
    console::PrintCentered(c_, 14, "Auto set your A&SD MEMORY for this scenery?", Attr(0, 15));
    console::PrintCentered(c_, 18,
                           "Required: STATIC " + Whole(required_static_) + "   DYNAMIC " + Whole(required_dynamic_),
                           Attr(0, 15));
    console::PrintCentered(c_, 19,
                           "Current : STATIC " + Whole(current_static_) + "   DYNAMIC " + Whole(current_dynamic_),
                           Attr(44, 15));
    const int answer = AskTwoChoice(15, 0, Attr(0, 15));
    if (answer == kCancelChoice) return SceneryOutcome::kCancel;
    if (answer == kLeftChoice) {
      return WriteConfig(required_static_, required_dynamic_) ? SceneryOutcome::kGoOn : SceneryOutcome::kCancel;
    }
    if (answer != kRightChoice) return SceneryOutcome::kGoOn;
    if (!static_short && !dynamic_short) {
      return WriteConfig(current_static_, current_dynamic_) ? SceneryOutcome::kGoOn : SceneryOutcome::kCancel;
    }
    ShowShortage();
  }
}

void Locator::ReadConfig() {
  console::FileResult f = c_.FileOpen(settings_.simulator_dir + kConfigName + '\0', kReadWrite);
  if (f.err != 0) return;
  std::string sizes = ReadAt(c_, f.handle, kStaticSizeOffset, 6);
  c_.FileClose(f.handle);
  sizes.resize(6, '\0');  // a short file reads as zero bytes, as an unwritten record does
  auto byte = [&sizes](std::size_t i) { return static_cast<std::uint8_t>(sizes[i]); };
  current_static_ = ReadSize(byte(0), byte(1));
  current_dynamic_ = ReadSize(byte(2), byte(3));
  current_third_ = ReadSize(byte(4), byte(5));
}

bool Locator::WriteConfig(double static_size, double dynamic_size) {
  console::FileResult f = c_.FileOpen(settings_.simulator_dir + kConfigName + '\0', kReadWrite);
  if (f.err != 0) {
    c_.Sound(60, 2);
    return false;
  }
  std::string image(static_cast<std::size_t>(std::max<std::int64_t>(c_.FileSize(f.handle), 0)), '\0');
  const console::TransferResult got = c_.FileRead(f.handle, image);
  c_.FileClose(f.handle);
  image.resize(static_cast<std::size_t>(std::max(got.count, 0)));
  std::string name = scenery_;
  name.resize(kConfigNameWidth, ' ');
  // The fields are patched in a copy, and the file replaced whole: a disk that refuses it leaves the
  // old CONFIG.AD1, and the launch is abandoned as for a file that would not open. A short file grows
  // with zero bytes up to a field written past its end, as a write after a seek would.
  auto put = [&image](std::size_t offset, std::string_view bytes) {
    if (image.size() < offset + bytes.size()) image.resize(offset + bytes.size(), '\0');
    image.replace(offset, bytes.size(), bytes);
  };
  put(kConfigNameOffset, name);
  put(kStaticSizeOffset, WriteSize(static_size));
  put(kDynamicSizeOffset, WriteSize(dynamic_size));
  put(kThirdSizeOffset, WriteSize(current_third_));
  if (c_.FileReplace(settings_.simulator_dir + kConfigName, image) != 0) {
    c_.Sound(60, 2);
    return false;
  }
  return true;
}

void Locator::ShowShortage() {
  Window(19, 15, 19, 65, 15, 44);
  console::PrintCentered(c_, 19, "Not Enough Memory! Answer YES.", Attr(15, 44));
  for (int i = 0; i < 3; ++i) {
    for (double hz : {1600.0, 1000.0, 1600.0, 1000.0}) c_.Sound(hz, 0.6);
  }
  c_.WaitTicks(9);
}

void Locator::SceneryNotice(std::string_view text) {
  Window(19, 15, 19, 65, 15, 44, {}, 80);
  console::PrintCentered(c_, 19, text, Attr(15, 44));
}

}  // namespace skykit::locator

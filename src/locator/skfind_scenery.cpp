// Matching the chosen airport against the scenery designer's sceneries, and the memory dialogue that
// may set CONFIG.AD1 for the chosen one.
#include <optional>

#include "console/basic/numbers.h"
#include "locator/picklist.h"
#include "locator/private/locator_program.h"
#include "locator/scenery_rules.h"

namespace skykit::locator {

using console::Console;
using enum console::Colour;

namespace {

constexpr int kReadOnly = 0;
constexpr int kNormalFiles = 0;
constexpr std::size_t kConfigFileLimit = 64 * 1024;

// The scenery dialogue's windows grow from their centre, 80 retraces a step; each call gives its colours.
const console::WindowParams kSceneryLook{
    .style = console::kDoubleFrame, .explode = 80, .shadow = console::kDimShadowLeft};

// The size of a file of the simulator directory, or nothing when it is missing or cannot be opened.
std::optional<std::int64_t> SizeIfPresent(Console& c, const std::string& path) {
  if (!c.FileExists(path)) return std::nullopt;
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

std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

Locator::SceneryOutcome Locator::MatchScenery() {
  ReadConfig();
  SceneryMatchList matches;
  const bool complete = CollectSceneries(matches);
  if (matches.count() == 0) {
    SceneryNotice("No A&SD scenery found to match airport.");
    c_.WaitTicks(12);
    SceneryNotice("Flying with scenery currently loaded.");
    c_.WaitSeconds(1);
    return SceneryOutcome::kGoOn;
  }
  const std::vector<std::string> names = matches.Names();
  if (!complete) ShowStoreFull(matches.count(), "sceneries");
  if (!ChooseScenery(names)) return SceneryOutcome::kCancel;
  return SetSceneryMemory();
}

bool Locator::CollectSceneries(SceneryMatchList& matches) {
  const std::string& sim = settings_.simulator_dir;
  const double north = console::Val(airport_.field(airportdb::kNorth));
  const double east = console::Val(airport_.field(airportdb::kEast));
  for (int err = c_.FindFirst(sim + "*.SC1", kNormalFiles); err == 0; err = c_.FindNext()) {
    const std::string found = c_.FoundName();
    console::FileResult f = c_.FileOpen(sim + found + '\0', kReadOnly);
    if (f.err != 0) continue;
    const std::string east_bytes = ReadAt(c_, f.handle, kSceneryEastOffset, 4);
    const std::string north_bytes = ReadAt(c_, f.handle, kSceneryNorthOffset, 4);
    c_.FileClose(f.handle);
    if (!ReferenceMatches(north, east, east_bytes, north_bytes)) continue;
    if (!matches.Add(PaddedSceneryName(found))) return false;
  }
  return true;
}

bool Locator::ChooseScenery(const std::vector<std::string>& names) {
  if (names.size() == 1) {
    scenery_ = names.front();
    return true;
  }
  const std::string title = "Matches = " + console::StrNumber(static_cast<double>(names.size()));
  Window(kSceneryLook.In(kBlack, kYellow, kBlack).At(8, 35, 10, 70).Titled(title));
  const int text = Attr(kBlack, kYellow);
  c_.PrintAt("Your airport may be found within ", 8, 36, text);
  c_.PrintAt("any one of the A&SD scenery files", 9, 36, text);
  c_.PrintAt("displayed. Select one please.    ", 10, 36, text);
  if (mouse_) c_.MouseSetCell(10, 4);
  const PickResult picked = PickList(c_, names, {.right = 25, .title = "Scenery", .mouse = mouse_});
  if (picked.cancelled) {
    c_.ErrorTone();
    return false;
  }
  scenery_ = PickedSceneryName(picked.text);
  return true;
}

Locator::SceneryOutcome Locator::SetSceneryMemory() {
  const auto written = [](bool ok) { return ok ? SceneryOutcome::kGoOn : SceneryOutcome::kCancel; };
  for (;;) {
    ReadConfig();
    const std::string base = settings_.simulator_dir + SceneryBase(scenery_);
    const std::optional<std::int64_t> dynamic_size = SizeIfPresent(c_, base + ".DY1");
    const std::optional<std::int64_t> static_size = SizeIfPresent(c_, base + ".SC1");
    memory_ = AssessMemory(memory_, static_size, dynamic_size, current_static_, current_dynamic_);
    if (memory_.over_limit) {
      SceneryNoticeWindow();
      c_.Sound(1600, 1);
      console::PrintCentered(c_, 19, "Memory requirements exceed FS4 limits.", Attr(kWhite, kLightRed));
      c_.WaitSeconds(1);
      return SceneryOutcome::kCancel;
    }
    RestoreScreen();

    const int text = Attr(kBlack, kWhite);
    Window(kSceneryLook.In(kBlack, kWhite).At(14, 10, 19, 70).Titled(" Selected scenery: " + scenery_ + " "));
    console::PrintCentered(c_, 14, "Auto set your A&SD MEMORY for this scenery?", text);
    console::PrintCentered(
        c_, 18, "Required: STATIC " + Whole(memory_.required_static) + "   DYNAMIC " + Whole(memory_.required_dynamic),
        text);
    console::PrintCentered(c_, 19,
                           "Current : STATIC " + Whole(current_static_) + "   DYNAMIC " + Whole(current_dynamic_),
                           Attr(kLightRed, kWhite));
    switch (MemoryStepFor(AskTwoChoice(15, 0, text), memory_.short_of_memory())) {
      case MemoryStep::kSetRequired: return written(WriteConfig(memory_.required_static, memory_.required_dynamic));
      case MemoryStep::kKeepSizes: return written(WriteConfig(current_static_, current_dynamic_));
      case MemoryStep::kCancel: return SceneryOutcome::kCancel;
      case MemoryStep::kFlyAsSet: return SceneryOutcome::kGoOn;
      case MemoryStep::kShortage: ShowShortage(); break;
    }
  }
}

void Locator::ReadConfig() {
  // Only read: a read-only CONFIG.AD1 shows its real sizes.
  console::FileResult f = c_.FileOpen(settings_.simulator_dir + kConfigName + '\0', kReadOnly);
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
  console::FileResult f = c_.FileOpen(settings_.simulator_dir + kConfigName + '\0', kReadOnly);
  if (f.err != 0) {
    c_.Sound(60, 2);
    return false;
  }
  // The file is patched in a copy of it whole; one far past its fields is not the designer's file.
  const std::int64_t size = std::max<std::int64_t>(c_.FileSize(f.handle), 0);
  if (size > static_cast<std::int64_t>(kConfigFileLimit)) {
    c_.FileClose(f.handle);
    c_.Sound(60, 2);
    return false;
  }
  std::string image(static_cast<std::size_t>(size), '\0');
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
  if (!ReplaceSimulatorFile(kConfigName, image)) {
    c_.Sound(60, 2);
    FlightNotice(std::string(kConfigName) + " could not be written: it is as it was.");
    return false;
  }
  return true;
}

void Locator::ShowShortage() {
  Window(kRefusalLook.At(19, 15, 19, 65));
  console::PrintCentered(c_, 19, "Not Enough Memory! Answer YES.", Attr(kWhite, kLightRed));
  for (int i = 0; i < 3; ++i) {
    for (double hz : {1600.0, 1000.0, 1600.0, 1000.0}) c_.Sound(hz, 0.6);
  }
  c_.WaitTicks(9);
}

void Locator::SceneryNoticeWindow() { Window(kSceneryLook.In(kWhite, kLightRed).At(19, 15, 19, 65)); }

void Locator::SceneryNotice(std::string_view text) {
  SceneryNoticeWindow();
  console::PrintCentered(c_, 19, text, Attr(kWhite, kLightRed));
}

}  // namespace skykit::locator

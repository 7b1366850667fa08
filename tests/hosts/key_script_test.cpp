#include "hosts/headless/key_script.h"

#include <gtest/gtest.h>

#include "pc/keys.h"

namespace skykit::hosts {
namespace {
namespace keys = pc::keys;
using Kind = ScriptEvent::Kind;

TEST(KeyScript, ParsesEveryCommand) {
  struct Row {
    const char* script;
    std::vector<ScriptEvent> events;
  } rows[] = {
      {"aZ", {{Kind::kKey, 0x1E61}, {Kind::kKey, 0x2C5A}}},
      {"{Enter}{Esc}{Tab}{Backspace}",
       {{Kind::kKey, keys::kEnter},
        {Kind::kKey, keys::kEsc},
        {Kind::kKey, keys::kTab},
        {Kind::kKey, keys::kBackspace}}},
      {"{Up}{Down}{Left}{Right}",
       {{Kind::kKey, keys::kUp}, {Kind::kKey, keys::kDown}, {Kind::kKey, keys::kLeft}, {Kind::kKey, keys::kRight}}},
      {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
       {{Kind::kKey, keys::kHome},
        {Kind::kKey, keys::kEnd},
        {Kind::kKey, keys::kPgUp},
        {Kind::kKey, keys::kPgDn},
        {Kind::kKey, keys::kIns},
        {Kind::kKey, keys::kDel}}},
      {"{F1}{F10}{F12}", {{Kind::kKey, 0x3B00}, {Kind::kKey, 0x4400}, {Kind::kKey, 0x8600}}},
      {"{Ctrl+C}{Ctrl+Left}{Ctrl+PgDn}{Shift+Tab}",
       {{Kind::kKey, 0x2E03},
        {Kind::kKey, keys::kCtrlLeft},
        {Kind::kKey, keys::kCtrlPgDn},
        {Kind::kKey, keys::kShiftTab}}},
      {"{wait 18}", {{Kind::kWait, 0, 18}}},
      {"{mouse 3,40}{mousepx 100,50}", {{Kind::kMouseCell, 0, 3, 40}, {Kind::kMousePixel, 0, 100, 50}}},
      {"{click L}{down R}{up R}", {{Kind::kClick, 0, 0}, {Kind::kButtonDown, 0, 1}, {Kind::kButtonUp, 0, 1}}},
      {"{disk 2}", {{Kind::kDisk, 0, 2}}},
      {"{{", {{Kind::kKey, keys::ForChar('{')}}},
  };
  for (const auto& r : rows) {
    auto parsed = ParseKeyScript(r.script);
    EXPECT_EQ(parsed.error, "") << r.script;
    EXPECT_EQ(parsed.events, r.events) << r.script;
  }
}

TEST(KeyScript, ReportsWhatItCannotRead) {
  for (const char* bad : {"{Enterr}", "{wait}", "{mouse 3}", "{click M}", "abc{Enter"}) {
    EXPECT_NE(ParseKeyScript(bad).error, "") << bad;
  }
}

TEST(KeyScript, TypesUtf8AsCodePage437) {
  auto parsed = ParseKeyScript("\u00e9");
  ASSERT_EQ(parsed.events.size(), 1u);
  EXPECT_EQ(keys::Char(parsed.events[0].key), 0x82);
}

}  // namespace
}  // namespace skykit::hosts

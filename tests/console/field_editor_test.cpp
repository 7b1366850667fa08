#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "pc/keys.h"
#include "support/scripted_host.h"

namespace skykit::console {
namespace {

namespace keys = pc::keys;
using Keys = std::vector<std::uint16_t>;

Keys Typed(std::string_view text) {
  Keys out;
  for (char c : text) out.push_back(keys::ForChar(static_cast<std::uint8_t>(c)));
  return out;
}

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Shown(const std::vector<std::uint16_t>& ks) {
  std::string out;
  for (auto k : ks) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X ", k);
    out += buf;
  }
  return out;
}

struct Outcome {
  std::string value;  // the first `length` characters
  int length = 0;
  int exit = 0;
};

class FieldEditorTest : public ::testing::Test {
 protected:
  // One key per empty poll; the cursor the editor shows while it waits is noted at each.
  FieldEditorTest() {
    host.set_on_poll([this](pc::Machine& m) { seen.push_back({m.video.cursor_col(0), m.video.cursor_shape()}); });
    machine.set_host(&host);
    machine.video.SetCursor(0, kRow - 1, kCol - 1);
  }

  Outcome Edit(std::string& text, int length, const Keys& ks, int mask = 0x3F, bool must_fill = false) {
    host.Clear();
    host.AddKeys(ks);
    Outcome out;
    out.exit = console.EditField(text, length, mask, must_fill, kAttr);
    out.length = length;
    out.value = text.substr(0, static_cast<std::size_t>(length));
    return out;
  }

  void SetInsert(bool on) { machine.keyboard.set_flags(on ? pc::key_flags::kInsert : 0); }
  int Beeps() const { return static_cast<int>(machine.speaker.log().size()); }

  static constexpr int kRow = 5;
  static constexpr int kCol = 10;
  static constexpr int kAttr = 0x1E;
  pc::Machine machine;
  Console console{machine};
  struct Seen {
    int col0;
    pc::CursorShape shape;
  };
  testing::ScriptedHost host;
  std::vector<Seen> seen;
};

TEST_F(FieldEditorTest, EditingKeysOnASmallField) {
  const std::uint16_t ctrl_q = keys::Ctrl('Q');
  const std::uint16_t enter = keys::kEnter;
  struct Row {
    const char* what;
    Keys keys;
    bool insert;
    std::string value;
  } rows[] = {
      // The field holds "ab cd" in 8 cells; the cursor starts on the first cell.
      {"overtype in the middle keeps the length", {keys::kRight, keys::kRight, 'X', enter}, false, "abXcd"},
      {"overtype at the end grows the value", {keys::kEnd, 'X', enter}, false, "ab cdX"},
      {"Left", {keys::kEnd, keys::kLeft, 'X', enter}, false, "ab cX"},
      {"Left on the first cell stays", {keys::kLeft, 'X', enter}, false, "Xb cd"},
      {"Right stops at the value's end",
       {keys::kEnd, keys::kRight, keys::kRight, keys::kLeft, 'X', enter},
       false,
       "ab cX"},
      {"Ctrl-S and Ctrl-D",
       {keys::Ctrl('D'), keys::Ctrl('D'), keys::Ctrl('D'), keys::Ctrl('S'), 'X', enter},
       false,
       "abXcd"},
      {"keypad Left of an 83-key read", {keys::kEnd, keys::Word(0x4B, 0), 'X', enter}, false, "ab cX"},
      {"Home", {keys::kEnd, keys::kHome, 'X', enter}, false, "Xb cd"},
      {"Ctrl-Q S", {keys::kEnd, ctrl_q, 'S', 'X', enter}, false, "Xb cd"},
      {"End", {keys::kEnd, 'X', enter}, false, "ab cdX"},
      {"Ctrl-Q D", {ctrl_q, keys::Ctrl('D'), 'X', enter}, false, "ab cdX"},
      {"Ctrl-Q before another key leaves it alone", {ctrl_q, 'X', enter}, false, "Xb cd"},
      {"Ctrl-Right to the next word", {keys::kCtrlRight, 'X', enter}, false, "ab Xd"},
      {"Ctrl-F from the last word to the end", {keys::Ctrl('F'), keys::Ctrl('F'), 'X', enter}, false, "ab cdX"},
      {"Ctrl-Left to the word start", {keys::kEnd, keys::kCtrlLeft, 'X', enter}, false, "ab Xd"},
      {"Ctrl-A to the first cell", {keys::kEnd, keys::Ctrl('A'), keys::Ctrl('A'), 'X', enter}, false, "Xb cd"},
      {"Ctrl-Left from inside a word", {keys::kEnd, keys::kLeft, keys::kCtrlLeft, 'X', enter}, false, "ab Xd"},
      {"Del", {keys::kDel, enter}, false, "b cd"},
      {"Ctrl-G", {keys::kRight, keys::Ctrl('G'), enter}, false, "a cd"},
      {"Del at the end does nothing", {keys::kEnd, keys::kDel, enter}, false, "ab cd"},
      {"Backspace", {keys::kEnd, keys::kBackspace, enter}, false, "ab c"},
      {"Ctrl-Backspace", {keys::kRight, keys::kCtrlBackspace, enter}, false, "b cd"},
      {"Backspace on the first cell is refused", {keys::kBackspace, enter}, false, "ab cd"},
      {"Ctrl-End clears to the end", {keys::kRight, keys::kRight, keys::kCtrlEnd, enter}, false, "ab"},
      {"Ctrl-Q Y", {keys::kRight, ctrl_q, 'y', enter}, false, "a"},
      {"Ctrl-Y alone is refused", {keys::Ctrl('Y'), enter}, false, "ab cd"},
      {"Tab is refused", {keys::kTab, enter}, false, "ab cd"},
      {"insert moves the rest right", {keys::kRight, 'X', enter}, true, "aXb cd"},
      {"Ins switches to insert", {keys::kIns, 'X', enter}, false, "Xab cd"},
      {"Ctrl-V switches to overtype", {keys::Ctrl('V'), 'X', enter}, true, "Xb cd"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    SetInsert(r.insert);
    std::string text = "ab cd   ";
    Keys ks;
    for (auto k : r.keys) ks.push_back(k < 0x100 ? keys::ForChar(static_cast<std::uint8_t>(k)) : k);
    Outcome out = Edit(text, 5, ks);
    EXPECT_EQ(out.value, r.value) << Shown(ks);
    EXPECT_EQ(out.length, static_cast<int>(r.value.size()));
    EXPECT_EQ(out.exit, 13);
    EXPECT_EQ(text.size(), 8u) << "the field keeps its width";
    EXPECT_TRUE(host.done());
  }
}

TEST_F(FieldEditorTest, CtrlEndAndDelLeaveSpacesBehindTheValue) {
  std::string text = "ab cd   ";
  Edit(text, 5, {keys::kDel, keys::kRight, keys::kCtrlEnd, keys::kEnter});
  EXPECT_EQ(text, "b       ");
}

TEST_F(FieldEditorTest, InsAndCtrlVFlipTheBiosInsertStateForLaterFields) {
  SetInsert(false);
  std::string text = "     ";
  Edit(text, 0, {keys::kIns, keys::kEnter});
  EXPECT_TRUE(machine.keyboard.flags() & pc::key_flags::kInsert);
  Outcome second = Edit(text, 0, Typed("ab") + Keys{keys::kHome} + Typed("X\r"));
  EXPECT_EQ(second.value, "Xab") << "Insert stayed on";
  Edit(text, 0, {keys::Ctrl('V'), keys::kEnter});
  EXPECT_FALSE(machine.keyboard.flags() & pc::key_flags::kInsert);
}

TEST_F(FieldEditorTest, FullFieldRefusesMore) {
  console.SetEditOptions("", false, true, true, false);
  struct Row {
    const char* what;
    bool insert;
    Keys keys;
    std::string value;
    int beeps;
  } rows[] = {
      {"insert on a full field is ignored without a beep", true, Typed("X\r"), "abc", 0},
      {"overtype on a full field replaces", false, Typed("X\r"), "Xbc", 0},
      {"the cell after the last is full", false, Keys{keys::kEnd} + Typed("X\r"), "abc", 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    machine.speaker.ClearLog();
    SetInsert(r.insert);
    std::string text = "abc";
    Outcome out = Edit(text, 3, r.keys);
    EXPECT_EQ(out.value, r.value);
    EXPECT_EQ(Beeps(), r.beeps);
  }
}

TEST_F(FieldEditorTest, ClassMaskChoosesTheCharacters) {
  console.SetEditOptions("", false, true, false, false);
  struct Row {
    int mask;
    std::string value;
    int beeps;
  } rows[] = {
      // Typed: "a1 -\x82" then Enter.
      {0x01, "a", 4}, {0x02, "1", 4},        {0x04, "-", 4}, {0x10, "\x82", 4},
      {0x20, " ", 4}, {0x3F, "a1 -\x82", 0}, {0x00, "", 5},  // a mask of 0 accepts nothing
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.mask);
    machine.speaker.ClearLog();
    std::string text(8, ' ');
    Outcome out = Edit(text, 0, Typed("a1 -\x82\r"), r.mask);
    EXPECT_EQ(out.value, r.value);
    EXPECT_EQ(Beeps(), r.beeps);
  }
}

TEST_F(FieldEditorTest, MustFillRefusesEnterAndEscUntilTheFieldIsFull) {
  console.SetEditOptions("", false, true, false, false);
  std::string text(5, ' ');
  Outcome out = Edit(text, 0, Typed("abc\r") + Keys{keys::kEsc} + Typed("de\r"), 0x3F, true);
  EXPECT_EQ(out.exit, 13);
  EXPECT_EQ(out.value, "abcde");
  EXPECT_EQ(Beeps(), 2) << "the early Enter and Esc";

  std::string again(5, ' ');
  EXPECT_EQ(Edit(again, 0, Typed("abcde") + Keys{keys::kEsc}, 0x3F, true).exit, 27);
}

TEST_F(FieldEditorTest, AnOlderKeyboardNeverReportsTheEnhancedOnlyKeys) {
  console.SetEditOptions("", true, false, false, false);
  machine.keyboard.set_enhanced(false);
  std::string text = "ab   ";
  // F12 and Ctrl-Down exist only on the enhanced read; the grey PgDn arrives as the keypad's.
  EXPECT_EQ(Edit(text, 2, Keys{keys::F(12), keys::kCtrlDown, keys::kPgDn}).exit, -81);
  machine.keyboard.set_enhanced(true);
  EXPECT_EQ(Edit(text, 2, Keys{keys::F(12)}).exit, -0x86);
}

TEST_F(FieldEditorTest, OtherKeysEndTheEditorWithTheirNegativeScanCode) {
  struct Row {
    std::uint16_t key;
    int exit;
  } rows[] = {
      {keys::kPgDn, -81},     {keys::kUp, -72},       {keys::F(1), -59},          {keys::kDown, -80},
      {keys::kPgUp, -73},     {keys::kShiftTab, -15}, {keys::Word(0x51, 0), -81},  // PgDn, 83-key read
      {keys::Ctrl('E'), -72}, {keys::Ctrl('X'), -80}, {keys::Ctrl('R'), -73},     {keys::Ctrl('C'), -81},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    console.SetEditOptions("", true, false, false, false);
    std::string text = "ab   ";
    Outcome out = Edit(text, 2, Typed("x") + Keys{r.key});
    EXPECT_EQ(out.exit, r.exit);
    EXPECT_EQ(out.value, "xb");

    console.SetEditOptions("", false, false, false, false);
    EXPECT_EQ(Edit(text, 2, Keys{r.key, keys::kEnter}).exit, 13) << "refused without the option";
  }
}

TEST_F(FieldEditorTest, DrawsTheFieldWithFillAndAttribute) {
  console.SetEditOptions("\xB0", false, false, false, true);
  std::string text = "abcdef";
  Edit(text, 2, {keys::kEnter});
  std::string shown;
  for (int c = kCol; c < kCol + 7; ++c) {
    shown += static_cast<char>(console.CellAt(kRow, c).ch);
    if (c < kCol + 6) {
      EXPECT_EQ(console.CellAt(kRow, c).attr, kAttr);
    }
  }
  EXPECT_EQ(shown, "ab\xB0\xB0\xB0\xB0 ");
  console.SetEditOptions("", false, false, false, false);
  EXPECT_EQ(console.edit_options().fill, '\xB0') << "an empty fill argument keeps the fill character";
}

TEST_F(FieldEditorTest, CursorShapeFollowsInsertAndIsRestored) {
  machine.video.set_cursor_shape({6, 7});
  SetInsert(false);
  std::string text(4, ' ');
  Edit(text, 0, {keys::kIns, keys::kEnter});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].shape.start, 4);  // lower half while overtyping
  EXPECT_EQ(seen[0].shape.end, 7);
  EXPECT_EQ(seen[1].shape.start, 0);  // full block while inserting
  EXPECT_EQ(seen[1].shape.end, 7);
  EXPECT_EQ(machine.video.cursor_shape().start, 6);
  EXPECT_EQ(machine.video.cursor_shape().end, 7);
}

TEST_F(FieldEditorTest, CursorStopsOnColumnEighty) {
  machine.video.SetCursor(0, kRow - 1, 77);  // column 78
  std::string text(5, ' ');
  Edit(text, 0, Typed("abcd\r"));
  std::vector<int> cols;
  for (const auto& s : seen) cols.push_back(s.col0 + 1);
  EXPECT_EQ(cols, (std::vector<int>{78, 79, 80, 80, 80}));
  EXPECT_EQ(console.CellAt(kRow + 1, 1).ch, 'd') << "the field itself runs on into the next row";
}

TEST_F(FieldEditorTest, EmptyFieldReturnsAtOnce) {
  std::string text;
  int length = 3;
  EXPECT_EQ(console.EditField(text, length, 0x3F, true, kAttr), 0);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace skykit::console

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "pc/keys.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace skykit::console {
namespace {

namespace keys = pc::keys;

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() { machine.set_host(&host); }

  void Fill(char ch, int attr) {
    for (int r = 1; r <= 25; ++r) console.PrintAt(std::string(80, ch), r, 1, attr);
  }
  std::string RowText(int row) const {
    std::string out;
    for (int c = 1; c <= 80; ++c) out += static_cast<char>(console.CellAt(row, c).ch);
    return out;
  }

  testing::ScriptedHost host;  // one key per empty poll
  pc::Machine machine;
  Console console{machine};
};

TEST(RectArea, CountsCellsAndFlagsInvertedRectangles) {
  struct Row {
    int top, left, bottom, right, cells;
  } rows[] = {
      {1, 1, 25, 80, 2000}, {5, 5, 5, 5, 1}, {8, 10, 12, 70, 5 * 61}, {10, 1, 9, 80, -1},  // bottom above top
      {1, 10, 25, 9, -1},                                                                  // right left of left
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Console::RectArea(r.top, r.left, r.bottom, r.right), r.cells)
        << r.top << "," << r.left << "," << r.bottom << "," << r.right;
  }
}

TEST(MakeAttr, BackgroundHighNibbleBlinkBitFromForegroundSixteen) {
  struct Row {
    int fg, bg, attr;
  } rows[] = {
      {15, 1, 0x1F}, {0, 7, 0x70},   {7, 0, 0x07}, {31, 1, 0x9F},  // 16-31 blink
      {14, 9, 0x9E},                                               // bright background 9 with blinking off
      {0, 15, 0xF0}, {47, 17, 0x1F},                               // only the bits of the rule count
  };
  for (const auto& r : rows) EXPECT_EQ(Console::MakeAttr(r.fg, r.bg), r.attr) << r.fg << "," << r.bg;
}

TEST_F(ConsoleTest, ScreenRowsOfTheEightyByTwentyFivePage) { EXPECT_EQ(console.GetScreenRows(), 25); }

TEST_F(ConsoleTest, PrintAtRunsOnIntoTheNextRowAndLeavesTheCursor) {
  console.Locate(5, 5);
  console.PrintAt("ABC", 3, 79, 0x1E);
  console.PrintAt("", 4, 1, 0x4F);  // writes nothing
  EXPECT_EQ(console.CellAt(3, 79), (pc::Cell{'A', 0x1E}));
  EXPECT_EQ(console.CellAt(3, 80), (pc::Cell{'B', 0x1E}));
  EXPECT_EQ(console.CellAt(4, 1), (pc::Cell{'C', 0x1E}));
  EXPECT_EQ(console.CellAt(4, 2), (pc::Cell{' ', 0x07}));
  EXPECT_EQ(console.CsrLin(), 5);
  EXPECT_EQ(console.Pos(), 5);

  console.PrintCharsAt("xy", 3, 80);  // characters only: the colours on the screen stay
  EXPECT_EQ(console.CellAt(3, 80), (pc::Cell{'x', 0x1E}));
  EXPECT_EQ(console.CellAt(4, 1), (pc::Cell{'y', 0x1E}));
}

TEST_F(ConsoleTest, SavedRectanglesArePackedRowAfterRowAndComeBack) {
  console.PrintAt("abc", 2, 3, 0x12);
  console.PrintAt("def", 3, 3, 0x34);
  CellBuffer saved = console.SaveRect(2, 3, 3, 5);
  ASSERT_EQ(saved.size(), 6u);
  EXPECT_EQ(saved[0], (pc::Cell{'a', 0x12}));
  EXPECT_EQ(saved[2], (pc::Cell{'c', 0x12}));
  EXPECT_EQ(saved[3], (pc::Cell{'d', 0x34}));
  EXPECT_EQ(saved[5], (pc::Cell{'f', 0x34}));

  console.PaintRect(1, 1, 25, 80, 0x70);
  EXPECT_EQ(console.CellAt(2, 4), (pc::Cell{'b', 0x70}));  // PaintRect keeps the characters
  console.RestoreRect(saved, 2, 3, 3, 5);
  EXPECT_EQ(console.CellAt(2, 4), (pc::Cell{'b', 0x12}));
  EXPECT_EQ(console.CellAt(3, 5), (pc::Cell{'f', 0x34}));
  EXPECT_EQ(console.CellAt(3, 6), (pc::Cell{' ', 0x70}));

  Fill('#', 0x1F);
  CellBuffer whole = console.SaveRect(1, 1, 25, 80);
  console.Cls();
  console.RestoreRect(whole, 1, 1, 25, 80);
  EXPECT_EQ(RowText(25), std::string(80, '#'));
  EXPECT_EQ(console.CellAt(25, 80).attr, 0x1F);
}

// Notes, whenever virtual time passes, which cells the dissolve has blanked since the last time.
struct DissolveWatcher {
  void Scan(const pc::Machine& machine) {
    blanked.resize(2000);
    for (int i = 0; i < 2000; ++i) {
      if (!blanked[static_cast<std::size_t>(i)] && machine.video.At(0, i / 80, i % 80) == pc::Cell{' ', 0x4E}) {
        blanked[static_cast<std::size_t>(i)] = true;
        order.push_back(i);
      }
    }
  }
  std::vector<bool> blanked;
  std::vector<int> order;
  std::uint64_t waited_ns = 0;
};

TEST_F(ConsoleTest, DissolveTakesEveryEighthCellInItsPassOrderWithFourRetracesEach) {
  Fill('X', 0x07);
  DissolveWatcher watcher;
  host.set_on_time([&watcher](pc::Machine& m, std::uint64_t ns) {
    watcher.Scan(m);
    watcher.waited_ns += ns;
  });
  console.DissolveClear(0x4E);
  watcher.Scan(machine);

  ASSERT_EQ(watcher.order.size(), 2000u);
  const int pass_starts[] = {0, 7, 1, 6, 2, 5, 3, 4};
  for (int pass = 0; pass < 8; ++pass) {
    for (int i = 0; i < 250; ++i) {
      ASSERT_EQ(watcher.order[static_cast<std::size_t>(pass * 250 + i)], pass_starts[pass] + 8 * i)
          << "pass " << pass << " cell " << i;
    }
  }
  // Each cell waits four horizontal retraces before it is written.
  EXPECT_NEAR(static_cast<double>(watcher.waited_ns), 2000 * 4 * 1e9 / pc::kRetracesPerSecond, 2000.0);
}

TEST_F(ConsoleTest, WaitsCountChangesOfTheTickCount) {
  struct Row {
    bool seconds;
    int amount;
    std::uint32_t changes;
  } rows[] = {{false, 1, 1}, {false, 3, 3}, {true, 1, 18}, {true, 2, 36}, {false, 0, 0}, {true, 0, 0}};
  for (const auto& r : rows) {
    machine.Wait(static_cast<std::uint64_t>(pc::kNsPerTick / 2));  // part-way into a tick
    const std::uint32_t before = console.TickCount();
    const std::uint64_t start_ns = machine.clock.now_ns();
    if (r.seconds)
      console.WaitSeconds(r.amount);
    else
      console.WaitTicks(r.amount);
    const double waited_ticks = static_cast<double>(machine.clock.now_ns() - start_ns) / pc::kNsPerTick;
    EXPECT_EQ(console.TickCount() - before, r.changes) << r.amount;
    // The first change comes at the next tick boundary, so the wait is short of whole ticks.
    if (r.changes > 0) {
      EXPECT_GT(waited_ticks, r.changes - 1.0) << r.amount;
      EXPECT_LT(waited_ticks, static_cast<double>(r.changes)) << r.amount;
    } else {
      EXPECT_EQ(waited_ticks, 0.0);
    }
  }
}

TEST_F(ConsoleTest, WaitKeyInIgnoresExtendedKeysAndKeysOutsideTheSet) {
  struct Row {
    std::string allowed;
    std::vector<std::uint16_t> typed;
    std::string key;
    std::size_t left_over;
  } rows[] = {
      {"YN", {keys::F(1), keys::ForChar('x'), keys::ForChar('y'), keys::ForChar('n')}, "Y", 1},
      {"YN", {keys::kUp, keys::ForChar('N')}, "N", 0},               // a grey key's E0h is no character
      {"", {keys::F(10), keys::kDown, keys::ForChar('q')}, "Q", 0},  // an empty set takes any key
      {"", {keys::kEsc}, "\x1B", 0},
      {"123", {keys::ForChar('a'), keys::ForChar('3')}, "3", 0},
  };
  for (const auto& r : rows) {
    machine.keyboard.Clear();
    host.Clear();
    host.AddKeys(r.typed);
    EXPECT_EQ(console.WaitKeyIn(r.allowed), r.key) << r.allowed;
    EXPECT_EQ(host.pending(), r.left_over) << r.allowed;
  }
}

TEST_F(ConsoleTest, PollKeyOrClickReturnsAtOnceWithKeyAndPresses) {
  struct Row {
    std::uint16_t word;
    int ascii, scan;
  } rows[] = {
      {keys::ForChar('a'), 'a', 0x1E}, {keys::kUp, 0, 0x48},  // grey cursor key: E0h becomes 0
      {keys::Word(0x48, 0), 0, 0x48},                         // keypad Up
      {keys::Word(0, 0xE0), 0xE0, 0},                         // the character E0h typed on the keypad stays a character
      {keys::kEnter, 13, 0x1C},        {keys::F(1), 0, 0x3B},
  };
  for (const auto& r : rows) {
    machine.keyboard.Push(r.word);
    KeyOrClick got = console.PollKeyOrClick(true);
    EXPECT_EQ(got.ascii, r.ascii) << std::hex << r.word;
    EXPECT_EQ(got.scan, r.scan) << std::hex << r.word;
  }
  machine.set_host(nullptr);  // an empty poll just lets a little time pass
  EXPECT_FALSE(console.PollKeyOrClick(true).Any());

  auto click = [&](pc::MouseButton b) {
    machine.mouse.SetButton(b, true);
    machine.mouse.SetButton(b, false);
  };
  click(pc::MouseButton::kLeft);
  click(pc::MouseButton::kLeft);
  click(pc::MouseButton::kRight);
  KeyOrClick ignored = console.PollKeyOrClick(false);
  EXPECT_EQ(ignored.left_presses, 0);
  EXPECT_EQ(ignored.right_presses, 0);
  KeyOrClick got = console.PollKeyOrClick(true);
  EXPECT_EQ(got.left_presses, 2);
  EXPECT_EQ(got.right_presses, 1);
  EXPECT_FALSE(console.PollKeyOrClick(true).Any());  // the query reset the counts

  click(pc::MouseButton::kLeft);
  machine.mouse.set_installed(false);
  EXPECT_EQ(console.PollKeyOrClick(true).left_presses, 0);
}

TEST_F(ConsoleTest, PollKeyOrClickUsesTheStandardReadOnAnOlderKeyboard) {
  machine.set_host(nullptr);
  machine.keyboard.set_enhanced(false);
  machine.keyboard.Push(keys::F(11));  // unknown to the 83-key read: dropped
  machine.keyboard.Push(keys::kUp);
  KeyOrClick got = console.PollKeyOrClick(false);
  EXPECT_EQ(got.ascii, 0);
  EXPECT_EQ(got.scan, 0x48);
  EXPECT_TRUE(machine.keyboard.Empty());
}

TEST_F(ConsoleTest, SetLockKeysChangesTheLocksAndKeepsTheShiftBits) {
  using namespace pc::key_flags;
  struct Row {
    std::uint8_t before;
    bool insert, caps, num, scroll;
    std::uint8_t after;
  } rows[] = {
      {0xFF, false, false, false, false, 0x0F},
      {kLeftShift, true, false, true, false, kInsert | kNum | kLeftShift},
      {kCaps | kCtrl, false, true, false, true, kCaps | kScroll | kCtrl},
  };
  for (const auto& r : rows) {
    machine.keyboard.set_flags(r.before);
    console.SetLockKeys(r.insert, r.caps, r.num, r.scroll);
    EXPECT_EQ(machine.keyboard.flags(), r.after) << std::hex << int{r.before};
  }
}

TEST_F(ConsoleTest, MouseCellsAreEightPixelsWithThePointerInTheMiddle) {
  ASSERT_EQ(console.MouseReset(), 2);
  struct Row {
    int row, col, x, y;
  } rows[] = {{1, 1, 3, 3}, {12, 40, 315, 91}, {25, 80, 635, 195}, {2, 19, 147, 11}};
  for (const auto& r : rows) {
    console.MouseSetCell(r.row, r.col);
    EXPECT_EQ(console.MouseGetPixel().x, r.x);
    EXPECT_EQ(console.MouseGetPixel().y, r.y);
    EXPECT_EQ(console.MouseGetCell(), (CellPos{r.row, r.col}));
  }
  console.MouseSetPixel(7, 8);  // the last pixel of column 1, the first of row 2
  EXPECT_EQ(console.MouseGetCell(), (CellPos{2, 1}));

  console.MouseLimitCell(1, 19, 1, 36);
  console.MouseSetCell(5, 50);
  EXPECT_EQ(console.MouseGetCell(), (CellPos{1, 36}));
  EXPECT_EQ(console.MouseGetPixel().x, 35 * 8);
  console.MouseSetCell(1, 2);
  EXPECT_EQ(console.MouseGetCell(), (CellPos{1, 19}));

  bool left = true, right = true;
  machine.mouse.SetButton(pc::MouseButton::kRight, true);
  console.MouseButtons(left, right);
  EXPECT_FALSE(left);
  EXPECT_TRUE(right);

  machine.mouse.set_installed(false);
  EXPECT_EQ(console.MouseReset(), 0);
}

TEST_F(ConsoleTest, PrinterReadyOnlyForAMappedPortOneToThree) {
  testing::TempDir dir;
  machine.printers.Map(1, dir.path() / "lpt1.prn");
  machine.printers.Map(3, dir.path() / "lpt3.prn");
  struct Row {
    int port;
    bool ready;
  } rows[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, false}, {-1, false}};
  for (const auto& r : rows) EXPECT_EQ(console.PrinterReady(r.port), r.ready) << r.port;

  EXPECT_TRUE(console.PrinterSend(1, "AB\r\n"));
  EXPECT_FALSE(console.PrinterSend(2, "lost"));
  EXPECT_EQ(dir.Read("lpt1.prn"), "AB\r\n");
}

TEST_F(ConsoleTest, PrintScrollsRowsOneToTwentyFourOnlyForALineEndOnTheBottomRows) {
  struct Row {
    int row, col;
    std::string text;
    bool line_end;
    bool scrolls;
    int cursor_row, cursor_col;
  } rows[] = {
      {10, 1, "abc", true, false, 11, 1},
      {10, 1, "abc", false, false, 10, 4},
      {24, 1, "abc", true, true, 24, 1},
      {25, 1, "abc", true, true, 24, 1},
      {24, 1, "abc", false, false, 24, 4},
      {25, 1, std::string(80, 'z'), false, false, 25, 80},  // a full bottom row without a line end
      {22, 78, "abcde", true, false, 24, 1},                // runs on into row 23, then the line end
      {24, 78, "abcde", false, true, 24, 3},                // runs past column 80 of row 24
  };
  for (const auto& r : rows) {
    for (int i = 1; i <= 25; ++i) console.PrintAt(std::string(80, static_cast<char>('A' + i - 1)), i, 1, 0x07);
    console.Color(14, 1);
    console.Locate(r.row, r.col);
    console.Print(r.text, r.line_end);
    const std::string where = r.text.substr(0, 5) + " at " + std::to_string(r.row) + "," + std::to_string(r.col);
    EXPECT_EQ(console.CsrLin(), r.cursor_row) << where;
    EXPECT_EQ(console.Pos(), r.cursor_col) << where;
    // Row 25 never moves; row 1 holds row 2's letters after a scroll.
    EXPECT_EQ(RowText(1)[5], r.scrolls ? 'B' : 'A') << where;
    if (r.row != 25) {
      EXPECT_EQ(RowText(25), std::string(80, 'Y')) << where;
    }
  }
  // After a scroll the freed row 24 is blank in the current colours, with the text printed on it.
  for (int i = 1; i <= 25; ++i) console.PrintAt(std::string(80, '.'), i, 1, 0x07);
  console.Locate(24, 1);
  console.Print("tail", true);
  EXPECT_EQ(RowText(23).substr(0, 6), "tail..");
  EXPECT_EQ(RowText(24), std::string(80, ' '));
  EXPECT_EQ(console.CellAt(24, 1).attr, Console::MakeAttr(14, 1));
  EXPECT_EQ(console.CellAt(23, 1).attr, Console::MakeAttr(14, 1));
}

TEST_F(ConsoleTest, ClsClearsToTheBackgroundAndHomesTheCursor) {
  Fill('#', 0x4F);
  console.Color(15, 1);
  console.Locate(12, 40);
  console.Cls();
  for (int r : {1, 13, 25}) EXPECT_EQ(RowText(r), std::string(80, ' '));
  // The blanks carry the whole current attribute, so a cursor over them shows in the text colour.
  EXPECT_EQ(console.CellAt(25, 80).attr, Console::MakeAttr(15, 1));
  EXPECT_EQ(console.CellAt(1, 1).attr, Console::MakeAttr(15, 1));
  EXPECT_EQ(console.CsrLin(), 1);
  EXPECT_EQ(console.Pos(), 1);
}

TEST_F(ConsoleTest, InkeyGivesOneCharacterOrZeroAndTheScanCode) {
  machine.set_host(nullptr);
  struct Row {
    std::uint16_t word;
    std::string got;
  } rows[] = {
      {keys::ForChar('a'), "a"},
      {keys::kEnter, "\r"},
      {keys::F(1), std::string{'\0', ';'}},
      {keys::kUp, std::string{'\0', 'H'}},
      {keys::kPgDn, std::string{'\0', 'Q'}},
      {keys::Word(0, 0xE0), "\xE0"},
  };
  for (const auto& r : rows) {
    machine.keyboard.Push(r.word);
    EXPECT_EQ(console.Inkey(), r.got) << std::hex << r.word;
  }
  EXPECT_EQ(console.Inkey(), "");
}

TEST_F(ConsoleTest, BeepAndErrorToneAreLoggedTones) {
  console.ErrorTone();
  console.Beep();
  const auto& log = machine.speaker.log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].freq_hz, 1600);
  EXPECT_DOUBLE_EQ(log[0].duration_ticks, 0.6);
  EXPECT_NEAR(log[1].freq_hz, 896, 0.5);  // the BIOS bell, a little under half a second
  EXPECT_NEAR(log[1].duration_ns / 1e9, 31.0 / 64.0, 1e-6);
}

}  // namespace
}  // namespace skykit::console

#include "hosts/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace skykit::hosts {
namespace {

// Expected words are the enhanced keyboard's INT 16h function 10h results (scan code << 8 | character)
// from the PC/AT keyboard tables: grey keys carry E0h, function and Alt keys 00h.
struct KeyRow {
  const char* name;
  std::string bytes;
  std::uint16_t word;
};

std::string Show(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      out += "ESC ";
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "%02X ", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
      out += ' ';
    }
  }
  return out;
}

const std::vector<KeyRow>& KeyTable() {
  static const std::vector<KeyRow> rows = {
      {"a", "a", 0x1E61},
      {"Z", "Z", 0x2C5A},
      {"q", "q", 0x1071},
      {"1", "1", 0x0231},
      {"0", "0", 0x0B30},
      {"space", " ", 0x3920},
      {"Enter", "\r", 0x1C0D},
      {"Esc alone", "\x1b", 0x011B},
      {"Backspace as DEL", "\x7f", 0x0E08},
      {"Backspace as BS", "\x08", 0x0E08},
      {"Tab", "\t", 0x0F09},
      {"Shift-Tab", "\x1b[Z", 0x0F00},
      // Arrows in normal and application cursor mode.
      {"Up", "\x1b[A", 0x48E0},
      {"Down", "\x1b[B", 0x50E0},
      {"Right", "\x1b[C", 0x4DE0},
      {"Left", "\x1b[D", 0x4BE0},
      {"Up SS3", "\x1bOA", 0x48E0},
      {"Down SS3", "\x1bOB", 0x50E0},
      {"Right SS3", "\x1bOC", 0x4DE0},
      {"Left SS3", "\x1bOD", 0x4BE0},
      {"Home xterm", "\x1b[H", 0x47E0},
      {"Home SS3", "\x1bOH", 0x47E0},
      {"Home vt", "\x1b[1~", 0x47E0},
      {"Home rxvt", "\x1b[7~", 0x47E0},
      {"End xterm", "\x1b[F", 0x4FE0},
      {"End SS3", "\x1bOF", 0x4FE0},
      {"End vt", "\x1b[4~", 0x4FE0},
      {"End rxvt", "\x1b[8~", 0x4FE0},
      {"PgUp", "\x1b[5~", 0x49E0},
      {"PgDn", "\x1b[6~", 0x51E0},
      {"Ins", "\x1b[2~", 0x52E0},
      {"Del", "\x1b[3~", 0x53E0},
      // Function keys: xterm, VT220/rxvt and the Linux console.
      {"F1 xterm", "\x1bOP", 0x3B00},
      {"F2 xterm", "\x1bOQ", 0x3C00},
      {"F3 xterm", "\x1bOR", 0x3D00},
      {"F4 xterm", "\x1bOS", 0x3E00},
      {"F1 vt", "\x1b[11~", 0x3B00},
      {"F2 vt", "\x1b[12~", 0x3C00},
      {"F3 vt", "\x1b[13~", 0x3D00},
      {"F4 vt", "\x1b[14~", 0x3E00},
      {"F5", "\x1b[15~", 0x3F00},
      {"F6", "\x1b[17~", 0x4000},
      {"F7", "\x1b[18~", 0x4100},
      {"F8", "\x1b[19~", 0x4200},
      {"F9", "\x1b[20~", 0x4300},
      {"F10", "\x1b[21~", 0x4400},
      {"F11", "\x1b[23~", 0x8500},
      {"F12", "\x1b[24~", 0x8600},
      {"F1 linux", "\x1b[[A", 0x3B00},
      {"F2 linux", "\x1b[[B", 0x3C00},
      {"F3 linux", "\x1b[[C", 0x3D00},
      {"F4 linux", "\x1b[[D", 0x3E00},
      {"F5 linux", "\x1b[[E", 0x3F00},
      // Ctrl with letters; Ctrl-C is a key, not an interrupt.
      {"Ctrl-A", "\x01", 0x1E01},
      {"Ctrl-C", "\x03", 0x2E03},
      {"Ctrl-Y", "\x19", 0x1519},
      {"Ctrl-Z", "\x1a", 0x2C1A},
      {"Ctrl-J", "\n", 0x240A},  // LF is Ctrl-J; Enter is CR in raw mode
      // Ctrl with the grey keys: xterm modifier 5, and rxvt's own forms.
      {"Ctrl-Up", "\x1b[1;5A", 0x8DE0},
      {"Ctrl-Down", "\x1b[1;5B", 0x91E0},
      {"Ctrl-Right", "\x1b[1;5C", 0x74E0},
      {"Ctrl-Left", "\x1b[1;5D", 0x73E0},
      {"Ctrl-Home", "\x1b[1;5H", 0x77E0},
      {"Ctrl-End", "\x1b[1;5F", 0x75E0},
      {"Ctrl-PgUp", "\x1b[5;5~", 0x84E0},
      {"Ctrl-PgDn", "\x1b[6;5~", 0x76E0},
      {"Ctrl-Home vt", "\x1b[1;5~", 0x77E0},
      {"Ctrl-PgUp rxvt", "\x1b[5^", 0x84E0},
      {"Ctrl-PgDn rxvt", "\x1b[6^", 0x76E0},
      {"Ctrl-Up rxvt", "\x1bOa", 0x8DE0},
      {"Ctrl-Left rxvt", "\x1bOd", 0x73E0},
      {"Ctrl-Shift-Right is Ctrl-Right", "\x1b[1;6C", 0x74E0},
      // Shift and Alt forms.
      {"Shift-Up is Up", "\x1b[1;2A", 0x48E0},
      {"Shift-F1", "\x1b[1;2P", 0x5400},
      {"Ctrl-F1", "\x1b[1;5P", 0x5E00},
      {"Alt-F1", "\x1b[1;3P", 0x6800},
      {"Shift-F12", "\x1b[24;2~", 0x8800},
      {"Ctrl-F10", "\x1b[21;5~", 0x6700},
      {"Alt-Up", "\x1b[1;3A", 0x9800},
      {"Alt-x", "\x1bx", 0x2D00},
      {"Alt-5",
       "\x1b"
       "5",
       0x7C00},
      // Non-ASCII characters arrive as UTF-8 and become their code page 437 byte.
      {"e acute", "\xc3\xa9", 0x0082},
      {"pound sign", "\xc2\xa3", 0x009C},
      {"keypad Enter", "\x1bOM", 0x1C0D},
      // A terminal's 8-bit meta (xterm without metaSendsEscape, outside a UTF-8 locale): Alt with the
      // key of the low seven bits, whether or not the byte could begin a UTF-8 character.
      {"Alt-f as a meta byte", "\xe6", 0x2100},
      {"Alt-x as a meta byte", "\xf8", 0x2D00},
      {"Alt-5 as a meta byte", "\xb5", 0x7C00},
      {"Alt-Enter as a meta byte", "\x8d", 0x1C00},
  };
  return rows;
}

TEST(TerminalInput, EveryKeyGivesItsBiosWord) {
  for (const auto& row : KeyTable()) {
    auto events = DecodeTerminalInput(row.bytes);
    ASSERT_EQ(events.size(), 1u) << row.name << ": " << Show(row.bytes);
    EXPECT_EQ(events[0], TerminalEvent::Key(row.word)) << row.name << ": " << Show(row.bytes);
  }
}

TEST(TerminalInput, EveryKeyArrivesWholeWhenSplitAcrossReads) {
  // A sequence may come in two reads; nothing is decided before the rest arrives.
  for (const auto& row : KeyTable()) {
    if (row.bytes.size() < 2) continue;
    for (std::size_t cut = 1; cut < row.bytes.size(); ++cut) {
      TerminalInputParser parser;
      auto first = parser.Feed(row.bytes.substr(0, cut), 0);
      auto second = parser.Feed(row.bytes.substr(cut), 5);
      first.insert(first.end(), second.begin(), second.end());
      ASSERT_EQ(first.size(), 1u) << row.name << " cut at " << cut;
      EXPECT_EQ(first[0], TerminalEvent::Key(row.word)) << row.name << " cut at " << cut;
    }
  }
}

TEST(TerminalInput, KeysInOneReadStayInOrder) {
  auto events = DecodeTerminalInput("a\x1b[A\r\x1b\x1b[5~\x03");
  std::vector<TerminalEvent> want = {TerminalEvent::Key(0x1E61), TerminalEvent::Key(0x48E0),
                                     TerminalEvent::Key(0x1C0D), TerminalEvent::Key(0x011B),
                                     TerminalEvent::Key(0x49E0), TerminalEvent::Key(0x2E03)};
  EXPECT_EQ(events, want);
}

TEST(TerminalInput, LoneEscIsTheEscKeyOnceTheTimeoutPasses) {
  TerminalInputParser parser;
  EXPECT_TRUE(parser.Feed("\x1b", 100).empty());
  EXPECT_EQ(parser.PendingTimeoutMs(100), TerminalInputParser::kEscapeTimeoutMs);
  EXPECT_TRUE(parser.Expire(100 + TerminalInputParser::kEscapeTimeoutMs - 1).empty());
  auto events = parser.Expire(100 + TerminalInputParser::kEscapeTimeoutMs);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], TerminalEvent::Key(0x011B));
  EXPECT_FALSE(parser.pending());
  EXPECT_EQ(parser.PendingTimeoutMs(200), -1);
}

TEST(TerminalInput, EscThenLetterWithinTheTimeoutIsAlt) {
  TerminalInputParser parser;
  EXPECT_TRUE(parser.Feed("\x1b", 0).empty());
  auto events = parser.Feed("x", TerminalInputParser::kEscapeTimeoutMs - 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], TerminalEvent::Key(0x2D00));
}

TEST(TerminalInput, AltDigitsOneToThreeChangeDisks) {
  for (int n = 1; n <= 3; ++n) {
    for (const std::string& bytes : {"\x1b" + std::to_string(n), std::string(1, static_cast<char>(0xB0 + n))}) {
      auto events = DecodeTerminalInput(bytes);
      ASSERT_EQ(events.size(), 1u) << Show(bytes);
      EXPECT_EQ(events[0], TerminalEvent::DiskChange(n)) << Show(bytes);
    }
  }
}

// A meta byte that could begin a UTF-8 character is one once its continuation follows; followed by
// anything else it is Alt with its key, and what follows is a key of its own.
TEST(TerminalInput, AMetaByteAndTheKeysAfterItStayApart) {
  auto events = DecodeTerminalInput(
      "\xe6"
      "a"
      "\xc3\xa9"
      "\xc3"
      "\x1b[A");
  std::vector<TerminalEvent> want = {TerminalEvent::Key(0x2100), TerminalEvent::Key(0x1E61), TerminalEvent::Key(0x0082),
                                     TerminalEvent::Key(0x2E00), TerminalEvent::Key(0x48E0)};
  EXPECT_EQ(events, want);
  TerminalInputParser parser;
  EXPECT_TRUE(parser.Feed("\xe6", 0).empty());  // a UTF-8 character may follow
  EXPECT_EQ(parser.Expire(TerminalInputParser::kEscapeTimeoutMs), std::vector{TerminalEvent::Key(0x2100)});
}

TEST(TerminalInput, MouseReports) {
  using A = MouseReport::Action;
  struct Row {
    const char* name;
    std::string bytes;
    MouseReport want;
  };
  const std::vector<Row> rows = {
      {"SGR left press", "\x1b[<0;10;5M", {A::kPress, 0, 10, 5}},
      {"SGR left release", "\x1b[<0;10;5m", {A::kRelease, 0, 10, 5}},
      {"SGR right press", "\x1b[<2;80;25M", {A::kPress, 2, 80, 25}},
      {"SGR motion, no button", "\x1b[<35;41;13M", {A::kMove, 3, 41, 13}},
      {"SGR drag with left", "\x1b[<32;3;4M", {A::kMove, 0, 3, 4}},
      {"SGR wheel up", "\x1b[<64;1;1M", {A::kWheelUp, 0, 1, 1}},
      {"SGR wide terminal", "\x1b[<0;300;90M", {A::kPress, 0, 300, 90}},
      {"SGR with Ctrl held", "\x1b[<16;2;2M", {A::kPress, 0, 2, 2}},
      {"X10 left press", std::string("\x1b[M") + char(32) + char(33 + 9) + char(33 + 4), {A::kPress, 0, 10, 5}},
      {"X10 release", std::string("\x1b[M") + char(32 + 3) + char(33) + char(33), {A::kRelease, 0, 1, 1}},
  };
  for (const auto& row : rows) {
    auto events = DecodeTerminalInput(row.bytes);
    ASSERT_EQ(events.size(), 1u) << row.name;
    EXPECT_EQ(events[0], TerminalEvent::Mouse(row.want)) << row.name;
  }
}

TEST(TerminalInput, RepliesAndUnknownSequencesTypeNothing) {
  // A device-attributes reply, a focus report, an unknown key and a kitty keyboard report: none is
  // a key the program should see, and none leaks its bytes as typed characters.
  for (std::string bytes : {"\x1b[?62;4;22c", "\x1b[I", "\x1b[99~", "\x1b[97;5u", "\x1b[>1;2;3c"}) {
    EXPECT_TRUE(DecodeTerminalInput(bytes).empty()) << Show(bytes);
  }
  auto events = DecodeTerminalInput("\x1b[?1;2ca");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], TerminalEvent::Key(0x1E61));
}

TEST(TerminalInput, ArbitraryBytesAreConsumedWithoutFault) {
  // Whatever arrives, decoding ends and every event is well formed.
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> len(0, 40);
  std::uniform_int_distribution<int> byte(0, 255);
  const std::string alphabet = "\x1b[O;<~^$0123456789ABCDMmZ";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int i = 0; i < 20000; ++i) {
    std::string s;
    int n = len(rng);
    for (int k = 0; k < n; ++k) s += (k % 2 == 0) ? alphabet[pick(rng)] : static_cast<char>(byte(rng));
    TerminalInputParser parser;
    parser.Feed(s.substr(0, s.size() / 2), 0);
    parser.Feed(s.substr(s.size() / 2), 1);
    parser.Expire(1000);
    EXPECT_FALSE(parser.pending()) << Show(s);
    for (const auto& ev : DecodeTerminalInput(s)) {
      if (ev.kind == TerminalEvent::Kind::kDiskChange) {
        EXPECT_TRUE(ev.disk >= 1 && ev.disk <= 3);
      }
    }
  }
}

}  // namespace
}  // namespace skykit::hosts

#include "runway/runway_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace skykit::runway {
namespace {

TEST(RunwayNumbers, ReciprocalEnds) {
  struct Case {
    int n, far;
  };
  for (auto c : {Case{1, 19}, Case{9, 27}, Case{18, 36}, Case{19, 1}, Case{27, 9}, Case{36, 18}}) {
    EXPECT_EQ(ReciprocalNumber(c.n), c.far) << c.n;
  }
}

TEST(RunwayRecordBytes, FieldsAtTheirOffsetsAndTheRestAsRead) {
  std::string stored(128, '\xAB');
  RunwayRecord record(stored);
  record.SetCount(2);
  record.SetSlot(1, Runway{36, 6000, 300.0f, -3000.0f, 0, 0});
  record.SetSlot(2, Runway{9, 3000, -600.0f, 0.0f, 0, 0});
  const std::string& b = record.bytes();
  ASSERT_EQ(b.size(), 128u);
  std::string expected = stored;
  expected[0] = 2;
  // Runway 1 at byte 1: number, length 6000 = 0x1770, x 300.0 = 0x43960000, y -3000.0 = 0xC53B8000.
  expected.replace(1, 11, std::string("\x24\x70\x17\x00\x00\x96\x43\x00\x80\x3B\xC5", 11));
  // Runway 2 at byte 12: 9, 3000 = 0x0BB8, x -600.0 = 0xC4160000, y 0.
  expected.replace(12, 11, std::string("\x09\xB8\x0B\x00\x00\x16\xC4\x00\x00\x00\x00", 11));
  EXPECT_EQ(b, expected);  // slots 3-7 and bytes 78-127 untouched
  Runway back = record.Slot(1);
  EXPECT_EQ(back.number, 36);
  EXPECT_EQ(back.length, 6000);
  EXPECT_FLOAT_EQ(back.x1, 300.0f);
  EXPECT_NEAR(back.x2, 300.0f, 0.01f);
  EXPECT_NEAR(back.y2, 3000.0f, 0.01f);
}

TEST(RunwayRecordBytes, CountOutsideOneToSevenIsNoDiagram) {
  for (int k : {0, 8, 49, 255}) {
    RunwayRecord r;
    r.SetCount(k);
    EXPECT_FALSE(r.HasDiagram()) << k;
    EXPECT_TRUE(RunwaysOf(r).empty());
  }
  RunwayRecord r;
  r.SetCount(7);
  EXPECT_TRUE(r.HasDiagram());
  EXPECT_EQ(RunwaysOf(r).size(), 7u);
}

RunwaySet SetOf(const std::vector<std::pair<int, int>>& runways) {
  RunwaySet set;
  for (auto [n, len] : runways) set.push_back(Runway{n, len});
  return set;
}

std::vector<int> Numbers(const RunwaySet& set) {
  std::vector<int> out;
  for (const auto& r : set) out.push_back(r.number);
  return out;
}

TEST(RunwayOrder, LongestFirstKeepingEqualLengthsInOrder) {
  struct Case {
    std::vector<std::pair<int, int>> entered;
    std::vector<int> numbers;
  };
  for (const auto& c :
       {Case{{{9, 3000}, {36, 6000}}, {36, 9}}, Case{{{1, 5000}, {2, 7000}, {3, 5000}, {4, 9000}}, {4, 2, 1, 3}},
        Case{{{5, 100}, {6, 100}, {7, 100}}, {5, 6, 7}}, Case{{{8, 4000}}, {8}}}) {
    RunwaySet set = SetOf(c.entered);
    SortLongestFirst(set);
    EXPECT_EQ(Numbers(set), c.numbers);
  }
}

TEST(RunwayLayout, SingleRunwayThirtySix) {
  RunwaySet set = SetOf({{36, 5000}});
  InitialLayout(set);
  const Runway& r = set[0];
  EXPECT_NEAR(r.x1, 500.0f, 0.01f);
  EXPECT_NEAR(r.y1, -2500.0f, 0.01f);
  EXPECT_NEAR(r.x2, 500.0f, 0.01f);
  EXPECT_NEAR(r.y2, 2500.0f, 0.01f);
}

TEST(RunwayLayout, SideBySideATenthOfTheLongestApart) {
  RunwaySet set = SetOf({{36, 6000}, {9, 3000}});
  InitialLayout(set);
  // c = 0.5: offsets 0.5 and 1.5 times 600.
  EXPECT_NEAR(set[0].x1, 300.0f, 0.01f);
  EXPECT_NEAR(set[0].y1, -3000.0f, 0.01f);
  EXPECT_NEAR(set[1].x1, -600.0f, 0.01f);
  EXPECT_NEAR(set[1].x2, 2400.0f, 0.01f);
  EXPECT_NEAR(set[1].y2, 0.0f, 0.01f);
}

// A record as the airport pack writes it: runways by number, length and start point, and bytes 78-127
// marked "TH" with the plane's turn and an entry per slot, summed at 124.
struct PackSlot {
  int number, length;
  float x, y;
  int tenths;
  char letter;
};
RunwayRecord PackRecord(int turn_tenths, const std::vector<PackSlot>& slots) {
  RunwayRecord record;
  record.SetCount(static_cast<int>(slots.size()));
  for (std::size_t i = 0; i < slots.size(); ++i)
    record.SetSlot(static_cast<int>(i + 1), Runway{slots[i].number, slots[i].length, slots[i].x, slots[i].y});
  std::string b = record.bytes();
  auto put16 = [&](std::size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  b[78] = 'T';
  b[79] = 'H';
  put16(80, turn_tenths);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    b[82 + 6 * i] = static_cast<char>(slots[i].number);
    put16(83 + 6 * i, slots[i].length);
    put16(85 + 6 * i, slots[i].tenths);
    b[87 + 6 * i] = slots[i].letter;
  }
  unsigned sum = 0;
  for (std::size_t i = 78; i < 124; ++i) sum += static_cast<unsigned char>(b[i]);
  put16(124, static_cast<int>(sum & 0xFFFF));
  return RunwayRecord(b);
}

constexpr float kRad = 3.14159265f / 180;

TEST(TrueHeadings, ReadOnlyWhereThePackMarkedAndSummedThem) {
  const RunwayRecord pack = PackRecord(-40, {{10, 10000, 0, 0, 899, 'L'}});
  std::string unsummed = pack.bytes(), unmarked = pack.bytes();
  unsummed[85] = static_cast<char>(unsummed[85] + 1);
  unmarked[79] = 'X';
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
  } cases[] = {
      {"the pack's record", pack.bytes(), true},
      {"an entry changed after the sum", unsummed, false},
      {"no mark", unmarked, false},
      {"a record made by the entry", std::string(128, '\0'), false},
      {"a file system's leftovers", std::string(128, '\xAB'), false},
  };
  for (const Case& c : cases) {
    const auto headings = ReadTrueHeadings(RunwayRecord(c.bytes));
    EXPECT_EQ(headings.has_value(), c.read) << c.what;
  }
  const auto headings = ReadTrueHeadings(pack);
  ASSERT_TRUE(headings);
  EXPECT_EQ(headings->turn_tenths, -40);
  ASSERT_EQ(headings->entries.size(), 7u);
  EXPECT_EQ(headings->entries[0].number, 10);
  EXPECT_EQ(headings->entries[0].length, 10000);
  EXPECT_EQ(headings->entries[0].tenths, 899);
  EXPECT_EQ(headings->entries[0].letter, 'L');
}

TEST(TrueHeadings, ARunwayTurnsAboutItsMidpointOntoItsTrueLine) {
  // Runway 10, 10,000 ft, true heading 89.9 in a plane turned 4.0 degrees west: drawn on 93.9. Its
  // stored start lies 5,000 ft short of (1000, 500) on heading 100.
  const float mid_x = 1000, mid_y = 500;
  const float sx = mid_x - 5000 * std::sin(100 * kRad), sy = mid_y - 5000 * std::cos(100 * kRad);
  const RunwaySet set = RunwaysOf(PackRecord(-40, {{10, 10000, sx, sy, 899, 'L'}}));
  ASSERT_EQ(set.size(), 1u);
  const Runway& r = set[0];
  ASSERT_TRUE(r.heading);
  EXPECT_NEAR(*r.heading, 93.9f, 1e-3f);
  EXPECT_EQ(r.letter, 'L');
  EXPECT_NEAR((r.x1 + r.x2) / 2, mid_x, 0.05f);
  EXPECT_NEAR((r.y1 + r.y2) / 2, mid_y, 0.05f);
  EXPECT_NEAR(r.x2 - r.x1, 10000 * std::sin(93.9f * kRad), 0.05f);
  EXPECT_NEAR(r.y2 - r.y1, 10000 * std::cos(93.9f * kRad), 0.05f);
  // Stored again (the pilot's entry writes what it drew), the start is the pack's.
  RunwayRecord again;
  again.SetCount(1);
  again.SetSlot(1, r);
  EXPECT_NEAR(again.Slot(1).x1, sx, 0.05f);
  EXPECT_NEAR(again.Slot(1).y1, sy, 0.05f);
}

TEST(TrueHeadings, AnEntryBelongsToTheRunwayOfItsNumberAndLength) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> runways;  // number, length, in slot order
    std::vector<char> letters;                 // each runway's letter afterwards ('-': no true line)
  } cases[] = {
      {"each slot its own", {{9, 7500}, {27, 7500}, {4, 8000}}, {'L', 'R', 'C'}},
      {"slots in another order: each finds its entry", {{4, 8000}, {9, 7500}, {27, 7500}}, {'C', 'L', 'R'}},
      {"another length: entered again by the pilot", {{9, 7000}, {27, 7500}, {4, 8000}}, {'-', 'R', 'C'}},
      {"another number", {{10, 7500}, {27, 7500}, {4, 8000}}, {'-', 'R', 'C'}},
      {"one entry serves one runway", {{9, 7500}, {9, 7500}, {4, 8000}}, {'L', '-', 'C'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunwaySet set = SetOf(c.runways);
    ApplyTrueHeadings(set, TrueHeadings{.turn_tenths = 0,
                                        .entries = {{9, 7500, 900, 'L'}, {27, 7500, 2700, 'R'}, {4, 8000, 400, 'C'}}});
    for (std::size_t i = 0; i < set.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(set[i].heading.has_value() ? set[i].letter : '-', c.letters[i]);
      if (!set[i].heading) {
        EXPECT_EQ(set[i].letter, ' ');
      }
    }
  }
}

TEST(TrueHeadings, TheLayoutOfTheEntryFollowsTheTrueLine) {
  RunwaySet set = SetOf({{36, 5000}});
  ApplyTrueHeadings(set, TrueHeadings{.turn_tenths = 0, .entries = {{36, 5000, 3550, ' '}}});
  InitialLayout(set);
  EXPECT_NEAR(set[0].x2 - set[0].x1, 5000 * std::sin(355 * kRad), 0.05f);
  EXPECT_NEAR(set[0].y2 - set[0].y1, 5000 * std::cos(355 * kRad), 0.05f);
}

}  // namespace
}  // namespace skykit::runway

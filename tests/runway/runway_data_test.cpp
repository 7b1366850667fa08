#include "runway/runway_data.h"

#include <gtest/gtest.h>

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
  for (const auto& c : {Case{{{9, 3000}, {36, 6000}}, {36, 9}},
                        Case{{{1, 5000}, {2, 7000}, {3, 5000}, {4, 9000}}, {4, 2, 1, 3}},
                        Case{{{5, 100}, {6, 100}, {7, 100}}, {5, 6, 7}},
                        Case{{{8, 4000}}, {8}}}) {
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

}  // namespace
}  // namespace skykit::runway

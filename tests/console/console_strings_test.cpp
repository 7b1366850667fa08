#include <gtest/gtest.h>

#include <string>

#include "console/console.h"

namespace skykit::console {
namespace {

TEST(FindField, LocatesTheNthField) {
  struct Row {
    std::string text, delimiter;
    int n, start, length;
  } rows[] = {
      {"Baron VonFlightSim", " ", 1, 1, 5},
      {"Baron VonFlightSim", " ", 2, 7, 12},
      {"Baron VonFlightSim", " ", 3, 0, 0},  // fewer fields than asked
      {"Baron VonFlightSim", "", 1, 0, -1},  // no delimiter
      {"", ",", 1, 0, 0},
      {"12,,ab", ",x", 2, 4, 0},  // an empty field between two commas; only the first delimiter counts
      {"12,,ab", ",", 3, 5, 2},
      {"12,", ",", 2, 4, 0},  // the last field runs to the end, here empty
      {"a b", " ", 0, 0, 0},
  };
  for (const auto& r : rows) {
    FieldPos f = Console::FindField(r.text, r.delimiter, r.n);
    EXPECT_EQ(f.length, r.length) << '"' << r.text << "\" n=" << r.n;
    if (r.start != 0) {
      EXPECT_EQ(f.start, r.start) << '"' << r.text << "\" n=" << r.n;
    }
  }
}

TEST(TrimControl, TrimsTheEndsTheModeNames) {
  struct Row {
    std::string text;
    int mode;
    std::string trimmed;
  } rows[] = {
      {"\t  ABC \r\n", 0, "\t  ABC \r\n"},
      {"\t  ABC \r\n", 1, "ABC \r\n"},
      {"\t  ABC \r\n", 2, "\t  ABC"},
      {"\t  ABC \r\n", 3, "ABC"},
      {"  A B  ", 3, "A B"},
      {std::string("\0\x01 X\x7F", 5), 3, "X\x7F"},  // 127 is not among the trimmed codes
      {"   ", 3, ""},
      {"", 3, ""},
      {"\x82 ", 3, "\x82"},
  };
  for (auto r : rows) {
    std::string text = r.text;
    int length = Console::TrimControl(text, r.mode);
    EXPECT_EQ(text, r.trimmed) << "mode " << r.mode;
    EXPECT_EQ(length, static_cast<int>(r.trimmed.size()));
  }
}

TEST(RemoveChars, DeletesEveryCharacterOfTheSet) {
  struct Row {
    std::string text, set, out;
  } rows[] = {
      {"ST. LOUIS INTL.", ".", "ST LOUIS INTL"},
      {"Q1! What? !", "!", "Q1 What? "},
      {"abc", "", "abc"},
      {"aXbYc", "XY", "abc"},
  };
  for (const auto& r : rows) {
    std::string text = r.text;
    EXPECT_EQ(Console::RemoveChars(text, r.set), static_cast<int>(r.out.size()));
    EXPECT_EQ(text, r.out);
  }
}

TEST(UpperCaseAndReverse, TouchOnlyWhatTheySay) {
  std::string text = "Cessna 172 \x82t\xE9";
  Console::UpperCase(text);
  EXPECT_EQ(text, "CESSNA 172 \x82T\xE9") << "code page 437 letters stay as they are";
  Console::ReverseText(text);
  EXPECT_EQ(text, "\xE9T\x82 271 ANSSEC");
}

TEST(FindCharClass, FirstCharacterOfAnyMaskedClass) {
  const std::string text = std::string("  ,\x01Z9\x82", 7);
  struct Row {
    int mask, position;
  } rows[] = {
      {0x01, 5},  // letters
      {0x02, 6},  // digits
      {0x04, 3},  // other printable
      {0x08, 4},  // control
      {0x10, 7},  // 128-255
      {0x20, 1},  // space
      {0x03, 5}, {0x00, 0},
  };
  for (const auto& r : rows) EXPECT_EQ(Console::FindCharClass(text, r.mask), r.position) << r.mask;
  EXPECT_EQ(Console::FindCharClass("\x7F", 0x08), 1);
  EXPECT_EQ(Console::FindCharClass("abc", 0x02), 0);
}

TEST(MonthName, WritesIntoABufferOfNineOrMore) {
  struct Row {
    int month;
    std::string buffer, out;
    int length;
  } rows[] = {
      {1, "          ", "January   ", 7},
      {9, "         ", "September", 9},
      {12, "            ", "December    ", 8},
      {0, "          ", "January   ", 7},   // clamped to 1
      {13, "          ", "December  ", 8},  // clamped to 12
      {5, "        ", "        ", 0},       // eight characters are too few
      {5, "", "", 0},
  };
  for (const auto& r : rows) {
    std::string buffer = r.buffer;
    EXPECT_EQ(Console::MonthName(buffer, r.month), r.length) << r.month;
    EXPECT_EQ(buffer, r.out) << r.month;
  }
}

TEST(ParseDate, EightAndTenCharacterDates) {
  struct Row {
    std::string text;
    int month, day, year;
  } rows[] = {
      {"07-04-93", 7, 4, 1993},    {"12/31/00", 12, 31, 1900}, {"07-04-1993", 7, 4, 1993},
      {"02/29/2000", 2, 29, 2000}, {"01-02-0099", 1, 2, 1999},  // a four-digit year of 1900 or less also gets 1900 added
      {" 1/ 2/93", 1, 2, 1993},                                 // blanks in digit places count as 0
      {"01-02", 1, 2, 1900},                                    // a short text does not read past its end
  };
  for (const auto& r : rows) {
    ParsedDate d = Console::ParseDate(r.text);
    EXPECT_EQ(d.month, r.month) << r.text;
    EXPECT_EQ(d.day, r.day) << r.text;
    EXPECT_EQ(d.year, r.year) << r.text;
  }
}

TEST(ShiftRight, ShiftsTheSixteenBitPatternUnsigned) {
  struct Row {
    int value, bits, out;
  } rows[] = {
      {-1, 1, 0x7FFF}, {-32768, 15, 1}, {0x1234, 4, 0x123}, {-2, 0, -2}, {-1, 16, 0},
  };
  for (const auto& r : rows) EXPECT_EQ(Console::ShiftRight(r.value, r.bits), r.out) << r.value << ">>" << r.bits;
}

TEST(DayOfWeek, ComesFromTheClock) {
  pc::Machine machine;
  Console console(machine);
  machine.clock.SetStart({1993, 7, 4}, 0);  // a Sunday
  EXPECT_EQ(console.DayOfWeek(), 1);
  machine.clock.SetStart({2024, 2, 29}, 0);  // a Thursday
  EXPECT_EQ(console.DayOfWeek(), 5);
}

TEST(FarBlock, RecordsAreCountedFromOne) {
  FarBlock block(30);
  block.PutFarRecord(2, 1, "ABCD");
  block.PutFarRecord(2, 3, "WXYZ");
  std::string record(4, '?');
  block.GetFarRecord(2, 3, record);
  EXPECT_EQ(record, "WXYZ");
  block.GetFarRecord(0, 1, record);
  EXPECT_EQ(record, std::string("\0\0AB", 4));
}

TEST(FarBlock, BytesOutsideTheBlockReadAsZeroAndAreNeverWritten) {
  const std::string unchanged = "0123456789";
  struct Row {
    const char* what;
    std::size_t offset;
    int index;
    std::string read;   // what a 4-byte record reads from the block "0123456789"
    std::string after;  // the block after writing "abcd" there
  } rows[] = {
      {"inside", 0, 2, "4567", "0123abcd89"},
      {"over the end", 0, 3, std::string("89\0\0", 4), "01234567ab"},
      {"past the end", 0, 4, std::string(4, '\0'), unchanged},
      {"index 0 reaches before the start", 2, 0,
       std::string("\0\0"
                   "01",
                   4),
       "cd23456789"},
      {"negative index", 0, -5, std::string(4, '\0'), unchanged},
      {"huge offset", static_cast<std::size_t>(-1), 1, std::string(4, '\0'), unchanged},
      {"huge index", 0, 0x7FFFFFFF, std::string(4, '\0'), unchanged},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    FarBlock block(10);
    block.PutFarRecord(0, 1, unchanged);
    std::string record = "????";
    block.GetFarRecord(r.offset, r.index, record);
    EXPECT_EQ(record, r.read);

    block.PutFarRecord(r.offset, r.index, "abcd");
    std::string all(10, '?');
    block.GetFarRecord(0, 1, all);
    EXPECT_EQ(all, r.after);
    EXPECT_EQ(block.size(), 10u);
  }
}

TEST(FarBlock, FillWordsIsLittleEndianAndStopsAtTheEnd) {
  FarBlock block(7);
  block.FillWords(1, 100, 0x4241);
  std::string all(7, '?');
  block.GetFarRecord(0, 1, all);
  EXPECT_EQ(all, std::string("\0ABABAB", 7));
  block.FillWords(0, 1, 0x0A0B);
  block.GetFarRecord(0, 1, all);
  EXPECT_EQ(all, std::string("\x0B\x0A"
                             "BABAB",
                             7));
  block.FillWords(7, 5, 0xFFFF);
  block.FillWords(static_cast<std::size_t>(-2), 5, 0xFFFF);
  block.GetFarRecord(0, 1, all);
  EXPECT_EQ(all, std::string("\x0B\x0A"
                             "BABAB",
                             7));
}

}  // namespace
}  // namespace skykit::console

#include "console/basic/quoted_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/arbitrary_text.h"
#include "support/read_all.h"

namespace skykit::console {
namespace {

TEST(WriteQuotedLine, WritesTheSettingsLinesAsTheInstallerDoes) {
  EXPECT_EQ(WriteQuotedLine({"C:\\SKY\\", "C:\\SKY\\ADV\\", "C:\\FS4\\", "C:\\SKY\\AIRPORT\\", "C:\\SKY\\AIRCRAFT\\",
                             "Baron VonFlightSim", 15, 1, "4"}),
            "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\","
            "\"Baron VonFlightSim\",15,1,\"4\"\r\n");
  EXPECT_EQ(WriteQuotedLine({"EGA", "HPL", "LPT3:"}), "\"EGA\",\"HPL\",\"LPT3:\"\r\n");
}

TEST(WriteQuotedLine, WritesNumbersInTheirShortestFormWithoutBlanks) {
  EXPECT_EQ(WriteQuotedLine({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0}), "0,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(WriteQuotedLine({12.75, -0.5, 0.125, -7}), "12.75,-.5,.125,-7\r\n");
  EXPECT_EQ(WriteQuotedLine({1.0f / 3.0f, 1.0 / 3.0}), ".3333333,.3333333333333333\r\n");
  EXPECT_EQ(WriteQuotedLine({8.2, 0.07, 99.9, 0.1 + 0.2}), "8.2,.07,99.9,.30000000000000004\r\n");  // read back exactly
  EXPECT_EQ(WriteQuotedLine({""}), "\"\"\r\n");
  EXPECT_EQ(WriteQuotedLine({}), "\r\n");
}

TEST(WriteQuotedLine, WritesAQuoteInsideAStringAsAnApostrophe) {
  // A raw quote would end the item early and shift every later item on reading.
  EXPECT_EQ(WriteQuotedLine({"6\" gap", 1}), "\"6' gap\",1\r\n");
}

TEST(ItemReader, ReadsTheSettingsItemsAcrossTheLineBreak) {
  ItemReader reader(WriteQuotedLine({"C:\\SKY\\", "Baron VonFlightSim", 15, 1, "4"}) +
                    WriteQuotedLine({"EGA", "HPL", "LPT1:"}));
  EXPECT_EQ(reader.NextString(), "C:\\SKY\\");
  EXPECT_EQ(reader.NextString(), "Baron VonFlightSim");
  EXPECT_EQ(reader.NextNumber(), 15);
  EXPECT_EQ(reader.NextNumber(), 1);
  EXPECT_EQ(reader.NextString(), "4");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.NextString(), "EGA");
  EXPECT_EQ(reader.NextString(), "HPL");
  EXPECT_EQ(reader.NextString(), "LPT1:");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.PastEnd());
}

TEST(ItemReader, SplitsItemsAsInputDoes) {
  struct Case {
    const char* data;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"\"Smith, J. \" ,5\r\n", {"Smith, J. ", "5"}},  // commas and blanks inside quotes stay
      {"  abc  ,  12  \r\n", {"abc", "12"}},           // blanks around unquoted items go
      {"a,,c\r\n", {"a", "", "c"}},                    // an empty item
      {"\"\",x", {"", "x"}},
      {"1\n2\r3\r\n4", {"1", "2", "3", "4"}},  // any line break separates
      {"1\r\n\r\n   \r\n2\r\n", {"1", "2"}},   // blank lines hold no item
      {"\"a\r\nb\",1", {"a\r\nb", "1"}},       // a quoted item may span lines
      {"\"ab\"cd,5", {"ab", "5"}},             // text after the closing quote is dropped
      {"\"abc", {"abc"}},                      // a missing closing quote ends at the end
      {"1,2\x1A,3\r\n", {"1", "2"}},           // 1Ah ends the data
      {"\"a\x1A\",b", {"a"}},
      {"Hello World,x", {"Hello World", "x"}},
      {"\t7\t,8", {"7", "8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "data: " << ::testing::PrintToString(std::string(c.data)));
    ItemReader reader(c.data);
    EXPECT_EQ(testing::ReadAll(reader, &ItemReader::NextString), c.items);
    EXPECT_EQ(reader.NextString(), std::nullopt);
  }
}

TEST(ItemReader, ReadsNumbersByValueAndEmptyItemsAsZero) {
  ItemReader reader("1,,3, 12.7 ,\"4\",-.25,abc,1E+07\r\n");
  for (const double expected : {1.0, 0.0, 3.0, 12.7, 4.0, -0.25, 0.0, 1e7}) {
    EXPECT_EQ(reader.NextNumber(), expected);
  }
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ItemReader, ReportsInputPastEnd) {
  ItemReader reader("5\r\n");
  EXPECT_EQ(reader.NextNumber(), 5);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.PastEnd());
  EXPECT_EQ(reader.NextNumber(), std::nullopt);
  EXPECT_TRUE(reader.PastEnd());
  EXPECT_EQ(reader.NextString(), std::nullopt);

  ItemReader empty("");
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_EQ(empty.NextString(), std::nullopt);
  EXPECT_TRUE(empty.PastEnd());

  // A settings file with fewer items than the reader asks for.
  ItemReader short_file("\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\"\r\n");
  for (int i = 0; i < 9; ++i) {
    (void)short_file.NextString();
  }
  EXPECT_TRUE(short_file.PastEnd());
}

TEST(ItemReader, ReadsBackWhatWasWritten) {
  const std::vector<QuotedItem> day_log[] = {
      {"KSFO", "KOAK, via bay", "", "SOLO", "NO "},
      {"DAY", "1.5", "2", "0", "CESSNA"},
      {"MAY 5, 1992"},
  };
  std::string data;
  for (const auto& line : day_log) {
    data += WriteQuotedLine(line);
  }
  ItemReader reader(data);
  for (const auto& line : day_log) {
    for (const QuotedItem& item : line) {
      EXPECT_EQ(reader.NextString(), std::get<std::string>(item));
    }
  }
  EXPECT_TRUE(reader.AtEnd());
}

// Arbitrary bytes never make the reader run away: AtEnd() says exactly whether the next read finds an
// item, and every read consumes data.
TEST(ItemReader, StaysConsistentOnArbitraryData) {
  testing::ArbitraryTexts texts(7, "\"\",,\r\n  a1.E-\x1A\t", 40);
  for (int round = 0; round < 3000; ++round) {
    const std::string data = texts.Next();
    SCOPED_TRACE(::testing::PrintToString(data));
    ItemReader reader(data);
    for (std::size_t reads = 0;; ++reads) {
      ASSERT_LE(reads, data.size());
      const bool at_end = reader.AtEnd();
      const bool got = round % 2 ? reader.NextString().has_value() : reader.NextNumber().has_value();
      ASSERT_EQ(got, !at_end);
      if (!got) {
        break;
      }
    }
  }
}

}  // namespace
}  // namespace skykit::console

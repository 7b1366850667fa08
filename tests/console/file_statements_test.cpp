#include <gtest/gtest.h>
#include <functional>

#include <string>
#include <vector>

#include "console/files.h"
#include "support/console_fixture.h"

namespace skykit::console {
namespace {

class FileStatementsTest : public testing::ConsoleOnDriveC {
 protected:
  int ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const RunTimeError& e) {
      return e.code();
    }
    return 0;
  }
};

TEST_F(FileStatementsTest, LineInputEndsLinesAtCrSkipsTheLfAndStopsAt1Ah) {
  dir.Write("T.TXT", std::string("one\r\ntwo\rthree\nfour\r\n\r\nlast\x1A"
                                 "after the end\r\n"));
  TextInputFile in(console, "C:\\T.TXT", kMaxRewrittenFileBytes);
  std::vector<std::string> lines;
  while (!in.Eof()) lines.push_back(in.LineInput());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\nfour", "", "last"}));
  EXPECT_EQ(ErrorOf([&] { in.LineInput(); }), error_code::kInputPastEnd);
}

TEST_F(FileStatementsTest, InputReadsQuotedUnquotedAndEmptyItemsAcrossLines) {
  dir.Write("PARM.OVL",
            "\"C:\\SKY\\\", \"Baron VonFlightSim\" ,15,1,\"4\"\r\n"
            "\"a, b\",plain words  ,,-2.5E1\r\n");
  TextInputFile in(console, "PARM.OVL", kMaxRewrittenFileBytes);
  EXPECT_EQ(in.InputString(), "C:\\SKY\\");
  EXPECT_EQ(in.InputString(), "Baron VonFlightSim");
  EXPECT_EQ(in.InputNumber(), 15);
  EXPECT_EQ(in.InputNumber(), 1);
  EXPECT_EQ(in.InputString(), "4");
  EXPECT_EQ(in.InputString(), "a, b");  // a quoted item keeps its commas
  EXPECT_EQ(in.InputString(), "plain words");
  EXPECT_EQ(in.InputNumber(), 0);  // an empty item reads as 0
  EXPECT_EQ(in.InputNumber(), -25);
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(ErrorOf([&] { in.InputString(); }), error_code::kInputPastEnd);
}

TEST_F(FileStatementsTest, WriteAndPrintMakeTheQuotedFormatWithCrLf) {
  {
    TextOutputFile out(console, "C:\\OUT.TXT");
    out.Write({std::string("C:\\SKY\\"), std::int32_t{15}, 0.5, -0.25f, std::string("")});
    out.Print("plain", false);
    out.Print(" text");
    out.Close();
  }
  EXPECT_EQ(dir.Read("OUT.TXT"), "\"C:\\SKY\\\",15,.5,-.25,\"\"\r\nplain text\r\n");

  TextOutputFile more(console, "C:\\OUT.TXT", TextOutputFile::Mode::kAppend);
  more.Write({1e7, std::int32_t{-3}});
  more.Close();
  EXPECT_EQ(dir.Read("OUT.TXT"), "\"C:\\SKY\\\",15,.5,-.25,\"\"\r\nplain text\r\n10000000,-3\r\n");
}

TEST_F(FileStatementsTest, RandomFilesAreCreatedAndHoldRecordsFromOne) {
  RandomFile file(console, "C:\\RUNWAY.DAT", 4);
  ASSERT_TRUE(dir.Exists("RUNWAY.DAT"));  // opening creates a missing file empty
  EXPECT_EQ(file.RecordCount(), 0);
  EXPECT_EQ(file.Get(1), std::string(4, '\0'));  // beyond the end

  file.Put(3, "ab");  // a short record is padded; the gap before it holds zeros
  EXPECT_EQ(dir.Read("RUNWAY.DAT"), std::string(8, '\0') + "ab  ");
  file.Put(1, "WXYZ-cut");
  EXPECT_EQ(file.Get(1), "WXYZ");
  EXPECT_EQ(file.Get(3), "ab  ");
  EXPECT_EQ(file.RecordCount(), 3);
  EXPECT_EQ(ErrorOf([&] { file.Get(0); }), error_code::kBadRecordNumber);
  EXPECT_EQ(machine.drives.OpenCount(), 0);
}

TEST_F(FileStatementsTest, DosErrorsBecomeBasicRunTimeErrors) {
  struct Row {
    const char* what;
    std::function<void()> call;
    int code;
  } rows[] = {
      {"input from a missing file", [&] { TextInputFile in(console, "C:\\NONE.TXT", kMaxRewrittenFileBytes); },
       error_code::kFileNotFound},
      {"input from a missing directory", [&] { TextInputFile in(console, "C:\\NODIR\\A.TXT", kMaxRewrittenFileBytes); },
       error_code::kPathNotFound},
      {"read a missing binary file", [&] { ReadBinaryFile(console, "C:\\NONE.BIN", kMaxRewrittenFileBytes); },
       error_code::kFileNotFound},
      {"output into a missing directory", [&] { TextOutputFile out(console, "C:\\NODIR\\A.TXT"); },
       error_code::kPathNotFound},
      {"random file in a missing directory", [&] { RandomFile f(console, "C:\\NODIR\\R.DAT", 8); },
       error_code::kPathNotFound},
  };
  for (const auto& r : rows) EXPECT_EQ(ErrorOf(r.call), r.code) << r.what;
  EXPECT_EQ(machine.drives.OpenCount(), 0);
}

TEST(Mki, SixteenBitLittleEndianBothWays) {
  struct Row {
    int value;
    std::string bytes;
  } rows[] = {{0, std::string(2, '\0')},
              {1, std::string("\x01\x00", 2)},
              {-1, "\xFF\xFF"},
              {0x1234, "\x34\x12"},
              {-32768, std::string("\x00\x80", 2)}};
  for (const auto& r : rows) {
    EXPECT_EQ(Mki(r.value), r.bytes) << r.value;
    EXPECT_EQ(Cvi(r.bytes), r.value) << r.value;
  }
  EXPECT_EQ(Cvi("x"), 0);
}

}  // namespace
}  // namespace skykit::console

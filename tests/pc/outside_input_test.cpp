// Outside input on its way in (a file read no further than its kind can hold) and out (text shown on
// the host's terminal or handed to a host command).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "pc/bounded_read.h"
#include "pc/drives.h"
#include "pc/visible_text.h"
#include "support/temp_dir.h"

namespace skykit::pc {
namespace {

namespace fs = std::filesystem;
using Status = HostFileRead::Status;

TEST(VisibleText, ControlBytesAndBrokenUtf8AreWrittenOut) {
  struct Case {
    const char* why;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"plain text", "KSFO to KOAK, 1.5 h", "KSFO to KOAK, 1.5 h"},
      {"a terminal title sequence", "x\x1b]0;owned\x07y", "x\\x1b]0;owned\\x07y"},
      {"line controls and a delete", "a\rb\nc\td\x7f", "a\\x0db\\x0ac\\x09d\\x7f"},
      {"a NUL", std::string("a\0b", 3), "a\\x00b"},
      {"letters of UTF-8", "Z\xc3\xbcrich \xe2\x86\x90 \xf0\x9f\x9b\xab",
       "Z\xc3\xbcrich \xe2\x86\x90 \xf0\x9f\x9b\xab"},
      {"a C1 control in UTF-8 (CSI)",
       "\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},
      {"a stray byte that is CSI to an 8-bit terminal",
       "\x9b"
       "31m",
       "\\x9b31m"},
      {"a sequence cut short", "ok\xe2\x86", "ok\\xe2\\x86"},
      {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(text::Visible(c.bytes), c.shown);
  }
}

// A file of the host named by the user: what it is decides, before a byte is read, and no read goes
// past the limit (a 1 GiB sparse file is refused at once, a pipe never waited on).
TEST(HostFileAtMost, OnlyARegularFileWithinTheLimitIsRead) {
  testing::TempDir dir;
  constexpr std::size_t kLimit = 16;
  const fs::path file = dir.path() / "file";
  struct Case {
    const char* why;
    std::function<fs::path()> make;
    Status status;
    std::string bytes;
  } cases[] = {
      {"a short file", [&] { return dir.Write("file", "abc"); }, Status::kRead, "abc"},
      {"a file of the limit exactly", [&] { return dir.Write("file", std::string(kLimit, 'x')); }, Status::kRead,
       std::string(kLimit, 'x')},
      {"one byte over", [&] { return dir.Write("file", std::string(kLimit + 1, 'x')); }, Status::kTooLarge, ""},
      {"a sparse file of 1 GiB",
       [&] {
         fs::resize_file(dir.Write("file", ""), 1ull << 30);
         return file;
       },
       Status::kTooLarge, ""},
      {"a folder", [&] { return dir.path(); }, Status::kNotAFile, ""},
      {"a named pipe nobody writes",
       [&] {
         fs::remove(file);
         ::mkfifo(file.c_str(), 0600);
         return file;
       },
       Status::kNotAFile, ""},
      {"an endless device", [] { return fs::path("/dev/zero"); }, Status::kNotAFile, ""},
      {"nothing", [&] { return dir.path() / "none"; }, Status::kMissing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const HostFileRead read = ReadHostFileAtMost(c.make(), kLimit);
    EXPECT_EQ(read.status, c.status) << Describe(read.status, kLimit);
    EXPECT_EQ(read.bytes, c.bytes);
    fs::remove(file);
  }
  EXPECT_EQ(Describe(Status::kTooLarge, kLimit), "is larger than 16 bytes");
}

TEST(DriveFileAtMost, AFileLongerThanItsKindIsInsufficientMemory) {
  testing::TempDir dir;
  Drives drives;
  drives.Map('C', dir.path());
  struct Case {
    const char* why;
    std::function<void()> make;
    std::optional<std::string> bytes;  // none: refused with the error
    DosError error;
  } cases[] = {
      {"within the limit", [&] { dir.Write("PARM.OVL", "\"C:\\SKY\\\"\r\n"); }, "\"C:\\SKY\\\"\r\n", DosError::kNone},
      {"one byte over", [&] { dir.Write("PARM.OVL", std::string(4097, 'x')); }, std::nullopt,
       DosError::kInsufficientMemory},
      {"a sparse file of 1 GiB", [&] { fs::resize_file(dir.Write("PARM.OVL", ""), 1ull << 30); }, std::nullopt,
       DosError::kInsufficientMemory},
      {"missing", [&] { fs::remove(dir.path() / "PARM.OVL"); }, std::nullopt, DosError::kFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    c.make();
    const DosResult<std::string> read = ReadDriveFileAtMost(drives, "C:\\PARM.OVL", 4096);
    if (c.bytes) {
      ASSERT_TRUE(read.ok());
      EXPECT_EQ(*read, *c.bytes);
    } else {
      EXPECT_EQ(read.error(), c.error);
    }
  }
}

}  // namespace
}  // namespace skykit::pc

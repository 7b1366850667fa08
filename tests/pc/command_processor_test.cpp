/*
 * Runs DOS command lines against a drive C: that is a temporary host folder, then checks the
 * result, the drive's state and the files left on the host. ParseCommandLine splits a line; Run
 * carries it out as a built-in command, a ZIP pack to unpack, a batch file, or a program passed to
 * the runner. The processor and the tests share one Drives object, so the current directory set by
 * one line holds for the next. That is why most pack tests begin with CD: a pack unpacks into the
 * current directory, wherever the pack itself lies.
 */
#include "pc/command_processor.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "support/bounded_run.h"
#include "support/temp_dir.h"
#include "zip_maker.h"

namespace skykit::pc {
namespace {

namespace fs = std::filesystem;
using testing::MakeZip;
using testing::TempDir;
using testing::ZipEntry;

// An empty string means the part is absent. `redirect` holds the target's name only; whether one
// or two signs stood before it is told by CommandLine's `append`, which this table does not look
// at.
struct ParseCase {
  const char* line;
  const char* command;
  const char* argument;
  const char* redirect;
};

// The command word and the redirection target come back in capitals, while the argument keeps its
// case: "install;t > nul" gives INSTALL, ";t" and NUL. A blank after the command is dropped, but a
// comma or semicolon stays at the head of the argument, where BatchParameters later skips it.
TEST(CommandLineParse, SplitsCommandArgumentAndRedirection) {
  const ParseCase cases[] = {
      {"CD\\", "CD", "\\", ""},
      {"CD\\SKY\\AIRPORT", "CD", "\\SKY\\AIRPORT", ""},
      {"cd ..", "CD", "..", ""},
      {"CD..", "CD", "..", ""},
      {"CD", "CD", "", ""},
      {"RD C:\\SKY\\ADV", "RD", "C:\\SKY\\ADV", ""},
      {"rmdir \\SKY", "RMDIR", "\\SKY", ""},
      {"C:\\SKY\\AIRPORT\\AIRPORT.EXE > NUL", "C:\\SKY\\AIRPORT\\AIRPORT.EXE", "", "NUL"},
      {"C:\\FS4\\MODESET1.EXE >nul", "C:\\FS4\\MODESET1.EXE", "", "NUL"},
      {"  CDROM.EXE  ", "CDROM.EXE", "", ""},  // a program whose name starts like CD
      {"INSTALL,T", "INSTALL", ",T", ""},      // a comma ends the command word, as at the DOS prompt
      {"install;t > nul", "INSTALL", ";t", "NUL"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CommandLine cmd = ParseCommandLine(c.line);
    EXPECT_EQ(cmd.command, c.command);
    EXPECT_EQ(cmd.argument, c.argument);
    EXPECT_EQ(cmd.redirect, c.redirect);
  }
}

class CommandProcessorTest : public ::testing::Test {
 protected:
  CommandProcessorTest() {
    fs::create_directories(dir_.path() / "C" / "SKY" / "AIRPORT");
    drives_.Map('C', dir_.path() / "C");
    drives_.SetCurrentDrive('C');
  }
  // Asks the host directly, with forward slashes and the exact case, so it does not depend on how
  // Drives looks names up.
  bool HostExists(const std::string& relative) const { return fs::exists(dir_.path() / "C" / relative); }

  // The order of these members matters: cp_ is built with drives_, so drives_ must come first, and
  // destruction in reverse order removes the folder last.
  TempDir dir_;
  Drives drives_;
  CommandProcessor cp_{drives_};
};

TEST_F(CommandProcessorTest, CdAndRdChangeTheMachineState) {
  EXPECT_TRUE(cp_.Run("CD\\SKY\\AIRPORT").ok());
  EXPECT_EQ(drives_.CurrentDir(), "SKY\\AIRPORT");
  EXPECT_EQ(cp_.Run("CD").output, "C:\\SKY\\AIRPORT\r\n");
  EXPECT_TRUE(cp_.Run("CD\\").ok());
  // CurrentDir gives the path without drive letter or leading backslash, so the root is the empty
  // string.
  EXPECT_EQ(drives_.CurrentDir(), "");
  EXPECT_FALSE(cp_.Run("CD\\NOWHERE").ok());
  EXPECT_EQ(drives_.CurrentDir(), "");
  EXPECT_TRUE(cp_.Run("RD \\SKY\\AIRPORT").ok());
  EXPECT_FALSE(HostExists("SKY/AIRPORT"));
  // A directory that still holds something stays.
  drives_.WriteFile("C:\\SKY\\KEEP.TXT", "x");
  // AIRPORT is already gone, so KEEP.TXT alone is what makes RD refuse.
  EXPECT_FALSE(cp_.Run("RD \\SKY").ok());
  EXPECT_TRUE(HostExists("SKY"));
}

TEST_F(CommandProcessorTest, PackUnpacksIntoTheCurrentDirectory) {
  drives_.WriteFile(
      "C:\\SKY\\AIRPORT\\AIRPORT.EXE",
      MakeZip(
          {{"AIRPORT.DAT", "records"}, {"a.idx", std::string("\x02\x00", 2)}, {"SUB/", "", true}, {"SUB/X.TXT", "x"}}));
  cp_.Run("CD\\");
  cp_.Run("CD\\SKY\\AIRPORT");
  CommandResult r = cp_.Run("C:\\SKY\\AIRPORT\\AIRPORT.EXE > NUL");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.output, "");  // thrown away
  EXPECT_EQ(*drives_.ReadFile("C:\\SKY\\AIRPORT\\AIRPORT.DAT"), "records");
  EXPECT_EQ(*drives_.ReadFile("C:\\SKY\\AIRPORT\\A.IDX"), std::string("\x02\x00", 2));
  EXPECT_EQ(*drives_.ReadFile("C:\\SKY\\AIRPORT\\SUB\\X.TXT"), "x");
  // Without the redirection the pack's messages are output.
  EXPECT_NE(cp_.Run("C:\\SKY\\AIRPORT\\AIRPORT.EXE").output, "");
}

TEST_F(CommandProcessorTest, PackWithAnEntryOutsideItsDirectoryWritesNothing) {
  // GOOD.TXT comes first in every pack and must still be missing afterwards, so all the names have
  // to be checked before the first file is written. The bad second entries climb out with "..",
  // start at the root, name a drive, climb with backslashes, are a symbolic link, or do not fit
  // DOS's eight and three.
  const std::vector<std::vector<ZipEntry>> hostile = {
      {{"GOOD.TXT", "g"}, {"../EVIL.TXT", "e"}},
      {{"GOOD.TXT", "g"}, {"/EVIL.TXT", "e"}},
      {{"GOOD.TXT", "g"}, {"C:EVIL.TXT", "e"}},
      {{"GOOD.TXT", "g"}, {"SUB\\..\\..\\EVIL.TXT", "e"}},
      {{"GOOD.TXT", "g"}, {"LINK", "", false, "/etc/passwd"}},
      {{"GOOD.TXT", "g"}, {"NOT A DOS NAME.TEXT", "e"}},
  };
  for (std::size_t i = 0; i < hostile.size(); ++i) {
    SCOPED_TRACE(hostile[i][1].path);
    drives_.WriteFile("C:\\SKY\\AIRPORT\\PACK.EXE", MakeZip(hostile[i]));
    cp_.Run("CD\\SKY\\AIRPORT");
    EXPECT_FALSE(cp_.Run("PACK.EXE > NUL").ok());
    EXPECT_FALSE(HostExists("SKY/AIRPORT/GOOD.TXT"));
    // From SKY\AIRPORT, "../EVIL.TXT" would land in SKY and "/EVIL.TXT" in the root of C:. The
    // last check looks one level higher still, outside the mapped drive.
    EXPECT_FALSE(HostExists("SKY/EVIL.TXT"));
    EXPECT_FALSE(HostExists("EVIL.TXT"));
    EXPECT_FALSE(fs::exists(dir_.path() / "EVIL.TXT"));
  }
}

TEST_F(CommandProcessorTest, PackDoesNotWriteThroughALinkToAnotherDirectory) {
  fs::create_directories(dir_.path() / "C" / "FS4");
  drives_.WriteFile("C:\\FS4\\LAUNCH.MOD", "mode");
  // Link targets are resolved from the folder that holds the link, so "../../FS4" in SKY/AIRPORT
  // leads to FS4 on the same drive. One link stands for a folder and one for a file, as the pack
  // meets both.
  fs::create_directory_symlink("../../FS4", dir_.path() / "C" / "SKY" / "AIRPORT" / "SUB");
  fs::create_symlink("../../FS4/LAUNCH.MOD", dir_.path() / "C" / "SKY" / "AIRPORT" / "AIRPORT.DAT");
  drives_.WriteFile("C:\\SKY\\AIRPORT\\PACK.EXE",
                    MakeZip({{"GOOD.TXT", "g"}, {"AIRPORT.DAT", "records"}, {"SUB/X.TXT", "x"}}));
  cp_.Run("CD\\SKY\\AIRPORT");
  EXPECT_FALSE(cp_.Run("PACK.EXE > NUL").ok());
  EXPECT_EQ(*drives_.ReadFile("C:\\FS4\\LAUNCH.MOD"), "mode");
  EXPECT_FALSE(HostExists("FS4/X.TXT"));
  // The names in this pack are all valid, so it is not refused whole: the entry before the links
  // is written, and the run as a whole still fails.
  EXPECT_EQ(*drives_.ReadFile("C:\\SKY\\AIRPORT\\GOOD.TXT"), "g");
}

// A pack that is a named pipe, a folder or a device: "Cannot read" (or no such program), never a wait.
TEST_F(CommandProcessorTest, APackThatIsNoPlainFileIsRefusedWithoutWaiting) {
  const fs::path pack = dir_.path() / "C" / "SKY" / "PACK.EXE";
  const struct {
    const char* what;
    // Opening a pipe that has no writer blocks, and the device, 1,5 on Linux, is /dev/zero, which
    // never comes to an end. Reading either one like a plain file would hang, so the kind of file
    // has to be checked first.
    std::function<int()> make;
    const char* said;
  } rows[] = {
      {"a named pipe", [&] { return ::mkfifo(pack.c_str(), 0644); }, "Cannot read PACK.EXE\r\n"},
      {"a device", [&] { return ::mknod(pack.c_str(), S_IFCHR | 0644, ::makedev(1, 5)); }, "Cannot read PACK.EXE\r\n"},
      {"a folder", [&] { return ::mkdir(pack.c_str(), 0755); }, "Bad command or file name\r\n"},
  };
  cp_.Run("CD\\SKY");
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The three rows share one path, and mkfifo, mknod and mkdir all fail when the name is already
    // taken.
    fs::remove_all(pack);
    if (r.make() != 0) {
      EXPECT_NE(::geteuid(), 0u) << "only the superuser may be refused a device";
      continue;
    }
    const std::optional<std::string> said = testing::RunBounded([&] { return cp_.Run("PACK.EXE").output; });
    ASSERT_TRUE(said.has_value()) << "the run did not end: it waits on the pack";
    EXPECT_EQ(*said, r.said);
  }
}

// The unpacker keeps its own list of each folder's names; the host's names in other cases, names that
// come twice and a file where a directory should be must still come out as the drive sees them.
TEST_F(CommandProcessorTest, PackMeetsTheNamesAlreadyThere) {
  fs::create_directories(dir_.path() / "C" / "SKY" / "AIRPORT" / "sub");
  // These names are made through the host, not through drives_, to be sure of their lower case.
  // Each temporary stream closes at the end of its statement, so the contents are on disk before
  // the pack runs.
  std::ofstream(dir_.path() / "C" / "SKY" / "AIRPORT" / "readme.txt") << "old";
  std::ofstream(dir_.path() / "C" / "SKY" / "AIRPORT" / "PLAIN") << "file";
  // The order of entries carries the test. NEW/DEEP has no entries of its own, so its folders must
  // be made on the way; the second TWICE.TXT must win over the first; and LAST.TXT follows the
  // failing entry to show that unpacking goes on after it.
  drives_.WriteFile("C:\\SKY\\PACK.EXE", MakeZip({{"README.TXT", "new"},
                                                  {"SUB/", "", true},
                                                  {"SUB/X.TXT", "x"},
                                                  {"TWICE.TXT", "first"},
                                                  {"NEW/DEEP/Y.TXT", "y"},
                                                  {"TWICE.TXT", "second"},
                                                  {"PLAIN/Z.TXT", "z"},
                                                  {"LAST.TXT", "last"}}));
  cp_.Run("CD\\SKY\\AIRPORT");
  const CommandResult r = cp_.Run("\\SKY\\PACK.EXE");
  EXPECT_EQ(r.exit_code, 1);  // PLAIN is a file
  // The entry "SUB/" prints no line, and the failure names the folder that could not be made,
  // PLAIN\, not the Z.TXT inside it.
  EXPECT_EQ(r.output,
            "  Extracting C:\\SKY\\AIRPORT\\README.TXT\r\n"
            "  Extracting C:\\SKY\\AIRPORT\\SUB\\X.TXT\r\n"
            "  Extracting C:\\SKY\\AIRPORT\\TWICE.TXT\r\n"
            "  Extracting C:\\SKY\\AIRPORT\\NEW\\DEEP\\Y.TXT\r\n"
            "  Extracting C:\\SKY\\AIRPORT\\TWICE.TXT\r\n"
            "  Cannot write C:\\SKY\\AIRPORT\\PLAIN\\\r\n"
            "  Extracting C:\\SKY\\AIRPORT\\LAST.TXT\r\n");
  const fs::path airport = dir_.path() / "C" / "SKY" / "AIRPORT";
  // Written over the host's own names, not beside them.
  EXPECT_EQ(dir_.Read("C/SKY/AIRPORT/readme.txt"), "new");
  EXPECT_FALSE(fs::exists(airport / "README.TXT"));
  EXPECT_EQ(dir_.Read("C/SKY/AIRPORT/sub/X.TXT"), "x");
  EXPECT_FALSE(fs::exists(airport / "SUB"));
  EXPECT_EQ(*drives_.ReadFile("C:\\SKY\\AIRPORT\\TWICE.TXT"), "second");
  EXPECT_EQ(*drives_.ReadFile("C:\\SKY\\AIRPORT\\NEW\\DEEP\\Y.TXT"), "y");
  EXPECT_EQ(dir_.Read("C/SKY/AIRPORT/PLAIN"), "file");
  EXPECT_EQ(*drives_.ReadFile("C:\\SKY\\AIRPORT\\LAST.TXT"), "last");
}

TEST_F(CommandProcessorTest, PackFilesCarryTheMachinesDate) {
  const DateTime now{{1994, 3, 9}, 14, 20, 10, 0};
  // With the clock fixed, a file left with the host's own time would show at once. NEW.DAT is
  // created and OLD.DAT replaced, as both ways of writing must set the stamp. DOS stamps count
  // seconds in twos, so the 10 seconds here are kept exactly.
  drives_.set_clock([now] { return now; });
  drives_.WriteFile("C:\\SKY\\PACK.EXE", MakeZip({{"NEW.DAT", "n"}, {"SUB/OLD.DAT", "o"}}));
  fs::create_directories(dir_.path() / "C" / "SKY" / "AIRPORT" / "SUB");
  std::ofstream(dir_.path() / "C" / "SKY" / "AIRPORT" / "SUB" / "OLD.DAT") << "before";
  cp_.Run("CD\\SKY\\AIRPORT");
  ASSERT_TRUE(cp_.Run("\\SKY\\PACK.EXE > NUL").ok());
  for (const char* file : {"C:\\SKY\\AIRPORT\\NEW.DAT", "C:\\SKY\\AIRPORT\\SUB\\OLD.DAT"}) {
    SCOPED_TRACE(file);
    auto h = drives_.Open(file, FileAccess::kRead);
    ASSERT_TRUE(h);
    EXPECT_EQ(*drives_.GetStamp(*h), ToDosStamp(now));
    drives_.Close(*h);
  }
}

TEST_F(CommandProcessorTest, PackWithTooManyEntriesIsRefusedWhole) {
  // One entry too many: refused before anything is written. The same directory named again and again
  // makes a pack of exactly the limit cheap to unpack.
  std::vector<ZipEntry> entries(CommandProcessor::kMaxPackEntries, ZipEntry{"D/", "", true});
  // FIRST.TXT replaces one of the directory entries, so FULL.EXE still has exactly the limit of
  // 65535. The push_back afterwards gives OVER.EXE 65536, one more than a 16-bit count can hold.
  entries.front() = {"FIRST.TXT", "f"};
  drives_.WriteFile("C:\\SKY\\FULL.EXE", MakeZip(entries));
  entries.push_back({"D/LAST.TXT", "l"});
  drives_.WriteFile("C:\\SKY\\OVER.EXE", MakeZip(entries));
  cp_.Run("CD\\SKY\\AIRPORT");

  // OVER.EXE has to run first: FULL.EXE leaves FIRST.TXT and D behind, and the checks that they
  // are missing would then fail.
  const CommandResult over = cp_.Run("\\SKY\\OVER.EXE");
  EXPECT_EQ(over.exit_code, 1);
  EXPECT_EQ(over.output, "Pack refused: more than 65535 entries\r\n");
  EXPECT_FALSE(HostExists("SKY/AIRPORT/FIRST.TXT"));
  EXPECT_FALSE(HostExists("SKY/AIRPORT/D"));

  const CommandResult full = cp_.Run("\\SKY\\FULL.EXE");
  EXPECT_TRUE(full.ok()) << full.output;
  EXPECT_TRUE(HostExists("SKY/AIRPORT/FIRST.TXT"));
  EXPECT_TRUE(HostExists("SKY/AIRPORT/D"));
}

TEST_F(CommandProcessorTest, MissingOrForeignProgramsFail) {
  EXPECT_EQ(cp_.Run("C:\\SKY\\ADV\\ADVSET1.EXE > NUL").exit_code, 1);
  EXPECT_EQ(cp_.Run("ADVSET1").output, "Bad command or file name\r\n");
  // A real program file is not handed to any host shell; it simply does not run here.
  drives_.WriteFile("C:\\TOOL.EXE", "MZ\x90\x00");
  EXPECT_FALSE(cp_.Run("TOOL > NUL").ok());
  // The first four bytes are the signature of a ZIP's file header, but no archive follows, so a
  // matching start is not enough to make a pack.
  drives_.WriteFile("C:\\NOTZIP.EXE", "PK\x03\x04 broken");
  EXPECT_FALSE(cp_.Run("NOTZIP.EXE > NUL").ok());
}

TEST(BatchParameters, WordsBetweenDosDelimiters) {
  // Blank, comma, semicolon, equals sign and tab all separate, and a run of them counts once: " ,
  // " between a and b gives no empty word. The leading comma of ",T" gives none either, which
  // makes T the first parameter.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {",T", {"T"}},
      {"", {}},
      {" a , b;c=d\te ", {"a", "b", "c", "d", "e"}},
  };
  for (const auto& [argument, words] : cases) {
    SCOPED_TRACE(argument);
    EXPECT_EQ(BatchParameters(argument), words);
  }
}

// Disk 1's INSTALL.BAT: its lines run in turn, %1 is the first parameter, and the suite's program it
// names is started through the runner with its command tail.
TEST_F(CommandProcessorTest, BatchFileRunsItsLinesAndStartsTheSuitesProgram) {
  // Only the ECHO line prints, and its %% comes out as a single percent sign. CD \SKY moves to the
  // folder where the bare name SKSETUP is then found, and the closing \x1a is DOS's end-of-file
  // mark, not another command.
  drives_.WriteFile("C:\\INSTALL.BAT",
                    "@ECHO OFF\r\nREM the installer\r\nECHO Installing%%\r\nCD \\SKY\r\n"
                    "SKSETUP INSTALL,%1\r\n\x1a");
  drives_.WriteFile("C:\\SKY\\SKSETUP.EXE", "MZ");
  std::vector<std::pair<std::string, std::string>> started;
  cp_.set_program_runner([&](const std::string& file, const std::string& tail) -> std::optional<CommandResult> {
    started.emplace_back(file, tail);
    return CommandResult{0, ""};
  });
  const std::pair<const char*, const char*> lines[] = {
      {"INSTALL,T", "INSTALL,T"},
      {"install", "INSTALL,"},
      {"INSTALL.BAT t", "INSTALL,t"},
  };
  for (const auto& [line, tail] : lines) {
    SCOPED_TRACE(line);
    started.clear();
    // The batch file leaves the current directory at \SKY, so each round has to return to the
    // root, where INSTALL.BAT lies.
    drives_.ChangeDir("C:\\");
    CommandResult r = cp_.Run(line);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.output, "Installing%\r\n");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "C:\\SKY\\SKSETUP.EXE");
    EXPECT_EQ(started[0].second, tail);
  }
  // Without a runner a program file still does not run; a batch file calling itself stops.
  cp_.set_program_runner({});
  drives_.ChangeDir("C:\\");
  EXPECT_FALSE(cp_.Run("INSTALL,T").ok());
  drives_.WriteFile("C:\\LOOP.BAT", "LOOP\r\n");
  EXPECT_FALSE(cp_.Run("LOOP").ok());
}

TEST_F(CommandProcessorTest, DriveChangeAndRedirectionToAFile) {
  EXPECT_FALSE(cp_.Run("Q:").ok());
  EXPECT_EQ(drives_.current_drive(), 'C');
  cp_.Run("CD\\SKY");
  EXPECT_TRUE(cp_.Run("CD > WHERE.TXT").ok());
  EXPECT_EQ(*drives_.ReadFile("C:\\SKY\\WHERE.TXT"), "C:\\SKY\r\n");
}

TEST_F(CommandProcessorTest, TwoSignsAddTheOutputToTheFilesEnd) {
  struct Case {
    const char* why;
    // An optional keeps a missing file apart from an empty one.
    std::optional<std::string> before;  // none: no such file
    const char* after;
  } cases[] = {
      {"a missing file is made", std::nullopt, "C:\\SKY\r\n"},
      {"what the file holds stays", "FIRST\r\n", "FIRST\r\nC:\\SKY\r\n"},
      {"over the end-of-file mark that closes it", "FIRST\r\n\x1a", "FIRST\r\nC:\\SKY\r\n"},
  };
  cp_.Run("CD\\SKY");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Clears what the previous case left. In the first case there is no file to delete, so the
    // result is not checked.
    drives_.Delete("C:\\SKY\\LOG.TXT");
    if (c.before) drives_.WriteFile("C:\\SKY\\LOG.TXT", *c.before);
    CommandLine cmd = ParseCommandLine("CD >> LOG.TXT");
    EXPECT_TRUE(cmd.append);
    EXPECT_EQ(cmd.redirect, "LOG.TXT");
    EXPECT_TRUE(cp_.Run("CD >> LOG.TXT").ok());
    // In the last case the mark is overwritten, because text added behind \x1a would be past the
    // point where DOS programs stop reading a text file.
    EXPECT_EQ(*drives_.ReadFile("C:\\SKY\\LOG.TXT"), c.after);
  }
}

// Ten lines that each call the batch file itself stay within the nesting limit and would run 10^8
// commands: the command line stops at its most, says so, and the next one runs as usual.
TEST_F(CommandProcessorTest, ABatchFileThatFansOutStopsWithAMessage) {
  std::string lines;
  for (int i = 0; i < 10; ++i) lines += "SELF\r\n";
  drives_.WriteFile("C:\\SELF.BAT", lines);
  CommandResult r = cp_.Run("SELF");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.output.find("Stopped: this command line has run 10000 commands\r\n"), std::string::npos) << r.output;
  // The history counts the nested commands too, so it ends exactly at the limit. GoogleTest builds
  // a new fixture for each test, so nothing from earlier tests is in it. The CD that follows shows
  // that the count starts again with each command line.
  EXPECT_EQ(cp_.history().size(), static_cast<std::size_t>(CommandProcessor::kMaxCommandsPerLine));
  EXPECT_TRUE(cp_.Run("CD").ok());
}

}  // namespace
}  // namespace skykit::pc

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>

#include "pc/machine.h"
#include "pc/mouse.h"
#include "pc/printers.h"
#include "pc/text_video.h"
#include "support/temp_dir.h"

namespace skykit::pc {
namespace {

TEST(MouseDriver, ShowCounterStopsAtZeroSoOneHideHides) {
  MouseDriver mouse;
  // The counter runs -1 after the reset, 0 after both shows, -1 and -2 after the hides, then -1
  // and 0; the pointer is seen only at 0.
  mouse.Reset();
  EXPECT_FALSE(mouse.visible());
  mouse.Show();
  mouse.Show();
  EXPECT_TRUE(mouse.visible());
  mouse.Hide();
  EXPECT_FALSE(mouse.visible());
  mouse.Hide();
  mouse.Show();
  EXPECT_FALSE(mouse.visible());  // two hides need two shows
  mouse.Show();
  EXPECT_TRUE(mouse.visible());
}

TEST(MouseDriver, ResetCentresAndPressesCountUntilQueried) {
  MouseDriver mouse;
  mouse.SetLimitsX(100, 200);
  mouse.MoveTo(0, 0);
  EXPECT_EQ(mouse.x(), 100);
  // Reset returns the number of buttons, or 0 when no mouse is installed. It also drops the limits
  // set above, which had held x at 100.
  EXPECT_EQ(mouse.Reset(), 2);
  EXPECT_EQ(mouse.x(), 320);
  EXPECT_EQ(mouse.y(), 100);
  mouse.MoveTo(900, -5);  // the reset limits are the whole 640 x 200 screen
  EXPECT_EQ(mouse.x(), 639);
  EXPECT_EQ(mouse.y(), 0);

  mouse.SetButton(MouseButton::kLeft, true);
  mouse.SetButton(MouseButton::kLeft, true);  // still held: one press
  mouse.SetButton(MouseButton::kLeft, false);
  EXPECT_TRUE(!mouse.ButtonDown(MouseButton::kLeft));
  EXPECT_EQ(mouse.TakePresses(MouseButton::kLeft), 1);
  EXPECT_EQ(mouse.TakePresses(MouseButton::kLeft), 0);

  mouse.set_installed(false);
  EXPECT_EQ(mouse.Reset(), 0);
  mouse.Show();
  EXPECT_FALSE(mouse.visible());
}

TEST(PrinterPorts, OnlyAMappedPortIsSelectedAndCollectsItsBytes) {
  testing::TempDir dir;
  PrinterPorts ports;
  ports.Map(2, dir.path() / "lpt2.prn");
  ports.Map(4, dir.path() / "lpt4.prn");  // there is no LPT4
  using namespace printer_status;
  // A port that is not mapped reports a time-out and refuses the write instead of losing the bytes
  // silently.
  for (int port : {0, 1, 3, 4}) {
    EXPECT_EQ(ports.Status(port) & kSelected, 0) << port;
    EXPECT_NE(ports.Status(port) & kTimeOut, 0) << port;
    EXPECT_FALSE(ports.Write(port, "x")) << port;
  }
  EXPECT_EQ(ports.Status(2), kSelected | kNotBusy);
  EXPECT_TRUE(ports.Write(2, "\x1B@"));
  // The length is given because a NUL byte would end a plain literal; printer data may contain any
  // byte.
  EXPECT_TRUE(ports.Write(2, std::string("A\0B", 3)));
  EXPECT_EQ(dir.Read("lpt2.prn"), std::string("\x1B@A\0B", 5));
  EXPECT_FALSE(dir.Exists("lpt4.prn"));
}

TEST(TextVideo, MemoryIsFourPagesOfCellsAndTheCursorStaysOnThePage) {
  TextVideo video;
  EXPECT_EQ(video.At(0, 0, 0), (Cell{' ', 0x07}));
  // A cell is a character byte followed by an attribute byte, so offset 2 is the second cell.
  video.WriteByte(kPageBytes + 2, 'Q');  // page 1, column 2
  EXPECT_EQ(video.At(1, 0, 1).ch, 'Q');
  video.WriteByte(kPages * kPageBytes, 'Z');  // past the end: ignored
  EXPECT_EQ(video.ReadByte(kPages * kPageBytes), 0xFF);

  // Positions are held within 25 rows and 80 columns, counted from 0.
  video.SetCursor(0, 30, 90);
  EXPECT_EQ(video.cursor_row(0), 24);
  EXPECT_EQ(video.cursor_col(0), 79);
  video.SetCursor(0, -1, -1);
  EXPECT_EQ(video.cursor_row(0), 0);
  EXPECT_EQ(video.cursor_col(0), 0);

  EXPECT_FALSE(video.cursor_shape().Hidden());
  // Bit 5 of the start line, 0x20, switches the cursor off.
  video.set_cursor_shape({0x20, 7});
  EXPECT_TRUE(video.cursor_shape().Hidden());
}

}  // namespace
}  // namespace skykit::pc

namespace skykit::pc {
namespace {

TEST(PrinterCommand, EachJobGoesToTheCommandsInputAndEndsWhenThePortIsIdle) {
  testing::TempDir dir;
  // This path follows the script as its own word, so sh sees it as $0 and no quoting is needed.
  std::string out = (dir.path() / "job").string();
  Machine m;
  // A print command of the host, started without a shell: its words are passed as they stand.
  m.printers.MapCommand(1, {"sh", "-c", "cat >> \"$0\"", out});
  EXPECT_EQ(m.printers.Status(1) & printer_status::kSelected, printer_status::kSelected);
  EXPECT_TRUE(m.printers.Write(1, "HELLO\r\n"));
  EXPECT_TRUE(m.printers.Write(1, "\f"));
  // At about 18.2 ticks a second, 40 ticks are 2.2 seconds, just over the idle limit.
  m.WaitTicks(40);  // two seconds without a byte end the job
  EXPECT_EQ(dir.Read("job"), "HELLO\r\n\f");
  EXPECT_TRUE(m.printers.Write(1, "AGAIN"));
  // Ends the job without the wait. The file is read straight afterwards, so the command must have
  // finished by then.
  m.printers.EndJob(1);
  EXPECT_EQ(dir.Read("job"), "HELLO\r\n\fAGAIN");
}

TEST(PrinterCommand, WhatTheCommandPrintsGoesToTheLogNotTheScreen) {
  testing::TempDir dir;
  Machine m;
  m.printers.set_command_log(dir.path() / "print.log");
  // The command says something on both of its outputs, as a spooler does.
  m.printers.MapCommand(1, {"sh", "-c", "echo queued; echo warning >&2; cat >/dev/null"});
  // The script reads its input to the end, so the write does not meet a closed pipe.
  EXPECT_TRUE(m.printers.Write(1, "PAGE"));
  m.printers.EndJob(1);
  EXPECT_EQ(dir.Read("print.log"), "queued\nwarning\n");
}

TEST(PrinterCommand, AMissingCommandIsAPrinterNotReadyForTheWrite) {
  Machine m;
  m.printers.MapCommand(2, {"/nonexistent/print-command"});
  EXPECT_FALSE(m.printers.Write(2, "x"));
}

// Counts the machine's time passing, as a host that draws the screen and reads keys is told of it.
class CountingHost : public Host {
 public:
  void OnEmptyPoll(Machine& machine) override { machine.Wait(1000000); }
  void OnTimePassed(Machine& /*machine*/, std::uint64_t ns) override { passed_ns += ns; }
  std::uint64_t passed_ns = 0;
};

// A print command that will not finish its job is stopped at its limit and the job fails; the PC is not
// stopped meanwhile (its time passes, the host is served), and no command is left running.
TEST(PrinterCommand, ACommandThatWillNotFinishIsStoppedAtItsLimitWhileThePcGoesOn) {
  struct Case {
    const char* why;
    const char* script;  // run by sh after it has written its process number
    std::size_t job_bytes;
    bool written;  // every byte taken
    bool ended;    // EndJob: what was left of the job ended well (nothing is left of a refused write)
  } cases[] = {
      {"reads nothing of a job larger than its pipe", "exec sleep 1000", 1u << 20, false, true},
      {"reads nothing of a job its pipe holds", "exec sleep 1000", 100, true, false},
      {"reads the job, then never ends", "cat >/dev/null; exec sleep 1000", 1u << 20, true, false},
      {"reads the job and ends with a failure", "cat >/dev/null; exit 3", 100, true, false},
      {"reads the job and ends well", "cat >/dev/null", 1u << 20, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    testing::TempDir dir;
    const std::string pid_file = (dir.path() / "pid").string();
    Machine m;
    CountingHost host;
    m.set_host(&host);
    m.printers.set_command_limit(std::chrono::milliseconds(300));
    m.printers.MapCommand(1, {"sh", "-c", std::string("echo $$ > \"$0\"; ") + c.script, pid_file});
    EXPECT_EQ(m.printers.Write(1, std::string(c.job_bytes, 'x')), c.written);
    EXPECT_EQ(m.printers.EndJob(1), c.ended);
    m.set_host(nullptr);
    const pid_t pid = std::stoi(dir.Read("pid"));
    EXPECT_EQ(::kill(pid, 0), -1) << "still running";
    if (std::string_view(c.script).find("sleep") != std::string_view::npos) {
      EXPECT_GT(host.passed_ns, 0u) << "the PC stood still while the command was waited for";
    }
  }
}

TEST(PrinterCommand, CommandWordsSplitAtBlanksOnly) {
  // Runs of blanks, leading and trailing ones included, give no empty words.
  EXPECT_EQ(SplitCommandWords("  lpr -P  laser "), (std::vector<std::string>{"lpr", "-P", "laser"}));
  EXPECT_EQ(SplitCommandWords("lp;rm x"), (std::vector<std::string>{"lp;rm", "x"}));
}

}  // namespace
}  // namespace skykit::pc

#pragma once
// The screen and device library every program links, plus the ordinary console statements (colour,
// clear, locate, print, key read, sound) the programs use beside it. All texts are code page 437 bytes.
// Rows and columns count from 1; rectangles are top, left, bottom, right, inclusive.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/basic/note_string.h"
#include "console/colour.h"
#include "console/key_codes.h"
#include "pc/machine.h"

namespace skykit::console {

// A run-time error of the program, with the error number a BASIC run-time would report. Programs with
// a catch-all handler catch it; otherwise it ends the program like a DOS run-time error.
class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

namespace error_code {
constexpr int kIllegalFunctionCall = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kInputPastEnd = 62;
constexpr int kBadRecordNumber = 63;
constexpr int kBadFileName = 64;
constexpr int kDiskFull = 61;
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kPermissionDenied = 70;
constexpr int kDiskNotReady = 71;
constexpr int kPathAccessError = 75;
constexpr int kPathNotFound = 76;
}  // namespace error_code

// The bytes TrimControl removes: the control characters 0-31 and the blank (not 127).
inline constexpr std::array<char, 33> kControlsAndBlankBytes = [] {
  std::array<char, 33> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
  return bytes;
}();
inline constexpr std::string_view kControlsAndBlank{kControlsAndBlankBytes.data(), kControlsAndBlankBytes.size()};

// A packed copy of a screen rectangle: rows x columns cells, row after row.
using CellBuffer = std::vector<pc::Cell>;

// An 80 x 25 screen image in memory (the same layout as a video page).
struct ScreenImage {
  std::array<pc::Cell, pc::kColumns * pc::kRows> cells{};
  pc::Cell& At(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * pc::kColumns + (col - 1))]; }
};

// A block of fixed-length records outside the program's data (the far arrays of the old memory model).
class FarBlock {
 public:
  FarBlock() = default;
  explicit FarBlock(std::size_t bytes) : bytes_(bytes, 0) {}
  std::size_t size() const { return bytes_.size(); }
  void Resize(std::size_t bytes) { bytes_.resize(bytes, 0); }
  // Copies record.size() bytes at byte offset + (index - 1) x record.size() into record.
  void GetFarRecord(std::size_t offset, int index, std::string& record) const;
  void PutFarRecord(std::size_t offset, int index, std::string_view record);
  void FillWords(std::size_t offset, std::size_t count, std::uint16_t value);
  std::uint8_t* data() { return bytes_.data(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

struct KeyOrClick {
  int ascii = 0;
  int scan = 0;
  int left_presses = 0;
  int right_presses = 0;
  bool Any() const { return ascii || scan || left_presses || right_presses; }
};

struct CellPos {
  int row = 1;
  int col = 1;
  bool operator==(const CellPos&) const = default;
};

struct PixelPos {
  int x = 0;
  int y = 0;
};

struct FieldPos {
  int start = 0;
  int length = 0;  // -1 for an empty delimiter, 0 when there is no such field
};

struct ParsedDate {
  int month = 0;
  int day = 0;
  int year = 0;
};

// Result of a DOS call with an error number: err 0 on success, else the DOS error code (or -1 where
// the call reports any failure as -1).
struct FileResult {
  int handle = 0;
  int err = 0;
};
struct TransferResult {
  int count = 0;
  int err = 0;
};

// The field editor's options (SetEditOptions): the character shown in the cells after the value, whether
// extended keys it has no use for end it (with their negative scan code), the beeps, and direct writes.
struct EditOptions {
  char fill = '_';
  bool exit_on_other_keys = false;
  bool beep_on_refused = false;
  bool beep_when_full = false;
  bool fast = false;
};

// What F1 shows on a screen: a window of lines over it, until Esc (or F1) puts it away and the screen
// is back as it was. The texts are the programs' own data, one raw string a screen written as the
// window shows it (each program's screen_help.h). On a screen of text (HelpScope) the title stands on the window's frame as it is and
// the text is code page 437; the frame programs' scrolling window (console/program_frame.h) frames the
// title in its own words and takes UTF-8 source text.
struct ScreenHelp {
  std::string_view title;  // on the window's top frame
  std::string_view text;   // lines ending in '\n': for HelpScope at most kMaxHelpLines of kMaxHelpWidth
};
inline constexpr int kMaxHelpLines = 19;
inline constexpr int kMaxHelpWidth = 70;

class Console;

// A screen's help for as long as the screen lives (a function's scope); the help of the screen it was
// opened from comes back after: HelpScope help(console, kSelectAirportHelp);
class HelpScope {
 public:
  HelpScope(Console& console, const ScreenHelp& help);
  ~HelpScope();
  HelpScope(const HelpScope&) = delete;
  HelpScope& operator=(const HelpScope&) = delete;

 private:
  Console& console_;
  const ScreenHelp* previous_;
};

class Console {
 public:
  explicit Console(pc::Machine& machine);

  pc::Machine& machine() { return machine_; }

  // ---- Attributes and whole-screen effects
  static constexpr int MakeAttr(int fg, int bg) { return console::MakeAttr(fg, bg); }
  void SetBlink(bool flag);
  void PaintRect(int top, int left, int bottom, int right, int attr, int page = 0, bool fast = false);
  void DissolveClear(int attr);
  int GetScreenRows() const;
  static int RectArea(int top, int left, int bottom, int right);

  // ---- Direct screen writes and rectangles
  void PrintAt(std::string_view text, int row, int col, int attr, int page = 0, bool fast = false);
  void PrintCharsAt(std::string_view text, int row, int col, int page = 0, bool fast = false);
  CellBuffer SaveRect(int top, int left, int bottom, int right, int page = 0, bool fast = false);
  void RestoreRect(const CellBuffer& buffer, int top, int left, int bottom, int right, int page = 0, bool fast = false);
  static CellBuffer SaveImageRect(const ScreenImage& image, int top, int left, int bottom, int right);
  static void WriteImageText(ScreenImage& image, std::string_view text, int row, int col, int attr);
  static void FillImageAttr(ScreenImage& image, int top, int left, int bottom, int right, int attr);
  static void ClearImage(ScreenImage& image, int attr);
  // Cell of the active page (for the programs' own reads of the screen and for tests).
  pc::Cell CellAt(int row, int col, int page = 0) const;

  // ---- Timing
  void WaitSeconds(int seconds);
  void WaitTicks(int ticks);
  void WaitRetraces(std::int64_t count);
  std::uint32_t TickCount() const;  // the BIOS time-of-day count

  // ---- Keyboard
  void FlushKeys();
  std::string WaitKeyIn(std::string_view allowed);
  KeyOrClick PollKeyOrClick(bool use_mouse);
  void SetLockKeys(bool insert, bool caps, bool num, bool scroll);

  // ---- Help (F1)
  // The help of the screen in front of the pilot. While one is set, every key read of the console
  // (Inkey, WaitKeyIn, PollKeyOrClick, EditField, and what waits through them) takes an F1 by
  // showing it and going on as before: a prompt still has no answer, a field is still being edited.
  // Null (the start): F1 is a key like any other, for a screen that handles it itself.
  void SetHelp(const ScreenHelp* help) { help_ = help; }
  const ScreenHelp* help() const { return help_; }

  // ---- Mouse
  int MouseReset();
  void MouseShow();
  void MouseHide();
  CellPos MouseGetCell() const;
  void MouseSetCell(int row, int col);
  void MouseLimitCell(int top, int left, int bottom, int right);
  PixelPos MouseGetPixel() const;
  void MouseSetPixel(int x, int y);
  void MouseButtons(bool& left, bool& right) const;

  // ---- Printer
  bool PrinterReady(int port) const;
  // Sends bytes to LPT1-LPT3 (the programs' printing statements); false when the port is not ready.
  bool PrinterSend(int port, std::string_view bytes);
  // Closes a printout (the device's CLOSE): waits, the machine's time passing, until the printer has
  // taken it all; false when it never did (a print command stopped at its time limit, or one that
  // failed), which the program reports as a printer that is not ready.
  bool PrinterClose(int port);

  // ---- Strings and dates
  static FieldPos FindField(std::string_view text, std::string_view delimiter, int n);
  // Removes kControlsAndBlank bytes from the start (mode bit 1) and the end (bit 2); returns the length.
  static int TrimControl(std::string& text, int mode);
  static int RemoveChars(std::string& text, std::string_view remove_set);
  static void UpperCase(std::string& text);
  static void ReverseText(std::string& text);
  static int FindCharClass(std::string_view text, int class_mask);
  // Writes the month name into buffer's first bytes (buffers under 9 characters stay unchanged) and
  // returns the name's length (0 when the buffer was too short).
  static int MonthName(std::string& buffer, int month);
  int DayOfWeek() const;
  static ParsedDate ParseDate(std::string_view text);
  static int ShiftRight(int value, int bits);

  // ---- Field editor
  // Edits text in place at the cursor; `length` is in/out; returns the exit code (13, 27, or the
  // negative scan code of another extended key).
  int EditField(std::string& text, int& length, int class_mask, bool must_fill, int attr);
  void SetEditOptions(std::string_view fill, bool exit_on_other_keys, bool beep_on_refused, bool beep_when_full,
                      bool fast);
  // The options named at the call: c.SetEditOptions({.beep_on_refused = true, .beep_when_full = true}).
  void SetEditOptions(const EditOptions& options);
  const EditOptions& edit_options() const { return edit_options_; }

  // ---- DOS files, drives and directories
  bool FileExists(std::string_view name);
  int CopyFile(std::string_view source, std::string_view destination);
  std::int64_t DiskFree(std::string_view drive);
  // The current drive letter.
  char GetCurrentDrive() const;
  // Current directory of the current drive without drive and leading backslash; empty when the
  // caller's buffer size is under 64.
  std::string GetCurrentDir(int buffer_size = 64) const;
  void SetDrive(std::string_view drive);
  int ChangeDir(std::string_view path);
  int MakeDir(std::string_view path);
  bool DirExists(std::string_view path);
  int DeleteFile(std::string_view name);
  // DOS rename (BASIC's NAME): from an existing file to a new name, also into another directory of
  // the same drive; err as for DeleteFile (an existing target is access denied, 5).
  int RenameFile(std::string_view from, std::string_view to);
  FileResult FileOpen(std::string_view name, int access, int sharing = 0);
  // A created file takes its name at FileClose, whole and synced; until then an old file of that name
  // stands as it was.
  FileResult FileCreate(std::string_view name, int attributes = 0);
  // 0, or -1 when what was written could not be made to last (a refused write, sync or close).
  int FileClose(int handle);
  // Replaces a file whole: written beside it, synced, renamed over it; 0, -1 for a refused write, or
  // the DOS error. On any failure the old file is left as it was.
  int FileReplace(std::string_view name, std::string_view bytes);
  // Reads buffer.size() bytes into buffer.
  TransferResult FileRead(int handle, std::string& buffer);
  TransferResult FileWrite(int handle, std::string_view buffer);
  void FileSeek(int handle, std::int64_t position);  // position 1 = first byte
  std::int64_t FileSize(int handle);
  int FindFirst(std::string_view pattern, int attributes);
  int FindNext();
  // Name of the last found file ("NAME.EXT").
  std::string FoundName() const { return found_name_; }

  // ---- Console statements
  // Foreground 0-31 (16-31 blink), background 0-7 (0-15 with blinking off).
  void Color(int fg, int bg);
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  int CurrentAttr() const { return MakeAttr(fg_, bg_); }
  void Cls();
  void Locate(int row, int col);
  void ShowCursor(bool visible);
  int CsrLin() const;  // cursor row
  int Pos() const;     // cursor column
  // Prints at the cursor in the current colours; a line end on rows 24-25 scrolls rows 1-24.
  void Print(std::string_view text, bool line_end = true);
  // Non-waiting key read: "", one character, or "\0" + scan code for extended keys.
  std::string Inkey();
  void Sound(double freq_hz, double ticks);
  void Play(std::string_view notes);
  // The suite's error tone: 1600 Hz for 0.6 ticks.
  void ErrorTone() { Sound(1600, 0.6); }
  // The BIOS teletype bell (what printing CHR$(7) sounds); the field editor's refusal beep.
  void Beep();

  // DOS date and time.
  pc::DateTime Now() const { return machine_.clock.Now(); }

  // Which program files the run loop can start (its own programs, never a host executable): a file
  // StartProgram names that is none of them is a missing program. Without a check every file is.
  void set_program_check(std::function<bool(std::string_view file)> is_program) { is_program_ = std::move(is_program); }
  bool IsStartableProgram(std::string_view file) const { return !is_program_ || is_program_(file); }

 private:
  void WriteCell(std::size_t offset, pc::Cell cell, bool fast);
  // True when `word` was an F1 that showed the screen's help (and put it away again).
  bool ServiceHelp(std::uint16_t word);
  std::size_t CellOffset(int row, int col, int page) const;
  void ScrollUp();

  pc::Machine& machine_;
  EditOptions edit_options_;
  pc::FindState find_state_;
  std::string found_name_;
  std::function<bool(std::string_view)> is_program_;
  const ScreenHelp* help_ = nullptr;
  NoteState note_state_;
  bool keyboard_detected_ = false;
  bool enhanced_keyboard_ = true;
  int fg_ = 7;
  int bg_ = 0;
  bool cursor_past_end_ = false;  // a print filled column 80 without a line end
};

}  // namespace skykit::console

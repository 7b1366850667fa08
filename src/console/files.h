#pragma once
// The programs' file statements over the machine's drives, with a BASIC run-time's behaviour: a file
// is read or written whole within one operation, errors are RunTimeErrors with BASIC's numbers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/basic/quoted_format.h"
#include "console/basic/text_lines.h"
#include "console/console.h"

namespace skykit::console {

// The largest file a statement reads whole in order to write it back (a record put, an append): far
// beyond any of the suite's record files, and what a program may hold at once.
inline constexpr std::size_t kMaxRewrittenFileBytes = 16u << 20;

// OPEN ... FOR INPUT: LINE INPUT and INPUT of comma-separated items. A missing file is error 53; one
// longer than `limit` bytes (what its kind can hold) is error 7, "Out of memory", and is never read whole.
class TextInputFile {
 public:
  TextInputFile(Console& console, std::string_view path, std::size_t limit, LineEnds line_ends = LineEnds::kDos);
  // LINE INPUT: the next line (CR ends it, an LF after it is skipped, 1Ah ends the file).
  std::string LineInput();
  // INPUT of one string or number item (quoted strings, unquoted items, empty item = 0).
  std::string InputString();
  double InputNumber();
  bool Eof() const;

 private:
  std::string data_;
  TextLineReader lines_;
  ItemReader items_;
  bool used_items_ = false;
  bool used_lines_ = false;
};

// OPEN ... FOR OUTPUT / APPEND: the text is written to the drive when the file is closed.
class TextOutputFile {
 public:
  enum class Mode { kOutput, kAppend };
  TextOutputFile(Console& console, std::string_view path, Mode mode = Mode::kOutput);
  ~TextOutputFile();
  TextOutputFile(const TextOutputFile&) = delete;
  TextOutputFile& operator=(const TextOutputFile&) = delete;
  void Print(std::string_view text, bool line_end = true);  // PRINT #
  void Write(const std::vector<QuotedItem>& items);         // WRITE #: the quoted format, CR LF
  // Writes the file; a failure is a RunTimeError. Called by the destructor if not called before (where a
  // failure can no longer be reported).
  void Close();

 private:
  Console& console_;
  std::string path_;
  std::string data_;
  bool closed_ = false;
};

// OPEN ... FOR RANDOM with fixed-length records, numbered from 1. Opening creates a missing file empty,
// as BASIC does. Each Get and Put opens, transfers and closes; a Put replaces the file whole, so a
// refused write leaves it as it was (and is a RunTimeError).
class RandomFile {
 public:
  RandomFile(Console& console, std::string_view path, int record_length);
  // A record beyond the end reads as zero bytes (BASIC returns what the buffer held; we return zeros).
  std::string Get(int record);
  void Put(int record, std::string_view bytes);
  int RecordCount();  // LOF / record length
  int record_length() const { return record_length_; }

 private:
  Console& console_;
  std::string path_;
  int record_length_;
};

// Whole-file access (binary mode): the bytes as they stand. Missing: error 53; longer than `limit`: error 7.
std::string ReadBinaryFile(Console& console, std::string_view path, std::size_t limit);
void WriteBinaryFile(Console& console, std::string_view path, std::string_view bytes);

// A 16-bit little-endian integer of a 2-byte record (CVI / MKI$).
int Cvi(std::string_view two_bytes);
std::string Mki(int value);

// The RunTimeError for a DOS error of a file statement.
[[noreturn]] void ThrowFileError(pc::DosError error, std::string_view path);

}  // namespace skykit::console

#pragma once

// Reading a DOS text file line by line (LINE INPUT #):
//   - a line is every character up to a carriage return (CR); the CR is not part of it;
//   - a line feed (LF) right after that CR is skipped; any other LF, tabs and other control characters
//     stay in the line unchanged;
//   - a byte 1Ah ends the file, whatever follows it;
//   - a last line without a CR is still a line, so "A\r\nB" is two lines and "A\r\n" one.

#include <optional>
#include <string>

namespace skykit::console {

// Which line ends a reader takes. kDos is LINE INPUT's rule above; kAny also ends a line at an LF
// alone, for texts the suite reads that may have been saved with another system's line ends.
enum class LineEnds { kDos, kAny };

class TextLineReader {
 public:
  explicit TextLineReader(std::string data, LineEnds line_ends = LineEnds::kDos);

  // The next line; nothing at the end of the file ("Input past end"), after which PastEnd() is true.
  std::optional<std::string> NextLine();

  // EOF(): true when no character is left before the end of the data or a 1Ah byte.
  bool AtEnd() const { return pos_ >= data_.size(); }

  // True once a read was made at the end of the file.
  bool PastEnd() const { return past_end_; }

 private:
  std::string data_;
  LineEnds line_ends_;
  std::size_t pos_ = 0;
  bool past_end_ = false;
};

}  // namespace skykit::console

/*
 * Hands out text one line at a time by moving a position through a copy that the constructor cuts
 * at the first 1Ah.
 */
#include "console/basic/text_lines.h"

#include <utility>

namespace skykit::console {

TextLineReader::TextLineReader(std::string data, LineEnds line_ends) : data_(std::move(data)), line_ends_(line_ends) {
  if (const std::size_t end = data_.find('\x1A'); end != std::string::npos) {
    data_.resize(end);
  }
}

std::optional<std::string> TextLineReader::NextLine() {
  if (AtEnd()) {
    past_end_ = true;
    return std::nullopt;
  }
  const std::size_t cr = line_ends_ == LineEnds::kAny ? data_.find_first_of("\r\n", pos_) : data_.find('\r', pos_);
  if (cr == std::string::npos) {
    std::string line = data_.substr(pos_);
    pos_ = data_.size();
    return line;
  }
  std::string line = data_.substr(pos_, cr - pos_);
  pos_ = cr + 1;
  // Testing for the CR matters with kAny: after an LF, a second LF must stay to end an empty line,
  // so "A\n\nB" gives three lines.
  if (data_[cr] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') {
    ++pos_;
  }
  return line;
}

}  // namespace skykit::console

#include "pc/keyboard.h"

namespace skykit::pc {

bool Keyboard::Push(std::uint16_t word) {
  if (buffer_.size() >= kCapacity) return false;
  buffer_.push_back(word);
  return true;
}

std::optional<std::uint16_t> Keyboard::Peek() const {
  if (buffer_.empty()) return std::nullopt;
  return buffer_.front();
}

std::optional<std::uint16_t> Keyboard::Pop() {
  if (buffer_.empty()) return std::nullopt;
  auto word = buffer_.front();
  buffer_.pop_front();
  return word;
}

}  // namespace skykit::pc

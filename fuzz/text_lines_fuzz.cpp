// Sequential text lines (CR, LF after CR, 1Ah) and note strings from any bytes.
#include <string>

#include "console/basic/note_string.h"
#include "console/basic/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  skykit::console::TextLineReader lines(bytes);
  while (lines.NextLine()) {}
  skykit::console::NoteState state;
  (void)skykit::console::ParseNoteString(bytes, state);
  return 0;
}

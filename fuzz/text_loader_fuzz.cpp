// Help files and textbook chapters of any content, through the loader into the line store.
#include "console/textview.h"
#include "fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skykit::fuzz::PutFile("SKY/TEXT.TXT", data, size);
  skykit::pc::Machine m;
  skykit::fuzz::MapScratch(m);
  skykit::console::Console c(m);
  skykit::console::LineStore store(2000);
  (void)skykit::console::LoadTextFile(c, "C:\\SKY\\TEXT.TXT", 70, true, store);
  return 0;
}

// Stand-in until the program lands: replace this file by the program's sources.
#include "school/skschool.h"

#include "console/windows.h"

namespace skykit::school {
namespace {
class Pending : public console::Program {
 public:
  explicit Pending(console::Console& c) : c_(c) {}
  void Main() override {
    c_.Color(15, 1);
    c_.Cls();
    console::PrintCentered(c_, 12, "SKSCHOOL is being built. Press any key.", console::Console::MakeAttr(15, 1));
    console::WaitAnyKey(c_);
  }

 private:
  console::Console& c_;
};
}  // namespace

std::unique_ptr<console::Program> MakeSchool(console::Console& console, const std::string&) {
  return std::make_unique<Pending>(console);
}
}  // namespace skykit::school

// The textbook chapters: one file each in the home directory, shown in the shared text viewer.
#include "school/ground_school.h"

namespace skykit::school {
namespace {

constexpr int kLineWidth = 70;
constexpr int kReadingLineStore = 32001;  // N = 32000: 457 lines of 70
constexpr int kViewerAttr = 0x8E;   // yellow on dark grey
constexpr int kViewerTitleColor = 59;  // an attribute: light cyan on cyan

}  // namespace

void GroundSchool::OpenChapter(std::string_view file_name, std::string_view label) {
  line_store_.Resize(kReadingLineStore);
  c_.Color(15, 0);
  console::PrintCenteredLine(c_, 25, std::string(75, ' '));
  console::PrintCenteredLine(c_, 25, " Reading Ground School Chapter ");
  const std::string full_name = settings_.home_dir + std::string(file_name);
  auto loaded = console::LoadTextFile(c_, full_name, kLineWidth, true, line_store_, console::LineEnds::kAny);
  if (loaded.failed) {
    c_.Sound(50, 2);
    console::PrintCenteredLine(c_, 25, std::string(65, ' '));
    console::PrintCenteredLine(c_, 25, "Couldn't find " + full_name + ". Please check parameters.");
    c_.WaitSeconds(2);
    line_store_.Resize(kIdleLineStore);
    return;
  }
  console::PrintCenteredLine(c_, 25, std::string(75, ' '));
  console::PrintCenteredLine(c_, 25, "Use mouse buttons, arrow keys, PgUp, PgDn to scroll and ESCape to EXIT");
  c_.Color(0, 7);
  c_.SetBlink(false);
  const std::string title = " Ground School Textbook - Chapter " + std::string(label) + " ";
  // Unlike the other callers of the viewer, the textbook's window has no shadow.
  console::ViewText(c_, line_store_, kLineWidth, loaded.line_count, 11, 4, 20, 76, 2, kViewerAttr, kViewerAttr,
                    kViewerTitleColor, title, 0);
  line_store_.Resize(kIdleLineStore);
  c_.Color(0, 7);
}

}  // namespace skykit::school

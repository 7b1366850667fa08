// SKUTIL's shared windows: the Y/N question, the text viewer for reports and help, the working notice
// and the status row.
#include <algorithm>

#include "console/program_frame.h"
#include "console/textview.h"
#include "pc/cp437.h"
#include "util/private/looks.h"
#include "util/private/skutil_program.h"

namespace skykit::util {
namespace {

using console::Console;

constexpr int kStatusRow = 25;
// The viewer keeps lines wider than its window; the pilot scrolls sideways to read them.
constexpr int kViewerWidth = 140;

int Centred(int width) { return (pc::kColumns - width) / 2 + 1; }

// A one-row window centred on row 12, as wide as its text needs.
void OneRowWindow(Console& c, std::string_view text, const console::WindowParams& look, int text_attr) {
  const int width = std::max(40, static_cast<int>(text.size()) + 6);
  const int left = Centred(width);
  console::OpenWindow(c, look.At(12, left, 12, left + width - 1));
  console::PrintCentered(c, 12, text, text_attr);
}

}  // namespace

int Util::UserAttr() const { return Console::MakeAttr(settings_.text_color, settings_.background_color); }

FolderProbe Util::Folders() {
  return [this](std::string_view folder) { return c_.DirExists(folder); };
}

void Util::Status(std::string_view text, bool error) {
  status_ = std::string(text);
  status_error_ = error;
  std::string row = status_.substr(0, pc::kColumns);
  row.resize(pc::kColumns, ' ');
  c_.PrintAt(row, kStatusRow, 1, error ? console::frame::kRefusal : UserAttr());
}

bool Util::Ask(std::string_view title, const std::vector<std::string>& lines, HelpTopic topic) {
  static constexpr std::string_view kKeys = "<Y>es     <N>o     F1 Help";
  std::size_t widest = kKeys.size();
  for (const auto& line : lines) widest = std::max(widest, line.size());
  const int width = static_cast<int>(std::min<std::size_t>(widest + 4, pc::kColumns - 6));
  const int rows = static_cast<int>(lines.size()) + 2;
  const int top = std::max(3, 12 - rows / 2);
  const console::CellBuffer under = c_.SaveRect(1, 1, pc::kRows, pc::kColumns);
  const int left = Centred(width);
  console::OpenWindow(
      c_, console::frame::kWindowLook.At(top, left, top + rows - 1, left + width - 1).Titled(std::string(title)));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    console::PrintCentered(c_, top + static_cast<int>(i), lines[i], console::frame::kWindow);
  }
  console::PrintCentered(c_, top + rows - 1, kKeys, console::frame::kValue);
  c_.FlushKeys();
  for (;;) {
    const Answer answer = AnswerFor(c_.PollKeyOrClick(false));
    if (answer == Answer::kHelp) ShowHelp(topic);
    if (answer == Answer::kYes || answer == Answer::kNo) {
      c_.RestoreRect(under, 1, 1, pc::kRows, pc::kColumns);
      return answer == Answer::kYes;
    }
  }
}

void Util::ShowLines(std::string_view title, const std::vector<std::string>& lines) {
  const std::string saved_status = status_;
  const bool saved_error = status_error_;
  Status(pc::Cp("\u2191 \u2193 PgUp PgDn Home End scroll, \u2190 \u2192 to read long lines.   Esc returns."));
  console::LineStore store(static_cast<int>(lines.size()) * kViewerWidth + 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i].substr(0, kViewerWidth);
    line.resize(kViewerWidth, ' ');
    store.PutLine(static_cast<int>(i) + 1, line);
  }
  console::ViewText(c_, store, kViewerWidth, static_cast<int>(lines.size()), 4, 4, 21, 77, 2, looks::kViewer,
                    looks::kViewer, looks::kYellow, title, 0);
  Status(saved_status, saved_error);
}

void Util::ShowHelp(HelpTopic topic) {
  const auto help = HelpLines(topic);
  ShowLines(" Help ", std::vector<std::string>(help.begin(), help.end()));
}

void Util::Working(std::string_view text) {
  OneRowWindow(c_, text, console::frame::kWindowLook.In(looks::kYellow, looks::kBlue), looks::kWorking);
}

void Util::Notice(std::string_view text) {
  OneRowWindow(c_, text, console::kPopupLook.In(looks::kWhite, looks::kRed), looks::kErrorText);
  c_.WaitSeconds(1);
}

}  // namespace skykit::util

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
void OneRowWindow(Console& c, std::string_view text, int fg, int bg, int text_attr, int explode, int shadow) {
  const int width = std::max(40, static_cast<int>(text.size()) + 6);
  console::WindowParams w{.top = 12,
                          .left = Centred(width),
                          .bottom = 12,
                          .right = Centred(width) + width - 1,
                          .style = 2,
                          .fg = fg,
                          .bg = bg,
                          .explode = explode,
                          .shadow = shadow};
  console::OpenWindow(c, w);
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
  console::WindowParams w{.top = top,
                          .left = Centred(width),
                          .bottom = top + rows - 1,
                          .right = Centred(width) + width - 1,
                          .style = 2,
                          .fg = looks::kBlack,
                          .bg = looks::kLightGrey,
                          .shadow = -3,
                          .title_color = looks::kBlue,
                          .title = std::string(title)};
  console::OpenWindow(c_, w);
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
  OneRowWindow(c_, text, looks::kYellow, looks::kBlue, looks::kWorking, 0, -3);
}

void Util::Notice(std::string_view text) {
  OneRowWindow(c_, text, looks::kWhite, looks::kRed, looks::kErrorText, -1, -1);
  c_.WaitSeconds(1);
}

}  // namespace skykit::util

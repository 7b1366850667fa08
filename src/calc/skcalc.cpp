#include "calc/skcalc.h"

#include <algorithm>

#include "airportdb/airportdb.h"
#include "calc/calculators.h"
#include "calc/form.h"
#include "console/menubar.h"
#include "console/program_frame.h"
#include "console/settings.h"
#include "console/windows.h"
#include "runway/runway_data.h"

namespace skykit::calc {
namespace {

using console::Console;
using console::MakeAttr;
using enum console::Colour;

constexpr int kNoAnswerAttr = MakeAttr(kRed, kLightGrey);

// The form window: interior rows and columns, and where labels, values and units start.
constexpr int kFormTop = 5, kFormBottom = 18, kFormLeft = 11, kFormRight = 69;
constexpr int kLabelCol = 13, kValueCol = 35, kUnitCol = 45;
constexpr int kFirstFieldRow = 6;

constexpr std::string_view kMenuKeys = "F1 Help   \u2190 \u2192 choose a title   Enter opens it   Esc closes it";
constexpr std::string_view kFormKeys = "Enter computes   \u2191 \u2193 another value   F1 Help   Esc back to the menu";
constexpr std::string_view kConvertKeys =
    "Enter converts   \u2191 \u2193 another unit   F1 Help   Esc back to the menu";

FormKey KeyFor(int exit_code) {
  if (exit_code == console::ascii::kEnter) return FormKey::kEnter;
  if (exit_code == console::ascii::kEsc) return FormKey::kEsc;
  if (exit_code == console::ExitKey(console::scan::kUp)) return FormKey::kUp;
  if (exit_code == console::ExitKey(console::scan::kDown)) return FormKey::kDown;
  if (exit_code == console::ExitKey(console::scan::F(1))) return FormKey::kHelp;
  return FormKey::kOther;
}

class CalcProgram : public console::FrameProgram {
 public:
  explicit CalcProgram(Console& console) : FrameProgram(console) {}

  void Main() override {
    if (!StartUp()) return;
    BuildMenu();
    MenuLoop();
  }

 private:
  void BuildMenu() {
    menu_.assign(1, {});
    for (const CalcMenu& m : Menus()) {
      std::vector<std::string> column{std::string(m.title)};
      for (const Calculator& item : m.items) column.emplace_back(item.menu_item);
      item_slots_ = std::max(item_slots_, static_cast<int>(m.items.size()));
      menu_.push_back(std::move(column));
    }
    menu_.push_back({"Quit", "SKYKIT Main Menu", "DOS"});
  }

  console::MenuBarParams Bar() const { return console::FrameMenuBar(" CALCULATOR: ", item_slots_, mouse_); }

  void DrawMain() {
    console::ClearFrameScreen(c_, settings_);
    console::DrawMenuBar(c_, Bar(), menu_);
    console::OpenWindow(c_, console::NameWindowLook(settings_).At(9, 16, 13, 64));
    const int user = MakeAttr(settings_.text_color, settings_.background_color);
    console::PrintCentered(c_, 10, "P I L O T ' S   C A L C U L A T O R",
                           MakeAttr(kYellow, settings_.background_color));
    console::PrintCentered(c_, 11, "The E6B on the screen", user);
    console::PrintCentered(c_, 12, "Wind  Airspeed  Flight  Convert", user);
    Status(kMenuKeys);
  }

  void Status(std::string_view text, int attr = console::frame::kBar) { console::ShowStatusRow(c_, text, attr); }

  void MenuLoop() {
    DrawMain();
    const int quit_title = static_cast<int>(menu_.size()) - 1;
    for (;;) {
      const console::MenuBarParams bar =
          console::RunFrameMenuBar(c_, Bar(), menu_, {.title = "Pilot's Calculator", .text = MenuHelp()});
      if (bar.row_title == quit_title) {
        if (console::Quit(c_, settings_, bar.col_item)) return;
      } else if (bar.row_title >= 1 && bar.row_title < quit_title && bar.col_item >= 1) {
        const CalcMenu& m = Menus()[static_cast<std::size_t>(bar.row_title - 1)];
        DrawMain();  // the pull-down goes
        RunForm(m.items[static_cast<std::size_t>(bar.col_item - 1)]);
        DrawMain();
      }
    }
  }

  void RunForm(const Calculator& calc) {
    FormState form(calc);
    DrawForm(calc, form);
    const std::string_view keys = calc.needs == Calculator::Needs::kEdited ? kConvertKeys : kFormKeys;
    Status(keys);
    for (;;) {
      switch (form.Apply(KeyFor(EditValue(calc, form)), [this](int n) { return Runways(n); })) {
        case FormState::Outcome::kRefused:
          c_.ErrorTone();
          Status(form.message(), MakeAttr(settings_.text_color, settings_.background_color));
          continue;
        case FormState::Outcome::kAnswered:
          DrawFields(calc, form);
          DrawAnswer(calc, form.answer());
          break;
        case FormState::Outcome::kHelp: console::ShowHelp(c_, {.title = calc.title, .text = calc.help}); break;
        case FormState::Outcome::kLeave: return;
        case FormState::Outcome::kEditing: break;
      }
      Status(keys);
    }
  }

  void DrawForm(const Calculator& calc, const FormState& form) {
    console::OpenFrameWindow(c_, kFormTop, kFormLeft, kFormBottom, kFormRight, calc.title);
    DrawFields(calc, form);
  }

  int FieldRow(int i) const { return kFirstFieldRow + i; }
  int AnswerRow(const Calculator& calc) const { return FieldRow(static_cast<int>(calc.fields.size())) + 1; }

  void DrawFields(const Calculator& calc, const FormState& form) {
    for (std::size_t i = 0; i < calc.fields.size(); ++i) {
      const FieldSpec& f = calc.fields[i];
      const int row = FieldRow(static_cast<int>(i));
      c_.PrintAt(std::string(f.label), row, kLabelCol, console::frame::kWindow);
      std::string value = form.text(static_cast<int>(i));
      value.resize(static_cast<std::size_t>(f.width), c_.edit_options().fill);
      c_.PrintAt(value, row, kValueCol, console::frame::kField);
      c_.PrintAt(std::string(f.unit), row, kUnitCol, console::frame::kWindow);
    }
  }

  void DrawAnswer(const Calculator& calc, const Answer& answer) {
    const int first = AnswerRow(calc);
    const std::string blank(static_cast<std::size_t>(kFormRight - kLabelCol), ' ');
    for (int row = first; row <= kFormBottom; ++row) c_.PrintAt(blank, row, kLabelCol, console::frame::kWindow);
    if (!answer.refusal.empty()) {
      c_.PrintAt(answer.refusal, first, kLabelCol, kNoAnswerAttr);
      return;
    }
    int row = first;
    for (const AnswerLine& line : answer.lines) {
      if (row > kFormBottom) break;
      c_.PrintAt(line.label, row, kLabelCol, console::frame::kWindow);
      c_.PrintAt(line.value.substr(0, static_cast<std::size_t>(kFormRight - kValueCol)), row, kValueCol,
                 console::frame::kValue);
      ++row;
    }
  }

  // Edits the current field in place; returns the field editor's exit code.
  int EditValue(const Calculator& calc, FormState& form) {
    const int i = form.current();
    const FieldSpec& f = calc.fields[static_cast<std::size_t>(i)];
    std::string buffer = form.text(i);
    int length = static_cast<int>(std::min(buffer.size(), static_cast<std::size_t>(f.width)));
    buffer.resize(static_cast<std::size_t>(f.width), ' ');
    c_.SetEditOptions("_", true, true, false, false);
    c_.Locate(FieldRow(i), kValueCol);
    c_.ShowCursor(true);
    const int code =
        c_.EditField(buffer, length, console::chars::kDigits | console::chars::kOther, false, console::frame::kField);
    c_.ShowCursor(false);
    form.text(i) = buffer.substr(0, static_cast<std::size_t>(length));
    return code;
  }

  // The runways runway.dat holds for an airport of the data base (neither file is created when missing).
  std::optional<AirportRunways> Runways(int airport_number) {
    const std::string dir = settings_.airport_dir;
    if (!c_.FileExists(dir + "AIRPORT.DAT") || !c_.FileExists(dir + "RECORD.IDX") ||
        !c_.FileExists(dir + "runway.dat")) {
      return std::nullopt;
    }
    airportdb::AirportFiles files(c_, dir);
    airportdb::AirportRecord airport;
    if (!files.LoadAirport(airport_number, airport, airportdb::NamePeriods::kKeep)) return std::nullopt;
    const runway::RunwayRecord record = runway::ReadRunways(c_, dir + "runway.dat", airport_number);
    if (!record.HasDiagram()) return std::nullopt;
    AirportRunways out{.name = airport.name(), .numbers = {}};
    for (int k = 1; k <= record.Count(); ++k) {
      const int n = record.Slot(k).number;
      if (n >= 1 && n <= 36) out.numbers.push_back(n);
    }
    return out;
  }

  console::MenuTable menu_;
  int item_slots_ = 0;
};

}  // namespace

std::unique_ptr<console::Program> MakeCalc(Console& console, const std::string&) {
  return std::make_unique<CalcProgram>(console);
}

}  // namespace skykit::calc

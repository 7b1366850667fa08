// SKPLAN's frame and form: start-up, the screen, the field loop, each field checked as it is left (a
// point looked up, an aircraft found), the menu bar and the small dialogues.
#include "plan/skplan.h"

#include <algorithm>

#include "console/basic/numbers.h"
#include "console/windows.h"
#include "locator/picklist.h"
#include "pc/ascii.h"
#include "pc/cp437.h"
#include "plan/private/plan_help.h"
#include "plan/private/planner.h"

namespace skykit::plan {
namespace {

using console::Console;
using console::MakeAttr;
using enum console::Colour;

constexpr int kMessageRow = 23;
constexpr std::size_t kMessageWidth = 76;
constexpr std::string_view kFormKeys = "Enter \u2193 next   \u2191 back   F1 Help   F2 Navigation log   Esc Menu";

enum Title { kPlansTitle = 1, kFlightTitle = 2, kQuitTitle = 3 };
enum PlansItem { kNew = 1, kOpen, kSave, kSaveAs, kDelete };
enum FlightItem { kLog = 1, kPrint, kFly, kLogBook };

std::string Cut(std::string text, int width) {
  if (text.size() > static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width));
  return text;
}

std::string Found(const RoutePoint& p) {
  std::string text = p.Label() + " " + p.name;
  if (p.kind == PointKind::kNavaid) text += " " + p.navaid_type + " " + p.frequency;
  return text;
}

std::string AircraftFigures(const AircraftRecord& a) {
  std::string text = a.name() + ":";
  auto figure = [&text](std::optional<double> v, const char* unit) {
    if (v) text += " " + console::FormatShortest(*v) + " " + unit;
  };
  figure(a.cruise_tas_kt(), "kt");
  figure(a.burn_gph(), "gal/h");
  figure(a.usable_fuel_gal(), "gal usable");
  return text;
}

}  // namespace

void Planner::Main() {
  if (!StartUp()) return;
  finder_.emplace(c_, settings_.airport_dir);
  fleet_ = ReadAircraftBase(c_, settings_.aircraft_dir);
  menu_ = {{""},
           {"Plans", "New", "Open...", "Save", "Save As...", "Delete..."},
           {"Flight", "Navigation Log  F2", "Print Log", "Fly", "Log Book Entry"},
           {"Quit", "SKYKIT Main Menu", "DOS"}};
  DrawScreen();
  for (;;) {
    const int code = EditCurrent();
    switch (FormKeyFor(code)) {
      case FormKey::kNext:
        if (Leave()) cursor_.Next(plan_);
        break;
      case FormKey::kPrevious:
        if (Leave()) cursor_.Previous();
        break;
      case FormKey::kHelp: console::ShowHelp(c_, help::kForm); break;
      case FormKey::kLog:
        if (Leave()) ShowLog();
        break;
      case FormKey::kMenu:
        if (Leave() && !MenuBar()) return;
        break;
      case FormKey::kNone: break;
    }
  }
}

// ---- The screen

std::string Planner::Title() const {
  return "Flight Plan " + (file_name_.empty() ? std::string("(not saved)") : file_name_) + (modified_ ? " *" : "");
}

void Planner::DrawScreen() {
  c_.SetBlink(false);
  c_.Color(settings_.text_color, settings_.background_color);
  c_.Cls();
  c_.ShowCursor(false);
  console::DrawMenuBar(c_, console::FrameMenuBar(" PLANNER: ", 5, mouse_), menu_);
  DrawForm();
  // The message on rows 23 and 24, broken at a blank where it is longer than a row.
  const int attr =
      message_error_ ? console::frame::kRefusal : MakeAttr(settings_.text_color, settings_.background_color);
  std::string_view rest = message_;
  for (int row = kMessageRow; row <= kMessageRow + 1 && !rest.empty(); ++row) {
    std::size_t take = std::min(rest.size(), kMessageWidth);
    if (take < rest.size() && rest.rfind(' ', take) != std::string_view::npos) take = rest.rfind(' ', take);
    c_.PrintAt(" " + std::string(rest.substr(0, take)) + " ", row, 2, attr);
    rest = pc::text::TrimLeft(rest.substr(take));
  }
  Status(kFormKeys);
}

void Planner::DrawForm() {
  console::OpenFrameWindow(c_, kFormTop, kFormLeft, kFormBottom, kFormRight, Title());
  c_.PrintAt("Point", kFormTop, kLabelCol, console::frame::kWindow);
  c_.PrintAt("Airport or navaid", kFormTop, kPointCol, console::frame::kWindow);
  c_.PrintAt("Found", kFormTop, kFoundCol, console::frame::kWindow);
  c_.PrintAt("Leg wind", kFormTop, kLegWindCol, console::frame::kWindow);
  for (const FormField& f : FormFields()) DrawField(f);
  for (int row = 0; row < kPointRows; ++row) DrawFound(row);
  c_.PrintAt(Cut(found_aircraft_, kFormRight - kPointCol), kFoundAircraftRow, kPointCol, console::frame::kValue);
  c_.PrintAt("ft", kCruiseRow, kPointCol + kFigureWidth + 1, console::frame::kWindow);
  c_.PrintAt("min", kCruiseRow, 70, console::frame::kWindow);
}

void Planner::DrawField(const FormField& f) {
  if (!f.label.empty()) c_.PrintAt(std::string(f.label), f.row, f.label_col, console::frame::kWindow);
  std::string value = TextOf(plan_, f.id);
  value.resize(static_cast<std::size_t>(f.width), c_.edit_options().fill);
  c_.PrintAt(value, f.row, f.col, console::frame::kField);
}

void Planner::DrawFound(int row) {
  std::string text = Cut(found_[static_cast<std::size_t>(row)], kFoundWidth);
  text.resize(kFoundWidth, ' ');
  c_.PrintAt(text, kFirstPointRow + row, kFoundCol, console::frame::kValue);
}

void Planner::Status(std::string_view text) { console::ShowStatusRow(c_, text, console::frame::kBar); }

void Planner::Say(std::string text, bool error) {
  message_ = std::move(text);
  message_error_ = error;
  if (error) c_.ErrorTone();
  DrawScreen();
}

// ---- The field loop

int Planner::EditCurrent() {
  const FormField& f = cursor_.field();
  std::string& text = TextOf(plan_, f.id);
  std::string buffer = text;
  int length = static_cast<int>(std::min(buffer.size(), static_cast<std::size_t>(f.width)));
  buffer.resize(static_cast<std::size_t>(f.width), ' ');
  c_.SetEditOptions({.fill = '_', .exit_on_other_keys = true, .beep_on_refused = true});
  c_.Locate(f.row, f.col);
  c_.ShowCursor(true);
  const int code = c_.EditField(buffer, length, console::chars::kPrintable, false, console::frame::kField);
  c_.ShowCursor(false);
  std::string typed = pc::text::Upper(pc::text::TrimRight(buffer.substr(0, static_cast<std::size_t>(length))));
  if (typed != text) {
    text = typed;
    modified_ = true;
  }
  DrawField(f);
  return code;
}

bool Planner::Leave() {
  const FormField& f = cursor_.field();
  const std::string& text = TextOf(plan_, f.id);
  if (const auto refusal = RangeRefusal(f.id, text)) {
    Say("Allowed: " + std::string(*refusal), true);
    return false;
  }
  bool left = true;
  if (f.id.kind == PlanField::kPoint) left = LeavePoint(f.id.row);
  if (f.id.kind == PlanField::kAircraft) left = LeaveAircraft();
  if (left && !message_.empty()) Say("", false);
  DrawScreen();
  return left;
}

const RoutePoint* Planner::PreviousPoint(int row) const {
  for (int r = row - 1; r >= 0; --r) {
    if (points_[static_cast<std::size_t>(r)]) return &*points_[static_cast<std::size_t>(r)];
  }
  return nullptr;
}

bool Planner::LeavePoint(int row) {
  std::string& text = plan_.points[static_cast<std::size_t>(row)];
  auto& point = points_[static_cast<std::size_t>(row)];
  auto& found = found_[static_cast<std::size_t>(row)];
  point.reset();
  found.clear();
  if (pc::text::Trim(text).empty()) return true;
  PointLookup lookup = finder_->Find(text, PreviousPoint(row));
  if (lookup.outcome == PointLookup::Outcome::kSeveral) {
    std::vector<std::string> shown;
    for (const PointChoice& choice : lookup.choices) shown.push_back(choice.shown);
    const auto chosen = Choose(lookup.message, shown, help::kChoice);
    if (!chosen) return false;
    text = lookup.choices[static_cast<std::size_t>(*chosen)].text;
    modified_ = true;
    lookup = finder_->Find(text, PreviousPoint(row));
  }
  if (lookup.outcome != PointLookup::Outcome::kFound) {
    found = "? not found";
    Say(lookup.message, true);
    return false;
  }
  point = lookup.point;
  found = Found(*point);
  return true;
}

bool Planner::LeaveAircraft() {
  found_aircraft_.clear();
  if (pc::text::Trim(plan_.aircraft).empty()) return true;
  std::vector<AircraftRecord> named = FindAircraft(fleet_, plan_.aircraft);
  if (named.size() > 1) {
    std::vector<std::string> names;
    for (const AircraftRecord& a : named) names.push_back(a.name());
    const auto chosen = Choose("Which aircraft?", names, help::kChoice);
    if (!chosen) return false;
    named = {named[static_cast<std::size_t>(*chosen)]};
    plan_.aircraft = named.front().name();
    modified_ = true;
  }
  if (named.empty()) {
    Say("No aircraft " + plan_.aircraft + " in the aircraft data base (" + settings_.aircraft_dir + ")", true);
    return false;
  }
  found_aircraft_ = AircraftFigures(named.front());
  return true;
}

void Planner::LookUpAll() {
  for (int row = 0; row < kPointRows; ++row) {
    if (!LeavePoint(row)) found_[static_cast<std::size_t>(row)] = "? not found";
  }
  LeaveAircraft();
}

// ---- The menu bar

bool Planner::MenuBar() {
  for (;;) {
    console::MenuBarParams bar = console::FrameMenuBar(" PLANNER: ", 5, mouse_);
    console::MenuBar(c_, bar, menu_);
    DrawScreen();
    if (bar.row_title == console::kMenuHelpRequested) {
      console::ShowHelp(c_, help::kForm);
      continue;
    }
    return Dispatch(bar.row_title, bar.col_item);
  }
}

bool Planner::Dispatch(int title, int item) {
  if (title == kQuitTitle) {
    return !console::Quit(c_, settings_, item);
  }
  if (title == kPlansTitle) {
    switch (item) {
      case kNew: NewPlan(); break;
      case kOpen: OpenPlan(); break;
      case kSave: SavePlan(false); break;
      case kSaveAs: SavePlan(true); break;
      case kDelete: DeletePlan(); break;
      default: break;
    }
  } else if (title == kFlightTitle) {
    switch (item) {
      case kLog: ShowLog(); break;
      case kPrint: PrintPlan(); break;
      case kFly: Fly(); break;
      case kLogBook: LogBookEntry(); break;
      default: break;
    }
  }
  DrawScreen();
  return true;
}

// ---- Dialogues

bool Planner::AskYesNo(const std::string& question) {
  console::OpenWindow(c_, console::frame::kRefusalLook.At(11, 6, 13, 74));
  console::PrintCentered(c_, 11, Cut(question, 68), console::frame::kRefusal);
  console::PrintCentered(c_, 13, "<Y>es   <N>o", console::frame::kRefusal);
  const bool yes = c_.WaitKeyIn("YN\x1b") == "Y";
  DrawScreen();
  return yes;
}

std::optional<std::string> Planner::AskText(std::string_view title, const std::string& prompt, int width,
                                            std::string initial, std::string_view help) {
  const int attr = MakeAttr(kWhite, kBlue);
  std::string status = "Enter takes it   F1 Help   Esc gives up";
  bool refused = false;
  for (;;) {
    console::OpenFrameWindow(c_, 11, 14, 13, 66, title, console::frame::kQuestionLook);
    console::PrintCentered(c_, 11, prompt, attr);
    console::ShowStatusRow(c_, status, refused ? console::frame::kRefusal : console::frame::kBar);
    std::string text = initial;
    int length = static_cast<int>(std::min(text.size(), static_cast<std::size_t>(width)));
    text.resize(static_cast<std::size_t>(width), ' ');
    c_.SetEditOptions({.fill = '_', .exit_on_other_keys = true, .beep_on_refused = true});
    c_.Locate(12, 40 - width / 2);
    c_.ShowCursor(true);
    const int code = c_.EditField(text, length, console::chars::kPrintable, false, console::frame::kField);
    c_.ShowCursor(false);
    initial = text.substr(0, static_cast<std::size_t>(length));
    if (code == console::ExitKey(console::scan::F(1))) {
      console::ShowHelp(c_, {.title = title, .text = help});
      continue;
    }
    DrawScreen();
    if (code != console::ascii::kEnter) return std::nullopt;
    return std::string(pc::text::Trim(initial));
  }
}

std::optional<int> Planner::Choose(const std::string& title, const std::vector<std::string>& items,
                                   std::string_view help) {
  if (items.empty()) return std::nullopt;
  int widest = static_cast<int>(title.size()) + 4;
  for (const std::string& item : items) widest = std::max(widest, static_cast<int>(item.size()) + 2);
  widest = std::min(widest, 70);
  const int rows = std::min(static_cast<int>(items.size()), 12);
  const int left = (pc::kColumns - widest) / 2;
  std::vector<std::string> shown;
  for (const std::string& item : items) shown.push_back(Cut(item, widest - 2));
  Status("\u2191 \u2193 choose   Enter takes it   F1 Help   Esc gives up");
  const locator::PickResult picked =
      locator::PickList(c_, shown,
                        {.top = 6,
                         .left = left,
                         .bottom = 6 + rows - 1,
                         .right = left + widest - 1,
                         .title = " " + Cut(title, widest - 4) + " ",
                         .mouse = mouse_,
                         .on_help = [this, help] { console::ShowHelp(c_, {.title = "Choose", .text = help}); }});
  DrawScreen();
  if (picked.cancelled) return std::nullopt;
  return picked.number - 1;
}

void Planner::Notice(const std::string& text) {
  const int width = std::min(static_cast<int>(text.size()) + 6, 76);
  const int left = (pc::kColumns - width) / 2 + 1;
  console::OpenWindow(c_, console::frame::kRefusalLook.At(12, left, 12, left + width - 1));
  console::PrintCentered(c_, 12, Cut(text, width - 2), console::frame::kRefusal);
  c_.WaitSeconds(2);
}

std::unique_ptr<console::Program> MakePlanner(Console& console, const std::string&) {
  return std::make_unique<Planner>(console);
}

}  // namespace skykit::plan

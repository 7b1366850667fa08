// What SKPLAN's menus do with the plan: the navigation log on the screen and on the printer, the
// flight from the departure as SKFIND flies one, the logbook's day log, and the plan files.
#include <algorithm>

#include "console/files.h"
#include "console/textview.h"
#include "console/windows.h"
#include "locator/launch_file.h"
#include "locator/startup_file.h"
#include "logbook/records.h"
#include "pc/ascii.h"
#include "plan/day_entry.h"
#include "plan/log_output.h"
#include "plan/private/plan_help.h"
#include "plan/private/planner.h"
#include "runway/diagram/diagram.h"

namespace skykit::plan {

// A plan of ten points is a few hundred bytes: anything past 64 KB is not one of ours.
constexpr std::size_t kPlanFileLimit = 64 * 1024;
namespace {

using console::MakeAttr;
using enum console::Colour;

constexpr int kLogTop = 3, kLogLeft = 3, kLogBottom = 21, kLogRight = 76;
constexpr int kDatePlaceholderWidth = 10;  // YYYY-MM-DD

std::string BaseName(const std::string& file_name) { return file_name.substr(0, file_name.find('.')); }

}  // namespace

std::optional<ResolvedPlan> Planner::Resolve() {
  PlanResult result = ResolvePlan(plan_, *finder_, fleet_);
  if (result.plan) return std::move(result.plan);
  cursor_.Go(result.problem->field);
  Say(result.problem->message, true);
  return std::nullopt;
}

void Planner::ShowLog() {
  const auto plan = Resolve();
  if (!plan) return;
  const std::vector<std::string> lines = LogLines(*plan, BaseName(file_name_));
  const console::ViewGeometry geometry{.width = kLogWidth,
                                       .line_count = static_cast<int>(lines.size()),
                                       .rows = kLogBottom - kLogTop + 1,
                                       .visible = kLogWidth};
  console::ViewPosition at;
  for (;;) {
    console::OpenFrameWindow(c_, kLogTop, kLogLeft, kLogBottom, kLogRight, "Navigation Log");
    for (int row = 0; row < geometry.rows; ++row) {
      const auto k = static_cast<std::size_t>(at.top_line - 1 + row);
      if (k < lines.size()) c_.PrintAt(lines[k], kLogTop + row, kLogLeft + 1, console::frame::kWindow);
    }
    Status("\u2191 \u2193 PgUp PgDn scroll   P Print   F1 Help   Esc back to the plan");
    const console::KeyOrClick in = console::WaitForKeyOrClick(c_, mouse_);
    if (in.ascii == 0 && in.scan == console::scan::kF1) {
      console::ShowHelp(c_, help::kLog);
      continue;
    }
    if (pc::text::ToUpper(static_cast<char>(in.ascii)) == 'P') {
      Print(lines);
      continue;
    }
    const console::ViewAction action = console::ViewActionFor(in);
    if (action == console::ViewAction::kExit) break;
    at = console::Scroll(at, action, geometry);
  }
  DrawScreen();
}

void Planner::PrintPlan() {
  if (const auto plan = Resolve()) Print(LogLines(*plan, BaseName(file_name_)));
}

void Planner::Print(const std::vector<std::string>& lines) {
  const int port = runway::diagram::CheckPrinter(c_, settings_);
  if (port == 0) {
    Notice("Your printer on " + settings_.printer_port + " isn't ready!");
    Say("Your printer on " + settings_.printer_port + " isn't ready: nothing was printed.", true);
    return;
  }
  const std::string page = PrintedLog(lines, settings_.printer_type);
  if (page.empty()) {
    Say("The printer \"" + settings_.printer_type + "\" is none SKYKIT has codes for: choose one in SKUTIL.", true);
    return;
  }
  if (!c_.PrinterSend(port, page)) {
    Say("The printer on " + settings_.printer_port + " stopped: the log may be incomplete.", true);
    return;
  }
  Say("The navigation log went to your " + settings_.printer_type + " printer on " + settings_.printer_port + ".",
      false);
}

void Planner::Fly() {
  const auto plan = Resolve();
  if (!plan) return;
  const RoutePoint& departure = plan->points.front();
  const auto record = departure.kind == PointKind::kAirport ? finder_->Record(departure.airport_number) : std::nullopt;
  if (!record) {
    cursor_.Go({PlanField::kPoint, 0});
    Say("A flight starts at an airport: make the departure one of the data base's.", true);
    return;
  }
  locator::LaunchAirport airport = locator::ToLaunchAirport(*record);
  std::string nav1 = "as the airport's record has it";
  if (const RoutePoint* vor = FirstVor(*plan)) {
    airport.vor_frequency = vor->frequency;
    nav1 = vor->Label() + " " + vor->frequency;
  }
  if (!AskYesNo("Fly from " + departure.Label() + " " + departure.name + " now (NAV 1 " + nav1 + ")?")) return;
  const std::string& sim = settings_.simulator_dir;
  switch (locator::PatchLaunchModeFile(c_, sim, airport)) {
    case locator::PatchOutcome::TooShort:
      Say(sim + locator::kLaunchModeName + " is too short to be a mode: nothing was changed.", false);
      return;
    case locator::PatchOutcome::NotWritten:
      Say(sim + locator::kLaunchModeName + " could not be written: it is as it was.", false);
      return;
    case locator::PatchOutcome::NotOpened:  // its tone has sounded; the fly step finds it missing
    case locator::PatchOutcome::Done: break;
  }
  switch (locator::PrepareFlight(c_, settings_)) {
    case locator::FlightCheck::kNoLink:
      c_.Sound(50, 4);
      Say("There is no SKLINK.EXE in " + settings_.home_dir + " to start the simulator with.", false);
      return;
    case locator::FlightCheck::kNoLaunchMode:
      c_.ErrorTone();
      Notice("Sorry. We can't find LAUNCH.MOD to fly.");
      Say("There is no " + std::string(locator::kLaunchModeName) + " in " + sim + ".", false);
      return;
    case locator::FlightCheck::kStartUpRefused:
      Say(std::string(locator::kStartUpFileName) + " in " + sim +
              " could not be pointed at LAUNCH.MOD: it names its old mode.",
          true);
      return;
    case locator::FlightCheck::kReady: break;
  }
  locator::ShowFarewell(c_, settings_, plan->points.front().Label() + " to " + plan->points.back().Label());
  console::StartProgram(c_, settings_, "SKLINK.EXE");
}

void Planner::LogBookEntry() {
  const auto plan = Resolve();
  if (!plan) return;
  const pc::DateTime now = c_.Now();
  std::string typed = logbook::IsoDate(now.date);
  std::optional<pc::CivilDate> date;
  while (!date) {
    const auto answer =
        AskText("Log Book Entry", "The day of the flight, YYYY-MM-DD:", kDatePlaceholderWidth, typed, help::kDate);
    if (!answer) return;
    typed = *answer;
    date = logbook::ParseIsoDate(typed);
    if (!date) Say("Allowed: a day of 1901-2099 as YYYY-MM-DD, e.g. " + logbook::IsoDate(now.date), true);
  }
  DayEntry entry;
  try {
    entry = FindDayEntry(c_, settings_.adventure_dir, *date);
  } catch (const console::RunTimeError& error) {
    Say("The logbook's day log of " + typed + " cannot be read (" + error.what() + "): it is left as it is.", true);
    return;
  }
  if (entry.HoldsFlight() &&
      !AskYesNo(entry.file_name + " holds a flight from " +
                std::string(pc::text::TrimRight(entry.existing->fields[logbook::kFrom])) + ": replace it?")) {
    Say(entry.file_name + " is as it was.", false);
    return;
  }
  try {
    WriteDayEntry(c_, entry, PlanDayLog(*plan, entry));
  } catch (const console::RunTimeError&) {
    Say(entry.file_name + " could not be written (is the disk full or protected?): it is as it was.", true);
    return;
  }
  Say("The plan is in the logbook's day log of " + entry.date_text + " (" + entry.file_name + ").", false);
}

// ---- Plan files

std::vector<std::string> Planner::PlanFiles() {
  std::vector<std::string> names;
  if (c_.FindFirst(settings_.adventure_dir + "*" + std::string(kPlanExtension), 0) == 0) {
    do {
      names.push_back(c_.FoundName());
    } while (c_.FindNext() == 0);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Planner::NewPlan() {
  if (modified_ && !AskYesNo("Clear the form? The changes not saved are lost.")) return;
  plan_ = {};
  file_name_.clear();
  modified_ = false;
  points_ = {};
  found_ = {};
  found_aircraft_.clear();
  cursor_ = {};
  Say("A new plan.", false);
}

void Planner::OpenPlan() {
  const std::vector<std::string> names = PlanFiles();
  if (names.empty()) {
    Say("There are no plans in " + settings_.adventure_dir + " yet.", false);
    return;
  }
  if (modified_ && !AskYesNo("Open another plan? The changes not saved are lost.")) return;
  const auto chosen = Choose("Open a plan", names, help::kPlans);
  if (!chosen) return;
  const std::string& name = names[static_cast<std::size_t>(*chosen)];
  PlanRead read;
  try {
    read = ParsePlan(console::ReadBinaryFile(c_, settings_.adventure_dir + name, kPlanFileLimit));
  } catch (const console::RunTimeError& error) {
    read.damage = error.what();
  }
  if (!read.plan) {
    Say(name + " is damaged (" + read.damage + "): it is left as it is.", true);
    return;
  }
  plan_ = *read.plan;
  file_name_ = name;
  cursor_ = {};
  LookUpAll();
  modified_ = false;
  Say(name + " opened.", false);
}

void Planner::SavePlan(bool ask_name) {
  std::string name = file_name_;
  if (ask_name || name.empty()) {
    const auto typed = AskText("Save As", "The plan's name (.PLN is added):", 8, BaseName(file_name_), help::kName);
    if (!typed) return;
    const auto file = PlanFileName(*typed);
    if (!file) {
      Say("Allowed: 1 to 8 letters or digits, no extension.", true);
      return;
    }
    name = *file;
    if (name != file_name_ && c_.FileExists(settings_.adventure_dir + name) &&
        !AskYesNo(name + " is another plan: replace it?")) {
      return;
    }
  }
  if (c_.FileReplace(settings_.adventure_dir + name, FormatPlan(plan_)) != 0) {
    Say(name + " could not be written (is the disk full or protected?): nothing was changed.", true);
    return;
  }
  file_name_ = name;
  modified_ = false;
  Say("The plan is saved as " + settings_.adventure_dir + name + ".", false);
}

void Planner::DeletePlan() {
  const std::vector<std::string> names = PlanFiles();
  if (names.empty()) {
    Say("There are no plans in " + settings_.adventure_dir + " to delete.", false);
    return;
  }
  const auto chosen = Choose("Delete a plan", names, help::kPlans);
  if (!chosen) return;
  const std::string& name = names[static_cast<std::size_t>(*chosen)];
  if (!AskYesNo("Delete " + settings_.adventure_dir + name + "? It cannot be brought back.")) return;
  if (c_.DeleteFile(settings_.adventure_dir + name) != 0) {
    Say(name + " could not be deleted: it is kept.", true);
    return;
  }
  if (name == file_name_) {
    file_name_.clear();
    modified_ = true;
  }
  Say(name + " deleted.", false);
}

}  // namespace skykit::plan
